#pragma once
// The steps every family's actions are made of, and the row-driven action
// classes for the many skills, units and statuses that only attach, place or
// stop keyed effects and answer fixed numbers.
#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "effect/actions/SkillActions.h"

namespace actions {

// A key of the keyed ".str" table attached to an actor (it follows it).
inline ManagedEffect* Attach(SkillActionEnv& env, std::string_view key, const ActionActor* actor) {
  if (!actor) return nullptr;
  return env.Launch(actor->id, env.KeyedEffectId(key), C3dVector(), 0, -1);
}
// A key put at a point (no owner).
inline ManagedEffect* Place(SkillActionEnv& env, std::string_view key, const C3dVector& at) {
  return env.Launch(0, env.KeyedEffectId(key), at, 0, -1);
}
inline void Stop(SkillActionEnv& env, std::string_view key, const ActionActor* actor) {
  if (actor) env.Stop(actor->id, env.KeyedEffectId(key));
}
// The cast circle: a script effect lasting the cast time in 16 ms frames.
inline void CastCircle(SkillActionEnv& env, int32_t type, int castTimeMs, const ActionActor* caster) {
  if (caster) env.ScriptEffectParam(*caster, type, castTimeMs / 16);
}
inline void Script(SkillActionEnv& env, int32_t type, const ActionActor* actor) {
  if (actor) env.ScriptEffect(*actor, type);
}
// A manager effect of a type on an actor at no offset.
inline ManagedEffect* LaunchOn(SkillActionEnv& env, int32_t type, const ActionActor* actor) {
  return actor ? env.Launch(actor->id, type, C3dVector(), 0, -1) : nullptr;
}
inline std::string Keyf(const char* format, int value) {
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

constexpr int kBase = -9999;  // "keeps the base answer"
using Keys = std::array<const char*, 4>;

// Whom the use keys go to.
enum class On { User, Target, UserPoint };

struct SkillRow {
  int useState = kBase;
  int castState = kBase;
  bool keepsPose = false;
  bool frontMotion = false;
  int scope = 0;
  bool keepsMotionTime = false;
  bool playerTarget = false;
  // Cast start: a script effect, then up to two cast circles.
  int castScript = -1;
  std::array<int, 2> castCircles = {-1, -1};
  // Use: keys attached (or placed at the user) in order.
  Keys usedKeys = {};
  On usedOn = On::Target;
  // Damage keys attached to the target; hit keys attached to the hit actor;
  // keys placed at a ground cell; the cast notice's key on the target.
  Keys damageKeys = {};
  Keys hitKeys = {};
  Keys groundKeys = {};
  const char* castNotifyKey = nullptr;
};

inline void AttachAll(SkillActionEnv& env, const Keys& keys, const ActionActor* actor) {
  for (const char* k : keys)
    if (k) Attach(env, k, actor);
}
inline void StopAll(SkillActionEnv& env, const Keys& keys, const ActionActor* actor) {
  for (const char* k : keys)
    if (k) Stop(env, k, actor);
}
inline void PlaceAll(SkillActionEnv& env, const Keys& keys, const C3dVector& at) {
  for (const char* k : keys)
    if (k) Place(env, k, at);
}

template <const SkillRow& R>
class RowSkillAction : public CSkillAction {
 public:
  bool IsPlayerTarget() override { return R.playerTarget; }
  int GetCastState() override { return R.castState == kBase ? CSkillAction::GetCastState() : R.castState; }
  int GetUseState() override { return R.useState == kBase ? CSkillAction::GetUseState() : R.useState; }
  bool KeepsUserPose(int) override { return R.keepsPose; }
  bool KeepsAttackMotionTime() override { return R.keepsMotionTime; }
  bool UsesFrontMotion() override { return R.frontMotion; }
  int GetGroundScopeSize() override { return R.scope; }
  void OnCastStart(SkillActionEnv& env, int castTimeMs, const ActionActor* caster) override {
    if (R.castScript >= 0) Script(env, R.castScript, caster);
    for (int t : R.castCircles)
      if (t >= 0) CastCircle(env, t, castTimeMs, caster);
  }
  void OnCastNotify(SkillActionEnv& env, const ActionActor*, const ActionActor* target) override {
    if constexpr (R.castNotifyKey != nullptr) Attach(env, R.castNotifyKey, target);
  }
  void OnSkillUsed(SkillActionEnv& env, int, const ActionActor* user, const ActionActor* target) override {
    if (R.usedOn == On::UserPoint) {
      if (user) PlaceAll(env, R.usedKeys, user->pos);
    } else {
      AttachAll(env, R.usedKeys, R.usedOn == On::User ? user : target);
    }
  }
  void OnGroundSkillUsed(SkillActionEnv& env, const C3dVector& position, int, const ActionActor*) override {
    PlaceAll(env, R.groundKeys, position);
  }
  void OnSkillDamage(SkillActionEnv& env, const ActionActor*, const ActionActor* target,
                     const ActionActor*) override {
    AttachAll(env, R.damageKeys, target);
  }
  void OnHitEffect(SkillActionEnv& env, const ActionActor*, const ActionActor* hitActor) override {
    AttachAll(env, R.hitKeys, hitActor);
  }
};

// A ground unit: keys attached on appearing; on removal keys stopped, then
// keys placed at the unit (each stop followed by its place, in pairs).
struct UnitRow {
  Keys appearKeys = {};
  Keys removeStops = {};
  Keys removePlaces = {};
  // A manager effect at the unit with the set-up value (-1: none).
  int managerType = -1;
  bool managerGetsValue = false;
};

template <const UnitRow& R>
class RowObjectAction : public CSkillObjectAction {
 public:
  void OnAppear(SkillActionEnv& env, int value, const ActionActor* unit, const ActionActor*) override {
    if (!unit) return;
    AttachAll(env, R.appearKeys, unit);
    if (R.managerType >= 0) env.Launch(unit->id, R.managerType, unit->pos, 0, R.managerGetsValue ? value : -1);
  }
  void OnRemove(SkillActionEnv& env, const ActionActor* unit) override {
    if (!unit) return;
    for (size_t i = 0; i < R.removeStops.size(); ++i) {
      if (R.removeStops[i]) Stop(env, R.removeStops[i], unit);
      if (R.removePlaces[i]) Place(env, R.removePlaces[i], unit->pos);
    }
  }
};

// A status: keys attached at its start, stopped at its end, attached again
// when the player's visuals are rebuilt.
struct EfstRow {
  Keys startKeys = {};
  Keys endStops = {};
  Keys restoreKeys = {};
};

template <const EfstRow& R>
class RowEfstAction : public CEfstAction {
 public:
  void OnStart(SkillActionEnv& env, int, int, const ActionActor* actor) override { AttachAll(env, R.startKeys, actor); }
  void OnEnd(SkillActionEnv& env, int, int, const ActionActor* actor) override { StopAll(env, R.endStops, actor); }
  void OnRestore(SkillActionEnv& env, int, int, const ActionActor* actor) override {
    AttachAll(env, R.restoreKeys, actor);
  }
};

}  // namespace actions
