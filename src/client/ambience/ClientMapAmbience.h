#pragma once
// The map ambience of the running client: the player's actor of the running
// game mode carries the weather, the "/effect" switch gates it, and each
// frame the ambience's light colour reaches the world's drawing as levels
// relative to the map's own light (1.0 in normal light, lower in darkness),
// and the lightmap switch reaches the renderer's lightmap option (whether the
// ground is drawn with its light layer).
#include <array>
#include <functional>
#include <string>

#include "effect/ambience/MapAmbient.h"

class CGameMode;
class CRenderer;
class CommandToggles;
struct RunRecord;
struct ServicesRecord;
struct ModesRecord;

class ClientMapAmbience : public AmbientHost {
 public:
  ClientMapAmbience(CMapAmbient& ambient, std::function<CGameMode*()> game, std::function<CommandToggles*()> toggles,
                    std::function<int()> serviceType, std::function<CRenderer*()> renderer)
      : ambient_(ambient),
        game_(std::move(game)),
        toggles_(std::move(toggles)),
        serviceType_(std::move(serviceType)),
        renderer_(std::move(renderer)) {
    ambient_.isLightMapOff = false;
  }

  CAbleToMakeEffect* PlayerActor() override;
  bool EffectsOn() const override;

  // The map's colours and its weather (the sky set-up starts its own kinds after).
  void EnterMap(const std::string& mapName);
  // One step of the game mode's frame; the world's light follows.
  void Update();
  void StartWeather(int kind) { ambient_.StartWeather(*this, kind); }
  void LaunchSnow() { ambient_.LaunchSnow(*this); }
  void StopWeather() { ambient_.StopWeather(*this); }
  void SetLightMapOff(bool off) { ambient_.isLightMapOff = off; }
  // The "/effect" switch changed: on the Christmas maps their snow starts or ends.
  void EffectOptionChanged(const std::string& mapName, bool on) { ambient_.OnEffectOptionChanged(*this, mapName, on); }
  void SetDarkness(bool on) { on ? ambient_.SetDimmed() : ambient_.ClearDimmed(); }

 private:
  CMapAmbient& ambient_;
  std::function<CGameMode*()> game_;
  std::function<CommandToggles*()> toggles_;
  std::function<int()> serviceType_;
  std::function<CRenderer*()> renderer_;
  // The light colour of the map without darkness (the levels' 1.0).
  std::array<float, 3> baseline_{1.0f, 1.0f, 1.0f};
};

// Makes the ambience (before the game mode's objects, the chat commands and
// the actors' ports, which take it at construction for the map entry, the
// frame, the weather commands and the player's darkness) and hooks it to the
// sky set-up (the scripts' weather list goes to the run's map ambient).
void RegisterAmbience(RunRecord& run, ServicesRecord& services, ModesRecord& modes);
