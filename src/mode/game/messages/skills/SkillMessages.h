#pragma once
// The game mode's messages of using skills: on a target, on a cell, with a
// text, chosen in a window; the choice of a skill's target and level, and the
// skill's shout over its caster.
#include "mode/game/messages/GameMsgKit.h"

void RegisterSkillMessages(GameMsgKit& kit);
