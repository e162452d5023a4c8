#pragma once
// Effects on actors as the map-server handlers reach them: attached effects
// and their counts, auras, effects launched through the effect manager, the
// warning areas of skills and the effect-display switch.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mode/router/PortCalls.h"
#include "world/actors/AuraEffects.h"

class EffectsPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // Attaches an effect to the actor; with a count, the effect is told it
  // (effect message 14).
  virtual void AttachEffect(uint32_t id, int effect, std::optional<int32_t> count = std::nullopt) {
    RecordLine("attach effect", "actor " + std::to_string(id) + " carries effect " + std::to_string(effect) +
                                    (count ? " count " + std::to_string(*count) : std::string()));
  }
  // Whether the actor carries an attached effect of the id.
  virtual bool CarriesEffect(uint32_t id, int effect) { return Ask<bool>("carries effect", id, effect); }
  // The actor's aura of a kind and amount (0 removes the aura effects).
  virtual void ActorAura(uint32_t id, int kind, int amount) {
    // Amounts from 1 start the kind's orb effect with the amount as its count.
    RecordLine("aura", "actor " + std::to_string(id) + " aura " + std::to_string(kind) + " amount " +
                           std::to_string(amount) +
                           (amount >= 1 && kind >= 1 && kind <= 5 ? ", effect " + std::to_string(AuraEffectId(kind))
                                                                  : std::string()));
  }
  // An effect at an actor through a launcher (effect, parameter).
  virtual void LaunchEffectAt(uint32_t actorId, int effect, int parameter) {
    RecordLine("effect at actor", "effect " + std::to_string(effect) + " at actor " + std::to_string(actorId) +
                                      " parameter " + std::to_string(parameter));
  }
  // An effect through the effect manager at the actor; attached to the actor
  // as a scripted effect when no effect class makes the id.
  virtual void LaunchActorEffect(uint32_t id, int effect) {
    RecordLine("launch actor effect",
               "effect " + std::to_string(effect) + " launched on actor " + std::to_string(id));
  }
  // An effect through the effect manager at the actor that starts after a
  // delay (nothing when no effect class makes the id).
  virtual void LaunchDelayedActorEffect(uint32_t id, int effect, int32_t delayMs) {
    RecordLine("launch actor effect", "effect " + std::to_string(effect) + " launched on actor " + std::to_string(id) +
                                          " after " + std::to_string(delayMs) + " ms");
  }
  // Stops one effect of the id that the effect manager holds for the actor;
  // false when it holds none.
  virtual bool StopManagedEffect(uint32_t id, int effect) {
    if (!Ask<bool>("stop managed effect", id, effect)) return false;
    RecordLine("stop managed effect",
               "effect " + std::to_string(effect) + " of actor " + std::to_string(id) + " stopped");
    return true;
  }
  // An effect class that shows a count at the actor (coins, shadow balls):
  // the actor's running one when `reuse` and there is one, else a new one
  // launched at the actor; then told the count.
  virtual void ShowCountEffect(uint32_t id, int effect, int32_t count, bool reuse) {
    RecordLine("count effect", "effect " + std::to_string(effect) + " on actor " + std::to_string(id) + " shows count " +
                                   std::to_string(count) + (reuse ? " (the running one when there is one)" : ""));
    Effect("count effect", id);
  }
  // The actor's servant weapons (effect 1694) kept at a count, with their
  // sound: the running effect shoots its surplus off and summons what is
  // missing; without one, a new one comes for a count above 0.
  virtual void KeepServantWeapons(uint32_t id, int32_t count) {
    RecordLine("servant weapons",
               "servant weapons of actor " + std::to_string(id) + " kept at " + std::to_string(count));
    Effect("servant weapons", id, count);
  }
  // The actor's soul orbs (effect 1225) set to a count: its running effect
  // (stopped first with `restart`), else a new one.
  virtual void KeepSoulOrbs(uint32_t id, int32_t count, bool restart) {
    RecordLine("soul orbs", "soul orbs of actor " + std::to_string(id) + " kept at " + std::to_string(count) +
                                (restart ? " (started anew)" : ""));
    Effect("soul orbs", id, count);
  }
  // Effect 1114 on the actor with one warning plane per cell, ending after
  // the duration; false when no effect was made.
  virtual bool WarningArea(uint32_t id, const std::vector<std::pair<int, int>>& cells, int32_t durationMs) {
    std::string line = "warning area on actor " + std::to_string(id) + " for " + std::to_string(durationMs) + " ms:";
    for (const auto& [x, y] : cells) line += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    RecordLine("warning area", line);
    return true;
  }
  virtual bool EffectDisplayOn() { return AskOr<bool>(true, "effect display"); }
  // An effect through the effect manager at the actor; when no effect class
  // makes it, another id is attached to the actor instead.
  virtual void LaunchOrAttachEffect(uint32_t id, int launched, int attached) {
    std::string line = "effect " + std::to_string(launched) + " launched on actor " + std::to_string(id);
    if (attached != launched) line += " (else " + std::to_string(attached) + " carried)";
    RecordLine("launch actor effect", line);
  }
  // The smoke of effect 1021: an emitter (974) at the actor, without owner,
  // with its smoke settings.
  virtual void SmokeEmitter(uint32_t id) { RecordLine("smoke emitter", "smoke emitter at actor " + std::to_string(id)); }
  // An effect of the effect manager owned by the account id, at the origin
  // (no target, extra value -1); false when none was made.
  virtual bool LaunchOwnedEffect(uint32_t owner, int effect) {
    RecordLine("owned effect", "effect " + std::to_string(effect) + " owned by " + std::to_string(owner));
    return true;
  }
  // The running effect of the id owned by the account id is removed and
  // unlinked from its owner; false when none runs.
  virtual bool RemoveOwnedEffect(uint32_t owner, int effect) {
    if (!Ask<bool>("owned effect running", owner, effect)) return false;
    RecordLine("remove owned effect", "effect " + std::to_string(effect) + " of " + std::to_string(owner) + " removed");
    return true;
  }
  // Attaches an effect to the source actor that links it to a target (effect
  // message 14 with both account ids as floats); false when none was made.
  virtual bool AttachLinkEffect(uint32_t source, int effect, uint32_t target) {
    RecordLine("link effect", "actor " + std::to_string(source) + " carries effect " + std::to_string(effect) +
                                  " linked to " + std::to_string(target));
    return true;
  }
};
