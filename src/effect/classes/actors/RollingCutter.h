#pragma once
// The rolling cutter (837): an actor spins on the spot, 12 degrees a frame
// for 60 frames, with a start sound. Overlapping cutters are counted in the
// actor's variables (key 1), and the facing the actor had before the first
// (key 0, x 1000) comes back when the last one ends. It is the one skill
// effect with a class of its own.
#include <cstdint>

#include "effect/skill/TovEffect.h"
#include "world/actors/ActorPorts.h"

class CGameActor;

namespace effect_ids {
constexpr int32_t kRollingCutter = 837;
}  // namespace effect_ids

class CRollingCutterTovEffect : public CTovEffect {
 public:
  explicit CRollingCutterTovEffect(const ObjectContext& context, const SkillEnv* env = nullptr)
      : CTovEffect(context, env) {}
  // The skill effect's start, and the owner's facing.
  void Init(CRenderObject* owner, int32_t id, const C3dVector& offset) override;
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
