#pragma once
// The game mode's messages of the game masters' commands: disconnecting
// players, making things by name, moving to a map, hiding, calling players
// over or going to them, prison, the cell's map type and the account-limited
// tool.
#include "mode/game/messages/GameMsgKit.h"

void RegisterAdminMessages(GameMsgKit& kit);
