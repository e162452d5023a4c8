#pragma once
// The game mode's message of the party's memorial dungeon: destroying it.
#include "mode/game/messages/GameMsgKit.h"

void RegisterMemorialMessages(GameMsgKit& kit);
