#pragma once
// The game mode's messages of requests whose meaning the server fixes and
// that no window here names: each only builds its packet from the values
// the message gives.
#include "mode/game/messages/GameMsgKit.h"

void RegisterNumberedRequestMessages(GameMsgKit& kit);
