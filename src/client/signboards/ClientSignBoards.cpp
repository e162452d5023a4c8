/*
 * Loads the sign board table once and places a map's boards from it, keeping the table for later
 * maps.
 */
#include "client/signboards/ClientSignBoards.h"

#include "client/ClientObjects.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"

bool ClientSignBoards::Load() {
  if (loaded_) return true;
  script::CLuaBridge* scripts = scripts_ ? scripts_() : nullptr;
  if (!scripts) return false;
  entries_ = signboards::LoadSignBoardTable(*scripts);
  loaded_ = true;
  return true;
}

void ClientSignBoards::Place(const std::string& mapName, CWorld& world) {
  if (!Load()) return;
  // Must come before the placing, which is handed the same window holder: a later reset would
  // remove the new windows.
  if (windows_) windows_->Reset();
  signboards::PlaceSignBoards(entries_, mapName, world, windows_.get());
}

void RegisterSignBoards(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, ModesRecord& modes) {
  modes.signBoards_ = std::make_unique<ClientSignBoards>(
      [&state = *services.state_]() -> script::CLuaBridge* { return state.m_luaBridge.get(); },
      std::make_unique<ClientBoardWindows>(*windows.windowMgr_));
  modes.signBoardsBound_ =
      std::make_unique<Later<ClientSignBoards>::Binding>(run.later_.signBoards, *modes.signBoards_);
}
