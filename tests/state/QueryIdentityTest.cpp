// Player identity, summoned units and companions, id-range predicates and
// world lookups.
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "QueryFakes.h"
#include "StateFakes.h"
#include "state/items/EquipSlots.h"
#include "state/queries/IdPredicates.h"
#include "state/jobs/JobTables.h"
#include "fakes/state/FakeClientState.h"

namespace {

class IdentityTest : public statetest::StateTest {
 protected:
  // The fake is a member, so it is fully built before this body hands it to the state. Tests can
  // then change it at any time and the next query sees the change.
  IdentityTest() { UseQueries(queries); }
  statetest::FakeQueries queries;
};

TEST_F(IdentityTest, CharacterNameIsKeptMaskedAndComesBackWhole) {
  std::string full(64, 'x');
  // No byte here can be zero: the low part runs from 0x41 to 0x7C, and every third byte also gets
  // the high bit, so index 0 is 0xC1 and index 1 is 0x48. The name therefore fills all 64 places
  // and covers bytes above 0x7F.
  for (int i = 0; i < 64; ++i) full[i] = static_cast<char>(0x41 + (i * 7) % 60 + (i % 3 ? 0 : 0x80));
  cs->SetCharName(full);
  EXPECT_NE(std::memcmp(cs->Character().maskedName, full.data(), 64), 0) << "not kept as plain bytes";
  const char* name = cs->GetCharName();
  EXPECT_EQ(std::string(name, 64), full);
  EXPECT_EQ(name[64], '\0') << "a 64-byte name is still terminated";
  // The returned pointer is the same on each call, so a caller that wants to keep a name must copy
  // it before the state's name changes.
  EXPECT_EQ(cs->GetCharName(), name) << "one buffer per state";
  FakeClientState other(Fakes());
  other.SetCharName("other");
  EXPECT_STREQ(other.GetCharName(), "other");
  EXPECT_EQ(std::string(name, 64), full) << "another state's name lands in its own buffer";

  // This name is much shorter than the one before it, so leftovers of the old 64 bytes would show
  // after its end.
  cs->SetCharName("이름");
  EXPECT_STREQ(cs->GetCharName(), "이름");
  // Anything past 64 bytes is cut off, without an error.
  cs->SetCharName(std::string(80, 'y'));
  EXPECT_EQ(std::string(cs->GetCharName()), std::string(64, 'y'));
  cs->SetCharName("");
  EXPECT_STREQ(cs->GetCharName(), "");
}

TEST_F(IdentityTest, SexIsKeptTwiceAndReadFromTheSecondCopy) {
  // Both inputs come out as their lowest bit: 11 is odd and is stored as 1, 2 is even and is
  // stored as 0. The return value is what was stored, not what was passed.
  EXPECT_EQ(cs->SetSex(11), 1);
  EXPECT_EQ(cs->Character().sex, 1);
  EXPECT_EQ(cs->Character().sex2, 1);
  EXPECT_EQ(cs->SetSex(2), 0);
  EXPECT_EQ(cs->GetSex(), 0);
  cs->Character().sex = 1;  // changed behind the second copy
  // Reading has a side effect: the second copy wins and is written back over the first, so a
  // change made to sex alone is lost at the next GetSex.
  EXPECT_EQ(cs->GetSex(), 0);
  EXPECT_EQ(cs->Character().sex, 0);
  cs->Character().sex2 = 1;
  EXPECT_EQ(cs->GetSex(), 1);
  EXPECT_EQ(cs->Character().sex, 1);
}

TEST_F(IdentityTest, SummonedUnitsAndAttachedValues) {
  cs->Companions().summonedUnitValues[5] = {1, 2};
  cs->Companions().summonedUnitValues[6] = {-1, 7};
  cs->Companions().summonedUnits[5] = {9, 8};
  // The pair is packed into 64 bits with the first value in the low half and the second in the
  // high half.
  EXPECT_EQ(cs->GetSummonValues(5), 0x0000000200000001LL);
  // The low half must be widened without its sign. A sign-extended -1 would set all the upper bits
  // too and hide the 7.
  EXPECT_EQ(cs->GetSummonValues(6), 0x00000007FFFFFFFFLL);
  // An unknown id gives -1, which is also what a stored pair {-1, -1} would pack to.
  EXPECT_EQ(cs->GetSummonValues(7), -1);
  EXPECT_EQ(cs->GetSummonValues2(5), 0x0000000800000009LL);
  EXPECT_EQ(cs->GetSummonValues2(6), -1);
  // Removal clears the unit from both maps, and unit 6 must keep its values.
  cs->RemoveSummon(5);
  EXPECT_EQ(cs->GetSummonValues(5), -1);
  EXPECT_EQ(cs->GetSummonValues2(5), -1);
  EXPECT_EQ(cs->GetSummonValues(6), 0x00000007FFFFFFFFLL);

  // Id 3 is listed twice and the first entry wins, so the answer is 30 and not 33. An id that is
  // not listed gives 0.
  cs->Companions().summonList = {{3, 30}, {4, 40}, {3, 33}};
  EXPECT_EQ(cs->GetAttachedValue(3), 30);
  EXPECT_EQ(cs->GetAttachedValue(4), 40);
  EXPECT_EQ(cs->GetAttachedValue(5), 0);
}

TEST_F(IdentityTest, CompanionTargetIsTheMercenarysLinkWhenThatActorIsThere) {
  cs->Companions().homunId = 100;
  cs->Companions().mercId = 200;
  queries.AddActor(100).linked = 77;
  queries.AddActor(200).linked = 88;
  queries.AddActor(77);
  // The homunculus's target 77 is in the world here, yet the answer is 0: while the mercenary's
  // actor exists, its link alone decides and there is no second try.
  EXPECT_EQ(cs->GetCompanionTarget(), 0u) << "the mercenary's target 88 is not in the world";
  queries.AddActor(88);
  EXPECT_EQ(cs->GetCompanionTarget(), 88u);
  FakeClientState unhanded;  // handed no queries: it sees no world
  unhanded.Companions().mercId = 200;
  EXPECT_EQ(unhanded.GetCompanionTarget(), 0u);
  // Only the actor goes away; mercId is still 200. The choice depends on the actor being found,
  // not on the id being set.
  queries.actors.erase(200);
  EXPECT_EQ(cs->GetCompanionTarget(), 77u) << "without the mercenary the homunculus decides";
  queries.gameMode = false;
  EXPECT_EQ(cs->GetCompanionTarget(), 0u);
  // The fake still holds actor 77, so the null must come from FindWorldActor's own check of the
  // game mode.
  EXPECT_EQ(FindWorldActor(queries, 77), nullptr);
  queries.gameMode = true;
  queries.actors[100]->linked = 0x80000000u;  // not above 0 as a signed id
  // The target exists in the world, so only the sign check can turn it down: 0x80000000 read as a
  // signed number is the lowest 32-bit value.
  queries.AddActor(0x80000000u);
  EXPECT_EQ(cs->GetCompanionTarget(), 0u);
  EXPECT_EQ(cs->GetPaletteJobId(4252), 4252);
}

// ---- fixed sets: each compared with its ranges over a window of values ----

using Ranges = std::vector<std::pair<int32_t, int32_t>>;

// Compares a predicate with its ranges value by value and so finds wrong gaps as well as wrong
// ends. The list must not be empty, since its first entry seeds the bounds, but the ranges may
// come in any order.
void ExpectExactSet(const char* name, const std::function<bool(int32_t)>& predicate, const Ranges& ranges) {
  auto member = [&](int32_t v) {
    for (auto [low, high] : ranges)
      if (v >= low && v <= high) return true;
    return false;
  };
  int32_t low = ranges.front().first, high = ranges.front().second;
  for (auto [a, b] : ranges) {
    low = std::min(low, a);
    high = std::max(high, b);
  }
  int mistakes = 0;
  // The window reaches 3 past the highest range and starts no higher than -3, so zero and small
  // negatives are tried for every set: {0, 0} and {4, 4} are checked from -3 to 7. It stops after
  // five mistakes, so that one wrong bound does not flood the log.
  for (int32_t v = std::min(low - 3, -3); v <= high + 3 && mistakes < 5; ++v)
    if (predicate(v) != member(v)) {
      ADD_FAILURE() << name << "(" << v << ") gives " << predicate(v);
      ++mistakes;
    }
  // Values far outside the window: -low catches a predicate that drops the sign, and 65536 + low
  // one that looks at 16 bits only. For a set starting at 23 these are -23 and 65559.
  for (int32_t v : {INT32_MIN, INT32_MAX, -low, 65536 + low}) EXPECT_EQ(predicate(v), member(v)) << name << " " << v;
}

TEST(IdPredicatesTest, FixedSetsAreExact) {
  ExpectExactSet("IsValue291To303", IsValue291To303, {{291, 295}, {297, 303}});
  ExpectExactSet("IsValue0Or4", IsValue0Or4, {{0, 0}, {4, 4}});
  ExpectExactSet("IsJob4023Group", IsJob4023Group,
                 {{4023, 4045}, {4096, 4112}, {4158, 4182}, {4191, 4191}, {4193, 4196}, {4205, 4210}, {4220, 4220},
                  {4222, 4238}, {4241, 4242}, {4244, 4244}, {4247, 4248}});
  ExpectExactSet("IsValue18", IsValue18, {{18, 18}});
  // This set and the two below it split the kinds 0 to 19 without overlap. A kind moved into one
  // of them must leave another.
  ExpectExactSet("IsKind0To2Or18", IsKind0To2Or18, {{0, 2}, {18, 18}});
  ExpectExactSet("IsKindGroup4To15", IsKindGroup4To15, {{4, 5}, {8, 9}, {11, 15}});
  ExpectExactSet("IsKindGroup3To19", IsKindGroup3To19, {{3, 3}, {6, 7}, {10, 10}, {16, 17}, {19, 19}});
  ExpectExactSet("IsJob1285To1287", IsJob1285To1287, {{1285, 1287}});
  ExpectExactSet("IsGuildSkillId", IsGuildSkillId, {{10000, 10019}});
  // The homunculus jobs leave out 6017 to 6047, while IsHomunOrMercJob below covers 6001 to 6052
  // without a gap.
  ExpectExactSet("IsHomunculusJob", IsHomunculusJob, {{6001, 6016}, {6048, 6052}});
  ExpectExactSet("IsJob6048To6052", IsJob6048To6052, {{6048, 6052}});
  ExpectExactSet("IsHomunSkill", IsHomunSkill, {{8000, 8060}});
  ExpectExactSet("IsJob4307Or4314", IsJob4307Or4314, {{4307, 4307}, {4314, 4314}});
  ExpectExactSet("IsJob6018To6052", IsJob6018To6052, {{6018, 6052}});
  ExpectExactSet("IsHomunOrMercJob", IsHomunOrMercJob, {{6001, 6052}});
  ExpectExactSet("IsMercSkill", IsMercSkill, {{8200, 8241}, {8400, 8457}});
  ExpectExactSet("IsPetEggId", IsPetEggId, {{9001, 9499}});
  ExpectExactSet("IsPercentSpSkill", IsPercentSpSkill, {{2039, 2039}, {2464, 2464}});
  ExpectExactSet("IsJob4190To4193", IsJob4190To4193, {{4190, 4193}});
  ExpectExactSet("IsJob23Group", IsJob23Group, {{23, 23}, {4045, 4045}, {4128, 4128}, {4172, 4172}});
  // Exactly the union of the sets of IsJob23Group, IsJob4190To4193 and IsJob4307Or4314; a job
  // added to one of those has to be added here as well to keep that true.
  ExpectExactSet("IsSpecialLevelUpJob", IsSpecialLevelUpJob,
                 {{23, 23}, {4045, 4045}, {4128, 4128}, {4172, 4172}, {4190, 4193}, {4307, 4307}, {4314, 4314}});
  // The last range includes 4307, 4308, 4314 and 4315, which other sets here hold too. Code that
  // asks several of these predicates in turn gets its answer from the order in which it asks.
  ExpectExactSet("IsJob4211Group", IsJob4211Group,
                 {{4211, 4216}, {4223, 4224}, {4229, 4229}, {4231, 4232}, {4237, 4237}, {4239, 4248}, {4302, 4316}});
  ExpectExactSet("IsSpecialViewId", IsSpecialViewId, {{331, 331}, {1931, 1931}, {2171, 2171}});
  ExpectExactSet("IsDoramJob", IsDoramJob, {{4217, 4221}, {4308, 4308}, {4315, 4315}});

  EXPECT_FALSE(IsSpecialEquipLocation(0x8000)) << "ammunition is an ordinary location";
  EXPECT_FALSE(IsSpecialEquipLocation(0x30000)) << "two bits";
  EXPECT_TRUE(IsSpecialEquipLocation(0x4000));
}

TEST(IdPredicatesTest, WeaponPairKinds) {
  // Each list holds the first and last id of every range of one weapon group, and the list named
  // other holds their outside neighbours, plus -1100 to catch a lost sign.
  const int32_t S[] = {1100, 1149, 13400, 13499, 32350, 32400, 500000, 509999};
  const int32_t D[] = {1200, 1249, 13000, 13099, 28700, 28899, 510000, 519999};
  const int32_t X[] = {1300, 1349, 520000, 529999};
  const int32_t other[] = {1, 1099, 1150, 1199, 1250, 1299, 1350, 32401, 530000, -1100};
  for (int32_t s : S) {
    EXPECT_EQ(GetWeaponPairKind(s, 1100), 26) << s;
    // The order of the two hands does not matter between S and D, as both ways give 28. It does
    // with X: S first and X second gives 30, X first and S second gives 6.
    EXPECT_EQ(GetWeaponPairKind(s, 1200), 28) << s;
    EXPECT_EQ(GetWeaponPairKind(s, 1300), 30) << s;
    EXPECT_EQ(GetWeaponPairKind(s, 0), 2) << s;
    // 0 means an empty first hand, and the second weapon is then judged as if it were the first
    // and only one.
    EXPECT_EQ(GetWeaponPairKind(0, s), 2) << "the second takes the first's place";
  }
  for (int32_t d : D) {
    EXPECT_EQ(GetWeaponPairKind(d, 13400), 28) << d;
    EXPECT_EQ(GetWeaponPairKind(d, 13000), 25) << d;
    EXPECT_EQ(GetWeaponPairKind(d, 520000), 29) << d;
    EXPECT_EQ(GetWeaponPairKind(d, 7), 1) << d;
  }
  for (int32_t x : X) {
    // With X in the first hand only another X changes the result, to 27. Any other second value
    // gives 6, the same as X alone.
    EXPECT_EQ(GetWeaponPairKind(x, 1100), 6) << x;
    EXPECT_EQ(GetWeaponPairKind(x, 1200), 6) << x;
    EXPECT_EQ(GetWeaponPairKind(x, 1349), 27) << x;
    EXPECT_EQ(GetWeaponPairKind(x, 0), 6) << x;
  }
  for (int32_t o : other) {
    // An unknown first id gives 0 even with a known weapon second. Only a real 0 lets the second
    // move up; in the second place an unknown id counts as nothing.
    EXPECT_EQ(GetWeaponPairKind(o, 1100), 0) << o;
    EXPECT_EQ(GetWeaponPairKind(1100, o), 2) << o;
    EXPECT_EQ(GetWeaponPairKind(1200, o), 1) << o;
  }
  EXPECT_EQ(GetWeaponPairKind(0, 0), 0);
}

TEST(IdPredicatesTest, ValueBands) {
  // The edges do not all fall the same way: 10 opens band 2, while 20 and 40 still belong to the
  // lower band. Negative values land in band 1.
  const std::pair<int32_t, int> cases[] = {{-5, 1}, {9, 1}, {10, 2}, {20, 2}, {21, 3}, {40, 3}, {41, 4}, {1000, 4}};
  for (auto [value, band] : cases) EXPECT_EQ(GetValueBand(value), band) << value;
}

// ---- lookups ----

TEST_F(IdentityTest, WorldLookups) {
  statetest::FakeQueryActor actor;
  // Monster jobs run from 1001 to 3998 and from 20021 to 31999. The round numbers just outside
  // these ranges and 3999 do not count.
  for (auto [job, monster] : std::vector<std::pair<int32_t, bool>>{
           {1000, false}, {1001, true}, {3998, true}, {3999, false}, {20020, false}, {20021, true}, {31999, true},
           {32000, false}}) {
    actor.job = job;
    EXPECT_EQ(IsMonsterActor(&actor), monster) << job;
  }
  EXPECT_FALSE(IsMonsterActor(nullptr));

  EXPECT_FALSE(IsPlayerInState3(queries)) << "no player";
  queries.player = std::make_unique<statetest::FakeQueryActor>();
  queries.player->stateNumber = 3;
  queries.player->guildId = 55;
  EXPECT_TRUE(IsPlayerInState3(queries));
  // The fake still returns its player, so the query itself has to ask for the game mode.
  queries.gameMode = false;
  EXPECT_FALSE(IsPlayerInState3(queries));
  queries.gameMode = true;
  queries.player->stateNumber = 2;
  EXPECT_FALSE(IsPlayerInState3(queries));

  EXPECT_TRUE(IsMyGuildId(queries, 55));
  EXPECT_FALSE(IsMyGuildId(queries, 56));
  queries.player->guildId = 0;
  EXPECT_FALSE(IsMyGuildId(queries, 0)) << "0 is no guild";

  queries.flag19 = 1;
  queries.flag8 = 2;
  // The flags come back with their raw value, not as 0 or 1. IsWorldProperty9Set answers from
  // WorldType8Flag, hence the 2.
  EXPECT_EQ(IsWorldProperty19Set(queries), 1);
  EXPECT_EQ(IsWorldProperty9Set(queries), 2);

  EXPECT_FALSE(HasStatusIcon107(queries));
  queries.AddIcon(29, 0);
  queries.AddIcon(500, 0);
  EXPECT_TRUE(HasStatusIcon29(queries));
  EXPECT_FALSE(HasStatusIcon107(queries));
  EXPECT_TRUE(HasStatusIcon(queries, 500));
  // The icon was added with an end time of 0 and still counts as active.
  EXPECT_TRUE(IsStatusIconActive(queries, 500));
  EXPECT_FALSE(IsStatusIconActive(queries, 501));
}

TEST_F(IdentityTest, OwnUnitsPartyAndMapProperties) {
  EXPECT_FALSE(cs->IsMyPetId(-1));
  cs->Companions().petId = -1;
  cs->Companions().homunId = -1;
  cs->Companions().mercId = -1;
  EXPECT_FALSE(cs->IsMyPetId(-1)) << "-1 never matches, even when no pet is set";
  EXPECT_FALSE(cs->IsMyHomunculusId(-1));
  EXPECT_FALSE(cs->IsMyMercenaryId(-1));
  EXPECT_FALSE(cs->IsMyCompanionId(-1));
  cs->Companions().petId = 10;
  cs->Companions().homunId = 11;
  cs->Companions().mercId = 12;
  cs->Companions().ids[0] = 13;
  EXPECT_TRUE(cs->IsMyPetId(10));
  EXPECT_TRUE(cs->IsMyHomunculusId(11));
  EXPECT_TRUE(cs->IsMyMercenaryId(12));
  EXPECT_FALSE(cs->IsMyMercenaryId(11));
  for (int32_t id : {10, 11, 12, 13}) EXPECT_TRUE(cs->IsMyCompanionId(id)) << id;
  // A unit counts as gone when both its values are -1; one real value, as in {5, -1}, keeps it the
  // player's own.
  cs->Companions().summonedUnits[20] = {-1, -1};
  cs->Companions().summonedUnits[21] = {5, -1};
  EXPECT_FALSE(cs->IsMyCompanionId(20)) << "a unit marked gone";
  EXPECT_TRUE(cs->IsMyCompanionId(21));
  EXPECT_FALSE(cs->IsMyCompanionId(22));

  MemberInfo offline;
  offline.accountId = 7;
  offline.offline = 1;
  MemberInfo online = offline;
  online.offline = 0;
  // Two entries share account 7, the offline one first. With the second argument true the member
  // must be online, and the later online entry does not help.
  cs->Party().members = {offline, online};
  EXPECT_FALSE(cs->IsPartyMember(7, true)) << "the first entry decides";
  EXPECT_TRUE(cs->IsPartyMember(7, false));
  EXPECT_FALSE(cs->IsPartyMember(8, false));

  cs->Map().key = 42;
  queries.properties[{42, 8}] = 1;
  queries.properties[{42, 19}] = 3;
  // Property 7 is set for map 41 while the current key is 42, so a lookup that forgot the map key
  // would find it.
  queries.properties[{41, 7}] = 1;
  EXPECT_EQ(cs->MapHasProperty8(), 1);
  EXPECT_EQ(cs->MapHasProperty19(), 3);
  EXPECT_EQ(cs->MapHasProperty7(), 0) << "another map's property";
  EXPECT_EQ(cs->MapHasProperty9(), 0);

  EXPECT_FALSE(cs->HasKeyedRecords());
  EXPECT_FALSE(cs->HasKeyedRecord(5));
  KeyedRecord record;
  record.key = 5;
  cs->m_keyedRecords.push_back(record);
  EXPECT_TRUE(cs->HasKeyedRecords());
  EXPECT_TRUE(cs->HasKeyedRecord(5));
  EXPECT_FALSE(cs->HasKeyedRecord(6));
}

}  // namespace
