#pragma once
// Skill casts as the map-server handlers report them: the game mode shows the
// cast (chat line, announcement, casting motion, cast effects and the target
// marker).
#include <cstdint>
#include <string>

// One cast as the packets carry it (all three versions).
struct SkillCast {
  uint32_t sourceId = 0;
  uint32_t targetId = 0;  // 0: a cast on the ground cell (x, y)
  uint16_t x = 0, y = 0;
  uint16_t skillId = 0;
  uint32_t property = 0;  // the cast's element
  uint32_t castTime = 0;  // ms until the skill fires; 0: at once
  uint8_t silent = 0;     // 1: no chat line and no announcement
  uint32_t extra = 0;     // skill 5203: the caster's attack motion time
};

class SkillCastPort {
 public:
  virtual ~SkillCastPort() = default;
  // Shows the cast.
  virtual void StartSkillCast(const SkillCast& c) = 0;
};
