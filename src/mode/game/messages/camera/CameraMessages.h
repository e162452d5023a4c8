#pragma once
// The game mode's messages of the map's view: the camera's shakes and the
// ground cursor (the mark where the player clicked the ground).
#include "mode/game/messages/GameMsgKit.h"

void RegisterCameraMessages(GameMsgKit& kit);
