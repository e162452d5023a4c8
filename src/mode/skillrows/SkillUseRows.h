#pragma once
// The built-in effects of skills used with damage (0x01DE) and on ground
// cells (0x0117), in the row text of the no-damage skills.
#include "mode/skillrows/SkillRowTable.h"

namespace skillrows {

// Run when both the user and the target exist.
const SkillRowTable& SkillHitRows();
// Run when the target exists.
const SkillRowTable& SkillHitTargetRows();
// Ground skills (the context's cell is the skill's cell).
const SkillRowTable& GroundSkillRows();

// The most rounds of the psychic wave's column (level + 2 rounds).
inline constexpr int kWaveRounds = 12;

}  // namespace skillrows
