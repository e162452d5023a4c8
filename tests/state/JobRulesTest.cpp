// Option bits, job predicates, shield and weapon sprite choices and the display
// job mapping.
#include <gtest/gtest.h>

#include "StateFakes.h"
#include "state/jobs/JobPredicates.h"
#include "state/jobs/JobWeapon.h"
#include "state/options/OptionBits.h"

namespace {

// The predicates take the word as a plain value and answer for one bit, whatever the other bits
// hold. The Changed variants take two words and compare that one bit between them.
TEST(OptionBits, TestsAndChangesReadSingleBitsOfTheUnsignedWord) {
  EXPECT_TRUE(IsOptionBit5(0x20));
  // ~0x20u has all bits but bit 5 set, so a predicate that merely looked for a nonzero word would
  // fail here.
  EXPECT_FALSE(IsOptionBit5(~0x20u));
  EXPECT_TRUE(IsOptionBit28(0x10000000));
  // 0x10000000 is 1 << 28. Bit 27 next to it has to read as clear, which catches a shift that is
  // off by one.
  EXPECT_FALSE(IsOptionBit27(0x10000000));
  EXPECT_TRUE(IsOptionBit0(1) && IsOptionBit14(0x4000) && IsOptionBit26(0x4000000));
  // 0x10 and 0x30 differ in bit 5 alone. Bit 4 is set in both, so for bit 4 nothing has changed.
  EXPECT_FALSE(IsOptionBit4Changed(0x10, 0x30));
  EXPECT_TRUE(IsOptionBit4Changed(0x10, 0x0));
  EXPECT_TRUE(IsOptionBit19Changed(0, 0x80000));
  EXPECT_FALSE(IsOptionBit19Changed(0xFFFFFFFF, 0xFFFFFFFF));
  EXPECT_TRUE(IsStateWordClear(0));
  // The top bit alone would be a negative number in a signed word; it still has to count as not
  // clear.
  EXPECT_FALSE(IsStateWordClear(0x80000000));
  uint32_t word = 0x1;
  // The call both returns the new word and writes it back through its argument: 0x1 | 0x40 = 0x41.
  // The next check covers the write.
  EXPECT_EQ(SetOptionBit6(word), 0x41u);
  EXPECT_EQ(word, 0x41u);
}

TEST(JobPredicates, RangesEndWhereTheTablesSay) {
  // Function pointers let one loop run different predicates. A failure prints the job number
  // alone, and job 0 stands under two predicates.
  struct Case {
    bool (*test)(int32_t);
    int32_t job;
    bool expected;
  };
  // Rows sit on both sides of a range's edge, such as 44 and 45 or 19998 and 19999. The third and
  // fourth jobs also have holes: 4113 is refused between 4112 and 4120, and 4300 between 4252 and
  // 4329. A single from-to comparison would therefore not do.
  const Case cases[] = {
      {IsNpcJob, 44, false},    {IsNpcJob, 45, true},      {IsNpcJob, 1000, false},  {IsNpcJob, 10001, true},
      {IsNpcJob, 19998, true},  {IsNpcJob, 19999, false},  {IsPcJob, -1, false},     {IsPcJob, 0, true},
      {IsPcJob, 30, true},      {IsPcJob, 31, false},      {IsPcJob, 4001, true},    {IsPcJob, 5999, true},
      {IsPcJob, 6000, false},   {IsThirdJob, 4054, true},  {IsThirdJob, 4112, true}, {IsThirdJob, 4113, false},
      {IsThirdJob, 4120, true}, {IsThirdJob, 4209, true},  {IsThirdJob, 4210, false}, {IsFourthJob, 4252, true},
      {IsFourthJob, 4300, false}, {IsFourthJob, 4329, true}, {IsUpperJob, 4022, true}, {IsUpperJob, 4023, false},
      {IsUpperJob, 4204, true}, {IsClassicOrUpperJob, 0, false}, {IsClassicOrUpperJob, 20, true},
      {IsClassicOrUpperJob, 21, false}, {IsClassicOrUpperJob, 4188, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.test(c.job), c.expected) << c.job;
}

TEST(JobWeapon, ShieldSpritesFollowTheJobGroupOrTheNumberedView) {
  EXPECT_TRUE(IsShieldSpriteAvailable(4001, 1));
  EXPECT_FALSE(IsShieldSpriteAvailable(4001, 2));
  EXPECT_TRUE(IsShieldSpriteAvailable(7, 4));
  EXPECT_FALSE(IsShieldSpriteAvailable(7, 5));
  EXPECT_TRUE(IsShieldSpriteAvailable(4, 2));
  EXPECT_FALSE(IsShieldSpriteAvailable(4, 3));
  // Jobs 13 and 14 differ on the same number 2101, so the larger view numbers are a matter of the
  // job too.
  EXPECT_FALSE(IsShieldSpriteAvailable(13, 2101));
  EXPECT_TRUE(IsShieldSpriteAvailable(14, 2101));
  EXPECT_FALSE(IsShieldSpriteAvailable(4085, 2001));
  EXPECT_FALSE(IsShieldSpriteAvailable(4050, 1));  // a job in no group
  EXPECT_FALSE(IsShieldSpriteAvailable(0, 0));
}

TEST(JobWeapon, WeaponSpritesFollowTheJobGroupWithOneForTheRest) {
  EXPECT_TRUE(IsWeaponSpriteAvailable(26, 1));
  EXPECT_FALSE(IsWeaponSpriteAvailable(26, 2));
  // Job 4050 gets no shield sprite above, but here it gets a yes for 99, and 4052 gets one even
  // for a negative number. The fallback for weapons is the reverse of the one for shields.
  EXPECT_TRUE(IsWeaponSpriteAvailable(4050, 99));
  EXPECT_TRUE(IsWeaponSpriteAvailable(4052, -5));
  EXPECT_TRUE(IsWeaponSpriteAvailable(12, 28));
  EXPECT_FALSE(IsWeaponSpriteAvailable(12, 24));
  // Job 24 takes 21 and refuses 1, so a group's accepted numbers need not start at 1.
  EXPECT_TRUE(IsWeaponSpriteAvailable(24, 21));
  EXPECT_FALSE(IsWeaponSpriteAvailable(24, 1));
  // Cut to 32 bits, 0x100000001 would become 1.
  EXPECT_FALSE(IsWeaponSpriteAvailable(1, 0x100000001LL));  // the whole 64-bit value counts
}

// These queries need a client state: the display job depends on the stored character, and the
// attack motion query takes the state as its first argument.
class JobQueries : public statetest::StateTest {};

// 45 is also the first job that IsNpcJob accepts, so one of the exceptions lies right on the edge
// of the range, with the ordinary 46 beside it.
TEST_F(JobQueries, NpcJobsAreOrdinaryButThree) {
  EXPECT_FALSE(cs->IsOrdinaryNpcJob(45));
  EXPECT_FALSE(cs->IsOrdinaryNpcJob(104));
  EXPECT_FALSE(cs->IsOrdinaryNpcJob(111));
  EXPECT_TRUE(cs->IsOrdinaryNpcJob(46));
}

// The steps build on each other: a field that a step does not set keeps its value from the step
// before.
TEST_F(JobQueries, DisplayJobTakesTheFirstMatchingMount) {
  cs->Character().job = 4054;
  EXPECT_EQ(cs->GetDisplayJob(), 4054);
  // Two mount bits are set at once and a single job comes back, so the order in which the mounts
  // are tried is part of the result.
  cs->Character().effectState = 0x80000 | 0x800000;
  EXPECT_EQ(cs->GetDisplayJob(), 4080);
  cs->Character().effectState = 0x2000000;
  EXPECT_EQ(cs->GetDisplayJob(), 4092);
  // The effect bit that turned 4054 into 4092 is still set, but it does nothing for job 4058.
  cs->Character().job = 4058;
  EXPECT_EQ(cs->GetDisplayJob(), 4058);
  // For 4058 the mount comes from mountFlag, giving 4086, while effectState stays as it was.
  cs->Character().mountFlag = 1;
  EXPECT_EQ(cs->GetDisplayJob(), 4086);
  // mountFlag is still 1 here and does not keep job 7 from finding its own mount through bit 0x20.
  cs->Character().job = 7;
  cs->Character().effectState = 0x20;
  EXPECT_EQ(cs->GetDisplayJob(), 13);
}

}  // namespace

namespace {

TEST_F(JobQueries, AttackMotionByJobSexAndWeaponType) {
  // For job 9 the sex decides: type 1 gives true for sex 1 and false for sex 0, which in turn
  // accepts type 23.
  EXPECT_TRUE(GetAttackMotionKind(*cs, 9, 1, 1));
  EXPECT_FALSE(GetAttackMotionKind(*cs, 9, 0, 1));
  EXPECT_TRUE(GetAttackMotionKind(*cs, 9, 0, 23));
  EXPECT_FALSE(GetAttackMotionKind(*cs, 9, 2, 1));  // no such sex
  EXPECT_TRUE(GetAttackMotionKind(*cs, 0, 0, 1));
  EXPECT_TRUE(GetAttackMotionKind(*cs, 0, 1, 8));
  EXPECT_TRUE(GetAttackMotionKind(*cs, 3, 0, 5));
  EXPECT_FALSE(GetAttackMotionKind(*cs, 3, 0, 11));
  EXPECT_TRUE(GetAttackMotionKind(*cs, 7, 0, 4));
  EXPECT_FALSE(GetAttackMotionKind(*cs, 7, 0, 3));
  // Type 0 is a valid entry for job 15, so 0 must not be treated as a general "no weapon, no
  // motion".
  EXPECT_TRUE(GetAttackMotionKind(*cs, 15, 0, 0));
  EXPECT_TRUE(GetAttackMotionKind(*cs, 4254, 0, 28));
  EXPECT_FALSE(GetAttackMotionKind(*cs, 4050, 0, 1));  // a job in no group
  EXPECT_FALSE(GetAttackMotionKind(*cs, 7, 0, -5));
}

}  // namespace

#include "script/ItemTables.h"

namespace {

// Small numbers are taken as weapon types, as in the test above, while item ids first have to be
// looked up in the item table.
TEST_F(JobQueries, AttackMotionTurnsItemIdPairsIntoWeaponTypes) {
  ItemTable& items = cs->m_itemTables.Items();
  items[1201].viewId = 16;   // a katar
  items[1101].viewId = 2;    // a sword
  items[13001].viewId = 1;   // a dagger
  // One weapon in the right hand: its view number is the type.
  EXPECT_TRUE(GetAttackMotionKind(*cs, 4254, 0, 1201));
  // View number 2 is not among the types job 4254 accepts, whereas the 16 of item 1201 is.
  EXPECT_FALSE(GetAttackMotionKind(*cs, 4254, 0, 1101));
  // Two weapons of a dual-wielding job: the pair's kind (S with D gives 28).
  const int64_t pair = (int64_t{13001} << 32) | 1101;
  // The low 32 bits hold the right hand's id, 1101, and the high 32 bits hold 13001. Their views 2
  // and 1 combine to type 28, which the test above shows to be accepted for job 4254.
  EXPECT_TRUE(GetAttackMotionKind(*cs, 4254, 0, pair));
  // Other jobs look only at the right hand (a sword: type 2).
  EXPECT_TRUE(GetAttackMotionKind(*cs, 10, 0, pair));
  // The table was reached by reference, so the three ids are taken out of the client state's own
  // table again.
  items.erase(1201);
  items.erase(1101);
  items.erase(13001);
}

}  // namespace
