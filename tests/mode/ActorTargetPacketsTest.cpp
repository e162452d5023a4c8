// The player's attack target and range, other actors' health bars, group
// values with their word-display windows, and the marked names.
#include <gtest/gtest.h>

#include "JournalFixture.h"

namespace {

using journaltest::Writer;

class ActorTargetPacketsTest : public journaltest::JournalTest {
 protected:
  void SetUp() override {
    journal.facts.actors = {{300, 1002}, {301, 6001}};
    journal.facts.companions = {301};
    journal.OnCall("set player group value", [this](int value) { playerGroup = value; });
    journal.Answer("player group value", [this] { return playerGroup; });
  }
  Bytes AttackTarget(uint32_t target, int tx, int ty, int px, int py, int range) {
    return Writer(0x0139).Int(target, 4).Int(tx, 2).Int(ty, 2).Int(px, 2).Int(py, 2).Int(range, 2).bytes;
  }
  Bytes Group(uint32_t id, int value) { return Writer(0x02DD).Int(id, 4).Name("x", 24).Int(value, 1).Int(0x55, 1).bytes; }
  const uint32_t self = journal.facts.accountId;
  int playerGroup = 0;
};

}  // namespace

// The range is stored first; the target stands at its cell only when it is in
// sight, the player always, then takes the target (cells sign-extended).
TEST_F(ActorTargetPacketsTest, AttackTargetPlacesBothAndTakesTheTarget) {
  EXPECT_EQ(Run(AttackTarget(300, 10, -2, 12, 13, 3)),
            (Lines{"attack range 3", "actor 300 message 61 10 -2 0", "actor 2000001 message 61 12 13 0",
                   "actor 2000001 message 60 300 0 0"}));
  EXPECT_EQ(Run(AttackTarget(999, 10, 11, 12, 13, 1)),
            (Lines{"attack range 1", "actor 2000001 message 61 12 13 0", "actor 2000001 message 60 999 0 0"}));
  EXPECT_EQ(Run(Writer(0x013A).Int(-1, 2).bytes), Lines{"attack range -1"});
  EXPECT_EQ(Run(Writer(0x013A).Int(14, 2).bytes), Lines{"attack range 14"});
}

// Both versions: another actor in sight gets message 34; the player's own
// units, the player and actors out of sight get nothing.
TEST_F(ActorTargetPacketsTest, HealthBarsReachOnlyOtherActorsInSight) {
  struct Case {
    Bytes packet;
    Lines lines;
  };
  auto narrow = [](uint32_t id, int hp, int maxHp) {
    return Writer(0x02E0).Int(id, 4).Name("Someone", 24).Int(hp, 2).Int(maxHp, 2).bytes;
  };
  auto wide = [](uint32_t id, int64_t hp, int64_t maxHp) { return Writer(0x0A0E).Int(id, 4).Int(hp, 4).Int(maxHp, 4).bytes; };
  const Case cases[] = {
      {narrow(300, 50, 100), {"actor 300 message 34 50 100 0"}},
      {narrow(300, -1, 30000), {"actor 300 message 34 -1 30000 0"}},  // 16-bit fields sign-extend
      {wide(300, 70000, 90000), {"actor 300 message 34 70000 90000 0"}},
      {narrow(301, 5, 10), {}},  // the player's own unit
      {wide(301, 5, 10), {}},
      {wide(self, 5, 10), {}},
      {narrow(999, 5, 10), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.packet), c.lines) << std::hex << int(c.packet[0] | c.packet[1] << 8) << " " << int(c.packet[2]);
}

// The player's own id stores the player's value; another actor stores its own
// and shows a word window while it differs from the player's.
TEST_F(ActorTargetPacketsTest, GroupValuesShowAndRemoveWordWindows) {
  EXPECT_EQ(Run(Group(self, 2)), Lines{"player group value 2"});
  EXPECT_EQ(playerGroup, 2);
  EXPECT_EQ(Run(Group(300, 3)), (Lines{"actor 300 group value 3", "word window of 300 shown"}));
  EXPECT_EQ(Run(Group(300, 2)), (Lines{"actor 300 group value 2", "word window of 300 removed"}));
  EXPECT_EQ(Run(Group(300, 255)), (Lines{"actor 300 group value 255", "word window of 300 shown"}));
  EXPECT_TRUE(Run(Group(999, 3)).empty());
}

TEST_F(ActorTargetPacketsTest, MarkedNamesFollowTheFlagWord) {
  EXPECT_EQ(Run(Writer(0x0220).Int(300, 4).Int(1, 4).bytes), Lines{"name of 300 marked"});
  EXPECT_EQ(Run(Writer(0x0220).Int(300, 4).Int(0x100, 4).bytes), Lines{"name of 300 marked"});
  EXPECT_EQ(Run(Writer(0x0220).Int(999, 4).Int(0, 4).bytes), Lines{"name of 999 unmarked"});
}

// Each packet cut short anywhere does nothing.
TEST_F(ActorTargetPacketsTest, ShortPacketsDoNothing) {
  const Bytes full[] = {AttackTarget(300, 1, 2, 3, 4, 5), Writer(0x013A).Int(3, 2).bytes,
                        Writer(0x02E0).Int(300, 4).Name("", 24).Int(1, 2).Int(2, 2).bytes,
                        Writer(0x0A0E).Int(300, 4).Int(1, 4).Int(2, 4).bytes, Group(300, 3),
                        Writer(0x0220).Int(300, 4).Int(1, 4).bytes};
  for (const Bytes& packet : full) {
    EXPECT_EQ(static_cast<int32_t>(packet.size()), BuiltInLengths().LengthCode(uint16_t(packet[0] | packet[1] << 8)));
    EXPECT_FALSE(Run(packet).empty());
    for (size_t size = 2; size < packet.size(); ++size)
      for (const std::string& line : Run(Bytes(packet.begin(), packet.begin() + long(size))))
        EXPECT_EQ(line.rfind("log: ", 0), 0u) << std::hex << int(packet[0] | packet[1] << 8) << " cut to " << std::dec << size << ": " << line;
  }
}
