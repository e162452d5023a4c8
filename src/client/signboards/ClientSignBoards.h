#pragma once
// The sign boards in the running client: the table is read once from the
// client state's script (which ran the sign-board files at start-up), by the
// start-up chain's load step (or the first placing without it), and the
// current map's boards are placed into the world at every map entry and
// same-map move. The bitmap and board kinds float their windows in the window
// manager (ClientBoardWindows).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/signboards/ClientBoardWindows.h"
#include "world/signboards/SignBoardObjects.h"

struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct ModesRecord;
class CWorld;

namespace script {
class CLuaBridge;
}

class ClientSignBoards {
 public:
  ClientSignBoards(std::function<script::CLuaBridge*()> scripts, std::unique_ptr<ClientBoardWindows> windows)
      : scripts_(std::move(scripts)), windows_(std::move(windows)) {}

  // Reads the table from the scripts once; false while there are no scripts
  // (the table is then read by a later call).
  bool Load();
  // The boards of the map into the world (the table read first when it was
  // not); the windows of the boards placed before go first.
  void Place(const std::string& mapName, CWorld& world);

 private:
  std::function<script::CLuaBridge*()> scripts_;
  std::unique_ptr<ClientBoardWindows> windows_;
  std::vector<signboards::SignBoardInfo> entries_;
  bool loaded_ = false;
};

// Makes the boards (before the game mode's objects: the map entry's weather
// step places them after the weather) and binds them for the start-up chain.
void RegisterSignBoards(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, ModesRecord& modes);
