// The links group through the journal: windows opened by link kind, the
// dynamic NPC results, clearing the NPC dialog, the mileage panel, the
// account-limited tool and the automatic-spell list, and every id of the
// group fed short, id-only and inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "journal/MapJournal.h"
#include "mode/router/MapDispatcher.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

class LinkHandlersTest : public journaltest::JournalTest {
 protected:
  void SetUp() override {
    journal.facts.accountId = 2000001;
    journal.facts.messages[2631] = "NPC limit reached";
    journal.facts.messages[4002] = "NPC busy";
    journal.facts.messages[2517] = "Tool unavailable";
  }
  Lines Link(uint8_t kind, int32_t value) { return Run(Writer(0x0AE2).Int(kind, 1).Int(value, 4).bytes); }
};

}  // namespace

TEST_F(LinkHandlersTest, LinkKindsOpenTheirWindows) {
  struct Case {
    uint8_t kind;
    Lines lines;
  } cases[] = {
      {5, {"window 315 made", "window 315 message 34 12 0 0"}},
      {6, {"window 321 made", "window 321 message 23 0 12 0"}},
      {7, {"window 328 made", "window 328 message 34 12 0 0"}},
      {8, {"window 343 made"}},
      {1, {"window 281 made"}},
      {4, {}},
      {9, {}},
      {255, {}},
  };
  for (const Case& k : cases) {
    journal.facts.openWindows.clear();
    EXPECT_EQ(Link(k.kind, 12), k.lines) << int(k.kind);
  }
  // Kind 0 asks the server for the attendance check unless its window is open.
  const Lines asked = Link(0, 12);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("AB 09 81 84 1E 00"), std::string::npos) << asked[0];
}

TEST_F(LinkHandlersTest, ServiceNoticesAndLists) {
  auto result = [&](int32_t r) { return Run(Writer(0x0A17).Int(r, 4).bytes); };
  EXPECT_EQ(result(0), Lines{});
  EXPECT_EQ(result(5), Lines{});
  for (auto [r, text] : {std::pair<int32_t, const char*>{1, "dynamic npc create error found(unknown) "},
                         {2, "dynamic npc not found "}, {3, "NPC limit reached"}, {4, "NPC busy"}}) {
    const Lines lines = result(r);
    ASSERT_EQ(lines.size(), 1u) << r;
    EXPECT_NE(lines[0].find(std::string("\"") + text + "\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("colour=64FFFF"), std::string::npos) << lines[0];
  }

  // Both dialog windows open: only the newer one is cleared.
  journal.facts.openWindows = {16, 351};
  EXPECT_EQ(Run(Writer(0x08D6).Int(0, 4).bytes), Lines{"window 351 message 75 0 0 0"});
  journal.facts.openWindows = {16};
  EXPECT_EQ(Run(Writer(0x08D6).Int(0, 4).bytes), Lines{"window 16 message 75 0 0 0"});

  EXPECT_EQ(Run(Writer(0x0A15).Int(7, 1).Int(-2, 1).Int(40, 4).Int(300, 4).bytes),
            (Lines{"window 267 made", "window 267 message 34 1 40 300"}));

  journal.facts.openWindows = {340};
  EXPECT_EQ(Run(Writer(0x0B49).Int(3, 2).bytes), Lines{"window 340 message 64 1 3 0"});
  const Lines refused = Run(Writer(0x0B49).Int(2, 2).bytes);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find("Tool unavailable"), std::string::npos);
  EXPECT_EQ(Run(Writer(0x0B49).Int(7, 2).bytes), Lines{});

  // Only positive ids reach the spell list; none at all opens nothing.
  journal.facts.openWindows.clear();
  Writer none(0x0AFB);
  none.Int(0, 2).Int(0, 4).Int(-5, 4);
  EXPECT_EQ(Run(none.Sized()), Lines{});
  Writer list(0x0AFB);
  list.Int(0, 2).Int(14, 4).Int(0, 4).Int(19, 4);
  EXPECT_EQ(Run(list.Sized()), (Lines{"window 99 made", "window 99 message 31 14 0 0", "window 99 message 31 19 0 0"}));
}

TEST_F(LinkHandlersTest, EveryLinkIdSurvivesShortIdOnlyAndInflatedPackets) {
  EXPECT_EQ(FeedMalformed("links", 4 * 3, "window 99 message", "window 99 message 31 2139062143"), 7);
}
