#pragma once
// The generator of the cipher kit's own tables: SplitMix64 from a fixed seed per
// table, so the tables are the same in every build and on every machine.
#include <cstdint>

namespace cipherkit {

class TableGenerator {
 public:
  explicit TableGenerator(uint64_t seed) : state_(seed) {}
  uint64_t Next64() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  uint32_t Next32() { return static_cast<uint32_t>(Next64() >> 32); }
  // Uniform in 0..bound-1 (bound > 0).
  uint32_t Below(uint32_t bound) { return static_cast<uint32_t>((Next64() >> 32) * bound >> 32); }

 private:
  uint64_t state_;
};

inline uint32_t Rotl32(uint32_t x, int n) {
  n &= 31;
  return n == 0 ? x : (x << n) | (x >> (32 - n));
}

}  // namespace cipherkit
