#pragma once
// The game mode's messages of the cart: moving items between it and the
// inventory or the storage (the second storage when its flag is set).
#include "mode/game/messages/GameMsgKit.h"

void RegisterCartMessages(GameMsgKit& kit);
