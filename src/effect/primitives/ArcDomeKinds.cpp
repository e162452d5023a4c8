// A flickering lightning bolt of thin tubes (102), a slice of a sphere that
// turns with the carrier (104), a texture turning on the ground cells (112) and an invisible emitter that slides along a
// heading and launches skill effects at its position (120; the launches a
// drawing asks for are made at the start of the next logic frame).
#include "effect/primitives/MagicTargetKind.h"
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// The bolt holds 21 phases: at most 20 segments.
int Segments(const PrimRing& r) { return std::clamp(WholeOf(r.point[1].y), 0, 20); }

}  // namespace

bool ProcessElectricArc(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    if (n <= 0) continue;
    r.radius += 0.6f;
    if (n <= 10) r.alpha = static_cast<int16_t>(std::min(r.alpha + 15 + p.R(6), 32767));
    if (n > 20) r.alpha = static_cast<int16_t>(r.alpha - 5);
    if (r.alpha < 0) r.alpha = 0;
    const int segments = Segments(r);
    if (n == 1) {
      for (int pass = 0; pass < 21; ++pass) {
        r.pointHeight[0] += 18.0f;
        if (r.pointHeight[0] >= 360.0f) {
          r.pointHeight[0] -= 360.0f;
          continue;
        }
        for (int k = segments; k >= 1; --k) r.pointHeight[k] = r.pointHeight[k - 1];
      }
    } else {
      for (int i = 0; i <= segments; ++i) {
        float& phase = r.pointHeight[i];
        phase += 8.0f;
        if (!std::isfinite(phase)) phase = 0.0f;
        phase = std::fmod(phase, 360.0f);
        if (phase < 0.0f) phase += 360.0f;
      }
    }
  }
  return true;
}

void RenderElectricArc(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    const int n = Segments(r);
    if (r.active != 1 || r.alpha <= 0 || r.ringFrame <= 0 || n <= 0) continue;
    C3dVector points[21];
    const int b = r.tilt;
    for (int i = 0; i <= n; ++i) {
      const C3dVector jitter(p.R(11) * 0.1f - 0.5f, p.R(11) * 0.1f - 0.5f, p.R(11) * 0.1f - 0.5f);
      const float d = static_cast<float>(i) / 5.0f * r.radius;
      points[i] = r.point[0] + jitter +
                  C3dVector(d * CosDeg(b), -8.0f - SinDeg(WholeOf(r.pointHeight[i])) * 15.0f * r.point[1].x,
                            d * SinDeg(b));
    }
    for (int i = 1; i <= 18 && i < n; ++i) {
      const int32_t alpha = i < 10 ? r.alpha + 15 * i - 135 : r.alpha + 150 - 15 * i;
      if (alpha <= 0) continue;
      const C3dVector& a = points[i];
      const C3dVector& e = points[i + 1];
      const int c = Wrap360(VecToDegree(a.x - e.x, a.z - e.z) + 90);
      C3dVector ra[4], rb[4];
      for (int k = 0; k < 4; ++k) {
        const int th = 120 * k;
        const C3dVector o(CosDeg(c) * CosDeg(th) * r.height, SinDeg(th) * r.height, SinDeg(c) * CosDeg(th) * r.height);
        ra[k] = a + o;
        rb[k] = e + o;
      }
      for (int k = 1; k <= 3; ++k)
        p.AddQuad(&count, AlphaOf(alpha), ra[k], rb[k], rb[k - 1], ra[k - 1], view, 0, 0, 1,
                  static_cast<uint8_t>(p.R(121)), static_cast<uint8_t>(p.R(121)), 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
  }
}

bool ProcessShieldDome(CEffectPrim& p) {
  const CTovEffect* owner = p.Owner();
  if (owner) p.pos = owner->pos;
  const CRenderObject* carrier = owner ? owner->Carrier() : nullptr;
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    // Without a carrier the dome keeps the turn it had.
    if (carrier) {
      int s = WholeOf(carrier->angle + 180.0f);
      if (s >= 360) s -= 360;
      r.startAngle = static_cast<int16_t>(Wrap360(s));
    }
    r.point[1].x = 5.0f * CosDeg(Wrap360(r.startAngle + 90));
    r.point[1].z = 5.0f * SinDeg(Wrap360(r.startAngle + 90));
    if (r.ringFrame <= 50 && r.alpha < 120) r.alpha = static_cast<int16_t>(r.alpha + 5);
  }
  return true;
}

void RenderShieldDome(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.arcSpan < 0) continue;
    const int step = r.arcSpan / 10;
    // A span below 10 degrees has no step: nothing to draw.
    if (step <= 0) continue;
    const float R = r.radius, H = r.height, cx = r.point[1].x, cz = r.point[1].z;
    auto at = [&](int theta, int a) {
      return C3dVector(R * SinDeg(theta) * CosDeg(a) + cx, R * CosDeg(theta) - H, R * SinDeg(theta) * SinDeg(a) + cz);
    };
    for (int theta = 0; theta <= 162; theta += 18) {
      C3dVector prevLow, prevHigh;
      for (int c = 0; c <= r.arcSpan; c += step) {
        const int a = r.arcSpan == 360 && c == 360 ? Wrap360(r.startAngle) : Wrap360(r.startAngle + c);
        const C3dVector low = at(theta, a), high = at(theta + 18, a);
        if (c > 0)
          p.AddQuad(&count, r.alpha, prevLow, low, high, prevHigh, view, 1, 0, 0, 250, 250, 255, 0.0f, 1.0f, 0.0f, 1.0f,
                    0);
        prevLow = low;
        prevHigh = high;
      }
    }
  }
}

bool ProcessEffectEmitter(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    if (n <= 0) continue;
    if (n == 1) r.startAngle = VecToDegree(p.offset.x - p.pos.x, p.offset.z - p.pos.z);
    r.point[0].x += CosDeg(r.startAngle) * r.pointHeight[1];
    r.point[0].z += SinDeg(r.startAngle) * r.pointHeight[1];
  }
  return true;
}

void RenderEffectEmitter(CEffectPrim& p, const C3dMatrix&) {
  const PrimRing& r = p.ring[0];
  if (r.active != 1) return;
  CEffectPrim::PendingLaunch launch;
  launch.target = p.PlayerAccountId();
  launch.point = r.point[0];
  switch (r.pointFlag[0]) {
    case 0:
    case 99:
      if (r.ringFrame % 8 != 0) return;
      launch.effectId = r.pointFlag[0] == 0 ? 552 : 1205;
      launch.hasStep = true;
      launch.step = C3dVector(static_cast<float>(r.ringFrame), r.ringFrame % 16 != 0 ? 1.0f : 0.0f, 0.0f);
      break;
    case 1:
      launch.effectId = 556;
      break;
    default:
      return;
  }
  // Made at the start of the next logic frame; without a player nothing is.
  p.QueueLaunch(launch);
}

}  // namespace prim_kinds

// ---------------------------------------------------------------------------
// The magic target (112): a turning, pulsing texture laid over the 7 x 7
// ground cells around the position, drawn twice with the ground's own cell
// quads.

namespace prim_kinds {

bool ProcessMagicTarget(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    int turn = r.startAngle + 1;
    if (turn >= 360) turn = 0;
    r.startAngle = static_cast<int16_t>(Wrap360(turn));
    r.height = 1.5f + 0.5f * SinDeg(r.startAngle);
  }
  return true;
}

// Each cell is laid on the ground by the ground itself, twice; the
// primitive's own triangles are not used.
void RenderMagicTarget(CEffectPrim& p, const C3dMatrix& view) {
  EffectContext* fx = p.Effects();
  if (!fx || !fx->scene) return;
  int32_t cellX = 0, cellZ = 0;
  if (!fx->scene->WorldToCell(p.pos.x, p.pos.z, cellX, cellZ)) return;
  CTexture* texture = fx->assets ? fx->assets->GetTexture("effect\\magic_target.tga") : nullptr;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const float s = SinDeg(r.startAngle), c = CosDeg(r.startAngle);
    for (int pass = 0; pass < 2; ++pass) {
      const float f = pass == 0 ? r.height : r.height + 0.1f;
      const uint32_t colour = pass == 0 ? 0xAA9999FFu : 0x559999FFu;
      for (int i = 0; i <= 6; ++i) {
        for (int j = 0; j <= 6; ++j) {
          // Corners (i, j), (i, j + 1), (i + 1, j), (i + 1, j + 1).
          const int rows[4] = {i, i, i + 1, i + 1}, cols[4] = {j, j + 1, j, j + 1};
          float uv[4][2];
          for (int k = 0; k < 4; ++k) {
            const float pr = static_cast<float>(rows[k]) - 3.5f, qc = static_cast<float>(cols[k]) - 3.5f;
            uv[k][0] = ((pr * s + qc * c) * f + 3.5f) / 7.0f;
            uv[k][1] = ((pr * c - qc * s) * f + 3.5f) / 7.0f;
          }
          fx->scene->DrawCellQuad(view, cellX - 3 + j, cellZ - 3 + i, colour, texture, uv);
        }
      }
    }
  }
}

}  // namespace prim_kinds
