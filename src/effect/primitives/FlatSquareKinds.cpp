// Flat squares: up to four horizontal textured squares lying around the
// primitive at heights of their own (a ground circle whose picture is the
// texture), each turning about the vertical axis, breathing in size and
// fading. Six kinds differ in what they change per frame: turn (26), pulse
// (28), by mode (39), fade (67), swell (88), pulse and fade at the end (161).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Indices into pointHeight, not values: the first slot holds the square's y and the fifth its
// mode.
constexpr int kHeight = 0, kMode = 4;

int16_t Wrapped(int v) { return static_cast<int16_t>(Wrap360(v)); }

// tilt is the phase of the size pulse, not a slope. One subtraction is enough for the small
// positive steps used here.
void Pulse(PrimRing& r, int by) {
  int t = r.tilt + by;
  if (t >= 360) t -= 360;
  r.tilt = static_cast<int16_t>(t);
}

}  // namespace

void RenderFlatSquares(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  // size acts as a selector for colour, blend, depth and number of layers, not as a measure; the
  // squares take their extent from radius. Values not listed fall back to a single white layer
  // with blend 0.
  const float preset = p.size;
  struct Look {
    uint8_t r, g, b;
    int16_t blend;
    uint8_t depth;
    int times;
  };
  Look look{255, 255, 255, 0, 0, 1};
  if (preset == 0.0f || preset == 110.0f) look = {255, 255, 255, 1, 0, 1};
  else if (preset == 100.0f) look = {255, 255, 255, 0, 0, 2};
  else if (preset == 101.0f) look = {255, 0, 0, 0, 0, 2};
  else if (preset == 102.0f) look = {255, 255, 0, 0, 0, 1};
  else if (preset == 111.0f) look = {55, 55, 255, 0, 0, 1};
  else if (preset == 112.0f) look = {105, 225, 105, 0, 0, 1};
  else if (preset == 113.0f) look = {5, 5, 255, 0, 1, 1};
  else if (preset == 114.0f) look = {155, 5, 5, 0, 1, 1};
  else if (preset == 15.0f) look = {35, 255, 35, 0, 0, 1};
  else if (preset == 17.0f) look = {105, 105, 255, 0, 0, 1};
  else if (preset == 18.0f) look = {35, 35, 255, 0, 0, 1};
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    // Other presets ignore startAngle and set the squares at fixed turns of 0, 23, 46 and 69
    // degrees, so that stacked ones do not line up.
    const bool ownAngle = preset == 0.0f || preset == 10.0f || preset == 100.0f || preset >= 110.0f ||
                          (preset == 4.0f && r.pointHeight[kMode] == 4.0f);
    const int a = ownAngle ? r.startAngle : 23 * k;
    const float s = r.radius;
    // The centre-to-corner distance swings between 80% and 100% of radius: for s = 10 it is 9 at
    // tilt 0, 10 at 90 and 8 at 270.
    const float h = 0.1f * s * (1.0f + SinDeg(r.tilt)) + 0.8f * s;
    const float y = r.pointHeight[kHeight];
    auto corner = [&](int d) {
      const int w = Wrap360(a + d);
      return C3dVector(CosDeg(w) * h, y, SinDeg(w) * h);
    };
    const C3dVector ca = corner(0), cb = corner(90), cc = corner(180), cd = corner(270);
    // The corners are stored in a different order from the one they are drawn in, so a reader of
    // point[] must not assume they run round the square.
    r.point[0] = cb, r.point[1] = cc, r.point[2] = ca, r.point[3] = cd;
    // Looks with two passes add the same quad twice to strengthen it.
    for (int t = 0; t < look.times; ++t)
      p.AddQuad(&count, r.alpha, ca, cb, cc, cd, view, look.blend, 0, 0, look.r, look.g, look.b, 0.0f, 1.0f, 0.0f,
                1.0f, look.depth);
  }
}

// Only ring 0 turns, one degree per call, and mode 14 reverses the direction.
bool ProcessFlatTurn(CEffectPrim& p) {
  FollowOwner(p);
  PrimRing& r = p.ring[0];
  r.startAngle = Wrapped(r.startAngle + (r.pointHeight[kMode] == 14.0f ? -1 : 1));
  return true;
}

// Three degrees per call make one breath last 120 calls.
bool ProcessFlatPulse(CEffectPrim& p) {
  FollowOwner(p);
  Pulse(p.ring[0], 3);
  Pulse(p.ring[1], 3);
  return true;
}

// Turning and sizing are chosen separately, so mode 4 does both: it turns by 6 and pulses by 3.
// Modes 11 and 12 only turn, and modes not named here only pulse.
bool ProcessFlatModes(CEffectPrim& p) {
  FollowOwner(p);
  for (int k = 0; k < 2; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    const float mode = r.pointHeight[kMode];
    if (mode == 4.0f) r.startAngle = Wrapped(r.startAngle + 6);
    if (mode == 10.0f || mode == 11.0f || mode == 12.0f) r.startAngle = Wrapped(r.startAngle + 3);
    if (mode == 2.0f) {
      Pulse(r, 1);
    } else if (mode == 10.0f) {
      // Reads the angle just advanced above: the square shrinks up to 180 degrees and grows beyond
      // it.
      r.radius += r.startAngle > 180 ? 0.3f : -0.3f;
    } else if (mode != 11.0f && mode != 12.0f) {
      Pulse(r, 3);
    }
  }
  return true;
}

bool ProcessFlatFade(CEffectPrim& p) {
  FollowOwner(p);
  PrimRing& r = p.ring[0];
  const int n = ++r.ringFrame;
  // Only odd frames take a step, so an alpha of 100 lasts about 200 calls. Frames up to zero act
  // as a delay.
  if (n > 0 && n % 2 == 1) r.alpha = static_cast<int16_t>(r.alpha - 1);
  if (r.alpha < 0) r.alpha = 0;
  return true;
}

bool ProcessFlatSwell(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    // Read as signed, so values from 128 up count as inactive along with 0.
    if (static_cast<int8_t>(r.active) <= 0) continue;
    const int n = ++r.ringFrame;
    // Starting from frame 0 and alpha 0, ten calls bring it to 20, or to 60 for preset 113, and it
    // then loses 1 per call. By the tenth call the radius has nearly doubled.
    if (n <= 10) r.alpha = static_cast<int16_t>(std::min(r.alpha + (p.size == 113.0f ? 6 : 2), 32767));
    // The swell has no end of its own; it is held where floats stay exact
    // enough to project.
    r.radius = std::clamp(r.radius * 1.07f, -1.0e7f, 1.0e7f);
    if (n > 10) r.alpha = static_cast<int16_t>(std::max(r.alpha - 1, 0));
  }
  return true;
}

bool ProcessFlatPulseFade(CEffectPrim& p) {
  FollowOwner(p);
  for (int k = 0; k < 2; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    Pulse(r, 3);
    const int n = ++r.ringFrame;
    // The fade covers the last 25 frames of life, enough to remove an alpha of 200: with life =
    // 100 it starts at frame 76.
    if (n > p.life - 25) r.alpha = static_cast<int16_t>(std::max(r.alpha - 8, 0));
  }
  return true;
}

}  // namespace prim_kinds
