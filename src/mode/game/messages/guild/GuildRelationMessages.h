#pragma once
// The game mode's messages of the guild's standing: its relation to another
// guild, and the castles (moving to one, asking about one).
#include "mode/game/messages/GameMsgKit.h"

void RegisterGuildRelationMessages(GameMsgKit& kit);
