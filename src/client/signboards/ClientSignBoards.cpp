#include "client/signboards/ClientSignBoards.h"

#include "client/ClientObjects.h"
#include "client/game/ClientGameInput.h"
#include "mode/game/GameMode.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"

void ClientSignBoards::Place(const std::string& mapName, CWorld& world) {
  if (!loaded_) {
    script::CLuaBridge* scripts = scripts_ ? scripts_() : nullptr;
    if (!scripts) return;
    entries_ = signboards::LoadSignBoardTable(*scripts);
    loaded_ = true;
  }
  if (windows_) windows_->Reset();
  signboards::PlaceSignBoards(entries_, mapName, world, windows_.get());
}

void RegisterSignBoards(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, ModesRecord& modes) {
  if (!modes.gameInput_) return;
  auto boards = std::make_shared<ClientSignBoards>(
      [&state = *services.state_]() -> script::CLuaBridge* { return state.m_luaBridge.get(); },
      std::make_unique<ClientBoardWindows>(*windows.windowMgr_));
  // The map entry's weather step is the one every entry and same-map move
  // runs on the new (or emptied) world; the boards follow the weather.
  auto weather = modes.gameInput_->startMapWeather;
  modes.gameInput_->startMapWeather = [weather, boards, &running = run.runningGame_](const std::string& mapName) {
    if (weather) weather(mapName);
    CGameMode* game = running();
    if (game && game->World()) boards->Place(mapName, *game->World());
  };
}
