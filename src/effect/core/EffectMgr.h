#pragma once
// The effect manager: creates every effect through the allocator registered
// for its type id, keeps the running effects grouped by owner (ascending id,
// launch order within an owner), runs them once per logic frame, draws them
// once per drawn frame and deletes them through a deletion queue that the
// renderer's scene start flushes. Removal takes effect at once (a removed
// effect is neither processed nor drawn again); deletion waits for the flush.
//
// One manager lives for the whole run; the program's root makes it with
// CEffectMgr::Create (the type registration runs there) and owns it.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effect/core/EffectPorts.h"

class CEffect;
class CGameActor;

// A factory of one effect class; the manager owns one per registered type id.
class CAllocator {
 public:
  virtual ~CAllocator() = default;
  // A new effect, or null when memory runs out.
  virtual CEffect* Create() = 0;
};

class CEffectMgr {
 public:
  // The indexed types: their effects are also kept by launch order.
  static constexpr int32_t kIndexedTypes[] = {974, 1025, 1039, 1073, 1412, 2343};
  static constexpr int32_t kMaxTypeId = 60000;

  // The manager with every effect type registered: the fixed ids, the
  // hat-effect run of the script's table size and the keyed ".str" ids. Null
  // when a registration whose result counts failed. The context's manager
  // field is set to the new manager.
  static std::unique_ptr<CEffectMgr> Create(EffectContext& context, const std::vector<int32_t>& keyedStrIds = {});

  explicit CEffectMgr(EffectContext& context);
  ~CEffectMgr();
  CEffectMgr(const CEffectMgr&) = delete;
  CEffectMgr& operator=(const CEffectMgr&) = delete;

  // The registration (the table of effect classes and their ids); false when
  // a fixed or hat-effect id could not be registered.
  bool RegisterEffectTypes(const std::vector<int32_t>& keyedStrIds);
  // False, nothing inserted, when the id is registered already or the
  // allocator is null.
  bool RegisterAllocator(int32_t typeId, std::unique_ptr<CAllocator> allocator);

  // --- launching and stopping
  CEffect* LaunchEffect(int32_t ownerId, int32_t typeId, float x, float y, float z, int32_t targetId,
                        int32_t extraValue, bool reuse, int32_t instanceKey);
  void StopEffect(int32_t ownerId, int32_t typeId);
  // The lightning aura of an actor: with keep set nothing happens; else the
  // actor's job effects are cleared and, with show, effect 200 starts on the
  // actor with the lightning texture, tinted blue. Null for a missing actor
  // and when nothing starts.
  CEffect* LaunchLightningAura(CGameActor* actor, bool show, int32_t keep);
  void StopEffectByKey(int32_t ownerId, int32_t instanceKey, int32_t typeId);
  // Queues the effect for deletion; unlink also removes it from its owner's
  // list. An effect already queued is left alone (it is deleted once).
  void RemoveEffect(CEffect* effect, bool unlink);

  // --- queries
  CEffect* FindEffect(int32_t ownerId, int32_t typeId) const;
  CEffect* FindEffectByKey(int32_t ownerId, int32_t instanceKey, int32_t typeId) const;
  bool HasEffect(int32_t ownerId, int32_t typeId) const { return FindEffect(ownerId, typeId) != nullptr; }
  bool IsEffectTypeRegistered(int32_t typeId) const { return allocators_.count(typeId) != 0; }
  // The index-th effect of an indexed type since the table was emptied; null
  // beyond the count, for other types, and for an effect removed since.
  CEffect* GetIndexedEffect(int32_t typeId, uint32_t index) const;
  // Whether any effect of an indexed type runs (at whatever index).
  bool HasIndexedEffects() const;

  // --- the frame
  void Process();
  void Render();
  void FlushDeleted();
  void ClearAll();

  // --- inspection
  size_t RegisteredCount() const { return allocators_.size(); }
  std::vector<int32_t> RegisteredIds() const;
  size_t RunningCount() const;
  size_t QueuedCount() const { return deleteQueue_.size(); }
  EffectContext& Context() { return context_; }
  // Says once per manager that ".str" effects whose clip names are not known
  // show nothing.
  void NoteUnknownStrClips();
  // Writes a text on standard error the first time its key comes (per manager).
  void NoteOnce(const std::string& key, const std::string& text);
  // A counter that every effect of one class shares while this manager runs
  // (0 at first).
  int64_t& SharedCounter(const std::string& key) { return counters_[key]; }

 private:
  using EffectList = std::list<CEffect*>;
  void QueueOwnerEffects(int32_t ownerId);
  void CompactLists();
  static bool IsIndexedType(int32_t typeId);

  EffectContext& context_;
  std::map<int32_t, std::unique_ptr<CAllocator>> allocators_;
  std::map<int32_t, EffectList> effectsByOwner_;
  std::vector<CEffect*> deleteQueue_;
  std::map<int32_t, std::vector<CEffect*>> indexedEffects_;
  // While a walk runs, unlinked nodes are emptied (null) instead of erased, so
  // the walk keeps its place; they are erased when the walk ends.
  int walking_ = 0;
  bool needsCompact_ = false;
  bool unknownStrClipsNoted_ = false;
  std::set<std::string> notes_;
  std::map<std::string, int64_t> counters_;
};

// The classes of the registration table that have no factory: their type ids
// would have no allocator (a launch answers null). Empty: every class is made.
std::vector<std::string> MissingEffectClasses();
// The fixed type ids of one class of the table (ascending); empty for a name
// the table does not hold.
std::vector<int32_t> FixedEffectIds(const std::string& className);
