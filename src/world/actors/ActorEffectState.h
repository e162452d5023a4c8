#pragma once
// The effect-state bit word that the map server repeats for an actor in
// sight: every set bit attaches its effect when missing; for actors that are
// not characters a cleared bit also takes its effect away. The steps are
// planned first (a plain list a test can read), then done on the actor.
#include <cstdint>
#include <functional>
#include <vector>

class CGameActor;

struct EffectStateStep {
  enum Kind {
    Attach,          // launch the effect (value: effect message 44's second value, 0 none)
    Remove,          // end every copy of the effect
    RemoveOnce,      // end one copy of the effect (one actor message 109)
    Launch,          // launch once more (the after-effect of a removal)
    GreyPose,        // the grey pose of a character (bit 0x20)
    GreyTint,        // the grey tint of another actor (bit 0x20)
  };
  Kind kind;
  int32_t effect = 0;
  int32_t value = 0;
  bool operator==(const EffectStateStep&) const = default;
};

// copies(id): how many copies of an effect the actor carries now.
std::vector<EffectStateStep> PlanEffectState(bool character, bool hidden, uint32_t bits,
                                             const std::function<int(int32_t)>& copies);

// Stores the level, refreshes the job effects (unless option bit 0x40 hides
// the actor) and does the plan on the actor.
void ApplyActorEffectState(CGameActor& actor, uint32_t option, int32_t level, uint32_t bits);
