#pragma once
// The battle values the map server sends: when the player took the first PvP
// rank (the ranking overlay shows it) and the battleground scores of the two
// teams (0x02DE; -1 until a score arrives).
#include <cstdint>

namespace state {

struct BattleRecord {
  // The millisecond clock when the player took the first rank (0: not held).
  uint32_t firstRankTime = 0;
  int32_t teamScoreA = -1;
  int32_t teamScoreB = -1;
};

}  // namespace state
