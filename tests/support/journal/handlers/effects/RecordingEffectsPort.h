/*
 * Records effects that handlers start, change or stop on actors. Launches write their line without
 * asking anything, while the two calls that stop or remove an effect ask first and write only on
 * yes. Count effects, weapons and orbs also report an Effect after their line. Nothing is drawn or
 * timed; a delay or duration is only a number in the text.
 */
#pragma once
// EffectsPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/effects/EffectsPort.h"

class RecordingEffectsPort : public EffectsPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void AttachEffect(uint32_t id, int effect, std::optional<int32_t> count) override {
    // The test is for a count being given, not for its value, so a count of 0 is still written:
    // actor 5, effect 12, count 0 reads "actor 5 carries effect 12 count 0".
    RecordLine("attach effect", "actor " + std::to_string(id) + " carries effect " + std::to_string(effect) +
                                    (count ? " count " + std::to_string(*count) : std::string()));
  }
  bool CarriesEffect(uint32_t id, int effect) override { return Ask<bool>("carries effect", id, effect); }
  void ActorAura(uint32_t id, int kind, int amount) override {
    // Amounts from 1 start the kind's orb effect with the amount as its count.
    RecordLine(
        "aura",
        "actor " + std::to_string(id) + " aura " + std::to_string(kind) + " amount " + std::to_string(amount) +
            (amount >= 1 && kind >= 1 && kind <= 5 ? ", effect " + std::to_string(AuraEffectId(kind)) : std::string()));
  }
  void LaunchEffectAt(uint32_t actorId, int effect, int parameter) override {
    RecordLine("effect at actor", "effect " + std::to_string(effect) + " at actor " + std::to_string(actorId) +
                                      " parameter " + std::to_string(parameter));
  }
  void LaunchActorEffect(uint32_t id, int effect) override {
    RecordLine("launch actor effect", "effect " + std::to_string(effect) + " launched on actor " + std::to_string(id));
  }
  void LaunchDelayedActorEffect(uint32_t id, int effect, int32_t delayMs) override {
    // Uses the same line kind as an immediate launch; only the "after ... ms" part tells them
    // apart, and it is written even for a delay of 0.
    RecordLine("launch actor effect", "effect " + std::to_string(effect) + " launched on actor " + std::to_string(id) +
                                          " after " + std::to_string(delayMs) + " ms");
  }
  bool StopManagedEffect(uint32_t id, int effect) override {
    // An effect that isn't running gives false and no line, so handlers can take their other path.
    if (!Ask<bool>("stop managed effect", id, effect)) return false;
    RecordLine("stop managed effect",
               "effect " + std::to_string(effect) + " of actor " + std::to_string(id) + " stopped");
    return true;
  }
  void ShowCountEffect(uint32_t id, int effect, int32_t count, bool reuse) override {
    RecordLine("count effect", "effect " + std::to_string(effect) + " on actor " + std::to_string(id) +
                                   " shows count " + std::to_string(count) +
                                   (reuse ? " (the running one when there is one)" : ""));
    // Carries just the actor's id; the effect number and count are in the line alone.
    Effect("count effect", id);
  }
  void KeepServantWeapons(uint32_t id, int32_t count) override {
    RecordLine("servant weapons",
               "servant weapons of actor " + std::to_string(id) + " kept at " + std::to_string(count));
    Effect("servant weapons", id, count);
  }
  void KeepSoulOrbs(uint32_t id, int32_t count, bool restart) override {
    RecordLine("soul orbs", "soul orbs of actor " + std::to_string(id) + " kept at " + std::to_string(count) +
                                (restart ? " (started anew)" : ""));
    // The count goes along with the effect, but restart shows only in the line.
    Effect("soul orbs", id, count);
  }
  bool WarningArea(uint32_t id, const std::vector<std::pair<int, int>>& cells, int32_t durationMs) override {
    // Cells follow the colon in the order given: (1,2) and (3,4) read "ms: (1,2) (3,4)". With no
    // cells the line ends at the colon and the call still returns true.
    std::string line = "warning area on actor " + std::to_string(id) + " for " + std::to_string(durationMs) + " ms:";
    for (const auto& [x, y] : cells) line += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    RecordLine("warning area", line);
    return true;
  }
  // Effects count as shown unless the journal says otherwise, so most tests needn't mention the
  // setting.
  bool EffectDisplayOn() override { return AskOr<bool>(true, "effect display"); }
  void LaunchOrAttachEffect(uint32_t id, int launched, int attached) override {
    std::string line = "effect " + std::to_string(launched) + " launched on actor " + std::to_string(id);
    // Which of the two happens is not decided here, so both are written. With equal numbers the
    // second would add nothing and is left out.
    if (attached != launched) line += " (else " + std::to_string(attached) + " carried)";
    RecordLine("launch actor effect", line);
  }
  void SmokeEmitter(uint32_t id) override {
    RecordLine("smoke emitter", "smoke emitter at actor " + std::to_string(id));
  }
  bool LaunchOwnedEffect(uint32_t owner, int effect) override {
    RecordLine("owned effect", "effect " + std::to_string(effect) + " owned by " + std::to_string(owner));
    return true;
  }
  bool RemoveOwnedEffect(uint32_t owner, int effect) override {
    // The answer comes from this question and not from an earlier LaunchOwnedEffect, so a test
    // must state that the effect is running to see it removed.
    if (!Ask<bool>("owned effect running", owner, effect)) return false;
    RecordLine("remove owned effect", "effect " + std::to_string(effect) + " of " + std::to_string(owner) + " removed");
    return true;
  }
  bool AttachLinkEffect(uint32_t source, int effect, uint32_t target) override {
    RecordLine("link effect", "actor " + std::to_string(source) + " carries effect " + std::to_string(effect) +
                                  " linked to " + std::to_string(target));
    // Linking succeeds without asking whether either actor exists.
    return true;
  }
};
