#pragma once
// Skill effects described by the skill-effect scripts ("Lua Files\SkillEffectInfo\..."
// run into the client state's script bridge) instead of the compiled tables.
// The launchers ask the scripts' global functions about a skill id; when the
// script describes the skill they play and launch what it says and answer
// true, and the caller skips its compiled handling.
//
// What the effects are launched on (the effect manager, the actors, the sound
// manager, the game mode's effects at a point) comes in through
// ScriptedEffectLauncher, which the game supplies.
#include <cstdint>
#include <string_view>

#include "math/Math3d.h"

namespace script {
class CLuaBridge;
}
class CGameActor;
class AttachedEffect;
class ManagedEffect;

namespace state {

// The most effects one script count may launch; a larger count is cut to it.
inline constexpr int32_t kMaxScriptedEffects = 64;

// The game's side of a scripted launch.
class ScriptedEffectLauncher {
 public:
  virtual ~ScriptedEffectLauncher() = default;

  // The actor's object id and position.
  virtual uint32_t ActorId(const CGameActor& actor) const = 0;
  virtual C3dVector ActorPosition(const CGameActor& actor) const = 0;

  // A wave played at no place (the listener's), maximum distance 250,
  // minimum 40, volume factor 1.
  virtual void PlayWave(std::string_view waveName) = 0;

  // Whether the effect manager has a class for the id.
  virtual bool IsEffectTypeRegistered(int32_t type) const = 0;
  // An effect-manager effect (no reuse, key 0); null when none was made.
  virtual ManagedEffect* LaunchManagerEffect(uint32_t ownerId, int32_t type, const C3dVector& position,
                                             uint32_t targetId, int32_t extra) = 0;
  // An effect carried by the actor (no offset, angle 0); null when none was made.
  virtual AttachedEffect* LaunchActorEffect(CGameActor& actor, int32_t effectId) = 0;
  // Aims a carried effect at a position (its message 14).
  virtual void AimEffectAt(AttachedEffect& effect, const C3dVector& position) = 0;
  // The game mode's effect at a point, and the default duration of an effect
  // id in logic frames.
  virtual void LaunchEffectAt(const C3dVector& position, int32_t effectId, int32_t param) = 0;
  virtual int32_t EffectDuration(int32_t effectId) const = 0;
};

// The effect id the script shows when the skill starts; -1 when the script
// does not describe the skill or gives none (and without scripts).
int32_t GetSkillBeginEffectId(script::CLuaBridge* scripts, int32_t skillId);

// The caster's side of a skill that hits a target (either actor may be
// missing; ignored is not read). False when the script does not describe the
// skill or its effect count fails.
bool LaunchScriptedSkillEffect(script::CLuaBridge* scripts, ScriptedEffectLauncher& launcher, int32_t skillId,
                               int32_t ignored, CGameActor* caster, CGameActor* target);

// The target's side of a used skill (level is not read). False only when the
// script does not describe the skill.
bool LaunchScriptedTargetEffect(script::CLuaBridge* scripts, ScriptedEffectLauncher& launcher, int32_t skillId,
                                int32_t level, CGameActor* caster, CGameActor* target);

// A skill placed on the ground at (x, y, z). False only when the script does
// not describe the skill.
bool LaunchScriptedGroundEffect(script::CLuaBridge* scripts, ScriptedEffectLauncher& launcher, int32_t skillId,
                                float x, float y, float z);

}  // namespace state
