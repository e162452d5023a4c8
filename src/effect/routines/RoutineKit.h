#pragma once
// Small steps the routine families of this folder share: the lasting start,
// the direction and distance to the launch point, the standard launch of a
// textured primitive, texture lists and numbered texture series, and the
// common shapes of ring records.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovEffect.h"
#include "effect/skill/TovSteps.h"

namespace routine_kit {

constexpr int32_t kLastingMark = 99999998;
constexpr int32_t kLasting = 99999999;

inline float F(int v) { return static_cast<float>(v); }

// On the lasting mark the frame count restarts and the effect lasts.
inline void Lasting(CTovEffect& e) {
  if (e.frameCount != kLastingMark) return;
  e.frameCount = 0;
  e.SetDuration(kLasting);
}

// The direction (whole degrees) from the effect to its launch point.
inline int TargetDirection(const CTovEffect& e) {
  return VecToDegree(e.targetPos.x - e.pos.x, e.targetPos.z - e.pos.z);
}

inline float DistanceToTarget(const CTovEffect& e) {
  const float dx = e.targetPos.x - e.pos.x, dz = e.targetPos.z - e.pos.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Raises the duration to at least the frames.
inline void AtLeast(CTovEffect& e, int32_t frames) {
  if (e.GetDuration() < frames) e.SetDuration(frames);
}

// A float read as a whole number, 0 when it is not finite or out of range.
inline int Whole(float v, int lo, int hi) {
  if (!std::isfinite(v)) return 0;
  if (v < static_cast<float>(lo) || v > static_cast<float>(hi)) return 0;
  return static_cast<int>(v);
}

// The texture list of the named files, in order.
inline void Textures(CEffectPrim& p, std::initializer_list<const char*> names) {
  p.AllocTextures(static_cast<int32_t>(names.size()));
  int32_t i = 0;
  for (const char* name : names) p.SetTexture(i++, name);
}

// The texture list of a numbered series: the pattern's "%02d" takes a..b.
inline void TextureSeries(CEffectPrim& p, const char* pattern, int a, int b) {
  p.AllocTextures(b - a + 1);
  char name[160];
  for (int i = a; i <= b; ++i) {
    std::snprintf(name, sizeof name, pattern, i);
    p.SetTexture(i - a, name);
  }
}

// The standard launch: render flags 5, the effect's duration as the life,
// the size; the texture list is left to the caller.
inline CEffectPrim* Standard(CTovEffect& e, int32_t kind, float size) {
  CEffectPrim* p = tov_steps::Launch(e, kind);
  if (!p) return nullptr;
  p->drawFlags = 5;
  p->life = e.GetDuration();
  p->size = size;
  return p;
}

// The standard launch with one texture.
inline CEffectPrim* Textured(CTovEffect& e, int32_t kind, const char* texture, float size) {
  CEffectPrim* p = Standard(e, kind, size);
  if (p) tov_steps::Texture(*p, texture);
  return p;
}

// The ring k of four.
inline PrimRing& Ring(CEffectPrim& p, int k) { return p.ring[static_cast<size_t>(k)]; }

// A ring cleared and switched on.
inline PrimRing& Fresh(CEffectPrim& p, int k) {
  PrimRing& r = Ring(p, k);
  r = PrimRing{};
  r.active = 1;
  return r;
}

// The four wind-and-slash rings on the owner's chest: (x, y - 10 [+ rand 5], z).
inline C3dVector Chest(CTovEffect& e, bool jitter) {
  const float y = e.pos.y - 10.0f + (jitter ? F(tov_steps::R(e, 5)) : 0.0f);
  return C3dVector(e.pos.x, y, e.pos.z);
}

// One angle into 0..360 by adding or subtracting 360 once.
inline float Wrap360Once(float a) {
  if (a < 0.0f) return a + 360.0f;
  if (a >= 360.0f) return a - 360.0f;
  return a;
}

}  // namespace routine_kit
