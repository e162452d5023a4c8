#pragma once
// The game mode's messages of chat: the lines of the public, party, guild,
// battle and clan channels, broadcasts, whispers, the scripted lines, and the
// repeat and flood checks in front of them.
#include "mode/game/messages/GameMsgKit.h"

void RegisterChatMessages(GameMsgKit& kit);
