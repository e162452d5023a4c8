#pragma once
// The game mode's messages of the player's equipment: wearing an item (with or
// without the checks and the confirmation) and taking one off.
#include "mode/game/messages/GameMsgKit.h"

void RegisterEquipmentMessages(GameMsgKit& kit);
