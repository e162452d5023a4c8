// Pictures that face the viewer: icons or letters each with a stack of ten
// growing, fading copies behind it (68, and the faster 147), and pairs of
// notes drifting away from the owner (155, 170).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Layer j (1 outermost .. 10 the icon itself) keeps its alpha here.
float& Layer(PrimRing& r, int j) { return r.pointHeight[j]; }

// Through frame 19 the ten layers brighten toward a ladder of caps; after that the outer ones fade
// while the innermost hold, and in some variants fade later. Nothing here clears active, so the
// picture stays until the primitive's age passes its life.
void EchoStep(CEffectPrim& p, bool fast) {
  BillboardPreamble(p);
  if (p.ring[0].pointFlag[4] == 1) FollowOwner(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int t = ++r.ringFrame;
    // A ring given a negative ringFrame waits: from -10, ten steps pass before frame 1 changes
    // anything.
    if (t <= 0) continue;
    const int m = r.pointFlag[4];
    if (t < 20) {
      for (int j = 1; j <= 10; ++j) {
        // Caps rise inward from 70 to 250, or 33 to 240 for the slow variant 2. The inner max
        // keeps a layer already above its cap from being pulled down. From 0, nineteen fast steps
        // of 10 give 190, so layers 8 to 10 stop short of their caps.
        const float cap = !fast && m == 2 ? 33.0f + 23.0f * static_cast<float>(j - 1) : 70.0f + 20.0f * (j - 1);
        Layer(r, j) = std::min(Layer(r, j) + (fast ? 10.0f : 13.0f), std::max(cap, Layer(r, j)));
      }
    } else if (fast) {
      for (int j = 1; j <= 9; ++j) Layer(r, j) = std::max(Layer(r, j) - 4.0f, 0.0f);
      if ((m == 6 || m == 7) && t > 90) {
        // No floor at 0 here: a negative alpha stops the growth below and makes RenderEchoIcon
        // skip the layer.
        Layer(r, 10) -= 5.0f;
        if (Layer(r, 10) > 0.0f) r.radius *= 1.01f;
      }
    } else if (m != 2) {
      // Layer 9, standing at 230, needs 46 steps of 5 and is gone at frame 65.
      for (int j = 1; j <= 9; ++j) Layer(r, j) = std::max(Layer(r, j) - 5.0f, 0.0f);
      if (t > (m == 4 ? 25 : 140)) {
        Layer(r, 10) -= 5.0f;
        if (Layer(r, 10) > 0.0f) r.radius *= 1.01f;
      }
    } else {
      for (int j = 1; j <= 8; ++j) Layer(r, j) = std::max(Layer(r, j) - 2.0f, 0.0f);
      if (t > 100) {
        // Both layers scale the same radius, so it grows twice a frame while both are above 0 and
        // once after layer 9 has run out.
        for (int j = 9; j <= 10; ++j) {
          Layer(r, j) -= 5.0f;
          if (Layer(r, j) > 0.0f) r.radius *= 1.005f;
        }
      }
    }
    if (t < 50 && (fast || (m != 2 && m != 4))) r.radius -= fast ? 0.2f : 0.1f;
  }
}

}  // namespace

bool ProcessEchoIcon(CEffectPrim& p) {
  EchoStep(p, false);
  return true;
}

bool ProcessEchoIconFast(CEffectPrim& p) {
  EchoStep(p, true);
  return true;
}

void RenderEchoIcon(CEffectPrim& p, const C3dMatrix& view) {
  // Shared by all rings, so their quads line up in one triangle list: at most 4 rings x 10 layers
  // x 2 quads x 2 triangles = 160 records.
  int32_t count = 0;
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int m = r.pointFlag[4];
    const float k = m == 2 || m == 4 || m == 5 ? 1.0f : 3.0f;
    const bool wide = m == 6 || m == 7;
    const float lift = m == 2 || m == 4 || m == 6 || m == 7 ? 40.0f : 30.0f;
    const int8_t slot = static_cast<int8_t>(r.pointFlag[0]);
    for (int j = 10; j >= 1; --j) {
      // Layer 10 has the bare radius; layer 1 is larger by 9 (k = 1) or 27 (k = 3).
      const float size = r.radius + static_cast<float>(10 - j) * k;
      static constexpr int kSquare[4] = {45, 135, 225, 315}, kWide[4] = {35, 145, 215, 325};
      C3dVector base[4];
      for (int c = 0; c < 4; ++c) {
        const int a = wide ? kWide[c] : kSquare[c];
        // pointHeight[0] is free to hold a sideways shift because the layers start at index 1.
        base[c] = C3dVector(size * CosDeg(a) + r.pointHeight[0], 0.0f, size * SinDeg(a));
      }
      // FaceCamera works on a copy, since the tinted quad below starts again from the unturned
      // base.
      C3dVector c[4] = {base[0], base[1], base[2], base[3]};
      FaceCamera(p, c);
      for (C3dVector& v : c) v.y -= lift;
      const int32_t alpha = WholeOf(Layer(r, j));
      if (alpha < 1) continue;
      auto quad = [&](const C3dVector q[4], int32_t a, int16_t blend, uint8_t cr, uint8_t cg, uint8_t cb) {
        p.AddQuad(&count, AlphaOf(a), q[0], q[1], q[2], q[3], view, blend, slot, 0, cr, cg, cb, 0.0f, 1.0f, 0.0f,
                  1.0f, 0);
      };
      if (m == 0) {
        quad(c, alpha, 1, 0, 0, 0);
      } else if (m == 3) {
        if (j == 10) quad(c, alpha / 2, 1, 10, 10, 10);
        quad(c, alpha, 1, 10, 10, 10);
      } else if (wide) {
        quad(c, alpha, 0, 255, 255, 255);
      } else {
        quad(c, alpha, 1, 255, 255, 255);
      }
      if (m == 5 || wide) {
        C3dVector g[4];
        // The scaling also stretches the sideways shift in base: a shift of 20 becomes 22.
        for (int q = 0; q < 4; ++q) g[q] = base[q] * 1.1f;
        FaceCamera(p, g);
        for (C3dVector& v : g) v.y -= m == 5 ? 30.0f : 40.0f;
        if (m == 7)
          quad(g, alpha, 0, 255, 5, 5);
        else
          quad(g, alpha, 0, 5, 5, 255);
      }
    }
  }
}

namespace {

// Turns an angle toward its target by a step, the shorter way round; true
// when it has reached it.
bool TurnToward(float& angle, float target, float step) {
  // Gives -180 up to 180: from 350 to 10 it is 200 - 180 = 20, from 10 to 350 it is 160 - 180 =
  // -20. This needs target - angle to be no less than -540, or fmod turns negative.
  float diff = std::fmod(target - angle + 540.0f, 360.0f) - 180.0f;
  // A NaN counts as arrival, so the caller picks a new target.
  if (!std::isfinite(diff)) diff = 0.0f;
  if (std::fabs(diff) <= step) {
    angle = target;
    return true;
  }
  angle += diff > 0.0f ? step : -step;
  return false;
}

// Each note owns five angles in pointHeight: base heading, target heading, heading, target pitch,
// pitch. Its alpha is at 12 + note.
void NotesStep(CEffectPrim& p, bool melody) {
  BillboardPreamble(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int t = ++r.ringFrame;
    for (int note = 0; note < 2; ++note) {
      float* g = &r.pointHeight[5 * note];
      // A melody note wanders within 45 degrees of its base heading; the other kind may turn
      // anywhere.
      if (TurnToward(g[2], g[1], 2.0f))
        g[1] = melody ? g[0] - 45.0f + static_cast<float>(p.R(91)) : g[0] + static_cast<float>(p.R(360));
      if (TurnToward(g[4], g[3], 1.0f)) g[3] = 175.0f + static_cast<float>(p.R(11));
    }
    for (int i = 0; i <= 8; ++i) {
      float& a = r.pointHeight[i];
      if (!std::isfinite(a)) a = 0.0f;
      a = std::fmod(a, 360.0f);
      if (a < 0.0f) a += 360.0f;
    }
    for (int note = 0; note < 2; ++note) {
      float& alpha = r.pointHeight[12 + note];
      if (t < (melody ? 10 : 50)) alpha = std::min(alpha + 25.0f, 255.0f);
      // From 0, a melody note climbs to 225 by frame 9, then loses 3 a frame from frame 21 and
      // drops below 0 at frame 96.
      if (t > (melody ? 20 : 60)) {
        alpha -= 3.0f;
        if (alpha < 0.0f) {
          alpha = 0.0f;
          // The first note to drop below 0 ends the ring for both.
          r.active = 0;
        }
      }
    }
    const float v = r.height;
    // The first note moves in point[2] and the second in point[0], as RenderFloatingNotes reads
    // them. Their pitch sines have opposite signs, so equal pitches part them vertically. Heading
    // is not scaled by pitch, so the horizontal step is the full height value.
    r.point[2] += C3dVector(CosOf(r.pointHeight[2]), -SinOf(r.pointHeight[4]), SinOf(r.pointHeight[2])) * v;
    r.point[0] += C3dVector(CosOf(r.pointHeight[7]), SinOf(r.pointHeight[9]), SinOf(r.pointHeight[7])) * v;
  }
}

}  // namespace

bool ProcessMelodyNotes(CEffectPrim& p) {
  NotesStep(p, true);
  return true;
}

bool ProcessMusicNotes(CEffectPrim& p) {
  NotesStep(p, false);
  return true;
}

void RenderFloatingNotes(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int kind = r.pointFlag[0];
    for (int note = 0; note < 2; ++note) {
      if (kind == 3 && note == 1) break;
      C3dVector c[4];
      BillboardSquare(p, r.radius, c);
      for (C3dVector& v : c) v += r.point[note == 0 ? 2 : 0];
      const int32_t alpha = std::max(WholeOf(r.pointHeight[12 + note]), 0);
      auto quad = [&](int32_t a, int16_t blend, uint8_t cr, uint8_t cg, uint8_t cb) {
        p.AddQuad(&count, AlphaOf(a), c[0], c[1], c[2], c[3], view, blend, 0, 0, cr, cg, cb, 0.0f, 1.0f, 0.0f, 1.0f,
                  1);
      };
      if (kind == 2 || kind == 3) {
        quad(alpha, 0, 255, 255, 255);
      } else {
        // A white quad at a third of the alpha goes in before the tinted one: 150 gives 50.
        quad(alpha / 3, 1, 255, 255, 255);
        if (kind == 1)
          quad(alpha, 0, 255, 50, 50);
        else
          quad(alpha, 0, 50, 50, 255);
      }
    }
  }
}

}  // namespace prim_kinds
