#pragma once
// What the map server tells of actors besides their objects in the world: the
// player's attack range (the player's rules close in to it), the last body
// state the player's actor showed, and the group values of the player and of
// other actors (their marks in the group colours).
#include <cstdint>
#include <map>

namespace state {

struct ActorsRecord {
  int32_t attackRange = 1;  // in cells
  int32_t lastBodyState = 0;
  uint8_t playerGroupValue = 0;
  std::map<uint32_t, uint8_t> groupValues;  // by actor id
};

}  // namespace state
