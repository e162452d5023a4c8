#pragma once
// The game mode's messages of the shortcut bars: one slot stored on the server.
#include "mode/game/messages/GameMsgKit.h"

void RegisterShortcutMessages(GameMsgKit& kit);
