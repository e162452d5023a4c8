#pragma once
// The game mode's messages of the party: forming it, invitations and their
// answers, leaving (handing the lead on), expelling, its rules and leader,
// and the members' marks on the minimap.
#include "mode/game/messages/GameMsgKit.h"

void RegisterPartyMessages(GameMsgKit& kit);
