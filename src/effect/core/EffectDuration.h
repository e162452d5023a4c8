#pragma once
// The default durations of the effect ids in logic frames (GetEffectDuration):
// a writable table of 3,000 entries. 0 means "no default duration" (such an
// effect ends after its first frame unless something sets one); 99999999
// marks lasting effects that end by their owner, their step or a message.
#include <array>
#include <cstdint>

class EffectDurationTable {
 public:
  static constexpr int32_t kSize = 3000;
  static constexpr int32_t kLasting = 99999999;
  // The first entry that the hat-effect count marks, and the value it writes.
  static constexpr int32_t kHatFirst = 2413;
  static constexpr int32_t kHatDuration = 999;
  // Ids below the hat-effect run whose value is not one of the known rows get
  // this value, so that units and sources repeating such an effect have a
  // period; ids from 2412 up start at 0.
  static constexpr int32_t kUnlisted = 100;

  EffectDurationTable();

  // 0 for ids outside 0..2999.
  int32_t Get(int32_t type) const;
  // Start-up write after the hat-effect data has loaded: `count` entries from
  // 2413 on become 999 (never past the end; a count below 1 writes nothing).
  void MarkHatEffects(int32_t count);
  // How many ids below 2412 carry the placeholder value (no known duration).
  static int32_t CountUnlisted();

 private:
  std::array<int32_t, kSize> entries_{};
};
