#pragma once
// CAbleToMakeEffect: the render object that carries effects launched by id.
// The effects live in the world's object list (which processes, draws and
// deletes them); the owner keeps references in launch order and two named
// slots, answers the effect messages 23 to 159, and tells every carried effect
// of its own end.
//
// An owner never keeps a reference to an effect it no longer lists: whenever
// an effect leaves the list (it ended, it was ended by id or value, the owner
// ended all), the owner detaches from it and clears any slot that holds it, so
// that neither side can reach the other after one of them is gone.
#include <array>
#include <cstdint>
#include <functional>
#include <list>

#include "world/actors/ActorPorts.h"
#include "world/view/GameObject.h"

// The last eight effect ids launched through owners, newest first (the crash
// report prints them). One per run, kept by the program's root.
class EffectLaunchHistory {
 public:
  void Push(int32_t id) {
    for (size_t i = ids_.size() - 1; i > 0; --i) ids_[i] = ids_[i - 1];
    ids_[0] = id;
    if (onLaunch) onLaunch(id);
  }
  const std::array<int32_t, 8>& Ids() const { return ids_; }

  // Told of every launch (the crash report's own copy of the history).
  std::function<void(int32_t)> onLaunch;

 private:
  std::array<int32_t, 8> ids_{};
};

class CAbleToMakeEffect : public CRenderObject {
 public:
  // Effect ids above this are refused.
  static constexpr int32_t kMaxEffectId = 60000;

  explicit CAbleToMakeEffect(const ObjectContext& context);
  ~CAbleToMakeEffect() override;

  // Launches an effect carried by this object with an offset turned by the
  // angle (whole degrees); null for ids outside 0..60000, for effect 166 on an
  // object that is not a player character and when none can be made.
  AttachedEffect* LaunchEffect(int32_t effectId, float dx, float dy, float dz, float angle);
  // LaunchEffect at no offset, then effect message 80 with the value.
  AttachedEffect* LaunchEffectParam(int32_t effectId, int64_t value);
  // LaunchEffect at no offset, keeping the value as the effect's launch value.
  AttachedEffect* LaunchEffectValue(int32_t effectId, int32_t value);
  bool HasEffect(int32_t effectId) const;
  bool HasAttachedEffect(const AttachedEffect* effect) const;
  // Ends every carried copy of an effect id by repeating message 109 while
  // one is carried; at most as many rounds as there are carried effects.
  void EndEffectCopies(int32_t effectId, CGameObject* sender);

  // The effect messages (23, 24, 84 to 87, 109, 120, 143, 159); others do nothing.
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;

  int32_t effect127Launched = 0;
  std::list<AttachedEffect*> effectList;
  AttachedEffect* firstSlotEffect = nullptr;
  AttachedEffect* secondSlotEffect = nullptr;
  // The end (system milliseconds) of the motion delay the map server gave.
  uint32_t delayEndTime = 0;

 protected:
  ActorEffects* Effects() const { return context_.actors ? context_.actors->effects : nullptr; }
  // Takes an effect out of the list (and the slots) and detaches from it.
  void Drop(AttachedEffect* effect);
  // Sends effect message 24 to an effect and drops it.
  void EndEffect(AttachedEffect* effect);
  // Every carried effect receives message 24; the list and the slots empty.
  void EndAllEffects();
};
