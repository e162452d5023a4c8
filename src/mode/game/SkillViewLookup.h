#pragma once
// The casting views of a skill as the game mode shows them: the client
// state's view tables, asked after the skill script's begin effect and with
// the motions of the skill's registered action. Either source may be missing.
#include <cstdint>

#include "state/skills/SkillViews.h"

class CClientState;
struct SkillActions;

class SkillViewLookup {
 public:
  // The view when a cast begins (element 1-6: an element circle; casterJob:
  // read for skill 271).
  state::SkillView Start(const CClientState* state, const SkillActions* actions, int32_t skill, int32_t element,
                         int32_t casterJob) const;
  // The view of an actor's skill use.
  state::SkillView Cast(const CClientState* state, const SkillActions* actions, int32_t skill) const;

 private:
  // The skill script's begin effect of a skill (-1: none).
  int32_t BeginEffect(const CClientState* state, int32_t skill) const;
};
