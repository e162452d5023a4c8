/*
 * Passes the actors' requests on to the effect manager, which is asked for again in each call that
 * needs it, because it may not exist. Without a manager, requests do nothing and queries answer
 * false, null or 0. Effects travel as ManagedEffect pointers and are cast back to CEffect here;
 * calls meant for one class check the real type and ignore others. Skill effects take another
 * path: they are built here and given to the caller, and they share the environment and counters
 * this port holds.
 */
#include "effect/core/ActorEffectPort.h"

#include "effect/classes/actors/RollingCutter.h"
#include "effect/classes/bound/BoundClips.h"
#include "effect/classes/flying/FlyingClips.h"
#include "effect/classes/orbs/StatusSets.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "effect/skill/TovEffect.h"
#include "effect/skill/TovRoutines.h"
#include "effect/str/StrEffect.h"

namespace {

// An unchecked cast: it relies on every ManagedEffect given to this port being a CEffect. Null
// stays null.
CEffect* AsEffect(ManagedEffect* effect) { return static_cast<CEffect*>(effect); }

}  // namespace

bool EffectMgrActorEffects::IsEffectTypeRegistered(int32_t type) const {
  CEffectMgr* manager = Manager();
  return manager && manager->IsEffectTypeRegistered(type);
}

ManagedEffect* EffectMgrActorEffects::LaunchEffect(uint32_t ownerId, int32_t type, const C3dVector& p,
                                                   uint32_t targetId, int32_t extra) {
  CEffectMgr* manager = Manager();
  if (!manager) return nullptr;
  // Actors use unsigned ids and the manager signed ones, hence the casts here and in the calls
  // below.
  return manager->LaunchEffect(static_cast<int32_t>(ownerId), type, p.x, p.y, p.z, static_cast<int32_t>(targetId),
                               extra, false, 0);
}

bool EffectMgrActorEffects::HasEffect(uint32_t ownerId, int32_t type) const {
  CEffectMgr* manager = Manager();
  return manager && manager->HasEffect(static_cast<int32_t>(ownerId), type);
}

void EffectMgrActorEffects::StopEffect(uint32_t ownerId, int32_t type) {
  if (CEffectMgr* manager = Manager()) manager->StopEffect(static_cast<int32_t>(ownerId), type);
}

void EffectMgrActorEffects::StopEffectWithValue(uint32_t ownerId, int32_t value, int32_t type) {
  CEffectMgr* manager = Manager();
  // The sign test comes after the cast, so an owner id above 2147483647 turns negative and is
  // ignored, just like owner 0. A value of 0 or less never reaches the key lookup.
  if (!manager || static_cast<int32_t>(ownerId) <= 0 || value <= 0) return;
  if (CEffect* effect = manager->FindEffectByKey(static_cast<int32_t>(ownerId), value, type))
    manager->RemoveEffect(effect, true);
}

void EffectMgrActorEffects::SetParam(ManagedEffect* effect, int32_t value) {
  if (effect) AsEffect(effect)->SetParam(value);
}

std::unique_ptr<AttachedEffect> EffectMgrActorEffects::MakeAttachedEffect(int32_t id, const ObjectContext& context) {
  // The environment follows the manager: without one the effect counts its
  // frames and runs its steps, but plays, shows and loads nothing.
  CEffectMgr* manager = Manager();
  // The environment is refilled on every call, before the cap is tested, so it matches the manager
  // of the moment. It is one object for all skill effects, and they receive its address, so this
  // port must outlive any effect that uses it.
  skillEnv_.effects = manager ? &manager->Context() : nullptr;
  skillEnv_.routines = &SkillRoutines::Built();
  skillEnv_.notes = &notes_;
  skillEnv_.shared = &shared_;
  // At the cap the caller gets null and must cope with having no effect. The count is only read
  // here, not raised.
  if (shared_.effects >= SkillShared::kMaxEffects) {
    notes_.Once("effect-cap", "effects: " + std::to_string(SkillShared::kMaxEffects) +
                                  " skill effects are running; no more start until some end");
    return nullptr;
  }
  // Only this id selects a class. The id is not handed to either constructor, so the effect has to
  // learn it by other means.
  if (id == effect_ids::kRollingCutter) return std::make_unique<CRollingCutterTovEffect>(context, &skillEnv_);
  return std::make_unique<CTovEffect>(context, &skillEnv_);
}

ManagedEffect* EffectMgrActorEffects::FindBallEffect(uint32_t ownerId) {
  CEffectMgr* manager = Manager();
  if (!manager) return nullptr;
  // The order decides when an owner has several kinds: with water and earth balls both running,
  // the water effect is returned.
  for (int32_t type : {effect_ids::kFireBall, effect_ids::kWaterBall, effect_ids::kWindBall, effect_ids::kEarthBall})
    if (CEffect* found = manager->FindEffect(static_cast<int32_t>(ownerId), type)) return found;
  return nullptr;
}

namespace {

CTetraBallEffect* Balls(ManagedEffect* effect) {
  // Gives null for an effect of another class, so the ball calls below leave it alone and
  // BallCount answers 0.
  return effect ? dynamic_cast<CTetraBallEffect*>(AsEffect(effect)) : nullptr;
}

}  // namespace

int EffectMgrActorEffects::BallCount(ManagedEffect* effect) const {
  const CTetraBallEffect* balls = Balls(effect);
  return balls ? balls->GetBallCount() : 0;
}

void EffectMgrActorEffects::RemoveBall(ManagedEffect* effect, int index) {
  if (CTetraBallEffect* balls = Balls(effect)) balls->RemoveBall(index);
}

void EffectMgrActorEffects::AddBall(ManagedEffect* effect, int32_t type, int index) {
  if (CTetraBallEffect* balls = Balls(effect)) balls->AddBall(type, index);
}

void EffectMgrActorEffects::SetBallIndex(ManagedEffect* effect, int index) {
  // Acts on the first ball only; index is where it goes, not which ball is chosen.
  if (CTetraBallEffect* balls = Balls(effect)) balls->MoveFirstBall(index);
}

void EffectMgrActorEffects::RemoveEffect(ManagedEffect* effect) {
  CEffectMgr* manager = Manager();
  if (manager && effect) manager->RemoveEffect(AsEffect(effect), true);
}

float EffectMgrActorEffects::EffectSize(uint32_t ownerId, int32_t type) const {
  CEffectMgr* manager = Manager();
  if (!manager) return 0.0f;
  // The cast gives null both when nothing runs under the type and when the effect found is no size
  // marker. The 0 returned then means "no marker" and is not a scale to apply.
  const auto* marker = dynamic_cast<const CChangeSizeEffect*>(manager->FindEffect(static_cast<int32_t>(ownerId), type));
  return marker ? marker->sizeFactor : 0.0f;
}

ManagedEffect* EffectMgrActorEffects::FindEffect(uint32_t ownerId, int32_t type) const {
  CEffectMgr* manager = Manager();
  return manager ? manager->FindEffect(static_cast<int32_t>(ownerId), type) : nullptr;
}

void EffectMgrActorEffects::SetTargetPos(ManagedEffect* effect, const C3dVector& p) {
  // Only x and z are passed on, so the target keeps the height it had.
  if (effect) AsEffect(effect)->SetTargetPos(p.x, p.z);
}

void EffectMgrActorEffects::MoveFeather(ManagedEffect* effect, const C3dVector& p, float zoomPastNearest) {
  // No null test is needed, because dynamic_cast turns a null pointer into null.
  if (auto* feather = dynamic_cast<CFallenAngelEffect*>(AsEffect(effect)))
    feather->MoveTo(p.x, p.y, p.z, zoomPastNearest);
}

void EffectMgrActorEffects::SetValues(ManagedEffect* effect, int32_t low, int32_t high) {
  if (effect) AsEffect(effect)->SetValues(low, high);
}

void EffectMgrActorEffects::SetStage(ManagedEffect* effect, int32_t stage) {
  // Setting the stage the effect already has does nothing; a different one runs Init again.
  if (effect) AsEffect(effect)->SetStage(stage);
}

void EffectMgrActorEffects::Restart(ManagedEffect* effect) {
  if (effect) AsEffect(effect)->Restart();
}

void EffectMgrActorEffects::PlayEndClip(ManagedEffect* effect) {
  // Reaches the effect's FadeOut, which does nothing in classes that do not override it.
  if (effect) AsEffect(effect)->FadeOut();
}

void EffectMgrActorEffects::SetRotation(ManagedEffect* effect, float degrees) {
  if (effect) AsEffect(effect)->SetRotation(degrees);
}

void EffectMgrActorEffects::SetStartDelay(ManagedEffect* effect, int32_t delay) {
  if (effect) AsEffect(effect)->SetStartDelay(delay);
}

void EffectMgrActorEffects::SetFollowCameraTurn(ManagedEffect* effect, bool on) {
  if (auto* str = effect ? dynamic_cast<CEZ2STREffect*>(AsEffect(effect)) : nullptr) str->followCameraTurn = on;
}

void EffectMgrActorEffects::RemoveIfDead(ManagedEffect* effect) {
  // Taken out of its owner's list as well: the manager deletes it at the next flush.
  CEffectMgr* manager = Manager();
  // IsAlive is asked through the pointer, so the effect must not have been deleted yet.
  if (manager && effect && !AsEffect(effect)->IsAlive()) manager->RemoveEffect(AsEffect(effect), true);
}

int32_t EffectMgrActorEffects::EffectDuration(int32_t type) const {
  CEffectMgr* manager = Manager();
  EffectSettings* settings = manager ? manager->Context().settings : nullptr;
  // A 0 may also mean that there is no manager or no settings to ask.
  return settings ? settings->EffectDuration(type) : 0;
}

void EffectMgrActorEffects::LaunchStatusEffect(CGameActor& actor, bool on, int64_t value) {
  // The value is the keep flag: any value but 0 keeps what the actor shows.
  if (CEffectMgr* manager = Manager()) manager->LaunchLightningAura(&actor, on, value != 0 ? 1 : 0);
}
