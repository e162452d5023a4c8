#pragma once
// The game mode's messages of the companions' names and the pet egg chosen
// to hatch.
#include "mode/game/messages/GameMsgKit.h"

void RegisterCompanionChoiceMessages(GameMsgKit& kit);
