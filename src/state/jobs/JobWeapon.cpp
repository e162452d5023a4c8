/*
 * Answers, per job, whether a shield or weapon sprite is drawn and whether an attack plays the
 * second motion. The rules live in constant tables of job groups, which Accepts searches for all
 * three questions. Sprite checks use the caller's type as given, while GetAttackMotionKind first
 * reduces a weapon pair to one type and maps it through the client state. Jobs whose motion
 * depends on sex, or on every type but one, are settled before the group table is searched.
 */
#include "state/jobs/JobWeapon.h"

#include <cstdint>
#include <initializer_list>

#include "state/ClientState.h"
#include "state/IdRangeText.h"
#include "state/queries/IdPredicates.h"
#include "state/SpriteNames.h"

namespace {

using state::IdSet;

// A job group and the weapon or shield types it accepts.
struct JobGroup {
  IdSet jobs;
  // Shield types in kShieldGroups, weapon types as passed in kWeaponGroups, and types already
  // mapped by GetRealWeaponId in kMotionGroups.
  IdSet types;
};

// The first group that lists the job decides, and later groups are not tried, so a job belongs in
// one group per table. False can mean a refused type or an ungrouped job; inGroup tells the two
// apart for callers that need it.
bool Accepts(const JobGroup* groups, size_t count, int32_t job, int64_t type, bool* inGroup = nullptr) {
  for (size_t i = 0; i < count; ++i) {
    if (!groups[i].jobs.Contains(job)) continue;
    if (inGroup) *inGroup = true;
    return groups[i].types.Contains(type);
  }
  if (inGroup) *inGroup = false;
  return false;
}

const JobGroup kShieldGroups[] = {
    {IdSet("0, 2, 3, 9, 11, 16, 19, 20, 23, 4001, 4003, 4004, 4010, 4012, 4017, 4020, 4021, 4023, 4025, 4026, "
           "4032, 4034, 4039, 4042, 4043, 4045, 4055, 4056, 4061, 4062, 4067-4069, 4074-4076, 4097, 4098, "
           "4103-4105, 4190, 4191, 4255, 4257, 4261, 4263, 4264, 4307"),
     IdSet("1")},
    {IdSet("1, 7, 14, 4002, 4008, 4015, 4024, 4030, 4037, 4054, 4060, 4066, 4073, 4096, 4102, 4218, 4220, "
           "4252, 4258, 4280, 4281, 4308"),
     IdSet("1-4")},
    {IdSet("4-6, 8, 10, 12, 17, 18, 4005-4007, 4009, 4011, 4013, 4018, 4019, 4027-4029, 4031, 4033, 4035, "
           "4040, 4041, 4057-4059, 4063-4065, 4071, 4072, 4078, 4079, 4099-4101, 4107, 4108, 4253, 4254, "
           "4256, 4260"),
     IdSet("1-2")},
};

// Display jobs that show no numbered shield view.
const IdSet kNoShieldViewJobs(
    "13, 21, 22, 26-30, 4014, 4022, 4036, 4044, 4050-4052, 4080-4095, 4109-4112, 4219, 4278-4281");

// A job left out of this table is not refused outright: IsWeaponSpriteAvailable then accepts type
// 1 alone. Job 20 is in no group, so it gets true for type 1 and false for type 11.
const JobGroup kWeaponGroups[] = {
    {IdSet("0, 23, 4001, 4023, 4045, 4190, 4191, 4307"), IdSet("1, 2, 6, 8, 10, 23")},
    {IdSet("1, 7, 13, 4002, 4008, 4014, 4024, 4030, 4036, 4054, 4060, 4080, 4081, 4088-4096, 4109, 4252, 4280"),
     IdSet("1-9")},
    {IdSet("2, 9, 4003, 4010, 4025, 4032, 4049, 4055, 4061, 4097, 4227, 4240, 4242, 4255, 4303"),
     IdSet("1, 10, 23")},
    {IdSet("3, 11, 4004, 4012, 4026, 4034, 4056, 4062, 4084, 4085, 4098, 4111, 4257"), IdSet("1, 11")},
    {IdSet("4, 4005, 4027"), IdSet("8, 10, 23")},
    {IdSet("5, 10, 4006, 4011, 4028, 4033, 4058, 4064, 4086, 4087, 4100, 4112, 4253, 4279"), IdSet("1, 2, 6, 7, 8")},
    {IdSet("6, 17, 4007, 4018, 4029, 4040, 4072, 4079, 4108"), IdSet("1, 2, 11")},
    {IdSet("8, 4009, 4031, 4057, 4063, 4099, 4256"), IdSet("8, 10, 15, 23")},
    {IdSet("12, 4013, 4035, 4059, 4065, 4101, 4254"), IdSet("1, 2, 6, 16, 25-30")},
    {IdSet("14, 21, 4015, 4022, 4037, 4044, 4066, 4073, 4082, 4083, 4102, 4110, 4258, 4281"), IdSet("1-8")},
    {IdSet("15, 4016, 4038, 4070, 4077, 4106, 4262"), IdSet("8, 10, 12, 23")},
    {IdSet("16, 4017, 4039, 4067, 4074, 4103, 4261"), IdSet("1, 2, 10, 15, 23")},
    {IdSet("18, 4019, 4041, 4071, 4078, 4107, 4259"), IdSet("1, 2, 6, 7, 8, 10, 23")},
    {IdSet("19, 4020, 4042, 4068, 4075, 4104, 4263"), IdSet("1, 11, 13")},
    {IdSet("24, 4228"), IdSet("17-21")},
    {IdSet("25, 4222"), IdSet("22")},
    {IdSet("4047, 4048, 4226, 4238, 4239, 4241, 4243, 4244, 4302, 4316"), IdSet("15")},
};

// The jobs that attack with two weapons.
const IdSet kDualWieldJobs("12, 4013, 4035, 4059, 4065, 4101, 4254");

// Job groups of the second attack motion and the weapon types that use it.
const JobGroup kMotionGroups[] = {
    {IdSet("1, 7, 13, 14, 21, 4002, 4008, 4014, 4015, 4022, 4024, 4030, 4036, 4037, 4044, 4054, 4060, 4066, 4073, "
           "4080-4083, 4088-4096, 4102, 4109, 4110, 4252, 4258, 4280, 4281"),
     IdSet("4, 5")},
    {IdSet("2, 5, 4003, 4006, 4025, 4028"), IdSet("1")},
    {IdSet("6, 11, 17, 19, 20, 4007, 4012, 4018, 4020, 4021, 4029, 4034, 4040, 4042, 4043, 4056, 4062, 4068, 4069, "
           "4072, 4075, 4076, 4079, 4084, 4085, 4098, 4104, 4105, 4108, 4111, 4257, 4260, 4263, 4264, 4278"),
     IdSet("11")},
    {IdSet("8, 4009, 4031, 4057, 4063, 4099, 4256"), IdSet("15")},
    {IdSet("10, 18, 4011, 4019, 4033, 4041, 4058, 4064, 4071, 4078, 4086, 4087, 4100, 4107, 4112, 4253, 4259, 4279"),
     IdSet("2, 6, 7, 8")},
    {IdSet("12, 4013, 4035, 4059, 4065, 4101, 4254"), IdSet("16, 25-30")},
    {IdSet("15, 4016, 4038, 4070, 4077, 4106, 4262"), IdSet("0, 12")},
    {IdSet("16, 4017, 4039, 4067, 4074, 4103, 4261"), IdSet("5, 10, 15, 23")},
    {IdSet("24, 4215, 4228, 4229, 4306"), IdSet("18-21")},
    {IdSet("25, 4211, 4212, 4222-4224, 4304, 4305"), IdSet("22")},
};
const IdSet kNoviceMotionJobs("0, 23, 4001, 4023, 4045, 4190, 4191, 4307");
// The rule is inverted for these jobs: every mapped type except 11 uses the second motion, which a
// list of accepted types would not express.
const IdSet kArcherMotionJobs("3, 4004, 4026");
const IdSet kMageMotionJobs("9, 4010, 4032, 4049, 4055, 4061, 4097, 4227, 4240, 4242, 4255, 4303");

}  // namespace

bool IsShieldSpriteAvailable(int32_t job, int32_t shieldType) {
  // Types up to 2000 go to the groups, where nothing above 4 is accepted. The two rules are
  // independent: job 4280 accepts types 1 to 4 but shows no numbered view.
  if (shieldType > 2000) return !kNoShieldViewJobs.Contains(job);
  return Accepts(kShieldGroups, std::size(kShieldGroups), job, shieldType);
}

bool IsWeaponSpriteAvailable(int32_t job, int64_t weaponType) {
  if (job >= 4050 && job <= 4052) return true;
  bool inGroup = false;
  bool accepted = Accepts(kWeaponGroups, std::size(kWeaponGroups), job, weaponType, &inGroup);
  // An ungrouped job falls back to type 1, whereas a grouped job keeps the answer of its own list
  // even when that is false.
  if (!inGroup) return weaponType == 1;
  return accepted;
}

// Excludes just three ids; it does not check that the id belongs to an NPC, so job 0 also gives
// true.
bool CClientState::IsOrdinaryNpcJob(int32_t job) const { return job != 45 && job != 104 && job != 111; }

bool GetAttackMotionKind(const CClientState& state, int32_t job, int32_t sex, int64_t weaponPair) {
  int32_t type;
  // Below 105 the value is already a weapon type and is not split into halves.
  if (weaponPair >= 105) {
    // Unsigned bits make the split plain: 8589934593 is 2 * 4294967296 + 1, giving right 1 and
    // left 2.
    const auto bits = static_cast<uint64_t>(weaponPair);
    const auto right = static_cast<int32_t>(static_cast<uint32_t>(bits));
    const auto left = static_cast<int32_t>(static_cast<uint32_t>(bits >> 32));
    // The left hand counts only for a dual-wield job whose left item has a view id above 0;
    // otherwise the right hand alone gives the type.
    if (kDualWieldJobs.Contains(job) && GetItemViewId(state.m_itemTables, left) > 0)
      type = GetWeaponPairKind(right, left);
    else
      type = GetItemViewId(state.m_itemTables, right);
  } else {
    // Clamping keeps a very low value from wrapping into a valid type: -4294967295 cut to 32 bits
    // would become 1. No upper clamp is needed below 105.
    type = static_cast<int32_t>(weaponPair < INT32_MIN ? INT32_MIN : weaponPair);
  }
  const int32_t r = state.GetRealWeaponId(type);

  if (kNoviceMotionJobs.Contains(job))
    return (sex == 0 && r == 1) || (sex == 1 && (r == 2 || r == 3 || (r >= 6 && r <= 10) || r == 23));
  if (kArcherMotionJobs.Contains(job)) return r != 11;
  if (kMageMotionJobs.Contains(job)) return (sex == 0 && (r == 10 || r == 23)) || (sex == 1 && r == 1);
  return Accepts(kMotionGroups, std::size(kMotionGroups), job, r);
}
