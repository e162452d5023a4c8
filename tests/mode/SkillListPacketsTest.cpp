// The skill lists' packets through the journal: the version families give
// the same records, the owner of a list follows the packet and that of a
// single update its id, the warp and spell windows get their rows, and every
// id survives short, header-only and inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"
#include "PacketBytes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "journal/MapJournal.h"
#include "mode/handlers/skills/SkillListPort.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"
#include "ui/manager/WindowId.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
const PacketLengthTable kLengths = PacketLengthTable::BuiltIn();

using Packet = packettest::Packet;

struct Skill {
  int id, type, level, sp, range, up, base;
};

// The older 37-byte entry (its name is not read) and the 15-byte one.
void OldEntry(Packet& p, size_t at, const Skill& s) {
  p.Put(at, s.id, 2).Put(at + 2, s.type, 4).Put(at + 6, s.level, 2).Put(at + 8, s.sp, 2).Put(at + 10, s.range, 2);
  p.Text(at + 12, "IGNORED_NAME", 24).Put(at + 36, s.up, 1);
}
void NewEntry(Packet& p, size_t at, const Skill& s) {
  p.Put(at, s.id, 2).Put(at + 2, s.type, 4).Put(at + 6, s.level, 2).Put(at + 8, s.sp, 2).Put(at + 10, s.range, 2);
  p.Put(at + 12, s.up, 1).Put(at + 13, s.base, 2);
}
Bytes OldList(uint16_t id, std::initializer_list<Skill> skills) {
  Packet p(id, 4);
  size_t at = 4;
  for (const Skill& s : skills) OldEntry(p, at, s), at += 37;
  return p.Sized();
}
Bytes NewList(std::initializer_list<Skill> skills) {
  Packet p(0x0B32, 4);
  size_t at = 4;
  for (const Skill& s : skills) NewEntry(p, at, s), at += 15;
  return p.Sized();
}
Bytes Add0111(const Skill& s) {
  Packet p(0x0111, 39);
  p.Put(2, s.id, 2).Put(4, s.type, 4).Put(8, s.level, 2).Put(10, s.sp, 2).Put(12, s.range, 2).Text(14, "X", 24);
  return p.Put(38, s.up, 1).b;
}
Bytes Add0B31(const Skill& s) {
  Packet p(0x0B31, 17);
  p.Put(2, s.id, 2).Put(4, s.type, 4).Put(8, s.level, 2).Put(10, s.sp, 2).Put(12, s.range, 2);
  return p.Put(14, s.up, 1).Put(15, s.base, 2).b;
}
Bytes Update(uint16_t id, const Skill& s) {
  Packet p(id, id == 0x07E1 ? 15 : 17);
  p.Put(2, s.id, 2).Put(4, s.type, 4).Put(8, s.level, 2).Put(10, s.sp, 2).Put(12, s.range, 2).Put(14, s.up, 1);
  if (id == 0x0B33) p.Put(15, s.base, 2);
  return p.b;
}

class SkillListPacketsTest : public journaltest::JournalTest {
 protected:
  SkillListPacketsTest() {
    journal.Answer("skill id name", [](int32_t id) { return id == 336 ? std::string("AL_WARP") : std::string(); });
  }
  // The lines of the skill records a packet puts into the lists.
  Lines Puts(const Bytes& packet) {
    Lines puts;
    for (const std::string& l : Run(packet))
      if (l.rfind("skill put", 0) == 0) puts.push_back(l);
    return puts;
  }
};

TEST_F(SkillListPacketsTest, VersionFamiliesGiveTheSameRecord) {
  const Skill s{28, 4, 5, 20, 9, 1, 5};
  EXPECT_EQ(Puts(OldList(0x010F, {s})), Puts(NewList({s})));
  EXPECT_EQ(Puts(OldList(0x010F, {s})), (Lines{"skill put player #28 lv=5 base=5 sp=20 range=9 type=4 up=1 refresh=off retype=off"}));
  EXPECT_EQ(Puts(Add0111(s)), Puts(Add0B31(s)));
  EXPECT_EQ(Puts(Update(0x07E1, s)), Puts(Update(0x0B33, s)));
  EXPECT_EQ(Puts(Update(0x07E1, s)), (Lines{"skill put player #28 lv=5 base=5 sp=20 range=9 type=4 up=1 refresh=on retype=on"}));
  // The newer packets carry a base level of their own.
  EXPECT_EQ(Puts(Add0B31({28, 4, 7, 20, 9, 1, 5})),
            (Lines{"skill put player #28 lv=7 base=5 sp=20 range=9 type=4 up=1 refresh=on retype=off"}));
}

TEST_F(SkillListPacketsTest, ListOwnersFollowThePacketAndSkipForeignIds) {
  // Skill 8001 in the player's list goes to the player; ids 0 and 7000 are skipped.
  Lines lines = Run(OldList(0x010F, {{8001, 4, 1, 5, 1, 0, 1}, {0, 4, 1, 5, 1, 0, 1}, {7000, 4, 1, 5, 1, 0, 1}}));
  EXPECT_EQ(lines, (Lines{"skill put player #8001 lv=1 base=1 sp=5 range=1 type=4 up=0 refresh=off retype=off",
                          "skill windows refreshed player"}));
  // An empty homunculus list still empties the list and refreshes.
  EXPECT_EQ(Run(OldList(0x0235, {})), (Lines{"skills clear homunculus", "skill windows refreshed homunculus"}));
  lines = Run(OldList(0x029D, {{8205, 1, 2, 3, 4, 0, 2}}));
  EXPECT_EQ(lines.front(), "skills clear mercenary");
  EXPECT_EQ(lines.back(), "skill windows refreshed mercenary");
  // A list length that does not end on a whole entry reads the whole ones only.
  Bytes ragged = NewList({{5, 1, 1, 1, 1, 0, 1}});
  ragged.resize(ragged.size() + 7, 0xEE);
  ragged[2] = uint8_t(ragged.size());
  EXPECT_EQ(Puts(ragged).size(), 1u);
}

TEST_F(SkillListPacketsTest, SingleSkillsFollowTheirIdAndKeepTheCurrentRecord) {
  journal.Answer("skill", [](int32_t id) {
    state::SkillEntry e;
    e.skillId = id, e.level = 1, e.idName = "MER_KEPT", e.apCost = 3;
    return e;
  });
  Lines lines = Run(Update(0x07E1, {8205, 2, 4, 30, 5, 1, 0}));
  EXPECT_EQ(lines, (Lines{"skill update no longer pending",
                          "skill put mercenary #8205 lv=4 base=4 sp=30 range=5 type=2 up=1 name=\"MER_KEPT\" ap=3 "
                          "refresh=on retype=off"}));
  // The information update takes the level, cost and range (signed) and a new AP cost.
  journal.Answer("skill ap", [](int32_t, int32_t level) { return level * 10; });
  lines = Run(Packet(0x0239, 11).Put(2, 8002, 2).Put(4, 3, 2).Put(6, -1, 2).Put(8, 2, 2).Put(10, 1, 1).b);
  EXPECT_EQ(lines.back(), "skill put homunculus #8002 lv=3 base=0 sp=-1 range=2 type=0 up=1 name=\"MER_KEPT\" ap=30 "
                          "refresh=on retype=off");
  // Gaining skill 336 sets its flag; the raise is noted before the record goes in.
  lines = Run(Add0111({336, 2, 1, 10, 1, 0, 1}));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("skill raise #336", 0), 0u);
  EXPECT_EQ(lines[1], "skill 336 flag set");
  EXPECT_EQ(Run(Packet(0x0441, 4).Put(2, 28, 2).b), (Lines{"skill drop 28"}));
}

TEST_F(SkillListPacketsTest, ItemSkillIsKeptAndUsedAtOnce) {
  const Lines lines = Run(Packet(0x0147, 39).Put(2, 26, 2).Put(4, 4, 4).Put(8, -2, 2).Put(10, 5, 2).Put(12, 1, 2).b);
  EXPECT_EQ(lines, (Lines{"item skill #26 lv=-2 base=-2 sp=5 range=1 type=4 up=0",
                          "use item skill #26 lv=-2 base=-2 sp=5 range=1 type=4 up=0"}));
}

TEST_F(SkillListPacketsTest, WarpChoiceListsTheNamedDestinationsAndCancel) {
  Packet p(0x011C, 68);
  p.Put(2, 27, 2).Text(4, "a", 16).Text(36, "b", 16);
  Lines lines = Run(p.b);
  EXPECT_EQ(lines, (Lines{"window 39 made", "window 39 message 59 27 0 0",
                          "window text 39 27 \"a\"", "window text 39 27 \"b\"", "window text 39 27 \"cancel\""}));
  // A name filling all 16 bytes is read whole and no further.
  Packet full(0x011C, 68);
  full.Put(2, 27, 2).Text(4, std::string(16, 'x'), 16).Text(20, "y", 16);
  lines = Run(full.b);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "window text 39 27 \"" + std::string(16, 'x') + "\""), lines.end());
}

TEST_F(SkillListPacketsTest, SpellChoiceOpensOnlyWithSkills) {
  EXPECT_EQ(Run(Packet(0x0442, 8).Put(4, 1, 4).Sized()), Lines{});
  const Lines lines = Run(Packet(0x0442, 12).Put(4, 7, 4).Put(8, 14, 2).Put(10, 19, 2).Sized());
  EXPECT_EQ(lines, (Lines{"window 99 made", "window 99 message 27 7 0 0", "window 99 message 31 14 0 0",
                          "window 99 message 31 19 0 0"}));
}

// Every id of the lists: exact, one byte short, header-only and lying lengths.
TEST_F(SkillListPacketsTest, EveryListIdSurvivesShortHeaderOnlyAndInflatedPackets) {
  const uint16_t ids[] = {0x010F, 0x0235, 0x029D, 0x0B32, 0x0111, 0x0B31, 0x07E1, 0x0B33, 0x010E,
                          0x0239, 0x029E, 0x0147, 0x0441, 0x011C, 0x0ABE, 0x0442};
  auto reachesState = [](const Lines& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.rfind("skill put", 0) == 0 || l.rfind("item skill", 0) == 0 || l.rfind("skill drop", 0) == 0 ||
             l.rfind("window", 0) == 0;
    });
  };
  for (uint16_t id : ids) {
    SCOPED_TRACE(PacketIdText(id));
    ASSERT_EQ(dispatcher.Router().GroupOf(id), "skills");
    const PacketLengthInfo info = kLengths.GetLength(id);
    ASSERT_NE(info.kind, kPacketUnknown);
    if (info.kind == kPacketFixed) {
      Bytes p(static_cast<size_t>(info.value), 0x7F);
      p[0] = uint8_t(id), p[1] = uint8_t(id >> 8);
      for (const std::string& l : Run(p)) EXPECT_EQ(l.find("shorter than its fields"), std::string::npos) << l;
      p.pop_back();
      EXPECT_FALSE(reachesState(Run(p)));
      continue;
    }
    EXPECT_FALSE(reachesState(Run(Bytes{uint8_t(id), uint8_t(id >> 8), 4, 0})));
    Bytes inflated(200, 0x41);
    inflated[0] = uint8_t(id), inflated[1] = uint8_t(id >> 8), inflated[2] = 0xFF, inflated[3] = 0x7F;
    EXPECT_FALSE(reachesState(Run(inflated)));
    // A length below the header: nothing is read.
    inflated[2] = 3, inflated[3] = 0;
    EXPECT_FALSE(reachesState(Run(inflated)));
  }
}

}  // namespace
