#pragma once
// How far a skill reaches, in cells, as the game mode measures it
// (CGameMode::GetSkillAttackRange): the range of the skill's record (the list
// that owns the id, else the skills handed over for one use), corrected by the
// data script's "GetSkillAttackRange".
#include <cstdint>

namespace script {
class CLuaBridge;
}

namespace state {

class SkillListRecord;

// 5 for skill 10000; 1 for a skill no record knows. Otherwise a + (the
// record's range - b), a and b being the answers of "GetSkillAttackRange"
// ("ddd>dd": the skill, the level asked (the record's own level for a skill
// handed over), the record's level), 1 and 0 when the script gives none.
int32_t SkillAttackRange(const SkillListRecord& lists, script::CLuaBridge* scripts, int32_t skill, int32_t level);

}  // namespace state
