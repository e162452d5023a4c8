#pragma once
// The game mode's message of the collection machine: the item the player
// puts in starts it.
#include "mode/game/messages/GameMsgKit.h"

void RegisterCollectionMessages(GameMsgKit& kit);
