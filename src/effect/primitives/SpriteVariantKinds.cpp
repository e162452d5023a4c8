// Sprite variants: a monster's sprite shown where the effect was launched,
// fading in to a fixed alpha and out before its end (153), and an effect
// sprite moving like a sprite particle, drawn once per ring displaced by the
// ring's point, which slides out along the ring's heading (167).
//
// Both draw through the sprite particles' drawing; the second, slightly
// larger outline copy of every clip is not drawn yet.
#include "effect/primitives/SpriteVariantKinds.h"

#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

bool ProcessMonsterSprite(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int f = r.ringFrame++;
    if (f <= 48)
      p.alpha = std::min(p.alpha + 5.0f, 150.0f);
    else if (p.life - 50 < r.ringFrame)
      p.alpha = std::max(p.alpha - 5.0f, 0.0f);
  }
  p.UpdateAlpha();
  p.ShiftTrail();
  return p.StepSpriteFrame();
}

void RenderMonsterSprite(CEffectPrim& p, const C3dMatrix& view) {
  if (!(p.alpha > 0.0f) || p.partCount <= 0) return;
  const uint32_t flags = p.flags;
  p.flags &= ~0x200u;
  for (const PrimRing& r : p.ring) {
    if (static_cast<int8_t>(r.active) <= 0) continue;
    const int parts = std::min(p.partCount, static_cast<int32_t>(CEffectPrim::kMaxParts));
    for (int i = 0; i < parts; ++i) {
      uint8_t cr = 255, cg = 255, cb = 255;
      p.GetOwnerColor(&cr, &cg, &cb);
      p.part[static_cast<size_t>(i)].argb = PackPrimColor(WholeOf(p.alpha), cr, cg, cb);
    }
    RenderSpriteParts(p, view);
  }
  p.flags = flags;
}

bool ProcessSpriteSpread(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.point[0].x += CosDeg(r.startAngle) * r.pointHeight[0];
    r.point[0].z += SinDeg(r.startAngle) * r.pointHeight[0];
  }
  return ProcessSpriteParticle(p);
}

void RenderSpriteSpread(CEffectPrim& p, const C3dMatrix& view) {
  const int parts = std::min(p.partCount, static_cast<int32_t>(CEffectPrim::kMaxParts));
  if (parts <= 0) return;
  for (const PrimRing& r : p.ring) {
    for (int i = 0; i < parts; ++i) p.part[static_cast<size_t>(i)].position += r.point[0];
    RenderSpriteParts(p, view);
    for (int i = 0; i < parts; ++i) p.part[static_cast<size_t>(i)].position -= r.point[0];
  }
}

}  // namespace prim_kinds
