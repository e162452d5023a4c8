#pragma once
// The NPC the player talks to and its shop: the NPC's id, whether its shop
// buys from the player, and the point shop's balances.
#include <cstdint>
#include <string>
#include <vector>

namespace state {

struct NpcRecord {
  // The NPC the player talks to (the last one a dialog packet named).
  uint32_t currentNpc = 0;
  // The shop window offers the player's items for sale.
  bool sellMode = false;
  // The point shop's balances (cash points, free points).
  int32_t points[2] = {};
};

}  // namespace state
