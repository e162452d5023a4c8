#pragma once
// Steps the ring routines of this folder share: a textured primitive lasting
// the effect, switching rings off, clearing a ring's segment values, and the
// headings between the effect and its launch point.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <span>

#include "effect/core/EffectPorts.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovEffect.h"
#include "effect/skill/TovSteps.h"

namespace ring_steps {

// A primitive lasting the effect's duration with the draw flags, the
// textures in order (none: no texture list) and the size.
inline CEffectPrim* RingPrim(CTovEffect& e, int32_t kind, std::span<const char* const> textures, float size,
                             int32_t drawFlags = 5) {
  CEffectPrim* p = tov_steps::Launch(e, kind);
  if (!p) return nullptr;
  p->drawFlags = drawFlags;
  p->life = e.GetDuration();
  if (!textures.empty()) {
    p->texCount = static_cast<int32_t>(textures.size());
    p->AllocTextures(p->texCount);
    for (size_t i = 0; i < textures.size(); ++i) p->SetTexture(static_cast<int32_t>(i), textures[i]);
  }
  p->size = size;
  return p;
}

inline CEffectPrim* RingPrim(CTovEffect& e, int32_t kind, std::initializer_list<const char*> textures, float size,
                             int32_t drawFlags = 5) {
  return RingPrim(e, kind, std::span<const char* const>(textures.begin(), textures.size()), size, drawFlags);
}

inline void RingsOff(CEffectPrim& p) {
  for (PrimRing& r : p.ring) r.active = 0;
}

// Every ring off but the first, which the caller sets up.
inline PrimRing& OnlyFirstRing(CEffectPrim& p) {
  RingsOff(p);
  PrimRing& r = p.ring[0];
  r.active = 1;
  return r;
}

inline void ClearSegments(PrimRing& r) {
  std::fill(std::begin(r.pointHeight), std::end(r.pointHeight), 0.0f);
  std::fill(std::begin(r.pointFlag), std::end(r.pointFlag), uint8_t{0});
}

// The heading from the effect to its launch point on the ground, whole
// degrees below 360.
inline int HeadingToLaunchPoint(const CTovEffect& e) {
  return VecToDegree(e.targetPos.x - e.pos.x, e.targetPos.z - e.pos.z) % 360;
}

// The heading from the launch point to the effect as the camera sees it:
// whole degrees 0..359.
inline int FacingFromLaunchPoint(const CTovEffect& e) {
  const EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
  const float heading = fx && fx->scene ? fx->scene->CameraHeading() : 0.0f;
  const int camera = std::isfinite(heading) ? static_cast<int>(std::fmod(heading, 360.0f)) : 0;
  int a = (VecToDegree(e.pos.x - e.targetPos.x, e.pos.z - e.targetPos.z) + camera) % 360;
  if (a < 0) a += 360;
  return a;
}

// One of four values by a facing: 180..269, 90..179, 0..89, 270..359.
inline int ByFacing(int a, const int (&values)[4]) {
  if (a >= 180 && a <= 269) return values[0];
  if (a >= 90 && a <= 179) return values[1];
  if (a >= 0 && a <= 89) return values[2];
  return values[3];
}

}  // namespace ring_steps
