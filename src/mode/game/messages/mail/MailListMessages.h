#pragma once
// The game mode's messages of the mail box's lists: reading and deleting a
// mail, and the list request of message 195.
#include "mode/game/messages/GameMsgKit.h"

void RegisterMailListMessages(GameMsgKit& kit);
