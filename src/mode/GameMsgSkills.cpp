// The game mode's messages of skills, actions, movement, the cursor and the camera.
#include "mode/GameMode.h"

intptr_t CGameMode::SkillMsg(int message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  (void)a3, (void)a4;
  switch (message) {
    case 138: {
      // The player's move request: the destination as a packed cell.
      const int x = static_cast<int>(a1), y = static_cast<int>(a2);
      SendPacket({0x5F, 0x03, static_cast<uint8_t>(x >> 2), static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F)),
                  static_cast<uint8_t>(y << 4)});
      return 0;
    }
    default:
      return 0;
  }
}
