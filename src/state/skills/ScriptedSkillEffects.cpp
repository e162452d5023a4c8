/*
 * Turns what the skill-effect scripts say about a skill into waves and effects on the launcher.
 * Each launch function takes the same path: check that the script describes the skill, play its
 * wave, read a count, then launch each id the script gives. An id the effect manager has a class
 * for goes to the manager; any other becomes an effect carried by an actor or placed at a point.
 * Nothing is kept between calls.
 */
#include "state/skills/ScriptedSkillEffects.h"

#include <algorithm>
#include <string>

#include "script/LuaBridge.h"

namespace state {
namespace {

// Whether the script describes the skill; a missing or failing function
// counts as no. A data set without the skill-effect scripts is asked nothing
// (a failed call would report itself on every skill used).
bool Describes(CLuaBridge* scripts, int32_t skillId) {
  // A true answer also proves the bridge is not null, which is why the callers below dereference
  // scripts without testing it again.
  if (!scripts || !scripts->HasFunction("HaveSkillEffectInfo")) return false;
  bool described = false;
  return scripts->Call("HaveSkillEffectInfo", "d>b", skillId, &described) && described;
}

void PlayScriptWave(CLuaBridge& scripts, ScriptedEffectLauncher& launcher, const char* function, int32_t skillId) {
  std::string wave;
  if (scripts.Call(function, "d>s", skillId, &wave) && !wave.empty()) launcher.PlayWave(wave);
}

// The script's count (false when the call fails), cut to the most effects
// one launch makes.
bool Count(CLuaBridge& scripts, const char* function, int32_t skillId, int32_t& count) {
  count = 0;
  if (!scripts.Call(function, "d>d", skillId, &count)) return false;
  // Only the upper end is cut: 100 becomes 64, while zero or a negative count passes through and
  // makes ForEachEffect launch nothing.
  count = std::min(count, kMaxScriptedEffects);
  return true;
}

// Each effect id numbered 1..count that the script gives (-1, the value of a
// failed call too, gives none).
template <class Launch>
void ForEachEffect(CLuaBridge& scripts, const char* function, int32_t skillId, int32_t count, Launch&& launch) {
  for (int32_t i = 1; i <= count; ++i) {
    int32_t id = -1;
    // A failing number is skipped and the loop goes on to the next one, so one bad entry does not
    // stop the rest.
    if (!scripts.Call(function, "dd>d", skillId, i, &id)) id = -1;
    if (id != -1) launch(id);
  }
}

}  // namespace

int32_t GetSkillBeginEffectId(CLuaBridge* scripts, int32_t skillId) {
  int32_t effect = -1;
  if (!Describes(scripts, skillId)) return effect;
  if (!scripts->Call("GetBeginEffectID", "d>d", skillId, &effect)) effect = -1;
  return effect;
}

bool LaunchScriptedSkillEffect(CLuaBridge* scripts, ScriptedEffectLauncher& launcher, int32_t skillId,
                               int32_t /*ignored*/, CGameActor* caster, CGameActor* target) {
  const uint32_t casterId = caster ? launcher.ActorId(*caster) : 0;
  const C3dVector casterPos = caster ? launcher.ActorPosition(*caster) : C3dVector();
  const uint32_t targetId = target ? launcher.ActorId(*target) : 0;
  if (!Describes(scripts, skillId)) return false;
  PlayScriptWave(*scripts, launcher, "GetEffectWaveFileName", skillId);
  int32_t count = 0;
  if (!Count(*scripts, "GetEffectNum", skillId, count)) return false;
  ForEachEffect(*scripts, "GetEffectID", skillId, count, [&](int32_t id) {
    if (launcher.IsEffectTypeRegistered(id)) {
      // A target that is the caster itself is passed as 0: caster 7 with target 7 gives 0, with
      // target 9 gives 9. A missing caster has id 0 and the manager effect still launches.
      launcher.LaunchManagerEffect(casterId, id, casterPos, targetId == casterId ? 0 : targetId, -1);
      return;
    }
    // Carried effects need an actor to hang on, so without a caster these ids are passed over.
    if (!caster) return;
    AttachedEffect* effect = launcher.LaunchActorEffect(*caster, id);
    if (!effect) return;
    bool onTarget = false;
    // The question names the skill, not the effect id. A failed call, a no or a missing target
    // leaves the effect unaimed.
    if (scripts->Call("IsOnTarget", "d>b", skillId, &onTarget) && onTarget && target)
      launcher.AimEffectAt(*effect, launcher.ActorPosition(*target));
  });
  return true;
}

bool LaunchScriptedTargetEffect(CLuaBridge* scripts, ScriptedEffectLauncher& launcher, int32_t skillId,
                                int32_t /*level*/, CGameActor* /*caster*/, CGameActor* target) {
  if (!Describes(scripts, skillId)) return false;
  PlayScriptWave(*scripts, launcher, "GetTargetEffectWaveFileName", skillId);
  int32_t count = 0;
  // A failed or empty count still answers true, unlike in LaunchScriptedSkillEffect, so the caller
  // skips its own handling even when no effect is launched.
  if (!Count(*scripts, "GetTargetEffectNum", skillId, count) || count <= 0) return true;
  const uint32_t targetId = target ? launcher.ActorId(*target) : 0;
  const C3dVector targetPos = target ? launcher.ActorPosition(*target) : C3dVector();
  // Here the target owns the effect and no second actor is passed. Without a target, manager
  // effects get owner 0 and a default position, and the other ids are dropped.
  ForEachEffect(*scripts, "GetTargetEffectID", skillId, count, [&](int32_t id) {
    if (launcher.IsEffectTypeRegistered(id))
      launcher.LaunchManagerEffect(targetId, id, targetPos, 0, -1);
    else if (target)
      launcher.LaunchActorEffect(*target, id);
  });
  return true;
}

bool LaunchScriptedGroundEffect(CLuaBridge* scripts, ScriptedEffectLauncher& launcher, int32_t skillId, float x,
                                float y, float z) {
  if (!Describes(scripts, skillId)) return false;
  PlayScriptWave(*scripts, launcher, "GetEffectWaveFileName", skillId);
  int32_t count = 0;
  if (!Count(*scripts, "GetGroundEffectNum", skillId, count)) return true;
  const C3dVector at(x, y, z);
  // No actor owns a ground effect, so the manager gets owner 0. Other ids are launched with their
  // default duration plus 10: 50 becomes 60.
  ForEachEffect(*scripts, "GetGroundEffectID", skillId, count, [&](int32_t id) {
    if (launcher.IsEffectTypeRegistered(id))
      launcher.LaunchManagerEffect(0, id, at, 0, -1);
    else
      launcher.LaunchEffectAt(at, id, launcher.EffectDuration(id) + 10);
  });
  return true;
}

}  // namespace state
