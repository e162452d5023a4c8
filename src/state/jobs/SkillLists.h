#pragma once
// The skills the skill-tree script declares for each job ("c_AddSkillList")
// and the skills each of them needs first ("c_AddNeedSkillList").
#include <cstdint>
#include <map>
#include <vector>

#include "script/ScriptHost.h"

namespace state {

struct NeededSkill {
  int32_t skillId = 0;
  int32_t level = 0;
};

struct SkillLists {
  // The declared skills of each job, in script order.
  std::map<int32_t, std::vector<script::SkillListEntry>> byJob;
  // What a declared skill needs, in script order.
  std::map<int32_t, std::vector<NeededSkill>> needs;

  void AddSkill(int32_t job, const script::SkillListEntry& entry);
  // Kept only for a skill some job declared (a skill id of 0 is none).
  void AddNeedSkill(int32_t skillId, int32_t neededSkillId, int32_t neededLevel);
  bool IsDeclared(int32_t skillId) const;
  void Clear();
};

}  // namespace state
