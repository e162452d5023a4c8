#pragma once
// How an actor looks while it casts or uses a skill: the effect shown on the
// caster and the caster's motion, chosen by skill id; and the two fixed maps
// from skill id to the effect an actor's skill damage shows (attack and hit).
#include <cstdint>
#include <map>

namespace state {

// An effect id (-1: none) and the caster's motion (-1: the caller's own
// choice); wave: a sound played once when the view is shown (null: none).
struct SkillView {
  int32_t effect = 16;
  int32_t motion = 8;
  const char* wave = nullptr;
  bool operator==(const SkillView&) const = default;
};

// What the caller knows beyond the tables: the skill script's begin effect
// (-1 when the script has none) and the motion of the skill action registered
// for the skill (registered false: no action).
struct SkillViewSources {
  int32_t beginEffect = -1;
  bool registered = false;
  int32_t registeredMotion = 0;
};

// The generic casting circle (12) turned into the circle of an element 1-6;
// any other element keeps 12.
int32_t ElementCircle(int32_t element);

// The view when a cast begins. element: the cast's element (1-6 turn the
// generic circle into an element circle); casterJob: read for skill 271;
// simplified: the simplified-effects option is on. sources.registeredMotion is
// the action's start motion.
SkillView GetSkillStartView(int32_t skill, int32_t element, int32_t casterJob, bool simplified,
                            const SkillViewSources& sources);
// The view of the actor's own skill messages (no element, no wave).
// sources.registeredMotion is the action's cast motion.
SkillView GetSkillCastView(int32_t skill, const SkillViewSources& sources);

// Clears and fills the attack-effect and hit-effect maps.
void InitSkillEffectTables(std::map<int32_t, int32_t>& attackEffects, std::map<int32_t, int32_t>& hitEffects);

}  // namespace state
