#pragma once
// The game mode's messages of the actors' cells: the table of where each
// actor in sight stands, which the play input's cell queries read.
#include "mode/game/messages/GameMsgKit.h"

void RegisterActorCellMessages(GameMsgKit& kit);
