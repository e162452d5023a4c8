#pragma once
// The steps of the skill messages that several handlers share: the usable-
// skill test, the use of a skill on a target and the skill's shout.
#include <cstdint>

class CGameMode;
class GamePlay;
class GameSession;
class TextsPort;
class WindowsPort;

struct SkillMsgContext {
  CGameMode& mode;
  GamePlay& play;
  GameSession& session;
  WindowsPort* ui = nullptr;
  TextsPort* texts = nullptr;
};

namespace skillmsg {

constexpr uint32_t kRed = 0x0000FF;
// The chat kind of a refused skill.
constexpr int kRefusalKind = 10;

// Homunculus and mercenary skills pass the riding and sitting tests.
bool IsCompanionSkill(int id);

// True when the skill may be used now (or the test is switched off); else the
// refusal line and the skill's request cancelled.
bool SkillUsable(SkillMsgContext& c, int skillId);

// Message 69: the skill (or one of the special values 10000, 20000, 20001 and
// 40000) on the target, at the level (0: the known level).
void UseSkillOnTarget(SkillMsgContext& c, int skillId, uint32_t target, int level, bool skipRidingTest);

// Message 86: the skill's name shouted over its caster.
void ShoutSkill(SkillMsgContext& c, int skillId, intptr_t caster, int target);

}  // namespace skillmsg
