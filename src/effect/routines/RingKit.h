#pragma once
// Small steps the sparkle and ray routines share: textured launches, ring
// records, whole-degree wrapping, the target direction and the sparkle.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovEffect.h"

namespace ring_kit {

inline float F(int v) { return static_cast<float>(v); }

// Whole degrees into 0..359.
inline int Wrap360(int a) { return ((a % 360) + 360) % 360; }

// A float parameter as whole degrees; a value that is not finite or lies far
// outside a turn gives 0 (it cannot be cut into an angle).
inline int WholeDegrees(float v) {
  return std::isfinite(v) && std::fabs(v) < 1.0e6f ? static_cast<int>(v) : 0;
}

// The direction from the effect to its launch point, whole degrees.
inline int TargetDirection(const CTovEffect& e) {
  return VecToDegree(e.targetPos.x - e.pos.x, e.targetPos.z - e.pos.z);
}

// Launches the kind with additive drawing, the effect's remaining duration
// as its life, one texture entry per name and the size.
CEffectPrim* Textured(CTovEffect& e, int32_t kind, std::initializer_list<const char*> textures, float size);

// Every ring record cleared and switched off.
void ClearRings(CEffectPrim& p);

// The sparkle: a thin streak at a random heading and distance (the distance
// drawn after the heading from base + r(range)), lowered by `lower`, turned
// about X by xAngle, alpha rising to 200 over 20 frames, fading over its last
// 20 of 50 frames.
CEffectPrim* Sparkle(CTovEffect& e, int base, int range, float lower, int xAngle);

}  // namespace ring_kit
