#pragma once
// Game-mode message 131 (a skill used on a ground cell with a text: the
// Graffiti and talkie-box skills): the record the windows fill and the game
// mode reads, one type at both ends.
#include <cstdint>
#include <string>

struct SkillTextRequest {
  int32_t skillId = 0;
  int32_t x = 0, y = 0;
  int32_t level = 0;  // 0: the level the player has learned
  std::string text;
};
