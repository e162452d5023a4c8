// Square projectiles with a ghost trail: a spinning textured square flies
// across the ground (record 0) followed by three dimmer copies of where it was
// 3, 6 and 9 frames ago (records 1..3). Kinds 119 and 126 fly straight at a
// point and speed up; 122 and 125 fly at an actor, curving in, and fade out
// when done. 126 stands upright in its plane of travel like a rolling wheel.
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

constexpr int kSpeed = 1;   // pointHeight of record 0
constexpr int kMode = 1;    // pointFlag of record 0: 0 homing, 10 dying, 20 returning
constexpr int kSide = 2;    // pointFlag of record 0: turn side
constexpr int kColour = 3;  // pointFlag: colour kind
constexpr int kEarly = 4;   // pointFlag of record 0 (122): ends the flight at frame 91

void SpinSquare(PrimRing& r) {
  int t = r.tilt + 30;
  if (t >= 360) t -= 360;
  r.tilt = static_cast<int16_t>(t);
}

void MoveAndShift(CEffectPrim& p, int n) {
  PrimRing& head = p.ring[0];
  const float speed = head.pointHeight[kSpeed];
  head.point[0].x += CosDeg(head.startAngle) * speed;
  head.point[0].z += SinDeg(head.startAngle) * speed;
  if (n % 3 != 0) return;
  for (int k = 3; k >= 1; --k) {
    PrimRing& to = p.ring[static_cast<size_t>(k)];
    const PrimRing& from = p.ring[static_cast<size_t>(k - 1)];
    to.point[0] = from.point[0];
    to.tilt = from.tilt;
    to.alpha = static_cast<int16_t>(WholeOf(static_cast<float>(from.alpha) * 0.8f));
  }
}

void Turn(PrimRing& head, int by) { head.startAngle = static_cast<int16_t>(Wrap360(head.startAngle + by)); }

// Turns the head toward want by 5 degrees the way its side says; true when
// it already points within 3 degrees.
bool Steer(PrimRing& head, int want) {
  const int dir = head.startAngle;
  if (dir < want - 3 || dir > want + 3) {
    Turn(head, head.pointFlag[kSide] == 0 ? -5 : 5);
    return false;
  }
  return true;
}

// Where the homing kinds' target stands now; false without one (the last
// position the head aimed at is then kept).
bool TargetPosition(const CEffectPrim& p, C3dVector& out) {
  EffectContext* fx = p.Effects();
  if (!fx || !fx->owners) return false;
  const uint32_t playerId = fx->owners->PlayerId();
  const float id = p.offset.y;
  const uint32_t target = static_cast<float>(playerId) == id ? playerId : static_cast<uint32_t>(WholeOf(id));
  EffectOwner found;
  if (!fx->owners->FindOwner(static_cast<int32_t>(target), found)) return false;
  out = found.position;
  return true;
}

bool StraightSquare(CEffectPrim& p, bool rolling) {
  PrimRing& head = p.ring[0];
  if (head.active != 1) return true;
  const int n = ++head.ringFrame;
  if (n < 1) return true;
  SpinSquare(head);
  if (n == 1) head.startAngle = VecToDegree(p.offset.x - p.pos.x, p.offset.z - p.pos.z);
  if (n >= 2 && n <= 10) {
    head.alpha = static_cast<int16_t>(rolling ? std::min(head.alpha + 6, 60) : std::min(head.alpha + 25, 250));
    head.pointHeight[kSpeed] *= 1.02f;
  } else if (n > 10) {
    head.alpha = static_cast<int16_t>(head.alpha - (rolling ? 3 : 5));
    head.pointHeight[kSpeed] *= 1.04f;
    if (head.alpha < 0) {
      head.alpha = 0;
      head.active = 0;
    }
  }
  if (!std::isfinite(head.pointHeight[kSpeed]) || std::fabs(head.pointHeight[kSpeed]) > 1.0e6f)
    head.pointHeight[kSpeed] = 0.0f;
  MoveAndShift(p, n);
  return true;
}

void Dying(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    r.alpha = static_cast<int16_t>(r.alpha - 5);
    if (r.alpha < 0) {
      r.alpha = 0;
      r.active = 0;
    }
  }
  Turn(p.ring[0], p.ring[0].pointFlag[kSide] == 0 ? -1 : 1);
}

bool HomingSquare(CEffectPrim& p, bool spread) {
  PrimRing& head = p.ring[0];
  if (head.active != 1) return true;
  const int n = ++head.ringFrame;
  if (n <= 0) return true;
  C3dVector target;
  const bool hasTarget = TargetPosition(p, target);
  if (!hasTarget) {
    if (spread)
      head.pointFlag[kMode] = 10;
    else if (head.pointFlag[kMode] < 10)
      head.pointFlag[kMode] = 20;
    if (n == 1) return true;
  }
  SpinSquare(head);
  const int sideSign = head.pointFlag[kSide] == 0 ? 1 : -1;
  if (n == 1) {
    head.startAngle = VecToDegree(target.x - p.pos.x, target.z - p.pos.z);
    Turn(head, spread ? sideSign * (25 + p.R(21)) : sideSign * 90);
  } else if (n <= 20) {
    head.alpha = static_cast<int16_t>(spread ? std::min(head.alpha + 8, 120) : std::min(head.alpha + 15, 250));
  } else if (spread) {
    head.pointFlag[kMode] = 10;
  } else if (n > 140 || (n > 90 && head.pointFlag[kEarly] == 1)) {
    head.pointFlag[kMode] = 10;
  }
  if (n >= 6) {
    const int mode = head.pointFlag[kMode];
    if (mode == 0) {
      if (hasTarget) {
        const bool aimed = Steer(head, VecToDegree(target.x - head.point[0].x, target.z - head.point[0].z));
        if (aimed && spread) head.pointFlag[kMode] = 10;
      }
    } else if (mode == 10) {
      Dying(p);
    } else if (mode == 20 && !spread) {
      Steer(head, VecToDegree(p.pos.x - head.point[0].x, p.pos.z - head.point[0].z));
      if (n > 50) head.pointFlag[kMode] = 10;
    }
  }
  MoveAndShift(p, n);
  return true;
}

void SquareCorners(const PrimRing& r, C3dVector c[4], bool upright) {
  const C3dVector& at = r.point[0];
  const int d = r.startAngle;
  for (int k = 0; k < 4; ++k) {
    const int a = Wrap360(r.tilt + 90 * (k + 1));
    const float ca = CosDeg(a) * r.radius, sa = SinDeg(a) * r.radius;
    c[k] = upright ? C3dVector(ca * CosDeg(d) + at.x, sa + at.y, ca * SinDeg(d) + at.z)
                   : C3dVector(ca + at.x, at.y, sa + at.z);
  }
}

}  // namespace

bool ProcessFlyingSquare(CEffectPrim& p) { return StraightSquare(p, false); }
bool ProcessRollingSquare(CEffectPrim& p) { return StraightSquare(p, true); }
bool ProcessHomingSquare(CEffectPrim& p) { return HomingSquare(p, false); }
bool ProcessHomingSquareSpread(CEffectPrim& p) { return HomingSquare(p, true); }

void RenderFlyingSquares(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  struct Look {
    uint8_t r, g, b;
    int16_t blend;
  };
  static constexpr Look kLooks[4] = {{80, 80, 255, 0}, {80, 255, 80, 0}, {255, 255, 255, 1}, {70, 70, 70, 1}};
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha < 1 || r.pointFlag[kColour] > 3) continue;
    C3dVector c[4];
    SquareCorners(r, c, false);
    const Look& l = kLooks[r.pointFlag[kColour]];
    p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, l.blend, 0, 1, l.r, l.g, l.b, 0.0f, 1.0f, 0.0f, 1.0f, 0);
  }
}

void RenderRollingSquares(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha < 1) continue;
    C3dVector c[4];
    SquareCorners(r, c, true);
    p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, 0, 0, 1, 80, 255, 80, 0.0f, 1.0f, 0.0f, 1.0f, 0);
  }
}

}  // namespace prim_kinds
