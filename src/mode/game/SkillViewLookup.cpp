/*
 * Collects what a skill's view depends on, the script's begin effect found through BeginEffect and
 * the motion of the registered action, and hands both to the view functions of state.
 */
#include "mode/game/SkillViewLookup.h"

#include <cstdio>

#include "effect/actions/EffectMgrActionEnv.h"
#include "state/ClientState.h"
#include "state/skills/ScriptedSkillEffects.h"

int32_t SkillViewLookup::BeginEffect(const CClientState* state, int32_t skill) const {
  return state::GetSkillBeginEffectId(state ? state->m_luaBridge.get() : nullptr, skill);
}

state::SkillView SkillViewLookup::Start(const CClientState* state, const SkillActions* actions, int32_t skill,
                                        int32_t element, int32_t casterJob) const {
  // With no actions, a default ActionState supplies the found flag and the value.
  const ActionState motion = actions ? actions->registry->GetCastState(skill) : ActionState{};
  // Without a client state the view is asked for as not simplified.
  const bool simplified = state && state->Options().effects.minEffectOption == 1;
  return state::GetSkillStartView(skill, element, casterJob, simplified,
                                  {BeginEffect(state, skill), motion.found, motion.value});
}

state::SkillView SkillViewLookup::Cast(const CClientState* state, const SkillActions* actions, int32_t skill) const {
  // Start reads the cast motion here, Cast the use motion.
  const ActionState motion = actions ? actions->registry->GetUseState(skill) : ActionState{};
  return state::GetSkillCastView(skill, {BeginEffect(state, skill), motion.found, motion.value});
}
