// Simple light shapes of a few quads per ring record: squares flying out along
// spherical directions while they spin (43), curtains standing between two
// ground points with a waving height (48), thin camera-facing rays (54), a
// dark square in four quarters inside a frame (71) and crossed needles that
// pulse in length (81).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// An angle kept as a float, advanced and wrapped below 360.
void Advance(float& a, float by) {
  // One subtraction is enough only for an angle already below 360 and a step of no more than 360:
  // 358 + 5 becomes 3.
  a += by;
  if (a >= 360.0f) a -= 360.0f;
}

// The sum is limited before it is narrowed, so it cannot wrap round in int16_t. It may still go
// below zero or above 255; a floor at zero is the caller's work.
void AddAlpha(PrimRing& r, int by) { r.alpha = static_cast<int16_t>(std::clamp(r.alpha + by, -32768, 32767)); }

}  // namespace

bool ProcessOrbitSquares(CEffectPrim& p) {
  BillboardPreamble(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    // A ring whose ringFrame starts below zero waits: it neither flies out nor brightens until the
    // count passes zero.
    if (n > 0) r.radius += r.pointHeight[0];
    const int kind = r.pointFlag[0];
    if (n >= 1 && n <= 10) {
      // Ten frames add 250, or 150 for kind 0. With the loss of 7 a frame from frame 26, a ring
      // that began at zero is gone at frame 61 or 47.
      AddAlpha(r, kind != 0 ? 25 : 15);
    } else if (n > 25) {
      AddAlpha(r, -7);
      if (r.alpha <= 0) r.alpha = 0;
    }
    // Kind 2 is turned to the camera when drawn, so it spins in its own plane through startAngle;
    // the other kinds turn about the vertical through pointHeight[2].
    if (kind == 2) {
      int spin = r.startAngle + 3;
      if (spin >= 360) spin -= 360;
      r.startAngle = static_cast<int16_t>(spin);
    }
    Advance(r.pointHeight[2], kind == 2 ? 3.0f : 5.0f);
  }
  return true;
}

void RenderOrbitSquares(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  struct Look {
    uint8_t r, g, b, depth;
  };
  static constexpr Look kLooks[8] = {{100, 150, 255, 0}, {250, 250, 155, 0}, {250, 100, 100, 0}, {50, 50, 255, 0},
                                     {255, 50, 50, 0},   {50, 255, 50, 0},   {250, 100, 100, 1}, {5, 5, 255, 1}};
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const int kind = r.pointFlag[0];
    // Kinds index the eight looks, so anything above 7 is skipped before the lookup.
    if (kind > 7) continue;
    const float d = r.radius;
    const int al = r.arcSpan, be = r.tilt;
    // arcSpan is the elevation and tilt the bearing: 0 and 0 point along +x, an elevation of 90
    // along +y.
    const C3dVector o(d * CosDeg(al) * CosDeg(be), d * SinDeg(al), d * CosDeg(al) * SinDeg(be));
    const float rr = r.pointHeight[1];
    const float gamma = r.pointHeight[2];
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
      const int a = Wrap360(r.startAngle + 90 * k);
      if (kind == 2)
        c[k] = C3dVector(CosDeg(a) * rr, 0.0f, SinDeg(a) * rr);
      else
        c[k] = C3dVector(CosOf(gamma) * CosDeg(a) * rr, SinDeg(a) * rr, SinOf(gamma) * CosDeg(a) * rr);
    }
    if (kind == 2) FaceCamera(p, c);
    // The offset is added after FaceCamera, so that the turn affects only the square's shape and
    // not where it stands.
    for (C3dVector& v : c) v += o + r.point[0];
    const Look& l = kLooks[kind];
    p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, 0, 0, 1, l.r, l.g, l.b, 0.0f, 1.0f, 0.0f, 1.0f, l.depth);
  }
}

bool ProcessLightCurtains(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    int wave = r.arcSpan + 2;
    // Kind 1 waves at 4 degrees a frame and repeats after 90 frames; the others take 2 degrees and
    // 180 frames.
    if (r.pointHeight[0] == 1.0f) wave += 2;
    wave = Wrap360(wave);
    r.arcSpan = static_cast<int16_t>(wave);
    // The height swings between 10 and 30 and never reaches zero, so a curtain does not collapse.
    r.height = SinDeg(wave) * 10.0f + 20.0f;
  }
  return true;
}

void RenderLightCurtains(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float x1 = r.point[0].x, z1 = r.point[0].z, x2 = r.point[2].x, z2 = r.point[2].z, h = r.height;
    uint8_t cr = 255, cg = 255, cb = 255;
    int16_t blend = 0;
    const float kind = r.pointHeight[0];
    if (kind == 1.0f) cr = 255, cg = 155, cb = 155, blend = 1;
    else if (kind == 2.0f) cr = 155, cg = 255, cb = 155, blend = 1;
    else if (kind == 3.0f) cr = 255, cg = 255, cb = 100;
    else if (kind == 4.0f) cr = 255, cg = 150, cb = 150;
    // The lower edge lies at y = 0 and the upper at -h, as negative y is up here. Only point[0]
    // and point[2] are used, and only their x and z.
    p.AddQuad(&count, r.alpha, C3dVector(x1, 0.0f, z1), C3dVector(x2, 0.0f, z2), C3dVector(x2, -h, z2),
              C3dVector(x1, -h, z1), view, blend, 0, 0, cr, cg, cb, 0.0f, 1.0f, 0.0f, 1.0f, 0);
  }
}

bool ProcessLightRays(CEffectPrim& p) {
  BillboardPreamble(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    // Alpha climbs by 180 in ten frames and holds to frame 20; the loss of 15 a frame then clears
    // it at frame 32 if it began at zero.
    if (n <= 10) AddAlpha(r, 18);
    if (n > 20) {
      AddAlpha(r, -15);
      if (r.alpha < 0) r.alpha = 0;
    }
  }
  return true;
}

void RenderLightRays(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float length = r.radius;
    // The first and last corners are both the origin, which folds the quad into a triangle with
    // its point at the centre. w is half the opening, so 3 gives a ray 6 degrees wide.
    auto wedge = [&](int w, int16_t alpha, uint8_t cr, uint8_t cg, uint8_t cb) {
      const int a = Wrap360(r.tilt - w), b = Wrap360(r.tilt + w);
      C3dVector c[4] = {C3dVector(), C3dVector(CosDeg(a) * length, 0.0f, SinDeg(a) * length),
                        C3dVector(CosDeg(b) * length, 0.0f, SinDeg(b) * length), C3dVector()};
      FaceCamera(p, c);
      p.AddQuad(&count, alpha, c[0], c[1], c[2], c[3], view, 0, 0, 0, cr, cg, cb, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    };
    // A narrow white ray at half alpha and a wider blue one at full alpha share the same axis,
    // giving a bright core with a coloured edge.
    wedge(3, static_cast<int16_t>(r.alpha / 2), 255, 255, 255);
    wedge(5, r.alpha, 130, 130, 255);
  }
}

bool ProcessFramedSquares(CEffectPrim& p) {
  BillboardPreamble(p);
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    // Brightening takes 255 frames from zero, and there is no fade-out in this step.
    if (r.alpha < 255) r.alpha += 1;
  }
  return true;
}

void RenderFramedSquares(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  uint8_t grey = 10;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    // The grey carries over to later rings: once a ring has flag 1, it and all after it use 30.
    // The test stands before the alpha test, so an invisible ring still sets it.
    if (r.pointFlag[0] == 1) grey = 30;
    if (r.alpha <= 0) continue;
    const float s = r.radius, f = s + 100.0f;
    auto quad = [&](int8_t slot, C3dVector c0, C3dVector c1, C3dVector c2, C3dVector c3) {
      C3dVector c[4] = {c0, c1, c2, c3};
      FaceCamera(p, c);
      p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, 1, slot, 0, grey, grey, grey, 0.0f, 1.0f, 0.0f, 1.0f,
                0);
    };
    // Each quarter starts at the centre and mirrors outward by its signs, so the same corner of
    // the picture meets in the middle four times.
    for (const auto& sign : {C3dVector(1, 0, 1), C3dVector(1, 0, -1), C3dVector(-1, 0, 1), C3dVector(-1, 0, -1)})
      quad(0, C3dVector(), C3dVector(0, 0, s * sign.z), C3dVector(s * sign.x, 0, s * sign.z),
           C3dVector(s * sign.x, 0, 0));
    // The four strips go round like a pinwheel, each covering one side and one corner of the
    // 100-unit frame. This fills the frame without gaps or overlaps.
    quad(1, C3dVector(s, 0, -s), C3dVector(f, 0, -s), C3dVector(f, 0, f), C3dVector(s, 0, f));
    quad(1, C3dVector(s, 0, s), C3dVector(s, 0, f), C3dVector(-f, 0, f), C3dVector(-f, 0, s));
    quad(1, C3dVector(-s, 0, s), C3dVector(-f, 0, s), C3dVector(-f, 0, -f), C3dVector(-s, 0, -f));
    quad(1, C3dVector(-s, 0, -s), C3dVector(-s, 0, -f), C3dVector(f, 0, -f), C3dVector(f, 0, -s));
  }
}

bool ProcessLightNeedles(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (static_cast<int8_t>(r.active) <= 0) continue;
    const int n = ++r.ringFrame;
    // Growth is by 2 percent a frame, so a radius of 5 needs 36 frames and ends just over 10,
    // while a radius of zero stays zero.
    if (r.radius < 10.0f) r.radius *= 1.02f;
    if (n > 500 && r.alpha > 0) r.alpha -= 1;
    // height serves as the pulse speed in degrees a frame. The sum is stored back as a whole
    // number, so a fraction is not carried into the next frame.
    int pulse = WholeOf(static_cast<float>(r.arcSpan) + r.height);
    if (pulse >= 360) pulse -= 360;
    r.arcSpan = static_cast<int16_t>(std::clamp(pulse, -32768, 32767));
  }
  return true;
}

void RenderLightNeedles(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    // The length runs from zero to twice the radius: a radius of 10 gives 20 at 90 degrees and
    // nothing at 270.
    const float length = r.radius + r.radius * SinDeg(r.arcSpan);
    const float reach = CosDeg(r.tilt) * length;
    const float hb = r.pointHeight[3];
    const C3dVector tip(CosDeg(r.startAngle) * reach, SinDeg(r.tilt) * length - hb, SinDeg(r.startAngle) * reach);
    // Only the low eight bits are kept, so a colour value of 256 turns into 0 instead of staying
    // bright.
    const auto channel = [](float v) { return static_cast<uint8_t>(WholeOf(v) & 0xFF); };
    const uint8_t cr = channel(r.pointHeight[0]), cg = channel(r.pointHeight[1]), cb = channel(r.pointHeight[2]);
    // Passing the tip twice makes each quad a triangle. The two bases lie along x and z, so a
    // needle seen edge-on in one is still visible in the other.
    p.AddQuad(&count, r.alpha, C3dVector(0.5f, -hb, 0.0f), tip, tip, C3dVector(-0.5f, -hb, 0.0f), view, 0, 0, 0, cr,
              cg, cb, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    p.AddQuad(&count, r.alpha, C3dVector(0.0f, -hb, 0.5f), tip, tip, C3dVector(0.0f, -hb, -0.5f), view, 0, 0, 0, cr,
              cg, cb, 0.0f, 1.0f, 0.0f, 1.0f, 0);
  }
}

}  // namespace prim_kinds
