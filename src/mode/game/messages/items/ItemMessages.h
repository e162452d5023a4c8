#pragma once
// The game mode's messages of the player's items: dropping, using, wearing
// and moving them between the inventory, the cart, storage and the exchange.
#include "mode/game/messages/GameMsgKit.h"

void RegisterItemMessages(GameMsgKit& kit);
