#pragma once
// The internet-café mileage service as the client keeps it for the whole run:
// whether its panel is wanted at all ("/mileage" clears it) and the service's
// last notice, which brings the panel back on the next map while it is active.
#include <array>
#include <cstddef>
#include <cstdint>

namespace state {

struct MileageRecord {
  // Which value of the notice is which.
  enum Value : std::size_t { kActive = 0, kFirst = 1, kProgress = 2, kBackground = 3 };
  static constexpr int32_t kHour = 3600;

  int32_t windowToggle = 1;
  std::array<int32_t, 4> notice{0, 0, 0, 1};

  bool Active() const { return notice[kActive] != 0; }
  // The countdown's progress towards the next point, in seconds.
  void SetProgress(int32_t secondsLeft) { notice[kProgress] = kHour - secondsLeft; }
};

}  // namespace state
