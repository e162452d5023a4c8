// Bands built like the ring walls with other shapes or timing: a flat-topped
// ring that flashes and vanishes (73), a ring wall drawn ten times over (74),
// flat ribbons round a tilted circle (77, and the growing 91), a four-sided
// wall with a faint red inner band (137) and a tube from the owner to a
// target actor (38).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Ages and draws five band shapes: flash ring, flash column, halo, ring burst and a tube between
// two actors. A Process function advances the ring records by one frame, and a Render function
// walks each record's arc, joining every point to the previous one with a quad. PrimRing is the
// shared state, but pointHeight changes meaning: wall heights for the column and burst, vertical
// offset and turning speed for the halo, target id and colour mode for the tube. The tube's end
// points are set by ProcessCloudTube, so it has to run before RenderCloudTube.
void AddAlpha(PrimRing& r, int by) { r.alpha = static_cast<int16_t>(std::clamp(r.alpha + by, -32768, 32767)); }

// The angle of point c of a walk (a closed ring's last point on the start).
int WalkAngle(const PrimRing& r, int c, int j, int last) {
  return r.arcSpan == 360 && j == last ? Wrap360(r.startAngle) : Wrap360(r.startAngle + c);
}

}  // namespace

// Variant 0 gains 10 a frame and reaches 80 at frame 8; from frame 9 it drops through 50 and 20
// and is switched off at frame 11. Other variants peak at 40 and go at frame 10. The test is for
// below zero, so an alpha of exactly 0 lasts one frame more.
bool ProcessFlashRing(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    if (r.tilt < 0) r.tilt = 0;
    r.startAngle = static_cast<int16_t>(Wrap360(r.startAngle));
    if (r.ringFrame < 9) {
      r.alpha = static_cast<int16_t>(r.variant == 0 ? std::min(r.alpha + 10, 80) : std::min(r.alpha + 5, 40));
    } else {
      AddAlpha(r, -30);
      if (r.alpha < 0) {
        r.alpha = 0;
        r.active = 0;
      }
    }
  }
  return true;
}

void RenderFlashRing(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (PrimRing& r : p.ring) {
    // Checked before a record starts, so a ring already begun is still walked to its end.
    if (count >= 256) break;
    if (r.active != 1 || r.arcSpan < 0) continue;
    const int step = r.arcSpan / 20;
    if (step <= 0) continue;
    const float R = r.radius, H = r.height;
    const int t = r.tilt;
    C3dVector pb, pt;
    int j = 0;
    for (int c = 0; c <= r.arcSpan; c += step) {
      const int a = WalkAngle(r, c, j, 20);
      const C3dVector b(R * CosDeg(a), -3.0f, R * SinDeg(a));
      // Every point uses the same height, which keeps the rim level. Base and rim are both lifted
      // by 3.
      const C3dVector top((R + H * CosDeg(t)) * CosDeg(a), -(H * SinDeg(t) + 3.0f), (R + H * CosDeg(t)) * SinDeg(a));
      if (c > 0 && r.alpha > 0) {
        p.AddPresetQuad(&count, j - 1, r.alpha, pb, b, top, pt, view, 0);
        // Leaves the corners of the last quad drawn in the record; they stay unchanged while alpha
        // is zero.
        r.point[0] = pb, r.point[1] = b, r.point[2] = top, r.point[3] = pt;
      }
      pb = b;
      pt = top;
      if (j < 20) ++j;
    }
  }
}

// Alpha gains 1 a frame for ten frames and then holds. Nothing here fades or ends the column.
bool ProcessFlashColumn(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    if (r.ringFrame <= 10) r.alpha = static_cast<int16_t>(std::min(r.alpha + 1, 100));
  }
  return true;
}

void RenderFlashColumn(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.arcSpan < 0) continue;
    const int step = r.arcSpan / 10;
    if (step <= 0) continue;
    const float R = r.radius;
    const int t = r.tilt;
    C3dVector pb, pt;
    // first and j live outside the pass loop, so the ten passes form one continuous strip. With
    // span 360 the first pass uses heights 0 to 10, the second 11 to 20, and later passes stay on
    // height 20. On a partial arc, the quad that joins two passes runs from the arc's end back to
    // its start.
    bool first = true;
    int j = 0;
    for (int pass = 0; pass < 10; ++pass) {
      for (int c = 0; c <= r.arcSpan; c += step) {
        const int a = Wrap360(r.startAngle + c);
        const float h = r.pointHeight[j];
        const C3dVector b(R * CosDeg(a), 0.0f, R * SinDeg(a));
        const C3dVector top((R + h * CosDeg(t)) * CosDeg(a), -h * SinDeg(t), (R + h * CosDeg(t)) * SinDeg(a));
        if (!first) p.AddPresetQuad(&count, j - 1, r.alpha, pb, b, top, pt, view, 0);
        first = false;
        pb = b;
        pt = top;
        if (j < 20) ++j;
      }
    }
  }
}

bool ProcessHalo(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    r.startAngle = static_cast<int16_t>(Wrap360(r.startAngle + WholeOf(r.pointHeight[1])));
  }
  return true;
}

// ProcessHalo has already followed the owner and advanced the frame and the angle, so they must
// not be stepped again here. Alpha gains 50 over the first 25 frames and starts to fall at frame
// 71, by which time the 1% growth has doubled the radius. Tilt moves by 1 or 2 degrees at random,
// which makes the halo wobble.
bool ProcessGrowingHalo(CEffectPrim& p) {
  ProcessHalo(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1 || r.ringFrame <= 0) continue;
    if (r.ringFrame <= 25) AddAlpha(r, 2);
    if (r.ringFrame > 70) r.alpha = static_cast<int16_t>(std::max(r.alpha - 2, 0));
    r.radius = std::clamp(r.radius * 1.01f, -1.0e7f, 1.0e7f);
    r.tilt = static_cast<int16_t>(Wrap360(r.tilt + 1 + (p.Rand() % 2 == 0 ? 1 : 0)));
  }
  return true;
}

void RenderHalo(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.arcSpan < 0) continue;
    const int step = r.arcSpan / 20;
    if (step <= 0) continue;
    const float R = r.radius, h = r.height, y0 = r.pointHeight[0];
    const float ct = CosDeg(r.tilt), st = SinDeg(r.tilt);
    C3dVector po, pi;
    int j = 0;
    for (int c = 0; c <= r.arcSpan; c += step) {
      const int a = WalkAngle(r, c, j, 20);
      const float ca = CosDeg(a), sa = SinDeg(a);
      // The two edges lie h to either side of the tilted circle along its axis, so the band is 2h
      // wide. At tilt 0 they are h above and h below y0.
      const C3dVector out(R * ca * ct - h * st, R * ca * st + h * ct + y0, R * sa);
      const C3dVector in(R * ca * ct + h * st, R * ca * st - h * ct + y0, R * sa);
      if (c > 0) p.AddPresetQuad(&count, j - 1, r.alpha, po, out, in, pi, view, 0);
      po = out;
      pi = in;
      if (j < 20) ++j;
    }
  }
}

bool ProcessRingBurst(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int t = ++r.ringFrame;
    r.startAngle = static_cast<int16_t>(Wrap360(r.startAngle + 1));
    if (t >= 125) {
      r.alpha = static_cast<int16_t>(std::max(r.alpha - 15, 0));
      r.height = std::max(r.height - 5.0f, 0.0f);
    }
    // The wall stays flat until frame 100, then rises along a quarter sine: about 87% at frame 110
    // and full at 115. From frame 125 the shrinking height lowers it again while alpha fades.
    const float h = t < 100 ? 0.0f : t <= 115 ? r.height * SinDeg(6 * (t - 100)) : r.height;
    for (float& v : r.pointHeight) v = h;
  }
  return true;
}

void RenderRingBurst(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.arcSpan < 0) continue;
    // A quarter of the span per step gives a full circle four flat sides.
    const int step = r.arcSpan / 4;
    if (step <= 0) continue;
    const C3dVector centre = r.point[0] + r.point[3];
    const int t = r.tilt;
    auto walk = [&](float radius, int turn, bool band) {
      C3dVector pb, pt;
      int j = 0;
      for (int c = 0; c <= r.arcSpan; c += step) {
        const int a = Wrap360(WalkAngle(r, c, j, 4) + turn);
        const float h = r.pointHeight[j];
        const C3dVector b = centre + C3dVector(radius * CosDeg(a), 0.0f, radius * SinDeg(a));
        const C3dVector top = b + C3dVector(CosDeg(t) * h * CosDeg(a), -SinDeg(t) * h, CosDeg(t) * h * SinDeg(a));
        if (c > 0) {
          if (band)
            p.AddQuad(&count, static_cast<int16_t>(r.alpha / 5), pb, b, pt, top, view, 1, 0, 0, 255, 10, 10, 0.0f, 1.0f,
                      0.0f, 1.0f, 0);
          else
            p.AddPresetQuad(&count, j - 1, r.alpha, pb, b, top, pt, view, 0);
        }
        pb = b;
        pt = top;
        if (j < 4) ++j;
      }
    };
    walk(r.radius, 0, true);
    // The outer wall is half as wide again and turned by 45 degrees, so its corners sit over the
    // middles of the inner band's sides.
    walk(1.5f * r.radius, 45, false);
  }
}

bool ProcessCloudTube(CEffectPrim& p) {
  FollowOwner(p);
  PrimRing& r = p.ring[0];
  const int t = ++r.ringFrame;
  // Taken from p.pos after FollowOwner, so the near end keeps up with the owner; the -8 lifts it.
  r.point[1] = p.pos + C3dVector(0.0f, -8.0f, 0.0f);
  const float mode = r.pointHeight[4];
  if (mode == 2.0f) {
    if (t < 20) AddAlpha(r, 6);
    if (t > 40) r.alpha = static_cast<int16_t>(std::max(r.alpha - 3, 0));
  } else if (mode == 3.0f) {
    if (t <= 80) AddAlpha(r, 1);
    // Summed over a full circle the sine cancels out, so the radius swells by about 0.57 in 180
    // frames and then shrinks back.
    r.height += 0.005f * SinDeg(t % 360);
  } else {
    // Five steps up and five down in every ten frames make the tube pulse without drifting.
    AddAlpha(r, t % 10 < 5 ? 2 : -2);
  }
  EffectContext* fx = p.Effects();
  EffectOwner target;
  const float id = r.pointHeight[0];
  bool found = false;
  if (p.number > 0 && p.number <= 0xFFFFFFFFll && fx && fx->owners) {
    // The launching routine's exact account id (a float loses ids above 2^24).
    found = fx->owners->FindOwner(static_cast<int32_t>(static_cast<uint32_t>(p.number)), target);
  } else if (id > 0.0f && fx && fx->owners) {
    const uint32_t playerId = fx->owners->PlayerId();
    // A float cannot hold every large id: 16777217 becomes 16777216. If the stored value matches
    // the player's id after the same rounding, the exact player id is used instead.
    const uint32_t which = static_cast<float>(playerId) == id ? playerId : static_cast<uint32_t>(WholeOf(id));
    found = fx->owners->FindOwner(static_cast<int32_t>(which), target);
  }
  if (found) {
    r.point[3] = target.position + C3dVector(0.0f, -8.0f, 0.0f);
  } else {
    // Losing the target ends the tube at once, and nothing in this function switches it on again.
    r.active = 0;
    r.alpha = 0;
  }
  return true;
}

void RenderCloudTube(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  const PrimRing& r = p.ring[0];
  if (r.active != 1 || r.alpha <= 0) return;
  const C3dVector& near = r.point[1];
  const int d = Wrap360(VecToDegree(near.x - r.point[3].x, near.z - r.point[3].z) + 90);
  // For the first 14 frames the far end shoots out along a sine: halfway at frame 5, and all the
  // way by frame 15, where the full position takes over without a jump.
  const C3dVector far = r.ringFrame < 15 ? near + (r.point[3] - near) * SinDeg(6 * std::max(r.ringFrame, 0)) : r.point[3];
  const float mode = r.pointHeight[4];
  for (int layer = 0; layer < 2; ++layer) {
    const float radius = layer == 0 ? r.height : 2.0f * r.height;
    // The second layer is a shell of twice the radius and twice the alpha around the first.
    int32_t alpha = layer == 0 ? r.alpha : 2 * r.alpha;
    int16_t blend = 0;
    uint8_t cr, cg, cb;
    if (mode == 2.0f) {
      if (layer == 0) cr = 0, cg = 100, cb = 150;
      else cr = 255, cg = 50, cb = 0;
    } else if (mode == 3.0f) {
      cr = 255, cg = 89, cb = 182;
    } else if (mode == 4.0f) {
      cr = cg = cb = 50;
      alpha /= 2;
      blend = 1;
    } else if (layer == 0) {
      cr = 255, cg = 255, cb = 0;
    } else {
      cr = 0, cg = 0, cb = 255;
    }
    C3dVector pn, pf;
    // Ten sides from eleven points; the last repeats the first to close the tube.
    for (int phi = 0; phi <= 360; phi += 36) {
      const C3dVector o(CosDeg(phi) * radius * CosDeg(d), SinDeg(phi) * radius, CosDeg(phi) * radius * SinDeg(d));
      const C3dVector n = near + o, f = far + o;
      if (phi > 0)
        p.AddQuad(&count, AlphaOf(alpha), pn, n, f, pf, view, blend, 0, 1, cr, cg, cb, 0.0f, 1.0f, 0.0f, 1.0f, 0);
      pn = n;
      pf = f;
    }
  }
}

}  // namespace prim_kinds
