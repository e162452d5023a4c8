#pragma once
// The game mode's messages of working on items: the item chosen to make, a
// card put into equipment, arrows and other items made from a list,
// refining and repairing.
#include "mode/game/messages/GameMsgKit.h"

void RegisterCraftingMessages(GameMsgKit& kit);
