// One flat quad per ring, built each frame from its fields: a streak flying
// outward in an upright plane (44), squares sliding over the ground along a
// heading (86 aimed at a point, 92 as given), two thin blades opening at
// +-25 degrees (154) and a kite-shaped spike with an animated texture (163).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Saturates at the 16-bit limits but lets alpha go negative, which the callers that fade use as
// their sign to end a ring.
void AddAlpha(PrimRing& r, int by) { r.alpha = static_cast<int16_t>(std::clamp(r.alpha + by, -32768, 32767)); }

int SlotOf(const CEffectPrim& p, int slot) {
  // A frame outside the texture list finds no texture (the emitter's lookup
  // is bounded); the index only has to fit its byte.
  (void)p;
  return std::clamp(slot, -1, 127);
}

// Starting from alpha 0, a ring gains 10 on nine calls to reach 90, then loses 5 per call; the
// 19th loss takes it below zero and switches it off. Speed grows faster in the fade than in the
// rise.
void WaveStep(CEffectPrim& p, bool aimed) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int f = r.ringFrame++;
    if (r.ringFrame <= 0) continue;
    float& speed = r.pointHeight[1];
    // The heading is fixed once, on the first live frame, so later changes to p.offset do not bend
    // the path.
    if (f == 0) {
      if (aimed) {
        const int spread = r.pointFlag[1] == 1 ? p.R(11) - 5 : p.R(31) - 15;
        r.startAngle = static_cast<int16_t>(Wrap360(VecToDegree(p.offset.x - p.pos.x, p.offset.z - p.pos.z) + spread));
      }
    } else {
      if (f < 10) {
        AddAlpha(r, 10);
        speed *= 1.02f;
      } else {
        AddAlpha(r, -5);
        speed *= 1.04f;
      }
      // The speed compounds on every call, so a runaway or non-finite value is stopped before it
      // reaches the position.
      if (!std::isfinite(speed) || std::fabs(speed) > 1.0e6f) speed = 0.0f;
      if (r.alpha < 0) {
        r.alpha = 0;
        r.active = 0;
      }
    }
    r.point[0].x += CosDeg(r.startAngle) * speed;
    r.point[0].z += SinDeg(r.startAngle) * speed;
  }
}

}  // namespace

// The alpha falls by 5, down to 0, except on frames 11 to 20, where it rises. From 0 that gives
// 150 at frame 20 and 0 again at frame 50. The ring itself stays active.
bool ProcessCrossFlash(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    if (++r.ringFrame > 0) r.radius += r.pointHeight[0];
    if (r.ringFrame >= 11 && r.ringFrame <= 20)
      AddAlpha(r, r.pointFlag[1] == 24 && p.MinimalEffects() ? 8 : 15);
    else
      r.alpha = static_cast<int16_t>(std::max(r.alpha - 5, 0));
  }
  return true;
}

void RenderCrossFlash(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    // L is the distance of the streak's middle from the centre, w half its width and k * w half
    // its length. With L = 50, w = 1 and a flag of 24 it reaches from 26 to 74.
    const float L = r.radius, w = r.pointHeight[1], k = static_cast<float>(static_cast<int8_t>(r.pointFlag[1]));
    const int a = Wrap360(r.arcSpan), b = Wrap360(r.tilt);
    const float ux = CosDeg(a), uy = SinDeg(a), nx = -SinDeg(a), ny = CosDeg(a);
    // Places a point in the upright plane first, along the streak and across it, then swings the
    // level part round to heading b; y is unaffected by b.
    auto at = [&](float along, float side) {
      const float x = along * ux + side * nx, y = along * uy + side * ny;
      return C3dVector(x * CosDeg(b), y, x * SinDeg(b));
    };
    uint8_t cr = 200, cg = 200, cb = 255, depth = 0;
    int16_t blend = 1;
    switch (r.pointFlag[0]) {
      case 0: cr = 225, cg = 225, cb = 80, blend = 0; break;
      case 1: cr = cg = cb = 255, blend = 0; break;
      case 2: cr = 65, cg = 184, cb = 240, blend = 0, depth = 1; break;
      default: break;
    }
    p.AddQuad(&count, r.alpha, at(L + k * w, -w), at(L + k * w, w), at(L - k * w, w), at(L - k * w, -w), view, blend, 0,
              0, cr, cg, cb, 0.0f, 1.0f, 0.0f, 1.0f, depth);
  }
}

bool ProcessSonicWave(CEffectPrim& p) {
  WaveStep(p, true);
  return true;
}

bool ProcessSlidingWave(CEffectPrim& p) {
  WaveStep(p, false);
  return true;
}

void RenderSonicWave(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
      // Corners sit 45 degrees either side of the heading, so one edge leads squarely in the
      // direction of travel.
      const int a = Wrap360(r.startAngle + 45 + 90 * k);
      c[k] = r.point[0] + C3dVector(r.radius * CosDeg(a), 0.0f, r.radius * SinDeg(a));
    }
    uint8_t cr = 200, cg = 200, cb = 255;
    int slot = 0;
    if (r.pointFlag[1] == 1) {
      cr = cg = 205;
      // Four pictures of six frames each: frame 13 gives 13 / 6 = 2, and the cycle repeats after
      // 24. The test for frames below 1 keeps the slot from going negative.
      slot = r.ringFrame < 1 ? 0 : (r.ringFrame / 6) % 4;
    } else if (r.pointFlag[1] == 2) {
      cr = 0, cg = 255, cb = 0;
    }
    p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, 1, static_cast<int8_t>(SlotOf(p, slot)), 1, cr, cg, cb,
              0.0f, 1.0f, 0.0f, 1.0f, 0);
  }
}

// From alpha 0 the blades gain 13 on 15 calls to reach 195, hold through frame 20, then lose 3 per
// call; the 66th loss goes below zero and ends the ring.
bool ProcessTwinBlades(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int f = r.ringFrame++;
    if (f < 15) {
      r.alpha = static_cast<int16_t>(std::min(r.alpha + 13, 255));
    } else if (r.ringFrame > 20) {
      AddAlpha(r, -3);
      if (r.alpha < 0) {
        r.alpha = 0;
        r.active = 0;
      }
    }
  }
  return true;
}

void RenderTwinBlades(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float L = r.pointHeight[0], w = r.height;
    for (int side : {-25, 25}) {
      const int a = Wrap360(r.tilt + side);
      const C3dVector o(0.0f, -6.0f, 0.0f);
      const C3dVector t(L * CosDeg(a), -6.0f, L * SinDeg(a));
      // The tip is w wide, measured at right angles to the blade from t.
      const C3dVector s = t + C3dVector(w * CosDeg(Wrap360(a - 90)), 0.0f, w * SinDeg(Wrap360(a - 90)));
      const bool red = r.pointFlag[0] == 1;
      // The origin is passed as both first and last corner, which folds the quad into a triangle.
      // A pale layer at a quarter of the alpha goes in before the coloured one.
      p.AddQuad(&count, static_cast<int16_t>(r.alpha / 4), o, s, t, o, view, 1, 0, 0, 255, red ? 89 : 255,
                red ? 182 : 255, 0.0f, 1.0f, 0.0f, 1.0f, 1);
      uint8_t cr = 25, cg = 25, cb = 255;
      if (red) cr = 255, cg = 25, cb = 25;
      else if (r.pointFlag[0] == 2) cr = cg = cb = 255;
      p.AddQuad(&count, r.alpha, o, s, t, o, view, 0, 0, 0, cr, cg, cb, 0.0f, 1.0f, 0.0f, 1.0f, 1);
    }
  }
}

bool ProcessShockSpike(CEffectPrim& p) {
  // Without an owner the last position is kept.
  if (CTovEffect* owner = p.Owner()) p.pos = owner->pos;
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    if (++r.ringFrame <= 0) continue;
    // Steps one texture per call: with four textures the counter runs 0, 1, 2, 3 and back to 0.
    // With none it stays at 0.
    r.pointHeight[1] += 1.0f;
    if (r.pointHeight[1] >= static_cast<float>(p.texCount)) r.pointHeight[1] = 0.0f;
  }
  return true;
}

void RenderShockSpike(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const int b = r.tilt, t = r.startAngle;
    const float L = r.radius, e = r.pointHeight[0];
    // Lays the point out flat at its angle, then tips the plane about the z axis by t and shifts
    // it by e along y.
    auto at = [&](float radius, int angle) {
      const int a = Wrap360(angle);
      const float x = radius * CosDeg(a), z = radius * SinDeg(a);
      return C3dVector(x * CosDeg(t), x * SinDeg(t) + e, z);
    };
    // The near end is 14 wide, from the two corners at 90 degrees; the far corners lie 7 degrees
    // either side of the heading, about 0.24 * L apart.
    p.AddQuad(&count, r.alpha, at(7.0f, b - 90), at(L, b - 7), at(L, b + 7), at(7.0f, b + 90), view, 0,
              static_cast<int8_t>(SlotOf(p, WholeOf(r.pointHeight[1]))), 0, 105, 105, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
  }
}

}  // namespace prim_kinds
