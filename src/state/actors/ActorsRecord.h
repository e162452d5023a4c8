#pragma once
// What the map server tells of actors besides their objects in the world: the
// player's attack range (the player's rules close in to it), the body and
// health states the server last gave for the player (the body state is the
// one the next state change compares with), and the group values of the
// player and of other actors (their marks in the group colours), and the
// actors' motion delays.
#include <cstdint>
#include <map>

namespace state {

struct ActorsRecord {
  int32_t attackRange = 1;  // in cells
  int32_t lastBodyState = 0;
  int32_t healthState = 0;
  uint8_t playerGroupValue = 0;
  std::map<uint32_t, uint8_t> groupValues;  // by actor id
  // The motion delays (ms) the map server gave actors, the latest by id:
  // an actor's skill hold time.
  std::map<uint32_t, uint32_t> delays;
};

}  // namespace state
