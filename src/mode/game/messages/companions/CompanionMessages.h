#pragma once
// The game mode's messages of the player's companions: the pet's taming,
// emotions and commands, the homunculus's and the mercenary's commands.
#include "mode/game/messages/GameMsgKit.h"

void RegisterCompanionMessages(GameMsgKit& kit);
