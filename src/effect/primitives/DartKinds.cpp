// Pyramid darts (open four-sided pyramids flying along their matrix) and
// spiral ribbons (a band laid segment by segment on a rising helix).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Moves and draws two figures: pyramid darts and spiral ribbons. Both start each frame by setting
// anchor from the owner's position, or from the old anchor when there is no owner, plus posAdjust.
// The dart functions choose a speed and call Fly, which adds to offset and sets the pos that
// RenderDart draws at. The ribbon function lays one segment in corner and calls ShiftTrail;
// RenderSpiralRibbon then draws the stored parts.
C3dVector OwnerPos(const CEffectPrim& p) { return p.Owner() ? p.Owner()->pos : p.anchor; }

// The path is summed in offset, apart from anchor, so a dart in flight also moves along with its
// owner.
void Fly(CEffectPrim& p) {
  p.velocity = p.matrix.TransformPoint(C3dVector(0.0f, 0.0f, p.speed));
  p.offset += p.velocity;
  p.pos = p.anchor + p.offset;
}

}  // namespace

bool ProcessDart(CEffectPrim& p) {
  p.anchor = OwnerPos(p) + p.posAdjust;
  float base = p.speed;
  if (p.age == p.changeFrame) {
    p.speedAccel = p.chgSpeedAccel;
    // The new speed replaces the old one, and the new acceleration is added in the same frame.
    base = p.chgSpeed;
  }
  p.speed = base + p.speedAccel;
  Fly(p);
  // Comes after Fly, so the dart still moves in this frame and stands still from the next.
  if ((p.flags & 0x1) && p.age == p.period) p.speed = p.speedAccel = 0.0f;
  if (!(p.flags & 0x2)) {
    p.UpdateAlpha();
  } else if (p.age + 30 == p.life) {
    // With flag 0x2 the y parts of these two vectors serve as speed and acceleration for the last
    // 30 frames.
    p.speed = p.chgVelocity.y;
    p.speedAccel = p.chgVelAccel.y;
  }
  return true;
}

bool ProcessDartBurst(CEffectPrim& p) {
  p.anchor = OwnerPos(p) + p.posAdjust;
  if (p.age < 550) {
    // A six-frame stutter: three frames based on chgSpeed, then three at 1.19, 1.20 and 1.21. At
    // age 550 chgSpeed is set once more and the dart runs on from there.
    if (p.age % 6 == 2) {
      p.speed = p.chgSpeed;
      p.speedAccel = p.chgSpeedAccel;
    } else if (p.age % 6 == 5) {
      p.speed = 1.18f;
      p.speedAccel = 0.01f;
    }
  } else if (p.age == 550) {
    p.speed = p.chgSpeed;
    p.speedAccel = p.chgSpeedAccel;
  }
  p.speed += p.speedAccel;
  Fly(p);
  p.UpdateAlpha();
  return true;
}

void RenderDart(CEffectPrim& p, const C3dMatrix& view) {
  const float l = p.height, w = p.size;
  const C3dVector apex(0.0f, 0.0f, l);
  const C3dVector faces[4][2] = {{{-w, -w, 0}, {w, -w, 0}},
                                 {{-w, -w, 0}, {-w, w, 0}},
                                 {{-w, w, 0}, {w, w, 0}},
                                 {{w, w, 0}, {w, -w, 0}}};
  const bool flicker = p.ring[0].pointFlag[0] == 3;
  if (flicker) {
    const int r = 40 + p.Rand() % 11;
    const int g = 40 + p.Rand() % 11;
    // Overwrites p.argb on every draw, so a colour set earlier does not show on this kind.
    p.argb = PackPrimColor(255, r, g, 255);
  }
  for (int k = 0; k < 4; ++k) {
    EffectTriangle& t = p.tri[static_cast<size_t>(k)];
    const C3dVector corners[3] = {faces[k][0], apex, faces[k][1]};
    // Each face takes a fifth of the texture width, so the four cover 0 to 0.8.
    const float u0 = 0.2f * static_cast<float>(k);
    const float uv[3][2] = {{u0, 1.0f}, {u0, 0.0f}, {u0 + 0.2f, 1.0f}};
    for (int v = 0; v < 3; ++v) {
      const C3dVector world = p.matrix2.TransformPoint(corners[v]) + p.pos;
      p.MakeProjectedVertex(t.vertices[v], view, world.x, world.y, world.z);
      t.vertices[v].diffuse = p.argb;
      t.vertices[v].u = uv[v][0];
      t.vertices[v].v = uv[v][1];
    }
    t.texture = p.Texture(0);
    if (flicker) {
      t.srcBlend = 5;
      t.destBlend = 2;
      p.QueueTriangle(k, 5);
    } else {
      p.QueueTriangle(k, 1);
    }
  }
}

bool ProcessSpiralRibbon(CEffectPrim& p) {
  p.anchor = OwnerPos(p) + p.posAdjust;
  const int h = Deg(p.dirAngle);
  const float g = p.dirAngle + p.dirAngleSpeed;
  const float r = p.radius, band = p.size, rise = p.heightSpeed;
  const C3dVector& b = p.anchor;
  p.corner[0] = C3dVector(SinDeg(h) * r + b.x, b.y, b.z - CosDeg(h) * r);
  // This edge uses the angle and height that the last two steps of this function set for the next
  // frame, so the next segment begins where this one ends.
  p.corner[1] = C3dVector(SinOf(g) * r + b.x, b.y + rise, b.z - CosOf(g) * r);
  p.corner[2] = C3dVector(p.corner[0].x, p.corner[0].y - band, p.corner[0].z);
  p.corner[3] = C3dVector(p.corner[1].x, p.corner[1].y - band, p.corner[1].z);
  p.UpdateAlpha();
  p.ShiftTrail();
  p.dirAngle += p.dirAngleSpeed;
  p.posAdjust.y += p.heightSpeed;
  return true;
}

void RenderSpiralRibbon(CEffectPrim& p, const C3dMatrix& view) {
  const int parts = std::clamp(p.partCount, 0, CEffectPrim::kMaxParts);
  int32_t count = 0;
  // Stops early when there is no room for two more triangles.
  for (int i = 0; i < parts && Room(count, 2); ++i) {
    const PrimPart& part = p.part[static_cast<size_t>(i)];
    // The triangles share the diagonal from corner 1 to corner 2 and wind the same way.
    const int order[2][3] = {{0, 1, 2}, {3, 2, 1}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (int t = 0; t < 2; ++t) {
      EffectTriangle& record = p.tri[static_cast<size_t>(count + t)];
      for (int k = 0; k < 3; ++k) {
        const int c = order[t][k];
        const C3dVector& w = part.corner[c];
        p.MakeProjectedVertex(record.vertices[k], view, w.x, w.y, w.z);
        record.vertices[k].diffuse = part.argb;
        record.vertices[k].u = uv[c][0];
        record.vertices[k].v = uv[c][1];
      }
      record.texture = p.Texture(0);
      p.QueueTriangle(count + t, 1);
    }
    count += 2;
  }
}

}  // namespace prim_kinds
