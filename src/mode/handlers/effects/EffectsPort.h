#pragma once
// Effects on actors as the map-server handlers reach them: attached effects
// and their counts, auras, effects launched through the effect manager, the
// warning areas of skills and the effect-display switch.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "world/actors/AuraEffects.h"

class EffectsPort {
 public:
  virtual ~EffectsPort() = default;
  // Attaches an effect to the actor; with a count, the effect is told it
  // (effect message 14).
  virtual void AttachEffect(uint32_t id, int effect, std::optional<int32_t> count = std::nullopt) = 0;
  // Whether the actor carries an attached effect of the id.
  virtual bool CarriesEffect(uint32_t id, int effect) = 0;
  // The actor's aura of a kind and amount (0 removes the aura effects).
  virtual void ActorAura(uint32_t id, int kind, int amount) = 0;
  // An effect at an actor through a launcher (effect, parameter).
  virtual void LaunchEffectAt(uint32_t actorId, int effect, int parameter) = 0;
  // An effect through the effect manager at the actor; attached to the actor
  // as a scripted effect when no effect class makes the id.
  virtual void LaunchActorEffect(uint32_t id, int effect) = 0;
  // An effect through the effect manager at the actor that starts after a
  // delay (nothing when no effect class makes the id).
  virtual void LaunchDelayedActorEffect(uint32_t id, int effect, int32_t delayMs) = 0;
  // Stops one effect of the id that the effect manager holds for the actor;
  // false when it holds none.
  virtual bool StopManagedEffect(uint32_t id, int effect) = 0;
  // An effect class that shows a count at the actor (coins, shadow balls):
  // the actor's running one when `reuse` and there is one, else a new one
  // launched at the actor; then told the count.
  virtual void ShowCountEffect(uint32_t id, int effect, int32_t count, bool reuse) = 0;
  // The actor's servant weapons (effect 1694) kept at a count, with their
  // sound: the running effect shoots its surplus off and summons what is
  // missing; without one, a new one comes for a count above 0.
  virtual void KeepServantWeapons(uint32_t id, int32_t count) = 0;
  // The actor's soul orbs (effect 1225) set to a count: its running effect
  // (stopped first with `restart`), else a new one.
  virtual void KeepSoulOrbs(uint32_t id, int32_t count, bool restart) = 0;
  // Effect 1114 on the actor with one warning plane per cell, ending after
  // the duration; false when no effect was made.
  virtual bool WarningArea(uint32_t id, const std::vector<std::pair<int, int>>& cells, int32_t durationMs) = 0;
  virtual bool EffectDisplayOn() = 0;
  // An effect through the effect manager at the actor; when no effect class
  // makes it, another id is attached to the actor instead.
  virtual void LaunchOrAttachEffect(uint32_t id, int launched, int attached) = 0;
  // The smoke of effect 1021: an emitter (974) at the actor, without owner,
  // with its smoke settings.
  virtual void SmokeEmitter(uint32_t id) = 0;
  // An effect of the effect manager owned by the account id, at the origin
  // (no target, extra value -1); false when none was made.
  virtual bool LaunchOwnedEffect(uint32_t owner, int effect) = 0;
  // The running effect of the id owned by the account id is removed and
  // unlinked from its owner; false when none runs.
  virtual bool RemoveOwnedEffect(uint32_t owner, int effect) = 0;
  // Attaches an effect to the source actor that links it to a target (effect
  // message 14 with both account ids as floats); false when none was made.
  virtual bool AttachLinkEffect(uint32_t source, int effect, uint32_t target) = 0;
};
