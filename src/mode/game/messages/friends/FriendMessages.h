#pragma once
// The game mode's messages of friends and of characters asked about by name.
#include "mode/game/messages/GameMsgKit.h"

void RegisterFriendMessages(GameMsgKit& kit);
