#pragma once
// The game mode's messages of the player's items: dropping them (and the held
// object), using them, identifying, making, picking up and holding one by name.
#include "mode/game/messages/GameMsgKit.h"

void RegisterItemMessages(GameMsgKit& kit);
