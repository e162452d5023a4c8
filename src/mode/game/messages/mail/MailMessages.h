#pragma once
// The game mode's messages of mail.
#include "mode/game/messages/GameMsgKit.h"

void RegisterMailMessages(GameMsgKit& kit);
