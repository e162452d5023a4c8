// Small squares that always face the viewer at points each kind moves its
// own way: sparks circling a magic circle (27), fireflies that rise, fly off,
// twinkle and come back (52), rising motes (96), growing ice sticks (141), a
// wandering frost glow with ice blades (145) and glows hanging from a point
// (160).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/FacingSquareKinds.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// Moves a toward target by up or down per call and picks a new target once the old one is passed,
// so repeated calls swing a to and fro between 0 and 359. From a = 10 with target 12 and up = 3 it
// reaches 13, and the next target comes from p.R(13). Landing exactly on the target picks nothing
// yet; the following call takes the falling branch, which does.
void Wander(CEffectPrim& p, float& a, float& target, float up, float down) {
  if (target > a) {
    a = std::min(a + up, 359.0f);
    if (a > target) target = static_cast<float>(p.R(WholeOf(a)));
  } else {
    a = std::max(a - down, 0.0f);
    // At zero the target goes straight to 359, which also keeps p.R from being called with 0.
    if (target >= a) target = static_cast<float>(WholeOf(a) > 0 ? 359 - p.R(WholeOf(a)) : 359);
  }
}

// A facing square of size s turned by a, at a point.
void Facing(const CEffectPrim& p, float s, int a, const C3dVector& at, C3dVector c[4]) {
  // s is the distance from centre to corner, so a side is about 1.41 * s long. The 45 lines the
  // sides up with the axes at a = 0; a caller that passes its angle less 45 cancels it.
  for (int k = 0; k < 4; ++k) {
    const int w = Wrap360(a + 45 + 90 * k);
    c[k] = C3dVector(s * CosDeg(w), 0.0f, s * SinDeg(w));
  }
  // The corners are turned while still centred on the origin and moved to their point afterwards;
  // in the other order the position would be turned along with the square.
  FaceCamera(p, c);
  for (int k = 0; k < 4; ++k) c[k] += at;
}

void Emit(CEffectPrim& p, int32_t* count, const C3dVector c[4], int32_t alpha, Rgb colour, int16_t blend, int slot,
          uint8_t absolute, uint8_t depth, const C3dMatrix& view) {
  p.AddQuad(count, AlphaOf(alpha), c[0], c[1], c[2], c[3], view, blend, static_cast<int8_t>(std::clamp(slot, -1, 127)),
            absolute, colour.r, colour.g, colour.b, 0.0f, 1.0f, 0.0f, 1.0f, depth);
}

// Wraps by a single turn, which is enough while a starts in range and by is less than 360 either
// way.
void Orbit(float& a, float by) {
  a += by;
  if (a < 0.0f) a += 360.0f;
  // Has to follow the negative case: a tiny negative angle plus 360 rounds to exactly 360.0f, and
  // this step brings it back to 0.
  if (a >= 360.0f) a -= 360.0f;
  // NaN and infinity come through both wraps unchanged, so they are reset here before the next
  // sine is taken.
  if (!std::isfinite(a)) a = 0.0f;
}

// Maps spark s to its entry in point[]. Update and drawing both go through it, so they must keep
// sharing one table.
constexpr int kSpark[4] = {2, 0, 3, 1};

}  // namespace

// pointHeight[0] and [2] are wandering sway angles with their targets in [1] and [3], and [4] to
// [7] are the four orbit angles. One degree per call closes a circle in 360 calls.
bool ProcessCirclingSparks(CEffectPrim& p) {
  BillboardPreamble(p);
  FollowOwner(p);
  static constexpr float kSway[4][2] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    Wander(p, r.pointHeight[0], r.pointHeight[1], 1.0f, 1.0f);
    Wander(p, r.pointHeight[2], r.pointHeight[3], 1.0f, 1.0f);
    for (int s = 0; s < 4; ++s) {
      float& orbit = r.pointHeight[4 + s];
      Orbit(orbit, -1.0f);
      C3dVector& at = r.point[kSpark[s]];
      // x and z are rebuilt from the orbit angle on each call, so the sway added below stays an
      // offset of at most 2.5 per axis and does not pile up.
      at.x = 20.0f * SinOf(orbit);
      at.z = 20.0f * CosOf(orbit);
      // Up is negative y, so a spark at ground level circles without sway.
      if (at.y < 0.0f) {
        at.x += kSway[s][0] * 2.5f * SinOf(r.pointHeight[0]);
        at.z += kSway[s][1] * 2.5f * SinOf(r.pointHeight[2]);
      }
    }
  }
  return true;
}

void RenderCirclingSparks(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const bool green = r.pointFlag[1] == 2;
    for (int s = 0; s < 4; ++s) {
      const C3dVector& at = r.point[kSpark[s]];
      // The negated test skips a NaN height as well as points below the ground.
      if (!(at.y <= 0.0f)) continue;
      float alpha = green ? 150.0f : 130.0f;
      // Above one unit the alpha falls by 4 per unit of height: y = -11 gives 130 - 40 = 90, and
      // at y = -33.5 it reaches 0.
      if (at.y < -1.0f) alpha = std::max((at.y + 1.0f) * 4.0f + 130.0f, 0.0f);
      C3dVector c[4];
      Facing(p, r.radius, 0, at, c);
      Emit(p, &count, c, WholeOf(alpha), green ? Rgb{155, 255, 155} : Rgb{255, 255, 255}, 0, 0, 0, 0, view);
    }
  }
}

// pointFlag[1] is the phase: 0 climbs, 1 flies off. In flight radius is the speed, while arcSpan
// and tilt are the vertical and level angles of the path.
bool ProcessFireflies(CEffectPrim& p) {
  BillboardPreamble(p);
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int t = ++r.ringFrame;
    // Every third call the positions move along the chain 0, 2, 1, 3. The oldest is overwritten
    // first; starting at the head would spread one position over the whole chain. The renderer
    // draws point[2] as a ghost one to three calls behind.
    if (t % 3 == 0) {
      r.point[3] = r.point[1];
      r.point[1] = r.point[2];
      r.point[2] = r.point[0];
    }
    // Read as signed, so a delay can also bring the twinkle window forward.
    const int d = static_cast<int8_t>(r.pointFlag[2]);
    uint8_t twinkle = 0;
    if (t >= d + 160 && t <= d + 180) {
      // With d = 0, call 175 leaves 15 and shows slot 1, 177 shows slot 2 and 179 slot 1 again.
      // Adding 20 keeps the remainder positive when t is negative.
      const int m = ((t % 20) + 20) % 20;
      twinkle = m == 15 || m == 19 ? 1 : m == 17 ? 2 : 0;
    }
    r.pointFlag[3] = twinkle;
    r.startAngle = static_cast<int16_t>(Wrap360(r.startAngle + 5));
    C3dVector& at = r.point[0];
    if (r.pointFlag[1] == 0) {
      at.y -= 0.25f;
      if (t > 154) {
        r.pointFlag[1] = 1;
        r.alpha = 250;
      }
    } else {
      const int a = r.arcSpan, b = r.tilt;
      const float g = r.radius;
      // The constant 0.02 is a slow sink that remains once the speed has died away.
      at.y += SinDeg(a) * g + 0.02f;
      at.x += g * CosDeg(a) * CosDeg(b);
      at.z += g * CosDeg(a) * SinDeg(b);
      // Losing 2% per call limits the whole flight to 50 times the starting speed, so 0.4 carries
      // a firefly about 20 units.
      r.radius *= 0.98f;
      // The loss is one or two per call, so an alpha of 250 lasts between 125 and 250 calls.
      int alpha = r.alpha - 1 - (p.Rand() % 2 == 0 ? 1 : 0);
      r.alpha = static_cast<int16_t>(std::max(alpha, 0));
    }
    if (t > 2000) {
      r.ringFrame = 0;
      r.pointFlag[1] = 0;
      r.tilt = static_cast<int16_t>(p.R(360));
      at = p.pos - C3dVector(15.0f, 0.0f, 0.0f);
      // The speed must be set anew because the decay above has brought it close to zero by now.
      r.radius = 0.4f + static_cast<float>(p.R(100)) * 0.004f;
    }
  }
  return true;
}

void RenderFireflies(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  static constexpr Rgb kColours[5] = {{70, 70, 255}, {255, 70, 70}, {70, 255, 70}, {255, 255, 90}, {255, 70, 255}};
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    // The cap keeps a colour number above 4 inside the table.
    const Rgb colour = kColours[std::min<int>(r.pointFlag[0], 4)];
    const int twinkle = r.pointFlag[3];
    C3dVector c[4];
    Facing(p, r.height, r.startAngle - 45, r.point[0], c);
    if (twinkle)
      Emit(p, &count, c, r.alpha / 4, {255, 255, 255}, 0, twinkle, 1, 0, view);
    else
      Emit(p, &count, c, r.alpha, colour, 0, 0, 1, 0, view);
    // The ghost uses the older position, half a unit smaller and at half the alpha.
    Facing(p, r.height - 0.5f, r.startAngle - 45, r.point[2], c);
    if (twinkle)
      Emit(p, &count, c, r.alpha / 8, {255, 255, 255}, 0, twinkle, 1, 0, view);
    else
      Emit(p, &count, c, r.alpha / 2, colour, 0, 0, 1, 0, view);
  }
}

// There is no FollowOwner here, unlike the other kinds in the file. Starting from frame 0 and
// alpha 0, a mote gains 5 for 29 calls, reaching 145, then loses 2 per call and is gone 73 calls
// later.
bool ProcessRisingMotes(CEffectPrim& p) {
  BillboardPreamble(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    if (r.ringFrame < 30)
      r.alpha = static_cast<int16_t>(std::min(r.alpha + 5, 32767));
    else
      r.alpha = static_cast<int16_t>(std::max(r.alpha - 2, 0));
    Wander(p, r.pointHeight[0], r.pointHeight[1], 3.0f, 2.0f);
    Wander(p, r.pointHeight[2], r.pointHeight[3], 3.0f, 2.0f);
    C3dVector& at = r.point[2];
    if (at.y < 0.0f) {
      // This drift is added to the stored position and accumulates, so the path itself wanders.
      at.x += 0.03f * SinOf(r.pointHeight[0]);
      at.z += 0.03f * SinOf(r.pointHeight[2]);
    }
    // height holds the climb per call, not a size.
    at.y -= r.height;
  }
  return true;
}

void RenderRisingMotes(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    C3dVector c[4];
    Facing(p, r.radius, 0, r.point[2], c);
    // Only the first corner is tested, after the turn to the camera, to drop a mote that is still
    // below the ground.
    if (!(c[0].y <= 0.0f)) continue;
    const Rgb colour = r.pointFlag[0] == 2 ? Rgb{105, 105, 225} : r.pointFlag[0] == 3 ? Rgb{55, 55, 55}
                                                                                      : Rgb{255, 255, 255};
    Emit(p, &count, c, r.alpha, colour, 0, 0, 0, 0, view);
  }
}

bool ProcessFrostSticks(CEffectPrim& p) {
  BillboardPreamble(p);
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    // A negative starting frame delays the stick; nothing changes until the count passes zero.
    if (++r.ringFrame <= 0) continue;
    // startAngle is a growth value up to 100 here, not an angle. From 0 it takes 20 calls to fill,
    // and the fade begins on the 21st.
    if (r.startAngle + 5 > 100)
      r.alpha = static_cast<int16_t>(r.alpha - 2);
    else
      r.startAngle = static_cast<int16_t>(r.startAngle + 5);
    r.alpha = static_cast<int16_t>(std::clamp<int>(r.alpha, 0, 255));
    // Follows the primitive sideways but keeps the height stored in point[2].
    r.point[0] = C3dVector(p.pos.x, r.point[2].y, p.pos.z);
  }
  return true;
}

void RenderFrostSticks(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float R = r.radius, g = static_cast<float>(r.startAngle);
    const int a = r.arcSpan;
    const C3dVector along(CosDeg(Wrap360(a)), 0.0f, SinDeg(Wrap360(a)));
    const C3dVector side(CosDeg(Wrap360(a + 90)) * R / 2.0f, 0.0f, SinDeg(Wrap360(a + 90)) * R / 2.0f);
    // The far end stays put while the near end slides back through the centre: g = 0 gives no
    // length, g = 50 a length of R and g = 100 the full 2 * R.
    const C3dVector nearEnd = along * (R * (1.0f - g / 50.0f)), farEnd = along * R;
    C3dVector c[4] = {nearEnd - side, farEnd - side, farEnd + side, nearEnd + side};
    FaceCamera(p, c);
    for (C3dVector& v : c) v += r.point[0];
    Emit(p, &count, c, r.alpha, {100, 100, 255}, 0, r.pointFlag[0], 1, 1, view);
  }
}

// Ring 0 does two jobs: it carries the glow and the point all blades share, and it is also the
// first of the four blades.
bool ProcessFreezeCircle(CEffectPrim& p) {
  BillboardPreamble(p);
  FollowOwner(p);
  PrimRing& head = p.ring[0];
  if (head.active != 1) return true;
  const int old = head.ringFrame++;
  if (old < 200) head.alpha = static_cast<int16_t>(head.alpha + 1);
  for (int i = 0; i < 3; ++i) Wander(p, head.pointHeight[2 * i], head.pointHeight[2 * i + 1], 1.0f, 1.0f);
  // One degree every second call, so a turn about the centre takes 720 calls.
  if (head.ringFrame % 2 == 0) Orbit(head.pointHeight[6], 1.0f);
  const float* h = head.pointHeight;
  C3dVector centre(SinOf(h[0]), SinOf(h[4]), SinOf(h[2]));
  if (head.pointFlag[0] != 0) centre = centre * 0.5f;
  head.point[0] = centre + C3dVector(7.0f * SinOf(h[6]), h[7], 7.0f * CosOf(h[6]));
  Orbit(head.pointHeight[8], static_cast<float>(5 + p.R(5)));
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    // Ring 0 was already counted above; counting it again would run it at double speed.
    if (k > 0) r.ringFrame += 1;
    if (r.ringFrame <= 0) continue;
    r.arcSpan = static_cast<int16_t>(Wrap360(r.arcSpan + 1));
    // Each blade grows 2% per call and passes 6 on the 36th call after starting from 3. Then tilt,
    // which serves as its alpha, drops by 3 until it falls below 1, 67 steps from 200, and the
    // blade starts over at a new angle.
    r.height = std::clamp(r.height * 1.02f, -1.0e7f, 1.0e7f);
    if (r.height > 6.0f) {
      r.tilt = static_cast<int16_t>(r.tilt - 3);
      if (r.tilt < 1) {
        r.height = 3.0f;
        r.startAngle = static_cast<int16_t>(p.R(360));
        r.tilt = 200;
      }
    }
    // The drawn size breathes between 80% and 100% of height. The renderer goes by this value
    // alone and skips a blade while it is not above zero.
    r.pointHeight[12] = std::max(r.height * (0.9f + 0.1f * SinDeg(r.arcSpan)), 0.0f);
  }
  return true;
}

// The glow is two squares, one half as large inside the other, sharing the same wobble of up to 5%
// of R.
void RenderFreezeCircle(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  PrimRing& head = p.ring[0];
  if (head.active != 1 || head.alpha <= 0) return;
  const float R = head.radius, wobble = 0.05f * R * SinOf(head.pointHeight[8]);
  C3dVector c[4];
  Facing(p, R + wobble, -45, head.point[0], c);
  Emit(p, &count, c, head.alpha, {68, 42, 255}, 0, 0, 0, 0, view);
  Facing(p, R / 2.0f + wobble, -45, head.point[0], c);
  Emit(p, &count, c, head.alpha, {155, 155, 255}, 0, 0, 0, 0, view);
  static constexpr uint8_t kLevels[4] = {105, 35, 75, 5};
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    const float b = r.pointHeight[12];
    if (!(b > 0.0f)) continue;
    const int a = r.startAngle;
    // Each blade is an upright square of side b centred on the glow's point, running from b / 2
    // below it to b / 2 above. Blades keep their own heading and are not turned to the camera.
    const C3dVector one(CosDeg(Wrap360(a)) * b / 2.0f, b / 2.0f, SinDeg(Wrap360(a)) * b / 2.0f);
    const C3dVector two(CosDeg(Wrap360(a + 180)) * b / 2.0f, b / 2.0f, SinDeg(Wrap360(a + 180)) * b / 2.0f);
    const C3dVector up(0.0f, -b, 0.0f);
    C3dVector blade[4] = {head.point[0] + one, head.point[0] + two, head.point[0] + two + up, head.point[0] + one + up};
    r.point[3] = blade[0], r.point[1] = blade[1];
    Emit(p, &count, blade, r.tilt, {kLevels[k], kLevels[k], 255}, 0, 1, 0, 0, view);
  }
}

bool ProcessHangingGlows(CEffectPrim& p) {
  BillboardPreamble(p);
  FollowOwner(p);
  PrimRing& r = p.ring[0];
  if (r.active != 1) return true;
  r.ringFrame += 1;
  // Over the first 29 calls flag 31 can add 8 * 29 = 232, while other values gain 3 per call and
  // stop at 60.
  if (r.ringFrame < 30) r.alpha = static_cast<int16_t>(r.pointFlag[4] == 31 ? r.alpha + 8 : std::min(r.alpha + 3, 60));
  r.alpha = static_cast<int16_t>(std::clamp<int>(r.alpha, 0, 255));
  Orbit(r.pointHeight[8], 1.0f);
  r.point[0] = C3dVector(p.pos.x, r.point[2].y, p.pos.z);
  return true;
}

void RenderHangingGlows(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float type = r.pointHeight[10];
    // Offsets of the other three corners from the first. Corners 0 and 2 are opposite, as are 1
    // and 3, so each set is a rectangle: type 0 is a square, type 1 has sides of size and 1.73 *
    // size. Another type leaves all corners on one point.
    int d[3] = {0, 0, 0};
    if (type == 0.0f) d[0] = 90, d[1] = 180, d[2] = 270;
    else if (type == 1.0f) d[0] = 60, d[1] = 180, d[2] = 240;
    else if (type == 2.0f) d[0] = 130, d[1] = 180, d[2] = 310;
    const int kind = r.pointFlag[2];
    if (kind != 0 && kind != 3 && (kind < 19 || kind > 21)) continue;
    // The first pass has a steady size and the second pulses by 5% either way over it.
    for (int pass = 0; pass < 2; ++pass) {
      const float size = pass == 0 ? r.radius : r.radius * (1.0f + 0.05f * SinOf(r.pointHeight[8]));
      const int angles[4] = {r.arcSpan, r.arcSpan - d[0], r.arcSpan - d[1], r.arcSpan - d[2]};
      C3dVector c[4];
      float top = -1.0e30f;
      for (int k = 0; k < 4; ++k) {
        const int w = Wrap360(angles[k]);
        c[k] = C3dVector(size * CosDeg(w), 0.0f, size * SinDeg(w));
        top = std::max(top, c[k].z);
      }
      // Moves the corner with the largest z to zero before the turn, so both passes hang from the
      // same point and the pulse does not shift that edge.
      for (C3dVector& v : c) v.z -= top;
      FaceCamera(p, c);
      for (C3dVector& v : c) v += r.point[0];
      const int slot = r.pointFlag[0];
      switch (kind) {
        case 0:
        case 3: Emit(p, &count, c, r.alpha, {255, 255, 255}, 1, slot, 1, 0, view); break;
        case 19: Emit(p, &count, c, r.alpha, {205, 255, 205}, 0, slot, 1, 0, view); break;
        case 20:
          Emit(p, &count, c, r.alpha, {255, 5, 5}, 0, slot, 1, 0, view);
          Emit(p, &count, c, r.alpha, {255, 155, 155}, 0, slot, 1, 0, view);
          break;
        // Only kind 21 gets here, since the test above has dropped the rest.
        default: Emit(p, &count, c, r.alpha, {225, 255, 225}, 1, slot, 1, 0, view); break;
      }
    }
  }
}

}  // namespace prim_kinds
