// The refining group through the journal: a refine result writes the new
// level into the player's item whether or not the window is open, and every
// refining id survives short, header-only and inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

#include "script/ItemInstance.h"

namespace {

using journaltest::Writer;

// Sends refine results and upgrade box packets through the journal and checks which lines follow
// and which windows stay open. SetUp answers the handlers' inventory lookups with a single held
// item at index 5, so any other index stands for an item the player lacks. The set of open windows
// in the journal's facts decides which branch a handler takes, and handlers change it too, so the
// order of packets within a test matters.
class RefinePacketsTest : public journaltest::JournalTest {
 protected:
  void SetUp() override {
    journal.Answer("inventory item", [](int32_t index) {
      ITEM_INSTANCE item;
      // The held item starts at level 3, so a written level of 8 can only come from the packet.
      if (index == 5) item.index = 5, item.refine = 3, item.identified = 1, item.count = 1;
      return item;
    });
  }
};

TEST_F(RefinePacketsTest, AResultWritesTheNewLevelIntoTheHeldItemOnly) {
  const struct {
    const char* what;
    int index;
    bool window;
    int inventorySets;
    const char* last;
  } cases[] = {
      {"the player's item, no window", 5, false, 1, "chat 1 \"#498\" colour=FFFF00 kind=0"},
      {"the player's item, the window open", 5, true, 1, "refine attempt state=3"},
      {"an item the player does not have", 9, true, 0, "refine attempt state=3"},
  };
  for (const auto& c : cases) {
    // Windows left by the previous case would send this one down the wrong branch.
    journal.facts.openWindows.clear();
    if (c.window) journal.facts.openWindows.insert(295);
    const Lines lines = Run(Writer(0x0188).Int(0, 2).Int(c.index, 2).Int(8, 2).bytes);
    EXPECT_EQ(CountOf(lines, "inventory set"), c.inventorySets) << c.what;
    ASSERT_FALSE(lines.empty()) << c.what;
    // With no item to update there is no inventory line to look at; otherwise the write must come
    // first.
    if (c.inventorySets) {
      EXPECT_NE(lines[0].find("refine=8"), std::string::npos) << lines[0];
    }
    EXPECT_EQ(lines.back(), c.last) << c.what;
  }
}

TEST_F(RefinePacketsTest, EveryRefiningIdSurvivesMalformedPackets) {
  // Opened beforehand so that handlers which act only on an open window are exercised as well.
  journal.facts.openWindows = {295, 343, 302};
  EXPECT_EQ(FeedMalformed("refine", 34, "refine material", "grade info"), 8);
}

TEST_F(RefinePacketsTest, TheUpgradeBoxOpensOnceAndItsAnswersFollowTheResult) {
  // struct.pack('<HI', 0x0AB4, 12345)
  const Lines opened = Run({0xB4, 0x0A, 0x39, 0x30, 0, 0});
  EXPECT_TRUE(Has(opened, "upgrade box box=12345"));
  EXPECT_TRUE(Run({0xB4, 0x0A, 0x3A, 0x30, 0, 0}).empty()) << "a second box while it is open";
  // struct.pack('<HH', 0x0AB7, 2): the make button comes back.
  EXPECT_TRUE(Has(Run({0xB7, 0x0A, 2, 0}), "upgrade busy busy=off"));
  Run({0xB7, 0x0A, 0, 0});
  EXPECT_EQ(journal.facts.openWindows.count(302), 0u) << "made: the box closes";
  // The same bytes brought the button back while the box was open.
  EXPECT_TRUE(Run({0xB7, 0x0A, 2, 0}).empty()) << "no box, nothing";
}

}  // namespace
