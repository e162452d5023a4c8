// Ring-record shapes: one small shape per ring record drawn in a colour from
// a small table: spinning flat squares (143), shock spokes from an expanding
// tilted ring (89), sliding ground stripes (56), a pentagonal beam between
// two points (69), growing upright cards (132), a half dome of sparks facing
// away from the carrier (61) and a ladder of quads whose texture rolls (79).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// The clamp is to the int16_t range, not to 0..255, so alpha can run past either end of the
// visible range. ProcessGrowingCards uses this: it waits for alpha to drop below 1.
void AddAlpha(PrimRing& r, int by) { r.alpha = static_cast<int16_t>(std::clamp(r.alpha + by, -32768, 32767)); }
// Only the floor is checked, so an alpha that is already negative jumps straight to 0.
void FadeTo0(PrimRing& r, int by) { r.alpha = static_cast<int16_t>(std::max(r.alpha - by, 0)); }

// One subtraction is enough while v is within 0..359 and by is at most 360: 357 + 6 gives 363,
// stored as 3. A negative v is not lifted into range.
int16_t StepWrap(int v, int by) {
  v += by;
  if (v >= 360) v -= 360;
  return static_cast<int16_t>(v);
}

// Each drawing starts count at 0 and passes the same counter through here for all its quads,
// across rings. slot is clamped before the cast because a value above 127 does not fit int8_t.
void Quad(CEffectPrim& p, int32_t* count, int32_t alpha, const C3dVector& c0, const C3dVector& c1,
          const C3dVector& c2, const C3dVector& c3, const C3dMatrix& view, int16_t blend, int slot, uint8_t absolute,
          Rgb colour, uint8_t depth, float vBottom = 0.0f, float vTop = 1.0f) {
  p.AddQuad(count, AlphaOf(alpha), c0, c1, c2, c3, view, blend, static_cast<int8_t>(std::clamp(slot, -1, 127)),
            absolute, colour.r, colour.g, colour.b, vBottom, vTop, 0.0f, 1.0f, depth);
}

}  // namespace

// pointHeight holds parameters here: [0] is the y of the square, [1] the texture frame and [2] a
// switch that stops the motion. tilt is not a lean but the phase of the size pulse in
// RenderSpinSquares.
bool ProcessSpinSquares(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    // While the switch is 0 the square turns once in 60 frames and pulses once in 120. A non-zero
    // value stops both, and exactly 1 also selects blend 1 in the drawing.
    if (r.pointHeight[2] == 0.0f) {
      r.startAngle = StepWrap(r.startAngle, 6);
      r.tilt = StepWrap(r.tilt, 3);
    }
    if (r.ringFrame % 4 == 0) r.pointHeight[1] += 1.0f;
    // The texture frame grows by 1 at a time, so one subtraction brings it back: with texCount 4
    // it runs 0, 1, 2, 3, 0. With texCount 0 it is not wrapped, and the slot clamp in Quad bounds
    // it.
    if (p.texCount > 0 && r.pointHeight[1] >= static_cast<float>(p.texCount))
      r.pointHeight[1] -= static_cast<float>(p.texCount);
  }
  return true;
}

void RenderSpinSquares(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    // s swings between 0.8 R and R: for R = 10 a tilt of 90 gives 10 and a tilt of 270 gives 8.
    const float R = r.radius, s = 0.8f * R + 0.1f * R * (1.0f + SinDeg(r.tilt));
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
      const int a = Wrap360(r.startAngle + 90 * k);
      c[k] = C3dVector(s * CosDeg(a), r.pointHeight[0], s * SinDeg(a));
    }
    // The corners are also kept in the ring, in the order 2, 0, 1, 3, so the loop needs a mutable
    // ring. The quad itself uses c, which goes round the square.
    r.point[2] = c[0], r.point[0] = c[1], r.point[1] = c[2], r.point[3] = c[3];
    Quad(p, &count, r.alpha, c[0], c[1], c[2], c[3], view, r.pointHeight[2] == 1.0f ? 1 : 0,
         WholeOf(r.pointHeight[1]), 0, {255, 255, 255}, 0);
  }
}

// pointHeight[4] is the mode and must agree with RenderShockSpokes, which picks colours by it.
// Modes 4 and 5 have their own colours but share the last branch here.
bool ProcessShockSpokes(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int f = ++r.ringFrame;
    // A start frame below 0 works as a delay: a ring launched at -5 does nothing until its frame
    // reaches 1.
    if (f <= 0) continue;
    const float m = r.pointHeight[4];
    // From alpha 0 this mode peaks at 100 on frame 10, holds through frame 11 and is gone by frame
    // 45, since 100 / 3 needs 34 steps.
    if (m == 2.0f || m == 6.0f) {
      if (f <= 10) AddAlpha(r, 10);
      if (f >= 12) FadeTo0(r, 3);
      r.radius += 3.0f;
    } else if (m == 3.0f) {
      if (f <= 10) AddAlpha(r, 6);
      if (f >= 12) FadeTo0(r, 1);
      r.radius += 3.0f;
    } else {
      if (f <= 10) AddAlpha(r, 20);
      if (f >= 13) FadeTo0(r, 15);
      // Growth is by factor, so a radius of 0 stays 0. The ring is not switched off here and keeps
      // growing after it has faded, hence the clamp.
      r.radius = std::clamp(r.radius * 1.15f, -1.0e7f, 1.0e7f);
    }
  }
  return true;
}

void RenderShockSpokes(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float y0 = r.pointHeight[0], R = r.radius;
    const int t = r.startAngle;
    // A point of the ring at angle a, with the ring's plane turned about the z axis by startAngle.
    // With startAngle 90 and R = 10, angle 0 lands at (0, y0 + 10, 0). tilt is the spoke's place
    // round the ring, not its lean.
    auto at = [&](int a) {
      const int w = Wrap360(a);
      return C3dVector(CosDeg(t) * R * CosDeg(w), SinDeg(t) * R * CosDeg(w) + y0, R * SinDeg(w));
    };
    const C3dVector centre(0.0f, y0, 0.0f);
    // A spoke is a triangle passed as a quad: two corners on the ring, 2w degrees apart, and the
    // centre twice. So w = 5 gives a wedge 10 degrees wide.
    auto spoke = [&](int w, Rgb colour, int16_t blend, uint8_t depth) {
      Quad(p, &count, r.alpha, at(r.tilt - w), at(r.tilt + w), centre, centre, view, blend, 0, 0, colour, depth);
    };
    const float m = r.pointHeight[4];
    if (m == 2.0f) spoke(1, {0, 0, 250}, 0, 0), spoke(2, {250, 250, 0}, 0, 0);
    else if (m == 3.0f) spoke(2, {250, 250, 250}, 0, 0), spoke(5, {250, 250, 250}, 1, 0);
    else if (m == 4.0f) spoke(2, {0, 0, 250}, 0, 0), spoke(5, {250, 250, 0}, 1, 0);
    else if (m == 5.0f) spoke(2, {50, 50, 50}, 0, 0), spoke(5, {250, 250, 250}, 1, 0);
    else if (m == 6.0f) spoke(2, {0, 0, 255}, 0, 1), spoke(5, {50, 50, 255}, 0, 1);
    else spoke(2, {0, 250, 250}, 0, 0), spoke(5, {250, 0, 0}, 0, 0);
  }
}

// pointFlag[0] is a two-digit colour code. Codes from 10 up brighten faster, fade more slowly and
// accelerate, with pointHeight[3] as the speed and pointHeight[1] as the distance travelled.
bool ProcessGroundStripes(CEffectPrim& p) {
  BillboardPreamble(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    // The fade-in tests the frame before the increment, so a ring starting at 0 gets ten steps:
    // 200 in all when bright, otherwise 120. The fade-out further down tests the new frame.
    const int old = r.ringFrame++;
    const bool bright = r.pointFlag[0] >= 10;
    if (old < 10) AddAlpha(r, bright ? 20 : 12);
    if (bright) r.pointHeight[3] += 0.05f;
    float d = r.pointHeight[1] + r.pointHeight[3];
    // The distance runs round a track of 200 units: 199 + 3 becomes 2. An infinite or NaN result
    // restarts at 0 instead of reaching the corners.
    if (d >= 200.0f) d -= 200.0f;
    r.pointHeight[1] = std::isfinite(d) ? d : 0.0f;
    if (r.ringFrame > 20) FadeTo0(r, bright ? 2 : 4);
  }
  return true;
}

void RenderGroundStripes(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const int c = r.pointFlag[0];
    const int shade = c % 10;
    // The tens digit picks the colour family and the units digit the shade, so 22 gives {185, 255,
    // 185}. This check must come before the switch because shade indexes tables of three entries.
    // Codes such as 13 or 40 draw nothing.
    if (shade > 2 || c > 32) continue;
    static constexpr uint8_t kLevels[3] = {225, 205, 185};
    static constexpr uint8_t kBlue[3] = {105, 65, 25};
    Rgb colour;
    int16_t blend = 1;
    uint8_t depth = 0;
    switch (c / 10) {
      case 0: colour = {kLevels[shade], kLevels[shade], 255}; break;
      case 1: colour = {255, 255, kLevels[shade]}; break;
      case 2: colour = {kLevels[shade], 255, kLevels[shade]}; break;
      default: colour = {kBlue[shade], kBlue[shade], 255}, blend = 0, depth = 1; break;
    }
    const int h = r.tilt;
    const C3dVector across(CosDeg(Wrap360(h - 90)), 0.0f, SinDeg(Wrap360(h - 90)));
    const C3dVector along(CosDeg(Wrap360(h)), 0.0f, SinDeg(Wrap360(h)));
    const float w = r.pointHeight[0], b = r.height, d = r.pointHeight[1], len = r.pointHeight[2], R = r.radius;
    const C3dVector y(0.0f, -6.0f, 0.0f);
    auto at = [&](float side, float dist) { return across * side + along * dist + y; };
    // The stripe is 2b wide around the offset w and runs from d - R to d + len - R along the
    // heading. With d = 50, len = 10 and R = 30 it covers 20 to 30.
    Quad(p, &count, r.alpha, at(w - b, d + len - R), at(w - b, d - R), at(w + b, d - R), at(w + b, d + len - R), view,
         blend, 0, 0, colour, depth);
  }
}

bool ProcessPentaBeam(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    // The signed cast makes values of 128 and above count as inactive. Values from 2 to 127 still
    // advance here, but RenderPentaBeam draws a ring only when active is exactly 1.
    if (static_cast<int8_t>(r.active) <= 0) continue;
    if (++r.ringFrame <= 0) continue;
    const float m = r.pointHeight[4];
    // Starting from alpha 0, mode 5 climbs to 160 in 20 frames and fades over 80. Mode 2 reaches
    // only 10, and the other modes reach 40 in five frames and lose it in ten.
    if (m == 5.0f) {
      if (r.ringFrame <= 20) AddAlpha(r, 8);
      else FadeTo0(r, 2);
    } else if (r.ringFrame <= 5) {
      AddAlpha(r, m == 2.0f ? 2 : 8);
    } else {
      FadeTo0(r, m == 2.0f ? 1 : 4);
    }
    // The far end is rebuilt from point[0] each frame, in x and z only; its y stays as it was set.
    // A startAngle of 90 with radius 20 puts it 20 further along z.
    r.point[1].x = CosDeg(r.startAngle) * r.radius + r.point[0].x;
    r.point[1].z = SinDeg(r.startAngle) * r.radius + r.point[0].z;
  }
  return true;
}

void RenderPentaBeam(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float m = r.pointHeight[4];
    // The cross-section is spanned by the y axis and the direction at right angles to the beam, so
    // the pentagon faces along the beam.
    const int q = Wrap360(r.startAngle + 90);
    Rgb colours[2] = {{255, 255, 55}, {255, 255, 200}};
    uint8_t depth = 0;
    if (m == 2.0f) colours[0] = colours[1] = {255, 255, 255};
    else if (m == 3.0f) colours[0] = colours[1] = {255, 89, 182};
    else if (m == 4.0f) colours[0] = colours[1] = {55, 55, 255}, depth = 1;
    else if (m == 5.0f) colours[0] = colours[1] = {55, 55, 55}, depth = 1;
    const float radii[2] = {static_cast<float>(WholeOf(r.height)),
                            static_cast<float>(WholeOf(m == 3.0f ? 2.0f * r.height : r.height + 0.25f))};
    for (int layer = 0; layer < 2; ++layer) {
      const float rr = radii[layer];
      auto v = [&](int b) {
        return C3dVector(CosDeg(q) * rr * CosDeg(b), rr * SinDeg(b) - r.pointHeight[0], SinDeg(q) * rr * CosDeg(b));
      };
      // Five sides of 72 degrees; the last one ends at 360, which meets the corner at 0. The
      // corners come from the ring's own end points, and this is the one drawing here that passes
      // 1 for absolute.
      for (int b = 72; b <= 360; b += 72)
        Quad(p, &count, r.alpha, r.point[0] + v(b - 72), r.point[0] + v(b), r.point[1] + v(b), r.point[1] + v(b - 72),
             view, layer == 0 ? 1 : 0, 0, 1, colours[layer], depth);
    }
  }
}

bool ProcessGrowingCards(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    if (++r.ringFrame <= 0) continue;
    // arcSpan is a phase of one degree per frame for the size pulse below, not an arc.
    r.arcSpan = StepWrap(r.arcSpan, 1);
    // At 2 % per frame a card restarted at 10 needs 36 steps to pass 20, and only then begins to
    // fade. A height of 0 would stay 0.
    r.height = std::clamp(r.height * 1.02f, -1.0e7f, 1.0e7f);
    if (r.height > 20.0f) {
      AddAlpha(r, -3);
      if (r.alpha < 1) {
        // Modes below 2 restart after each fade. The others restart only up to frame 300, and the
        // next fade that ends after it switches the card off.
        if (r.pointHeight[5] < 2.0f || r.ringFrame <= 300) {
          r.height = 10.0f;
          r.startAngle = static_cast<int16_t>(p.R(360));
          r.alpha = r.pointHeight[5] < 2.0f ? 200 : 100;
        } else {
          r.active = 0;
          r.alpha = 0;
        }
      }
    }
    const float g = r.height;
    // The drawn size is 0.8 to 1.0 of the height: for g = 10 it lies between 8 and 10.
    r.pointHeight[2] = std::max(0.9f * g + 0.1f * g * SinDeg(r.arcSpan), 0.0f);
  }
  return true;
}

void RenderGrowingCards(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (PrimRing& r : p.ring) {
    // A card still waiting for its start is not drawn.
    if (r.active != 1 || r.alpha <= 0 || r.ringFrame <= 0) continue;
    const float s = r.pointHeight[2];
    // Written as a negation so that a NaN size is skipped too.
    if (!(s > 0.0f)) continue;
    const int th = r.startAngle;
    const float half = s / 2.0f, lift = r.pointHeight[4];
    // The card is a square of side s centred at y = -lift. With s = 8 and lift = 5 its edges lie
    // at -1 and -9.
    const C3dVector a(half * CosDeg(Wrap360(th)), half - lift, half * SinDeg(Wrap360(th)));
    const C3dVector b(half * CosDeg(Wrap360(th + 180)), half - lift, half * SinDeg(Wrap360(th + 180)));
    r.point[2] = a, r.point[0] = b;
    // A colour level outside 0..3 takes the first level.
    static constexpr uint8_t kLevels[4] = {105, 5, 55, 155};
    const int c = WholeOf(r.pointHeight[3]);
    const uint8_t v = kLevels[c >= 0 && c <= 3 ? c : 0];
    const float mode = r.pointHeight[5];
    Rgb colour{v, v, 255};
    uint8_t depth = 1;
    if (mode == 2.0f) colour = {v, 255, v};
    else if (mode == 3.0f) colour = {v, v, 255};
    else if (mode == 4.0f) colour = {255, 255, v};
    else if (mode == 5.0f) colour = {255, v, v};
    else if (mode == 6.0f) colour = {255, v, 255};
    else if (mode == 7.0f) colour = {v, 255, 255};
    else if (mode == 8.0f) colour = c == 3 ? Rgb{255, 255, 255} : Rgb{v, v, v};
    else depth = 0;
    const C3dVector up(0.0f, s, 0.0f);
    Quad(p, &count, r.alpha, a, b, b - up, a - up, view, 0, 0, 0, colour, depth);
  }
}

bool ProcessSparkDome(CEffectPrim& p) {
  FollowOwner(p);
  const CTovEffect* owner = p.Owner();
  const CRenderObject* carrier = owner ? owner->Carrier() : nullptr;
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int old = r.ringFrame++;
    int heading = r.startAngle;
    // The first frame takes the carrier's heading for every kind. After that kind 1 spins by 10
    // degrees a frame, while the other kinds keep following the carrier.
    if (old < 1 || r.pointFlag[0] != 1) {
      // Without a carrier the dome keeps its heading.
      if (carrier) heading = WholeOf(carrier->angle + 270.0f);
    } else {
      heading += 10;
    }
    if (heading >= 360) heading -= 360;
    r.startAngle = static_cast<int16_t>(Wrap360(heading));
    if (r.ringFrame < 10 && r.alpha < 100) AddAlpha(r, 20);
    if (r.ringFrame > 26) {
      // From frame 27 this offset pushes the outermost layer of RenderSparkDome away from the
      // other two while the whole dome fades.
      r.pointHeight[0] += 0.1f;
      FadeTo0(r, 6);
    }
  }
  return true;
}

void RenderSparkDome(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int kind = r.pointFlag[0];
    Rgb first{205, 255, 205}, second{155, 255, 155}, third{225, 255, 225};
    if (kind == 2) first = second = third = {255, 155, 0};
    else if (kind == 3) first = second = third = {255, 100, 0};
    else if (kind == 4) first = second = third = {255, 150, 255};
    else if (kind == 5) first = second = third = {100, 100, 255};
    const float D = r.height;
    static constexpr int kElevation[3] = {-45, 0, 45};
    static constexpr float kSize[3] = {2.0f, 3.0f, 2.0f};
    // Three elevations, five directions and three layers make 45 quads per ring. radius is
    // overwritten on the way and is left at 2.
    for (int i = 0; i < 3; ++i) {
      const int e = kElevation[i];
      const float s = kSize[i];
      r.radius = s;
      for (int j = 0; j < 5; ++j) {
        const int phi = Wrap360(r.startAngle - 90 + 45 * j);
        // u and v are the sideways and upward tangents of a sphere at this direction, so each
        // square faces outwards. The five directions cover startAngle - 90 to startAngle + 90.
        const C3dVector u = C3dVector(SinDeg(phi), 0.0f, -CosDeg(phi)) * s;
        const C3dVector v = C3dVector(-SinDeg(e) * CosDeg(phi), CosDeg(e), -SinDeg(e) * SinDeg(phi)) * s;
        auto square = [&](const C3dVector& c, Rgb colour, int slot, int16_t blend) {
          Quad(p, &count, r.alpha, c + u + v, c - u + v, c - u - v, c + u - v, view, blend, slot, 0, colour, 0);
        };
        auto centre = [&](float dist, float y) {
          return C3dVector(dist * CosDeg(e) * CosDeg(phi), y, dist * CosDeg(e) * SinDeg(phi));
        };
        square(centre(D, D * SinDeg(e) - D - 2.0f), first, 0, 0);
        square(centre(D + 0.2f, (D + 0.2f) * SinDeg(e) - D), second, 0, 0);
        const float far = D + 0.4f + r.pointHeight[0];
        square(centre(far, far * SinDeg(e) - D), third, kind == 5 ? 0 : 1, kind == 5 ? 0 : 1);
      }
    }
  }
}

bool ProcessScrollLadder(CEffectPrim& p) {
  for (PrimRing& r : p.ring)
    if (static_cast<int8_t>(r.active) > 0) r.ringFrame += 1;
  return true;
}

void RenderScrollLadder(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    // height is the number of frames in which the texture rolls by one quad. Zero or less stops
    // the roll and draws a single quad.
    int d = WholeOf(r.height);
    float e = 40.0f;
    int q = 0;
    const int frame = std::max(r.ringFrame, 0);
    if (d <= 0) {
      d = 1;
    } else {
      // q counts completed rolls modulo 3 and e is the progress within the current one, from 0 up
      // to below 40. With d = 8 and frame 13, q is 1 and e is 25.
      q = (frame % (3 * d)) / d;
      e = static_cast<float>((frame % d) * 40 / d);
    }
    const int g = r.pointFlag[1];
    const bool reverse = g == 1 || g == 10;
    if (reverse) e = 40.0f - e;
    const int divisor = r.pointFlag[2];
    const float scale = divisor > 10 ? 10.0f / static_cast<float>(divisor) : 1.0f;
    const Rgb colour = g == 1 ? Rgb{55, 55, 255} : g == 10 ? Rgb{255, 55, 255} : Rgb{255, 255, 255};
    const int16_t blend = g == 1 || g == 10 ? 0 : 1;
    const float half = r.radius / 2.0f, fixed = r.point[0].z;
    const bool otherPlane = r.pointFlag[0] == 1;
    const int quads = d == 1 ? 1 : 5;
    for (int i = 0; i < quads; ++i) {
      // Quad i lies between heights i and i + 1, so the five quads read pointHeight[0] to [5].
      float top = (e - r.pointHeight[i]) * scale, bottom = (e - r.pointHeight[i + 1]) * scale;
      float vBottom = 0.0f, vTop = 1.0f;
      const float f = 0.025f * e;
      // The first quad loses the fraction f and the last keeps only f, so the ladder's ends stand
      // still while the inner edges move. For heights 0, 40, 80 up to 200 and e = 10, the ends
      // stay at 0 and -160.
      if (i == 0) {
        vBottom = f;
        top -= (top - bottom) * f;
      } else if (i == 4) {
        vTop = f;
        bottom = bottom + (top - bottom) * (1.0f - f);
      }
      // The extra + 3 is needed because % keeps the sign in C++: i = 0 with q = 2 gives -2, which
      // becomes slot 1.
      int slot = reverse ? (((i % 3) - q) % 3 + 3) % 3 : q + i % 3;
      if (slot > 2) slot -= 3;
      auto at = [&](float across, float y) {
        return otherPlane ? C3dVector(fixed, y, across) : C3dVector(across, y, fixed);
      };
      Quad(p, &count, r.alpha, at(-half, top), at(half, top), at(half, bottom), at(-half, bottom), view, blend, slot, 0,
           colour, 0, vBottom, vTop);
    }
  }
}

}  // namespace prim_kinds
