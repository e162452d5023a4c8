// The game mode's messages of NPC shops, vending, buying stores, barter and the cash shop.
#include "mode/GameMode.h"

intptr_t CGameMode::ShopMsg(int message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  (void)message, (void)a1, (void)a2, (void)a3, (void)a4;
  return 0;
}
