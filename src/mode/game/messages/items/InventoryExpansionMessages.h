#pragma once
// The game mode's messages of the inventory's expansion: asking for it, and
// confirming or refusing what the server offers.
#include "mode/game/messages/GameMsgKit.h"

void RegisterInventoryExpansionMessages(GameMsgKit& kit);
