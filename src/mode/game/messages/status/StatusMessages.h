#pragma once
// The game mode's messages of the player's status: the status points,
// raising base stats and traits, resetting them, and the player's gauge
// window.
#include "mode/game/messages/GameMsgKit.h"

void RegisterStatusMessages(GameMsgKit& kit);
