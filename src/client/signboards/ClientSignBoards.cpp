#include "client/signboards/ClientSignBoards.h"

#include "client/ClientObjects.h"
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

void RegisterSignBoards(ServicesRecord& services, WindowsRecord& windows, ModesRecord& modes) {
  modes.signBoards_ = std::make_unique<ClientSignBoards>(
      [&state = *services.state_]() -> script::CLuaBridge* { return state.m_luaBridge.get(); },
      std::make_unique<ClientBoardWindows>(*windows.windowMgr_));
}
