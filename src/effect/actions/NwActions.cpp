// The NW family: fifteen skills, two ground units and three statuses.
#include "effect/actions/ActionSteps.h"

using namespace actions;

namespace {

constexpr SkillRow kIntensiveAim{.useState = 2, .usedKeys = {"intensiveaim_helix"}, .usedOn = On::User};
// All fields keep their defaults; the class for this skill adds its one effect by the amount.
constexpr SkillRow kGrenadeFragment{};
constexpr SkillRow kVigilanteAtNight{.castCircles = {2367, -1}};
// The clip on the hit actor is not in the row, because it has to be turned and so is launched in
// OnHitEffect.
constexpr SkillRow kOnlyOneBullet{.useState = 2, .castCircles = {2367, -1}, .castNotifyKey = "only_one_bullet"};
constexpr SkillRow kSpiralShooting{.useState = 2, .castCircles = {2367, -1}, .usedKeys = {"spiral_shooting"}};
constexpr SkillRow kMagazineForOne{.useState = 2, .castCircles = {2367, -1}, .usedKeys = {"magazine_for_one"}};
constexpr SkillRow kWildFire{.useState = 2, .scope = 5, .castCircles = {2367, -1},
                             .groundKeys = {"wild_fire", "wild_fire_bottom"}};
constexpr SkillRow kBasicGrenade{.useState = 2, .scope = 3, .castCircles = {830, -1},
                                 .groundKeys = {"basic_grenade", "basic_grenade_bottom"}};
// Has no ground keys: the three timed bursts are placed by OnGroundSkillUsed below.
constexpr SkillRow kHastyFire{.useState = 2, .keepsPose = true, .scope = 5, .castCircles = {830, -1}};
// Names no effects of its own; those of the dropped grenades belong to the ground unit's row,
// kGrenadesDroppingUnit.
constexpr SkillRow kGrenadesDropping{.useState = 2, .keepsPose = true, .scope = 3, .castCircles = {830, -1}};
constexpr SkillRow kAutoFiringLauncher{.useState = 2, .castCircles = {830, -1},
                                       .usedKeys = {"auto_firing_launcher", "auto_firing_launcher_bottom"}};
constexpr SkillRow kHiddenCard{.useState = 2, .castCircles = {840, -1}, .usedKeys = {"hiddencard"}, .usedOn = On::User};
constexpr SkillRow kMissionBombard{.useState = 2, .keepsPose = true, .scope = 9, .castCircles = {840, -1}};
// Shared by both gun forms, which differ only in the template arguments of GunForm.
constexpr SkillRow kGunForm{.useState = 2};

constexpr UnitRow kGrenadesDroppingUnit{.managerType = 2351, .managerGetsValue = true};
// Uses both ways of naming effects: three keyed clips and a manager type.
constexpr UnitRow kMissionBombardUnit{
    .appearKeys = {"mission_bombard", "mission_bombard_fire", "mission_bombard_fire_bottom"}, .managerType = 2354};

// Start, end and restore name the same key, so a clip begun by either start or restore is the one
// named to stop.
constexpr EfstRow kHiddenCardBuff{.startKeys = {"hiddencard_thunder"}, .endStops = {"hiddencard_thunder"},
                                  .restoreKeys = {"hiddencard_thunder"}};

// Stops all eleven counter clips, 00 to 10, and the full clip, so the caller need not know which
// count was showing. The key format must stay the same as in
// CEfstAction_INTENSIVE_AIM_COUNT::OnStart.
void StopAimCounters(SkillActionEnv& env, const ActionActor* actor) {
  for (int i = 0; i <= 10; ++i) Stop(env, Keyf("intensive_aim_%02d", i), actor);
  Stop(env, "intensiveaim_full", actor);
}

// The gun forms' cracks cycle through the corners of a J by J square on the
// target, each pulled in by a random amount below J.
template <int kCount, int kSide, int kScaleSpan, int kScaleLow>
class GunForm : public RowSkillAction<kGunForm> {
 public:
  // Shows a clip on the user, then kCount cracks around the target. The two parts are independent:
  // with no target the user's clip still plays, and with no user the cracks still appear.
  void OnSkillUsed(SkillActionEnv& env, int, const ActionActor* user, const ActionActor* target) override {
    if (user) Attach(env, "the_vigilante_at_night_bottom", user);
    if (!target) return;
    for (int i = 0; i < kCount; ++i) {
      ManagedEffect* crack = Place(env, "the_vigilante_at_night_crack", target->pos);
      // A failed launch ends the whole series, not just this crack.
      if (!crack) return;
      // Both draws lie in 0 to kSide - 1. Each crack takes its draws in the order y, x, scale.
      const int r1 = env.Rand() % kSide;
      const int r2 = env.Rand() % kSide;
      // The parity of i picks the x corner and i % 4 / 2 the y corner, so the corners run (0,0),
      // (1,0), (0,1), (1,1) and repeat. With kSide = 15, i = 3, r1 = 4 and r2 = 6, dx is 15 - 6 =
      // 9 and dy is 15 - 4 = 11. For i = 0 the same draws give -6 and -4.
      const int dx = (i % 2) * kSide - r2;
      const int dy = ((i % 4) / 2) * kSide - r1;
      env.SetPosition(crack, C3dVector(target->pos.x + static_cast<float>(dx), target->pos.y + static_cast<float>(dy),
                                       target->pos.z));
      // One crack every 32 ms: the last of seven starts at 192 ms, the last of four at 96 ms.
      env.SetStartDelay(crack, 32 * i);
      // The draw is in percent. A span of 51 from 50 gives scales from 0.50 to 1.00, and a span of
      // 31 from 70 gives 0.70 to 1.00.
      env.SetScale(crack, static_cast<float>(env.Rand() % kScaleSpan + kScaleLow) * 0.01f);
    }
  }
};

}  // namespace

using CSkillAction_NW_INTENSIVE_AIM = RowSkillAction<kIntensiveAim>;

class CSkillAction_NW_GRENADE_FRAGMENT : public RowSkillAction<kGrenadeFragment> {
 public:
  // The amount chooses the element's clip, counted from 1: 1 is water and 7 is reset. The bounds
  // must match the length of kKeys; 0, 8 or a negative amount shows nothing.
  void OnSkillUsed(SkillActionEnv& env, int amount, const ActionActor* user, const ActionActor*) override {
    static constexpr const char* kKeys[] = {"grenade_fragment_water",    "grenade_fragment_wind",
                                            "grenade_fragment_earth",    "grenade_fragment_fire",
                                            "grenade_fragment_darkness", "grenade_fragment_saint",
                                            "grenade_fragment_reset"};
    if (user && amount >= 1 && amount <= 7) Attach(env, kKeys[amount - 1], user);
  }
};

using CSkillAction_NW_THE_VIGILANTE_AT_NIGHT = RowSkillAction<kVigilanteAtNight>;

class CSkillAction_NW_ONLY_ONE_BULLET : public RowSkillAction<kOnlyOneBullet> {
 public:
  // Shown on the hit actor, turned along the line from attacker to hit actor on screen. Both are
  // needed for the angle, so without an attacker there is no hit clip.
  void OnHitEffect(SkillActionEnv& env, const ActionActor* attacker, const ActionActor* hitActor) override {
    if (!attacker || !hitActor) return;
    const float angle = env.ScreenAngle(attacker->pos, hitActor->pos);
    if (ManagedEffect* e = Attach(env, "only_one_bullet_hit", hitActor)) env.SetAngle(e, angle);
  }
};

using CSkillAction_NW_SPIRAL_SHOOTING = RowSkillAction<kSpiralShooting>;
using CSkillAction_NW_MAGAZINE_FOR_ONE = RowSkillAction<kMagazineForOne>;
using CSkillAction_NW_WILD_FIRE = RowSkillAction<kWildFire>;
using CSkillAction_NW_BASIC_GRENADE = RowSkillAction<kBasicGrenade>;

class CSkillAction_NW_HASTY_FIRE_IN_THE_HOLE : public RowSkillAction<kHastyFire> {
 public:
  // Places three bursts at the same spot, each an upper and a bottom clip with a shared delay: 0,
  // 288 and 576 ms. The number in the key is the burst's index, 0 to 2.
  void OnGroundSkillUsed(SkillActionEnv& env, const C3dVector& position, int, const ActionActor*) override {
    for (int i = 0; i < 3; ++i) {
      for (const char* format : {"hasty_fire_in_the_hole_%d", "hasty_fire_in_the_hole_bottom_%d"})
        if (ManagedEffect* e = Place(env, Keyf(format, i), position)) env.SetStartDelay(e, 288 * i);
    }
  }
};

using CSkillAction_NW_GRENADES_DROPPING = RowSkillAction<kGrenadesDropping>;
using CSkillAction_NW_AUTO_FIRING_LAUNCHER = RowSkillAction<kAutoFiringLauncher>;
using CSkillAction_NW_HIDDEN_CARD = RowSkillAction<kHiddenCard>;
using CSkillAction_NW_MISSION_BOMBARD = RowSkillAction<kMissionBombard>;
using CSkillAction_NW_THE_VIGILANTE_AT_NIGHT_GUN_GATLING = GunForm<7, 15, 51, 50>;
using CSkillAction_NW_THE_VIGILANTE_AT_NIGHT_GUN_SHOTGUN = GunForm<4, 10, 31, 70>;

using CSkillObjectAction_NW_GRENADES_DROPPING = RowObjectAction<kGrenadesDroppingUnit>;
using CSkillObjectAction_NW_MISSION_BOMBARD = RowObjectAction<kMissionBombardUnit>;

// Launches nothing itself, but its end clears the counter clips that
// CEfstAction_INTENSIVE_AIM_COUNT started, so no count stays on the actor after the aim status is
// over.
class CEfstAction_INTENSIVE_AIM : public CEfstAction {
 public:
  void OnEnd(SkillActionEnv& env, int, int, const ActionActor* actor) override {
    if (actor) StopAimCounters(env, actor);
  }
};

class CEfstAction_INTENSIVE_AIM_COUNT : public CEfstAction {
 public:
  // The old count is stopped before the new one is attached, so a change from 3 to 4 leaves only
  // clip 04. In the other order the new clip would be stopped at once. Count 10 adds the full clip
  // on top. StopAimCounters reaches just 00 to 10, so a larger maximum needs its loop extended
  // too.
  void OnStart(SkillActionEnv& env, int, int value, const ActionActor* actor) override {
    if (!actor) return;
    StopAimCounters(env, actor);
    Attach(env, Keyf("intensive_aim_%02d", value), actor);
    if (value == 10) Attach(env, "intensiveaim_full", actor);
  }
  // The value alone decides what is shown, so restoring is the same as starting; OnStart also does
  // the null test.
  void OnRestore(SkillActionEnv& env, int statusId, int value, const ActionActor* actor) override {
    OnStart(env, statusId, value, actor);
  }
};

using CEfstAction_HIDDEN_CARD = RowEfstAction<kHiddenCardBuff>;

// The two gun forms have ids 5496 and 5497, apart from the run 5403 to 5415 of the other skills.
// Both are instances of one template, so a change to GunForm affects both.
void RegisterNwActions(CSkillActionMgr& mgr) {
  mgr.RegisterSkill<CSkillAction_NW_INTENSIVE_AIM>(5403, "CSkillAction_NW_INTENSIVE_AIM");
  mgr.RegisterSkill<CSkillAction_NW_GRENADE_FRAGMENT>(5404, "CSkillAction_NW_GRENADE_FRAGMENT");
  mgr.RegisterSkill<CSkillAction_NW_THE_VIGILANTE_AT_NIGHT>(5405, "CSkillAction_NW_THE_VIGILANTE_AT_NIGHT");
  mgr.RegisterSkill<CSkillAction_NW_ONLY_ONE_BULLET>(5406, "CSkillAction_NW_ONLY_ONE_BULLET");
  mgr.RegisterSkill<CSkillAction_NW_SPIRAL_SHOOTING>(5407, "CSkillAction_NW_SPIRAL_SHOOTING");
  mgr.RegisterSkill<CSkillAction_NW_MAGAZINE_FOR_ONE>(5408, "CSkillAction_NW_MAGAZINE_FOR_ONE");
  mgr.RegisterSkill<CSkillAction_NW_WILD_FIRE>(5409, "CSkillAction_NW_WILD_FIRE");
  mgr.RegisterSkill<CSkillAction_NW_BASIC_GRENADE>(5410, "CSkillAction_NW_BASIC_GRENADE");
  mgr.RegisterSkill<CSkillAction_NW_HASTY_FIRE_IN_THE_HOLE>(5411, "CSkillAction_NW_HASTY_FIRE_IN_THE_HOLE");
  mgr.RegisterSkill<CSkillAction_NW_GRENADES_DROPPING>(5412, "CSkillAction_NW_GRENADES_DROPPING");
  mgr.RegisterSkill<CSkillAction_NW_AUTO_FIRING_LAUNCHER>(5413, "CSkillAction_NW_AUTO_FIRING_LAUNCHER");
  mgr.RegisterSkill<CSkillAction_NW_HIDDEN_CARD>(5414, "CSkillAction_NW_HIDDEN_CARD");
  mgr.RegisterSkill<CSkillAction_NW_MISSION_BOMBARD>(5415, "CSkillAction_NW_MISSION_BOMBARD");
  mgr.RegisterSkill<CSkillAction_NW_THE_VIGILANTE_AT_NIGHT_GUN_GATLING>(5496, "CSkillAction_NW_THE_VIGILANTE_AT_NIGHT_GUN_GATLING");
  mgr.RegisterSkill<CSkillAction_NW_THE_VIGILANTE_AT_NIGHT_GUN_SHOTGUN>(5497, "CSkillAction_NW_THE_VIGILANTE_AT_NIGHT_GUN_SHOTGUN");
  mgr.RegisterObject<CSkillObjectAction_NW_GRENADES_DROPPING>(288, "CSkillObjectAction_NW_GRENADES_DROPPING");
  mgr.RegisterObject<CSkillObjectAction_NW_MISSION_BOMBARD>(291, "CSkillObjectAction_NW_MISSION_BOMBARD");
  mgr.RegisterEfst<CEfstAction_INTENSIVE_AIM>(1345, "CEfstAction_INTENSIVE_AIM");
  mgr.RegisterEfst<CEfstAction_INTENSIVE_AIM_COUNT>(1346, "CEfstAction_INTENSIVE_AIM_COUNT");
  mgr.RegisterEfst<CEfstAction_HIDDEN_CARD>(1354, "CEfstAction_HIDDEN_CARD");
}
