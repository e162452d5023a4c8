// Sprite variants: a monster's sprite shown where the effect was launched,
// fading in to a fixed alpha and out before its end (153), and an effect
// sprite moving like a sprite particle, drawn once per ring displaced by the
// ring's point, which slides out along the ring's heading (167).
// Both draw every clip twice: the clip, then a slightly larger copy of it.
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
  for (const PrimRing& r : p.ring) {
    if (static_cast<int8_t>(r.active) <= 0) continue;
    // The clip's colour through the owner's override, at the primitive's
    // alpha; the first copy without the usual depth nudge, the second one
    // pixel larger on every side just behind it.
    SpriteDrawStyle first;
    first.colourMode = 3;
    first.alpha = WholeOf(p.alpha);
    first.ownerColour = true;
    first.depthOffset = 0.0f;
    first.listFlags = r.pointFlag[2] == 1 ? 5 : 257;
    RenderSpritePartsWith(p, view, first);
    SpriteDrawStyle outline = first;
    outline.depthOffset = 0.0001f;
    outline.grow = 1.0f;
    outline.listFlags = 5;
    RenderSpritePartsWith(p, view, outline);
  }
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
  const bool clipColour = (p.flags & 0x200u) != 0;
  for (const PrimRing& r : p.ring) {
    SpriteDrawStyle first;
    first.listFlags = 5;
    SpriteDrawStyle halo = first;
    halo.grow = 4.0f;
    halo.depthOffset = 0.0002f;
    if (clipColour) {
      first.colourMode = halo.colourMode = 3;
      first.clipAlphaScale = 0.85f;
      halo.clipAlphaScale = 0.5f;
      if (r.pointFlag[0] == 0) {
        halo.green = halo.blue = 55;  // a red-tinted halo
      } else if (r.pointFlag[0] == 1) {
        first.red = first.green = halo.red = halo.green = 55;
        first.blue = halo.blue = 255;
      }
      // Other variants keep the clip's own colour on both copies.
    }
    for (int i = 0; i < parts; ++i) p.part[static_cast<size_t>(i)].position += r.point[0];
    RenderSpritePartsWith(p, view, first);
    RenderSpritePartsWith(p, view, halo);
    for (int i = 0; i < parts; ++i) p.part[static_cast<size_t>(i)].position -= r.point[0];
  }
}

}  // namespace prim_kinds
