// Streams and ribbons: two streams of seven diamonds flowing along a path
// that bends 5 degrees at fixed distances (165), and a flat ribbon of a
// straight piece and two bent ones whose texture scrolls along it (166).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Also settles at 0 when there are no textures, since 1 is not below a count of 0.
void NextTexture(const CEffectPrim& p, float& slot) {
  slot += 1.0f;
  if (slot >= static_cast<float>(p.texCount)) slot = 0.0f;
}

// Callers cast the result to int8_t, so it must not exceed 127.
int SlotOf(float v) { return std::clamp(WholeOf(v), -1, 127); }

}  // namespace

// Each stream is one phase that runs down and wraps, radius by 0.66 a frame and pointHeight[10] by
// 1. RenderFlowStreams places the diamonds from these phases.
bool ProcessFlowStreams(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    // A negative starting frame is a delay: from -10 the ring stays unchanged for ten steps and
    // starts on the eleventh.
    if (++r.ringFrame <= 0) continue;
    r.alpha = static_cast<int16_t>(std::min(r.alpha + 2, 255));
    NextTexture(p, r.pointHeight[1]);
    r.radius -= 0.66f;
    // Adding the spacing instead of resetting keeps the flow even: with height 14, a phase of 0.5
    // goes to -0.16 and then 13.84. Each diamond then takes the place its neighbour had, so no
    // jump shows.
    if (r.radius < 0.0f) r.radius += r.height;
    r.pointHeight[10] -= 1.0f;
    if (r.pointHeight[10] < 0.0f) r.pointHeight[10] += r.height;
  }
  return true;
}

void RenderFlowStreams(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  // The path's pieces: where each starts and its turn from the start heading.
  static constexpr float kStart[7] = {0.0f, 20.0f, 33.0f, 46.0f, 59.0f, 71.0f, 84.0f};
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float S = r.height;
    const int e = r.startAngle;
    const struct {
      float phase;
      uint8_t rg;
    } streams[2] = {{r.radius, 65}, {r.pointHeight[10], 35}};
    for (const auto& stream : streams) {
      for (int i = 0; i < 7; ++i) {
        // Distance along the path. It grows with i, so the first diamond past 100 ends the stream,
        // while one at or before the start is just skipped.
        const float t = static_cast<float>(i) * S + stream.phase;
        if (t > 100.0f) break;
        if (!(t > 0.0f)) continue;
        // Walk the pieces up to t.
        float x = 0.0f, z = 0.0f;
        int piece = 0;
        // Adds up whole pieces until the one that holds t. For t = 40 that is 20 units at the
        // start heading, 13 at +5 degrees and 7 at +10, leaving piece at 2.
        for (int k = 0; k < 7; ++k) {
          // The last piece has no end, so the walk stops there at the latest.
          const float end = k < 6 ? kStart[k + 1] : 1.0e9f;
          const int h = Wrap360(r.tilt + 5 * k);
          const float len = std::min(t, end) - kStart[k];
          x += CosDeg(h) * len;
          z += SinDeg(h) * len;
          piece = k;
          if (t <= end) break;
        }
        const int theta = r.tilt + 5 * piece;
        // Corners 15 degrees either side of the path's line, ahead and behind, make a long narrow
        // shape: about 1.93 S long and 0.52 S wide.
        const int angles[4] = {theta + 195, theta - 15, theta + 15, theta + 165};
        C3dVector c[4];
        for (int k = 0; k < 4; ++k) {
          const int phi = Wrap360(angles[k]);
          const float u = S * CosDeg(phi), v = S * SinDeg(phi);
          // The angle e leans each diamond about its own centre; the path itself stays level at
          // pointHeight[0].
          c[k] = C3dVector(CosDeg(e) * u + x, SinDeg(e) * u + r.pointHeight[0], v + z);
        }
        p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, 0, static_cast<int8_t>(SlotOf(r.pointHeight[1])), 0,
                  stream.rg, stream.rg, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
      }
    }
  }
}

bool ProcessScrollRibbon(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    if (++r.ringFrame <= 0) continue;
    NextTexture(p, r.pointHeight[1]);
    float s = r.pointHeight[9] + r.pointHeight[2];
    // Taking off 1 keeps the remainder, so the scroll does not stutter: 0.95 + 0.1 becomes 0.05.
    if (s >= 1.0f) s -= 1.0f;
    // A value that is not finite would otherwise stay in the ring for good, as each step adds to
    // the last.
    r.pointHeight[9] = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  }
  return true;
}

void RenderScrollRibbon(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float y = r.pointHeight[0], w = r.radius;
    // The stored scroll may be negative down to -1; it is drawn as 0.
    const float s = std::clamp(r.pointHeight[9], 0.0f, 1.0f);
    const uint8_t c = r.pointHeight[3] == 1.0f ? 30 : 155;
    const int8_t slot = static_cast<int8_t>(SlotOf(r.pointHeight[1]));
    // One piece from the edge points a (the +w edge) and b (the -w edge)
    // along the directions da and db by the lengths la and lb, split at the
    // scroll point.
    auto piece = [&](const C3dVector& a, const C3dVector& b, const C3dVector& da, const C3dVector& db, float la,
                     float lb, C3dVector& endA, C3dVector& endB) {
      // The texture is cut at s so that it wraps inside the piece. With s = 0.25 and a length of
      // 24, the first 18 units show 0.25 to 1 and the last 6 show 0 to 0.25.
      const float f = 1.0f - s;
      const C3dVector ma = a + da * (la * f), mb = b + db * (lb * f);
      // The end points become the start of the next piece, so the bends leave no gap.
      endA = a + da * la;
      endB = b + db * lb;
      p.AddQuad(&count, r.alpha, a, ma, mb, b, view, 0, slot, 0, c, c, 255, 0.0f, 1.0f, s, 1.0f, 0);
      p.AddQuad(&count, r.alpha, ma, endA, endB, mb, view, 0, slot, 0, c, c, 255, 0.0f, 1.0f, 0.0f, s, 0);
    };
    // The level direction 90 degrees on from the given angle, so the straight piece runs square to
    // its own width.
    auto dir = [&](int a) {
      const int h = Wrap360(a);
      return C3dVector(-SinDeg(h), 0.0f, CosDeg(h));
    };
    const int h = r.tilt;
    const C3dVector across(CosDeg(Wrap360(h)) * w, y, SinDeg(Wrap360(h)) * w);
    // The other edge mirrors x and z but keeps the height, making the ribbon 2w wide and flat.
    const C3dVector a0 = across, b0(-across.x, y, -across.z);
    C3dVector a1, b1, a2, b2, a3, b3;
    piece(a0, b0, dir(h), dir(h), 24.0f, 24.0f, a1, b1);
    // Each bend turns 20 degrees toward the +w edge, the inner one.
    piece(a1, b1, dir(h - 20), dir(h - 20), 32.0f, 40.0f, a2, b2);
    piece(a2, b2, dir(h - 40), dir(h - 40), 32.0f, 40.0f, a3, b3);
  }
}

}  // namespace prim_kinds

// ---------------------------------------------------------------------------
// Sprite ghosts (152): the primitive's own sprite animation drawn three times
// at wandering screen offsets, each copy with a green outline, at every trail
// position.

namespace prim_kinds {

namespace {

// The three ring points used as screen offsets, in drawing order. RenderSpriteGhosts halves the
// alpha of the middle entry's copy.
constexpr int kGhostPoint[3] = {2, 0, 3};

}  // namespace

bool ProcessSpriteGhosts(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    r.tilt = static_cast<int16_t>(Wrap360(r.tilt));
    r.startAngle = static_cast<int16_t>(Wrap360(r.startAngle));
    // The alpha belongs to the primitive, not the ring, so each active ring adds its own step in
    // the same frame.
    if (r.ringFrame < 30)
      p.alpha = r.pointFlag[0] == 2 ? std::min(p.alpha + 3.0f, 100.0f) : std::min(p.alpha + 1.0f, 10.0f);
    if (r.ringFrame > p.life - 30) p.alpha = std::max(p.alpha - 3.0f, 0.0f);
    for (int i = 0; i < 6; ++i) {
      float& a = r.pointHeight[i];
      float& target = r.pointHeight[6 + i];
      // Steps are 2 degrees, so a target this close is taken exactly. Without the snap the angle
      // could swing back and forth around it.
      if (std::fabs(target - a) <= 2.0f) {
        a = target;
        target = static_cast<float>(p.R(360));
      } else {
        a += target > a ? 2.0f : -2.0f;
      }
      a = std::clamp(a, 0.0f, 360.0f);
    }
    const float v = r.radius;
    const float* h = r.pointHeight;
    // The offsets build up from frame to frame, with radius as the speed. Each point has one angle
    // for x and one for y, and the signs send the three copies apart.
    r.point[2].x += CosOf(h[0]) * v, r.point[2].y += SinOf(h[1]) * v;
    r.point[0].x -= CosOf(h[2]) * v, r.point[0].y += SinOf(h[3]) * v;
    r.point[3].x -= CosOf(h[4]) * v, r.point[3].y -= SinOf(h[5]) * v;
    for (int k : kGhostPoint)
      for (float* c : {&r.point[k].x, &r.point[k].y})
        if (!std::isfinite(*c)) *c = 0.0f;
  }
  p.UpdateAlpha();
  p.ShiftTrail();
  // The sprite step's result is what this kind returns.
  return p.StepSpriteFrame();
}

void RenderSpriteGhosts(CEffectPrim& p, const C3dMatrix& view) {
  for (const PrimRing& r : p.ring) {
    if (static_cast<int8_t>(r.active) <= 0 || !(p.alpha > 0.0f)) continue;
    const int32_t alpha = WholeOf(p.alpha);
    for (int k = 0; k < 3; ++k) {
      const C3dVector& offset = r.point[kGhostPoint[k]];
      SpriteDrawStyle copy;
      copy.dx = offset.x, copy.dy = offset.y;
      copy.colourMode = 1;
      // Only the sprite copy is halved; the outline below takes the full alpha through its own
      // colour.
      copy.alpha = k == 1 ? alpha / 2 : alpha;
      copy.listFlags = 0x101;
      RenderSpritePartsWith(p, view, copy);
      // Copied after the offsets are set, so the outline moves with its ghost.
      SpriteDrawStyle outline = copy;
      outline.grow = 2.0f;
      outline.depthOffset = 0.0002f;
      outline.colourMode = 2;
      outline.argb = PackPrimColor(alpha, r.pointFlag[0] == 2 ? 10 : 100, 255, r.pointFlag[0] == 2 ? 10 : 100);
      outline.listFlags = 5;
      RenderSpritePartsWith(p, view, outline);
    }
  }
}

}  // namespace prim_kinds
