#pragma once
// The game mode's messages of manner points: a chat ban given, shortened or
// lifted, and the chat-ban log kept of them.
#include "mode/game/messages/GameMsgKit.h"

void RegisterMannerMessages(GameMsgKit& kit);
