// Camera-facing orbs, flashes and glow stacks: an orb circling its owner in
// coloured layers (32), a spinning orb with a breathing second layer (138),
// an orb with a soft halo that breathes (171), a large flash square (172), a
// wall of sixty tiles (72) and a stack of ten growing glow layers (131).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Indices into pointHeight. Slots 0 to 5 before them hold three wandering angles, each followed by
// its target.
constexpr int kOrbit = 6, kHeight = 7, kPulse = 8, kPingPong = 9, kTight = 10;

void Preamble(CEffectPrim& p) {
  BillboardPreamble(p);
  if (CTovEffect* owner = p.Owner()) p.pos = owner->pos;
}

// Wraps once only, so the angle must start below 360 and the step must not exceed 360.
void WrapAdd(float& a, float by) {
  a += by;
  if (a >= 360.0f) a -= 360.0f;
}

// Moves the angle one degree a frame toward its target and draws a new target when it gets there,
// which gives a drift without a fixed period. The angle stays within 0 to 359.
void Wander(CEffectPrim& p, float& a, float& target) {
  if (target > a) {
    a = std::min(a + 1.0f, 359.0f);
    if (a > target) target = static_cast<float>(p.R(WholeOf(a)));
  } else {
    a = std::max(a - 1.0f, 0.0f);
    // At an angle of zero the target is set straight to 359, so R is not asked for a number out of
    // zero. The rising branch needs no such test, as its angle is at least 1 by then.
    if (target >= a) target = static_cast<float>(WholeOf(a) > 0 ? 359 - p.R(WholeOf(a)) : 359);
  }
}

void WanderAll(CEffectPrim& p, PrimRing& r) {
  for (int i = 0; i < 3; ++i) Wander(p, r.pointHeight[2 * i], r.pointHeight[2 * i + 1]);
}

// Puts the orb on a circle around the owner and adds a small drift of size k on each axis. With a
// distance of 7, an orbit angle of 0 gives z = 7 and 90 gives x = 7. The result goes to point[0],
// which the draw methods read.
void OrbOffset(PrimRing& r, float k, float distance) {
  const float* h = r.pointHeight;
  C3dVector o(k * SinOf(h[0]), k * SinOf(h[4]), k * SinOf(h[2]));
  o.x += distance * SinOf(h[kOrbit]);
  o.z += distance * CosOf(h[kOrbit]);
  o.y += h[kHeight];
  r.point[0] = o;
}

struct Rgb {
  uint8_t r, g, b;
};

// A square of half-diagonal R with its corners at a, a + 90, a + 180 and
// a + 270 degrees, turned to the camera and moved by the offset.
void FacingSquare(const CEffectPrim& p, float radius, int a, const C3dVector& at, C3dVector c[4]) {
  for (int k = 0; k < 4; ++k) {
    const int w = Wrap360(a + 90 * k);
    c[k] = C3dVector(CosDeg(w) * radius, 0.0f, SinDeg(w) * radius);
  }
  FaceCamera(p, c);
  // Added after the turn to the camera; before it, the turn would swing the whole orb around the
  // effect's position.
  for (int k = 0; k < 4; ++k) c[k] += at;
}

void Emit(CEffectPrim& p, int32_t* count, const C3dVector c[4], int32_t alpha, Rgb colour, int16_t blend, int slot,
          const C3dMatrix& view) {
  // The slot is limited before narrowing to int8_t, so a large number cannot turn into an
  // unrelated negative one.
  p.AddQuad(count, AlphaOf(alpha), c[0], c[1], c[2], c[3], view, blend,
            static_cast<int8_t>(std::clamp(slot, -1, 127)), 0, colour.r, colour.g, colour.b, 0.0f, 1.0f, 0.0f, 1.0f,
            0);
}

}  // namespace

bool ProcessOrbitOrb(CEffectPrim& p) {
  Preamble(p);
  PrimRing& r = p.ring[0];
  if (r.active != 1) return true;
  const int old = r.ringFrame++;
  const int n = r.ringFrame;
  // One step a frame for 200 frames, so an orb starting at zero settles at 200 and is never fully
  // opaque.
  if (old < 200) r.alpha = static_cast<int16_t>(std::min(r.alpha + 1, 32767));
  WanderAll(p, r);
  const int v = r.pointFlag[0];
  float& orbit = r.pointHeight[kOrbit];
  // Kinds 0 and from 20 up circle in 360 frames, kinds 1 to 9 in 720. Kinds 10 to 19 step every (v
  // - 9)th frame, a divisor of at least 1: kind 12 needs 1080 frames in variant 0, but only 72 in
  // variant 1 with its 15-degree steps.
  if (v == 0 || v >= 20) {
    orbit += 1.0f;
  } else if (v >= 10) {
    if (p.variant == 0) {
      if (n % (v - 9) == 0) orbit += 1.0f;
      r.radius = 6.0f;
      r.pointHeight[kHeight] = -15.0f;
    } else if (p.variant == 1) {
      if (n % (v - 9) == 0) orbit += 15.0f;
      // This variant rises slowly by 0.1 a frame up to -30 while it swells to a radius of 10;
      // variant 0 sets both to fixed values each frame.
      r.pointHeight[kHeight] = std::max(r.pointHeight[kHeight] - 0.1f, -30.0f);
      r.radius = std::min(r.radius + 0.02f, 10.0f);
    }
  } else if (n % 2 == 0) {
    orbit += 1.0f;
  }
  if (orbit >= 360.0f) orbit -= 360.0f;
  const bool tight = r.pointHeight[kTight] == 1.0f;
  // The tight mark overrides the kind, giving drift 0.7 on a circle of 5.5 instead of 7.
  const float k = tight ? 0.7f : (v >= 1 && v <= 19) ? 0.5f : 1.0f;
  OrbOffset(r, k, tight ? 5.5f : 7.0f);
  // The random part of the step makes the breathing uneven, so orbs side by side do not pulse in
  // time.
  WrapAdd(r.pointHeight[kPulse], static_cast<float>(5 + p.R(5)));
  return true;
}

void RenderOrbitOrb(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  PrimRing& r = p.ring[0];
  if (r.active != 1 || r.alpha <= 0) return;
  const int v = r.pointFlag[0];
  const float s = r.radius, wobble = 0.05f * s * SinOf(r.pointHeight[kPulse]);
  // The wobble is added after scaling, so each layer grows by the same amount and small layers
  // breathe more strongly for their size.
  auto layer = [&](float k, Rgb colour, int32_t alpha, int16_t blend) {
    C3dVector c[4];
    FacingSquare(p, k * s + wobble, 0, r.point[0], c);
    Emit(p, &count, c, alpha, colour, blend, 0, view);
  };
  // The wide glows are queued before the body and the core, from the largest layer down to the
  // smallest.
  if (v == 21) {
    layer(3.0f, {0, 0, 255}, r.alpha / 2, 0);
    layer(1.7f, {0, 0, 255}, r.alpha, 0);
  }
  if (v == 20) layer(1.3f, {0, 0, 255}, r.alpha, 0);
  Rgb body{0, 0, 255}, core{255, 255, 0};
  switch (v) {
    case 1: body = {68, 42, 30}, core = {255, 255, 255}; break;
    case 10: body = {255, 50, 50}, core = {255, 50, 50}; break;
    case 11: body = {200, 200, 50}, core = {200, 200, 50}; break;
    case 12: body = {50, 50, 255}, core = {50, 50, 255}; break;
    case 13: body = {255, 255, 255}, core = {100, 150, 100}; break;
    case 20: body = {40, 40, 255}, core = {150, 150, 255}; break;
    case 21: body = {40, 40, 255}, core = {250, 250, 255}; break;
    default: break;
  }
  const int16_t bodyBlend = v >= 10 && v <= 13 ? (p.variant == 1 ? 0 : 10) : 0;
  layer(1.0f, body, r.alpha, bodyBlend);
  layer(0.5f, core, r.alpha, 0);
}

bool ProcessSpinOrb(CEffectPrim& p) {
  Preamble(p);
  PrimRing& r = p.ring[0];
  if (r.active != 1) return true;
  const int old = r.ringFrame++;
  const int n = r.ringFrame;
  // Brightens by 2 a frame for 100 frames, up to 200 from zero.
  if (old < 100) r.alpha = static_cast<int16_t>(std::min(r.alpha + 2, 255));
  WanderAll(p, r);
  const int v = r.pointFlag[0];
  float& orbit = r.pointHeight[kOrbit];
  // The test on v >= 10 stands before the modulo, so v - 9 is at least 1 there. Kind 11 moves
  // every second frame, kind 13 every fourth.
  if (v == 0 || (v <= 9 && n % 2 == 0) || (v >= 10 && n % (v - 9) == 0)) WrapAdd(orbit, 1.0f);
  const bool tight = r.pointHeight[kTight] == 1.0f;
  OrbOffset(r, tight ? 0.7f : v != 0 ? 0.5f : 1.0f, tight ? 5.5f : 7.0f);
  WrapAdd(r.pointHeight[kPulse], static_cast<float>(5 + p.R(5)));
  return true;
}

void RenderSpinOrb(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  PrimRing& r = p.ring[0];
  if (r.active != 1 || r.alpha <= 0) return;
  const int v = r.pointFlag[0];
  const float s = r.radius, wobble = 0.05f * s * SinOf(r.pointHeight[kPulse]);
  // Two degrees a frame make a full turn in 180 frames.
  const int spin = Wrap360(2 * (r.ringFrame % 180));
  C3dVector c[4];
  Rgb body{0, 0, 255}, breath{255, 255, 0};
  switch (v) {
    case 10: body = {255, 255, 255}, breath = {255, 20, 20}; break;
    case 11: body = breath = {200, 200, 50}; break;
    case 12: body = breath = {50, 50, 255}; break;
    case 13: body = breath = {100, 150, 100}; break;
    default: break;
  }
  FacingSquare(p, s + wobble, spin, r.point[0], c);
  Emit(p, &count, c, r.alpha, body, v == 10 ? 1 : 0, 0, view);
  // The angle climbs from 0 to 85 in 18 frames and drops back, so the second layer swells to about
  // three times the radius and snaps small again. Adding 90 before the last modulo keeps it from
  // going negative.
  const int breathAngle = ((5 * (r.ringFrame % 72)) % 90 + 90) % 90;
  FacingSquare(p, (1.0f + 2.0f * SinDeg(breathAngle)) * s + wobble, spin, r.point[0], c);
  Emit(p, &count, c, r.alpha, breath, 0, v == 10 ? 1 : 0, view);
}

bool ProcessHaloOrb(CEffectPrim& p) {
  PrimRing& r = p.ring[0];
  if (r.active != 1) return true;
  Preamble(p);
  r.ringFrame += 1;
  float& state = r.pointHeight[kPingPong];
  // pointHeight[kPingPong] remembers the direction. Rising by 4 takes 64 frames from zero to 255,
  // falling by 2 takes 128, so one breath lasts 192 frames.
  if (state == 0.0f) {
    r.alpha = static_cast<int16_t>(r.alpha + 4);
    if (r.alpha > 255) r.alpha = 255, state = 1.0f;
  } else {
    r.alpha = static_cast<int16_t>(r.alpha - 2);
    if (r.alpha < 0) r.alpha = 0, state = 0.0f;
  }
  const float* h = r.pointHeight;
  // The drift angles and the orbit angle are only read here; unlike the orbiting orbs, this step
  // does not advance them.
  r.point[0] = C3dVector(SinOf(h[0]) + 15.0f * SinOf(h[kOrbit]), SinOf(h[4]) + h[kHeight],
                         SinOf(h[2]) + 15.0f * CosOf(h[kOrbit]));
  return true;
}

void RenderHaloOrb(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  PrimRing& r = p.ring[0];
  if (r.active != 1) return;
  const float s = r.radius, wobble = 0.05f * s * SinOf(r.pointHeight[kPulse]);
  C3dVector c[4];
  // The halo grows with its alpha, from the orb's own size to 1.2 times the radius at 255.
  FacingSquare(p, (1.0f + 0.2f * static_cast<float>(r.alpha) / 255.0f) * s + wobble, 45, r.point[0], c);
  p.drawFlags = 5;
  // A copy of the view shifted slightly in depth is used for the halo, since both squares share
  // one centre and would otherwise lie at the same depth.
  C3dMatrix nearer = view;
  nearer.AppendTranslate(C3dVector(0.0f, 0.0f, 0.01f));
  Emit(p, &count, c, r.alpha, {180, 180, 180}, 0, 0, nearer);
  FacingSquare(p, s + wobble, 45, r.point[0], c);
  p.drawFlags = 0x101;
  // The orb is drawn at full alpha whatever the ring's alpha is; only the halo fades. That is why
  // this method does not leave when alpha is zero.
  Emit(p, &count, c, 255, {255, 255, 255}, 0, 0, view);
}

bool ProcessTileWall(CEffectPrim& p) {
  Preamble(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    // The tiles stand 30 apart, so taking 30 off the shift lands on the same grid and the jump
    // shows only at the wall's edges.
    if (r.height >= 30.0f) r.height -= 30.0f;
    // In this mode alpha goes from zero to 50 in five frames, holds, and is back at zero on frame
    // 70. The other modes climb to 50 by fives and stay.
    if (r.pointFlag[10] == 1) {
      if (n < 10 && r.alpha <= 45) r.alpha += 10;
      if (n > 65 && r.alpha >= 10) r.alpha -= 10;
    } else if (r.alpha <= 45) {
      r.alpha += 5;
    }
  }
  return true;
}

void RenderTileWall(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const int mode = r.pointFlag[10];
    const Rgb colour = mode == 0 || mode == 3 ? Rgb{255, 255, 255} : mode == 1 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
    const float o = r.height, s = r.radius;
    // Ten steps across and six down give the sixty tiles. Their spacing is fixed, so a radius
    // below 30 leaves gaps and a larger one overlaps.
    for (int u = -150; u <= 120; u += 30) {
      for (int v = -90; v <= 60; v += 30) {
        const float x = o + static_cast<float>(u), z = o + static_cast<float>(v);
        C3dVector c[4] = {{x, -10, z}, {x + s, -10, z}, {x + s, -10, z + s}, {x, -10, z + s}};
        FaceCamera(p, c);
        Emit(p, &count, c, r.alpha, colour, 1, 0, view);
      }
    }
  }
}

void RenderFlashSquare(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  const PrimRing& r = p.ring[0];
  if (r.active != 1 || r.alpha <= 0) return;
  // The square always measures 400 by 400; the ring's radius plays no part.
  C3dVector c[4] = {{-200, -10, -200}, {200, -10, -200}, {200, -10, 200}, {-200, -10, 200}};
  FaceCamera(p, c);
  const Rgb colour{static_cast<uint8_t>(p.argb & 0xFF), static_cast<uint8_t>(p.argb >> 8 & 0xFF),
                   static_cast<uint8_t>(p.argb >> 16 & 0xFF)};
  Emit(p, &count, c, r.alpha, colour, 1, 0, view);
}

bool ProcessGlowStack(CEffectPrim& p) {
  Preamble(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int old = r.ringFrame++;
    // Layer j keeps its alpha in pointHeight[10 - j].
    auto layer = [&](int j) -> float& { return r.pointHeight[10 - j]; };
    if (old < 19) {
      // The caps fall by 20 per layer, from 250 to 70. At 13 a frame the outermost layer is full
      // after 6 frames, while the innermost has reached 247 after all 19.
      for (int j = 0; j < 10; ++j) layer(j) = std::min(layer(j) + 13.0f, 250.0f - 20.0f * static_cast<float>(j));
    } else {
      // The outer layers fade from frame 20, leaving the inner one alone; it holds until frame 100
      // and then needs 50 frames to go from 247 to zero.
      for (int j = 9; j >= 1; --j) layer(j) = std::max(layer(j) - 5.0f, 0.0f);
      if (r.ringFrame > 100) {
        layer(0) -= 5.0f;
        // While the inner layer fades, this growth comes on top of the regular one below, about 2
        // percent a frame together.
        if (layer(0) > 0.0f) r.radius *= 1.01f;
        if (layer(0) < 0.0f) layer(0) = 0.0f;
      }
    }
    // The radius grows every frame without an end, so the clamp keeps it finite in a long-lived
    // effect.
    r.radius = std::clamp(r.radius * 1.01f, -1.0e7f, 1.0e7f);
  }
  return true;
}

void RenderGlowStack(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const bool narrow = r.pointFlag[4] == 2;
    for (int j = 0; j < 10; ++j) {
      const int32_t alpha = WholeOf(r.pointHeight[10 - j]);
      if (alpha <= 0) continue;
      // The layers widen by 1 unit each in the narrow form and by 3 otherwise, so the outermost
      // reaches 9 or 27 beyond the radius.
      const float half = r.radius + static_cast<float>(narrow ? j : 3 * j);
      C3dVector c[4];
      static constexpr int kAngles[4] = {45, 135, 225, 315};
      for (int k = 0; k < 4; ++k)
        c[k] = C3dVector(CosDeg(kAngles[k]) * half + r.pointHeight[0], 0.0f, SinDeg(kAngles[k]) * half);
      FaceCamera(p, c);
      // The shift by pointHeight[0] is added before the turn and so runs across the view; this
      // lift comes after it and stays vertical in the world. Slot 0 is free for the shift because
      // the layers use slots 1 to 10.
      for (C3dVector& v : c) v.y -= narrow ? 40.0f : 30.0f;
      Emit(p, &count, c, alpha, j == 0 ? Rgb{55, 55, 255} : Rgb{5, 5, 255}, 0, r.pointFlag[0], view);
    }
  }
}

}  // namespace prim_kinds
