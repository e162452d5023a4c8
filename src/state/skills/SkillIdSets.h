#pragma once
// The fixed sets of skill ids the game mode and the actors ask about: skills
// that take another player as target, skills that do so while the
// player-targeting option is on, and skills that show no use effect.
#include <cstdint>
#include <functional>

namespace state {

// The fixed set of player-target skills (142 ids).
bool IsFixedPlayerTargetSkill(int32_t skillId);
// The fixed set, else the answer of the skill's action (false without one).
bool IsPlayerTargetSkill(int32_t skillId, const std::function<bool(int32_t)>& actionSays);
// The player-target skills of the targeting option (60 ids).
bool IsOptionalPlayerTargetSkill(int32_t skillId);
// False for the 26 skills that launch no use effect on their user.
bool ShowsSkillUseEffect(int32_t skillId);
// The id whose name the skill scripts are asked for: two skills share the
// names of their older forms (5042 that of 5028, 5043 that of 5036).
int32_t SkillNameId(int32_t skillId);

}  // namespace state
