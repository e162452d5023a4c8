#pragma once
// The player's guild: its skill levels and points.
#include <cstdint>
#include <vector>

namespace state {

struct GuildRecord {
  std::vector<int32_t> skillLevels;  // skills 10000-10019
  int32_t skillPoints = 0;
  int32_t value = 0;
};

}  // namespace state
