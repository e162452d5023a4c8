// Ring walls: up to four textured walls standing on circles or arcs around
// the primitive, each a band of quads between a ground ring and a ring of 21
// points with their own heights, leaning by a tilt. The kinds here raise,
// flicker, pulse, widen and collapse the walls through the ring records; two
// drawings (20 or 10 segments) show them.
//
// A walk of the points needs a step of at least one degree: an arc of 0 to
// 19 degrees (0 to 9 for the coarse drawing) is drawn as nothing.
#include <cmath>
#include <utility>

#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Wraps once, which is enough for the small forward steps used here: 358 + 5 becomes 3.
void Turn(PrimRing& r, int n) {
  int a = r.startAngle + n;
  if (a >= 360) a -= 360;
  r.startAngle = static_cast<int16_t>(a);
}

// The limit also pulls alpha down: a ring launched at 200 with a limit of 180 drops to 180 on its
// first step.
void FadeIn(PrimRing& r, int step, int limit) { r.alpha = static_cast<int16_t>(std::min(r.alpha + step, limit)); }
// Callers that pass -32768 let alpha go below 0, test for that themselves and then reset it.
void FadeOut(PrimRing& r, int step, int limit) { r.alpha = static_cast<int16_t>(std::max(r.alpha - step, limit)); }
void AddAlpha(PrimRing& r, int step) {
  r.alpha = static_cast<int16_t>(std::clamp(r.alpha + step, -32768, 32767));
}

// The points rise into the hump profile within 90 frames.
// The wave of the breathing kinds around the base B_j (H S_j or H).
void WaveRule(PrimRing& r, int k, bool humpBase) {
  // Rings 0 and 1 breathe once in 360 frames, 90 degrees apart; rings 2 and 3 go twice as fast.
  // For k = 3 at frame 30 the phase is (30 + 135) * 2 = 330.
  const int phi = k < 2 ? (r.ringFrame + 90 * k) % 360 : ((r.ringFrame + 45 * k) * 2) % 360;
  const float wave = SinDeg(phi);
  for (int j = 0; j <= 20; ++j) {
    // The swing follows the hump even over a flat base, so points where the hump is small hardly
    // move.
    const float base = humpBase ? r.height * RingHump(j) : r.height;
    r.pointHeight[j] = base + 0.3f * r.height * RingHump(j) * wave;
  }
}

// A non-zero flag keeps a point's own height out of the ring's control. Run this after height has
// been set for the frame.
void UnflaggedTakeHeight(PrimRing& r) {
  for (int j = 0; j <= 20; ++j)
    if (r.pointFlag[j] == 0) r.pointHeight[j] = std::max(0.0f, r.height);
}

// The walk of the points of one ring; draw(j, prevB, prevT, B, T) for each
// segment. Nothing for an arc whose step would be 0.
template <class Draw>
void WalkRing(const PrimRing& r, int segments, float y0, float lift, const C3dVector& shift, Draw draw) {
  if (r.arcSpan < 0) return;
  // Whole-degree steps can give more segments than asked for: an arc of 50 with 20 segments steps
  // by 2 and makes 25.
  const int step = r.arcSpan / segments;
  if (step <= 0) return;
  const float cosT = CosDeg(r.tilt), sinT = SinDeg(r.tilt);
  C3dVector prevB, prevT;
  int j = 0;
  for (int c = 0; c <= r.arcSpan; c += step) {
    // On a full circle the last point takes startAngle itself, so the wall closes on its first
    // edge.
    const int a = r.arcSpan == 360 && j == segments ? r.startAngle : (r.startAngle + c) % 360;
    const float ca = CosDeg(a), sa = SinDeg(a);
    const float h = r.pointHeight[j];
    // The wall leans outwards by tilt: 90 is upright and 0 lies flat. With radius 5, height 10 and
    // tilt 30 the top edge is at radius 13.66 and y = -5; up is negative y.
    const float reach = r.radius + h * cosT;
    const C3dVector b(r.radius * ca + shift.x, y0, r.radius * sa + shift.z);
    const C3dVector t(reach * ca + shift.x, -(h * sinT + lift), reach * sa + shift.z);
    // The first point has no predecessor, so it is only stored. The draw must come before prevB
    // and prevT are replaced.
    if (c > 0) draw(j - 1, prevB, prevT, b, t);
    prevB = b;
    prevT = t;
    // j stops at the last point, so the extra segments of an uneven arc reuse its height and the
    // last segment number, and the height array is not overrun.
    if (j < segments) ++j;
  }
}

// The ring kinds of 24.129 that widen and restart (30, 139).
void CastingRing(CEffectPrim& p, PrimRing& r) {
  // The radius and tilt keep moving during the fade below, so the ring goes on widening while it
  // disappears.
  if (r.ringFrame > 0) {
    r.tilt = static_cast<int16_t>(r.tilt - 1);
    r.radius += 0.07f;
    if (r.tilt < 10) {
      r.tilt = 10;
      r.alpha = 0;
    }
  }
  // From the restart radius of 3.37 it takes about nine frames to reach 4.0, and only those frames
  // brighten the ring.
  if (r.radius >= 4.0f) {
    FadeOut(r, 3, -32768);
    if (r.alpha <= 0) {
      r.alpha = 0;
      // A new round starts only with more than 30 frames of life left; otherwise the ring stays at
      // alpha 0. Variant 22 restarts at a lower tilt and brightens at half the rate.
      if (r.ringFrame < p.life - 30) {
        r.radius = 3.37f;
        r.tilt = r.variant == 22 ? 64 : 74;
      }
    }
  } else {
    AddAlpha(r, r.variant == 22 ? 5 : 10);
  }
}

// Two marked heights (6.001 and 24.001) start the wall below the ground and
// lift its top by as much: the base height and the lift.
std::pair<float, float> MarkedWallLift(const PrimRing& r) {
  // The marks are compared exactly, so they work only while height still holds the launched value.
  // Both edges shift by the same amount, which keeps the wall's size: an upright wall marked 6.001
  // runs from y = -2 to about -8.
  if (r.height == 6.001f) return {-2.0f, 2.0f};
  if (r.height == 24.001f) return {-1.0f, 1.0f};
  return {0.0f, 0.0f};
}

}  // namespace

// ---------------------------------------------------------------------------
// Drawings

void RenderRingWall(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const auto [y0, lift] = MarkedWallLift(r);
    WalkRing(r, 20, y0, lift, C3dVector(), [&](int segment, const C3dVector& pb, const C3dVector& pt,
                                               const C3dVector& b, const C3dVector& t) {
      // The corners go round the quad: previous bottom, bottom, top, previous top.
      p.AddPresetQuad(&count, segment, r.alpha, pb, b, t, pt, view, 0);
    });
  }
}

// The ring wall with its texture animated by the ring's frame (144).
void RenderAnimatedWall(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const auto [y0, lift] = MarkedWallLift(r);
    // The double modulo keeps the slot in range for a ring still counting up from a negative
    // frame: frame -1 with four textures gives 3. The texCount test prevents a division by zero.
    const int slot = p.texCount > 0 ? std::clamp(((r.ringFrame % p.texCount) + p.texCount) % p.texCount, 0, 127) : 0;
    WalkRing(r, 20, y0, lift, C3dVector(), [&](int segment, const C3dVector& pb, const C3dVector& pt,
                                               const C3dVector& b, const C3dVector& t) {
      p.AddPresetQuad(&count, segment, r.alpha, pb, b, t, pt, view, static_cast<int8_t>(slot));
    });
  }
}

void RenderRingWallCoarse(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    C3dVector shift;
    // The value 1234.5 marks point[0] as an offset to be turned by the angle in ring 2's variant,
    // which ProcessFlameRing refreshes from the camera heading. At 90 degrees an offset of (5, 0)
    // in x and z becomes (0, 5).
    if (r.point[0].y == 1234.5f) {
      const int b = p.ring[2].variant;
      shift.x = CosDeg(b) * r.point[0].x - SinDeg(b) * r.point[0].z;
      shift.z = SinDeg(b) * r.point[0].x + CosDeg(b) * r.point[0].z;
    }
    WalkRing(r, 10, 0.0f, 0.0f, shift, [&](int segment, const C3dVector& pb, const C3dVector& pt,
                                           const C3dVector& b, const C3dVector& t) {
      p.AddPresetQuad(&count, segment, r.alpha, pb, b, t, pt, view, 0);
    });
  }
}

// ---------------------------------------------------------------------------
// Rising and flickering walls

static bool RisingRings(CEffectPrim& p, bool pulse) {
  FollowOwner(p);
  // A size of 3 leaves rings 0 to 2 untouched and runs only ring 3.
  const int first = p.size == 3.0f ? 3 : 0;
  for (int k = first; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    r.ringFrame += 1;
    if (k < 3) Turn(r, k + 3);
    // Tested before the fade-in, so a short life goes straight to fading. From their caps, rings 0
    // to 2 need 36 of the last 40 frames to reach 0.
    if (r.ringFrame >= p.life - 40) {
      FadeOut(r, k < 3 ? 5 : pulse ? 3 : 2, 0);
    } else if (r.ringFrame < 20 && (pulse || r.variant != 1)) {
      if (k < 3)
        FadeIn(r, 10, 180);
      else
        FadeIn(r, 8, pulse ? 100 : 60);
    }
    if (!pulse || k < 3) {
      RiseRingHeights(r);
      continue;
    }
    // Ring 3 of the pulsing kind rises, then breathes.
    RiseRingHeights(r);
    // After frame 90 all points are flagged and follow the breath, which swings between 0.1 and
    // 1.0 of the hump. Near frame 90 the sine is almost 1, so the change starts at nearly full
    // height. The breath must come after the rise because it overwrites the flagged points.
    if (r.ringFrame > 90)
      for (int j = 0; j <= 20; ++j) r.pointFlag[j] = 1;
    const float breath = 0.55f + 0.45f * SinDeg(r.ringFrame % 360);
    for (int j = 0; j <= 20; ++j)
      if (r.pointFlag[j] != 0) r.pointHeight[j] = r.height * RingHump(j) * breath;
  }
  return true;
}

bool ProcessRisingRings(CEffectPrim& p) { return RisingRings(p, false); }
bool ProcessRisingRingsPulse(CEffectPrim& p) { return RisingRings(p, true); }

bool ProcessDelayedRing(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    Turn(r, 1);
    if (r.variant == 1 && r.ringFrame > 250) FadeOut(r, 1, 0);
    // From frame 800 the stored height itself sinks by 1 a frame, and the lines below carry that
    // to the points.
    if (r.ringFrame >= 800) r.height = std::max(0.0f, r.height - 1.0f);
    float h = 0.0f;
    if (r.ringFrame > 290)
      h = r.height;
    else if (r.ringFrame >= 200)
      h = r.height * SinDeg(r.ringFrame - 200);
    h = std::max(0.0f, h);
    for (float& v : r.pointHeight) v = h;
  }
  return true;
}

bool ProcessTeleportColumn(CEffectPrim& p) {
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    r.ringFrame += 1;
    // The rings turn by 5, 4, 3 and 2 degrees, also while they wait for their start.
    Turn(r, 5 - k);
    if (r.ringFrame < 1) {
      // Not started yet: neither rises nor fades.
    } else if (r.pointFlag[0] == 0) {
      // pointFlag[0] records that the rise is over and pointFlag[1] holds the amplitude, read as a
      // signed byte.
      const float amplitude = static_cast<float>(static_cast<int8_t>(r.pointFlag[1]));
      // One half sine: the column peaks at frame 45 and is back at 0 at frame 90. It loses 1 alpha
      // a frame from frame 68, and 10 a frame from frame 91.
      r.height = amplitude * SinDeg(2 * r.ringFrame);
      if (2 * r.ringFrame >= 180)
        r.pointFlag[0] = 1;
      else if (2 * r.ringFrame >= 135)
        FadeOut(r, 1, 0);
    } else {
      FadeOut(r, 10, 0);
    }
    // Rings 2 and 3 run their wave three times as fast as rings 0 and 1.
    const int phi = k < 2 ? (r.ringFrame + 90 * k) % 360 : ((r.ringFrame + 30 * k) * 3) % 360;
    const float wave = SinDeg(phi);
    for (int j = 0; j <= 20; ++j) r.pointHeight[j] = r.height + 0.3f * r.height * RingHump(j) * wave;
  }
  return true;
}

bool ProcessFlameRing(CEffectPrim& p) {
  FollowOwner(p);
  // Flag 33 on ring 0 asks for a camera-facing offset. The angle is stored in ring 2's variant,
  // where RenderRingWallCoarse reads it.
  if (p.ring[0].pointFlag[0] == 33) p.ring[2].variant = static_cast<int16_t>(360 - Deg(CameraHeading(p)));
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    r.ringFrame += 1;
    // pointFlag[0] serves twice: as the turning and fading type of the ring and as the type of its
    // point 0.
    const int type = r.pointFlag[0];
    if (type == 1)
      Turn(r, k + 8);
    else if (type == 2)
      Turn(r, k < 2 ? k + 4 : k + 2);
    else if (type == 3)
      Turn(r, k + 6);
    // variant is the frame at which the fade begins; a negative value means the ring does not fade
    // out.
    const int fadeFrom = r.variant;
    if (r.ringFrame >= fadeFrom && fadeFrom >= 0)
      FadeOut(r, 2, 0);
    else if (r.ringFrame < 16)
      FadeIn(r, type == 2 ? 3 : type == 3 ? 2 : 5, 180);
    const float H = r.height;
    const bool rising = r.ringFrame <= 90;
    const float s = SinDeg(r.ringFrame);
    const int m = k == 0 ? 4 : k == 1 ? 3 : 2;
    for (int j = 0; j <= 20; ++j) {
      const int pointType = r.pointFlag[j];
      float& h = r.pointHeight[j];
      if (pointType == 0 || pointType == 33) {
        // The point flickers between 0.5 H and H, with neighbours 34 degrees apart in phase. Ring
        // 0 runs fastest, at 4 degrees a frame.
        float v = 0.75f * H + 0.25f * H * SinDeg((34 * j + m * r.ringFrame) % 360);
        if (rising) v *= s;
        h = std::max(0.0f, v);
      } else if (pointType == 1 || pointType == 3) {
        h = rising ? H * s : H;
      } else if (pointType == 2) {
        // A single flare that is over by frame 45: with H = 10 it stands at 8.66 on frame 15.
        // Points of a type not listed here keep their height.
        h = r.ringFrame <= 45 ? H * SinDeg(4 * r.ringFrame) : 0.0f;
      }
    }
  }
  return true;
}

bool ProcessRingBurstColumn(CEffectPrim& p) {
  FollowOwner(p);
  // Ring 3 is bookkeeping, not a wall: its frame is the age of the whole effect, counted while
  // ring 0 is active, and its variant is the mode for the other three rings.
  PrimRing& counter = p.ring[3];
  if (p.ring[0].active == 1) counter.ringFrame += 1;
  const int v = counter.variant;
  for (int k = 0; k < 3; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    r.ringFrame += 1;
    // A ring still waiting for its start (a frame of 0 or below) stays as
    // it was launched.
    if (r.ringFrame <= 0) continue;
    bool faded = false;
    if (v == 3) {
      // Mode 3 closes in: from radius 14 it takes 28 frames to reach 7, and the fade starts below
      // that.
      r.radius -= 0.25f;
      if (r.radius < 7.0f) {
        if (r.radius < 0.0f) r.radius = 0.0f;
        // The test is for below 0, so an alpha of exactly 7 drops to 0 first and counts as faded
        // one frame later.
        if (r.alpha - 7 < 0) {
          r.alpha = 0;
          faded = true;
        } else {
          r.alpha = static_cast<int16_t>(r.alpha - 7);
        }
      }
      if (faded) {
        // A restart sets the frame to 0 and falls through to the lines below, so the same frame
        // already applies one fade-in step and a height of 0.
        if (counter.ringFrame <= 1400) {
          r.ringFrame = 0;
          r.radius = 14.0f;
        } else {
          r.active = 0;
        }
      }
    } else {
      r.radius += 0.5f;
      if (r.radius > 7.0f) {
        const int step = v == 4 ? 5 : v == 5 ? 8 : 15;
        if (r.alpha - step < 0) {
          r.alpha = 0;
          faded = true;
        } else {
          r.alpha = static_cast<int16_t>(r.alpha - step);
        }
      }
      if (faded) {
        // Modes 1, 4 and 5 end at the first completed fade after 120 frames of the counter; the
        // rest repeat until it passes 1400.
        if (counter.ringFrame > 120 && (v == 1 || v == 4 || v == 5)) {
          r.active = 0;
        } else if (counter.ringFrame <= 1400) {
          r.ringFrame = 0;
          r.radius = 0.0f;
        } else {
          r.active = 0;
        }
      }
    }
    if (v == 3) {
      if (r.ringFrame < 20) FadeIn(r, 12, 240);
    } else if (r.ringFrame < 10) {
      if (v == 4)
        FadeIn(r, 4, 40);
      else
        FadeIn(r, 24, v == 5 ? 120 : 240);
    }
    // The wall shoots up along a quarter sine in ten frames, since 9 * 10 = 90 degrees.
    const float h = r.ringFrame <= 10 ? r.height * SinDeg(9 * r.ringFrame) : r.height;
    for (float& x : r.pointHeight) x = h;
  }
  return true;
}

bool ProcessBobbingRing(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    // Brings negative angles into 0..359 as well: -30 becomes 330.
    r.startAngle = static_cast<int16_t>(((r.startAngle % 360) + 360) % 360);
    r.tilt = static_cast<int16_t>(((r.tilt % 360) + 360) % 360);
    // Bobs by 2.5 either way around point[1].y, once in 90 frames. height is overwritten each
    // frame, so the resting level belongs in point[1].y.
    r.height = 2.5f * SinDeg(4 * (r.ringFrame % 90)) + r.point[1].y;
    if (r.ringFrame > 110)
      FadeOut(r, 1, 0);
    else if (r.ringFrame < 20)
      FadeIn(r, 5, 180);
    RiseRingHeights(r);
  }
  return true;
}

bool ProcessShrinkingRing(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    Turn(r, 4);
    // From alpha 0 the cap of 160 is reached at frame 20; the remaining frames change nothing.
    if (r.ringFrame <= 30) FadeIn(r, 8, 160);
    r.radius -= 0.2f;
    RiseRingHeights(r);
  }
  return true;
}

bool ProcessFireWall(CEffectPrim& p) {
  FollowOwner(p);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    r.ringFrame += 1;
    // The random part makes the speed uneven from frame to frame. Each active ring draws one
    // number per frame.
    if (k == 3)
      Turn(r, 2 + p.Rand() % 2);
    else
      Turn(r, 4 + p.Rand() % 3);
    if (r.ringFrame > 39)
      FadeOut(r, 15, 0);
    else if (r.ringFrame < 20)
      FadeIn(r, 5, 80);
    // The growth compounds each frame, but the points take it over only until frame 90. By then
    // the fade from frame 40 has long brought alpha to 0.
    r.height *= k == 3 ? 1.025f : 1.005f;
    if (r.ringFrame <= 90) {
      const float s = SinDeg(r.ringFrame);
      for (int j = 0; j <= 20; ++j) r.pointHeight[j] = std::max(0.0f, r.height * RingHump(j) * s);
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Pulsing walls

bool ProcessWaveRings(CEffectPrim& p) {
  FollowOwner(p);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    r.ringFrame += 1;
    Turn(r, k % 2 == 0 ? 1 : 2);
    // The fade removes the full 80 in 16 of the last 20 frames.
    if (r.ringFrame >= p.life - 20)
      FadeOut(r, 5, 0);
    else if (r.ringFrame < 100)
      FadeIn(r, 1, 80);
    WaveRule(r, k, true);
  }
  return true;
}

static bool CastingRings(CEffectPrim& p, bool cycle) {
  FollowOwner(p);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    r.ringFrame += 1;
    CastingRing(p, r);
    WaveRule(r, k, false);
    if (cycle) {
      static constexpr float kPresets[4] = {4.0f, 6.0f, 7.0f, 8.0f};
      const int m = r.ringFrame % 100;
      // Every 25 frames the shared p.size steps through 4, 6, 7 and 8. The m >= 0 test matters for
      // rings with a negative frame: at -25 the remainder test passes, but the index would be -1.
      if (m % 25 == 0 && m >= 0) p.size = kPresets[m / 25];
    }
  }
  return true;
}

bool ProcessCastingRings(CEffectPrim& p) { return CastingRings(p, false); }
bool ProcessCastingRingsCycle(CEffectPrim& p) { return CastingRings(p, true); }

bool ProcessColourRing(CEffectPrim& p) {
  FollowOwner(p);
  // The value 99 in speedAccel is a switch, compared exactly, that selects the slower variant.
  const bool slow = p.speedAccel == 99.0f;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    r.ringFrame += 1;
    Turn(r, slow ? 3 : 5);
    r.radius += slow ? 0.1f : 0.3f;
    // The ring flattens by a degree a frame down to 30 or 40; a tilt launched below that is raised
    // to it.
    r.tilt = static_cast<int16_t>(std::max(r.tilt - 1, slow ? 30 : 40));
    if (r.ringFrame > 10) {
      const int v = r.variant;
      FadeOut(r, v == 2 ? 8 : (v == 3 || v == 4) ? 5 : v == 5 ? 4 : 2, 0);
    } else {
      AddAlpha(r, r.variant == 1 ? 10 : 20);
    }
    // Each ring runs 90 degrees ahead of the one before, and the wave changes the height by 15 %
    // either way.
    const float wave = 1.0f + 0.15f * SinDeg((r.ringFrame + 90 * k) % 360);
    for (int j = 0; j <= 20; ++j) r.pointHeight[j] = r.height * RingHump(j) * wave;
  }
  return true;
}

static bool RingColumns(CEffectPrim& p, bool stack) {
  FollowOwner(p);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    r.ringFrame += 1;
    r.radius += 0.04f;
    r.tilt = static_cast<int16_t>(r.tilt - 1);
    if (r.tilt < 10) {
      r.tilt = 10;
      r.alpha = 0;
    }
    // The stack takes its base radius from point[1].x and widens by 1 before fading, about 25
    // frames; the single column fades after about nine.
    const float base = stack ? r.point[1].x : 2.14f;
    const float fadeFrom = stack ? base + 1.0f : 2.5f;
    if (r.radius >= fadeFrom) {
      FadeOut(r, 2, -32768);
      // The restart happens only once the ring is invisible, so the jump back in radius and tilt
      // is not seen.
      if (r.alpha <= 0) {
        r.alpha = 0;
        r.tilt = 74;
        r.radius = base;
      }
    } else if (stack) {
      FadeIn(r, 10, 200);
    } else {
      AddAlpha(r, 20);
    }
    WaveRule(r, k, false);
  }
  return true;
}

bool ProcessRingColumn(CEffectPrim& p) { return RingColumns(p, false); }
bool ProcessRingStack(CEffectPrim& p) { return RingColumns(p, true); }

bool ProcessWobbleRing(CEffectPrim& p) {
  FollowOwner(p);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    r.ringFrame += 1;
    Turn(r, 3);
    // variant is an angle here. It swings the radius between 2 and 4 over 360 frames.
    r.variant = static_cast<int16_t>(r.variant + 1 >= 360 ? 0 : r.variant + 1);
    r.radius = 3.0f + SinDeg(r.variant);
    WaveRule(r, k, true);
  }
  return true;
}

bool ProcessClosingCone(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    r.radius -= 0.05f;
    if (r.radius <= 0.0f) {
      r.radius = 10.0f;
      r.alpha = 0;
    }
    // The lean follows from the radius, so the radius must be settled first: 10 gives 0 degrees, 5
    // gives 45, and near 0 the wall is almost upright.
    r.tilt = static_cast<int16_t>(std::trunc(90.0f - 9.0f * r.radius));
    r.height = r.radius;
    if (r.ringFrame >= p.life - 40)
      FadeOut(r, 3, 0);
    else if (r.alpha < 70)
      r.alpha = static_cast<int16_t>(r.alpha + 1);
    UnflaggedTakeHeight(r);
  }
  return true;
}

bool ProcessRippleRings(CEffectPrim& p) {
  FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    r.radius += 0.1f;
    if (r.radius >= 13.0f) {
      r.radius = 3.0f;
      r.alpha = 0;
      // The frame test lets a ring launched close to the outer edge make one full pass before it
      // is switched off.
      if (r.ringFrame > 50) r.active = 0;
    }
    const float v = r.radius - 3.0f;
    // v runs from 0 to 10 over a pass. The height peaks at 10 for v = 5: v = 4 gives 8 with a tilt
    // of 70, and v = 8 gives 4 with a tilt of 50.
    r.height = v > 5.0f ? 2.0f * (10.0f - v) : 2.0f * v;
    r.tilt = static_cast<int16_t>(std::trunc(90.0f - 5.0f * v));
    if (v > 5.0f) {
      if (r.alpha > 0) r.alpha = static_cast<int16_t>(r.alpha - 2);
    } else {
      AddAlpha(r, 2);
    }
    UnflaggedTakeHeight(r);
  }
  return true;
}

}  // namespace prim_kinds
