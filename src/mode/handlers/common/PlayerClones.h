#pragma once
// The copies of the player's look that kind-294 ground units made (the
// ground group makes them, the looks group dresses them like the player).
#include <cstddef>
#include <cstdint>
#include <vector>

struct PlayerClones {
  static constexpr size_t kMax = 4096;
  // Oldest first.
  std::vector<uint32_t> ids;
};
