#pragma once
// The game mode's messages that end a visit to a shop (the NPC shop, the
// goods shop, the player's buying store, the barter markets) and the cash
// shop's list of limited sales.
#include "mode/game/messages/GameMsgKit.h"

void RegisterShopSessionMessages(GameMsgKit& kit);
