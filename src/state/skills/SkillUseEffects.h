#pragma once
// What an actor shows when it uses a skill on another actor: the skill-effect
// scripts' target side first, else the built-in table of 218 skill ids (wave
// sounds, effects carried by the caster or the target, effect-manager
// effects, effects between the two, arrows and a camera shake).
#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/EffectMsg.h"
#include "state/skills/ScriptedSkillEffects.h"

namespace state {

// The game's side of a skill-use presentation (beyond the scripted launches).
class SkillUseEffectPort : public ScriptedEffectLauncher {
 public:
  // The actor's facing angle (degrees) and motion factor (the multiplier of
  // its frame delays).
  virtual float ActorFacing(const CGameActor& actor) const = 0;
  virtual float ActorMotionFactor(const CGameActor& actor) const = 0;
  // Whether the actor carries an effect of the id.
  virtual bool ActorHasEffect(const CGameActor& actor, int32_t effectId) const = 0;
  // The world's own actor (null without a world).
  virtual CGameActor* Player() = 0;
  // A whole-number message (EffectMsg::Level) to a carried effect.
  virtual void SendEffectValue(AttachedEffect& effect, EffectMsg msg, int32_t value) = 0;
  // A wave played at a position relative to the listener.
  virtual void PlayWaveAt(std::string_view waveName, const C3dVector& position) = 0;
  // The start delay and the angle of an effect-manager effect.
  virtual void SetEffectDelay(ManagedEffect& effect, int32_t delay) = 0;
  virtual void SetEffectAngle(ManagedEffect& effect, float degrees) = 0;
  // Whether the owner has a running effect-manager effect of the type.
  virtual bool OwnsManagerEffect(uint32_t ownerId, int32_t type) const = 0;
  // Fires the owner's running cart-machine effect (type 1839), when it has one.
  virtual void FireMachine(uint32_t ownerId) = 0;
  // The game mode's effect between two actors, its view shake (message 122),
  // its camera angle (degrees) and its arrows.
  virtual void LaunchEffectBetween(int32_t effectId, CGameActor& from, CGameActor& to) = 0;
  virtual void Shake() = 0;
  virtual float CameraAngle() const = 0;
  virtual void LaunchArrow(const C3dVector& from, const C3dVector& to, int32_t speed) = 0;
  // The map cell of a world position (false without a map) and the centre of
  // a cell with the ground's height there.
  virtual bool WorldToCell(const C3dVector& position, int32_t& cellX, int32_t& cellY) const = 0;
  virtual C3dVector CellCentre(int32_t cellX, int32_t cellY) const = 0;
  // The map's effect-variant flag (1 picks the second id of a pair).
  virtual int32_t EffectVariantFlag() const = 0;
  // A non-negative random number.
  virtual int32_t Rand() = 0;
};

// Presents the use of a skill by caster on target. False when either actor
// is missing; true when the script handled the skill; else whether the last
// launch of the built-in entry succeeded (false for a skill in neither).
bool PlaySkillUseEffect(script::CLuaBridge* scripts, SkillUseEffectPort& port, int32_t skillId, int32_t level,
                        CGameActor* caster, CGameActor* target);

// The skill ids of the built-in table, ascending.
std::vector<int32_t> SkillUseEffectIds();

}  // namespace state
