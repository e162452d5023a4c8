// The battle group through the journal: the PvP rank only on a battle map,
// the player's own rank (notices on entering and leaving the top ten, the
// sound of a change, the first-rank time), other actors' ranks (hidden and
// admin actors left alone), the rank number over the top ten, the team
// scores, and short and inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

constexpr uint32_t kOther = 700;
const std::string kWave = "wave \"effect\\\\number_change.wav\"";

Bytes Rank(uint32_t id, int32_t rank, int32_t second = 40) {
  return Writer(0x019A).Int(id, 4).Int(rank, 4).Int(second, 4).bytes;
}

class BattleHandlersTest : public journaltest::JournalTest {
 protected:
  void SetUp() override {
    journal.facts.messages[582] = "%s is now rank %d";
    journal.facts.messages[583] = "%s fell to rank %d";
    journal.Answer("battle map", [this] { return battleMap; });
    journal.Answer("player rank", [this] { return playerRank; });
    journal.Answer("special access", [this](int kind) { return kind == 7 && adminView; });
    journal.facts.actors[kOther] = 0;
  }
  uint32_t Own() const { return journal.facts.accountId; }
  std::string Actor(uint32_t id, const std::string& rest) { return "actor " + std::to_string(id) + " " + rest; }

  bool battleMap = true;
  std::optional<int32_t> playerRank = 0;
  bool adminView = false;
};

}  // namespace

TEST_F(BattleHandlersTest, RanksCountOnlyOnABattleMap) {
  battleMap = false;
  EXPECT_TRUE(Run(Rank(kOther, 3)).empty());
  EXPECT_TRUE(Run(Rank(Own(), 3)).empty());
  battleMap = true;
  EXPECT_FALSE(Run(Rank(kOther, 3)).empty());
}

TEST_F(BattleHandlersTest, ThePlayersOwnRankSpeaksOnCrossingTheTopTen) {
  const std::string first = "first rank time now", cleared = "first rank time 0";
  const struct {
    std::optional<int32_t> stored;
    int32_t rank;
    Lines want;
  } cases[] = {
      {11, 10, {cleared, "chat 1 \"Hero is now rank 10\" colour=00FFFF kind=0", kWave}},
      {10, 11, {cleared, "chat 1 \"Hero fell to rank 11\" colour=00FFFF kind=0", kWave}},
      {3, 2, {cleared, kWave}},
      {2, 2, {cleared}},
      {2, 1, {first, kWave}},
      // Holding the first rank keeps the time it was taken.
      {1, 1, {}},
  };
  for (const auto& c : cases) {
    playerRank = c.stored;
    Lines want = c.want;
    want.push_back(Actor(Own(), "message 114 40 " + std::to_string(c.rank) + " 0"));
    want.push_back(Actor(Own(), "message 109 159 0 0"));
    if (c.rank <= 10)
      want.push_back("effect 159 on actor " + std::to_string(Own()) + " shows rank " + std::to_string(c.rank));
    EXPECT_EQ(Run(Rank(Own(), c.rank)), want) << *c.stored << " -> " << c.rank;
  }
  // Without the player's actor nothing changes.
  playerRank.reset();
  EXPECT_TRUE(Run(Rank(Own(), 1)).empty());
}

TEST_F(BattleHandlersTest, OtherActorsShowTheirRankUnlessHiddenOrAdmin) {
  EXPECT_EQ(Run(Rank(kOther, 4, 9)), (Lines{Actor(kOther, "message 114 9 4 0"), Actor(kOther, "message 109 159 0 0"),
                                            "effect 159 on actor 700 shows rank 4"}));
  // Below the top ten the number goes and none comes.
  EXPECT_EQ(Run(Rank(kOther, 11)), (Lines{Actor(kOther, "message 114 40 11 0"), Actor(kOther, "message 109 159 0 0")}));
  EXPECT_TRUE(Run(Rank(701, 4)).empty());
  for (uint32_t hiding : {0x2u, 0x4u, 0x40u}) {
    journal.facts.actorOptions[kOther] = hiding | 0x1000u;
    EXPECT_TRUE(Run(Rank(kOther, 4)).empty()) << hiding;
  }
  journal.facts.actorOptions[kOther] = 0x1000u;
  EXPECT_EQ(Run(Rank(kOther, 4)).size(), 3u);
  // An admin's rank is shown only to those with the access to see it; the
  // player's own actor keeps its values all the same.
  journal.facts.admins = {kOther, Own()};
  EXPECT_TRUE(Run(Rank(kOther, 4)).empty());
  playerRank = 5;
  EXPECT_EQ(Run(Rank(Own(), 5)), (Lines{"first rank time 0", Actor(Own(), "message 114 40 5 0")}));
  adminView = true;
  EXPECT_EQ(Run(Rank(kOther, 4)).size(), 3u);
}

TEST_F(BattleHandlersTest, TeamScoresAndMalformedPackets) {
  EXPECT_EQ(Run(Writer(0x02DE).Int(3, 2).Int(-1, 2).bytes), (Lines{"team scores 3 -1"}));
  EXPECT_EQ(Run(Writer(0x02DE).Int(0x7FFF, 2).Int(-32768, 2).bytes), (Lines{"team scores 32767 -32768"}));
  // The player's own rank, one byte short, changes nothing (the short packet is logged).
  playerRank = 11;
  Bytes own = Rank(Own(), 1);
  own.pop_back();
  for (const std::string& line : Run(own)) EXPECT_EQ(line.rfind("log: ", 0), 0u) << line;
  EXPECT_EQ(FeedMalformed("battle", 0, "team scores", "team scores"), 2);
}
