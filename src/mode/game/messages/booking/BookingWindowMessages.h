#pragma once
// The game mode's messages that open the party booking's windows: the
// recruiting notice and the list of parties looking for members.
#include "mode/game/messages/GameMsgKit.h"

void RegisterBookingWindowMessages(GameMsgKit& kit);
