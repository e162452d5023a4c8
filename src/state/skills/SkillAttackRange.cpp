/*
 * Looks up the skill's record and lets the data script correct its range.
 */
#include "state/skills/SkillAttackRange.h"

#include "script/LuaBridge.h"
#include "state/skills/SkillListRecord.h"

namespace state {

int32_t SkillAttackRange(const SkillListRecord& lists, script::CLuaBridge* scripts, int32_t skill, int32_t level) {
  if (skill == 10000) return 5;
  SkillEntry record = lists.Get(skill);
  const bool listed = record.Valid();
  if (!listed)
    for (const SkillEntry& granted : lists.ItemSkills())
      if (granted.skillId == skill) {
        record = granted;
        break;
      }
  if (!record.Valid()) return 1;
  int32_t a = 1, b = 0;
  // A range of 9 with answers 2 and 3 gives 2 + (9 - 3) = 8; without scripts the starting values 1
  // and 0 give 10.
  if (scripts) scripts->Call("GetSkillAttackRange", "ddd>dd", skill, listed ? level : record.level, record.level, &a, &b);
  return a + (record.range - b);
}

}  // namespace state
