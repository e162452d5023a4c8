#pragma once
// The game mode's messages of vending shops and buying stores: setting up the
// player's own (on the spot or on a cell), closing it, the cell grants, and
// browsing, buying from and selling to other players' shops.
#include "mode/game/messages/GameMsgKit.h"

void RegisterVendingMessages(GameMsgKit& kit);
