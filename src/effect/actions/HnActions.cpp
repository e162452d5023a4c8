// The HN family: twelve skills, two ground units and two statuses.
#include <deque>

#include "effect/actions/ActionSteps.h"

using namespace actions;

namespace {

// Rows are template arguments of the Row classes, so they must be compile-time constants. Their
// designated initializers have to follow the order in which the fields are declared, and a field
// left out keeps its default.
constexpr SkillRow kDoubleBowlingBash{.useState = 58, .castCircles = {12, -1}, .usedKeys = {"double_bowlingbash"},
                                      .usedOn = On::User};
// Names no effect keys, because the class below launches its effects in its own OnSkillUsed.
constexpr SkillRow kMegaSonicBlow{.useState = 58};
constexpr SkillRow kShieldChainRush{.useState = 59, .castCircles = {58, -1}, .usedKeys = {"shield_chain_rush"}};
// The three clips of this skill are launched in code, since one of them needs an angle and another
// depends on the simplified setting.
constexpr SkillRow kSpiralPierceMax{.useState = 58, .castCircles = {502, -1}};
constexpr SkillRow kMeteorStormBuster{.keepsPose = true,
                                      .frontMotion = true,
                                      .scope = 7,
                                      .castCircles = {55, -1},
                                      .groundKeys = {"meteor_storm_buster_meteor_bottom", "meteor_storm_buster_meteor",
                                                     "meteor_storm_buster_bottom", "meteor_storm_buster"}};
constexpr SkillRow kJupitelThunderStorm{.useState = 59, .castCircles = {57, -1}};
// Has no cast circle in the row: OnCastStart below launches type 1449 itself.
constexpr SkillRow kJackFrostNova{.useState = 59, .keepsPose = true, .scope = -2};
constexpr SkillRow kHellsDrive{.useState = 59, .castCircles = {1709, -1}};
// Both circle slots are filled here; rows with a single circle put -1 in the second.
constexpr SkillRow kGroundGravitation{.useState = 59, .keepsPose = true, .castCircles = {9, 12}};
constexpr SkillRow kNapalmVulcanStrike{.useState = 59, .castCircles = {58, -1}, .damageKeys = {"napalm_vulcan_strike"}};
constexpr SkillRow kBreakingLimit{.useState = 58, .castCircles = {2369, -1}, .usedKeys = {"breakinglimit"},
                                  .usedOn = On::User};
constexpr SkillRow kRuleBreak{.useState = 58, .castCircles = {2369, -1}, .usedKeys = {"rulebreak"}, .usedOn = On::User};

// The four appear keys pair a bottom layer with a main layer, first for the start and then for the
// loop.
constexpr UnitRow kJackFrostNovaUnit{
    .appearKeys = {"jack_frost_nova_start_bottom", "jack_frost_nova_start", "jack_frost_nova_loop_bottom",
                   "jack_frost_nova_loop"},
    .removePlaces = {"jack_frost_nova_end"}};
// Names nothing for removal, because the unit's class fades the two loop clips in OnRemove. The
// loop keys there must match the ones here.
constexpr UnitRow kGroundGravitationUnit{.appearKeys = {"ground_gravitation_bottom_start", "ground_gravitation_start",
                                                        "ground_gravitation_bottom_loop", "ground_gravitation_loop"}};

// The same key stands in all three lists, so the clip named for start and restore is also the one
// named to stop at the end.
constexpr EfstRow kBreakingLimitBuff{.startKeys = {"breakinglimit_buff"}, .endStops = {"breakinglimit_buff"},
                                     .restoreKeys = {"breakinglimit_buff"}};
constexpr EfstRow kRuleBreakBuff{.startKeys = {"rulebreak_buff"}, .endStops = {"rulebreak_buff"},
                                 .restoreKeys = {"rulebreak_buff"}};

}  // namespace

// Adds a script effect on the actor that was hit; the used effect and cast circle still come from
// the row.
class CSkillAction_HN_DOUBLEBOWLINGBASH : public RowSkillAction<kDoubleBowlingBash> {
 public:
  void OnHitEffect(SkillActionEnv& env, const ActionActor*, const ActionActor* hitActor) override {
    Script(env, 73, hitActor);
  }
};

class CSkillAction_HN_MEGA_SONIC_BLOW : public RowSkillAction<kMegaSonicBlow> {
 public:
  // Replaces the row's handling of the used skill. The target is ignored, so the clip shows on the
  // user even when there is none.
  void OnSkillUsed(SkillActionEnv& env, int, const ActionActor* user, const ActionActor*) override {
    if (!user) return;
    Script(env, 121, user);
    Attach(env, "mega_sonic_blow", user);
  }
};

using CSkillAction_HN_SHIELD_CHAIN_RUSH = RowSkillAction<kShieldChainRush>;

class CSkillAction_HN_SPIRAL_PIERCE_MAX : public RowSkillAction<kSpiralPierceMax> {
 public:
  // Both actors are needed, since the angle runs from the user's position to the target's. With
  // either missing, not even the aura is shown.
  void OnSkillUsed(SkillActionEnv& env, int, const ActionActor* user, const ActionActor* target) override {
    if (!user || !target) return;
    // The simplified setting drops only the bottom layer of the aura; the upper layer and the
    // piercing clip remain.
    if (!env.Simplified()) Attach(env, "spiral_pierce_max_aura_bottom", user);
    Attach(env, "spiral_pierce_max_aura", user);
    const float angle = env.ScreenAngle(user->pos, target->pos);
    // Placed at the user's position and then turned toward the target. The angle is set only if
    // the launch gave an effect.
    if (ManagedEffect* e = Place(env, "spiral_pierce_max", user->pos)) env.SetAngle(e, angle);
  }
};

using CSkillAction_HN_METEOR_STORM_BUSTER = RowSkillAction<kMeteorStormBuster>;

class CSkillAction_HN_JUPITEL_THUNDER_STORM : public RowSkillAction<kJupitelThunderStorm> {
 public:
  // The target is required because its id goes into the launch, with the amount handed on as the
  // extra value.
  void OnSkillUsed(SkillActionEnv& env, int amount, const ActionActor* user, const ActionActor* target) override {
    if (!user || !target) return;
    Script(env, 12, user);
    env.Launch(user->id, 2366, user->pos, target->id, amount);
  }
};

class CSkillAction_HN_JACK_FROST_NOVA : public RowSkillAction<kJackFrostNova> {
 public:
  // Launches the circle with the cast time, then a second effect whose type depends on the
  // simplified setting: 1543 when on, 1446 when off.
  void OnCastStart(SkillActionEnv& env, int castTimeMs, const ActionActor* caster) override {
    if (!caster) return;
    CastCircle(env, 1449, castTimeMs, caster);
    // The cast time in milliseconds is handed on as the clip's end frame.
    if (ManagedEffect* e = LaunchOn(env, env.Simplified() ? 1543 : 1446, caster)) env.SetEndFrame(e, castTimeMs);
  }
  void OnCastAtCell(SkillActionEnv& env, int castTimeMs, const ActionActor*, const C3dVector& position) override {
    // Integer division: a cast of 1000 ms gives 41. Below 24 ms the result is 0, which
    // EffectMgrActionEnv::LaunchAtPoint refuses, so nothing appears.
    env.LaunchAtPoint(position, 1448, castTimeMs / 24);
  }
};

// The explosions fill an n by n grid of 5-unit cells round the user, each row
// and column used once, one pair every 32 ms.
class CSkillAction_HN_HELLS_DRIVE : public RowSkillAction<kHellsDrive> {
 public:
  // The server's amount is not bounded: the grid stops growing at this count.
  static constexpr int kMaxCount = 15;

  void OnSkillUsed(SkillActionEnv& env, int amount, const ActionActor* user, const ActionActor*) override {
    if (!user) return;
    // The side grows by 2 for every 3 of the amount: 1 to 3 give 3, 4 to 6 give 5, and 19 gives
    // 15, the cap. The result is always odd, so the grid has a middle cell on the user. The 64-bit
    // type keeps the subtraction from overflowing at the lowest int.
    const int64_t wide = (static_cast<int64_t>(amount) - 1) / 3 * 2 + 3;
    const int n = static_cast<int>(std::min<int64_t>(wide, kMaxCount));
    // Strongly negative amounts end here: -5 gives -6 / 3 * 2 + 3 = -1.
    if (n < 1) return;
    auto rand15 = [&env] { return env.Rand(); };
    // Columns and rows are shuffled separately, x first. Swapping the two calls would change the
    // pattern drawn from the same random sequence.
    const std::vector<int> a = MakeShuffledIndices(n, rand15);
    const std::vector<int> b = MakeShuffledIndices(n, rand15);
    std::deque<int> xs(a.begin(), a.end()), zs(b.begin(), b.end());
    // Takes the next index and turns it into an offset around the user. With n = 5, index 0 gives
    // (0 - 2) * 5 = -10 and index 4 gives 10. An empty list gives 0, the user's own line.
    auto take = [n](std::deque<int>& list) {
      if (list.empty()) return 0.0f;
      const int v = list.front();
      list.pop_front();
      return static_cast<float>(v - n / 2) * 5.0f;
    };
    int32_t delay = 0;
    for (int i = 0; i < n; ++i) {
      const float dz = take(zs);
      const float dx = take(xs);
      const C3dVector at(user->pos.x + dx, user->pos.y, user->pos.z + dz);
      // The bottom and upper clips of a pair share one position and one delay, and each is tested
      // by itself, so one still plays if the other fails to launch.
      if (ManagedEffect* e = Place(env, "hells_drive_bottom", user->pos)) {
        env.SetPosition(e, at);
        env.SetStartDelay(e, delay);
      }
      // Picks one of three variants, 00 to 02, anew for each cell.
      if (ManagedEffect* e = Place(env, Keyf("hells_drive_%02d", env.Rand() % 3), user->pos)) {
        env.SetPosition(e, at);
        env.SetStartDelay(e, delay);
      }
      // Grows even when a launch failed, so later pairs keep their times. With 15 pairs the last
      // starts at 14 * 32 = 448 ms.
      delay += 32;
    }
  }
};

using CSkillAction_HN_GROUND_GRAVITATION = RowSkillAction<kGroundGravitation>;
using CSkillAction_HN_NAPALM_VULCAN_STRIKE = RowSkillAction<kNapalmVulcanStrike>;
using CSkillAction_HN_BREAKINGLIMIT = RowSkillAction<kBreakingLimit>;
using CSkillAction_HN_RULEBREAK = RowSkillAction<kRuleBreak>;

using CSkillObjectAction_HN_JACK_FROST_NOVA = RowObjectAction<kJackFrostNovaUnit>;

class CSkillObjectAction_HN_GROUND_GRAVITATION : public RowObjectAction<kGroundGravitationUnit> {
 public:
  // Fades the loop clips out, found by the unit's id and the keyed type. A clip that is not found
  // is skipped, and the start clips are left alone.
  void OnRemove(SkillActionEnv& env, const ActionActor* unit) override {
    if (!unit) return;
    for (const char* key : {"ground_gravitation_bottom_loop", "ground_gravitation_loop"})
      if (ManagedEffect* e = env.Find(unit->id, env.KeyedEffectId(key))) env.FadeOut(e);
  }
};

using CEfstAction_BREAKINGLIMIT = RowEfstAction<kBreakingLimitBuff>;
using CEfstAction_RULEBREAK = RowEfstAction<kRuleBreakBuff>;

// Ties each id to its class; skills, ground units and statuses each have their own register call.
// The name is a separate string, so renaming a class means changing it here by hand as well.
void RegisterHnActions(CSkillActionMgr& mgr) {
  mgr.RegisterSkill<CSkillAction_HN_DOUBLEBOWLINGBASH>(5451, "CSkillAction_HN_DOUBLEBOWLINGBASH");
  mgr.RegisterSkill<CSkillAction_HN_MEGA_SONIC_BLOW>(5452, "CSkillAction_HN_MEGA_SONIC_BLOW");
  mgr.RegisterSkill<CSkillAction_HN_SHIELD_CHAIN_RUSH>(5453, "CSkillAction_HN_SHIELD_CHAIN_RUSH");
  mgr.RegisterSkill<CSkillAction_HN_SPIRAL_PIERCE_MAX>(5454, "CSkillAction_HN_SPIRAL_PIERCE_MAX");
  mgr.RegisterSkill<CSkillAction_HN_METEOR_STORM_BUSTER>(5455, "CSkillAction_HN_METEOR_STORM_BUSTER");
  mgr.RegisterSkill<CSkillAction_HN_JUPITEL_THUNDER_STORM>(5456, "CSkillAction_HN_JUPITEL_THUNDER_STORM");
  mgr.RegisterSkill<CSkillAction_HN_JACK_FROST_NOVA>(5457, "CSkillAction_HN_JACK_FROST_NOVA");
  mgr.RegisterSkill<CSkillAction_HN_HELLS_DRIVE>(5458, "CSkillAction_HN_HELLS_DRIVE");
  mgr.RegisterSkill<CSkillAction_HN_GROUND_GRAVITATION>(5459, "CSkillAction_HN_GROUND_GRAVITATION");
  mgr.RegisterSkill<CSkillAction_HN_NAPALM_VULCAN_STRIKE>(5460, "CSkillAction_HN_NAPALM_VULCAN_STRIKE");
  mgr.RegisterSkill<CSkillAction_HN_BREAKINGLIMIT>(5461, "CSkillAction_HN_BREAKINGLIMIT");
  mgr.RegisterSkill<CSkillAction_HN_RULEBREAK>(5462, "CSkillAction_HN_RULEBREAK");
  mgr.RegisterObject<CSkillObjectAction_HN_JACK_FROST_NOVA>(295, "CSkillObjectAction_HN_JACK_FROST_NOVA");
  mgr.RegisterObject<CSkillObjectAction_HN_GROUND_GRAVITATION>(296, "CSkillObjectAction_HN_GROUND_GRAVITATION");
  mgr.RegisterEfst<CEfstAction_BREAKINGLIMIT>(1383, "CEfstAction_BREAKINGLIMIT");
  mgr.RegisterEfst<CEfstAction_RULEBREAK>(1384, "CEfstAction_RULEBREAK");
}
