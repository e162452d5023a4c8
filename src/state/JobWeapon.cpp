/*
 * Decides from fixed tables whether a job may show a shield or weapon sprite, and maps display
 * jobs to their base jobs. Both sprite tests first settle their special cases, then hand a group
 * table to Accepts, which looks up the job and then the type. The list texts are parsed into
 * ranges during static initialisation, so the sprite tests must not be called from static
 * initialisers of other source files. Nothing here changes after that.
 */
#include "state/JobWeapon.h"

#include <cstdint>
#include <initializer_list>

#include "state/ClientState.h"
#include "state/IdRangeText.h"

namespace {

using state::IdSet;

// A job group and the weapon or shield types it accepts.
struct JobGroup {
  // Plain job ids, not the compact indexes that the hit-sound lists use.
  IdSet jobs;
  IdSet types;
};

// The first group that lists the job settles the answer and later groups are not looked at, so a
// job belongs in one group only. inGroup lets the caller tell a refused type from a job that no
// group lists; both return false.
bool Accepts(const JobGroup* groups, size_t count, int32_t job, int64_t type, bool* inGroup = nullptr) {
  for (size_t i = 0; i < count; ++i) {
    if (!groups[i].jobs.Contains(job)) continue;
    if (inGroup) *inGroup = true;
    return groups[i].types.Contains(type);
  }
  if (inGroup) *inGroup = false;
  return false;
}

// Job 4 is in the third group, so it accepts type 2 but not type 3; job 13 is in none, so it
// accepts no type looked up here.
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

}  // namespace

bool IsShieldSpriteAvailable(int32_t job, int32_t shieldType) {
  // Type 2000 itself still goes to the group table; 2001 is the first numbered view.
  if (shieldType > 2000) return !kNoShieldViewJobs.Contains(job);
  return Accepts(kShieldGroups, std::size(kShieldGroups), job, shieldType);
}

bool IsWeaponSpriteAvailable(int32_t job, int64_t weaponType) {
  if (job >= 4050 && job <= 4052) return true;
  bool inGroup = false;
  bool accepted = Accepts(kWeaponGroups, std::size(kWeaponGroups), job, weaponType, &inGroup);
  // A job outside the table falls back to type 1 alone: job 20 accepts type 1, while job 4047,
  // whose group lists only 15, refuses it.
  if (!inGroup) return weaponType == 1;
  return accepted;
}

// Rules out three ids and checks nothing else, so a player job such as 4054 also answers true.
bool CClientState::IsOrdinaryNpcJob(int32_t job) const { return job != 45 && job != 104 && job != 111; }

// One step is enough, since no returned id is itself a case above the default. Several display
// jobs can share a base (4080 and 4088 both give 4054), so the mapping cannot be reversed.
int32_t CClientState::BaseJobOfDisplayJob(int32_t displayJob) const {
  switch (displayJob) {
    case 13: return 7;
    case 21: return 14;
    case 4014: return 4008;
    case 4022: return 4015;
    case 4036: return 4030;
    case 4044: return 4037;
    case 4048: return 4047;
    case 4080: case 4088: case 4090: case 4092: case 4094: return 4054;
    case 4081: case 4089: case 4091: case 4093: case 4095: return 4060;
    case 4082: return 4066;
    case 4083: return 4073;
    case 4084: return 4056;
    case 4085: return 4062;
    case 4086: return 4058;
    case 4087: return 4064;
    case 4109: return 4096;
    case 4110: return 4102;
    case 4111: return 4098;
    case 4112: return 4100;
    case 4238: return 4226;
    case 4244: return 4241;
    case 4278: return 4257;
    case 4279: return 4253;
    case 4280: return 4252;
    case 4281: return 4258;
    case 4316: return 4302;
    default: return displayJob;
  }
}
