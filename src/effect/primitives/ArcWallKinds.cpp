// Walls and ribbons walked point by point along arcs: short ribbons leaning
// sideways that shrink (34), fan walls on a raised base that widen and turn
// (62), ring walls rising into the hump around a fixed point (121) and walls
// that widen, fold down and restart while they breathe (158).
//
// Each walk steps by the arc span over a divisor in whole degrees; a span too
// short for one degree per step draws nothing (a step of 0 would never end).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Ages four kinds of arc wall frame by frame and turns them into quads. The Process functions move
// angle, span, tilt, radius and alpha in the ring records and, except for the fan, the point
// heights too. The Render functions go through RenderArcs into WalkArc, which places a base and a
// top for each point and hands every finished quad to a SegmentFn that picks its colour and
// texture. The two halves meet in the PrimRing fields, so a wall is drawn with whatever the last
// Process call left there. Up is negative y.
enum class Walk { Ribbon, Fan, PointRing, Breathing };

// The quad of one segment; k is the index of the segment's second point.
using SegmentFn = void (*)(CEffectPrim& p, PrimRing& r, int ringIndex, int k, const C3dVector quad[4], int32_t* count,
                           const C3dMatrix& view);

// Walks one record's arc: base and top of every point, one quad from the
// second point on (previous base, base, top, previous top).
void WalkArc(CEffectPrim& p, PrimRing& r, int ringIndex, Walk walk, int32_t* count, const C3dMatrix& view,
             SegmentFn segment) {
  const int span = r.arcSpan;
  int step = 0;
  bool inclusive = false;
  switch (walk) {
    case Walk::Ribbon: step = span / 9; break;
    case Walk::Fan: step = span / 21; break;
    case Walk::PointRing:
    case Walk::Breathing:
      if (span < 0) return;
      step = span / 20;
      // Inclusive walks also place a point at the end of the span: 360 gives a step of 18 and 21
      // points, which closes the ring. The other two stop short of it, so a ribbon of span 90 has
      // 9 points and 8 quads.
      inclusive = true;
      break;
  }
  if (step <= 0) return;
  const float radius = r.radius;
  const int t = r.tilt;
  C3dVector prevBase, prevTop;
  int k = 0;
  for (int d = 0; inclusive ? d <= span : d < span; d += step) {
    int a = Wrap360(r.startAngle + d);
    // The closing point of a full circle reuses the start angle, so both ends of the ring meet
    // exactly.
    if (span == 360 && k == 20) a = Wrap360(r.startAngle);
    const float h = r.pointHeight[k];
    const float ca = CosDeg(a), sa = SinDeg(a);
    C3dVector base, top;
    switch (walk) {
      case Walk::Ribbon: {
        base = C3dVector(radius * ca, 0.0f, radius * sa);
        // Mirrors the point's angle to get the leaning direction. At angle 0 an even ring leans
        // toward +z and an odd one toward -z, so neighbouring records lean opposite ways.
        const int e = Wrap360((ringIndex % 2 == 0 ? 90 : 270) - a);
        const float hx = CosDeg(t) * h, hy = SinDeg(t) * h;
        top = base + C3dVector(CosDeg(e) * hx, -hy, SinDeg(e) * hx);
        // The two flag bytes hold a signed x and z shift, so a stored 200 moves the ribbon by -56.
        const C3dVector shift(static_cast<float>(static_cast<int8_t>(r.pointFlag[0])), 0.0f,
                              static_cast<float>(static_cast<int8_t>(r.pointFlag[1])));
        base += shift;
        top += shift;
        break;
      }
      case Walk::Fan:
        base = C3dVector(radius * ca, -r.height, radius * sa);
        break;
      case Walk::PointRing:
        base = C3dVector(radius * ca, 0.0f, radius * sa) + p.offset;
        break;
      case Walk::Breathing:
        base = C3dVector(radius * ca, 5.0f, radius * sa);
        break;
    }
    // Tilt splits the height into an outward part and an upward part: 90 stands the wall upright,
    // and smaller angles fold it outward.
    if (walk != Walk::Ribbon) top = base + C3dVector(CosDeg(t) * h * ca, -SinDeg(t) * h, CosDeg(t) * h * sa);
    if (d > 0) {
      const C3dVector quad[4] = {prevBase, base, top, prevTop};
      segment(p, r, ringIndex, k, quad, count, view);
    }
    prevBase = base;
    prevTop = top;
    // k stops at 20, the last point height in use. Integer steps can give more points than that (a
    // fan of span 120 steps by 5 and has 24), and the extra ones share height 20 and strip 19.
    if (k < 20) ++k;
  }
}

void PresetSegment(CEffectPrim& p, PrimRing& r, int, int k, const C3dVector q[4], int32_t* count,
                   const C3dMatrix& view) {
  p.AddPresetQuad(count, k - 1, r.alpha, q[0], q[1], q[2], q[3], view, 0);
}

void BreathingSegment(CEffectPrim& p, PrimRing& r, int, int k, const C3dVector q[4], int32_t* count,
                      const C3dMatrix& view) {
  // The guard avoids a modulo by zero when there are no textures, and the clamp keeps the slot
  // within a signed byte.
  const int slot = p.texCount > 0 ? r.ringFrame % p.texCount : 0;
  p.AddPresetQuad(count, k - 1, r.alpha, q[0], q[1], q[2], q[3], view, static_cast<int8_t>(std::clamp(slot, 0, 127)));
}

void PointRingSegment(CEffectPrim& p, PrimRing& r, int, int k, const C3dVector q[4], int32_t* count,
                      const C3dMatrix& view) {
  const bool dark = r.variant == 99;
  // Each quad takes one 21st of the texture: the first runs from 0 to 1/21, the twentieth from
  // 19/21 to 20/21.
  p.AddQuad(count, r.alpha, q[0], q[1], q[2], q[3], view, dark ? 99 : 0, 0, 1, dark ? 70 : 90, dark ? 70 : 90,
            dark ? 70 : 255, 0.0f, 1.0f, static_cast<float>(k - 1) / 21.0f, static_cast<float>(k) / 21.0f, 0);
}

void RenderArcs(CEffectPrim& p, const C3dMatrix& view, Walk walk, SegmentFn segment) {
  int32_t count = 0;
  for (int i = 0; i < 4; ++i) {
    PrimRing& r = p.ring[static_cast<size_t>(i)];
    if (r.active != 1) continue;
    // ProcessBreathingRingWall fills the heights from frame 1 on, so a record still counting up
    // from a negative start is not drawn.
    if (walk == Walk::Breathing && r.ringFrame <= 0) continue;
    WalkArc(p, r, i, walk, &count, view, segment);
  }
}

}  // namespace

// Starting from frame 0 and alpha 0, a ribbon reaches 90 at frame 9, then loses 1 a frame and is
// switched off at frame 99. One that runs out by frame 30 is reset but stays active.
bool ProcessArcRibbons(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    r.radius -= 0.01f;
    if (n < 10) {
      r.alpha = static_cast<int16_t>(std::min(r.alpha + 10, 32767));
    } else {
      const int before = r.alpha;
      r.alpha = static_cast<int16_t>(r.alpha - 1);
      if (before <= 1) {
        r.alpha = 0;
        r.radius = 20.0f;
        r.tilt = 90;
        if (n > 30) r.active = 0;
      }
    }
    // The frame is reduced modulo 360 by the table lookup.
    const float h = r.height * SinDeg(n);
    for (float& v : r.pointHeight) v = h;
  }
  return true;
}

// A negative start frame delays a record. Variant 1 starting at alpha 0 climbs to 110 in 11
// frames, holds until frame 20, then loses 2 a frame and is gone at frame 75.
bool ProcessFanWall(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int m = r.ringFrame;
    const int n = ++r.ringFrame;
    if (n <= 0) continue;
    r.startAngle = static_cast<int16_t>(r.startAngle + 5 >= 360 ? r.startAngle + 5 - 360 : r.startAngle + 5);
    int span = r.arcSpan + 3;
    int alpha = r.alpha;
    if (r.variant == 2) {
      span = std::min(span, 180);
      if (n > 50) alpha = std::max(alpha - 1, 0);
      if (n > 12) r.radius += 0.1f;
    } else {
      span = std::min(span, 120);
      if (r.variant == 1 && n > 20) {
        alpha = std::max(alpha - 2, 0);
        r.radius += 0.1f;
      }
    }
    if (n > 1400 && r.variant != 3) alpha = std::max(alpha - 3, 0);
    if (m < 11) alpha = r.variant == 2 ? alpha + 1 : std::min(alpha + 10, 250);
    r.arcSpan = static_cast<int16_t>(span);
    r.alpha = static_cast<int16_t>(std::clamp(alpha, -32768, 32767));
  }
  return true;
}

bool ProcessPointRingWall(CEffectPrim& p) {
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    r.ringFrame += 1;
    // The ring index is part of the step, so the four rings turn by 3, 4, 5 and 6 degrees a frame
    // and drift apart.
    int a = r.startAngle + k + 3;
    if (a >= 360) a -= 360;
    r.startAngle = static_cast<int16_t>(a);
    int alpha = r.alpha;
    if (r.ringFrame >= p.life - 40)
      alpha = std::max(alpha - 5, 0);
    else if (r.ringFrame < 40)
      alpha = std::min(alpha + 5, 180);
    if (p.posAdjust.x > 50.0f) {
      // The cap falls by 5 per unit beyond 50: 150 at x = 60 and zero from 90 on.
      const int cap = WholeOf(200.0f - 5.0f * (p.posAdjust.x - 50.0f));
      alpha = std::max(std::min(alpha, cap), 0);
    }
    r.alpha = static_cast<int16_t>(std::clamp(alpha, -32768, 32767));
    RiseRingHeights(r);
  }
  return true;
}

bool ProcessBreathingRingWall(CEffectPrim& p) {
  if (CTovEffect* owner = p.Owner()) p.pos = owner->pos;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    if (n <= 0) continue;
    r.tilt = static_cast<int16_t>(r.tilt - 1);
    r.radius += 0.07f;
    int alpha = r.alpha;
    if (r.tilt < 10) {
      r.tilt = 10;
      // With alpha at zero, a ring whose radius has passed 3.5 drops straight into the restart
      // below.
      alpha = 0;
    }
    // From the restart radius of 2.87, about 8 frames of growth bring alpha to about 80. Losing 3
    // a frame then takes some 27 more before the ring starts again.
    if (r.radius < 3.5f) {
      alpha += 10;
    } else {
      alpha -= 3;
      if (alpha < 1) {
        alpha = 0;
        r.radius = 2.87f;
        r.tilt = 74;
      }
    }
    r.alpha = static_cast<int16_t>(std::clamp(alpha, -32768, 32767));
    // Rings 0 and 1 swing a quarter turn apart. Rings 2 and 3 do the same at double speed.
    const int phi = k < 2 ? (n + 90 * k) % 360 : ((n + 45 * k) * 2) % 360;
    const float h = r.height;
    for (int j = 0; j <= 20; ++j) r.pointHeight[j] = h + 0.15f * h * RingHump(j) * SinDeg(phi);
  }
  return true;
}

void RenderArcRibbons(CEffectPrim& p, const C3dMatrix& view) { RenderArcs(p, view, Walk::Ribbon, PresetSegment); }
void RenderFanWall(CEffectPrim& p, const C3dMatrix& view) { RenderArcs(p, view, Walk::Fan, PresetSegment); }
void RenderPointRingWall(CEffectPrim& p, const C3dMatrix& view) {
  RenderArcs(p, view, Walk::PointRing, PointRingSegment);
}
void RenderBreathingRingWall(CEffectPrim& p, const C3dMatrix& view) {
  RenderArcs(p, view, Walk::Breathing, BreathingSegment);
}

}  // namespace prim_kinds
