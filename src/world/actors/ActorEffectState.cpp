/*
 * Turns the bit word into an ordered list of steps, then carries the steps out on one actor.
 * ApplyActorEffectState updates the actor first and then hands over two flags and a callback that
 * counts attached copies. PlanEffectState reads the actor through that callback alone and changes
 * nothing. The plan is complete before its first step runs, so the counts describe the effect list
 * as it was before the steps.
 */
#include "world/actors/ActorEffectState.h"

#include <algorithm>

#include "state/jobs/JobPredicates.h"
#include "world/actors/Actor.h"

namespace {

using Step = EffectStateStep;

// A character's further bits, in the order they are attached.
struct BitEffect {
  uint32_t bit;
  int32_t effect;
  int32_t partner;  // attached together when the first is missing (0 none)
};
// Rows for characters can only attach: a cleared bit leaves its effect in place. A row's position
// sets its launch order, so 655 follows 586 although its bit is lower.
constexpr BitEffect kCharacterBits[] = {
    {0x8, 203, 0},      {0x10, 254, 1132}, {0x1000, 418, 544}, {0x2000, 419, 0}, {0x8000, 424, 0},
    {0x20000, 586, 0},  {0x10000, 655, 0}, {0x40, 474, 0},     {0x100, 382, 0},  {0x80, 368, 0},
    {0x200, 394, 0},    {0x400, 396, 0},
};

// Other actors: attached while set, removed while cleared.
struct ToggleEffect {
  uint32_t bit;
  int32_t effect;
  int32_t partner;      // removed with it (0 none)
  int32_t afterRemove;  // launched once per removed copy (0 none)
};
constexpr ToggleEffect kOtherBits[] = {
    {0x2, 420, 0, 540}, {0x4, 427, 0, 0},      {0x10, 254, 1132, 0}, {0x10000, 655, 0, 656},
    {0x8000, 667, 0, 0}, {0x800, 375, 0, 0},   {0x40000, 744, 0, 0},
};

}  // namespace

std::vector<EffectStateStep> PlanEffectState(bool character, bool hidden, uint32_t bits,
                                             const std::function<int(int32_t)>& copies) {
  std::vector<Step> plan;
  auto missing = [&](int32_t effect) { return copies(effect) == 0; };
  // A hidden actor loses one copy of each bound effect.
  if (hidden) {
    // Pushed without asking for the copy count, and the bit word is not looked at on this path.
    for (int32_t effect : {203, 254, 1132, 418})
      plan.push_back({Step::RemoveOnce, effect});
    if (character) plan.push_back({Step::RemoveOnce, 586});
    return plan;
  }
  if (character) {
    // Only the first of 0x1, 0x2 and 0x4 counts.
    const int32_t value = bits & 0x1 ? 130 : bits & 0x2 ? 128 : bits & 0x4 ? 169 : 0;
    // Bits 0x6 give 128, because 0x2 is tested before 0x4. An attached 166 is left as it is,
    // whatever value it was given, and a nonzero value also keeps 0x4000 from being considered.
    if (value != 0) {
      if (missing(166)) plan.push_back({Step::Attach, 166, value});
    } else if (bits & 0x4000 && missing(617)) {
      plan.push_back({Step::Attach, 617});
    }
    for (const BitEffect& b : kCharacterBits) {
      // The main effect alone decides for the pair: while 254 is attached, a lost 1132 is not
      // restored.
      if (!(bits & b.bit) || !missing(b.effect)) continue;
      plan.push_back({Step::Attach, b.effect});
      if (b.partner) plan.push_back({Step::Attach, b.partner});
    }
    if (bits & 0x20) plan.push_back({Step::GreyPose});
    for (int32_t effect : {375, 744})
      if (bits & (effect == 375 ? 0x800u : 0x40000u) && missing(effect)) plan.push_back({Step::Attach, effect});
    return plan;
  }
  if (bits & 0x20) plan.push_back({Step::GreyTint});
  for (const ToggleEffect& t : kOtherBits) {
    // Counted once, as the removal below needs the number of copies from before it.
    const int n = copies(t.effect);
    if (bits & t.bit) {
      if (n == 0) {
        plan.push_back({Step::Attach, t.effect});
        if (t.partner) plan.push_back({Step::Attach, t.partner});
      }
    } else if (n > 0) {
      plan.push_back({Step::Remove, t.effect});
      if (t.partner) plan.push_back({Step::Remove, t.partner});
      // With two copies of 655 and bit 0x10000 cleared, the plan gets one Remove of 655 and two
      // Launch steps of 656.
      for (int i = 0; i < n && t.afterRemove; ++i) plan.push_back({Step::Launch, t.afterRemove});
    }
  }
  return plan;
}

void ApplyActorEffectState(CGameActor& actor, uint32_t option, int32_t level, uint32_t bits) {
  // Keeps the low 16 bits, so 70000 is stored as 4464.
  actor.level = static_cast<int16_t>(level & 0xFFFF);
  // Runs before the plan so that the copy counts see the effect list as the refresh leaves it.
  if (!(option & 0x40)) actor.RefreshJobEffect();
  // Read from the actor's stored option, not from the parameter tested above.
  const bool hidden = (actor.option & 0x6) != 0;
  const bool character = IsPcJob(actor.GetDisplayJob(-1));
  const auto copies = [&](int32_t effect) {
    return static_cast<int>(std::count_if(actor.effectList.begin(), actor.effectList.end(),
                                          [effect](const AttachedEffect* e) { return e && e->effectId == effect; }));
  };
  for (const EffectStateStep& step : PlanEffectState(character, hidden, bits, copies)) {
    switch (step.kind) {
      case EffectStateStep::Attach:
        // The launch happens for any value; the message follows only if an effect came back and
        // the step carries a value.
        if (AttachedEffect* e = actor.LaunchEffect(step.effect, 0, 0, 0, 0); e && step.value)
          e->SendEffectMsg(&actor, EffectMsg::Level, kEffectPreset, step.value);
        break;
      case EffectStateStep::Remove: actor.EndEffectCopies(step.effect, nullptr); break;
      case EffectStateStep::RemoveOnce: actor.SendMsg(nullptr, ActorMsg::EndEffect, step.effect, 0, 0, 0); break;
      case EffectStateStep::Launch: actor.LaunchEffect(step.effect, 0, 0, 0, 0); break;
      case EffectStateStep::GreyPose: {
        const int job = actor.GetDisplayJob(-1);
        // These jobs play action 96 for the pose, while other jobs just hold their current motion.
        if (job == 15 || job == 4016 || job == 4038 || job == 4070 || job == 4077 || job == 4106 || job == 4262)
          actor.SetActionPlay(96, 4, 4, 96, 4, true, 99999999, false);
        else
          actor.holdMotion = 1;
        actor.colorLocked = 1;
        actor.colorR = actor.colorG = actor.colorB = 64;
        break;
      }
      case EffectStateStep::GreyTint:
        actor.holdMotion = 1;
        actor.colorLocked = 1;
        actor.colorR = actor.colorG = actor.colorB = 64;
        break;
    }
  }
}
