// Wall and arc variants of the ring walls: upright arcs in front of the
// carrying actor (105), rings of light pulsing toward it (106), a pulsing
// wall with a wobbling radius drawn plain and then coloured (149), a pulsing
// wall sunk 5 units into the ground (173), a wall that widens, leans out,
// fades and restarts (144, drawn by the ring walls' drawing with an animated
// texture) and short flares of a drifting leaning wall (146).
//
// Every walk steps by the arc over 20 in whole degrees; an arc too short for
// one degree per step draws nothing.
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Adds in int and clamps, so the stored value cannot wrap around.
void AddAlpha(PrimRing& r, int by) { r.alpha = static_cast<int16_t>(std::clamp(r.alpha + by, -32768, 32767)); }

// The double modulo keeps negative frames in range: frame -1 of 4 textures gives 3. The cap of 127
// is for the callers' cast to int8_t.
int TextureFrame(const CEffectPrim& p, int frame) {
  if (p.texCount <= 0) return 0;
  return std::clamp(((frame % p.texCount) + p.texCount) % p.texCount, 0, 127);
}

// The arc walk: point(j, angle, out inner, out outer) for each point and
// quad(segment, previous inner, inner, outer, previous outer) from the
// second point on; nothing for a negative arc or a step of 0.
template <class Point, class Quad>
void WalkArc(const PrimRing& r, int first, Point point, Quad quad) {
  if (r.arcSpan < 0) return;
  // A span of 360 gives steps of 18 and 21 points. A span of 19 gives 0 and draws nothing.
  const int step = r.arcSpan / 20;
  if (step <= 0) return;
  C3dVector prevA, prevB;
  int j = 0;
  for (int c = 0; c <= r.arcSpan; c += step) {
    // The last point of a full circle reuses the first angle, so the ring closes exactly.
    const int ang = r.arcSpan == 360 && j == 20 ? Wrap360(first) : Wrap360(first + c);
    C3dVector a, b;
    point(j, ang, a, b);
    if (c > 0) quad(j - 1, prevA, a, b, prevB);
    prevA = a;
    prevB = b;
    // j stops at 20 because callers index the 21 ring heights with it. A span of 50 steps by 2 and
    // has 26 points, the last ones all with j = 20.
    if (j < 20) ++j;
  }
}

// The carrier's turn + 180 in whole degrees; the last one without a carrier.
bool FacingAway(const CEffectPrim& p, int& s) {
  // Leaves s untouched when it returns false. Callers put the stored angle in s first and so keep
  // the old heading.
  const CTovEffect* owner = p.Owner();
  const CRenderObject* carrier = owner ? owner->Carrier() : nullptr;
  if (!carrier) return false;
  s = WholeOf(carrier->angle + 180.0f);
  if (s >= 360) s -= 360;
  s = Wrap360(s);
  return true;
}

// Rings 0 and 1 breathe once in 360 frames, rings 2 and 3 at double speed. At frame 0 the four
// phases are 0, 90, 180 and 270 degrees, so the walls do not rise together. The swing is at most
// 0.3 of the height times the hump at that point.
void BreathingHeights(PrimRing& r, int k) {
  const int phi = k < 2 ? ((r.ringFrame + 90 * k) % 360 + 360) % 360 : (((r.ringFrame + 45 * k) * 2) % 360 + 360) % 360;
  for (int j = 0; j <= 20; ++j) r.pointHeight[j] = r.height + 0.3f * r.height * RingHump(j) * SinDeg(phi);
}

// Wraps only at the top, so it is meant for turns forward.
void Turn(PrimRing& r, int by) {
  int a = r.startAngle + by;
  if (a >= 360) a -= 360;
  r.startAngle = static_cast<int16_t>(a);
}

}  // namespace

bool ProcessForwardArcs(CEffectPrim& p) {
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    if (++r.ringFrame <= 0) continue;
    // Only the first two arcs roll; the others keep their starting angle.
    if (k < 2) r.tilt = static_cast<int16_t>(r.tilt + 1 >= 360 ? r.tilt + 1 - 360 : r.tilt + 1);
    int s = r.startAngle;
    FacingAway(p, s);
    r.startAngle = static_cast<int16_t>(s);
    // A quarter turn on from s, kept below 360: 300 gives 30. The arc's plane runs along s, so
    // this offset moves it square to that plane.
    const int d = s < 270 ? s + 90 : s - 270;
    r.point[1].x = 5.0f * CosDeg(d);
    r.point[1].z = 5.0f * SinDeg(d);
    if (r.alpha < 40) AddAlpha(r, 5);
  }
  return true;
}

void RenderForwardArcs(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    // The outer edge is wider by a tenth per unit of w: radius 10 with w = 2 gives 12.
    const float R = r.radius, w = r.pointHeight[0], R2 = R + R * w * 0.1f, H = r.height;
    const int s = r.startAngle;
    const float X = r.point[1].x, Z = r.point[1].z;
    WalkArc(
        r, r.tilt,
        [&](int, int ang, C3dVector& in, C3dVector& out) {
          in = C3dVector(X + R * SinDeg(ang) * CosDeg(s), R * CosDeg(ang) - H, Z + R * SinDeg(ang) * SinDeg(s));
          // The outer edge is moved against the offset, by w times as much, so the band slants out
          // of the arc's plane.
          out = C3dVector(R2 * SinDeg(ang) * CosDeg(s) - w * X, R2 * CosDeg(ang) - H, R2 * SinDeg(ang) * SinDeg(s) - w * Z);
        },
        [&](int segment, const C3dVector& a0, const C3dVector& a1, const C3dVector& b1, const C3dVector& b0) {
          p.AddPresetQuad(&count, segment, r.alpha, a0, a1, b1, b0, view, 0);
        });
  }
}

// The phase climbs from 0 to 90 and jumps back, while alpha rises by 10 to 60 and restarts at 10.
// RenderForwardRingPulse turns the phase into the ring's size and distance.
bool ProcessForwardRingPulse(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    if (++r.ringFrame <= 0) continue;
    float& phase = r.pointHeight[1];
    if (phase < 90.0f) {
      phase += 1.0f;
      r.alpha = static_cast<int16_t>(std::min(r.alpha + 10, 60));
    } else {
      r.alpha = 10;
      phase = 0.0f;
    }
    // From frame 31 this limit overrules the pulse and fades it out: 56 at frame 31, 20 at frame
    // 40, 0 from frame 45 on.
    const int cap = (45 - r.ringFrame) * 4;
    if (r.ringFrame > 30 && r.alpha >= cap) r.alpha = static_cast<int16_t>(std::max(cap, 0));
    r.tilt = static_cast<int16_t>(r.tilt + 1 >= 360 ? r.tilt + 1 - 360 : r.tilt + 1);
    int s = r.startAngle;
    FacingAway(p, s);
    r.startAngle = static_cast<int16_t>(s);
    const int d = s < 270 ? s + 90 : s - 270;
    r.point[1].x = CosDeg(d);
    r.point[1].z = SinDeg(d);
  }
  return true;
}

void RenderForwardRingPulse(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    // The band covers 10 degrees of phase, narrowing to nothing as the phase nears 90.
    const int p1 = WholeOf(r.pointHeight[1]), p2 = std::min(WholeOf(r.pointHeight[1] + 10.0f), 90);
    const float R = r.radius, H = r.height, X = r.point[1].x, Z = r.point[1].z;
    const int s = r.startAngle;
    auto edge = [&](int phase, int ang) {
      const float rr = R * SinDeg(phase);
      // As the phase grows, the ring widens from a point to radius R while its distance shrinks
      // from 3 + H to 3 units.
      return C3dVector(rr * SinDeg(ang) * CosDeg(s) + 3.0f * X + X * H * CosDeg(phase), rr * CosDeg(ang) - H,
                       rr * SinDeg(ang) * SinDeg(s) + 3.0f * Z + Z * H * CosDeg(phase));
    };
    WalkArc(
        r, r.tilt,
        [&](int, int ang, C3dVector& a, C3dVector& b) {
          a = edge(p1, ang);
          b = edge(p2, ang);
        },
        [&](int segment, const C3dVector& a0, const C3dVector& a1, const C3dVector& b1, const C3dVector& b0) {
          p.AddPresetQuad(&count, segment, r.alpha, a0, a1, b1, b0, view, 0);
          // The same quad goes in a second time, on top of the first.
          p.AddPresetQuad(&count, segment, r.alpha, a0, a1, b1, b0, view, 0);
        });
  }
}

bool ProcessGlowWall(CEffectPrim& p) {
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    if (++r.ringFrame <= 0) continue;
    Turn(r, 3);
    // From 0 the alpha reaches 87 by frame 29. The fade at the end, by 2 a frame, needs 44 frames
    // for that and starts 45 before p.life.
    if (r.ringFrame < 30) r.alpha = static_cast<int16_t>(std::min(r.alpha + 3, 100));
    if (r.ringFrame > p.life - 46) r.alpha = static_cast<int16_t>(std::max(r.alpha - 2, 0));
    BreathingHeights(r, k);
  }
  return true;
}

bool ProcessSunkenWall(CEffectPrim& p) {
  // The lower cap applies under minimal effects. At 5 a frame from 0 the alpha gets to 145 by
  // frame 29, so only that lower cap is met on the way.
  const int cap = p.MinimalEffects() ? 80 : 150;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    if (++r.ringFrame <= 0) continue;
    Turn(r, 1);
    if (r.ringFrame < 30) r.alpha = static_cast<int16_t>(std::min(r.alpha + 5, cap));
    if (r.ringFrame > p.life - 46) r.alpha = static_cast<int16_t>(std::max(r.alpha - 4, 0));
    BreathingHeights(r, k);
  }
  return true;
}

// One round: the radius grows from 3.37 to 4 in about nine frames while alpha climbs by 10, then
// alpha falls by 3 a frame until the wall is gone and starts over.
bool ProcessWideningWall(CEffectPrim& p) {
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    if (++r.ringFrame <= 0) continue;
    r.tilt = static_cast<int16_t>(r.tilt - 1);
    r.radius += 0.07f;
    int alpha = r.alpha;
    // A wall that has leaned down to 10 degrees is hidden at once; if it is also past radius 4, it
    // restarts in this same step.
    if (r.tilt < 10) {
      r.tilt = 10;
      alpha = 0;
    }
    if (r.radius >= 4.0f) {
      alpha -= 3;
      if (alpha < 1) {
        alpha = 0;
        // No new round starts in the last 30 frames, so the wall stays hidden to the end.
        if (r.ringFrame < p.life - 30) {
          r.radius = 3.37f;
          r.tilt = 74;
        }
      }
    } else {
      alpha += 10;
    }
    r.alpha = static_cast<int16_t>(std::clamp(alpha, -32768, 32767));
    BreathingHeights(r, k);
  }
  return true;
}

void RenderGlowWall(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  const bool minimal = p.MinimalEffects();
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    // The angle that turns the wall also moves its radius by up to 1 unit. ProcessGlowWall turns
    // it 3 degrees a frame, so one wobble takes 120 frames.
    const float wobble = r.radius + SinDeg(r.startAngle);
    const int t = r.tilt;
    const int v = r.variant;
    const int slot = TextureFrame(p, v == 10 ? r.ringFrame / 3 : r.ringFrame);
    // The coloured pass by variant; a variant past the table draws white
    // (preset 0) at the ring's own alpha.
    int preset = 0, factor = 1;
    if (v <= 2) preset = 17, factor = 3;
    else if (v == 3) preset = 18, factor = 3;
    else if (v == 4) preset = 19, factor = 2;
    else if (v == 5) preset = 20, factor = 2;
    else if (v == 6) preset = 5, factor = 2;
    else if (v == 7) preset = 21, factor = 2;
    else if (v == 8) preset = 22, factor = 2;
    else if (v == 9) preset = 30, factor = minimal ? 1 : 2;
    else if (v == 10) preset = 6, factor = 3;
    else if (v == 11) preset = 32, factor = minimal ? 1 : 2;
    // Multiplied as int and capped before the cast: alpha 100 at factor 3 gives 255, not 300.
    const int16_t second = static_cast<int16_t>(std::min(factor * static_cast<int>(r.alpha), 255));
    WalkArc(
        r, r.startAngle,
        [&](int j, int ang, C3dVector& base, C3dVector& top) {
          const float h = r.pointHeight[j];
          base = C3dVector(wobble * CosDeg(ang), 0.0f, wobble * SinDeg(ang));
          // The tilt is measured from the ground: at 90 the wall is upright, and smaller angles
          // lean it outward.
          top = C3dVector((wobble + h * CosDeg(t)) * CosDeg(ang), -h * SinDeg(t), (wobble + h * CosDeg(t)) * SinDeg(ang));
        },
        [&](int segment, const C3dVector& b0, const C3dVector& b1, const C3dVector& t1, const C3dVector& t0) {
          if (v != 10) {
            // The primitive's size carries the preset into AddPresetQuad, so it must be set again
            // before each of the two passes.
            p.size = 0.0f;
            p.AddPresetQuad(&count, segment, r.alpha, b0, b1, t1, t0, view, static_cast<int8_t>(slot));
          }
          p.size = static_cast<float>(preset);
          p.AddPresetQuad(&count, segment, second, b0, b1, t1, t0, view, static_cast<int8_t>(slot));
        });
  }
}

void RenderSunkenWall(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.ringFrame <= 0) continue;
    const float R = r.radius;
    const int t = r.tilt;
    const int slot = TextureFrame(p, r.ringFrame);
    WalkArc(
        r, r.startAngle,
        [&](int j, int ang, C3dVector& base, C3dVector& top) {
          const float h = r.pointHeight[j];
          // Positive y is below the ground, so the whole wall, top included, sits 5 units lower
          // than usual.
          base = C3dVector(R * CosDeg(ang), 5.0f, R * SinDeg(ang));
          top = C3dVector((R + h * CosDeg(t)) * CosDeg(ang), 5.0f - h * SinDeg(t), (R + h * CosDeg(t)) * SinDeg(ang));
        },
        [&](int segment, const C3dVector& b0, const C3dVector& b1, const C3dVector& t1, const C3dVector& t0) {
          p.AddPresetQuad(&count, segment, r.alpha, b0, b1, t1, t0, view, static_cast<int8_t>(slot));
        });
  }
}

// One flare brightens for nine frames, then dims by 10 a frame. Once alpha is below 0 the next
// starts 20 degrees flatter and 0.4 smaller, until the tilt drops under 41 and the ring is
// switched off. A starting tilt of 90 gives three flares, at 90, 70 and 50.
bool ProcessFlareWall(CEffectPrim& p) {
  const int cap = p.MinimalEffects() ? 125 : 250;
  static constexpr float kProfile[6] = {0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    if (++r.ringFrame <= 0) continue;
    int d = r.startAngle - 15;
    if (d < 0) d += 360;
    // Drifts one unit a frame and is not reset between flares, so each starts where the last one
    // ended.
    r.point[1].x += CosDeg(d);
    r.point[1].z += SinDeg(d);
    r.startAngle = static_cast<int16_t>(Wrap360(r.startAngle));
    if (r.ringFrame < 10) {
      r.alpha = static_cast<int16_t>(std::min(r.alpha + 25, cap));
    } else {
      AddAlpha(r, -10);
      if (r.alpha < 0) {
        r.tilt = static_cast<int16_t>(r.tilt - 20);
        r.alpha = 0;
        r.ringFrame = 0;
        r.radius -= 0.4f;
        if (r.tilt < 41) {
          r.active = 0;
          r.tilt = 40;
        }
      }
    }
    for (int j = 0; j <= 20; ++j) {
      // Distance from the nearer end of the arc; the six points at each end are lowered. Point 17
      // gives 3 and so 0.7 of the height.
      const int edge = std::min(j, 20 - j);
      float h = r.height * (edge < 6 ? kProfile[edge] : 1.0f);
      // Rises along a sine for 15 frames, 30 degrees at frame 5 being half height. The restart
      // above sets frame 0, so the heights drop to 0 in the same step.
      if (r.ringFrame < 16) h *= SinDeg(6 * r.ringFrame);
      r.pointHeight[j] = std::max(h, 0.0f);
    }
  }
  return true;
}

void RenderLeaningWall(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  // All rings take the drift of ring 0, whatever their own is.
  const float X = p.ring[0].point[1].x, Z = p.ring[0].point[1].z;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.ringFrame <= 0) continue;
    const float R = r.radius;
    const int t = r.tilt;
    const int slot = TextureFrame(p, r.ringFrame);
    WalkArc(
        r, r.startAngle,
        [&](int j, int ang, C3dVector& base, C3dVector& top) {
          const float h = r.pointHeight[j];
          // The base follows only three quarters of the drift, so the wall leans further as it
          // moves: at X = 8 the base shifts by 6 and the top by 8.
          base = C3dVector(R * CosDeg(ang) - 0.75f * X, 0.0f, R * SinDeg(ang) - 0.75f * Z);
          top = C3dVector((R + h * CosDeg(t)) * CosDeg(ang) - X, -h * SinDeg(t), (R + h * CosDeg(t)) * SinDeg(ang) - Z);
        },
        [&](int segment, const C3dVector& b0, const C3dVector& b1, const C3dVector& t1, const C3dVector& t0) {
          // Each ring brings its own preset, set before the call because the primitive has a
          // single size field.
          p.size = r.point[3].x;
          p.AddPresetQuad(&count, segment, r.alpha, b0, b1, t1, t0, view, static_cast<int8_t>(slot));
        });
  }
}

}  // namespace prim_kinds
