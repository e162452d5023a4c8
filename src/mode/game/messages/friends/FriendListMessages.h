#pragma once
// The game mode's message of the friend list kept on the server: removing a
// friend.
#include "mode/game/messages/GameMsgKit.h"

void RegisterFriendListMessages(GameMsgKit& kit);
