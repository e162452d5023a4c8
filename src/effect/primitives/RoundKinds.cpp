// Round shapes drawn from the primitive's own shape fields: the screen ring,
// the tilted ring with its trail, the sphere, the orbiting funnel and its
// carrier that draws nothing, and the funnel bands of the ring records.
//
// Every walk around a circle steps by a positive angle and writes at most
// the 512 triangle records of the primitive: a step of 0, a negative one or
// one that is not a number draws nothing, a tiny one stops at the bound.
#include <cmath>

#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

constexpr float kScreenDepth = 0.000001f;
constexpr float kScreenRhw = 0.999999f;

// Guards the loops that advance an angle by this step: with a step of 0 the angle would stay put
// and the same segment would be written again until the records ran out. Infinity is refused too.
bool UsableStep(float step) { return std::isfinite(step) && step > 0.0f; }

C3dVector OwnerPos(const CEffectPrim& p) { return p.Owner() ? p.Owner()->pos : p.anchor; }

// The ring's width: the whole radius for a disc (flag 0x1), else at most
// the extent.
void RingWidth(CEffectPrim& p) { p.size = (p.flags & 0x1) ? p.radius : std::min(p.radius, p.extent); }

// The funnel's and carrier's motion after their speeds were stepped.
void TravelAlongMatrix(CEffectPrim& p) {
  // The pitch must be applied before the turn about Y, as the two rotations do not commute. The
  // matrix stays in the primitive, and RenderFunnel uses it to tilt the shape the same way.
  p.matrix.MakeRotX(RadOf(p.dirPitch));
  p.matrix.AppendRotY(RadOf(p.dirAngle));
  // Velocity is rebuilt from the speed each frame and only offset accumulates. Negative y is up
  // here, so with pitch 0 and speed 2 the shape rises by 2 a frame, whatever dirAngle is.
  p.velocity = p.matrix.TransformPoint(C3dVector(0.0f, -p.speed, 0.0f));
  p.offset += p.velocity;
  p.pos = p.anchor + p.offset;
}

// Shared tail of both funnel kinds. Callers must have stepped heightSpeed and extent2 already,
// because the height is advanced from the one and the closing speed is worked out from the other.
// The result is that of the texture step.
bool FinishFunnel(CEffectPrim& p) {
  p.height += p.heightSpeed;
  if (p.height > p.maxHeight) p.height = p.maxHeight;
  // From fadeStart the top radius closes over the remaining life. With extent2 10, life 60 and age
  // 41 the divisor is 20 and the speed -0.5. It first takes effect in the next frame, since the
  // caller has already moved extent2 in this one.
  if ((p.flags & 0x1) && p.age == p.fadeStart)
    p.extent2Speed = -(p.extent2 / static_cast<float>(p.life - p.age + 1));
  p.UpdateAlpha();
  return p.StepTextureFrame();
}

}  // namespace

// ---------------------------------------------------------------------------
// Kind 4: screen ring

bool ProcessScreenRing(CEffectPrim& p) {
  // Without an owner the ring stays at the screen position it last had.
  if (CTovEffect* owner = p.Owner()) {
    p.pos.x = owner->strAnchor.x + p.posAdjust.x;
    p.pos.y = owner->strAnchor.y + p.posAdjust.y;
  }
  p.radiusSpeed += p.radiusAccel;
  p.radius += p.radiusSpeed;
  // Must follow the radius step, since the width is cut to the new radius; that keeps the inner
  // radius from going below 0. With extent 8, radius 5 gives a full disc and radius 20 an inner
  // radius of 12.
  RingWidth(p);
  p.UpdateAlpha();
  return true;
}

void RenderScreenRing(CEffectPrim& p, const C3dMatrix&) {
  const float step = p.arcStep;
  if (!UsableStep(step)) return;
  const float outer = p.radius, inner = p.radius - p.size;
  auto point = [&](TLVertex& v, int t, float rho, float u, float tv) {
    ScreenVertex(v, p.pos.x + CosDeg(t) * rho, p.pos.y - SinDeg(t) * rho, kScreenDepth, kScreenRhw, p.argb, u, tv);
  };
  int32_t count = 0;
  float u0 = 0.0f;
  // Only whole segments are drawn: step 45 gives 8 segments and 16 triangles, while step 50 stops
  // at 350 degrees and leaves the last 10 open. A step above 360 draws nothing.
  for (float a = 0.0f; a <= 360.0f - step && Room(count, 2); a += step) {
    const int ta = Deg(a), tb = Deg(a + step);
    const float u1 = u0 + 0.25f;
    EffectTriangle& t1 = p.tri[static_cast<size_t>(count)];
    point(t1.vertices[0], ta, inner, u0, 1.0f);
    point(t1.vertices[1], tb, outer, u1, 0.0f);
    point(t1.vertices[2], ta, outer, u0, 0.0f);
    t1.texture = p.Texture(0);
    p.QueueTriangle(count, 1);
    EffectTriangle& t2 = p.tri[static_cast<size_t>(count + 1)];
    point(t2.vertices[0], ta, inner, u0, 1.0f);
    point(t2.vertices[1], tb, inner, u1, 1.0f);
    point(t2.vertices[2], tb, outer, u1, 0.0f);
    t2.texture = p.Texture(0);
    p.QueueTriangle(count + 1, 1);
    count += 2;
    // The texture spans four segments of a quarter each, then starts again at 0, so u stays within
    // 0 to 1.
    u0 = u1 >= 1.0f ? 0.0f : u1;
  }
}

// ---------------------------------------------------------------------------
// Kind 12: ring with trail

bool ProcessRingTrail(CEffectPrim& p) {
  p.anchor = OwnerPos(p) + p.posAdjust;
  // The change frame reuses the chgSpeed fields for the radius, not for the travel speed. The new
  // acceleration is added at once, so this frame counts as a normal step taken from chgSpeed.
  if (p.age == p.changeFrame) {
    p.radiusAccel = p.chgSpeedAccel;
    p.radiusSpeed = p.chgSpeed + p.radiusAccel;
  } else {
    p.radiusSpeed += p.radiusAccel;
  }
  p.radius += p.radiusSpeed;
  p.speed += p.speedAccel;
  p.dirAngleSpeed += p.dirAngleAccel;
  p.dirAngle += p.dirAngleSpeed;
  p.extentSpeed += p.extentAccel;
  p.extent += p.extentSpeed;
  p.matrix.MakeRotX(RadOf(p.dirPitch));
  p.matrix.AppendRotY(RadOf(p.dirAngle));
  // The ring lies in its local xy plane and travels along local z, so it moves along its own axis
  // however it is tilted.
  p.velocity = p.matrix.TransformPoint(C3dVector(0.0f, 0.0f, p.speed));
  p.offset += p.velocity;
  p.pos = p.anchor + p.offset;
  RingWidth(p);
  p.UpdateAlpha();
  // Runs last, when this frame's position, radius, width and alpha are already set.
  p.ShiftTrail();
  return true;
}

void RenderRingTrail(CEffectPrim& p, const C3dMatrix& view) {
  const float step = p.arcStep;
  if (!UsableStep(step)) return;
  // The clamp keeps the index inside the part array whatever partCount holds.
  const int parts = std::clamp(p.partCount, 0, CEffectPrim::kMaxParts);
  int32_t count = 0;
  float u0 = 0.0f;
  // The triangle count runs on over the parts, so they share one set of records. If it fills up,
  // the parts with higher indexes are the ones cut short or left out.
  for (int i = 0; i < parts && Room(count, 2); ++i) {
    const PrimPart& part = p.part[static_cast<size_t>(i)];
    // Position, radius and colour come from the part, but the width and the tilt matrix are the
    // primitive's current ones, so a change of tilt turns the whole trail.
    const float outer = part.radius, inner = part.radius - p.size;
    auto point = [&](TLVertex& v, int t, float rho, float u, float tv) {
      const C3dVector local(CosDeg(t) * rho, SinDeg(t) * rho, 0.0f);
      const C3dVector w = p.matrix.TransformPoint(local) + part.position;
      p.MakeProjectedVertex(v, view, w.x, w.y, w.z);
      v.diffuse = part.argb;
      v.u = u;
      v.v = tv;
    };
    for (float a = 0.0f; a <= 360.0f - step && Room(count, 2); a += step) {
      const int ta = Deg(a), tb = Deg(a + step);
      const float u1 = u0 + 0.25f;
      EffectTriangle& t1 = p.tri[static_cast<size_t>(count)];
      point(t1.vertices[0], ta, inner, u0, 1.0f);
      point(t1.vertices[1], tb, inner, u1, 1.0f);
      point(t1.vertices[2], ta, outer, u0, 0.0f);
      t1.texture = p.Texture(0);
      p.QueueTriangle(count, p.drawFlags);
      EffectTriangle& t2 = p.tri[static_cast<size_t>(count + 1)];
      point(t2.vertices[0], tb, outer, u1, 0.0f);
      point(t2.vertices[1], ta, outer, u0, 0.0f);
      point(t2.vertices[2], tb, inner, u1, 1.0f);
      t2.texture = p.Texture(0);
      p.QueueTriangle(count + 1, p.drawFlags);
      count += 2;
      u0 = u1 >= 1.0f ? 0.0f : u1;
    }
  }
}

// ---------------------------------------------------------------------------
// Kind 14: sphere

bool ProcessSphere(CEffectPrim& p) {
  p.anchor = OwnerPos(p) + p.posAdjust;
  // The sphere has no travel of its own: pos is always the anchor, and only the radius, the turn
  // and the alpha change.
  p.pos = p.anchor;
  p.radiusSpeed += p.radiusAccel;
  p.radius += p.radiusSpeed;
  p.dirAngle += p.dirAngleSpeed;
  p.UpdateAlpha();
  return true;
}

void RenderSphere(CEffectPrim& p, const C3dMatrix& view) {
  const float s = p.arcStep;
  if (!UsableStep(s)) return;
  // Texture share of one step, so the image wraps the sphere once: s 30 gives 1/6 per band and
  // 1/12 per segment.
  const float dv = 1.0f / (180.0f / s), du = 1.0f / (360.0f / s);
  auto corner = [&](TLVertex& v, float phi, float lambda, float u, float tv) {
    C3dMatrix m;
    m.MakeRotX(DegToRad(Deg(phi)));
    m.AppendRotY(DegToRad(Deg(lambda)));
    // A corner is the point at distance radius on local z, tilted by phi and then turned by lambda
    // about Y. phi -90 and 90 are the poles.
    const C3dVector w = m.TransformPoint(C3dVector(0.0f, 0.0f, p.radius)) + p.pos;
    p.MakeProjectedVertex(v, view, w.x, w.y, w.z);
    v.diffuse = p.argb;
    v.u = u;
    v.v = tv;
  };
  int32_t count = 0;
  float vA = 0.0f;
  // The records limit how fine the grid can be: s 18 needs 10 bands of 20 segments, 400 triangles,
  // but s 15 would need 576 and loses its last bands.
  for (float phi = -90.0f; phi <= 90.0f - s && Room(count, 2); phi += s) {
    const float vB = vA + dv;
    float u0 = 0.0f;
    for (float lambda = 0.0f; lambda <= 360.0f - s && Room(count, 2); lambda += s) {
      const float u1 = u0 + du;
      // dirAngle shifts the corners but not u, so the texture turns with the sphere. The far edge
      // reaches a quarter degree beyond the step before Deg makes it whole, and both triangles use
      // the same l1 so that they meet along their diagonal.
      const float l0 = lambda + p.dirAngle, l1 = lambda + s + 0.25f + p.dirAngle;
      EffectTriangle& t1 = p.tri[static_cast<size_t>(count)];
      corner(t1.vertices[0], phi, l0, u0, vA);
      corner(t1.vertices[1], phi + s, l0, u0, vB);
      corner(t1.vertices[2], phi, l1, u1, vA);
      t1.texture = p.Texture(0);
      p.QueueTriangle(count, 1);
      EffectTriangle& t2 = p.tri[static_cast<size_t>(count + 1)];
      corner(t2.vertices[0], phi + s, l1, u1, vB);
      corner(t2.vertices[1], phi, l1, u1, vA);
      corner(t2.vertices[2], phi + s, l0, u0, vB);
      t2.texture = p.Texture(0);
      p.QueueTriangle(count + 1, 1);
      count += 2;
      u0 = u1;
    }
    vA = vB;
  }
}

// ---------------------------------------------------------------------------
// Kinds 13 and 18: orbit funnel and carrier

bool ProcessOrbitFunnel(CEffectPrim& p) {
  // Speeds are stepped before TravelAlongMatrix, which needs the new speed, pitch and angle.
  // extent2 must be moved before FinishFunnel, which may derive the closing speed from it.
  p.anchor = OwnerPos(p) + p.posAdjust;
  p.speed += p.speedAccel;
  p.dirPitchSpeed += p.dirPitchAccel;
  p.dirPitch += p.dirPitchSpeed;
  p.heightSpeed += p.heightAccel;
  p.extent2Speed += p.extent2Accel;
  p.extentSpeed += p.extentAccel;
  p.dirAngleSpeed += p.dirAngleAccel;
  p.dirAngle += p.dirAngleSpeed;
  TravelAlongMatrix(p);
  p.extent2 += p.extent2Speed;
  p.dirAngle += p.dirAngleSpeed;
  p.extent += p.extentSpeed;
  return FinishFunnel(p);
}

bool ProcessOrbitCarrier(CEffectPrim& p) {
  p.anchor = OwnerPos(p) + p.posAdjust;
  p.speed += p.speedAccel;
  p.extent2Speed += p.extent2Accel;
  p.extentSpeed += p.extentAccel;
  p.heightSpeed += p.heightAccel;
  // Here dirAngle is advanced only after the travel, so the matrix is built from the angle the
  // previous frame left.
  TravelAlongMatrix(p);
  p.extent2 += p.extent2Speed;
  p.dirAngle += p.dirAngleSpeed;
  p.extent += p.extentSpeed;
  return FinishFunnel(p);
}

// Draws the wall between two circles: radius extent at y 0 with v 1, and radius extent2 at y
// -height, the upper end, with v 0. An extent2 of 0 closes it to a cone.
void RenderFunnel(CEffectPrim& p, const C3dMatrix& view) {
  const float s = p.arcStep;
  if (!UsableStep(s)) return;
  auto point = [&](TLVertex& v, int a, float radius, float y, float u, float tv) {
    const C3dVector local(radius * CosDeg(a), y, radius * SinDeg(a));
    const C3dVector w = p.matrix.TransformPoint(local) + p.pos;
    p.MakeProjectedVertex(v, view, w.x, w.y, w.z);
    v.diffuse = p.argb;
    v.u = u;
    v.v = tv;
  };
  int32_t count = 0;
  float u = 0.0f;
  for (float a = 0.0f; a <= 360.0f - s && Room(count, 2); a += s) {
    const int ta = Deg(a), tb = Deg(a + s);
    const float top = -p.height;
    EffectTriangle& t1 = p.tri[static_cast<size_t>(count)];
    point(t1.vertices[0], ta, p.extent, 0.0f, u, 1.0f);
    point(t1.vertices[1], ta, p.extent2, top, u, 0.0f);
    point(t1.vertices[2], tb, p.extent, 0.0f, u + 0.25f, 1.0f);
    t1.texture = p.Texture(p.curMotion);
    p.QueueTriangle(count, 1);
    EffectTriangle& t2 = p.tri[static_cast<size_t>(count + 1)];
    point(t2.vertices[0], tb, p.extent, 0.0f, u + 0.25f, 1.0f);
    point(t2.vertices[1], ta, p.extent2, top, u, 0.0f);
    point(t2.vertices[2], tb, p.extent2, top, u + 0.25f, 0.0f);
    t2.texture = p.Texture(p.curMotion);
    p.QueueTriangle(count + 1, 1);
    count += 2;
    u += 0.25f;
    // The wrap comes after both triangles are written, so their far edge can still use u 1.
    if (u >= 1.0f) u = 0.0f;
  }
}

// ---------------------------------------------------------------------------
// Kind 129: funnel bands of the ring records

void RenderFunnelRings(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    const float radius = r.height;
    const C3dVector& outer = r.point[1];
    const C3dVector& inner = r.point[3];
    C3dVector prevOuter, prevInner;
    // Eleven points make ten bands: j 0 only sets the previous pair, and j 10 comes back to the
    // start angle and closes the ring.
    for (int j = 0; j <= 10; ++j) {
      int a = static_cast<int16_t>(r.startAngle + 36 * j);
      // One subtraction is enough for start angles from 0 to 359: 350 with j 10 gives 710, which
      // becomes 350.
      if (a >= 360) a -= 360;
      // The record's height serves as the radius, and the outer circle is four times as wide as
      // the inner one. Each circle has its own centre, so different y values slope the band.
      const C3dVector o(outer.x + 4.0f * radius * CosDeg(a), outer.y, outer.z + 4.0f * radius * SinDeg(a));
      const C3dVector in(inner.x + radius * CosDeg(a), inner.y, inner.z + radius * SinDeg(a));
      if (j >= 1)
        p.AddQuad(&count, r.alpha, prevOuter, o, in, prevInner, view, 0, 0, 1, 230, 255, 230, 0.0f, 1.0f, 0.0f, 1.0f,
                  0);
      prevOuter = o;
      prevInner = in;
    }
  }
}

}  // namespace prim_kinds
