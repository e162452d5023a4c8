// Fixed-shape quads in the world, one shape per ring record, not facing the
// camera: flat strips on the ground (55), an upright diamond (98), squares
// tumbling down like leaves (78), slanted blades moving outward (75), an open
// box whose walls rise and fall (37) and thin ray wedges (162).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Unit vector in the ground plane. The angle is wrapped first, so callers can pass sums such as b
// - 90 directly.
C3dVector Dir(int a) {
  const int w = Wrap360(a);
  return C3dVector(CosDeg(w), 0.0f, SinDeg(w));
}

// Adds one quad with slot 0 and the whole texture. Alpha comes in as a 32-bit value, so callers
// can pass divided values and leave the conversion to AlphaOf.
void Quad(CEffectPrim& p, int32_t* count, int32_t alpha, const C3dVector& c0, const C3dVector& c1,
          const C3dVector& c2, const C3dVector& c3, const C3dMatrix& view, int16_t blend, uint8_t absolute, uint8_t r,
          uint8_t g, uint8_t b, uint8_t depth) {
  p.AddQuad(count, AlphaOf(alpha), c0, c1, c2, c3, view, blend, 0, absolute, r, g, b, 0.0f, 1.0f, 0.0f, 1.0f, depth);
}

void AddAlpha(PrimRing& r, int by) { r.alpha = static_cast<int16_t>(std::clamp(r.alpha + by, -32768, 32767)); }

}  // namespace

bool ProcessGroundStrips(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    // From dark a strip reaches 80 at frame 20, holds through frame 50, then loses 2 a frame and
    // is gone at frame 90. It stays active, and rendering skips it.
    if (n <= 20) AddAlpha(r, 4);
    if (n > 50) r.alpha = static_cast<int16_t>(std::max(r.alpha - 2, 0));
  }
  return true;
}

void RenderGroundStrips(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const int b = r.tilt;
    const float e = r.height, f = r.pointHeight[0], m = r.radius;
    // The strip is 2m long in direction b and 2e wide, with its middle f away in direction b - 90.
    // For b = 90, e = 1, f = 10 and m = 5 it covers x from 9 to 11 and z from -5 to 5.
    const C3dVector in = Dir(b - 90) * (f - e), out = Dir(b - 90) * (f + e);
    Quad(p, &count, r.alpha, Dir(b) * m + in, Dir(b + 180) * m + in, Dir(b + 180) * m + out, Dir(b) * m + out, view, 1,
         0, 255, 255, 255, 0);
  }
}

bool ProcessUprightDiamond(CEffectPrim& p) {
  PrimRing& r = p.ring[0];
  if (r.active != 1) return true;
  const int n = ++r.ringFrame;
  // Growth runs for 49 frames, 4.9 units in all. Alpha gains 50 in each of the first five frames
  // and then falls by 3, so from dark it peaks at 250 and is gone 84 frames later, having grown
  // for most of that time.
  if (n < 50) r.radius += 0.1f;
  if (n <= 5)
    AddAlpha(r, 50);
  else
    r.alpha = static_cast<int16_t>(std::max(r.alpha - 3, 0));
  return true;
}

void RenderUprightDiamond(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const C3dVector& c = r.point[0];
    // One diagonal is vertical and the other lies level in the direction of tilt, both twice the
    // radius long, so the square stands on its point.
    const C3dVector side = Dir(r.tilt) * r.radius, up(0.0f, r.radius, 0.0f);
    Quad(p, &count, r.alpha, c + up, c - side, c - up, c + side, view, 0, 1, 60, 60, 255, 0);
  }
}

bool ProcessTumblingSquares(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.tilt = static_cast<int16_t>(Wrap360(r.tilt + 2));
    r.ringFrame += 1;
    C3dVector& at = r.point[0];
    // For this kind radius is the fall per frame, and height holds the size. y grows from the
    // negative start toward the ground at 0.
    at.y += r.radius;
    if (at.y > -10.0f) {
      AddAlpha(r, -10);
      if (r.alpha < 0) {
        r.alpha = 0;
        // arcSpan counts finished falls. Starting from 0, the first two are followed by a new
        // start and the third is the last. Afterwards the count still goes up with each frame,
        // hence the limit at the largest 16-bit value.
        r.arcSpan = static_cast<int16_t>(std::min(r.arcSpan + 1, 32767));
        if (r.arcSpan < 3) {
          at.x = static_cast<float>(p.R(101) - 50);
          at.z = static_cast<float>(p.R(101) - 50);
          at.y = static_cast<float>(-110 - p.R(50));
          // Setting the frame back to 0 is what lets the square brighten again at the end of this
          // function; after the last fall it is left alone, so the square stays dark.
          r.ringFrame = 0;
        }
      }
    }
    // Near the ground both this gain of 5 and the loss of 10 can apply in one frame, so a square
    // that lands within its first 60 frames fades at half pace.
    if (r.ringFrame < 60) r.alpha = static_cast<int16_t>(std::min(r.alpha + 5, 250));
  }
  return true;
}

void RenderTumblingSquares(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const float h = r.height;
    const float ct = CosDeg(r.tilt), st = SinDeg(r.tilt);
    const C3dVector& o = r.point[0];
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
      const int q = Wrap360(r.startAngle + 90 * k);
      // The corners form a square in the x-y plane, turned by startAngle and then tipped about the
      // x axis by tilt: upright at tilt 0, flat in the x-z plane at 90.
      c[k] = C3dVector(o.x + h * CosDeg(q), o.y + h * SinDeg(q) * ct, o.z + h * SinDeg(q) * st);
    }
    // Colour channels are kept as floats. Only the low 8 bits of the whole part are used, so 300
    // comes out as 44 and not as 255.
    const auto channel = [](float v) { return static_cast<uint8_t>(WholeOf(v) & 0xFF); };
    Quad(p, &count, r.alpha, c[0], c[1], c[2], c[3], view, 0, 0, channel(r.pointHeight[0]), channel(r.pointHeight[1]),
         channel(r.pointHeight[2]), 0);
  }
}

bool ProcessRisingBlades(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    r.pointHeight[0] += 1.0f;
    // pointHeight[0] is the gap between the owner and the blade's near end. It also times the
    // fade: once it exceeds 10, alpha drops by 2 a frame and the record ends when that goes below
    // 0.
    if (r.pointHeight[0] > 10.0f) {
      AddAlpha(r, -2);
      if (r.alpha < 0) {
        r.alpha = 0;
        r.active = 0;
      }
    }
    const bool slow = r.pointFlag[0] == 1;
    r.radius += slow ? 1.0f : 2.0f;
    // The height limit is tested before the step is added: slow blades grow by 0.2 to about 2, the
    // others by 0.4 to about 4, ten frames each from 0.
    if (r.height < (slow ? 2.0f : 4.0f)) r.height += slow ? 0.2f : 0.4f;
    if (r.ringFrame <= (slow ? 5 : 7)) AddAlpha(r, 5);
  }
  return true;
}

void RenderRisingBlades(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float in = r.pointHeight[0], w = r.radius, h = r.height;
    auto blade = [&](int q, float hin, float hout, int32_t alpha) {
      // A blade stands on the line from in to in + w, with its top edge rising outward from hin to
      // hout. The minus signs are there because up is negative y.
      const C3dVector d = Dir(q);
      Quad(p, &count, alpha, d * in, d * (in + w), d * (in + w) + C3dVector(0.0f, -hout, 0.0f),
           d * in + C3dVector(0.0f, -hin, 0.0f), view, 0, 0, 255, 255, 255, 0);
    };
    // Two lower blades at a third of the alpha, one degree to either side, soften the main one.
    // With h = 4 the main blade rises from 0.8 to 4 and these from 0.4 to 1.6.
    blade(r.startAngle - 1, 0.1f * h, 0.4f * h, r.alpha / 3);
    blade(r.startAngle, 0.2f * h, h, r.alpha);
    blade(r.startAngle + 1, 0.1f * h, 0.4f * h, r.alpha / 3);
  }
}

bool ProcessOpenBox(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    if (n < 10) {
      AddAlpha(r, 9);
    } else {
      AddAlpha(r, -1);
      if (r.alpha <= 0) {
        r.alpha = 0;
        // A box that starts dark reaches 81 at frame 9 and 0 at frame 90, the frame in which its
        // walls are highest. One that goes dark earlier is kept active until after frame 30.
        if (n > 30) r.active = 0;
      }
    }
    r.pointHeight[0] += 0.005f;
    r.pointHeight[1] += 0.005f;
    // The frame is read as whole degrees; the table reduces it modulo 360.
    r.pointHeight[2] = SinDeg(n) * r.height;
  }
  return true;
}

void RenderOpenBox(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float ct = CosDeg(r.startAngle), st = SinDeg(r.startAngle);
    const float w = r.pointHeight[0], d = r.pointHeight[1], h = r.pointHeight[2];
    // Half extents w and d turned by startAngle, one unit above the ground plane. The four points
    // go round the outline in order, which the wall loop depends on.
    const C3dVector c1(w * ct - d * st, -1.0f, w * st + d * ct), c2(w * ct + d * st, -1.0f, w * st - d * ct),
        c3(-w * ct + d * st, -1.0f, -w * st - d * ct), c4(-w * ct - d * st, -1.0f, -w * st + d * ct);
    // The corners are also written to the record, in the order c2, c3, c1, c4, which differs from
    // the floor array below; that is why the records are not const here.
    r.point[0] = c2, r.point[1] = c3, r.point[2] = c1, r.point[3] = c4;
    const C3dVector up(0.0f, -h, 0.0f);
    const C3dVector floor[4] = {c1, c2, c3, c4};
    for (int i = 0; i < 4; ++i) {
      const C3dVector& a = floor[i];
      // The modulo joins the last corner to the first and so closes the fourth wall.
      const C3dVector& b = floor[(i + 1) % 4];
      Quad(p, &count, r.alpha, a, b, b + up, a + up, view, 1, 0, 255, 255, 255, 0);
    }
    // The floor is added twice at half alpha, with the corners in opposite order, so each winding
    // direction has its quad.
    Quad(p, &count, r.alpha / 2, c1, c2, c3, c4, view, 0, 0, 255, 255, 255, 0);
    Quad(p, &count, r.alpha / 2, c4, c3, c2, c1, view, 0, 0, 255, 255, 255, 0);
  }
}

bool ProcessRayWedges(CEffectPrim& p) {
  FollowOwner(p);
  // Only the age advances. Alpha, angles and length keep the values the record was given.
  for (PrimRing& r : p.ring)
    if (r.active == 1) r.ringFrame += 1;
  return true;
}

void RenderRayWedges(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float ct = CosDeg(r.startAngle), st = SinDeg(r.startAngle), len = r.radius, h = r.pointHeight[0];
    auto outer = [&](int a) {
      const int w = Wrap360(a);
      // A point at angle a on a circle of radius len whose plane is tipped about the z axis by
      // startAngle: level at 0, upright at 90. h shifts the whole wedge along y.
      return C3dVector(ct * CosDeg(w) * len, st * CosDeg(w) * len + h, SinDeg(w) * len);
    };
    const C3dVector centre(0.0f, h, 0.0f);
    // The centre is passed twice, which folds the quad into a triangle 10 degrees wide at its
    // outer edge.
    Quad(p, &count, r.alpha, outer(r.tilt - 5), outer(r.tilt + 5), centre, centre, view, 0, 0, 0, 0, 255, 1);
  }
}

}  // namespace prim_kinds
