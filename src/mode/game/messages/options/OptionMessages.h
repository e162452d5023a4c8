#pragma once
// The game mode's messages of the player's settings that the server keeps:
// whether others may see the player's equipment.
#include "mode/game/messages/GameMsgKit.h"

void RegisterOptionMessages(GameMsgKit& kit);
