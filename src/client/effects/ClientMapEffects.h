#pragma once
// Effects on actors as the map-server handlers reach them in the client: the
// actors' attached effects and auras, the effect manager, the launchers of
// effects at world points, the red warning planes over a skill's area and
// the effect-display switch.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/effects/EffectsPort.h"

class ClientMapHandlers;

class ClientMapEffects : public EffectsPort {
 public:
  explicit ClientMapEffects(ClientMapAccess& access) : a_(access) {}
  void AttachEffect(uint32_t id, int effect, std::optional<int32_t> count) override;
  bool CarriesEffect(uint32_t id, int effect) override;
  void ActorAura(uint32_t id, int kind, int amount) override;
  void LaunchEffectAt(uint32_t actorId, int effect, int parameter) override;
  void LaunchActorEffect(uint32_t id, int effect) override;
  void LaunchDelayedActorEffect(uint32_t id, int effect, int32_t delayMs) override;
  bool StopManagedEffect(uint32_t id, int effect) override;
  void ShowCountEffect(uint32_t id, int effect, int32_t count, bool reuse) override;
  void KeepServantWeapons(uint32_t id, int32_t count) override;
  void KeepSoulOrbs(uint32_t id, int32_t count, bool restart) override;
  bool WarningArea(uint32_t id, const std::vector<std::pair<int, int>>& cells, int32_t durationMs) override;
  bool EffectDisplayOn() override;
  bool AttachLinkEffect(uint32_t source, int effect, uint32_t target) override;
  bool LaunchOwnedEffect(uint32_t owner, int effect) override;
  void LaunchOrAttachEffect(uint32_t id, int launched, int attached) override;
  void SmokeEmitter(uint32_t id) override;
  bool RemoveOwnedEffect(uint32_t owner, int effect) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterEffects(ClientMapHandlers& map);
