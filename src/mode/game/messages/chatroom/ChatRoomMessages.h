#pragma once
// The game mode's messages of chat rooms: making one and changing its
// settings, joining, handing the role, expelling a member and leaving.
#include "mode/game/messages/GameMsgKit.h"

void RegisterChatRoomMessages(GameMsgKit& kit);
