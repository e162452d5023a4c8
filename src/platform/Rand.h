#pragma once
// The C library generator the game's logic was tuned against: a linear
// congruential generator with results in 0..32767, one state per thread.
#include <cstdint>

namespace platform {

constexpr int kRandMax = 0x7FFF;

class MsvcRand {
 public:
  explicit MsvcRand(uint32_t seed = 1) : state_(seed) {}
  void Seed(uint32_t seed) { state_ = seed; }
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

// rand() and srand() of the calling thread.
int Rand();
void SRand(uint32_t seed);

}  // namespace platform
