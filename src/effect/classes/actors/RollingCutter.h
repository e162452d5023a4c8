#pragma once
// The rolling cutter (837): an actor spins on the spot, 12 degrees a frame
// for 60 frames, with a start sound. Overlapping cutters are counted in the
// actor's variables (key 1), and the facing the actor had before the first
// (key 0, x 1000) comes back when the last one ends.
//
// The per-skill effect object it is built on (CTovEffect) stands in here for
// what this feature needs of it: start at an owner, take the id's default
// duration, keep it. Its clips and per-effect routines belong to the skill
// effects, which are not built.
#include <cstdint>

#include "world/actors/ActorPorts.h"

class CGameActor;

namespace effect_ids {
constexpr int32_t kRollingCutter = 837;
}  // namespace effect_ids

class CTovEffect : public AttachedEffect {
 public:
  explicit CTovEffect(const ObjectContext& context) : AttachedEffect(context) {}
  // CTovEffect::Start: the owner, the id and the offsets; the owner's position
  // and facing; the id's default duration.
  void Init(CRenderObject* owner, int32_t id, const C3dVector& offset) override;
  void SendEffectMsg(CGameObject* sender, int32_t msg, int64_t par1, int64_t par2) override;
  virtual int32_t GetDuration() const { return duration_; }
  void SetDuration(int32_t frames) { duration_ = frames; }

 private:
  int32_t duration_ = 0;
};

class CRollingCutterTovEffect : public CTovEffect {
 public:
  explicit CRollingCutterTovEffect(const ObjectContext& context) : CTovEffect(context) {}
  bool OnProcess() override;
  int32_t GetDuration() const override { return spinFrames; }

  int32_t spinFrames = 60;
  int32_t spinCount = 0;
};

// Launches the rolling cutter on an actor and counts it; false when none was made.
bool LaunchRollingCutter(CGameActor& actor);
// Counts one more cutter in the actor's variables, saving the facing before
// the first one.
void CountRollingCutter(CGameActor& actor);
