// The game mode's messages of the connection, NPC dialogs, replays and the remaining requests.
#include "mode/GameMode.h"

intptr_t CGameMode::OtherMsg(int message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  (void)a1, (void)a2, (void)a3, (void)a4;
  switch (message) {
    case 9:
      return reinterpret_cast<intptr_t>(mapName.c_str());
    case 42:
      // The command-list window's refresh comes with that window.
      RunSlashCommand(static_cast<int>(a1), reinterpret_cast<const std::string*>(a2));
      return 0;
    default:
      return 0;
  }
}
