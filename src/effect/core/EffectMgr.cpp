/*
 * Launches effects through their registered allocators, then walks them by owner to process and
 * draw them. Removal has two stages: RemoveEffect marks an effect, queues it and takes it out of
 * the lookup tables, and FlushDeleted later clears and deletes it. Process and Render raise a walk
 * counter; while it is above zero, unlinking only empties list nodes, and CompactLists erases them
 * after the last walk ends. The manager owns the effects, so a pointer handed out by a launch or a
 * lookup is valid only until the flush that follows its removal.
 */
#include "effect/core/EffectMgr.h"

#include <algorithm>
#include <cstdio>

#include "effect/core/Effect.h"
#include "world/actors/Actor.h"
#include "platform/text/LogText.h"

// The constructor has already put the manager into the context when registration starts, so a
// failure must take it out again along with destroying it.
std::unique_ptr<CEffectMgr> CEffectMgr::Create(EffectContext& context, const std::vector<int32_t>& keyedStrIds) {
  auto manager = std::make_unique<CEffectMgr>(context);
  if (!manager->RegisterEffectTypes(keyedStrIds)) {
    manager.reset();
    context.manager = nullptr;
  }
  return manager;
}

CEffectMgr::CEffectMgr(EffectContext& context) : context_(context) { context_.manager = this; }

CEffectMgr::~CEffectMgr() {
  // The allocators go first: an effect whose Clear launches another one during ClearAll then finds
  // no allocator and gets null, so teardown cannot create new effects.
  allocators_.clear();
  ClearAll();
  // The context is left alone if another manager has taken the field since.
  if (context_.manager == this) context_.manager = nullptr;
}

bool CEffectMgr::RegisterAllocator(int32_t typeId, std::unique_ptr<CAllocator> allocator) {
  if (!allocator) return false;
  // The first registration of an id wins; for a duplicate, emplace inserts nothing and the
  // rejected allocator is destroyed with the parameter.
  return allocators_.emplace(typeId, std::move(allocator)).second;
}

bool CEffectMgr::IsIndexedType(int32_t typeId) {
  return std::find(std::begin(kIndexedTypes), std::end(kIndexedTypes), typeId) != std::end(kIndexedTypes);
}

CEffect* CEffectMgr::LaunchEffect(int32_t ownerId, int32_t typeId, float x, float y, float z, int32_t targetId,
                                  int32_t extraValue, bool reuse, int32_t instanceKey) {
  if (typeId < 0 || typeId > kMaxTypeId) return nullptr;
  // An owner that already shows effect 200 gets neither 978 nor 979.
  if ((typeId == 978 || typeId == 979) && FindEffect(ownerId, 200)) return nullptr;
  // Owner 0 skips the duplicate check, so any number of equal effects can run under it. For other
  // owners a positive key refuses a second launch: key 7 launched twice gives null the second
  // time. Without a positive key, the running effect itself is returned when it is marked single
  // or the caller asks for reuse.
  if (ownerId != 0) {
    CEffect* running = FindEffectByKey(ownerId, instanceKey, typeId);
    if (instanceKey > 0) {
      if (running) return nullptr;
    } else if (running && (running->keepSingle || reuse)) {
      return running;
    }
  }
  auto found = allocators_.find(typeId);
  if (found == allocators_.end()) return nullptr;
  CEffect* effect = found->second->Create();
  if (!effect) return nullptr;
  effect->BindContext(&context_);
  effect->SetOwner(ownerId);
  effect->SetTarget(targetId);
  effect->position = C3dVector(x, y, z);
  effect->typeId = typeId;
  // -1 means that no value was given, and the one set by the effect's constructor stands.
  if (extraValue != -1) effect->extraValue = extraValue;
  if (instanceKey > 0) {
    effect->instanceKey = instanceKey;
    effect->keepSingle = true;
  }
  // Init and PlaySound run after context, owner, target, position and key are set, so they can
  // read them. The effect joins the lists only afterwards, so a lookup made from inside Init does
  // not find it.
  effect->Init();
  effect->PlaySound();
  // Appending to a list or map leaves running iterators valid, so an effect may launch others
  // during Process. One added to the same owner, or to an owner with a higher id, is reached in
  // the same walk; one for a lower id waits for the next.
  effectsByOwner_[ownerId].push_back(effect);
  if (IsIndexedType(typeId)) indexedEffects_[typeId].push_back(effect);
  effect->forceRender = context_.settings && context_.settings->IsForceRenderEffect(typeId);
  return effect;
}

CEffect* CEffectMgr::FindEffect(int32_t ownerId, int32_t typeId) const {
  auto entry = effectsByOwner_.find(ownerId);
  if (entry == effectsByOwner_.end()) return nullptr;
  for (CEffect* effect : entry->second)
    if (effect && effect->typeId == typeId) return effect;
  return nullptr;
}

CEffect* CEffectMgr::FindEffectByKey(int32_t ownerId, int32_t instanceKey, int32_t typeId) const {
  auto entry = effectsByOwner_.find(ownerId);
  if (entry == effectsByOwner_.end()) return nullptr;
  for (CEffect* effect : entry->second)
    if (effect && effect->typeId == typeId && effect->instanceKey == instanceKey) return effect;
  return nullptr;
}

void CEffectMgr::StopEffect(int32_t ownerId, int32_t typeId) { RemoveEffect(FindEffect(ownerId, typeId), true); }

CEffect* CEffectMgr::LaunchLightningAura(CGameActor* actor, bool show, int32_t keep) {
  // Without an actor there is neither an owner id nor a position to use; a
  // kept aura leaves everything the actor shows as it is.
  if (!actor || keep != 0) return nullptr;
  // The job effects are cleared even when show is false, which makes that call a plain switch-off.
  actor->ClearJobEffects();
  if (!show) return nullptr;
  CEffect* effect = LaunchEffect(static_cast<int32_t>(actor->gid), 200, actor->pos.x, actor->pos.y, actor->pos.z, 0,
                                 -1, false, 0);
  if (effect) {
    effect->SetTexture("effect\\번개3.bmp");
    effect->SetRGB(80, 80, 255);
  }
  return effect;
}

void CEffectMgr::StopEffectByKey(int32_t ownerId, int32_t instanceKey, int32_t typeId) {
  if (ownerId > 0 && instanceKey > 0) RemoveEffect(FindEffectByKey(ownerId, instanceKey, typeId), true);
}

void CEffectMgr::RemoveEffect(CEffect* effect, bool unlink) {
  if (!effect || effect->removed) return;
  // The mark is set before anything else, so a repeated removal returns early and the pointer
  // enters the queue only once.
  effect->removed = true;
  deleteQueue_.push_back(effect);
  // The indexed table keeps every other entry's index; a removed effect is never handed out.
  auto indexed = indexedEffects_.find(effect->typeId);
  if (indexed != indexedEffects_.end())
    std::replace(indexed->second.begin(), indexed->second.end(), effect, static_cast<CEffect*>(nullptr));
  // QueueOwnerEffects passes false because it has already taken the whole list away from the
  // owner.
  if (!unlink) return;
  auto entry = effectsByOwner_.find(effect->ownerId);
  if (entry == effectsByOwner_.end()) return;
  if (walking_ > 0) {
    // Erasing the node here could destroy the one a walk stands on, so only its pointer is
    // emptied.
    std::replace(entry->second.begin(), entry->second.end(), effect, static_cast<CEffect*>(nullptr));
    needsCompact_ = true;
  } else {
    entry->second.remove(effect);
  }
}

CEffect* CEffectMgr::GetIndexedEffect(int32_t typeId, uint32_t index) const {
  auto entry = indexedEffects_.find(typeId);
  // Indices count launches, removed effects included: after three launches and the removal of the
  // first, index 0 gives null and index 2 still gives the third.
  if (entry == indexedEffects_.end() || index >= entry->second.size()) return nullptr;
  return entry->second[index];
}

bool CEffectMgr::HasIndexedEffects() const {
  for (const auto& [type, effects] : indexedEffects_) {
    (void)type;
    for (const CEffect* effect : effects)
      if (effect) return true;
  }
  return false;
}

void CEffectMgr::CompactLists() {
  if (walking_ > 0 || !needsCompact_) return;
  // Only the empty nodes go; an owner whose list becomes empty keeps its map entry until ClearAll.
  for (auto& [owner, list] : effectsByOwner_) list.remove(nullptr);
  needsCompact_ = false;
}

void CEffectMgr::Process() {
  ++walking_;
  // Each owner gets two passes: dead effects are unlinked first, so none of them is processed in
  // the second pass.
  for (auto& [owner, list] : effectsByOwner_) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      CEffect* effect = *it;
      if (!effect) continue;
      if (effect->RemoveIfDead()) {
        *it = nullptr;
        needsCompact_ = true;
      }
    }
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (CEffect* effect = *it) effect->Process(owner);
    }
  }
  --walking_;
  CompactLists();
}

void CEffectMgr::Render() {
  ++walking_;
  for (auto& [owner, list] : effectsByOwner_) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (CEffect* effect = *it) effect->Render();
    }
  }
  --walking_;
  CompactLists();
}

void CEffectMgr::FlushDeleted() {
  // A Clear may stop further effects: they join this queue and go in the same flush.
  for (size_t i = 0; i < deleteQueue_.size(); ++i) {
    CEffect* effect = deleteQueue_[i];
    effect->Clear();
    delete effect;
  }
  deleteQueue_.clear();
}

void CEffectMgr::QueueOwnerEffects(int32_t ownerId) {
  auto entry = effectsByOwner_.find(ownerId);
  if (entry == effectsByOwner_.end()) return;
  EffectList list;
  // The list is swapped out before the removals, so the owner has no effects left while they are
  // queued. The map entry stays, which lets ClearAll call this while iterating over the map.
  list.swap(entry->second);
  for (CEffect* effect : list) RemoveEffect(effect, false);
}

void CEffectMgr::ClearAll() {
  for (auto& [owner, list] : effectsByOwner_) QueueOwnerEffects(owner);
  effectsByOwner_.clear();
  indexedEffects_.clear();
  // The tables are emptied before the flush, so whatever they hold afterwards was launched by a
  // Clear. The loop below repeats until a flush launches nothing more.
  FlushDeleted();
  // Effects that a Clear launched while the queue was flushed are dropped as well.
  while (!effectsByOwner_.empty()) {
    for (auto& [owner, list] : effectsByOwner_) QueueOwnerEffects(owner);
    effectsByOwner_.clear();
    indexedEffects_.clear();
    FlushDeleted();
  }
}

std::vector<int32_t> CEffectMgr::RegisteredIds() const {
  std::vector<int32_t> ids;
  ids.reserve(allocators_.size());
  for (const auto& [id, allocator] : allocators_) ids.push_back(id);
  return ids;
}

size_t CEffectMgr::RunningCount() const {
  size_t n = 0;
  for (const auto& [owner, list] : effectsByOwner_)
    n += static_cast<size_t>(std::count_if(list.begin(), list.end(), [](CEffect* e) { return e != nullptr; }));
  return n;
}

void CEffectMgr::NoteUnknownStrClips() {
  if (unknownStrClipsNoted_) return;
  unknownStrClipsNoted_ = true;
  std::fputs("\".str\" effects: clip names of some ids are not known; those effects show nothing\n", stderr);
}

void CEffectMgr::NoteOnce(const std::string& key, const std::string& text) {
  // Only the key decides: a different text under a known key is not written.
  if (!notes_.insert(key).second) return;
  std::fprintf(stderr, "%s\n", platform::LogText(text).c_str());
}
