// The SH family: twelve skills, one ground unit and four statuses.
#include <cmath>

#include "effect/actions/ActionSteps.h"

using namespace actions;

namespace {

// Only the use state is given; the claw and its wave are launched in code, since the wave depends
// on the direction to the target.
constexpr SkillRow kSonicClaw{.useState = 54};
constexpr SkillRow kHowling{.useState = 54, .castCircles = {840, -1}, .usedKeys = {"howling_of_chul_ho"},
                            .usedOn = On::User};
constexpr SkillRow kHogogongStrike{.useState = 54, .castCircles = {840, -1}, .damageKeys = {"hogogong_strike"}};
// Gives no use state, like most of the rows below, so that field keeps its default.
constexpr SkillRow kWaterSpraying{.castCircles = {58, -1}, .usedKeys = {"ki_sul_water_spraying"}, .usedOn = On::User};
constexpr SkillRow kMarineFestival{.castCircles = {845, -1}, .usedKeys = {"marine_festival_of_ki_sul_bottom"},
                                   .usedOn = On::User};
constexpr SkillRow kSandyFestival{.castCircles = {842, -1}, .usedKeys = {"sandy_festival_of_ki_sul_bottom"},
                                  .usedOn = On::User};
constexpr SkillRow kRampage{.castCircles = {831, -1}, .usedKeys = {"ki_sul_rampage_bottom", "ki_sul_rampage"},
                            .usedOn = On::User};
// Has a cast circle but no used keys, because the clip is chosen by the amount in the class.
constexpr SkillRow kColors{.castCircles = {58, -1}};
// The breeze's clips are not here but in the ground unit's row, kBreezeUnit.
constexpr SkillRow kBreeze{.keepsPose = true, .scope = 9, .castCircles = {841, -1}};
constexpr SkillRow kCannon{.castCircles = {841, -1}};
constexpr SkillRow kCommunion{.castCircles = {2367, -1}, .usedKeys = {"temporary_communion"}, .usedOn = On::User};
// The one row in this family that sets playerTarget.
constexpr SkillRow kBlessing{.playerTarget = true, .castCircles = {2367, -1},
                             .usedKeys = {"blessing_of_mystical_creatures"}};

constexpr UnitRow kBreezeUnit{.appearKeys = {"hyun_roks_breeze_bottom", "hyun_roks_breeze"}};

constexpr EfstRow kHogogong{.startKeys = {"howling_of_chul_ho_scared"}, .endStops = {"howling_of_chul_ho_scared"},
                            .restoreKeys = {"howling_of_chul_ho_scared"}};
// Has a start key only: nothing is named to stop at the end or to show again on restore. The sandy
// status is set up alike.
constexpr EfstRow kMarine{.startKeys = {"marine_festival_of_ki_sul"}};
constexpr EfstRow kSandy{.startKeys = {"sandy_festival_of_ki_sul"}};
// Bottom and upper layer are listed together in all three lists; a layer added to one list belongs
// in the others as well.
constexpr EfstRow kCommunionBuff{
    .startKeys = {"temporary_communion_buff_bottom", "temporary_communion_buff"},
    .endStops = {"temporary_communion_buff_bottom", "temporary_communion_buff"},
    .restoreKeys = {"temporary_communion_buff_bottom", "temporary_communion_buff"}};

// The clock-face wave of each 30-degree sector, counted from 105 degrees
// before the screen's right.
constexpr int kSonicClawWaves[12] = {12, 1, 1, 3, 5, 5, 6, 7, 7, 9, 11, 11};

}  // namespace

// The wave of a screen direction; -1 for a direction that is not a number.
int SonicClawWave(float screenAngle) {
  // The shift puts each main direction in the middle of its sector. Angle 0, the screen's right,
  // becomes 105, sector 3, wave 3; angle 90 becomes 195, sector 6, wave 6.
  const double shifted = static_cast<double>(screenAngle) + 105.0;
  // Catches infinities as well as NaN, before the conversion to an integer, which is undefined for
  // them.
  if (!std::isfinite(shifted)) return -1;
  // Cuts the fraction and wraps full turns: angle 270 becomes 375, then 15, which is sector 0 and
  // wave 12.
  const int64_t t = static_cast<int64_t>(std::fmod(std::trunc(shifted), 360.0));
  const int64_t sector = t / 30;
  // Keeps the index inside the twelve entries. The remainder takes the sign of its input, so an
  // angle of -150 gives -45, sector -1, and no wave.
  if (sector < 0 || sector > 11) return -1;
  return kSonicClawWaves[sector];
}

class CSkillAction_SH_CHUL_HO_SONIC_CLAW : public RowSkillAction<kSonicClaw> {
 public:
  // The claw shows on the user with or without a target; only the wave needs one, as its direction
  // comes from both positions.
  void OnSkillUsed(SkillActionEnv& env, int, const ActionActor* user, const ActionActor* target) override {
    if (!user) return;
    Attach(env, "chul_ho_sonic_claw", user);
    if (!target) return;
    const int wave = SonicClawWave(env.ScreenAngle(user->pos, target->pos));
    // The wave is attached to the user, not the target. A result of -1 leaves it out. The table
    // yields eight different numbers, with no 2, 4, 8 or 10, so only those eight clips are asked
    // for.
    if (wave >= 0) Attach(env, Keyf("chul_ho_sonic_claw_wave_%d", wave), user);
  }
};

using CSkillAction_SH_HOWLING_OF_CHUL_HO = RowSkillAction<kHowling>;
using CSkillAction_SH_HOGOGONG_STRIKE = RowSkillAction<kHogogongStrike>;
using CSkillAction_SH_KI_SUL_WATER_SPRAYING = RowSkillAction<kWaterSpraying>;
using CSkillAction_SH_MARINE_FESTIVAL_OF_KI_SUL = RowSkillAction<kMarineFestival>;
using CSkillAction_SH_SANDY_FESTIVAL_OF_KI_SUL = RowSkillAction<kSandyFestival>;
using CSkillAction_SH_KI_SUL_RAMPAGE = RowSkillAction<kRampage>;

class CSkillAction_SH_COLORS_OF_HYUN_ROK : public RowSkillAction<kColors> {
 public:
  // The amount is a position in kKeys counted from 1, so 4 picks the fire clip. Values outside 1
  // to 7 show nothing, which also keeps the index within the array.
  void OnSkillUsed(SkillActionEnv& env, int amount, const ActionActor* user, const ActionActor*) override {
    static constexpr const char* kKeys[] = {"colors_of_hyun_rok_water",    "colors_of_hyun_rok_wind",
                                            "colors_of_hyun_rok_earth",    "colors_of_hyun_rok_fire",
                                            "colors_of_hyun_rok_darkness", "colors_of_hyun_rok_saint",
                                            "colors_of_hyun_rok_reset"};
    if (user && amount >= 1 && amount <= 7) Attach(env, kKeys[amount - 1], user);
  }
};

using CSkillAction_SH_HYUN_ROKS_BREEZE = RowSkillAction<kBreeze>;

class CSkillAction_SH_HYUN_ROK_CANNON : public RowSkillAction<kCannon> {
 public:
  // Needs both actors for the angle. The clip is placed at the user's position, and the target
  // only gives the direction, so the launch does not depend on the distance.
  void OnSkillUsed(SkillActionEnv& env, int, const ActionActor* user, const ActionActor* target) override {
    if (!user || !target) return;
    const float angle = env.ScreenAngle(user->pos, target->pos);
    if (ManagedEffect* e = Place(env, "hyun_rok_cannon", user->pos)) env.SetAngle(e, angle);
  }
};

using CSkillAction_SH_TEMPORARY_COMMUNION = RowSkillAction<kCommunion>;
using CSkillAction_SH_BLESSING_OF_MYSTICAL_CREATURES = RowSkillAction<kBlessing>;
using CSkillObjectAction_SH_HYUN_ROKS_BREEZE = RowObjectAction<kBreezeUnit>;
using CEfstAction_HOGOGONG = RowEfstAction<kHogogong>;
using CEfstAction_MARINE_FESTIVAL = RowEfstAction<kMarine>;
using CEfstAction_SANDY_FESTIVAL = RowEfstAction<kSandy>;
using CEfstAction_TEMPORARY_COMMUNION = RowEfstAction<kCommunionBuff>;

// The skill ids skip 5438 and 5443, and the status ids jump from 1368 to 1377, so an id cannot be
// worked out from a line's place in the list. Each is written out beside its class.
void RegisterShActions(CSkillActionMgr& mgr) {
  mgr.RegisterSkill<CSkillAction_SH_CHUL_HO_SONIC_CLAW>(5435, "CSkillAction_SH_CHUL_HO_SONIC_CLAW");
  mgr.RegisterSkill<CSkillAction_SH_HOWLING_OF_CHUL_HO>(5436, "CSkillAction_SH_HOWLING_OF_CHUL_HO");
  mgr.RegisterSkill<CSkillAction_SH_HOGOGONG_STRIKE>(5437, "CSkillAction_SH_HOGOGONG_STRIKE");
  mgr.RegisterSkill<CSkillAction_SH_KI_SUL_WATER_SPRAYING>(5439, "CSkillAction_SH_KI_SUL_WATER_SPRAYING");
  mgr.RegisterSkill<CSkillAction_SH_MARINE_FESTIVAL_OF_KI_SUL>(5440, "CSkillAction_SH_MARINE_FESTIVAL_OF_KI_SUL");
  mgr.RegisterSkill<CSkillAction_SH_SANDY_FESTIVAL_OF_KI_SUL>(5441, "CSkillAction_SH_SANDY_FESTIVAL_OF_KI_SUL");
  mgr.RegisterSkill<CSkillAction_SH_KI_SUL_RAMPAGE>(5442, "CSkillAction_SH_KI_SUL_RAMPAGE");
  mgr.RegisterSkill<CSkillAction_SH_COLORS_OF_HYUN_ROK>(5444, "CSkillAction_SH_COLORS_OF_HYUN_ROK");
  mgr.RegisterSkill<CSkillAction_SH_HYUN_ROKS_BREEZE>(5445, "CSkillAction_SH_HYUN_ROKS_BREEZE");
  mgr.RegisterSkill<CSkillAction_SH_HYUN_ROK_CANNON>(5446, "CSkillAction_SH_HYUN_ROK_CANNON");
  mgr.RegisterSkill<CSkillAction_SH_TEMPORARY_COMMUNION>(5447, "CSkillAction_SH_TEMPORARY_COMMUNION");
  mgr.RegisterSkill<CSkillAction_SH_BLESSING_OF_MYSTICAL_CREATURES>(5448, "CSkillAction_SH_BLESSING_OF_MYSTICAL_CREATURES");
  mgr.RegisterObject<CSkillObjectAction_SH_HYUN_ROKS_BREEZE>(293, "CSkillObjectAction_SH_HYUN_ROKS_BREEZE");
  mgr.RegisterEfst<CEfstAction_HOGOGONG>(1366, "CEfstAction_HOGOGONG");
  mgr.RegisterEfst<CEfstAction_MARINE_FESTIVAL>(1367, "CEfstAction_MARINE_FESTIVAL");
  mgr.RegisterEfst<CEfstAction_SANDY_FESTIVAL>(1368, "CEfstAction_SANDY_FESTIVAL");
  mgr.RegisterEfst<CEfstAction_TEMPORARY_COMMUNION>(1377, "CEfstAction_TEMPORARY_COMMUNION");
}
