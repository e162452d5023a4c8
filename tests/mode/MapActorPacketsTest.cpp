// Actors in sight: the packed cell and walk, the sex rule, one logical actor
// through every appear, stand and walk version (the same record each time),
// create-once-then-update, actions and their damage limits, the effect-state
// table, and a fuzz of every id of these handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>

#include "journal/MapJournal.h"
#include "mode/handlers/actors/MapActorLayouts.h"
#include "mode/handlers/actors/MapActorRecords.h"
#include "mode/router/MapDispatcher.h"
#include "mode/handlers/ground/GroundHandlers.h"
#include "network/PacketLengthTable.h"
#include "network/PacketReader.h"
#include "platform/Clock.h"
#include "world/actors/ActorEffectState.h"

namespace {

using Bytes = std::vector<uint8_t>;
const PacketLengthTable kLengths = PacketLengthTable::BuiltIn();

// Writes a little-endian value; bytes past the packet's end are left out
// (the fuzz makes packets shorter than the fields it sets).
void Put(Bytes& b, int offset, uint32_t value, int width) {
  if (offset < 0) return;
  for (int i = 0; i < width; ++i) {
    const size_t at = static_cast<size_t>(offset + i);
    if (at < b.size()) b[at] = static_cast<uint8_t>(value >> (8 * i));
  }
}

// The logical actor every version encodes (values that fit the narrowest
// field of any version).
ActorSighting Logical() {
  ActorSighting s;
  s.objectType = 0;
  s.id = 150001;
  s.characterId = 77;
  s.speed = 150;
  s.bodyState = 2;
  s.healthState = 4;
  s.option = 0x20;
  s.job = 4020;
  s.head = 12;
  s.weapon = -3;  // a 16-bit weapon sign-extends over both values
  s.weapon2 = -1;
  s.headgear1 = 101;
  s.headgear2 = 1;
  s.headgear3 = 2;
  s.headPalette = 3;
  s.bodyPalette = 4;
  s.headExtra = 5;
  s.lookExtra = 6;
  s.guildId = 4444;
  s.emblemVersion = 9;
  s.extraState = 11;
  s.effectState = 0x10;
  s.modeFlag = 1;
  s.sexSent = 0;
  s.cell = {72, 837, 15};
  s.move = {72, 837, 414, 154, 11, 12};
  s.moveStartTime = 123456;
  s.extentX = 5;
  s.extentY = 6;
  s.actionState = 2;
  s.level = 99;
  s.fontNumber = 3;
  s.maxHp = 1000;
  s.hp = 750;
  s.gaugeFlag = 1;
  s.extraValue = 17;
  s.name = "Mira";
  return s;
}

// Encodes an actor by a version's layout (the packed forms by hand).
Bytes Encode(const SightLayout& l, const ActorSighting& s) {
  Bytes b(static_cast<size_t>(l.fixed) + (l.named ? s.name.size() : 0), 0);
  Put(b, 0, l.id, 2);
  if (l.named) Put(b, 2, static_cast<uint32_t>(b.size()), 2);
  Put(b, l.objectType, static_cast<uint32_t>(s.objectType), 1);
  Put(b, l.gid, s.id, 4);
  Put(b, l.characterId, static_cast<uint32_t>(s.characterId), 4);
  Put(b, l.speed, static_cast<uint32_t>(s.speed), 2);
  Put(b, l.bodyState, static_cast<uint32_t>(s.bodyState), 2);
  Put(b, l.healthState, static_cast<uint32_t>(s.healthState), 2);
  Put(b, l.option, s.option, l.optionWide ? 4 : 2);
  Put(b, l.job, static_cast<uint32_t>(s.job), 2);
  Put(b, l.head, static_cast<uint32_t>(s.head), 2);
  Put(b, l.weapon, static_cast<uint32_t>(s.weapon), l.weaponWide ? 4 : 2);
  Put(b, l.weapon2, static_cast<uint32_t>(s.weapon2), 4);
  Put(b, l.headgear1, static_cast<uint32_t>(s.headgear1), 2);
  Put(b, l.moveStart, s.moveStartTime, 4);
  Put(b, l.shield, static_cast<uint32_t>(s.shield), 2);
  Put(b, l.headgear2, static_cast<uint32_t>(s.headgear2), 2);
  Put(b, l.headgear3, static_cast<uint32_t>(s.headgear3), 2);
  Put(b, l.headPalette, static_cast<uint32_t>(s.headPalette), 2);
  Put(b, l.bodyPalette, static_cast<uint32_t>(s.bodyPalette), 2);
  Put(b, l.headExtra, static_cast<uint32_t>(s.headExtra), 2);
  Put(b, l.lookExtra, static_cast<uint32_t>(s.lookExtra), 2);
  Put(b, l.guildId, s.guildId, 4);
  Put(b, l.emblem, static_cast<uint32_t>(s.emblemVersion), 2);
  Put(b, l.extraState, static_cast<uint32_t>(s.extraState), 2);
  Put(b, l.effectState, s.effectState, l.effectWide ? 4 : 2);
  Put(b, l.modeFlag, static_cast<uint32_t>(s.modeFlag), 1);
  Put(b, l.sex, static_cast<uint32_t>(s.sexSent), 1);
  if (l.kind == SightKind::Move) {
    // source (72, 837), destination (414, 154), fine 11 and 12
    const uint8_t packed[6] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    std::copy(packed, packed + 6, b.begin() + l.pos);
  } else {
    const uint8_t packed[3] = {0x12, 0x34, 0x5F};  // (72, 837) facing 15
    std::copy(packed, packed + 3, b.begin() + l.pos);
  }
  if (l.extent >= 0) {
    Put(b, l.extent, static_cast<uint32_t>(s.extentX), 1);
    Put(b, l.extent + 1, static_cast<uint32_t>(s.extentY), 1);
  }
  Put(b, l.actionState, static_cast<uint32_t>(s.actionState), 1);
  Put(b, l.level, static_cast<uint32_t>(*s.level), 2);
  Put(b, l.font, *s.fontNumber, 2);
  Put(b, l.maxHp, static_cast<uint32_t>(s.maxHp), 4);
  Put(b, l.hp, static_cast<uint32_t>(s.hp), 4);
  Put(b, l.gauge, s.gaugeFlag, 1);
  Put(b, l.extraValue, s.extraValue, 2);
  if (l.named) std::copy(s.name.begin(), s.name.end(), b.begin() + l.fixed);
  return b;
}

bool Read(const Bytes& packet, ActorSighting& out) {
  PacketReader in(packet, kLengths);
  return ReadSighting(in, out);
}

}  // namespace

TEST(MapActorRecordsTest, PackedCellsAndWalks) {
  const uint8_t cell[3] = {0x12, 0x34, 0x5F};
  const PackedCell c = DecodePackedCell(cell);
  EXPECT_EQ(c.x, 72);
  EXPECT_EQ(c.y, 837);
  EXPECT_EQ(c.dir, 15);
  struct Case {
    uint8_t b[6];
    PackedMove m;
  };
  const Case cases[] = {
      {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}, {72, 837, 414, 154, 11, 12}},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {1023, 1023, 1023, 1023, 15, 15}},
      {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    const PackedMove m = DecodePackedMove(k.b);
    EXPECT_EQ(std::tie(m.srcX, m.srcY, m.dstX, m.dstY, m.fineX, m.fineY),
              std::tie(k.m.srcX, k.m.srcY, k.m.dstX, k.m.dstY, k.m.fineX, k.m.fineY));
  }
  EXPECT_EQ(GetSexForJob(4020, 0), 1);
  EXPECT_EQ(GetSexForJob(4021, 1), 0);
  EXPECT_EQ(GetSexForJob(4001, 1), 1);
  EXPECT_EQ(GetSexForJob(4001, 0), 0);
}

// The newest stand and appear forms carry a non-player's shield in the
// emblem version; a player character's shield stays 0, and the walk forms
// keep their own.
TEST(MapActorRecordsTest, TheNewestFormsGiveANonPlayerTheEmblemVersionAsItsShield) {
  struct Case {
    uint16_t id;
    int objectType;
    int32_t shield;
  };
  const Case cases[] = {
      {0x0857, 0, 0}, {0x0857, 5, 9}, {0x0858, 0, 0}, {0x0858, 6, 9},
      {0x07F9, 0, 0}, {0x07F9, 1, 9}, {0x07F8, 0, 0}, {0x07F8, 9, 9},
      {0x0856, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.id << std::dec << " type " << c.objectType);
    ActorSighting want = Logical();
    want.objectType = c.objectType;
    ActorSighting got;
    ASSERT_TRUE(Read(Encode(*SightLayoutOf(c.id), want), got));
    EXPECT_EQ(got.emblemVersion, 9);
    EXPECT_EQ(ToLookRecord(got, got.Sex()).shield, c.shield);
  }
}

// Every version gives the same record for the fields it carries, and the
// defaults for the rest.
TEST(MapActorRecordsTest, OneActorThroughEveryVersionGivesOneRecord) {
  const ActorSighting want = Logical();
  ASSERT_EQ(SightingPacketIds().size(), 28u);
  for (uint16_t id : SightingPacketIds()) {
    SCOPED_TRACE(::testing::Message() << std::hex << id);
    const SightLayout& l = *SightLayoutOf(id);
    ASSERT_EQ(kLengths.LengthCode(id), l.named ? -l.fixed : l.fixed) << "fixed part against the length table";
    ActorSighting got;
    ASSERT_TRUE(Read(Encode(l, want), got));
    EXPECT_EQ(got.packetId, id);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.objectType, l.objectType >= 0 ? 0 : -1);
    EXPECT_EQ(got.characterId, l.characterId >= 0 ? 77 : 0);
    EXPECT_EQ(got.speed, 150);
    EXPECT_EQ(got.bodyState, 2);
    EXPECT_EQ(got.healthState, 4);
    EXPECT_EQ(got.option, 0x20u);
    EXPECT_EQ(got.job, 4020);
    EXPECT_EQ(got.Sex(), 1);
    EXPECT_EQ(got.head, 12);
    EXPECT_EQ(got.weapon, -3);
    EXPECT_EQ(got.weapon2, -1);
    EXPECT_EQ(got.headgear1, 101);
    EXPECT_EQ(got.headgear2, 1);
    EXPECT_EQ(got.headgear3, 2);
    EXPECT_EQ(got.headPalette, 3);
    EXPECT_EQ(got.bodyPalette, 4);
    EXPECT_EQ(got.headExtra, 5);
    EXPECT_EQ(got.lookExtra, l.lookExtra >= 0 ? 6 : 0);
    EXPECT_EQ(got.guildId, l.guildId >= 0 ? 4444u : 0u);
    EXPECT_EQ(got.emblemVersion, l.emblem >= 0 ? 9 : 0);
    EXPECT_EQ(got.extraState, l.extraState >= 0 ? 11 : 0);
    EXPECT_EQ(got.effectState, l.effectState >= 0 ? 0x10u : 0u);
    EXPECT_EQ(got.modeFlag, 1);
    if (l.kind == SightKind::Move) {
      EXPECT_EQ(got.moveStartTime, 123456u);
      EXPECT_EQ(std::tie(got.move.srcX, got.move.srcY, got.move.dstX, got.move.dstY, got.move.fineX, got.move.fineY),
                std::make_tuple(72, 837, 414, 154, 11, 12));
    } else {
      EXPECT_EQ(std::tie(got.cell.x, got.cell.y, got.cell.dir), std::make_tuple(72, 837, 15));
      EXPECT_EQ(got.extentX, 5);
      EXPECT_EQ(got.extentY, 6);
    }
    EXPECT_EQ(got.actionState, l.actionState >= 0 ? 2 : 0);
    EXPECT_EQ(got.level.value_or(-1), l.level >= 0 ? 99 : -1);
    EXPECT_EQ(got.fontNumber.value_or(0), l.font >= 0 ? 3 : 0);
    EXPECT_EQ(got.hasGauge, l.maxHp >= 0);
    if (got.hasGauge) {
      EXPECT_EQ(std::tie(got.maxHp, got.hp, got.gaugeFlag), std::make_tuple(1000, 750, uint8_t{1}));
    }
    EXPECT_EQ(got.extraValue, l.extraValue >= 0 ? 17 : 0);
    EXPECT_EQ(got.name, l.named ? "Mira" : "");

    // The look record the actor classes read carries the same values in both
    // its named and its word form.
    const PcLookRecord r = ToLookRecord(got, got.Sex());
    EXPECT_EQ(r.accountId, want.id);
    EXPECT_EQ(r.job, 4020);
    EXPECT_EQ(r.sex, 1);
    EXPECT_EQ(r.info.fields[0], static_cast<int32_t>(want.id));
    EXPECT_EQ(r.info.fields[1], 4020);
    if (l.kind == SightKind::Move) {
      EXPECT_EQ(r.info.fields[moving::dstX], 414);
      EXPECT_EQ(r.info.fields[moving::guildId], got.guildId == 0 ? 0 : 4444);
      EXPECT_EQ(std::tie(r.fromX, r.toY), std::make_tuple(72, 154));
    } else {
      EXPECT_EQ(r.info.fields[stand::cellY], 837);
      EXPECT_EQ(r.info.fields[stand::actionState], got.actionState);
      EXPECT_EQ(std::tie(r.x, r.y, r.dir), std::make_tuple(72, 837, 15));
    }
  }
}

// Byte positions straight from the wire, independent of the layout table.
TEST(MapActorRecordsTest, FieldsSitWhereTheWireHasThem) {
  Bytes p(69 + 3, 0);
  p[0] = 0x57, p[1] = 0x08, p[2] = 72;
  p[4] = 6;                                     // object type
  p[5] = 0x10, p[6] = 0x27;                     // id 10000
  p[19] = 0xE8, p[20] = 0x03;                   // job 1000
  p[33] = 1, p[35] = 2;                         // headgears 2 and 3
  p[59] = 0x12, p[60] = 0x34, p[61] = 0x5F;     // cell
  p[64] = 1;                                    // dead
  p[65] = 0xFF, p[66] = 0xFF;                   // level 65535 (unsigned here)
  p[67] = 7;                                    // font
  p[69] = 'N', p[70] = 'p', p[71] = 'c';
  ActorSighting s;
  ASSERT_TRUE(Read(p, s));
  EXPECT_EQ(s.objectType, 6);
  EXPECT_EQ(s.id, 10000u);
  EXPECT_EQ(s.job, 1000);
  EXPECT_EQ(std::tie(s.headgear2, s.headgear3), std::make_tuple(1, 2));
  EXPECT_EQ(s.actionState, 1);
  EXPECT_EQ(*s.level, 65535);
  EXPECT_EQ(*s.fontNumber, 7);
  EXPECT_EQ(s.name, "Npc");

  Bytes old(55, 0);  // 0x0078: 16-bit option, weapon and effect state, signed level
  old[0] = 0x78;
  old[2] = 9;
  old[3] = 0x10, old[4] = 0x27;
  old[13] = 0xFE, old[14] = 0xFF;  // option -2
  old[19] = 0xFE, old[20] = 0xFF;  // weapon -2
  old[23] = 8;                     // shield
  old[53] = 0xFF, old[54] = 0xFF;  // level -1
  ASSERT_TRUE(Read(old, s));
  EXPECT_EQ(s.objectType, 9);
  EXPECT_EQ(s.option, 0xFFFFFFFEu);
  EXPECT_EQ(std::tie(s.weapon, s.weapon2, s.shield), std::make_tuple(-2, -1, 8));
  EXPECT_EQ(*s.level, -1);
  EXPECT_FALSE(s.fontNumber.has_value());

  Bytes shortPacket = {0x57, 0x08, 20, 0};  // declared shorter than the fixed part
  shortPacket.resize(20, 0);
  EXPECT_FALSE(Read(shortPacket, s));
}

class MapActorHandlersTest : public ::testing::Test {
 protected:
  std::vector<std::string> Run(const Bytes& packet) {
    journal.lines.clear();
    dispatcher.Handle(packet.data(), packet.size());
    return journal.lines;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
  static int Count(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  MapJournal journal{kLengths};
  MapPacketDispatcher dispatcher{journal.Context()};
};

// The first sighting makes the actor of the right class; later ones of any
// version update it with the family's update message and never add it again.
TEST_F(MapActorHandlersTest, AnActorIsMadeOnceThenUpdated) {
  struct Case {
    uint16_t first, second;
    int objectType, job;
    std::string made;
    int create, argument, update;
  };
  const Case cases[] = {
      {0x0857, 0x0857, 0, 4020, "character", 121, 0, 124},
      {0x0858, 0x0915, 0, 4020, "character", 121, 2, 124},
      {0x0857, 0x0858, 1, 1002, "non-player", 4, 0, 3},
      {0x0858, 0x09FE, 6, 1002, "non-player", 4, 1, 3},
      {0x0856, 0x0914, 0, 4020, "character", 122, 0, 123},
      {0x0078, 0x0078, 0, 45, "non-player", 4, 0, 3},
      {0x0079, 0x022B, 0, 4001, "character", 4, 2, 124},
      {0x01D8, 0x02EE, 0, 6001, "non-player", 121, 0, 124},
      {0x007B, 0x007B, 0, 1002, "non-player", 6, 0, 5},
      {0x007C, 0x007C, 0, 4020, "non-player", 4, 1, 3},
  };
  uint32_t id = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.first << "/" << c.second);
    ActorSighting s = Logical();
    s.id = ++id;
    s.objectType = c.objectType;
    s.job = c.job;
    const std::vector<std::string> first = Run(Encode(*SightLayoutOf(c.first), s));
    const std::string who = "actor " + std::to_string(id);
    EXPECT_EQ(Count(first, who + " made: " + c.made), 1);
    EXPECT_TRUE(Has(first, who + " message " + std::to_string(c.create) + " " + std::to_string(c.argument) + ":"));
    const std::vector<std::string> second = Run(Encode(*SightLayoutOf(c.second), s));
    EXPECT_EQ(Count(second, who + " made"), 0);
    const SightLayout& l2 = *SightLayoutOf(c.second);
    const int update = l2.kind == SightKind::Move ? (l2.family == SightFamily::Oldest ? 5 : 123) : c.update;
    EXPECT_TRUE(Has(second, who + " message " + std::to_string(update) + " 0:"));
  }
}

TEST_F(MapActorHandlersTest, NonPlayersTakeSexZeroAndGuildsFromTheirHeadgears) {
  ActorSighting s = Logical();
  s.objectType = 6;
  s.job = 722;
  const std::vector<std::string> lines = Run(Encode(*SightLayoutOf(0x090F), s));
  EXPECT_TRUE(Has(lines, "actor 150001 message 4 1: job 722 sex 0"));
  EXPECT_TRUE(Has(lines, "actor 150001 guild 65538 emblem 9"));
  // Gauges: the first flag rebuilds, the next does not.
  journal.lines.clear();
  s.objectType = 5;
  s.id = 150002;
  const std::vector<std::string> first = Run(Encode(*SightLayoutOf(0x0915), s));
  EXPECT_TRUE(Has(first, "actor 150002 message 145 750 1000 1"));
  const std::vector<std::string> second = Run(Encode(*SightLayoutOf(0x0915), s));
  EXPECT_TRUE(Has(second, "actor 150002 message 145 750 1000 0"));
}

// A new actor walking in by the newest forms wears its accessory whatever its
// object type (a player character's type excepted); 0x022C, and every form
// for an actor already in sight, dress only a pet. The player's pet keeps the
// accessory id on every path.
TEST_F(MapActorHandlersTest, WalkingNewcomersOfTheNewestFormsWearTheirAccessory) {
  struct Case {
    uint16_t form;
    int objectType;
    bool inSight, playersPet, dressed;
  };
  const Case cases[] = {
      {0x0856, 5, false, false, true},  {0x0856, 6, false, false, true}, {0x0856, 7, false, true, true},
      {0x0856, 0, false, false, false}, {0x07F7, 5, false, false, true}, {0x02EC, 9, false, true, true},
      {0x022C, 5, false, false, false}, {0x022C, 7, false, true, true},  {0x0856, 5, true, false, false},
      {0x0856, 7, true, true, true},
  };
  uint32_t id = 150300;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.form << std::dec << " type " << c.objectType
                                      << (c.inSight ? " in sight" : " new"));
    ActorSighting s = Logical();
    s.id = ++id;
    s.objectType = c.objectType;
    s.job = 1002;
    s.headgear1 = 10;
    journal.facts.petId = c.playersPet ? s.id : 0;
    if (c.inSight) journal.facts.actors[s.id] = 1002;
    const std::vector<std::string> lines = Run(Encode(*SightLayoutOf(c.form), s));
    EXPECT_EQ(Has(lines, "accessory look " + std::to_string(s.id) + " 10"), c.dressed);
    EXPECT_EQ(Has(lines, "pet accessory id 10"), c.playersPet);
  }
}

// The oldest walking form gives an NPC-like actor already in sight the guild
// of its headgears every time; a new one only while its record brought none.
TEST_F(MapActorHandlersTest, TheOldestWalkRenewsTheHeadgearGuildOfAnActorInSight) {
  ActorSighting s = Logical();
  s.id = 150400;
  s.job = 1002;
  s.headgear2 = 1, s.headgear3 = 2;
  EXPECT_TRUE(Has(Run(Encode(*SightLayoutOf(0x007B), s)), "actor 150400 guild 65538"));
  s.headgear3 = 3;
  EXPECT_TRUE(Has(Run(Encode(*SightLayoutOf(0x007B), s)), "actor 150400 guild 65539"));
  // Standing, an actor already in sight with a guild keeps it.
  s.headgear3 = 4;
  EXPECT_FALSE(Has(Run(Encode(*SightLayoutOf(0x0078), s)), "actor 150400 guild"));
}

TEST_F(MapActorHandlersTest, ActionsDamageLimitsAndDelays) {
  journal.facts.actors = {{300, 1002}};
  journal.facts.skills = {400};
  auto action = [](uint32_t source, int16_t damage, uint8_t type, uint32_t srcDelay, uint32_t dstDelay) {
    Bytes p(29, 0);
    Put(p, 0, 0x008A, 2);
    Put(p, 2, source, 4);
    Put(p, 6, 2000001, 4);
    Put(p, 14, srcDelay, 4);
    Put(p, 18, dstDelay, 4);
    Put(p, 22, static_cast<uint16_t>(damage), 2);
    Put(p, 24, 1, 2);
    Put(p, 26, type, 1);
    return p;
  };
  EXPECT_TRUE(Run(action(300, -30000, 0, 0, 0)).empty());
  EXPECT_TRUE(Has(Run(action(300, -29999, 0, 0, 0)), "actor 300 action 0 on 2000001 damage -29999+0"));
  EXPECT_TRUE(Has(Run(action(300, 5, 0, 0, 0)), "actor 300 action 0 on 2000001 damage 5+0 count 1 delays 1440/0"));
  EXPECT_TRUE(Has(Run(action(300, 5, 8, 0, 0)), "actor 300 action 8 on 2000001 damage 5+0 count 1 delays 1440/1440"));
  EXPECT_TRUE(Has(Run(action(300, 5, 8, 300, 200)), "actor 300 action 8 on 2000001 damage 5+0 count 1 delays 300/200"));
  // A ground unit acts when no actor has the id; nobody acts for an unknown id.
  EXPECT_TRUE(Has(Run(action(400, 5, 0, 0, 0)), "actor 400 action"));
  EXPECT_TRUE(Run(action(401, 5, 0, 0, 0)).empty());

  // 0x08C8 carries the flag for blue numbers and a 32-bit damage.
  Bytes wide(34, 0);
  Put(wide, 0, 0x08C8, 2);
  Put(wide, 2, 300, 4);
  Put(wide, 22, static_cast<uint32_t>(-30000), 4);
  EXPECT_TRUE(Run(wide).empty());
  Put(wide, 22, 123456, 4);
  Put(wide, 26, 1, 1);
  Put(wide, 29, 10, 1);
  EXPECT_TRUE(Has(Run(wide), "actor 300 action 10 on 0 damage 123456+0 count 0 delays 1440/1440 timings -1/-1 blue"));

  // 0x008B, the short form: the normal motion timings whatever its delay
  // fields hold, no landing cell.
  struct ShortCase {
    const char* what;
    uint32_t source;
    int16_t damage, srcDelay, dstDelay;
    std::string line;  // the start of the journal line, empty for none
  };
  const ShortCase shorts[] = {
      {"a damage of -30000", 300, -30000, 300, 200, ""},
      {"a damage of -29999", 300, -29999, 300, 200, "actor 300 action 8 on 2000001 damage -29999+0 count 2 delays 432/288 timings -1/-1"},
      {"delays of 0", 300, 5, 0, 0, "actor 300 action 8 on 2000001 damage 5+0 count 2 delays 432/288 timings -1/-1"},
      {"negative delays", 300, 5, -2, -3, "actor 300 action 8 on 2000001 damage 5+0 count 2 delays 432/288 timings -1/-1"},
      {"an unknown source", 401, 5, 300, 200, ""},
  };
  for (const ShortCase& c : shorts) {
    SCOPED_TRACE(c.what);
    Bytes p(23, 0);
    Put(p, 0, 0x008B, 2);
    Put(p, 2, c.source, 4);
    Put(p, 6, 2000001, 4);
    Put(p, 14, static_cast<uint16_t>(c.srcDelay), 2);
    Put(p, 16, static_cast<uint16_t>(c.dstDelay), 2);
    Put(p, 18, static_cast<uint16_t>(c.damage), 2);
    Put(p, 20, 2, 2);
    Put(p, 22, 8, 1);
    const std::vector<std::string> lines = Run(p);
    if (c.line.empty()) {
      EXPECT_TRUE(lines.empty());
    } else {
      EXPECT_TRUE(Has(lines, c.line)) << ::testing::PrintToString(lines);
    }
  }
}

// Both stop packets stop the actor at the cell with message 19, the cell
// sign-extended; 0x08CD differs from 0x0088 only in the last parameter.
TEST_F(MapActorHandlersTest, StopsSendMessage19WithSignExtendedCells) {
  journal.facts.actors = {{300, 1002}};
  struct Case {
    uint16_t id;
    uint32_t actor;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {0x0088, 300, {"actor 300 message 19 150 -2 0"}},
      {0x08CD, 300, {"actor 300 message 19 150 -2 1"}},
      {0x0088, 301, {}},
      {0x08CD, 301, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.id << " " << std::dec << c.actor);
    Bytes stop(10, 0);
    Put(stop, 0, c.id, 2);
    Put(stop, 2, c.actor, 4);
    Put(stop, 6, 150, 2);
    Put(stop, 8, 0xFFFE, 2);
    EXPECT_EQ(Run(stop), c.lines);
  }
}

TEST_F(MapActorHandlersTest, WalksTurnsAndRemovals) {
  journal.facts.actors = {{300, 1002}};
  journal.facts.items = {700};
  journal.facts.skills = {800};
  Bytes walk(16, 0);
  Put(walk, 0, 0x0086, 2);
  Put(walk, 2, 999, 4);  // not in sight: the server time is still kept
  const uint8_t packed[6] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
  std::copy(packed, packed + 6, walk.begin() + 6);
  Put(walk, 12, 5000, 4);
  EXPECT_EQ(Run(walk), std::vector<std::string>{"server time synced to tick 5000"});
  Put(walk, 2, 300, 4);
  EXPECT_TRUE(Has(Run(walk), "actor 300 walks (72,837)->(414,154) fine 11,12 from 5000"));

  Bytes turn(9, 0);
  Put(turn, 0, 0x009C, 2);
  Put(turn, 2, 300, 4);
  Put(turn, 6, 3, 2);
  EXPECT_TRUE(Has(Run(turn), "actor 300 angle 180"));
  turn[8] = 4;
  EXPECT_TRUE(Has(Run(turn), "actor 300 angle 360"));

  Bytes remove(12 + 4, 0);  // 0x0B30 with actor, item, unit
  Put(remove, 0, 0x0B30, 2);
  Put(remove, 2, 16, 2);
  Put(remove, 4, 300, 4);
  Put(remove, 8, 700, 4);
  Put(remove, 12, 800, 4);
  const std::vector<std::string> lines = Run(remove);
  EXPECT_TRUE(Has(lines, "actor 300 removed"));
  EXPECT_TRUE(Has(lines, "ground item 700 removed"));
  EXPECT_TRUE(Has(lines, "ground unit 800 removed"));
}

// The effect-state table: attach missing effects; non-characters also lose
// the effects of cleared bits, with the after-effects once per copy.
TEST(ActorEffectStateTest, PlanFollowsTheTable) {
  using S = EffectStateStep;
  auto none = [](int32_t) { return 0; };
  EXPECT_EQ(PlanEffectState(true, false, 0x1 | 0x2, none), (std::vector<S>{{S::Attach, 166, 130}}));
  EXPECT_EQ(PlanEffectState(true, false, 0x4000, none), (std::vector<S>{{S::Attach, 617}}));
  EXPECT_EQ(PlanEffectState(true, false, 0x4000 | 0x4, none), (std::vector<S>{{S::Attach, 166, 169}}));
  EXPECT_EQ(PlanEffectState(true, false, 0x10 | 0x20 | 0x800, none),
            (std::vector<S>{{S::Attach, 254}, {S::Attach, 1132}, {S::GreyPose}, {S::Attach, 375}}));
  // Already attached: nothing more; a character keeps effects of cleared bits.
  auto has254 = [](int32_t e) { return e == 254 ? 1 : 0; };
  EXPECT_TRUE(PlanEffectState(true, false, 0x10, has254).empty());
  EXPECT_TRUE(PlanEffectState(true, false, 0, has254).empty());
  // A monster losing bit 0x2 with two copies of 420: removed, 540 twice.
  auto two420 = [](int32_t e) { return e == 420 ? 2 : 0; };
  EXPECT_EQ(PlanEffectState(false, false, 0, two420),
            (std::vector<S>{{S::Remove, 420}, {S::Launch, 540}, {S::Launch, 540}}));
  EXPECT_EQ(PlanEffectState(false, false, 0x2 | 0x20, none), (std::vector<S>{{S::GreyTint}, {S::Attach, 420}}));
  // Hidden actors lose one copy of each bound effect whatever the bits say.
  EXPECT_EQ(PlanEffectState(false, true, 0xFFFFFFFF, none),
            (std::vector<S>{{S::RemoveOnce, 203}, {S::RemoveOnce, 254}, {S::RemoveOnce, 1132}, {S::RemoveOnce, 418}}));
  EXPECT_EQ(PlanEffectState(true, true, 0, none).size(), 5u);
}

// Every id these handlers read, at every length up to its own and with
// random bodies (run under the sanitizers for reads past the packet).
TEST_F(MapActorHandlersTest, FuzzOfEveryId) {
  const char* roundsText = std::getenv("TIRNAVEL_MAP_FUZZ_ROUNDS");
  const int rounds = roundsText ? std::max(8, std::atoi(roundsText)) : 300;
  std::mt19937 random(4321u);
  // Every id with a handler, fixed and variable length alike.
  std::vector<uint16_t> ids;
  for (uint16_t id : RoutedMapPacketIds())
    if (dispatcher.HasHandler(id)) ids.push_back(id);
  for (uint16_t id : SightingPacketIds()) EXPECT_TRUE(dispatcher.HasHandler(id)) << std::hex << id;
  for (uint16_t id : {0x0086, 0x008A, 0x02E1, 0x08C8, 0x0B30, 0x0983, 0x0A3B, 0x0196, 0x009D, 0x09CA, 0x08B3, 0x01D0, 0x0A27,
                      0x0B73})
    EXPECT_TRUE(dispatcher.HasHandler(id)) << std::hex << id;
  for (uint16_t id : {0x0088, 0x00C3, 0x01D7, 0x01B0, 0x01AB, 0x01AC, 0x01B1, 0x01D4, 0x02C1, 0x0446, 0x0977, 0x0A36,
                      0x0B6B, 0x0B6C, 0x0BAA, 0x0BAB, 0x01D1, 0x0B0D, 0x01EA, 0x0B47, 0x0A41, 0x01E6, 0x0110, 0x0214,
                      0x0B69, 0x0284})
    EXPECT_TRUE(dispatcher.HasHandler(id)) << std::hex << id;
  for (uint16_t id : ids) {
    const int32_t code = kLengths.LengthCode(id);
    for (int round = 0; round < rounds; ++round) {
      journal.facts.actors = {{150, 1002}, {300, 0}};
      size_t n = code > 0 ? static_cast<size_t>(code) : 4 + random() % 160;
      Bytes p(n);
      for (uint8_t& b : p) b = static_cast<uint8_t>(random());
      p[0] = static_cast<uint8_t>(id), p[1] = static_cast<uint8_t>(id >> 8);
      if (round % 3 == 0) Put(p, 2, 300, 4);  // an actor in sight
      if (code <= 0) {
        // A declared length at most the bytes, or past them.
        const uint16_t declared = round % 5 == 0 ? static_cast<uint16_t>(random()) : static_cast<uint16_t>(n);
        Put(p, 2, declared, 2);
      }
      // Also cut short: the bytes end before the declared length.
      const size_t given = round % 4 == 0 ? random() % (n + 1) : n;
      const std::unique_ptr<uint8_t[]> exact(new uint8_t[std::max<size_t>(given, 1)]);
      std::copy(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(given), exact.get());
      dispatcher.Handle(exact.get(), given);
    }
  }
}

namespace {

Bytes Status0983(uint32_t id, bool on, int16_t status, int32_t remaining, int32_t value1, int32_t total) {
  Bytes p(29, 0);
  Put(p, 0, 0x0983, 2);
  Put(p, 2, static_cast<uint16_t>(status), 2);
  Put(p, 4, id, 4);
  p[8] = on ? 1 : 0;
  Put(p, 9, static_cast<uint32_t>(total), 4);
  Put(p, 13, static_cast<uint32_t>(remaining), 4);
  Put(p, 17, static_cast<uint32_t>(value1), 4);
  return p;
}

}  // namespace

// Status rows: the line's text, colour and kind, the icon list and the
// countdowns, for the player and for party members.
TEST_F(MapActorHandlersTest, StatusChangesKeepIconsCountdownsAndLines) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(&clock);
  clock.Set(0xFFFFF000u);  // close to the clock's wrap
  const uint32_t self = journal.facts.accountId;
  StatusIconList& icons = journal.icons;

  std::vector<std::string> lines = Run(Status0983(self, true, 2, 10000, 7, 20000));
  EXPECT_TRUE(Has(lines, "chat 1 \"#463\" colour=FFFF00 kind=7"));
  EXPECT_TRUE(Has(lines, "actor 2000001 message 110 2 1 7"));
  ASSERT_EQ(icons.Icons().size(), 1u);
  EXPECT_FALSE(icons.Icons()[0].endless);
  EXPECT_EQ(icons.Icons()[0].endTime, 0xFFFFF000u + 10000u);  // past the wrap
  EXPECT_EQ(StatusIconList::Left(icons.Icons()[0], 0xFFFFF000u), 10000u);
  EXPECT_EQ(StatusIconList::Left(icons.Icons()[0], 0xFFFFF000u + 9000u), 1000u);
  EXPECT_EQ(StatusIconList::Left(icons.Icons()[0], 0xFFFFF000u + 11000u), 0u);
  ASSERT_EQ(icons.Countdowns().count(2), 1u);
  EXPECT_EQ(icons.Countdowns().at(2).ElapsedAtStart(), 10000u);

  // Lengths whose difference leaves 32 bits (a sanitizer build stopped on
  // it): the time gone wraps as the countdown keeps it.
  Run(Status0983(self, true, 2, INT32_MIN, 7, 110001));
  ASSERT_EQ(icons.Countdowns().count(2), 1u);
  EXPECT_EQ(icons.Countdowns().at(2).ElapsedAtStart(), 110001u + 0x80000000u);

  // Again: one icon with the second end and value; "no end" has no countdown.
  Run(Status0983(self, true, 2, kStatusNoEnd, 8, kStatusNoEnd));
  ASSERT_EQ(icons.Icons().size(), 1u);
  EXPECT_TRUE(icons.Icons()[0].endless);
  EXPECT_EQ(icons.Icons()[0].value, 8);
  EXPECT_FALSE(StatusIconList::Left(icons.Icons()[0], 0).has_value());
  EXPECT_EQ(icons.Countdowns().count(2), 0u);

  // 895 keeps one icon per value; its end takes only the value's.
  Run(Status0983(self, true, 895, 5000, 1, 5000));
  Run(Status0983(self, true, 895, 5000, 2, 5000));
  EXPECT_EQ(icons.Icons().size(), 3u);
  lines = Run(Status0983(self, false, 895, 0, 1, 0));
  EXPECT_EQ(icons.Icons().size(), 2u);

  // The end of 2: icon gone, the end line in its colour.
  lines = Run(Status0983(self, false, 2, 0, 0, 0));
  EXPECT_TRUE(Has(lines, "chat 1 \"#464\" colour=0000FF kind=7"));
  EXPECT_EQ(icons.Icons().size(), 1u);

  // Status 64 with value 1 = 3 is status 900 (unknown: aura only).
  lines = Run(Status0983(self, true, 64, 1000, 3, 1000));
  EXPECT_EQ(icons.Icons().back().status, 900);
  EXPECT_FALSE(Has(lines, "chat 1"));

  // A party member's line has the prefix and kind 9; another actor only
  // hears the change.
  journal.facts.partyMembers = {{300, "Mira"}};
  journal.facts.messages[1275] = "[%s] ";
  journal.facts.actors = {{300, 0}, {301, 0}};
  lines = Run(Status0983(300, true, 6, 1000, 0, 1000));
  EXPECT_TRUE(Has(lines, "chat 1 \"[Mira] #469\" colour=FFFF00 kind=9"));
  EXPECT_TRUE(Has(lines, "actor 300 message 110 6 1 0"));
  lines = Run(Status0983(301, true, 6, 1000, 0, 1000));
  EXPECT_EQ(lines, std::vector<std::string>{"actor 301 message 110 6 1 0"});
  EXPECT_EQ(icons.Icons().size(), 2u);  // only the player's statuses get icons

  // A one-character text is not written.
  journal.facts.messages[469] = "x";
  EXPECT_FALSE(Has(Run(Status0983(self, true, 6, 1000, 0, 1000)), "chat 1"));
  // Shadow exceed's status: its red line and the shadow clips on the player.
  const std::vector<std::string> shadow = Run(Status0983(self, true, 1192, 5000, 0, 5000));
  EXPECT_TRUE(Has(shadow, "chat 1 \"#3762\" colour=FF0000 kind=7"));
  EXPECT_TRUE(Has(shadow, "effect 1867 owned by 2000001"));
}

// A status no table names but a status action draws (the newer statuses)
// begins silently on the long status packets, so the player's actor hears its
// start (message 110) and runs the action; the short packet's beginning only
// tells the aura; its end reaches the actor by the short status packet, while
// the long one only tells the aura; without an action only the aura is told.
TEST_F(MapActorHandlersTest, StatusesWithAStatusActionReachThePlayersActor) {
  const uint32_t self = journal.facts.accountId;
  journal.Answer("status action", [](int32_t status) { return status == 1420; });
  auto shortNotice = [&](int16_t status, bool on) {
    Bytes p(9, 0);
    Put(p, 0, 0x0196, 2);
    Put(p, 2, static_cast<uint16_t>(status), 2);
    Put(p, 4, self, 4);
    p[8] = on ? 1 : 0;
    return Run(p);
  };
  struct Case {
    std::vector<std::string> lines;
    const char* message;
    bool heard;
  };
  const Case cases[] = {
      {Run(Status0983(self, true, 1420, 10000, 150, 10000)), "actor 2000001 message 110 1420 1 150", true},
      {Run(Status0983(self, false, 1420, 0, 150, 0)), "actor 2000001 message 110 1420 0", false},
      {shortNotice(1420, true), "actor 2000001 message 110 1420 1", false},
      {shortNotice(1420, false), "actor 2000001 message 110 1420 0", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Has(c.lines, c.message), c.heard) << c.message;
  EXPECT_TRUE(Has(shortNotice(1420, true), "player aura refreshed"));
  EXPECT_FALSE(Has(Run(Status0983(self, true, 1419, 10000, 1, 10000)), "actor 2000001 message 110"));
  EXPECT_FALSE(Has(shortNotice(1419, false), "actor 2000001 message 110"));
}

// An ending the end table does not name refreshes the aura and goes no
// further (no line, no message 110 to the player's actor), even when its
// beginning is named; a named ending writes its line and tells the actor.
TEST_F(MapActorHandlersTest, UnnamedStatusEndingsOnlyRefreshTheAura) {
  const uint32_t self = journal.facts.accountId;
  journal.facts.partyMembers = {{300, "Mira"}};
  journal.facts.actors = {{300, 0}};
  struct Case {
    uint32_t id;
    int16_t status;
    bool goesOn;  // a line and message 110 for the player's actor
  };
  const Case cases[] = {{self, 61, false}, {self, 1152, false}, {self, 9, true}, {300, 1152, false}, {300, 9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " status " << c.status);
    const std::vector<std::string> lines = Run(Status0983(c.id, false, c.status, 0, 7, 0));
    EXPECT_EQ(Has(lines, "chat 1"), c.goesOn);
    EXPECT_EQ(Has(lines, "actor 2000001 message 110"), c.goesOn && c.id == self);
    EXPECT_TRUE(Has(lines, "player aura refreshed"));
  }
}

TEST_F(MapActorHandlersTest, StatusListPacketsCallOncePerWholeValue) {
  auto list = [&](size_t length) {
    Bytes p(length, 0);
    Put(p, 0, 0x0A3B, 2);
    Put(p, 2, static_cast<uint32_t>(length), 2);
    Put(p, 4, journal.facts.accountId, 4);
    p[8] = 1;
    for (size_t i = 9; i + 1 < length; i += 2) p[i] = static_cast<uint8_t>(i);
    journal.icons.Clear();
    Run(p);
    return journal.icons.Icons().size();
  };
  EXPECT_EQ(list(12), 1u);
  EXPECT_EQ(list(13), 2u);
}

TEST(StatusRowsTest, BeginningsAndEndingsFollowTheTables) {
  struct Case {
    int32_t status;
    bool on;
    StatusRow::Kind kind;
    int msg;
    uint32_t colour;
  };
  const Case cases[] = {
      {2, true, StatusRow::Text, 463, 0xFFFF00},   {2, false, StatusRow::Text, 464, 0x0000FF},
      {40, true, StatusRow::Text, 463, 0xFFFF00},  {40, false, StatusRow::Text, 210, 0x0000FF},
      {1013, true, StatusRow::Text, 3247, 0xFF},   {1013, false, StatusRow::Text, 3247, 0xFFFF00},
      {1152, true, StatusRow::Text, 3760, 0xFF0000}, {1152, false, StatusRow::Unknown, 0, 0},
      {0, true, StatusRow::Silent, 0, 0},          {1339, true, StatusRow::Silent, 0, 0},
      {1339, false, StatusRow::Unknown, 0, 0},     {250, true, StatusRow::Special, 0, 0},
      {250, false, StatusRow::Silent, 0, 0},       {363, false, StatusRow::Special, 0, 0},
      {363, true, StatusRow::Silent, 0, 0},        {99999, true, StatusRow::Unknown, 0, 0},
  };
  for (const Case& c : cases) {
    const StatusRow r = c.on ? StatusBeginRow(c.status) : StatusEndRow(c.status);
    EXPECT_EQ(r.kind, c.kind) << c.status << (c.on ? " on" : " off");
    EXPECT_EQ(r.msg, c.msg) << c.status;
    EXPECT_EQ(r.colour, c.colour) << c.status;
  }
}

TEST_F(MapActorHandlersTest, GroundItemsAndUnitsAreMadeOnceThenUpdated) {
  Bytes lying(19, 0);  // 0x009D: item 501 lying at 10,11, count 3
  Put(lying, 0, 0x009D, 2);
  Put(lying, 2, 900, 4);
  Put(lying, 6, 501, 4);
  lying[10] = 1;
  Put(lying, 11, 10, 2);
  Put(lying, 13, 11, 2);
  Put(lying, 15, 3, 2);
  lying[17] = 4, lying[18] = 12;
  EXPECT_TRUE(Has(Run(lying), "ground item 900 made: item \"501\" at (10,11) sub 4,12 count 3 identified"));
  EXPECT_EQ(Count(Run(lying), "ground item 900 made"), 0);
  Put(lying, 6, 0, 4);
  EXPECT_TRUE(Has(Run(lying), "ground item 900: item \"0\""));
  Bytes dropped(24, 0);  // 0x0ADD with its drop display values
  Put(dropped, 0, 0x0ADD, 2);
  Put(dropped, 2, 901, 4);
  Put(dropped, 6, 502, 4);
  Put(dropped, 10, 7, 2);
  Put(dropped, 19, 2, 2);
  dropped[21] = 1;
  Put(dropped, 22, 3, 2);
  EXPECT_TRUE(Has(Run(dropped), "ground item 901 made: item \"502\" at (0,0) sub 0,0 falling count 2 type 7 drop 1/3"));

  auto unit = [&](uint32_t id, uint32_t owner, uint32_t kind, uint8_t visible, std::string text = {}) {
    Bytes p(23 + text.size(), 0);
    Put(p, 0, 0x09CA, 2);
    Put(p, 2, static_cast<uint32_t>(p.size()), 2);
    Put(p, 4, id, 4);
    Put(p, 8, owner, 4);
    Put(p, 12, 30, 2);
    Put(p, 14, 31, 2);
    Put(p, 16, kind, 4);
    p[20] = 2, p[21] = visible, p[22] = 5;
    std::copy(text.begin(), text.end(), p.begin() + 23);
    return Run(p);
  };
  EXPECT_TRUE(Has(unit(1, 300, 130, 1), "ground unit 1 made: kind 130 by 300 at (30,31) visible 1 range 2 level 5"));
  EXPECT_EQ(dispatcher.Group<GroundContext>().state.visibleUnits, std::vector<uint32_t>{1});
  // Another player's unit turning invisible leaves the list; it still gets its record.
  EXPECT_TRUE(Has(unit(1, 300, 130, 0), "ground unit 1: kind 130 by 300 at (30,31) visible 0"));
  EXPECT_TRUE(dispatcher.Group<GroundContext>().state.visibleUnits.empty());
  EXPECT_TRUE(unit(2, 300, 1000, 1).empty());  // kind 1000 is not shown
  EXPECT_TRUE(unit(3, 300, 176, 1).empty());   // a graffiti without text
  EXPECT_TRUE(Has(unit(3, 300, 176, 1, "hi"), "graffiti 3 \"hi\" at (30,31)"));
}

TEST_F(MapActorHandlersTest, ServantWeaponsAndSoulOrbsFollowTheirCounts) {
  journal.facts.actors = {{310, 4265}, {311, 4240}, {312, 7}, {313, 4252}};
  auto count = [this](uint16_t id, uint32_t actor, uint16_t value, size_t length = 8) {
    Bytes p(8, 0);
    Put(p, 0, id, 2);
    Put(p, 2, actor, 4);
    Put(p, 6, value, 2);
    p.resize(length);
    return Run(p);
  };
  // Servant jobs keep their weapons at the count, 0 included (the running
  // weapons are all shot off); a hidden summoner's weapons go.
  const std::pair<uint16_t, std::string> servant[] = {{3, "kept at 3"}, {1, "kept at 1"}, {0, "kept at 0"},
                                                       {65535, "kept at 65535"}};
  for (const auto& [value, said] : servant)
    EXPECT_EQ(count(0x01D0, 310, value), std::vector<std::string>{"servant weapons of actor 310 " + said}) << value;
  journal.facts.actorOptions[313] = 0x4;
  journal.facts.managedEffects[313] = 1;
  EXPECT_EQ(count(0x01D0, 313, 2), std::vector<std::string>{"effect 1694 of actor 313 stopped"});
  // Soul jobs only: the value is signed; a hidden actor's orbs start anew.
  EXPECT_EQ(count(0x0B73, 311, 12), std::vector<std::string>{"soul orbs of actor 311 kept at 12"});
  EXPECT_EQ(count(0x0B73, 311, 0xFFFF), std::vector<std::string>{"soul orbs of actor 311 kept at -1"});
  journal.facts.actorOptions[311] = 0x2;
  EXPECT_EQ(count(0x0B73, 311, 3), std::vector<std::string>{"soul orbs of actor 311 kept at 3 (started anew)"});
  for (uint32_t other : {312u, 999u, 0u}) EXPECT_TRUE(count(0x0B73, other, 5).empty()) << other;
  // Cut short: nothing is read past the bytes and no count is kept.
  for (size_t length : {2u, 6u, 7u}) {
    EXPECT_FALSE(Has(count(0x0B73, 311, 5, length), "soul orbs")) << length;
    EXPECT_FALSE(Has(count(0x01D0, 310, 5, length), "servant weapons")) << length;
  }
}

TEST_F(MapActorHandlersTest, CountsSpeechEffectsAndRecoveries) {
  journal.facts.actors = {{300, 4038}, {301, 7}};
  auto packet = [](uint16_t id, size_t length, std::initializer_list<std::pair<int, uint32_t>> fields,
                   int width = 4) {
    Bytes p(length, 0);
    Put(p, 0, id, 2);
    for (const auto& [at, value] : fields) Put(p, at, value, at == 2 ? 4 : width);
    return p;
  };
  // Orbs: count 0 drops the job's effect and starts none.
  EXPECT_EQ(Run(packet(0x01D0, 8, {{2, 300}, {6, 0}}, 2)), std::vector<std::string>{"actor 300 message 109 504 0 0"});
  EXPECT_TRUE(Has(Run(packet(0x01D0, 8, {{2, 301}, {6, 3}}, 2)), "actor 301 carries effect 228 count 3"));
  // Coin jobs show a new coin effect with the count; the shadow-ball job
  // tells its running balls (or new ones) and its status icon the count; a
  // count of 0 stops the balls.
  journal.facts.actors[302] = 4215;
  journal.facts.actors[303] = 4260;
  journal.icons.Add(StatusIcon{1244, true, 0, 1, 0, 0});
  EXPECT_EQ(Run(packet(0x01D0, 8, {{2, 302}, {6, 3}}, 2)),
            std::vector<std::string>{"effect 1135 on actor 302 shows count 3"});
  const std::vector<std::string> again = Run(packet(0x01D0, 8, {{2, 302}, {6, 5}}, 2));
  EXPECT_TRUE(Has(again, "effect 1135 of actor 302 stopped"));
  EXPECT_TRUE(Has(again, "effect 1135 on actor 302 shows count 5"));
  EXPECT_TRUE(Has(Run(packet(0x01D0, 8, {{2, 303}, {6, 4}}, 2)), "effect 2109 on actor 303 shows count 4"));
  EXPECT_EQ(journal.icons.Icons()[0].value, 4);
  EXPECT_EQ(Run(packet(0x01D0, 8, {{2, 303}, {6, 0}}, 2)), std::vector<std::string>{"effect 2109 of actor 303 stopped"});
  // The counted shield restarts in state 0.
  const std::vector<std::string> shield = Run(packet(0x0440, 10, {{2, 301}, {6, 5}, {8, 0}}, 2));
  EXPECT_EQ(shield, (std::vector<std::string>{"actor 301 message 109 228 0 0", "actor 301 carries effect 228 count 5"}));
  // Speech: 8 bytes say nothing; a text is spoken.
  EXPECT_TRUE(Run(packet(0x08B3, 8, {{2, 8}, {4, 301}}, 2)).empty());
  Bytes speech = packet(0x08B3, 10, {{4, 301}});
  Put(speech, 2, 10, 2);
  speech[8] = 'h', speech[9] = 'i';
  EXPECT_EQ(Run(speech), std::vector<std::string>{"actor 301 says \"hi\""});
  // Effects by kind: 4 attaches nothing.
  EXPECT_TRUE(Run(packet(0x019B, 10, {{2, 301}, {6, 4}})).empty());
  EXPECT_TRUE(Has(Run(packet(0x019B, 10, {{2, 301}, {6, 9}})), "actor 301 carries effect 582"));
  // A recovery of 0 is still shown.
  const std::vector<std::string> heal = Run(packet(0x0A27, 8, {{2, 5}, {4, 0}}, 2));
  EXPECT_TRUE(Has(heal, "actor 2000001 message 88 0 4278255360 114"));
  EXPECT_TRUE(Has(heal, "actor 2000001 carries effect 331"));
  // Companion values need a companion first.
  EXPECT_TRUE(Run(packet(0x081E, 8, {{2, 5}, {4, 7}}, 2)).empty());
  // The companion (the fourth own unit): HP at 6, its maximum at 14, SP at 10, its maximum at 18;
  // kinds 5-8 update them in that order, another kind stores nothing.
  EXPECT_TRUE(Has(Run(packet(0x081D, 22, {{2, 300}, {6, 50}, {10, 30}, {14, 80}, {18, 40}})),
                  "own unit 300 gauge 50/80 30/40"));
  EXPECT_TRUE(Has(Run(packet(0x081E, 8, {{2, 7}, {4, 25}}, 2)), "own unit 300 gauge 50/80 25/40"));
  EXPECT_TRUE(Has(Run(packet(0x081E, 8, {{2, 6}, {4, 90}}, 2)), "own unit 300 gauge 50/90 25/40"));
  for (const std::string& line : Run(packet(0x081E, 8, {{2, 9}, {4, 1}}, 2)))
    EXPECT_EQ(line.find("own unit"), std::string::npos) << line;
}

// The short status notice: icons without end (40 and 42 may repeat), its
// own rows, party prefixes, and 64's end clearing 897 to 906.
TEST_F(MapActorHandlersTest, ShortStatusNoticesUseTheirOwnRows) {
  auto notice = [&](uint32_t id, int16_t status, bool on) {
    Bytes p(9, 0);
    Put(p, 0, 0x0196, 2);
    Put(p, 2, static_cast<uint16_t>(status), 2);
    Put(p, 4, id, 4);
    p[8] = on ? 1 : 0;
    return Run(p);
  };
  const uint32_t self = journal.facts.accountId;
  StatusIconList& icons = journal.icons;
  notice(self, 40, true);
  notice(self, 40, true);
  notice(self, 6, true);
  notice(self, 6, true);
  EXPECT_EQ(icons.Icons().size(), 3u);
  EXPECT_TRUE(icons.Icons()[0].endless);
  icons.Add(StatusIcon{.status = 899});
  icons.Add(StatusIcon{.status = 907});
  EXPECT_TRUE(Has(notice(self, 64, false), "chat 1 \"#471\" colour=0000FF kind=7"));
  ASSERT_EQ(icons.Icons().back().status, 907);
  EXPECT_EQ(icons.Icons().size(), 4u);
  EXPECT_TRUE(Has(notice(self, 312, true), "chat 1 \"#1383\" colour=FFFF00 kind=7"));
  EXPECT_TRUE(Has(notice(self, 1013, false), "chat 1 \"#3248\" colour=FFFF00 kind=7"));
  journal.facts.partyMembers = {{300, "Mira"}};
  journal.facts.messages[1275] = "[%s] ";
  EXPECT_TRUE(Has(notice(300, 7, true), "chat 1 \"[Mira] #620\" colour=FFFF00 kind=9"));
  journal.facts.actors = {{301, 0}};
  EXPECT_EQ(notice(301, 7, true), std::vector<std::string>{"actor 301 message 110 7 1 0"});
}

// The player's progress bar marks the client state so that its end is told
// to the server; a ground item that goes takes its pick-up request along.
TEST_F(MapActorHandlersTest, ProgressBarFlagAndPickupRequests) {
  Bytes bar(10, 0);
  Put(bar, 0, 0x02F0, 2);
  Put(bar, 6, 5, 4);
  const std::vector<std::string> lines = Run(bar);
  EXPECT_TRUE(Has(lines, "actor 2000001 message 82 5000"));
  EXPECT_TRUE(Has(lines, "progress bar flag set"));

  journal.facts.items = {700};
  Bytes gone(6, 0);
  Put(gone, 0, 0x00A1, 2);
  Put(gone, 2, 700, 4);
  EXPECT_TRUE(Has(Run(gone), "pick-up request 700 dropped"));
}
