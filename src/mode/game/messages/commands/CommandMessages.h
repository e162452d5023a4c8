#pragma once
// The game mode's message of the chat commands: a command typed or sent by
// a window runs, and the command list follows.
#include "mode/game/messages/GameMsgKit.h"

void RegisterCommandMessages(GameMsgKit& kit);
