// Arcing tube whips: up to four chains of up to 20 segments leave the owner,
// arc up and come down in one horizontal direction, drawn as thin
// three-sided tubes. The first chain point's angle grows every frame and
// each later point takes its predecessor's angle of the frame before, so the
// arc unrolls outward like a lash.
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// The chain holds 21 angles: at most 20 segments whatever the script says.
int Segments(const PrimRing& r) { return std::clamp(WholeOf(r.point[1].y), 0, 20); }

C3dVector ChainPoint(const PrimRing& r, float a) {
  const float reach = a > 0.0f ? a / 90.0f * r.radius : 0.0f;
  return r.point[0] + C3dVector(CosDeg(r.tilt) * reach, -SinDeg(WholeOf(a)) * r.radius * r.point[1].x,
                                SinDeg(r.tilt) * reach);
}

}  // namespace

bool ProcessTubeWhips(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    if (n <= 0) continue;
    if (n > 35) r.alpha = static_cast<int16_t>(std::max(r.alpha - 5, 0));
    r.pointHeight[0] = std::min(r.pointHeight[0] + 6.0f, 180.0f);
    for (int i = Segments(r); i >= 1; --i) {
      r.pointHeight[i] = r.pointHeight[i - 1];
      r.pointFlag[i] = r.pointFlag[i - 1];
    }
    if (CTovEffect* owner = p.Owner()) r.point[0] = owner->pos;
  }
  return true;
}

void RenderTubeWhips(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    const int n = Segments(r);
    if (r.active != 1 || r.alpha <= 0 || r.ringFrame <= 0 || n <= 0 || r.variant < 0) continue;
    const int kind = r.variant;
    for (int k = 0; k < n; ++k) {
      const C3dVector a = ChainPoint(r, r.pointHeight[k]);
      const C3dVector b = ChainPoint(r, r.pointHeight[k + 1]);
      const int across = Wrap360(VecToDegree(a.x - b.x, a.z - b.z) + 90);
      const float ca = CosDeg(across), sa = SinDeg(across);
      auto tube = [&](float rho, int32_t alpha, uint8_t cr, uint8_t cg, uint8_t cb) {
        if (alpha <= 0) return;
        C3dVector ringA[4], ringB[4];
        for (int j = 0; j < 4; ++j) {
          const int deg = 120 * j;
          const C3dVector o(ca * CosDeg(deg) * rho, SinDeg(deg) * rho - 5.0f, sa * CosDeg(deg) * rho);
          ringA[j] = a + o;
          ringB[j] = b + o;
        }
        for (int j = 1; j <= 3; ++j)
          p.AddQuad(&count, AlphaOf(alpha), ringA[j], ringB[j], ringB[j - 1], ringA[j - 1], view, 0, 0, 1, cr, cg, cb,
                    0.0f, 1.0f, 0.0f, 1.0f, 0);
      };
      const int32_t alpha = r.alpha - 10 * k;
      const auto low = [](int v) { return static_cast<uint8_t>(v & 0xFF); };
      switch (kind) {
        case 0: tube(r.height, alpha, 255, 200, low(30 * k)); break;
        case 1: tube(r.height, alpha, low(10 + 22 * k), low(10 + 22 * k), 255); break;
        case 2: tube(r.height, alpha, 255, 200, low(50 * k)); break;
        default: tube(r.height, alpha, low(105 + 30 * k), low(105 + 30 * k), low(105 + 30 * k)); break;
      }
      if (kind == 3) tube(4.0f * r.height, WholeOf(static_cast<float>(alpha) * 0.5f), 0, 0, 255);
    }
  }
}

}  // namespace prim_kinds
