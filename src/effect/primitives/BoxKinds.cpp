// Small solid-looking figures of a few quads per ring record: open boxes of
// light whose walls grow in and pulse (64), a stack of turned squares that
// narrows like a whirlwind (103), a closed spinning box shaded per face
// (114), a pillar of four animated sprite quads (142), a flat square that
// cross-fades between two textures (148) and a row of chevrons streaming
// toward the primitive (164). Every quad is drawn relative to the primitive.
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Ages and draws six small figures from the ring records. Each Process function advances counters,
// angles, heights or alpha, and the matching Render function rebuilds the corners from those
// values every time it draws. Most quads go through the Quad helper, while the chevrons call
// AddQuad themselves. The pointHeight and pointFlag slots are plain parameters whose meaning
// changes with the figure, so an index has to be read together with its own Process and Render
// pair. Drawing is limited to records whose active is exactly 1, and up is negative y.
int16_t StepWrap(int v, int by) {
  v += by;
  if (v >= 360) v -= 360;
  return static_cast<int16_t>(v);
}

// Draws with the whole texture. The clamp keeps slot within the signed byte that AddQuad takes.
void Quad(CEffectPrim& p, int32_t* count, int32_t alpha, const C3dVector& c0, const C3dVector& c1,
          const C3dVector& c2, const C3dVector& c3, const C3dMatrix& view, int16_t blend, int slot, uint8_t r,
          uint8_t g, uint8_t b) {
  p.AddQuad(count, AlphaOf(alpha), c0, c1, c2, c3, view, blend, static_cast<int8_t>(std::clamp(slot, -1, 127)), 0, r,
            g, b, 0.0f, 1.0f, 0.0f, 1.0f, 0);
}

}  // namespace

bool ProcessLightBoxes(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    if (n <= 0) continue;
    // arcSpan is no arc here but the phase of the pulse, one degree a frame.
    r.arcSpan = StepWrap(r.arcSpan, 1);
    // variant holds the number of frames before the fade begins.
    if (r.variant < n) r.alpha = static_cast<int16_t>(std::max(r.alpha - 2, 0));
    // The height swings between 30% and 100% of r.height, so a box of 10 moves between 3 and 10.
    // Over the first 90 frames it is also scaled by a rising sine, half at frame 30, which reaches
    // 1 just as the scaling stops, so there is no jump.
    float h = SinDeg(r.arcSpan) * r.height * 0.35f + r.height * 0.65f;
    if (n < 90) h *= SinDeg(n);
    r.pointHeight[2] = h;
    // For kind 4, slot 5 runs up to 200 and back down to 0 by 1 a frame, and slot 6 holds the
    // direction: 0 up, 1 down. RenderLightBoxes adds the value to the blue channel.
    if (r.pointHeight[3] == 4.0f) {
      float& value = r.pointHeight[5];
      float& dir = r.pointHeight[6];
      if (dir == 0.0f) {
        value += 1.0f;
        if (value > 200.0f) value = 200.0f, dir = 1.0f;
      } else {
        value -= 1.0f;
        if (value < 0.0f) value = 0.0f, dir = 0.0f;
      }
    }
  }
  return true;
}

void RenderLightBoxes(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float hw = r.pointHeight[0], hd = r.pointHeight[1], h = r.pointHeight[2];
    const float ct = CosDeg(r.startAngle), st = SinDeg(r.startAngle);
    auto rot = [&](float x, float z, float y) { return C3dVector(x * ct - z * st, y, x * st + z * ct); };
    const C3dVector base[4] = {rot(hw, hd, -1.0f), rot(hw, -hd, -1.0f), rot(-hw, -hd, -1.0f), rot(-hw, hd, -1.0f)};
    C3dVector top[4];
    for (int k = 0; k < 4; ++k) top[k] = base[k] + C3dVector(0.0f, -h, 0.0f);
    // Box kinds without a colour of their own draw white and additive.
    uint8_t cr = 255, cg = 255, cb = 255;
    int16_t blend = 0;
    const float kind = r.pointHeight[3];
    if (kind == 1.0f) cr = 235, cb = 235, blend = 1;
    else if (kind == 2.0f) cr = cg = cb = 80, blend = 1;
    else if (kind == 4.0f) cb = static_cast<uint8_t>(WholeOf(r.pointHeight[4] + r.pointHeight[5]) & 0xFF), blend = 1;
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) % 4;
      Quad(p, &count, r.alpha, base[i], base[j], top[j], top[i], view, blend, 0, cr, cg, cb);
    }
    // Kind 2 also gets two upright quads across the diagonals, at double alpha, which fill the
    // inside of the box.
    if (kind == 2.0f) {
      const int32_t a = std::min(2 * r.alpha, 255);
      Quad(p, &count, a, base[0], base[2], top[2], top[0], view, blend, 0, cr, cg, cb);
      Quad(p, &count, a, base[1], base[3], top[3], top[1], view, blend, 0, cr, cg, cb);
    }
  }
}

// pointFlag[5] picks the fade: 1 starts it after frame 120, 10 leaves it out, and any other value
// starts it after frame 60. From alpha 0 the default case reaches 40 at frame 40 and is gone at
// frame 100.
bool ProcessSpiralStack(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    if (n <= 0) continue;
    r.startAngle = StepWrap(r.startAngle, 3 + p.R(3));
    int alpha = r.alpha;
    const int fade = r.pointFlag[5];
    if (fade == 1) {
      if (n > 120) alpha -= 1;
    } else if (fade != 10) {
      if (n > 60) alpha -= 1;
    }
    if (n <= 40) alpha += 1;
    r.alpha = static_cast<int16_t>(std::clamp(alpha, 0, 32767));
  }
  return true;
}

void RenderSpiralStack(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    // Read as a signed byte, so a value above 127 turns negative and draws no squares.
    const int n = static_cast<int8_t>(r.pointFlag[0]);
    float y = -r.pointHeight[0];
    float rad = r.height;
    for (int i = 0; i < n; ++i) {
      if (i > 0) {
        y += r.pointHeight[1];
        // The shrink gets smaller from one square to the next: 2.0 times r.radius for the second,
        // 1.8 for the third, down to nothing for the twelfth. Past that the sign flips and the
        // squares widen again.
        rad -= (2.2f - 0.2f * static_cast<float>(i)) * r.radius;
      }
      const int a = Wrap360(45 * i + r.startAngle);
      auto at = [&](int d, float h) {
        const int w = Wrap360(a + d);
        return C3dVector(CosDeg(w) * rad, h, SinDeg(w) * rad);
      };
      // Two corners are lifted by 1, so each square lies slightly slanted.
      const C3dVector c0 = at(0, y - 1.0f), c1 = at(90, y - 1.0f), c2 = at(180, y), c3 = at(270, y);
      auto quad = [&](int32_t alpha, int16_t blend, uint8_t cr, uint8_t cg, uint8_t cb) {
        Quad(p, &count, alpha, c0, c1, c2, c3, view, blend, 0, cr, cg, cb);
      };
      switch (r.pointFlag[4]) {
        case 0: quad(r.alpha, 0, 50, 50, 255); break;
        case 1: quad(r.alpha, 1, 164, 136, 55); break;
        case 2: quad(r.alpha, 1, 155, 255, 155); break;
        case 3: quad(r.alpha, 1, 130, 130, 255); break;
        case 4: quad(r.alpha, 1, 255, 50, 50); break;
        case 5: quad(r.alpha, 1, 5, 5, 5); break;
        case 6: quad(r.alpha, 1, 255, 255, 255); break;
        case 7: quad(r.alpha, 1, 255, 125, 255); break;
        case 8: quad(r.alpha / 10, 1, 225, 225, 255); break;
        case 10: quad(r.alpha, 0, 125, 125, 255); break;
        // Style 11 lays a faint white quad under a full-strength red one. Styles not listed, 9
        // among them, draw nothing.
        case 11: quad(r.alpha / 3, 1, 255, 255, 255), quad(r.alpha, 0, 255, 55, 55); break;
        default: break;
      }
    }
  }
}

bool ProcessShadedBox(CEffectPrim& p) {
  FollowOwner(p);
  PrimRing& r = p.ring[0];
  // Steps of 2 stop at 140, or at 141 from an odd start.
  if (r.alpha < 140) r.alpha += 2;
  r.tilt = StepWrap(r.tilt, 1);
  r.startAngle = StepWrap(r.startAngle, 1);
  return true;
}

void RenderShadedBox(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const float s = r.radius;
    // The half diagonal breathes between 80% and 100% of s, driven by tilt, while the box bobs by
    // 2 either way with startAngle, once per turn.
    const float rad = (SinDeg(r.tilt) + 1.0f) * s * 0.1f + s * 0.8f;
    const float yb = r.pointHeight[0] + 2.0f * SinDeg(r.startAngle);
    C3dVector lo[4], hi[4];
    for (int k = 0; k < 4; ++k) {
      const int a = Wrap360(r.startAngle + 90 * k);
      lo[k] = C3dVector(CosDeg(a) * rad, yb, SinDeg(a) * rad);
      hi[k] = lo[k] + C3dVector(0.0f, -s, 0.0f);
    }
    const uint8_t c = r.pointFlag[0];
    Quad(p, &count, r.alpha, lo[0], lo[1], lo[2], lo[3], view, 0, 0, c, c, 250);
    // Fixed blue values per side, with lid and floor at 250, tell the faces apart. They belong to
    // the box's own sides and turn with it.
    static constexpr uint8_t kSide[4] = {220, 190, 130, 160};
    for (int k = 0; k < 4; ++k) {
      const int j = (k + 1) % 4;
      Quad(p, &count, r.alpha, lo[k], lo[j], hi[j], hi[k], view, 0, 0, c, c, kSide[k]);
    }
    Quad(p, &count, r.alpha, hi[0], hi[1], hi[2], hi[3], view, 0, 0, c, c, 250);
  }
}

bool ProcessSpritePillar(CEffectPrim& p) {
  for (PrimRing& r : p.ring)
    if (static_cast<int8_t>(r.active) > 0) r.ringFrame += 1;
  return true;
}

void RenderSpritePillar(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    // The second modulo keeps negative frames in range: -1 becomes 29.
    const int f = ((r.ringFrame % 30) + 30) % 30;
    const float s = r.radius, C = CosDeg(r.startAngle), S = SinDeg(r.startAngle);
    // A frame outside the texture list draws nothing.
    auto quad = [&](int slot, const C3dVector& c0, const C3dVector& c1, const C3dVector& c2, const C3dVector& c3) {
      if (slot < 0 || slot >= p.texCount) return;
      Quad(p, &count, r.alpha, c0, c1, c2, c3, view, 1, slot, 255, 255, 255);
    };
    const float h = 0.5f * s;
    // Four quads share one texture list: slots 0 to 29 for the lower panel, 30 to 59 for the
    // upper, 60 to 86 for the small front panel with its 27-frame loop, and 87 to 116 for the flat
    // top at height 2s.
    quad(87 + f, C3dVector(h * C, -2 * s, h * S), C3dVector(-h * C, -2 * s, -h * S),
         C3dVector(-h * C - s * S, -2 * s, s * C - h * S), C3dVector(h * C - s * S, -2 * s, s * C + h * S));
    quad(f, C3dVector(h * C, 0, h * S), C3dVector(-h * C, 0, -h * S), C3dVector(-h * C, -s, -h * S),
         C3dVector(h * C, -s, h * S));
    quad(30 + f, C3dVector(h * C, -s, h * S), C3dVector(-h * C, -s, -h * S), C3dVector(-h * C, -2 * s, -h * S),
         C3dVector(h * C, -2 * s, h * S));
    const float q = 0.47f * s;
    quad(60 + ((r.ringFrame % 27) + 27) % 27, C3dVector(q * C + S, 0, q * S - C), C3dVector(-q * C + S, 0, -q * S - C),
         C3dVector(-q * C + S, -0.6f * s, -q * S - C), C3dVector(q * C + S, -0.6f * s, q * S - C));
  }
}

bool ProcessCrossFadeSquare(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring)
    if (r.active == 1) r.ringFrame += 1;
  return true;
}

void RenderCrossFadeSquare(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const float s = r.radius;
    const float rad = (SinDeg(r.tilt) + 1.0f) * s * 0.1f + s * 0.8f;
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
      const int a = Wrap360(r.startAngle + 90 * k);
      c[k] = C3dVector(CosDeg(a) * rad, r.pointHeight[0], SinDeg(a) * rad);
    }
    const int k = ((r.ringFrame % 256) + 256) % 256;
    // A triangle wave over 256 frames: 0, 2 and so on to 254, then 255 down to 1. The second
    // texture gets 255 - a, so the two alphas add up to 255 in every frame.
    const int a = 2 * k < 256 ? 2 * k : 511 - 2 * k;
    Quad(p, &count, a, c[0], c[1], c[2], c[3], view, 1, 0, 255, 255, 255);
    Quad(p, &count, 255 - a, c[0], c[1], c[2], c[3], view, 1, 1, 255, 255, 255);
  }
}

bool ProcessChevronFlow(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    if (n <= 0) continue;
    r.pointHeight[1] += 1.0f;
    // Also holds the slot at 0 when the texture list is empty.
    if (r.pointHeight[1] >= static_cast<float>(p.texCount)) r.pointHeight[1] = 0.0f;
    r.radius -= 1.0f;
    // r.height is also the spacing that RenderChevronFlow uses, so adding it puts each chevron on
    // its neighbour's path and the stream has no visible jump.
    if (r.radius < 0.0f) r.radius += r.height;
  }
  return true;
}

void RenderChevronFlow(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float w = r.height, y0 = r.pointHeight[0];
    const int theta = r.tilt, phi = r.startAngle;
    auto at = [&](int d) {
      const int a = Wrap360(theta + d);
      return C3dVector(CosDeg(a) * w * CosDeg(phi), CosDeg(a) * w * SinDeg(phi) + y0, SinDeg(a) * w);
    };
    const C3dVector c[4] = {at(-160), at(-20), at(20), at(160)};
    const int slot = WholeOf(r.pointHeight[1]) & 0xFF;
    for (int i = 0; i <= 5; ++i) {
      const float l = static_cast<float>(i) * w + r.radius;
      // Distances grow with i, so the first one beyond 100 ends the row. With w = 20 and radius 5,
      // chevrons are drawn at 5, 25, 45, 65 and 85.
      if (l > 100.0f) break;
      if (l <= 0.0f) continue;
      const C3dVector d(l * CosDeg(theta), 0.0f, l * SinDeg(theta));
      p.AddQuad(&count, r.alpha, c[0] + d, c[1] + d, c[2] + d, c[3] + d, view, 0,
                static_cast<int8_t>(slot), 0, 105, 105, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
  }
}

}  // namespace prim_kinds
