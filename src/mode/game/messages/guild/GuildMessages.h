#pragma once
// The game mode's messages of the guild: making and breaking it, leaving,
// invitations and expulsions, the master's lists of positions and titles, the
// emblem and notice, alliances and hostilities, the members' log-on notices
// and their marks on the minimap.
#include "mode/game/messages/GameMsgKit.h"

void RegisterGuildMessages(GameMsgKit& kit);
