// Kinds of their own geometry: box walls of light that rise, stand and sink
// with a bright runner going round them (90), two helices of camera-facing
// squares per ring (136), a jittering arched bolt with red sheets (135) and
// crossed blades that fly in, spin, shrink and fade (159).
#include <functional>

#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

struct Rgb {
  uint8_t r, g, b;
};

void Quad(CEffectPrim& p, int32_t* count, int32_t alpha, const C3dVector& c0, const C3dVector& c1,
          const C3dVector& c2, const C3dVector& c3, const C3dMatrix& view, int16_t blend, int slot, uint8_t absolute,
          Rgb colour) {
  // The slot is clamped before it is narrowed to 8 bits, so a large value becomes 127 instead of
  // wrapping to a negative one.
  p.AddQuad(count, AlphaOf(alpha), c0, c1, c2, c3, view, blend, static_cast<int8_t>(std::clamp(slot, -1, 127)),
            absolute, colour.r, colour.g, colour.b, 0.0f, 1.0f, 0.0f, 1.0f, 0);
}

// The three faces of a tube between a and b; its cross-section lies across
// the segment's horizontal direction. The last cross-section point of b is
// given back (the bolt's sheets join it).
// The four cross-section points (at 0, 120, 240 and 360 degrees round the
// segment, rho away) at both ends of the segment from a to b.
void CrossSections(const C3dVector& a, const C3dVector& b, float rho, C3dVector (&ra)[4], C3dVector (&rb)[4]) {
  // The section is set square to the segment's horizontal heading only, so it stays upright even
  // when the segment climbs. The point at 360 degrees falls on the one at 0 and closes the tube.
  const int across = Wrap360(VecToDegree(a.x - b.x, a.z - b.z) + 90);
  for (int j = 0; j < 4; ++j) {
    const int c = 120 * j;
    const C3dVector o(CosDeg(c) * rho * CosDeg(across), SinDeg(c) * rho, CosDeg(c) * rho * SinDeg(across));
    ra[j] = a + o;
    rb[j] = b + o;
  }
}

void Tube(CEffectPrim& p, int32_t* count, const C3dVector (&ra)[4], const C3dVector (&rb)[4], int32_t alpha,
          const std::function<Rgb()>& colour, const C3dMatrix& view) {
  // The colour function is called once per face, so a random colour can differ between the three
  // faces of one segment.
  for (int j = 1; j <= 3; ++j) Quad(p, count, alpha, ra[j - 1], ra[j], rb[j], rb[j - 1], view, 0, 0, 1, colour());
}

}  // namespace

bool ProcessLightBox(CEffectPrim& p) {
  const CTovEffect* owner = p.Owner();
  // Compares the owner with the position kept from the frame before, so it has to be worked out
  // before FollowOwner runs at the end of this function.
  const bool ownerMoved = owner && (owner->pos.x != p.pos.x || owner->pos.z != p.pos.z);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    r.ringFrame = std::min(r.ringFrame + 1, 29000);
    // A record launched with a negative frame waits until its count passes 0; it neither grows nor
    // moves its runner before that.
    if (r.ringFrame <= 0) continue;
    const float w = r.pointHeight[0];
    // Records 2 and 3 are runners: radius is their distance along an outline of length 8w, so a
    // full lap is taken off when it is passed.
    if (k >= 2) {
      r.radius += 0.5f;
      if (w > 0.0f && r.radius > 8.0f * w) r.radius -= 8.0f * w;
    }
    const float m = r.pointHeight[4];
    const int n = r.ringFrame;
    // From frame 201 on, a box of this type starts to sink when its owner moves: variant, until
    // then above 2000, is set to the current frame, which becomes the start of the sinking.
    if (m >= 20.0f && n > 200 && ownerMoved && r.variant > 2000) r.variant = static_cast<int16_t>(std::min(n, 32767));
    const int e = r.variant;
    if (e < n) {
      // Sets the angle whose sine gives the falling height. With m of 20 or more and e = 250,
      // frame 251 gives 85 degrees and frame 268 gives 0. With m from 10 up to 20 the same takes
      // 90 frames. The other two forms go by fixed frames and reach 0 at 2505 or 2475.
      int idx = m >= 20.0f ? (e - n + 18) * 5 : m >= 10.0f ? e - n + 90 : m == 0.0f ? 2505 - n : 2475 - n;
      // The upper limit holds the walls at full height until the formula drops below 90, and the
      // lower one keeps them at 0 after the end instead of going negative.
      idx = std::clamp(idx, 0, 90);
      r.pointHeight[2] = SinDeg(idx) * r.height;
    } else {
      // The walls rise along a sine over 90 frames: half the height at frame 30, all of it from
      // frame 90.
      r.pointHeight[2] = n < 90 ? SinDeg(n) * r.height : r.height;
    }
  }
  // Comes last because the move test above needs the old p.pos.
  FollowOwner(p);
  return true;
}

void RenderLightBox(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1 || r.alpha <= 0) continue;
    const float w = r.pointHeight[0], d = r.pointHeight[1], h = r.pointHeight[2];
    const bool blue = r.pointHeight[4] >= 10.0f;
    const C3dVector up(0.0f, -h, 0.0f);
    auto wall = [&](const C3dVector& a, const C3dVector& b, Rgb colour) {
      Quad(p, &count, r.alpha, a, b, b + up, a + up, view, 0, 0, 0, colour);
    };
    // Records 0 and 1 draw the whole box and leave its corners in the record; records 2 and 3 go
    // on to the runner part.
    if (k < 2) {
      r.point[0] = C3dVector(w, -1, -d), r.point[1] = C3dVector(-w, -1, -d);
      r.point[2] = C3dVector(w, -1, d), r.point[3] = C3dVector(-w, -1, d);
      const Rgb colour = blue ? Rgb{100, 100, 250} : Rgb{200, 250, 200};
      wall(C3dVector(w, -1, d), C3dVector(w, -1, -d), colour);
      wall(C3dVector(w, -1, -d), C3dVector(-w, -1, -d), colour);
      wall(C3dVector(-w, -1, -d), C3dVector(-w, -1, d), colour);
      wall(C3dVector(-w, -1, d), C3dVector(w, -1, d), colour);
      continue;
    }
    // The runner: a stretch of the outline from p to p + L, each side
    // counting 2w of it; a stretch past a side's end goes on round the corner.
    if (!(w > 0.0f)) continue;
    const Rgb colour = blue ? Rgb{50, 50, 250} : Rgb{150, 250, 150};
    // Turns a distance along the outline into a floor point. Counting starts at the corner (w, d),
    // and each side covers 2w of the distance, so sides 0 and 2 end exactly on their corners when
    // d equals w.
    auto pointOn = [&](int side, float q) {
      switch (side) {
        case 0: return C3dVector(w, -1, d - q);
        case 1: return C3dVector(3 * w - q, -1, -d);
        case 2: return C3dVector(-w, -1, q - 4 * w - d);
        default: return C3dVector(q - 7 * w, -1, d);
      }
    };
    static const int kNext[4] = {1, 2, 3, 0};
    const C3dVector corners[4] = {C3dVector(w, -1, -d), C3dVector(-w, -1, -d), C3dVector(-w, -1, d),
                                  C3dVector(w, -1, d)};
    const float start = std::clamp(r.radius, 0.0f, 8.0f * w), length = std::max(r.pointHeight[3], 0.0f);
    // A start of exactly 8w would give side 4, so it is held to 3. The division is the reason w
    // must be above 0.
    const int side = std::min(static_cast<int>(start / (2.0f * w)), 3);
    const float sideEnd = 2.0f * w * static_cast<float>(side + 1);
    if (start + length <= sideEnd) {
      wall(pointOn(side, start), pointOn(side, start + length), colour);
    } else {
      wall(pointOn(side, start), corners[side], colour);
      const int next = kNext[side];
      // With w = d = 5, start 8 and length 4, the first wall runs from 8 to the corner at 10 and
      // the remaining 2 go on to distance 12, the point x = 3 on side 1. The cap at one side means
      // at most one corner is turned.
      const float rest = std::min(start + length - sideEnd, 2.0f * w);
      // Side 0 begins the count again, so a runner passing the last corner uses the rest alone and
      // not sideEnd + rest.
      const float q = next == 0 ? rest : sideEnd + rest;
      wall(corners[side], pointOn(next, q), colour);
    }
  }
}

bool ProcessLightHelix(CEffectPrim& p) {
  BillboardPreamble(p);
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    if (n <= 0) continue;
    r.arcSpan = static_cast<int16_t>(r.arcSpan - 10 < 0 ? r.arcSpan - 10 + 360 : r.arcSpan - 10);
    if (n == 1) r.startAngle = static_cast<int16_t>(p.R(360));
    // Frames 2 to 10 add 10 each, so a dark ring reaches 90. After frame 100 it loses 1 a frame
    // and is switched off when it drops below 0, at frame 191.
    if (n >= 2 && n < 11) r.alpha = static_cast<int16_t>(r.alpha + 10);
    if (n > 100) {
      r.alpha = static_cast<int16_t>(r.alpha - 1);
      if (r.alpha < 0) {
        r.alpha = 0;
        r.active = 0;
      }
    }
  }
  return true;
}

void RenderLightHelix(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    float& phase = r.pointHeight[8];
    // The negated test also catches NaN, which would otherwise spread through the size into every
    // corner.
    if (!(phase >= 0.0f && phase < 360.0f)) phase = 0.0f;
    const float R = r.radius;
    auto helix = [&](float size, int16_t blend, Rgb colour) {
      C3dVector c[4];
      for (int k = 0; k < 4; ++k) {
        const int a = Wrap360(r.arcSpan + 90 * k);
        c[k] = C3dVector(CosDeg(a) * size, 0.0f, SinDeg(a) * size);
      }
      // The square is turned to the camera once per helix and then copied to 36 places, so all
      // squares of one helix share size and orientation.
      FaceCamera(p, c);
      for (int n = 0; n < 36; ++n) {
        // Squares are 45 degrees apart, eight to a turn, so 36 of them make four and a half turns,
        // each 2 units above the last. Adding the frame turns the helix by a degree a frame, and
        // the second modulo keeps the angle from being negative when the frame is.
        const int theta = ((45 * n + r.ringFrame) % 360 + 360) % 360;
        const C3dVector at = r.point[0] + C3dVector(10.0f * CosDeg(theta), -2.0f * n, 10.0f * SinDeg(theta));
        Quad(p, &count, r.alpha, c[0] + at, c[1] + at, c[2] + at, c[3] + at, view, blend, r.pointFlag[0], 1, colour);
      }
    };
    helix(R + 0.05f * R * SinOf(phase), 1, {55, 55, 255});
    // The second helix takes the same places with squares about twice as large and another blend
    // mode, as a halo round the first.
    helix(0.05f * R * SinOf(phase) + 2.0f * R, 0, {25, 25, 255});
  }
}

bool ProcessArcBolt(CEffectPrim& p) {
  FollowOwner(p);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    // Set before the delay test, so a ring that has not started yet already has its anchor 10
    // above the owner.
    r.point[0] = C3dVector(p.pos.x, p.pos.y - 10.0f, p.pos.z);
    if (n <= 0) continue;
    // The rings begin to turn one after another, ring k once its frame passes 10k, by 2 degrees a
    // frame in the direction that variant selects.
    if (n > 10 * k) r.tilt = static_cast<int16_t>(Wrap360(r.tilt + (r.variant == 1 ? 2 : -2)));
    if (n > 60) r.alpha = static_cast<int16_t>(std::max(r.alpha - 6, 0));
    if (n == 1) {
      // The arch holds 21 angles: at most 20 points follow the first.
      const int points = std::clamp(WholeOf(r.point[1].y), 0, 20);
      // Fills the list of arch angles once, on the first frame. Starting from 0 with 20 points, it
      // ends with 180 at index 1, 171 at index 2 and so on down to 9 at index 20.
      for (int pass = 0; pass < 21; ++pass) {
        r.pointHeight[0] += 9.0f;
        if (r.pointHeight[0] > 180.0f) {
          r.pointHeight[0] = 180.0f;
          continue;
        }
        // Runs from the highest index down, so each entry takes its neighbour's old value; going
        // upward would copy the newest angle into all of them.
        for (int j = points; j >= 1; --j) {
          r.pointHeight[j] = r.pointHeight[j - 1];
          r.pointFlag[j] = r.pointFlag[j - 1];
        }
      }
    }
  }
  return true;
}

void RenderArcBolt(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  // Ring 0's last cross-section points per segment (its start and end),
  // which the sheets join.
  C3dVector spineStart[20], spineEnd[20];
  bool spineDrawn = false;
  for (int k = 0; k < 4; ++k) {
    const PrimRing& r = p.ring[static_cast<size_t>(k)];
    const int points = std::clamp(WholeOf(r.point[1].y), 0, 21);
    // Jitter is drawn before the test for an active ring, so the random numbers used per ring do
    // not depend on its state. Each point gets up to about 0.3 either way on each axis.
    C3dVector jitter[21] = {};
    for (int i = 0; i < points; ++i)
      jitter[i] = C3dVector(std::max(p.R(7), 0) * 0.1f - 0.3f, std::max(p.R(7), 0) * 0.1f - 0.3f,
                            std::max(p.R(7), 0) * 0.1f - 0.3f);
    if (r.active != 1 || r.alpha <= 0 || r.ringFrame <= 0) continue;
    const float R = r.radius, lift = r.point[1].x;
    auto at = [&](int i) {
      const float a = r.pointHeight[i];
      // The distance out grows evenly with the angle, from 0 to 2R at 180, while the height
      // follows its sine. With R = 10 and lift = 1 the top is at 90 degrees, 10 out and 12 up.
      const float u = a > 0.0f ? a / 90.0f * R : 0.0f;
      return r.point[0] + C3dVector(CosDeg(r.tilt) * u, -2.0f - SinOf(a) * R * lift, SinDeg(r.tilt) * u) + jitter[i];
    };
    for (int i = 1; i <= 18; ++i) {
      C3dVector ra[4], rb[4];
      // Each segment ends at the point where the next begins, jitter included, so the bolt stays
      // connected although it shakes.
      CrossSections(at(i), at(i + 1), r.height, ra, rb);
      if (k == 0) {
        const int32_t alpha = r.alpha - 5 * i;
        // Stored before the alpha test, so the sheets still find points to join where ring 0's own
        // segment is too faint to draw.
        spineStart[i] = ra[3];
        spineEnd[i] = rb[3];
        if (alpha <= 0) continue;
        const bool flicker = p.ring[0].arcSpan == 3;
        Tube(p, &count, ra, rb, alpha,
             [&]() -> Rgb {
               // Flicker draws fresh random green and blue parts for each face; otherwise the red
               // pales slightly with the segment number, to 54 in both at segment 18.
               if (flicker) return {255, static_cast<uint8_t>(p.R(51)), static_cast<uint8_t>(100 + p.R(26))};
               return {255, static_cast<uint8_t>(3 * i), static_cast<uint8_t>(3 * i)};
             },
             view);
        spineDrawn = true;
      } else if (spineDrawn) {
        // Sheets stretch from this ring's segment to ring 0's, so ring 0 has to be handled first
        // and have drawn at least one tube in this call. They get stronger outward: a third, half,
        // then full alpha.
        const int32_t alpha = k == 1 ? r.alpha / 3 : k == 2 ? r.alpha / 2 : r.alpha;
        Quad(p, &count, alpha, ra[3], rb[3], spineEnd[i], spineStart[i], view, 0, 0, 1, {255, 0, 0});
      }
    }
  }
}

bool ProcessSpinBlade(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    if (n <= 0) continue;
    if (n < 20) r.alpha = static_cast<int16_t>(std::min(r.alpha + 5, 255));
    const C3dVector& c = r.point[0];
    // State 0 is the approach: point[0] is an offset, and within 12 units of the centre the blade
    // starts to spin. The states are separate tests, so the first spin step happens in this same
    // frame.
    if (r.pointFlag[0] == 0 && SqrtF(c.x * c.x + c.y * c.y + c.z * c.z) < 12.0f) {
      r.pointFlag[0] = 1;
      r.pointFlag[1] = 0;
    }
    if (r.pointFlag[0] == 1) {
      r.tilt = static_cast<int16_t>(Wrap360(r.tilt + 9));
      r.pointFlag[1] = static_cast<uint8_t>(r.pointFlag[1] + 1);
      // State 1 lasts ten frames of 9 degrees, a quarter turn, and shrinks the blade to about 90
      // percent. Its tenth frame already runs the state 2 step below.
      if (r.pointFlag[1] > 9) r.pointFlag[0] = 2;
      r.alpha = static_cast<int16_t>(std::max(r.alpha - 2, 0));
      r.radius *= 0.99f;
    }
    if (r.pointFlag[0] == 2) {
      r.tilt = static_cast<int16_t>(Wrap360(r.tilt - 3));
      r.startAngle = static_cast<int16_t>(Wrap360(r.startAngle + 1));
      // State 2 turns slowly the other way, with no time limit. Only after frame 300 does it fade
      // by 1 and shrink by 1 percent a frame.
      if (n > 300) {
        r.alpha = static_cast<int16_t>(std::max(r.alpha - 1, 0));
        r.radius *= 0.99f;
      }
    }
    const int a = r.tilt, e = r.startAngle;
    const float v = r.pointHeight[1];
    // Moves the blade backward along its own long axis, given by startAngle and tilt. As tilt
    // keeps changing in states 1 and 2, the path curves there, while in state 0 it is straight.
    r.point[0].x -= CosDeg(e) * CosDeg(a) * v;
    r.point[0].y -= SinDeg(e) * CosDeg(a) * v;
    r.point[0].z -= SinDeg(a) * v;
  }
  return true;
}

void RenderSpinBlade(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const int kind = r.pointFlag[2];
    // Keeps the index within the two colour tables below, which have four entries each; a higher
    // value draws nothing.
    if (kind > 3) continue;
    static constexpr Rgb kThin[4] = {{0, 250, 250}, {250, 250, 250}, {250, 100, 100}, {200, 200, 255}};
    static constexpr Rgb kWide[4] = {{250, 0, 0}, {250, 250, 0}, {255, 166, 210}, {5, 5, 255}};
    const C3dVector& c = r.point[0];
    const float s = r.radius, y0 = r.pointHeight[0];
    const int e = r.startAngle, a = r.tilt;
    auto blade = [&](int t) {
      const int th = Wrap360(t);
      // A point at angle t on a circle of radius s, tipped by startAngle and centred on the blade.
      // y0 lifts or lowers the drawing without touching the offset that the approach test
      // measures.
      return C3dVector(CosDeg(e) * s * CosDeg(th) + c.x, SinDeg(e) * s * CosDeg(th) + y0 + c.y, s * SinDeg(th) + c.z);
    };
    // Each quad joins a short arc to the one opposite, which makes a bar across the circle. The
    // thin bar spans 4 degrees, about 0.07 s wide, and the wide one 16 degrees, about 0.28 s,
    // along the same axis.
    Quad(p, &count, r.alpha, blade(a - 2), blade(a + 2), blade(a + 178), blade(a + 182), view, 0, 0, 0, kThin[kind]);
    Quad(p, &count, r.alpha, blade(a - 8), blade(a + 8), blade(a + 172), blade(a + 188), view, 0, 0, 0, kWide[kind]);
  }
}

}  // namespace prim_kinds
