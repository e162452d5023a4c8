// The SS family: twenty skills, three ground units and two statuses.
#include "effect/actions/ActionSteps.h"

using namespace actions;

namespace {

// Every field stays at its default, as the skill's visible part is done in the OnGroundSkillUsed
// override.
constexpr SkillRow kTokedasu{};
constexpr SkillRow kAkumukesu{.useState = 56, .castState = 55, .castScript = 934, .castCircles = {12, -1},
                              .usedKeys = {"akumukesu"}};
// Circle 2373 is written again in the OnCastStart override of SHINKIROU, which replaces the row's
// cast start. Change both together.
constexpr SkillRow kShinkirou{.useState = 56, .castState = 55, .castCircles = {2373, -1}};
constexpr SkillRow kKagegari{.groundKeys = {"kagegari"}};
constexpr SkillRow kKagenomai{.useState = 2, .castCircles = {454, -1}, .usedKeys = {"kagenomai"}};
constexpr SkillRow kKagegissen{.useState = 2, .castCircles = {454, -1}};
// Shared by four skills: FUUMASHOUAKU, FUUMAKOUCHIKU, KUNAIWAIKYOKU and KUNAIKAITEN. A change to
// useState reaches them all. There is no cast circle here because the first three get theirs from
// LineCast.
constexpr SkillRow kFuuma{.useState = 9};
constexpr SkillRow kKunaiKussetsu{.useState = 56};
constexpr SkillRow kSekienhou{.useState = 57, .castState = 55, .castCircles = {55, -1}};
constexpr SkillRow kReiketsuhou{.useState = 57, .castState = 55, .castCircles = {54, -1}};
constexpr SkillRow kRaidenpou{.useState = 57, .castState = 55, .castCircles = {57, -1}};
constexpr SkillRow kKinryuuhou{.useState = 57, .castState = 55, .castCircles = {58, -1},
                               .hitKeys = {"kinryuuhou_hit"}};
// Uses On::UserPoint where kAnkokuryuuakumu uses On::User, so the used key is tied to the user's
// point and not to the user.
constexpr SkillRow kAntenpou{.useState = 57, .castState = 55, .castCircles = {59, -1}, .usedKeys = {"antenpou"},
                             .usedOn = On::UserPoint};
constexpr SkillRow kKageakumu{.useState = 57, .castState = 55, .castScript = 812, .castCircles = {1656, -1},
                              .damageKeys = {"kageakumu"}};
constexpr SkillRow kHitouakumu{.useState = 57, .castState = 55, .castScript = 812, .castCircles = {1656, -1}};
// Two keys for two moments: the _00 key belongs to the use and goes to the user, the _01 key
// belongs to the damage step.
constexpr SkillRow kAnkokuryuuakumu{.useState = 57, .castState = 55, .castScript = 812, .castCircles = {1656, -1},
                                    .usedKeys = {"ankokuryuuakumu_00"}, .usedOn = On::User,
                                    .damageKeys = {"ankokuryuuakumu_01"}};
constexpr SkillRow kFuumaHit{};

// The nullptr leaves the first removal slot without a key, so the end key keeps the second
// position. Both the start and the loop key are stopped, so a unit removed early does not leave
// its start effect running.
constexpr UnitRow kSbunshinUnit{.appearKeys = {"shinkirou_idle_start", "shinkirou_idle_loop"},
                                .removeStops = {"shinkirou_idle_start", "shinkirou_idle_loop"},
                                .removePlaces = {nullptr, "shinkirou_idle_end"}};
// Unlike kSbunshinUnit, removal stops just the loop; the start key is not listed.
constexpr UnitRow kKunaiTrapUnit{.appearKeys = {"kunaiarea_01_start", "kunaiarea_01_loop"},
                                 .removeStops = {"kunaiarea_01_loop"},
                                 .removePlaces = {"kunaiarea_01_end"}};

constexpr EfstRow kNightmare{.startKeys = {"efst_nightmare"}, .endStops = {"efst_nightmare"},
                             .restoreKeys = {"efst_nightmare"}};

// The shadow-step skills' cast: the spinning line (manager 986), then the
// cast circle.
void LineCastStart(SkillActionEnv& env, int castTimeMs, const ActionActor* caster) {
  // One check covers both launches. The cast time goes to the circle alone; the line effect gets
  // no length here.
  if (!caster) return;
  LaunchOn(env, 986, caster);
  CastCircle(env, 454, castTimeMs, caster);
}

// A mixin that can wrap any action class with a matching OnCastStart. It replaces the base version
// without calling it, so cast circles or cast scripts set in the base's row would not be used. The
// other callbacks are inherited from Base unchanged.
template <class Base>
class LineCast : public Base {
 public:
  void OnCastStart(SkillActionEnv& env, int castTimeMs, const ActionActor* caster) override {
    LineCastStart(env, castTimeMs, caster);
  }
};

// Picks the angle function in PlaceAimed: Exact takes ScreenAngle, Quadrant takes
// ScreenQuadrantAngle.
enum class Aim { Exact, Quadrant };

// A key placed at the user and turned toward the other point on the screen.
void PlaceAimed(SkillActionEnv& env, const char* key, Aim aim, const C3dVector& from, const C3dVector& to) {
  // The direction runs from the placing point to the other one; swapping the arguments would turn
  // the effect the opposite way.
  const float angle = aim == Aim::Exact ? env.ScreenAngle(from, to) : env.ScreenQuadrantAngle(from, to);
  // Place may give back no effect, and then there is nothing to turn.
  if (ManagedEffect* e = Place(env, key, from)) env.SetAngle(e, angle);
}

// Builds a ground skill from a row, a key and an aim mode. The key is a template argument, and a
// string literal cannot be one, which is why the keys are named arrays with static storage.
template <const SkillRow& R, const char* kKey, Aim kAim>
class GroundAimed : public RowSkillAction<R> {
 public:
  // The effect appears at the user; the clicked position gives just the direction. Without a user
  // there is no starting point, so nothing is placed.
  void OnGroundSkillUsed(SkillActionEnv& env, const C3dVector& position, int, const ActionActor* user) override {
    if (user) PlaceAimed(env, kKey, kAim, user->pos, position);
  }
};

constexpr char kFuumakouchikuKey[] = "fuumakouchiku";
constexpr char kKunaiwaikyokuKey[] = "kunaiwaikyoku";
constexpr char kSekienhouKey[] = "sekienhou";
constexpr char kRaidenpouKey[] = "raidenpou";

// REIKETSUHOU's bolt count by skill level 1 to 10.
constexpr int kReiketsuBolts[10] = {5, 5, 5, 5, 5, 6, 6, 6, 7, 7};

}  // namespace

// Shows one key at the chosen position and another on the user, so the two ends of the skill are
// drawn independently.
class CSkillAction_SS_TOKEDASU : public RowSkillAction<kTokedasu> {
 public:
  void OnGroundSkillUsed(SkillActionEnv& env, const C3dVector& position, int, const ActionActor* user) override {
    Place(env, "tokedasu", position);
    // A missing user costs only the shadow; the effect at the position has already been placed.
    if (user) Attach(env, "tokedasu_shadow", user);
  }
};

using CSkillAction_SS_AKUMUKESU = RowSkillAction<kAkumukesu>;

class CSkillAction_SS_SHINKIROU : public RowSkillAction<kShinkirou> {
 public:
  // Replaces the row's cast start in order to add effect 1774, whose end frame is set from the
  // cast time. Launching the circle here is therefore necessary, as the base version no longer
  // runs.
  void OnCastStart(SkillActionEnv& env, int castTimeMs, const ActionActor* caster) override {
    if (!caster) return;
    CastCircle(env, 2373, castTimeMs, caster);
    if (ManagedEffect* e = LaunchOn(env, 1774, caster)) env.SetEndFrame(e, castTimeMs);
  }
};

using CSkillAction_SS_KAGEGARI = RowSkillAction<kKagegari>;
using CSkillAction_SS_KAGENOMAI = RowSkillAction<kKagenomai>;

class CSkillAction_SS_KAGEGISSEN : public RowSkillAction<kKagegissen> {
 public:
  void OnSkillUsed(SkillActionEnv& env, int, const ActionActor* user, const ActionActor* target) override {
    // Both actors are needed: the user's position is where the effect stands and the target's
    // gives the angle.
    if (user && target) PlaceAimed(env, "kagegissen", Aim::Quadrant, user->pos, target->pos);
  }
};

using CSkillAction_SS_FUUMASHOUAKU = LineCast<RowSkillAction<kFuuma>>;
using CSkillAction_SS_FUUMAKOUCHIKU = LineCast<GroundAimed<kFuuma, kFuumakouchikuKey, Aim::Quadrant>>;
using CSkillAction_SS_KUNAIWAIKYOKU = LineCast<GroundAimed<kFuuma, kKunaiwaikyokuKey, Aim::Exact>>;

class CSkillAction_SS_KUNAIKAITEN : public RowSkillAction<kFuuma> {
 public:
  void OnSkillUsed(SkillActionEnv& env, int, const ActionActor* user, const ActionActor*) override {
    if (!user) return;
    // Four waves of four keys give up to 16 effects, all created at once and held back by their
    // start delay: 0, 480, 960 and 1440 for waves 0 to 3. All waves stay at the position the user
    // had at this call.
    for (int wave = 0; wave < 4; ++wave)
      for (const char* key : {"kunaikaiten_bottom", "kunaikaiten_00", "kunaikaiten_01", "kunaikaiten_02"})
        if (ManagedEffect* e = Place(env, key, user->pos)) env.SetStartDelay(e, 480 * wave);
  }
};

class CSkillAction_SS_KUNAIKUSSETSU : public LineCast<RowSkillAction<kKunaiKussetsu>> {
 public:
  // Attaches the main and end keys together, then the two bottom keys unless effects are
  // simplified.
  void OnSkillUsed(SkillActionEnv& env, int, const ActionActor*, const ActionActor* target) override {
    if (!target) return;
    Attach(env, "kunaikussetsu", target);
    Attach(env, "kunaikussetsu_end", target);
    // Must stay between the two pairs: simplified mode keeps the first two effects and drops the
    // bottom layer.
    if (env.Simplified()) return;
    Attach(env, "kunaikussetsu_bottom", target);
    Attach(env, "kunaikussetsu_bottom_end", target);
  }
};

using CSkillAction_SS_SEKIENHOU = GroundAimed<kSekienhou, kSekienhouKey, Aim::Quadrant>;

class CSkillAction_SS_REIKETSUHOU : public RowSkillAction<kReiketsuhou> {
 public:
  // Scatters a level-dependent number of bolts around the position, one after another. The user is
  // not needed, as everything is placed relative to the ground point.
  void OnGroundSkillUsed(SkillActionEnv& env, const C3dVector& position, int level, const ActionActor*) override {
    Place(env, "reiketsuhou_bottom", position);
    // Levels above 10 and negative ones take level 10; level 0, outside the
    // table, takes level 1.
    const uint32_t asked = static_cast<uint32_t>(level == 0 ? 1 : level);
    // The subtraction turns level 1 to 10 into index 0 to 9. Level 6 reads index 5 and gives 6
    // bolts; level -1 becomes a huge unsigned value, is capped to 10 and gives 7.
    const int c = kReiketsuBolts[std::min<uint32_t>(asked, 10) - 1];
    // The spread grows with the bolt count. Five bolts give span 250 and half 125, so draws of 0
    // to 250 become offsets of -12.5 to 12.5; seven bolts reach 17.5 each way.
    const int span = c * 50;
    const float half = static_cast<float>(span) * 0.5f;
    for (int i = 0; i < c; ++i) {
      // The two draws are separate statements so that x takes the first and z the second; inside
      // the constructor call their order would not be fixed.
      const int r1 = env.Rand() % (span + 1);
      const int r2 = env.Rand() % (span + 1);
      const C3dVector at(position.x + (static_cast<float>(r1) - half) * 0.1f, position.y,
                         position.z + (static_cast<float>(r2) - half) * 0.1f);
      // Bolts start 80 apart: the first at 0, the seventh at 480.
      if (ManagedEffect* e = Place(env, "reiketsuhou", at)) env.SetStartDelay(e, 80 * i);
    }
  }
};

using CSkillAction_SS_RAIDENPOU = GroundAimed<kRaidenpou, kRaidenpouKey, Aim::Quadrant>;

class CSkillAction_SS_KINRYUUHOU : public RowSkillAction<kKinryuuhou> {
 public:
  void OnSkillUsed(SkillActionEnv& env, int, const ActionActor* user, const ActionActor* target) override {
    // Aims with the exact angle, unlike KAGEGISSEN, which is otherwise built the same way.
    if (user && target) PlaceAimed(env, "kinryuuhou", Aim::Exact, user->pos, target->pos);
  }
};

using CSkillAction_SS_ANTENPOU = RowSkillAction<kAntenpou>;
using CSkillAction_SS_KAGEAKUMU = RowSkillAction<kKageakumu>;

// Three rings of 15 to 19 copies over the full circle, each copy turned by a
// jitter below one step, flashing up in random order 32 ms apart.
class CSkillAction_SS_HITOUAKUMU : public RowSkillAction<kHitouakumu> {
 public:
  // Puts one central effect and three rings at the user's position. Each ring draws its own count,
  // order and jitter, so two uses rarely look alike.
  void OnSkillUsed(SkillActionEnv& env, int, const ActionActor* user, const ActionActor*) override {
    if (!user) return;
    Place(env, "hitouakumu", user->pos);
    for (int k = 0; k < 3; ++k) {
      // The remainder 0 to 4 plus 15 gives 15 to 19 copies, hence a step from 24 down to about
      // 18.9 degrees.
      const int n = env.Rand() % 5 + 15;
      const float step = 360.0f / static_cast<float>(n);
      const std::vector<int> order = MakeShuffledIndices(n, [&env] { return env.Rand(); });
      const std::string key = Keyf("hitouakumu_%02d", k);
      for (int i = 0; i < n; ++i) {
        ManagedEffect* e = Place(env, key, user->pos);
        if (!e) continue;
        // The jitter is a whole number below the truncated step, so a copy stays short of the next
        // copy's base angle. With 15 copies it is 0 to 23, and copy 2 lands between 48 and 71
        // degrees. The zero test guards the modulo should a ring ever hold more than 360 copies.
        const int whole = static_cast<int>(step);
        const int jitter = whole != 0 ? env.Rand() % whole : 0;
        env.SetAngle(e, static_cast<float>(i) * step + static_cast<float>(jitter));
        // Each ring is shifted by ten slots, or 320 ms. Order value 3 in ring 1 gives (3 + 10) *
        // 32 = 416 ms. Since a ring has more than ten copies, the rings overlap in time.
        env.SetStartDelay(e, (order[static_cast<size_t>(i)] + 10 * k) * 32);
      }
    }
  }
};

using CSkillAction_SS_ANKOKURYUUAKUMU = RowSkillAction<kAnkokuryuuakumu>;

class CSkillAction_SS_FUUMASHOUAKU_HIT : public RowSkillAction<kFuumaHit> {
 public:
  void OnSkillDamage(SkillActionEnv& env, const ActionActor*, const ActionActor*,
                     const ActionActor* targetUnit) override {
    // Reads the third actor, the unit that was hit, and places the blast at its position instead
    // of attaching it.
    if (targetUnit) Place(env, "fuumakouchiku_blasting", targetUnit->pos);
  }
};

class CSkillObjectAction_NPC_FUUMA : public CSkillObjectAction {
 public:
  void OnAppear(SkillActionEnv& env, int, const ActionActor* unit, const ActionActor* owner) override {
    // The effect is launched under the unit's id but starts at the owner's position, so both
    // actors have to be known.
    if (unit && owner) env.Launch(unit->id, 2352, owner->pos, unit->id, -1);
  }
};

using CSkillObjectAction_SS_SBUNSHIN = RowObjectAction<kSbunshinUnit>;
using CSkillObjectAction_SS_KUNAITRAP = RowObjectAction<kKunaiTrapUnit>;

class CEfstAction_SHADOW_CLOCK : public CEfstAction {
 public:
  // Each message 109 ends one carried copy; an actor that keeps answering
  // that it carries one is not asked forever.
  static constexpr int kMaxEndRounds = 64;

  // Places a one-time effect where the actor stands and then sets script effect 963, which is the
  // part that lasts until OnEnd.
  void OnStart(SkillActionEnv& env, int, int, const ActionActor* actor) override {
    if (!actor) return;
    Place(env, "kagekakusi", actor->pos);
    Script(env, 963, actor);
  }
  void OnEnd(SkillActionEnv& env, int, int, const ActionActor* actor) override {
    if (!actor) return;
    // The actor is asked again before each message, so three carried copies take three messages
    // and none takes zero. The round limit ends the loop even if the answer stays yes.
    for (int round = 0; round < kMaxEndRounds && env.HasScriptEffect(*actor, 963); ++round)
      env.MessageActor(*actor, ActorMsg::EndEffect, 963, 0, 0);
  }
  // Brings back just the lasting script effect; the placed effect marks the moment of starting and
  // is not repeated.
  void OnRestore(SkillActionEnv& env, int, int, const ActionActor* actor) override { Script(env, 963, actor); }
};

using CEfstAction_NIGHTMARE = RowEfstAction<kNightmare>;

// The ids have gaps: 5477, 5496 and 5497 are not registered here, so a new line should not assume
// the numbers run on.
void RegisterSsActions(CSkillActionMgr& mgr) {
  mgr.RegisterSkill<CSkillAction_SS_TOKEDASU>(5476, "CSkillAction_SS_TOKEDASU");
  mgr.RegisterSkill<CSkillAction_SS_AKUMUKESU>(5478, "CSkillAction_SS_AKUMUKESU");
  mgr.RegisterSkill<CSkillAction_SS_SHINKIROU>(5479, "CSkillAction_SS_SHINKIROU");
  mgr.RegisterSkill<CSkillAction_SS_KAGEGARI>(5480, "CSkillAction_SS_KAGEGARI");
  mgr.RegisterSkill<CSkillAction_SS_KAGENOMAI>(5481, "CSkillAction_SS_KAGENOMAI");
  mgr.RegisterSkill<CSkillAction_SS_KAGEGISSEN>(5482, "CSkillAction_SS_KAGEGISSEN");
  mgr.RegisterSkill<CSkillAction_SS_FUUMASHOUAKU>(5483, "CSkillAction_SS_FUUMASHOUAKU");
  mgr.RegisterSkill<CSkillAction_SS_FUUMAKOUCHIKU>(5484, "CSkillAction_SS_FUUMAKOUCHIKU");
  mgr.RegisterSkill<CSkillAction_SS_KUNAIWAIKYOKU>(5485, "CSkillAction_SS_KUNAIWAIKYOKU");
  mgr.RegisterSkill<CSkillAction_SS_KUNAIKAITEN>(5486, "CSkillAction_SS_KUNAIKAITEN");
  mgr.RegisterSkill<CSkillAction_SS_KUNAIKUSSETSU>(5487, "CSkillAction_SS_KUNAIKUSSETSU");
  mgr.RegisterSkill<CSkillAction_SS_SEKIENHOU>(5488, "CSkillAction_SS_SEKIENHOU");
  mgr.RegisterSkill<CSkillAction_SS_REIKETSUHOU>(5489, "CSkillAction_SS_REIKETSUHOU");
  mgr.RegisterSkill<CSkillAction_SS_RAIDENPOU>(5490, "CSkillAction_SS_RAIDENPOU");
  mgr.RegisterSkill<CSkillAction_SS_KINRYUUHOU>(5491, "CSkillAction_SS_KINRYUUHOU");
  mgr.RegisterSkill<CSkillAction_SS_ANTENPOU>(5492, "CSkillAction_SS_ANTENPOU");
  mgr.RegisterSkill<CSkillAction_SS_KAGEAKUMU>(5493, "CSkillAction_SS_KAGEAKUMU");
  mgr.RegisterSkill<CSkillAction_SS_HITOUAKUMU>(5494, "CSkillAction_SS_HITOUAKUMU");
  mgr.RegisterSkill<CSkillAction_SS_ANKOKURYUUAKUMU>(5495, "CSkillAction_SS_ANKOKURYUUAKUMU");
  // The hit part has its own id and class, separate from FUUMASHOUAKU at 5483.
  mgr.RegisterSkill<CSkillAction_SS_FUUMASHOUAKU_HIT>(5498, "CSkillAction_SS_FUUMASHOUAKU_HIT");
  mgr.RegisterObject<CSkillObjectAction_NPC_FUUMA>(290, "CSkillObjectAction_NPC_FUUMA");
  mgr.RegisterObject<CSkillObjectAction_SS_SBUNSHIN>(294, "CSkillObjectAction_SS_SBUNSHIN");
  mgr.RegisterObject<CSkillObjectAction_SS_KUNAITRAP>(298, "CSkillObjectAction_SS_KUNAITRAP");
  mgr.RegisterEfst<CEfstAction_SHADOW_CLOCK>(1393, "CEfstAction_SHADOW_CLOCK");
  mgr.RegisterEfst<CEfstAction_NIGHTMARE>(1395, "CEfstAction_NIGHTMARE");
}
