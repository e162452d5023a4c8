#pragma once
// The skill-delay group of the map-server handlers: a skill's delay after its
// use, the delays still running at entry, and the server's shortcut lists.
#include "mode/handlers/common/MapGroupKit.h"

void RegisterSkillDelays(MapGroupKit& kit);
