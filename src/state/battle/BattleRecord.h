#pragma once
// The battle values the map server sends: when the player took the first PvP
// rank (the ranking overlay shows it).
#include <cstdint>

namespace state {

struct BattleRecord {
  // The millisecond clock when the player took the first rank (0: not held).
  uint32_t firstRankTime = 0;
};

}  // namespace state
