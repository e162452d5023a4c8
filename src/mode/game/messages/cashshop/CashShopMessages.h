#pragma once
// The game mode's messages of the cash shop: opening it.
#include "mode/game/messages/GameMsgKit.h"

void RegisterCashShopMessages(GameMsgKit& kit);
