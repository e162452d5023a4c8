#pragma once
// The player's order to a companion (the homunculus or the mercenary) by
// Alt + right presses: the actor or the cell marked, which a second press on
// the same one turns into the attack or the move.
#include <cstdint>

struct CompanionOrder {
  uint32_t targetId = 0;
  bool targetMarked = false;
  int32_t cellX = 0, cellY = 0;
  bool cellMarked = false;
};
