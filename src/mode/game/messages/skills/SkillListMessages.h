#pragma once
// The game mode's messages of the player's skill list and of the choices that
// skills open: raising and resetting skills, the warp destination and the
// memo, the spell to cast automatically, the cart's look.
#include "mode/game/messages/GameMsgKit.h"

void RegisterSkillListMessages(GameMsgKit& kit);
