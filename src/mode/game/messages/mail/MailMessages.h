#pragma once
// The game mode's messages of the mail: sending a letter, putting items in it
// or taking them back, and the mail window's request 0x0246, and a mail to a named recipient.
#include "mode/game/messages/GameMsgKit.h"

void RegisterMailMessages(GameMsgKit& kit);
