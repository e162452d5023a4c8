/*
 * Carries out the skill actions' requests on the effect manager that the stored callback returns.
 * The callback is asked again in each call that needs the manager, and a null answer is allowed.
 * Launch and Find hand out effect pointers which the caller then gives to the setters, so the
 * caller has to test them first. Requests about an actor go to the actor's own object and need no
 * manager. Where the manager, scene, settings or a handed-in function is absent, queries give
 * neutral values and commands do nothing.
 */
#include "effect/actions/EffectMgrActionEnv.h"

#include "effect/classes/flying/FlyingClips.h"
#include "effect/classes/kit/EffectKit.h"
#include "effect/classes/orbs/StatusSets.h"
#include "effect/core/EffectMgr.h"
#include "effect/str/KeyedStrTable.h"
#include "world/view/EffectOwner.h"

namespace {

// The cast has no runtime check, so the pointer must really refer to a CEffect. A null stays null.
CEffect* AsEffect(ManagedEffect* effect) { return static_cast<CEffect*>(effect); }

}  // namespace

// Gives -1 without a manager or table. Launch, Stop and Find turn away negative types, so callers
// can pass the result on untested.
int32_t EffectMgrActionEnv::KeyedEffectId(std::string_view key) const {
  CEffectMgr* m = Manager();
  const CEZ2STREffectMgr* table = m ? m->Context().keyedStr : nullptr;
  return table ? table->GetEffectId(key) : -1;
}

ManagedEffect* EffectMgrActionEnv::Launch(uint32_t ownerId, int32_t type, const C3dVector& p, uint32_t targetId,
                                          int32_t extra) {
  CEffectMgr* m = Manager();
  // Type 0 is a valid type here; only negative ones are refused.
  if (!m || type < 0) return nullptr;
  return m->LaunchEffect(static_cast<int32_t>(ownerId), type, p.x, p.y, p.z, static_cast<int32_t>(targetId), extra,
                         false, 0);
}

void EffectMgrActionEnv::Stop(uint32_t ownerId, int32_t type) {
  if (CEffectMgr* m = Manager(); m && type >= 0) m->StopEffect(static_cast<int32_t>(ownerId), type);
}

ManagedEffect* EffectMgrActionEnv::Find(uint32_t ownerId, int32_t type) {
  CEffectMgr* m = Manager();
  return m && type >= 0 ? m->FindEffect(static_cast<int32_t>(ownerId), type) : nullptr;
}

// This setter and the five after it use the pointer without a null test, so callers guard the
// result of Launch or Find themselves.
void EffectMgrActionEnv::SetPosition(ManagedEffect* e, const C3dVector& p) { AsEffect(e)->position = p; }
void EffectMgrActionEnv::SetStartDelay(ManagedEffect* e, int32_t ms) { AsEffect(e)->SetStartDelay(ms); }
void EffectMgrActionEnv::SetAngle(ManagedEffect* e, float degrees) { AsEffect(e)->SetRotation(degrees); }
void EffectMgrActionEnv::SetScale(ManagedEffect* e, float scale) { AsEffect(e)->SetScale(scale); }
void EffectMgrActionEnv::SetEndFrame(ManagedEffect* e, int32_t frame) { AsEffect(e)->SetPlayLimit(frame); }
void EffectMgrActionEnv::FadeOut(ManagedEffect* e) { AsEffect(e)->FadeOut(); }

void EffectMgrActionEnv::PlayEnd(ManagedEffect* e) {
  // The dynamic cast turns the call into a no-op for a null pointer or an effect of another class.
  if (auto* marks = dynamic_cast<CTalismanMarkEffect*>(AsEffect(e))) marks->PlayEnd();
}

void EffectMgrActionEnv::SetSizeBonus(ManagedEffect* e, float bonus) {
  if (auto* size = dynamic_cast<CChangeSizeEffect*>(AsEffect(e))) size->sizeFactor = bonus;
}

namespace {

// Null both for no effect and for an effect that is not a CShowEffect; the three methods below
// rely on this one test.
CShowEffect* ShowBook(ManagedEffect* e) { return e ? dynamic_cast<CShowEffect*>(AsEffect(e)) : nullptr; }

}  // namespace

void EffectMgrActionEnv::AddShownEffect(ManagedEffect* e, int32_t statusId, int32_t effectId) {
  if (CShowEffect* book = ShowBook(e)) book->AddShow(statusId, effectId);
}
void EffectMgrActionEnv::RemoveShownEffect(ManagedEffect* e, int32_t statusId) {
  if (CShowEffect* book = ShowBook(e)) book->RemoveShow(statusId);
}
int EffectMgrActionEnv::ShownEffectCount(ManagedEffect* e) {
  const CShowEffect* book = ShowBook(e);
  // A count of 0 can mean an empty book or no book at all.
  return book ? book->GetShowCount() : 0;
}

void EffectMgrActionEnv::ScriptEffect(const ActionActor& actor, int32_t type) {
  if (actor.object) actor.object->LaunchEffect(type, 0.0f, 0.0f, 0.0f, 0.0f);
}
void EffectMgrActionEnv::ScriptEffectParam(const ActionActor& actor, int32_t type, int64_t param) {
  if (actor.object) actor.object->LaunchEffectParam(type, param);
}
bool EffectMgrActionEnv::HasScriptEffect(const ActionActor& actor, int32_t type) {
  return actor.object && actor.object->HasEffect(type);
}
void EffectMgrActionEnv::MessageActor(const ActionActor& actor, ActorMsg msg, int64_t par1, int64_t par2,
                                      int64_t par3) {
  if (actor.object) actor.object->SendMsg(nullptr, msg, par1, par2, par3, 0);
}

float EffectMgrActionEnv::ScreenAngle(const C3dVector& from, const C3dVector& to) {
  CEffectMgr* m = Manager();
  EffectScene* scene = m ? m->Context().scene : nullptr;
  const C3dMatrix* view = scene ? scene->ViewMatrix() : nullptr;
  CRenderer* renderer = scene ? scene->Renderer() : nullptr;
  // Matrix and renderer are passed by reference, so both must exist; otherwise the angle is 0.
  return view && renderer ? effect_kit::GetScreenAngle(from, to, *view, *renderer) : 0.0f;
}

float EffectMgrActionEnv::ScreenQuadrantAngle(const C3dVector& from, const C3dVector& to) {
  CEffectMgr* m = Manager();
  EffectScene* scene = m ? m->Context().scene : nullptr;
  return scene && scene->ViewMatrix() && scene->Renderer() ? effect_kit::GetScreenAngleSnapped(from, to, *scene) : 0.0f;
}

bool EffectMgrActionEnv::Simplified() const {
  CEffectMgr* m = Manager();
  EffectSettings* settings = m ? m->Context().settings : nullptr;
  // Without settings the answer is false, so actions play their full effects.
  return settings && settings->MinEffectOption() != 0;
}

int EffectMgrActionEnv::Rand() {
  CEffectMgr* m = Manager();
  EffectRandom* random = m ? m->Context().random : nullptr;
  // Without a random source each draw is 0, so a caller's "Rand() % 3" picks its first variant.
  return random ? random->Next() : 0;
}

void EffectMgrActionEnv::LaunchAtPoint(const C3dVector& position, int32_t type, int32_t param) {
  // A param below 1 launches nothing, even when the function is set.
  if (launchAtPoint && param >= 1) launchAtPoint(position, type, param);
}

C3dVector EffectMgrActionEnv::CellToWorld(int32_t cellX, int32_t cellY) {
  return cellToWorld ? cellToWorld(cellX, cellY) : C3dVector();
}
