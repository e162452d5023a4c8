#pragma once
// The game mode's messages of the family: answers to a proposal and to an
// adoption, and the adoption request.
#include "mode/game/messages/GameMsgKit.h"

void RegisterFamilyMessages(GameMsgKit& kit);
