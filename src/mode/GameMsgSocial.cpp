// The game mode's messages of party, guild, clan, friends, chat rooms, companions and the actor menu.
#include "mode/GameMode.h"

intptr_t CGameMode::SocialMsg(int message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  (void)message, (void)a1, (void)a2, (void)a3, (void)a4;
  return 0;
}
