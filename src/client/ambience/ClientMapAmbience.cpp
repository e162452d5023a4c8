/*
 * Carries the map ambience's light into the running world and gives the ambience its player actor
 * and effect switch. EnterMap takes the map's own light as the baseline, then each Update steps
 * the ambience and writes its colour to the world as a share of that baseline. The game mode,
 * switches and renderer are fetched through callables at each use, since any of them may be
 * absent.
 */
#include "client/ambience/ClientMapAmbience.h"

#include <algorithm>

#include "3dlib/Renderer.h"
#include "client/ClientObjects.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "world/view/World.h"

CAbleToMakeEffect* ClientMapAmbience::PlayerActor() {
  CGameMode* game = game_ ? game_() : nullptr;
  CWorld* world = game ? game->World() : nullptr;
  return world ? world->player : nullptr;
}

// Effects count as on until the chat commands' switches exist.
bool ClientMapAmbience::EffectsOn() const {
  const CommandToggles* toggles = toggles_ ? toggles_() : nullptr;
  return !toggles || toggles->On(CmdSwitch::kEffects);
}

void ClientMapAmbience::EnterMap(const std::string& mapName) {
  CGameMode* game = game_ ? game_() : nullptr;
  if (CWorld* world = game ? game->World() : nullptr) {
    const MapLight& light = world->light;
    ambient_.SetMapColours({light.diffuse.x, light.diffuse.y, light.diffuse.z},
                           {light.ambient.x, light.ambient.y, light.ambient.z});
    // Screens the two lights together: ambient 0.4 and diffuse 0.5 give 1 - 0.6 * 0.5 = 0.7.
    // Diffuse is capped at 1, as a larger value would push the baseline above 1. This must follow
    // SetMapColours, so that the new map's colours are read.
    for (int i = 0; i < 3; ++i)
      baseline_[i] = 1.0f - (1.0f - ambient_.ambient[i]) * (1.0f - std::min(ambient_.diffuse[i], 1.0f));
  }
  ambient_.EnterMap(*this, mapName, serviceType_ ? serviceType_() : 0);
}

void ClientMapAmbience::Update() {
  ambient_.Update(*this);
  CGameMode* game = game_ ? game_() : nullptr;
  CWorld* world = game ? game->World() : nullptr;
  if (!world) return;
  for (int i = 0; i < 3; ++i) {
    // A black channel has a baseline of 0; dividing by 1 instead avoids a division by zero. With
    // baseline 0.7, a light colour of 0.35 gives level 0.5, and colours brighter than the baseline
    // stay at 1.
    const float base = baseline_[i] > 0.0f ? baseline_[i] : 1.0f;
    world->light.levels[i] = std::clamp(ambient_.lightColor[i] / base, 0.0f, 1.0f);
  }
  world->light.lightmapOff = ambient_.isLightMapOff;
  if (CRenderer* renderer = renderer_ ? renderer_() : nullptr) renderer->SetLightmapOption(ambient_.isLightMapOff ? 0 : 1);
}

void RegisterAmbience(RunRecord& run, ServicesRecord& services, ModesRecord& modes) {
  // The "/effect" switch is the chat commands' (made after the ambience).
  modes.ambience_ = std::make_unique<ClientMapAmbience>(
      run.mapAmbient_, std::cref(run.runningGame_),
      [&slash = run.later_.slash]() -> CommandToggles* { return slash ? slash->Toggles() : nullptr; },
      [&state = *services.state_] { return state.Services().Language().ServiceType(); },
      [&objects = run.renderObjects_] { return objects.Renderer(); });
  ClientMapAmbience& ambience = *modes.ambience_;
  // The hook holds a reference to the ambience, so modes.ambience_ must stay in place while
  // weather can still be started.
  services.skyServices_.startWeather = [&ambience](int kind) { ambience.StartWeather(kind); };
}
