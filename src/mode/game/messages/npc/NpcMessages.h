#pragma once
// The game mode's messages of the talk with an NPC: contacting it, going on,
// choosing, typing a number or a text, the NPC's illustration, and the ends
// of the talk that close its windows.
#include "mode/game/messages/GameMsgKit.h"

void RegisterNpcMessages(GameMsgKit& kit);
