#pragma once
// The skill lists' handlers of the skills group: the lists of the player, the
// homunculus and the mercenary, single skills added, updated and removed, the
// item skill, the warp destinations (the skill's choice and the server's
// list) and the spell choice.
#include "mode/handlers/common/MapGroupKit.h"

void RegisterSkillLists(MapGroupKit& kit);
