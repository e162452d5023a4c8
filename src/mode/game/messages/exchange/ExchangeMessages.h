#pragma once
// The game mode's messages of the item exchange between two players: asking
// and answering, offering items and the exchange window's three buttons.
#include "mode/game/messages/GameMsgKit.h"

void RegisterExchangeMessages(GameMsgKit& kit);
