#pragma once
// The skill-use group of the map-server handlers: skills used on actors with
// damage (0x0114, 0x0115, 0x01DE), on ground cells (0x0117) and without
// damage (0x011A, 0x09CB), with the built-in effects of each skill.
#include <cstdint>

#include "mode/handlers/common/MapGroupKit.h"

class SkillUsePort;
namespace skillrows {
class SkillRowOps;
class SkillRowTable;
}  // namespace skillrows

void RegisterSkillUse(MapGroupKit& kit);

// A use without damage (the game mode's OnSkillNoDamage): the user's shout,
// motion, state and facing, then, unless the result is 0, the skill's row or
// its scripted effect and visual action.
void OnSkillNoDamage(SkillUsePort& use, skillrows::SkillRowOps& ops, const skillrows::SkillRowTable& rows,
                     uint16_t skill, int32_t amount, uint32_t sourceId, uint32_t targetId, uint8_t result);

// The level a row sees: the amount clamped to 1..10 (skill 9 is not capped above).
int SkillRowLevel(int skill, int32_t amount);
