#pragma once
// The map-type notices: the kind of the map the player is on sets the
// world's battle and property flags, map flag 1 (which also picks the skill
// effects' variants) and, for 0x01D6, the current map key.
#include "mode/handlers/common/MapGroupKit.h"

void RegisterMapTypes(MapGroupKit& kit);
