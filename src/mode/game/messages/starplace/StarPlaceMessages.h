#pragma once
// The game mode's messages of the star places a star gladiator feels.
#include "mode/game/messages/GameMsgKit.h"

void RegisterStarPlaceMessages(GameMsgKit& kit);
