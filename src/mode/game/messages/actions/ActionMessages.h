#pragma once
// The game mode's messages of the player's own body: moving, turning, acting
// on a target and stopping an attack, the attack flag of the input step,
// emotions, the head shake and letting go of what the player rides or carries.
#include "mode/game/messages/GameMsgKit.h"

void RegisterActionMessages(GameMsgKit& kit);
