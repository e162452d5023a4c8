#pragma once
// The game mode's messages of the storage: moving items between it and the
// inventory, and closing it (the second storage when its flag is set).
#include "mode/game/messages/GameMsgKit.h"

void RegisterStorageMessages(GameMsgKit& kit);
