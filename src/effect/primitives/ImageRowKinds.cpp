// Image rows and screen sweeps: one camera-facing picture repeated along a
// line. A widening beam of fourteen copies toward a point (133), one picture
// dashing along such a line with four fainter afterimages (134), and pictures
// sweeping sideways across the view while they bob, each asking an actor to
// launch a small effect where it is (109).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// kPulse, kShape, kActor and kOpacity index pointHeight; kSlot, kColour and kFlight index
// pointFlag. kShape and kActor share slot 10: the beam and the dash read it as a shape, the sweep
// as an actor id.
constexpr int kPulse = 8, kShape = 10, kActor = 10, kOpacity = 13;
constexpr int kSlot = 0, kColour = 2, kFlight = 5;

// The picture's corners on a circle of radius y by its shape, turned to the
// camera (any other shape puts all four at the spin angle).
void ShapeCorners(const CEffectPrim& p, const PrimRing& r, float y, C3dVector c[4]) {
  const float shape = r.pointHeight[kShape];
  int d[3] = {0, 0, 0};
  if (shape == 0.0f) d[0] = 90, d[1] = 180, d[2] = 270;
  else if (shape == 1.0f) d[0] = 60, d[1] = 180, d[2] = 240;
  else if (shape == 2.0f) d[0] = 130, d[1] = 180, d[2] = 310;
  const int a = r.arcSpan;
  // With a = 45, shape 0 gives 45, 315, 225 and 135 degrees, a square; shape 1 gives 45, 345, 225
  // and 165, an oblong.
  const int angles[4] = {Wrap360(a), Wrap360(a - d[0]), Wrap360(a - d[1]), Wrap360(a - d[2])};
  for (int k = 0; k < 4; ++k) c[k] = C3dVector(CosDeg(angles[k]) * y, 0.0f, SinDeg(angles[k]) * y);
  FaceCamera(p, c);
}

// Measured on the ground plane only; a difference in height does not count.
float DistanceTo(const CEffectPrim& p, const C3dVector& target) {
  const float dx = target.x - p.pos.x, dz = target.z - p.pos.z;
  return SqrtF(dx * dx + dz * dz);
}

void ClampAlpha(PrimRing& r) { r.alpha = static_cast<int16_t>(std::clamp<int>(r.alpha, 0, 255)); }

}  // namespace

// Only the first ring is stepped, while the draw walks all of them. Alpha gains 10 a frame and,
// from zero, is held at 255 from frame 26; after frame 80 it loses 3 a frame and reaches zero at
// frame 165.
bool ProcessImageBeam(CEffectPrim& p) {
  BillboardPreamble(p);
  PrimRing& r = p.ring[0];
  if (r.active != 1) return true;
  const int n = ++r.ringFrame;
  // The picture changes every fourth frame. Comparing with texCount before storing keeps the slot
  // in range, and leaves it at 0 when there are no pictures.
  if (n % 4 == 0) {
    const int slot = r.pointFlag[kSlot] + 1;
    r.pointFlag[kSlot] = static_cast<uint8_t>(slot >= p.texCount ? 0 : slot);
  }
  if (n < 30) r.alpha = static_cast<int16_t>(r.alpha + 10);
  if (n > 80) r.alpha = static_cast<int16_t>(r.alpha - 3);
  ClampAlpha(r);
  return true;
}

void RenderImageBeam(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  const int colour = p.ring[0].pointFlag[kColour];
  // The first ring's colour decides for the whole row; values other than 0, 3 and 4 draw nothing.
  if (colour != 0 && colour != 3 && colour != 4) return;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float d = DistanceTo(p, r.point[0]);
    const float s = r.radius;
    for (int i = 4; i <= 17; ++i) {
      const float fi = static_cast<float>(i);
      // The half-size widens faster than the copy number: copy 4 gets about 0.29 of the radius,
      // copy 17 about 1.53. The pulse adds at most 5 percent of the radius on top.
      const float y = (fi * s / 14.0f) * (fi + 46.0f) / 50.0f + 0.05f * s * SinOf(r.pointHeight[kPulse]);
      C3dVector c[4];
      ShapeCorners(p, r, y, c);
      // Dividing by 12 puts copy 4 a third of the way out, copy 12 at the full distance and copy
      // 17 well past it. The direction comes from tilt alone, so the row meets the point only if
      // tilt was set toward it.
      const C3dVector centre(p.pos.x + CosDeg(r.tilt) * d * fi / 12.0f, p.pos.y - 12.0f,
                             p.pos.z + SinDeg(r.tilt) * d * fi / 12.0f);
      for (C3dVector& v : c) v += centre;
      if (colour == 4) {
        // Each copy shows the picture after its neighbour's, so the animation runs along the row.
        // The texCount test avoids a modulo by zero, and the cap at 127 keeps the slot within
        // int8_t.
        const int slot = p.texCount > 0 ? (r.pointFlag[kSlot] + i) % p.texCount : 0;
        p.AddQuad(&count, r.alpha, c[1], c[0], c[3], c[2], view, 0, static_cast<int8_t>(std::min(slot, 127)), 1, 255,
                  150, 150, 0.0f, 1.0f, 0.0f, 1.0f, 0);
      } else {
        p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, 1, static_cast<int8_t>(r.pointFlag[kSlot]), 1, 255,
                  255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
      }
    }
  }
}

bool ProcessImageDash(CEffectPrim& p) {
  BillboardPreamble(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.arcSpan = static_cast<int16_t>(Wrap360(r.arcSpan + 1));
    const int old = r.ringFrame++;
    // The frame number before the increment is tested, so frames 1 to 9 add 25 each, 225 from
    // zero. After frame 40 the loss of 5 a frame takes 45 frames to clear that.
    if (old < 9) r.alpha = static_cast<int16_t>(r.alpha + 25);
    if (r.ringFrame > 40) r.alpha = static_cast<int16_t>(r.alpha - 5);
    ClampAlpha(r);
  }
  return true;
}

void RenderImageDash(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  static constexpr uint8_t kRedGreen[4] = {55, 105, 75, 85};
  const int colour = p.ring[0].pointFlag[kColour];
  // The colour indexes a table of four entries, so larger values must leave before the lookup.
  if (colour > 3) return;
  // A flight without length has no place along the line: nothing is drawn.
  const int length = static_cast<int8_t>(p.ring[0].pointFlag[kFlight]);
  if (length == 0) return;
  const uint8_t rg = kRedGreen[colour];
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    C3dVector c[4];
    ShapeCorners(p, r, r.radius * (1.0f + 0.05f * SinOf(r.pointHeight[kPulse])), c);
    const float d = DistanceTo(p, r.point[0]);
    for (int i = 0; i < 5; ++i) {
      // Each afterimage trails the one before by 2 units. With d = 60, length 20 and frame 5 the
      // copies stand at 15, 13, 11, 9 and 7. The floor at zero gathers them at the start in the
      // first frames, and nothing stops them at d, so they fly on past the point.
      const float t = std::max(d / static_cast<float>(length) * static_cast<float>(r.ringFrame) - 2.0f * i, 0.0f);
      const C3dVector centre(p.pos.x + CosDeg(r.tilt) * t, p.pos.y - 12.0f, p.pos.z + SinDeg(r.tilt) * t);
      // From a peak of 225 the four afterimages get 105, 85, 65 and 45; they vanish one by one,
      // the last first, while the leading picture fades.
      const int32_t alpha = i == 0 ? r.alpha : std::max(r.alpha - (5 + i) * 20, 0);
      p.AddQuad(&count, AlphaOf(alpha), c[1] + centre, c[0] + centre, c[3] + centre, c[2] + centre, view, 0,
                static_cast<int8_t>(r.pointFlag[kSlot]), 1, rg, rg, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
  }
}

bool ProcessScreenSweep(CEffectPrim& p) {
  BillboardPreamble(p);
  // The sweep stays centred on its owner; without one it keeps its last position.
  if (CTovEffect* owner = p.Owner()) p.pos = owner->pos;
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    float& opacity = r.pointHeight[kOpacity];
    // Ten frames bring a zero opacity to 200, and the fade after frame 170 empties it at frame
    // 210.
    if (n <= 10) opacity += 20.0f;
    if (n > 170) opacity = std::max(opacity - 5.0f, 0.0f);
    float& sweep = r.point[1].x;
    // The whole-number division makes the speed grow in steps: no movement before frame 30, one
    // degree a frame up to frame 59, then two, and so on until the angle stops at 359.
    sweep = std::min(sweep + static_cast<float>(n / 30), 359.0f);
    // An angle of 0 to 359 maps to x from -30 to 29 in whole units, while y swings between -60 and
    // -20.
    r.point[2] = C3dVector(static_cast<float>(WholeOf(sweep) / 6 - 30), -20.0f * SinOf(sweep) - 40.0f, 0.0f);
  }
  return true;
}

void RenderScreenSweep(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  const uint32_t playerId = p.PlayerAccountId();
  const int turn = p.ring[0].variant;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    C3dVector c[4];
    BillboardSquare(p, r.radius, c);
    // The sideways travel is turned by the first ring's variant, so all pictures cross along one
    // heading.
    const C3dVector o(CosDeg(turn) * r.point[2].x, r.point[2].y, SinDeg(turn) * r.point[2].x);
    for (C3dVector& v : c) v += o;
    // Written as a negated test so that a NaN height is skipped too. A skipped picture also queues
    // no launch.
    if (!(c[0].y <= 0.0f)) continue;
    if (r.ringFrame < 180) {
      const float id = r.pointHeight[kActor];
      // A float cannot hold every 32-bit id: 16777217 is stored as 16777216. Rounding the player's
      // id the same way before comparing lets the exact id be used for the player.
      const uint32_t target = static_cast<float>(playerId) == id ? playerId : static_cast<uint32_t>(WholeOf(id));
      // Made after the drawing, at the start of the next logic frame.
      p.QueueLaunch(target, 506, o);
    }
    p.AddQuad(&count, AlphaOf(r.pointHeight[kOpacity]), c[0], c[1], c[2], c[3], view, 0, 0, 0, 125, 125, 255, 0.0f,
              1.0f, 0.0f, 1.0f, 0);
  }
}

}  // namespace prim_kinds
