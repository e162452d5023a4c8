#pragma once
// The game mode's messages of the equipment swap set: putting items in and
// taking them out, and wearing the set or one of its items.
#include "mode/game/messages/GameMsgKit.h"

void RegisterSwapSetMessages(GameMsgKit& kit);
