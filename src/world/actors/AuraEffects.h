#pragma once
// The orb effect of an actor's aura kind (its elemental spheres).
#include <cstdint>

// 1 -> 737, 2 -> 738, 3 -> 735, 4 -> 736, 5 -> 228; 228 for any other kind.
constexpr int32_t AuraEffectId(int kind) {
  constexpr int32_t kIds[] = {737, 738, 735, 736, 228};
  return kind >= 1 && kind <= 5 ? kIds[kind - 1] : 228;
}
