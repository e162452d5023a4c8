// Closed surfaces of many quads: a five-sided prism between two rings (66),
// the ten-sided funnel's motion (129; its drawing is the round kinds'),
// seven rainbow bands along an elliptic arc (93), and three-sided tubes along
// a path kept as 21 angles: a trail bouncing forward in ever smaller hops
// (70) and a crackling arc (101).
#include <cmath>

#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Gives a unit vector in the ground plane, with y at 0 so that adding it never changes a height.
// Angles are wrapped first because callers pass sums beyond a full turn, such as startAngle + 360.
C3dVector Dir(int a) {
  const int w = Wrap360(a);
  return C3dVector(CosDeg(w), 0.0f, SinDeg(w));
}

// Stops at the limits of int16_t instead of wrapping around. It lets alpha go below 0, so the
// callers set their own lower limit.
void AddAlpha(PrimRing& r, int by) { r.alpha = static_cast<int16_t>(std::clamp(r.alpha + by, -32768, 32767)); }

// Takes off one turn at most: 365 becomes 5, but 800 becomes 440. Negative angles are left alone.
void TurnBelow360(PrimRing& r) {
  if (r.startAngle >= 360) r.startAngle = static_cast<int16_t>(r.startAngle - 360);
}

struct Rgb {
  uint8_t r, g, b;
};

// The three faces of a tube segment between the points a and b; the ring
// around a point lies across the segment's own direction. colourOf() gives
// each face its colour, in the order the faces are drawn.
template <class ColourOf>
void TubeSegment(CEffectPrim& p, int32_t* count, const C3dVector& a, const C3dVector& b, float rho, int32_t alpha,
                 ColourOf colourOf, const C3dMatrix& view) {
  // Only x and z decide the direction, so the ring stays upright even where the segment climbs or
  // falls.
  const int across = Wrap360(VecToDegree(b.x - a.x, b.z - a.z) + 90);
  C3dVector ringA[4], ringB[4];
  for (int j = 0; j < 4; ++j) {
    // The fourth corner, at 360 degrees, repeats the first and closes the tube. With rho 2 the
    // first corner lies 2 to the side at height 0, the second 1 to the other side and about 1.73
    // along y.
    const int q = 120 * j;
    const C3dVector o(CosDeg(q) * rho * CosDeg(across), SinDeg(q) * rho, CosDeg(q) * rho * SinDeg(across));
    ringA[j] = a + o;
    ringB[j] = b + o;
  }
  for (int j = 1; j <= 3; ++j) {
    const Rgb colour = colourOf();
    p.AddQuad(count, AlphaOf(alpha), ringA[j - 1], ringA[j], ringB[j], ringB[j - 1], view, 0, 0, 1, colour.r,
              colour.g, colour.b, 0.0f, 1.0f, 0.0f, 1.0f, 0);
  }
}

}  // namespace

bool ProcessPentaPrism(CEffectPrim& p) {
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    // Read as signed, so values from 128 to 255 count as inactive too. The drawing asks for
    // exactly 1, hence a ring with another positive value is stepped but not drawn.
    if (static_cast<int8_t>(r.active) <= 0) continue;
    TurnBelow360(r);
    const int n = ++r.ringFrame;
    const int mode = r.pointFlag[0];
    if (mode == 13) {
      if (n <= 40) AddAlpha(r, 1);
    } else if (mode >= 11) {
      // Starting at alpha 0, the ring reaches 40 on call 40, holds until call 140 and is back at 0
      // on call 180. Mode 13 above has only the rise.
      if (n <= 40) AddAlpha(r, 1);
      if (n > 140) AddAlpha(r, -1);
    }
    if (mode >= 11 && r.alpha < 0) r.alpha = 0;
    // Computed from the stored base each time, so the swing cannot drift. The angle gains one
    // degree every second call: n = 180 gives 90 degrees and +0.5, and a full swing takes 720
    // calls.
    if (k == 1 || k == 3) r.height = r.pointHeight[0] + 0.5f * SinDeg((n % 720) / 2);
  }
  return true;
}

void RenderPentaPrism(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const Rgb colour = r.pointFlag[0] == 13 ? Rgb{80, 80, 255} : Rgb{230, 255, 230};
    C3dVector prevLow, prevHigh;
    // Six corners make five faces: i = 0 only supplies the first edge, and i = 5 lands on the
    // starting angle again.
    for (int i = 0; i <= 5; ++i) {
      const C3dVector d = Dir(r.startAngle + 72 * i) * r.height;
      const C3dVector low = r.point[1] + d, high = r.point[3] + d;
      if (i >= 1)
        p.AddQuad(&count, r.alpha, prevLow, low, high, prevHigh, view, 0, 0, 1, colour.r, colour.g, colour.b, 0.0f,
                  1.0f, 0.0f, 1.0f, 0);
      prevLow = low;
      prevHigh = high;
    }
  }
}

bool ProcessFunnel(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (static_cast<int8_t>(r.active) <= 0) continue;
    TurnBelow360(r);
    // The old value is compared below, so old < 40 covers calls 1 to 40, the same rise as in
    // ProcessPentaPrism.
    const int old = r.ringFrame++;
    if (r.pointFlag[0] == 11) {
      if (old < 40) AddAlpha(r, 1);
      if (r.ringFrame > 140) AddAlpha(r, -1);
      if (r.alpha < 0) r.alpha = 0;
    }
    r.height = r.pointHeight[0] + 0.1f * SinDeg(r.ringFrame % 360);
  }
  return true;
}

bool ProcessRainbowBands(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (static_cast<int8_t>(r.active) <= 0) continue;
    const int old = r.ringFrame++;
    // Calls 1 to 180 brighten, calls 181 to 360 dim, and both turn the arc by one degree, one full
    // turn in all. After that the ring rests.
    if (old < 180) {
      AddAlpha(r, 1);
      r.startAngle = static_cast<int16_t>(r.startAngle + 1);
    } else if (r.ringFrame <= 360) {
      AddAlpha(r, -1);
      r.startAngle = static_cast<int16_t>(r.startAngle + 1);
    }
    // The upper limit can leave a rest: a start at 100 reaches 250 after 150 calls, holds there,
    // and ends at 70 after the 180 dimming calls.
    r.alpha = static_cast<int16_t>(std::clamp<int>(r.alpha, 0, 250));
    if (r.tilt >= 360) r.tilt = static_cast<int16_t>(r.tilt - 360);
  }
  return true;
}

void RenderRainbowBands(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  static constexpr Rgb kBands[7] = {{255, 0, 0},   {255, 126, 0}, {255, 255, 0}, {0, 255, 0},
                                    {0, 0, 255},   {115, 50, 200}, {255, 0, 255}};
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0 || r.arcSpan < 0) continue;
    // Whole division: a span of 180 gives 9. A step of 0 would keep t from advancing in the loop
    // below.
    const int step = r.arcSpan / 20;
    // A span below 20 degrees has no step: nothing to draw.
    if (step <= 0) continue;
    const float radius = r.radius;
    const int tilt = r.tilt;
    auto at = [&](float f, int a) {
      const int w = Wrap360(a);
      return C3dVector(f * radius * CosDeg(w) * CosDeg(tilt), 2.0f * f * radius * SinDeg(w),
                       f * radius * CosDeg(w) * SinDeg(tilt));
    };
    for (int k = 0; k < 7; ++k) {
      // The inner edge of one band is the outer edge of the next, so no gap shows: band 0 runs
      // from 1.0 to 0.95, band 6 from 0.70 to 0.65.
      const float f1 = 1.0f - 0.05f * static_cast<float>(k), f2 = 1.0f - 0.05f * static_cast<float>(k + 1);
      int segment = 0;
      for (int t = 0; t <= r.arcSpan; t += step) {
        const int a1 = r.startAngle + t, a2 = a1 + step;
        p.AddStripQuad(&count, segment, r.alpha, at(f1, a2), at(f2, a2), at(f2, a1), at(f1, a1), view, 0,
                       kBands[k].r, kBands[k].g, kBands[k].b);
        if (segment < 20) ++segment;
      }
    }
  }
}

bool ProcessBounceTrail(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    if (n > 35) r.alpha = static_cast<int16_t>(std::max(r.alpha - 5, 0));
    // The first entry is the phase within a hop, 0 to 180 degrees. From 0, the 23rd call reaches
    // 184, which counts one hop and carries 4 over.
    r.pointHeight[0] += 8.0f;
    if (r.pointHeight[0] > 180.0f) {
      r.pointFlag[0] = static_cast<uint8_t>(r.pointFlag[0] + 1);
      r.pointHeight[0] -= 180.0f;
    }
    // Runs from the end down so that each entry takes its neighbour's old value; going upward
    // would spread entry 0 over the whole history.
    for (int i = 20; i >= 1; --i) {
      r.pointHeight[i] = r.pointHeight[i - 1];
      r.pointFlag[i] = r.pointFlag[i - 1];
    }
  }
  return true;
}

void RenderBounceTrail(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0 || r.ringFrame <= 0) continue;
    const float hop = r.radius;
    auto point = [&](int j) {
      const int hops = std::clamp<int>(static_cast<int8_t>(r.pointFlag[j]), 0, 127);
      float d = 0.0f, f = 1.0f;
      // Each finished hop covers 2 * hop * f, and f shrinks to 0.7 of itself. With hop 10 and two
      // finished hops, d is 20 + 14 = 34 and f is 0.49.
      for (int k = 0; k < hops; ++k, f *= 0.7f) d += 2.0f * hop * f;
      const float a = r.pointHeight[j];
      // At 180 degrees this adds exactly 2 * hop * f, the length of a finished hop, so the path
      // does not jump when the hop count rises.
      if (a > 0.0f) d += hop * f * (a / 90.0f);
      return r.point[0] + Dir(r.tilt) * d + C3dVector(0.0f, -1.5f * hop * f * SinOf(a), 0.0f);
    };
    for (int s = 0; s < 20; ++s) {
      // Segments further back are fainter, so the first one at 0 or below ends the loop: alpha 60
      // draws 12 segments.
      const int32_t alpha = r.alpha - 5 * s;
      if (alpha <= 0) break;
      const uint8_t ramp = static_cast<uint8_t>((10 + 7 * s) & 0xFF), ramp2 = static_cast<uint8_t>((60 + 7 * s) & 0xFF);
      const Rgb colour = r.variant == 2 ? Rgb{255, ramp2, ramp2} : r.variant == 8 ? Rgb{ramp, ramp, 255}
                                                                                   : Rgb{255, 200, ramp};
      TubeSegment(p, &count, point(s), point(s + 1), r.height, alpha, [colour] { return colour; }, view);
    }
  }
}

bool ProcessCrackleArc(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    r.radius += 0.4f;
    if (r.radius > 15.0f) AddAlpha(r, -2);
    if (n <= 25) AddAlpha(r, 5 + p.R(4));
    if (r.alpha < 0) r.alpha = 0;
    // The whole path is laid down on the first call. With phases at 0 and 20 points, entries 1 to
    // 20 end up as 180 down to 9; the 21st repetition would give 189, so it is capped and skips
    // the shift.
    if (n == 1) {
      const int points = std::clamp(WholeOf(r.point[1].y), 0, 20);
      for (int rep = 0; rep < 21; ++rep) {
        r.pointHeight[0] += 9.0f;
        if (r.pointHeight[0] > 180.0f) {
          r.pointHeight[0] = 180.0f;
          continue;
        }
        for (int i = points; i >= 1; --i) {
          r.pointHeight[i] = r.pointHeight[i - 1];
          r.pointFlag[i] = r.pointFlag[i - 1];
        }
      }
    }
  }
  return true;
}

void RenderCrackleArc(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    // The history holds 21 points.
    const int points = std::clamp(WholeOf(r.point[1].y), 0, 21);
    // One offset per point, so neighbouring segments meet at the same shaken end. It is drawn
    // before the visibility test, so hidden rings use up random numbers as well.
    C3dVector jitter[21] = {};
    for (int j = 0; j < points; ++j)
      jitter[j] = C3dVector(static_cast<float>(p.R(7)) * 0.1f - 0.3f, static_cast<float>(p.R(7)) * 0.1f - 0.3f,
                            static_cast<float>(p.R(7)) * 0.1f - 0.3f);
    if (r.active != 1 || r.alpha <= 0 || r.ringFrame <= 0) continue;
    const float hop = r.radius, lift = r.point[1].x;
    auto point = [&](int j) {
      const float a = r.pointHeight[j];
      const float d = a > 0.0f ? a / 90.0f * hop : 0.0f;
      const C3dVector dir = Dir(r.tilt);
      return r.point[0] + C3dVector(dir.x * d, -2.0f - SinOf(a) * hop * lift, dir.z * d) + jitter[j];
    };
    // Uses points 1 to 19, which stays inside both the history and the jitter array.
    for (int s = 1; s <= 18; ++s) {
      const int32_t alpha = r.alpha - 5 * s;
      if (alpha <= 0) break;
      // Colour mode 3 draws new random values for each face.
      const Rgb ramp{static_cast<uint8_t>(6 * s), static_cast<uint8_t>(6 * s), 255};
      const bool crackling = r.arcSpan == 3;
      auto colourOf = [&p, ramp, crackling] {
        return crackling ? Rgb{static_cast<uint8_t>(200 + p.R(50)), static_cast<uint8_t>(p.R(100)), 255} : ramp;
      };
      TubeSegment(p, &count, point(s), point(s + 1), r.height, alpha, colourOf, view);
    }
  }
}

}  // namespace prim_kinds
