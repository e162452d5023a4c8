#pragma once
// The game mode's messages of the NPC shops: choosing to buy or sell, the
// purchase and sale lists, the second-currency and special shops and the
// sale on the second path.
#include "mode/game/messages/GameMsgKit.h"

void RegisterShopMessages(GameMsgKit& kit);
