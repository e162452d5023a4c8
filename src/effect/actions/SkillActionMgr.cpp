/*
 * Holds the factories of the skill, ground unit and status actions and passes questions and events
 * on to them. A dispatcher builds a new action from the matching map, makes one call on it and
 * lets the unique_ptr free it on return, so nothing stored in an action outlives the event.
 * Whatever must last is an effect, found again by owner id and type through the environment.
 * Registration has to come before dispatch, as an unregistered id gets just the default answer.
 * The cell conversion and the shuffle are free helpers independent of the registry, and the core
 * statuses at the end are registered like any family.
 */
#include <algorithm>
#include <cmath>

#include "effect/actions/ActionSteps.h"

namespace {

template <class Base>
std::unique_ptr<Base> Make(const std::map<int32_t, ActionFactory<Base>>& map, int32_t id) {
  const auto it = map.find(id);
  // Calling an empty std::function throws, so an empty factory is treated like an unknown id.
  if (it == map.end() || !it->second) return nullptr;
  return it->second();
}

template <class Base>
std::vector<int32_t> Keys(const std::map<int32_t, ActionFactory<Base>>& map) {
  std::vector<int32_t> ids;
  ids.reserve(map.size());
  // A std::map is walked in key order, so the ids come out ascending, whatever the order of
  // registration.
  for (const auto& [id, factory] : map) ids.push_back(id);
  return ids;
}

}  // namespace

// The order of these calls decides ties: if two families register the same id, the one called
// earlier keeps it. The caller owns the registry.
std::unique_ptr<CSkillActionMgr> CSkillActionMgr::MakeWithAllActions() {
  auto mgr = std::make_unique<CSkillActionMgr>();
  RegisterCoreEfstActions(*mgr);
  RegisterHnActions(*mgr);
  RegisterNwActions(*mgr);
  RegisterSsActions(*mgr);
  RegisterSkeActions(*mgr);
  RegisterSoaActions(*mgr);
  RegisterShActions(*mgr);
  return mgr;
}

void CSkillActionMgr::RegisterSkillAction(int32_t id, ActionFactory<CSkillAction> factory) {
  // emplace leaves an existing entry alone, which is what makes the first factory win.
  // RegisterSkill stores the class name before it calls this, because it recognises a first
  // registration by the id still being absent.
  if (factory) skillActions_.emplace(id, std::move(factory));
}
void CSkillActionMgr::RegisterSkillObjectAction(int32_t id, ActionFactory<CSkillObjectAction> factory) {
  if (factory) skillObjectActions_.emplace(id, std::move(factory));
}
void CSkillActionMgr::RegisterEfstAction(int32_t id, ActionFactory<CEfstAction> factory) {
  if (factory) efstActions_.emplace(id, std::move(factory));
}

std::unique_ptr<CSkillAction> CSkillActionMgr::CreateSkillAction(int32_t id) const { return Make(skillActions_, id); }
std::unique_ptr<CSkillObjectAction> CSkillActionMgr::CreateSkillObjectAction(int32_t id) const {
  return Make(skillObjectActions_, id);
}
std::unique_ptr<CEfstAction> CSkillActionMgr::CreateEfstAction(int32_t id) const { return Make(efstActions_, id); }

std::vector<int32_t> CSkillActionMgr::SkillIds() const { return Keys(skillActions_); }
std::vector<int32_t> CSkillActionMgr::SkillObjectKinds() const { return Keys(skillObjectActions_); }
std::vector<int32_t> CSkillActionMgr::EfstIds() const { return Keys(efstActions_); }

bool CSkillActionMgr::IsPlayerTarget(int32_t id) const {
  auto a = CreateSkillAction(id);
  // An unknown id answers false, the same as the base class does.
  return a && a->IsPlayerTarget();
}
ActionState CSkillActionMgr::GetCastState(int32_t id) const {
  auto a = CreateSkillAction(id);
  // The fallback 8 equals the default of CSkillAction::GetCastState, so only found tells an action
  // that answers 8 from an id without an action. GetUseState does the same with 7.
  return a ? ActionState{true, a->GetCastState()} : ActionState{false, 8};
}
ActionState CSkillActionMgr::GetUseState(int32_t id) const {
  auto a = CreateSkillAction(id);
  return a ? ActionState{true, a->GetUseState()} : ActionState{false, 7};
}
bool CSkillActionMgr::KeepsUserPose(int32_t id, int actionType) const {
  auto a = CreateSkillAction(id);
  return a && a->KeepsUserPose(actionType);
}
bool CSkillActionMgr::KeepsAttackMotionTime(int32_t id) const {
  auto a = CreateSkillAction(id);
  return a && a->KeepsAttackMotionTime();
}
bool CSkillActionMgr::UsesFrontMotion(int32_t id) const {
  auto a = CreateSkillAction(id);
  return a && a->UsesFrontMotion();
}
int CSkillActionMgr::GetGroundScopeSize(int32_t id) const {
  auto a = CreateSkillAction(id);
  return a ? a->GetGroundScopeSize() : 0;
}

// The result says that an action exists, not that it drew something. A sunset blast without a
// target, for instance, returns at once, yet OnSkillUsed still reports true. The other event
// dispatchers follow the same rule.
bool CSkillActionMgr::OnCastStart(SkillActionEnv& env, int32_t id, int castTimeMs, const ActionActor* caster) const {
  auto a = CreateSkillAction(id);
  if (a) a->OnCastStart(env, castTimeMs, caster);
  return a != nullptr;
}
bool CSkillActionMgr::OnCastNotify(SkillActionEnv& env, int32_t id, const ActionActor* caster,
                                   const ActionActor* target) const {
  auto a = CreateSkillAction(id);
  if (a) a->OnCastNotify(env, caster, target);
  return a != nullptr;
}
bool CSkillActionMgr::OnCastAtCell(SkillActionEnv& env, int32_t id, int castTimeMs, const ActionActor* target,
                                   int16_t cellX, int16_t cellY) const {
  auto a = CreateSkillAction(id);
  // The cell is converted only when an action exists; the action itself sees a world position and
  // never the cell.
  if (a) a->OnCastAtCell(env, castTimeMs, target, env.CellToWorld(cellX, cellY));
  return a != nullptr;
}
bool CSkillActionMgr::OnSkillUsed(SkillActionEnv& env, int32_t id, int amount, const ActionActor* user,
                                  const ActionActor* target) const {
  auto a = CreateSkillAction(id);
  if (a) a->OnSkillUsed(env, amount, user, target);
  return a != nullptr;
}
bool CSkillActionMgr::OnGroundSkillUsed(SkillActionEnv& env, int32_t id, int16_t cellX, int16_t cellY, int level,
                                        const ActionActor* user) const {
  auto a = CreateSkillAction(id);
  if (a) a->OnGroundSkillUsed(env, env.CellToWorld(cellX, cellY), level, user);
  return a != nullptr;
}
bool CSkillActionMgr::OnSkillDamage(SkillActionEnv& env, int32_t id, const ActionActor* user,
                                    const ActionActor* target, const ActionActor* targetUnit) const {
  auto a = CreateSkillAction(id);
  if (a) a->OnSkillDamage(env, user, target, targetUnit);
  return a != nullptr;
}
bool CSkillActionMgr::OnHitEffect(SkillActionEnv& env, int32_t id, const ActionActor* attacker,
                                  const ActionActor* hitActor) const {
  auto a = CreateSkillAction(id);
  if (a) a->OnHitEffect(env, attacker, hitActor);
  return a != nullptr;
}
bool CSkillActionMgr::OnSkillObjectAppear(SkillActionEnv& env, int32_t kind, int value, const ActionActor* unit,
                                          const ActionActor* owner) const {
  auto a = CreateSkillObjectAction(kind);
  if (a) a->OnAppear(env, value, unit, owner);
  return a != nullptr;
}
bool CSkillActionMgr::OnSkillObjectRemove(SkillActionEnv& env, int32_t kind, const ActionActor* unit) const {
  auto a = CreateSkillObjectAction(kind);
  if (a) a->OnRemove(env, unit);
  return a != nullptr;
}
bool CSkillActionMgr::OnEfstStart(SkillActionEnv& env, int32_t id, int value, const ActionActor* actor) const {
  auto a = CreateEfstAction(id);
  // The id is handed on so that one class can serve several statuses and still tell them apart, as
  // CEfstAction_ShowEffect does.
  if (a) a->OnStart(env, id, value, actor);
  return a != nullptr;
}
bool CSkillActionMgr::OnEfstEnd(SkillActionEnv& env, int32_t id, int value, const ActionActor* actor) const {
  auto a = CreateEfstAction(id);
  if (a) a->OnEnd(env, id, value, actor);
  return a != nullptr;
}
bool CSkillActionMgr::OnEfstRestore(SkillActionEnv& env, int32_t id, int value, const ActionActor* actor) const {
  auto a = CreateEfstAction(id);
  if (a) a->OnRestore(env, id, value, actor);
  return a != nullptr;
}

C3dVector SkillCellToWorldPos(int32_t cellX, int32_t cellY, const ActionCellGrid* grid) {
  if (!grid) return C3dVector();
  // Widened to 64 bits before the subtraction, so that large cells and sizes don't overflow 32
  // bits. With width 400, cellSize 5 and cellX 150 this is (150 - 200) * 5 = -250, and the
  // returned x is -247.5.
  const int64_t x = (static_cast<int64_t>(cellX) - grid->width / 2) * grid->cellSize;
  const int64_t z = (static_cast<int64_t>(cellY) - grid->height / 2) * grid->cellSize;
  const float fx = static_cast<float>(x), fz = static_cast<float>(z);
  // Sampled before the 2.5 is added; without a height function the ground is taken as 0.
  const float h = grid->groundHeight ? grid->groundHeight(fx, fz) : 0.0f;
  return C3dVector(fx + 2.5f, h, fz + 2.5f);
}

// Shuffles in place: each position i from 1 up swaps with a random position j in 0..i. For count
// 3, draws j = 0 then j = 1 turn 0 1 2 into 1 0 2 and then 1 2 0. A count of zero or less gives an
// empty list and draws nothing.
std::vector<int> MakeShuffledIndices(int count, const std::function<int()>& rand15) {
  std::vector<int> out;
  if (count <= 0) return out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(i);
  for (int i = 1; i < count; ++i) {
    // An unbiased draw from 0..i: 15-bit results combined to 30 bits, draws at
    // or above the largest whole multiple of i + 1 rejected.
    const uint32_t range = static_cast<uint32_t>(i) + 1;
    // For range 3, 2^30 leaves remainder 1, so the limit is 1073741823 and just that one top value
    // is rejected. When range is a power of two the remainder is 0 and no draw is rejected.
    const uint32_t limit = (1u << 30) - (1u << 30) % range;
    uint32_t r = 0;
    // The cap keeps the loop finite even if the source keeps returning rejected values; after 64
    // tries the last draw is used as it is.
    for (int tries = 0; tries < 64; ++tries) {
      r = (static_cast<uint32_t>(rand15() & 0x7fff) << 15) | static_cast<uint32_t>(rand15() & 0x7fff);
      if (r < limit) break;
    }
    const int j = static_cast<int>(r % range);
    if (j != i) std::swap(out[static_cast<size_t>(i)], out[static_cast<size_t>(j)]);
  }
  return out;
}

// ---------------------------------------------------------------------------
// The statuses of no skill family: the size change (marker 2374) and the
// server-chosen effects (list effect 2375).

namespace {

constexpr int32_t kChangeSizeType = 2374;
constexpr int32_t kShowEffectType = 2375;

// Reuses the actor's running effect, so a repeated start or a restore doesn't stack a second one.
// The result is null when the launch fails.
ManagedEffect* FindOrLaunch(SkillActionEnv& env, int32_t type, const ActionActor& actor) {
  if (ManagedEffect* running = env.Find(actor.id, type)) return running;
  return env.Launch(actor.id, type, C3dVector(), 0, -1);
}

}  // namespace

class CEfstAction_ChangeSize : public CEfstAction {
 public:
  void OnStart(SkillActionEnv& env, int, int value, const ActionActor* actor) override {
    if (!actor) return;
    // A later start finds the same marker and sets its bonus anew: a value of 20 gives 0.2, and
    // -50 gives -0.5.
    ManagedEffect* marker = FindOrLaunch(env, kChangeSizeType, *actor);
    if (!marker) return;
    // The value is a percentage of the sprite's size.
    env.SetSizeBonus(marker, static_cast<float>(value) * 0.01f);
  }
  void OnEnd(SkillActionEnv& env, int, int, const ActionActor* actor) override {
    // The status id plays no part: the NPC and monster statuses share one marker type per actor,
    // so the end of either stops it.
    if (actor) env.Stop(actor->id, kChangeSizeType);
  }
  void OnRestore(SkillActionEnv& env, int statusId, int value, const ActionActor* actor) override {
    OnStart(env, statusId, value, actor);
  }
};
// The empty subclasses give each status id a class of its own under its own name; the behaviour is
// wholly inherited.
class CEfstAction_ChangeSizeNPC : public CEfstAction_ChangeSize {};
class CEfstAction_ChangeSizeMonster : public CEfstAction_ChangeSize {};

// One list effect per actor serves all three statuses, with entries told apart by status id. If
// 1422 and 1423 both start, they share the list; ending 1422 removes its entry, and ending 1423
// empties the list and stops it.
class CEfstAction_ShowEffect : public CEfstAction {
 public:
  void OnStart(SkillActionEnv& env, int statusId, int value, const ActionActor* actor) override {
    if (!actor) return;
    if (ManagedEffect* list = FindOrLaunch(env, kShowEffectType, *actor)) env.AddShownEffect(list, statusId, value);
  }
  void OnEnd(SkillActionEnv& env, int statusId, int, const ActionActor* actor) override {
    if (!actor) return;
    // Find rather than FindOrLaunch, so that an end without a running list doesn't launch one.
    ManagedEffect* list = env.Find(actor->id, kShowEffectType);
    if (!list) return;
    env.RemoveShownEffect(list, statusId);
    // Counted after the removal, so the list goes with its last entry but stays while another
    // status still uses it.
    if (env.ShownEffectCount(list) <= 0) env.Stop(actor->id, kShowEffectType);
  }
  void OnRestore(SkillActionEnv& env, int statusId, int value, const ActionActor* actor) override {
    OnStart(env, statusId, value, actor);
  }
};
class CEfstAction_ShowEffect1 : public CEfstAction_ShowEffect {};
class CEfstAction_ShowEffect2 : public CEfstAction_ShowEffect {};
class CEfstAction_ShowEffect3 : public CEfstAction_ShowEffect {};

void RegisterCoreEfstActions(CSkillActionMgr& mgr) {
  mgr.RegisterEfst<CEfstAction_ChangeSizeNPC>(1420, "CEfstAction_ChangeSizeNPC");
  mgr.RegisterEfst<CEfstAction_ChangeSizeMonster>(1421, "CEfstAction_ChangeSizeMonster");
  mgr.RegisterEfst<CEfstAction_ShowEffect1>(1422, "CEfstAction_ShowEffect1");
  mgr.RegisterEfst<CEfstAction_ShowEffect2>(1423, "CEfstAction_ShowEffect2");
  mgr.RegisterEfst<CEfstAction_ShowEffect3>(1424, "CEfstAction_ShowEffect3");
}
