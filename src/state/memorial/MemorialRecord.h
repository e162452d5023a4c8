#pragma once
// The player's memorial dungeon (an instanced dungeon booked for the party)
// as the server reports it: waiting in the queue, ready to enter before a
// deadline, or running with a time limit.
#include <cstdint>
#include <string>

namespace state {

struct MemorialRecord {
  enum State : int32_t { kQueued = 0, kReady = 1, kRunning = 2 };
  std::string name;               // empty while no dungeon is booked
  int32_t state = kQueued;
  int16_t queuePosition = 0;
  uint32_t destroyTime = 0;       // the mission's time limit (seconds since 1970)
  uint32_t enterLimitTime = 0;    // the entry deadline (0: none)

  // The dungeon ended or the booking was cancelled.
  void Reset() { *this = MemorialRecord{}; }
};

}  // namespace state
