// Sparkle records: small camera-facing squares kept in the ring records'
// points: fountains that rise, fall or spread by mode (29), bubbles rising out
// of the ground (80), trios that rise, sink and drift (111) or burst out and
// slow down (115), and single sparkles hopping along a heading (94).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Sparkles A, B, C, D live in these points.
constexpr int kSparkle[4] = {2, 0, 3, 1};

struct Rgb {
  uint8_t r, g, b;
};

// Walks an angle toward its target and picks a new target once it gets there, which keeps the
// angle swinging within 0 to 359. With a = 100, target = 99 and down = 2, a becomes 98 and the new
// target is 359 less a draw below 98. A whole part of 0 must not reach the random draw, so the
// target is then 359.
void Wander(CEffectPrim& p, float& a, float& target, float down, float up) {
  if (target <= a) {
    a = std::max(a - down, 0.0f);
    if (a <= target) target = static_cast<float>(WholeOf(a) > 0 ? 359 - p.R(WholeOf(a)) : 359);
  } else {
    a = std::min(a + up, 359.0f);
    if (a > target) target = static_cast<float>(p.R(WholeOf(a)));
  }
}

// Pair i takes slots 2i and 2i + 1. Eight pairs fill slots 0 to 15; ProcessDriftSparks walks six,
// because slots 12 to 15 hold its opacities and its colour kind.
void WanderPairs(CEffectPrim& p, PrimRing& r, int pairs, float down, float up) {
  for (int i = 0; i < pairs; ++i) Wander(p, r.pointHeight[2 * i], r.pointHeight[2 * i + 1], down, up);
}

// The camera-facing square of the record's size at a point; h is the y of
// its first corner.
void SparkleSquare(const CEffectPrim& p, const PrimRing& r, const C3dVector& at, C3dVector c[4], float& h) {
  BillboardSquare(p, r.radius, c);
  for (int k = 0; k < 4; ++k) c[k] += at;
  h = c[0].y;
}

void Emit(CEffectPrim& p, int32_t* count, const C3dVector c[4], int32_t alpha, Rgb colour, int16_t blend,
          const C3dMatrix& view) {
  p.AddQuad(count, AlphaOf(alpha), c[0], c[1], c[2], c[3], view, blend, 0, 0, colour.r, colour.g, colour.b, 0.0f,
            1.0f, 0.0f, 1.0f, 0);
}

}  // namespace

bool ProcessSparkleFountain(CEffectPrim& p) {
  BillboardPreamble(p);
  FollowOwner(p);
  static constexpr float kSigns[3][4][2] = {
      {{1, -1}, {1, -1}, {1, -1}, {-1, 1}},  // m 14
      {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}},  // m 15
      {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}},  // other
  };
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    WanderPairs(p, r, 8, 2.0f, 3.0f);
    const int m = r.pointFlag[0];
    const int row = m == 14 ? 0 : m == 15 ? 1 : 2;
    for (int s = 0; s < 4; ++s) {
      C3dVector& at = r.point[kSparkle[s]];
      const float s1 = SinOf(r.pointHeight[4 * s]), s2 = SinOf(r.pointHeight[4 * s + 2]);
      const float sx = kSigns[row][s][0], sz = kSigns[row][s][1];
      const float v = r.height;
      if (m == 14) {
        if (at.y > -40.0f) at.x += sx * 0.1f * s1, at.z += sz * 0.1f * s2;
        // A sparkle that has fallen below the ground goes back to the top, 40 up. In this mode it
        // spreads sideways only once it has left that height.
        if (at.y > 0.0f) at = C3dVector(0.0f, -40.0f, 0.0f);
        at.y += v;
      } else if (m == 16) {
        if (at.y > 0.0f) at = C3dVector(static_cast<float>(p.R(35) - 17), -40.0f, 0.0f);
        at.y += v;
      } else if (m == 15) {
        at.x += sx * 0.1f * s1;
        at.z += sz * 0.1f * s2;
        const int x = std::abs(WholeOf(at.x)), z = std::abs(WholeOf(at.z));
        if (x > 10 || (x < 10 && z > 10)) {
          // Outside the centre the counter gains 5 a tick, and the renderer takes twice its value
          // off the opacity. It reaches 115, drawn at 25, and the next step returns the sparkle to
          // the centre at full strength.
          int counter = r.pointFlag[1 + s] + 5;
          if (counter > 119) {
            counter = 0;
            at.x = at.z = 0.0f;
          }
          r.pointFlag[1 + s] = static_cast<uint8_t>(counter);
        }
      } else {
        if (at.y < 0.0f) {
          at.x += sx * 0.15f * s1;
          at.z += sz * 0.15f * s2;
          const float top = s == 0 && m == 11 ? -50.0f : -30.0f;
          // A sparkle past its top restarts somewhere from 0 to 99 below the ground. The random
          // depth staggers the return of the four, and none drifts until it is above ground again.
          if (at.y < top) {
            if (m == 11) {
              at.x = static_cast<float>(p.R(15) - 8);
              at.z = static_cast<float>(p.R(15) - 8);
            } else {
              at.x = at.z = 0.0f;
            }
            at.y = static_cast<float>(p.R(100));
          }
        }
        at.y -= v;
      }
    }
  }
  return true;
}

bool ProcessRisingBubbles(CEffectPrim& p) {
  BillboardPreamble(p);
  static constexpr float kSigns[4][2] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    WanderPairs(p, r, 8, 1.0f, 1.0f);
    for (int s = 0; s < 4; ++s) {
      C3dVector& at = r.point[kSparkle[s]];
      if (at.y < 0.0f) {
        at.x += kSigns[s][0] * 0.01f * SinOf(r.pointHeight[4 * s]);
        at.z += kSigns[s][1] * 0.01f * SinOf(r.pointHeight[4 * s + 2]);
        if (at.y < -8.0f) {
          at.x = static_cast<float>(r.pointFlag[12] == 0 ? p.R(45) - 22 : p.R(25) - 12);
          at.y = static_cast<float>(p.R(30));
          at.z = static_cast<float>(p.R(11) - 5);
          // The restart box is wide in x and shallow in z; the swap lays it along z instead.
          if (r.pointFlag[11] == 1) std::swap(at.x, at.z);
        }
      }
      at.y -= r.height;
    }
  }
  return true;
}

void RenderSparkleRecords(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int m = r.pointFlag[0];
    // Bytes from 128 up count as negative here and take the first opacity rule, while the colour
    // switch below sees them unsigned and gives them its default colour.
    const int signedMode = static_cast<int8_t>(r.pointFlag[0]);
    for (int s = 0; s < 4; ++s) {
      C3dVector c[4];
      float h = 0.0f;
      SparkleSquare(p, r, r.point[kSparkle[s]], c, h);
      float alpha;
      if (signedMode <= 1 || (m == 11 && s > 0)) {
        // The fade ends where ProcessSparkleFountain restarts the sparkle: h = -25 gives 125 and h
        // = -30 gives 0. Sparkle 0 of mode 11 climbs to -50, so its fade starts 20 higher.
        alpha = h < -20.0f ? (h + 20.0f) * 25.0f + 250.0f : 250.0f;
      } else if (m == 11) {
        alpha = h < -40.0f ? (h + 40.0f) * 25.0f + 250.0f : 250.0f;
      } else if (m == 14 || m == 16) {
        // Falling sparkles are drawn at 100 from -40 down to -10, then start again from 150 and
        // reach 0 at the ground: h = -5 gives 75.
        alpha = h > -10.0f ? 150.0f - (h + 10.0f) * 15.0f : h < -40.0f ? 0.0f : 100.0f;
      } else if (m == 15) {
        alpha = 255.0f - 2.0f * static_cast<float>(r.pointFlag[1 + s]);
      } else {
        alpha = 50.0f;
        if (h < -4.0f) alpha = (h + 4.0f) * 15.0f + 50.0f;
        if (h > -0.5f) alpha = -100.0f * h;
      }
      const int32_t a = std::max(WholeOf(alpha), 0);
      // This mode fades by its counter and not by height, so it leaves before the ground test.
      if (m == 15) {
        const int colour = r.pointFlag[5];
        const Rgb rgb = colour == 7 ? Rgb{250, 70, 100} : colour == 8 ? Rgb{250, 250, 10} : Rgb{70, 120, 100};
        Emit(p, &count, c, a, rgb, 0, view);
        continue;
      }
      if (!(h <= 0.0f)) continue;
      switch (m) {
        // The same square goes out twice to show more strongly than one quad of this opacity.
        case 0: Emit(p, &count, c, a, {255, 255, 255}, 0, view), Emit(p, &count, c, a, {255, 255, 255}, 0, view); break;
        case 1: Emit(p, &count, c, a, {80, 80, 255}, 0, view), Emit(p, &count, c, a, {80, 80, 255}, 0, view); break;
        case 3: Emit(p, &count, c, a, {255, 255, 55}, 0, view); break;
        case 10:
        case 14: Emit(p, &count, c, a, {255, 255, 255}, 0, view); break;
        case 11:
          if (s == 0) Emit(p, &count, c, a, {155, 155, 155}, 0, view);
          break;
        default: Emit(p, &count, c, a, {70, 120, 100}, 0, view); break;
      }
    }
  }
}

bool ProcessDriftSparks(CEffectPrim& p) {
  BillboardPreamble(p);
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    WanderPairs(p, r, 6, 2.0f, 3.0f);
    // Slots 12 to 14 are the opacities of the three sparks. From 0 they gain 180 over ticks 1 to
    // 9, hold until tick 30, then lose 3 a tick and are gone at tick 90.
    for (int i = 12; i <= 14; ++i) {
      if (r.ringFrame < 10) r.pointHeight[i] += 20.0f;
      if (r.ringFrame > 30) r.pointHeight[i] = std::max(r.pointHeight[i] - 3.0f, 0.0f);
    }
    const float v = r.height;
    // The first spark climbs, the second sinks and the third keeps its height. Each drifts
    // sideways only while above ground, and the renderer hides it below.
    C3dVector& a = r.point[kSparkle[0]];
    if (a.y < 0.0f) a.x += SinOf(r.pointHeight[0]) * v, a.z += SinOf(r.pointHeight[2]) * v;
    a.y -= v;
    C3dVector& b = r.point[kSparkle[1]];
    if (b.y < 0.0f) b.x -= SinOf(r.pointHeight[4]) * v, b.z -= SinOf(r.pointHeight[6]) * v;
    b.y += v;
    C3dVector& c = r.point[kSparkle[2]];
    if (c.y < 0.0f) c.x += 1.2f * SinOf(r.pointHeight[8]) * v, c.z -= 1.2f * SinOf(r.pointHeight[10]) * v;
  }
  return true;
}

bool ProcessBurstSparks(CEffectPrim& p) {
  BillboardPreamble(p);
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    const float v = r.height;
    for (int s = 0; s < 3; ++s) {
      // The two angles form a direction of length 1, so each spark covers v a tick whatever its
      // heading. An elevation of 30 degrees with v = 2 climbs 1 and moves about 1.73 sideways.
      const float azimuth = r.pointHeight[4 * s], elevation = r.pointHeight[4 * s + 2];
      C3dVector& at = r.point[kSparkle[s]];
      at.y -= SinOf(elevation) * v;
      at.x += SinOf(azimuth) * CosOf(elevation) * v;
      at.z += CosOf(azimuth) * CosOf(elevation) * v;
    }
    if (r.ringFrame > 25) {
      // The speed shrinks after this tick's move. From here the sparks travel at most nine times
      // the old speed further, as 0.9 + 0.81 + ... adds up to 9.
      r.height *= 0.9f;
      for (int i = 12; i <= 14; ++i) r.pointHeight[i] = std::max(r.pointHeight[i] - 6.0f, 0.0f);
    }
  }
  return true;
}

void RenderSparkTrios(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    // The exact float comparisons rely on small whole numbers being stored exactly; any other
    // value leaves the record undrawn.
    const float kind = r.pointHeight[15];
    Rgb colours[3];
    if (kind == 0.0f) colours[0] = colours[1] = colours[2] = {80, 80, 255};
    else if (kind == 1.0f) colours[0] = colours[1] = colours[2] = {255, 200, 200};
    else if (kind == 2.0f) colours[0] = colours[1] = colours[2] = {255, 160, 160};
    else if (kind == 3.0f) colours[0] = colours[1] = colours[2] = {255, 120, 120};
    else if (kind == 4.0f) colours[0] = {40, 40, 255}, colours[1] = {10, 10, 255}, colours[2] = {70, 70, 255};
    else continue;
    for (int s = 0; s < 3; ++s) {
      C3dVector c[4];
      float h = 0.0f;
      SparkleSquare(p, r, r.point[kSparkle[s]], c, h);
      if (!(h <= 0.0f)) continue;
      Emit(p, &count, c, std::max(WholeOf(r.pointHeight[12 + s]), 0), colours[s], 0, view);
    }
  }
}

bool ProcessHopSparks(CEffectPrim& p) {
  BillboardPreamble(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    if (n <= 0) continue;
    // The doubled tick runs the sine from 0 to 180 degrees over 90 ticks, which makes one hop.
    // With a height of 0.2 the spark peaks 10 up at tick 45 and lands 18 along its heading at tick
    // 90.
    if (n <= 90) {
      C3dVector& at = r.point[2];
      at.x += CosDeg(r.tilt) * r.height;
      at.z += SinDeg(r.tilt) * r.height;
      at.y = r.point[0].y - 50.0f * r.height * SinDeg((2 * n) % 360);
    }
    if (n <= 25) r.alpha = static_cast<int16_t>(std::min(r.alpha + 2, 32767));
    // From 0 the opacity gains 50 by tick 25, then loses 1 a tick from tick 71 and is used up at
    // tick 120, so the spark fades on after it has landed.
    if (n > 70) r.alpha = static_cast<int16_t>(r.alpha - 1);
    if (r.alpha < 0) r.alpha = 0;
  }
  return true;
}

void RenderHopSparks(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    C3dVector c[4];
    float h = 0.0f;
    SparkleSquare(p, r, r.point[2], c, h);
    Emit(p, &count, c, r.alpha, {255, 255, 255}, 1, view);
  }
}

}  // namespace prim_kinds
