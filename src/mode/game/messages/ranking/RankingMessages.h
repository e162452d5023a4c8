#pragma once
// The game mode's messages of the rankings.
#include "mode/game/messages/GameMsgKit.h"

void RegisterRankingMessages(GameMsgKit& kit);
