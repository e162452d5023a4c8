#pragma once
// The skill-cast handlers: 0x013E, 0x07FB (with the silent byte) and 0x0B1A
// (with the silent byte and the extra value) start one cast each.
#include "mode/handlers/common/MapGroupKit.h"

void RegisterSkillCasts(MapGroupKit& kit);
