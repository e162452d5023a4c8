/*
 * Stores skills per job and their prerequisites; AddSkill must run before AddNeedSkill for the
 * same skill.
 */
#include "state/jobs/SkillLists.h"

namespace state {

void SkillLists::AddSkill(int32_t job, const script::SkillListEntry& entry) { byJob[job].push_back(entry); }

bool SkillLists::IsDeclared(int32_t skillId) const {
  if (skillId == 0) return false;
  for (const auto& [job, entries] : byJob)
    for (const script::SkillListEntry& entry : entries)
      if (entry.skillId == skillId) return true;
  return false;
}

void SkillLists::AddNeedSkill(int32_t skillId, int32_t neededSkillId, int32_t neededLevel) {
  // A prerequisite for an undeclared skill is dropped silently, not held until the skill is
  // declared.
  if (!IsDeclared(skillId)) return;
  needs[skillId].push_back({neededSkillId, neededLevel});
}

void SkillLists::Clear() {
  byJob.clear();
  needs.clear();
}

}  // namespace state
