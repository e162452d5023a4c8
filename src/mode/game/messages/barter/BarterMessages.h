#pragma once
// The game mode's messages of the barter shops: buying the chosen lines.
#include "mode/game/messages/GameMsgKit.h"

void RegisterBarterMessages(GameMsgKit& kit);
