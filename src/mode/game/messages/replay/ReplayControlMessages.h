#pragma once
// The game mode's messages of replays: recording one, and the controls of a
// replay being played (play, pause, speed, leave).
#include "mode/game/messages/GameMsgKit.h"

void RegisterReplayControlMessages(GameMsgKit& kit);
