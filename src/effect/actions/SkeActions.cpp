// The SKE family: eleven skills, two ground units and eight statuses.
#include "effect/actions/ActionSteps.h"

using namespace actions;

namespace {

// The rows serve as template arguments further down, so each class is tied to its row at compile
// time. Fields left out keep the defaults of SkillRow, and the designated initializers have to
// follow the order in which the struct declares its fields. Both the rising sun and the sunset
// blast use kSun, so a change here reaches both.
constexpr SkillRow kSun{.useState = 52};
constexpr SkillRow kNoonBlast{.useState = 52, .usedKeys = {"ske_noon_blast"}};
constexpr SkillRow kMoon{.useState = 53};
// This row and kDawnBreak set usedOn to the user, whereas kNoonBlast leaves that field at its
// default.
constexpr SkillRow kMidnightKick{.useState = 53, .castCircles = {58, -1}, .usedKeys = {"ske_midnight_kick"},
                                 .usedOn = On::User};
constexpr SkillRow kDawnBreak{.useState = 53, .castCircles = {58, -1}, .usedKeys = {"ske_dawn_break"},
                              .usedOn = On::User};
constexpr SkillRow kTwinklingGalaxy{.keepsPose = true, .keepsMotionTime = true, .castCircles = {441, -1}};
// Sets keepsPose but not keepsMotionTime, unlike the rows above and below it, so the three can't
// share one row.
constexpr SkillRow kStarBurst{.keepsPose = true, .castCircles = {441, -1}};
constexpr SkillRow kStarCannon{.keepsPose = true, .keepsMotionTime = true, .castCircles = {441, -1}};
constexpr SkillRow kAllInTheSky{.useState = 53, .castCircles = {845, -1}, .castNotifyKey = "ske_all_in_the_sky"};
constexpr SkillRow kEnchantingSky{.castCircles = {831, -1}};

constexpr UnitRow kGalaxyUnit{.managerType = 2349, .managerGetsValue = true};
constexpr UnitRow kCannonUnit{.managerType = 2350, .managerGetsValue = true};

// A burst then a loop at the start; the loop alone is stopped and restored.
constexpr EfstRow Pair(const char* burst, const char* loop) {
  // The burst is named in startKeys alone, so a restored status brings back its loop without
  // replaying the opening. For kNoonSun the start names ske_rising_sun_02 and ske_rising_sun_03,
  // while end and restore name just ske_rising_sun_03. Swapping the arguments would make the burst
  // the part that is stopped and restored.
  return EfstRow{.startKeys = {burst, loop}, .endStops = {loop}, .restoreKeys = {loop}};
}
constexpr EfstRow kRisingSun = Pair("ske_rising_sun_00", "ske_rising_sun_01");
constexpr EfstRow kNoonSun = Pair("ske_rising_sun_02", "ske_rising_sun_03");
constexpr EfstRow kSunsetSun = Pair("ske_rising_sun_04", "ske_rising_sun_05");
constexpr EfstRow kRisingMoon = Pair("ske_rising_moon_00", "ske_rising_moon_01");
constexpr EfstRow kMidnightMoon = Pair("ske_rising_moon_02", "ske_rising_moon_03");
constexpr EfstRow kDawnMoon = Pair("ske_rising_moon_04", "ske_rising_moon_05");
constexpr EfstRow kSkyEnchant = Pair("ske_enchanting_sky_00", "ske_enchanting_sky_01");

}  // namespace

using CSkillAction_SKE_RISING_SUN = RowSkillAction<kSun>;
using CSkillAction_SKE_NOON_BLAST = RowSkillAction<kNoonBlast>;

// The big blast on the target and up to six small ones round it, 32 ms apart.
class CSkillAction_SKE_SUNSET_BLAST : public RowSkillAction<kSun> {
 public:
  // This override does not call the base version, so nothing RowSkillAction does on use happens
  // here. The user and the amount are ignored, and without a target nothing is drawn.
  void OnSkillUsed(SkillActionEnv& env, int, const ActionActor*, const ActionActor* target) override {
    if (!target) return;
    Attach(env, "sunset_blast", target);
    // d is the start delay itself: 0, 32, 64, 96, 128 and 160 ms, hence six passes.
    for (int d = 0; d <= 160; d += 32) {
      ManagedEffect* small = Place(env, "sunset_blast_small", target->pos);
      // A failed launch ends the series, since the setters below need a real effect. Small blasts
      // already placed stay, each with its own delay.
      if (!small) return;
      // Rand gives 0..32767, so each remainder is 0..29 and 15 minus it is -14..15: r2 = 0 moves x
      // by +15, r2 = 29 by -14. The first draw goes to z and the second to x, so swapping them
      // changes the positions a given random sequence yields.
      const int r1 = env.Rand() % 30;
      const int r2 = env.Rand() % 30;
      env.SetPosition(small, C3dVector(target->pos.x + static_cast<float>(15 - r2), target->pos.y,
                                       target->pos.z + static_cast<float>(15 - r1)));
      env.SetStartDelay(small, d);
    }
  }
};

using CSkillAction_SKE_RISING_MOON = RowSkillAction<kMoon>;
using CSkillAction_SKE_MIDNIGHT_KICK = RowSkillAction<kMidnightKick>;
using CSkillAction_SKE_DAWN_BREAK = RowSkillAction<kDawnBreak>;
using CSkillAction_SKE_TWINKLING_GALAXY = RowSkillAction<kTwinklingGalaxy>;
using CSkillAction_SKE_STAR_BURST = RowSkillAction<kStarBurst>;
using CSkillAction_SKE_STAR_CANNON = RowSkillAction<kStarCannon>;
using CSkillAction_SKE_ALL_IN_THE_SKY = RowSkillAction<kAllInTheSky>;
using CSkillAction_SKE_ENCHANTING_SKY = RowSkillAction<kEnchantingSky>;

using CSkillObjectAction_SKE_TWINKLING_GALAXY = RowObjectAction<kGalaxyUnit>;
using CSkillObjectAction_SKE_STAR_CANNON = RowObjectAction<kCannonUnit>;

using CEfstAction_RISING_SUN = RowEfstAction<kRisingSun>;
using CEfstAction_NOON_SUN = RowEfstAction<kNoonSun>;
using CEfstAction_SUNSET_SUN = RowEfstAction<kSunsetSun>;
using CEfstAction_RISING_MOON = RowEfstAction<kRisingMoon>;
using CEfstAction_MIDNIGHT_MOON = RowEfstAction<kMidnightMoon>;
using CEfstAction_DAWN_MOON = RowEfstAction<kDawnMoon>;
using CEfstAction_SKY_ENCHANT = RowEfstAction<kSkyEnchant>;

// The lasting star shower (manager 2348) while the status runs.
class CEfstAction_STAR_BURST : public CEfstAction {
 public:
  // The effect is not remembered here, because the action object is freed after the event. OnEnd
  // reaches it again through the owner's id and type 2348, so both places must use the same
  // number.
  void OnStart(SkillActionEnv& env, int, int, const ActionActor* actor) override { LaunchOn(env, 2348, actor); }
  void OnEnd(SkillActionEnv& env, int, int, const ActionActor* actor) override {
    if (actor) env.Stop(actor->id, 2348);
  }
  void OnRestore(SkillActionEnv& env, int statusId, int value, const ActionActor* actor) override {
    // A restore launches the shower just as a start does; there is no separate opening to leave
    // out.
    OnStart(env, statusId, value, actor);
  }
};

// Ties the classes to their ids. The name strings are typed by hand because a using alias leaves
// no name of its own at run time, so a renamed alias needs its string changed too.
void RegisterSkeActions(CSkillActionMgr& mgr) {
  mgr.RegisterSkill<CSkillAction_SKE_RISING_SUN>(5465, "CSkillAction_SKE_RISING_SUN");
  mgr.RegisterSkill<CSkillAction_SKE_NOON_BLAST>(5466, "CSkillAction_SKE_NOON_BLAST");
  mgr.RegisterSkill<CSkillAction_SKE_SUNSET_BLAST>(5467, "CSkillAction_SKE_SUNSET_BLAST");
  mgr.RegisterSkill<CSkillAction_SKE_RISING_MOON>(5468, "CSkillAction_SKE_RISING_MOON");
  mgr.RegisterSkill<CSkillAction_SKE_MIDNIGHT_KICK>(5469, "CSkillAction_SKE_MIDNIGHT_KICK");
  mgr.RegisterSkill<CSkillAction_SKE_DAWN_BREAK>(5470, "CSkillAction_SKE_DAWN_BREAK");
  mgr.RegisterSkill<CSkillAction_SKE_TWINKLING_GALAXY>(5471, "CSkillAction_SKE_TWINKLING_GALAXY");
  mgr.RegisterSkill<CSkillAction_SKE_STAR_BURST>(5472, "CSkillAction_SKE_STAR_BURST");
  mgr.RegisterSkill<CSkillAction_SKE_STAR_CANNON>(5473, "CSkillAction_SKE_STAR_CANNON");
  mgr.RegisterSkill<CSkillAction_SKE_ALL_IN_THE_SKY>(5474, "CSkillAction_SKE_ALL_IN_THE_SKY");
  mgr.RegisterSkill<CSkillAction_SKE_ENCHANTING_SKY>(5475, "CSkillAction_SKE_ENCHANTING_SKY");
  // Unit kinds, skills and statuses live in separate maps, so a number used here may also occur as
  // a skill or status id.
  mgr.RegisterObject<CSkillObjectAction_SKE_TWINKLING_GALAXY>(286, "CSkillObjectAction_SKE_TWINKLING_GALAXY");
  mgr.RegisterObject<CSkillObjectAction_SKE_STAR_CANNON>(287, "CSkillObjectAction_SKE_STAR_CANNON");
  mgr.RegisterEfst<CEfstAction_RISING_SUN>(1385, "CEfstAction_RISING_SUN");
  mgr.RegisterEfst<CEfstAction_NOON_SUN>(1386, "CEfstAction_NOON_SUN");
  mgr.RegisterEfst<CEfstAction_SUNSET_SUN>(1387, "CEfstAction_SUNSET_SUN");
  mgr.RegisterEfst<CEfstAction_RISING_MOON>(1388, "CEfstAction_RISING_MOON");
  mgr.RegisterEfst<CEfstAction_MIDNIGHT_MOON>(1389, "CEfstAction_MIDNIGHT_MOON");
  mgr.RegisterEfst<CEfstAction_DAWN_MOON>(1390, "CEfstAction_DAWN_MOON");
  mgr.RegisterEfst<CEfstAction_STAR_BURST>(1391, "CEfstAction_STAR_BURST");
  mgr.RegisterEfst<CEfstAction_SKY_ENCHANT>(1392, "CEfstAction_SKY_ENCHANT");
}
