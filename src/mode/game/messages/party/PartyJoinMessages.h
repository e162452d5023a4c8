#pragma once
// The game mode's messages of the party's join requests: asking to join a
// party and answering another player's request.
#include "mode/game/messages/GameMsgKit.h"

void RegisterPartyJoinMessages(GameMsgKit& kit);
