// Missile cards: one mover for projectiles, flying sprites and rising or
// falling cards (a deferred change set, travel along the matrix or a free
// velocity, homing, ground hits, card turning, texture scroll, colour and
// fade), drawn as one card (kind 15) or two crossed cards (kind 16).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

void ApplyMissileChangeSet(CEffectPrim& p) {
  constexpr float kNotSet = CEffectPrim::kNotSet;
  p.changed = 1;
  auto set = [&](float& field, float& value) {
    // kNotSet leaves a field alone. The pending value is cleared either way, so running this again
    // cannot apply the same change twice.
    if (value != kNotSet) field = value;
    value = kNotSet;
  };
  set(p.widthSpeed, p.chgWidthSpeed);
  set(p.heightSpeed, p.chgHeightSpeed);
  set(p.speed, p.chgSpeed);
  set(p.widthAccel, p.chgWidthAccel);
  set(p.heightAccel, p.chgHeightAccel);
  set(p.speedAccel, p.chgSpeedAccel);
  set(p.velocity.x, p.chgVelocity.x);
  set(p.velocity.y, p.chgVelocity.y);
  set(p.velocity.z, p.chgVelocity.z);
  p.chgVelAccel = C3dVector(kNotSet, kNotSet, kNotSet);
}

// Fills tri[first] and tri[first + 1], so two cards in one effect need starts at least 2 apart.
// Corners go through the matrix about the card's own origin first and are then moved to pos.
void QueueCardTriangles(CEffectPrim& p, const C3dMatrix& view, const C3dMatrix& m, const C3dVector q[4],
                        const float uv[4][2], int32_t first, int32_t listFlags) {
  // Both triangles share the edge between corners 1 and 2 and run in the same direction, which
  // keeps the winding equal.
  static constexpr int kOrder[2][3] = {{0, 1, 2}, {3, 2, 1}};
  for (int t = 0; t < 2; ++t) {
    EffectTriangle& record = p.tri[static_cast<size_t>(first + t)];
    for (int k = 0; k < 3; ++k) {
      const int c = kOrder[t][k];
      const C3dVector w = m.TransformPoint(q[c]) + p.pos;
      p.MakeProjectedVertex(record.vertices[k], view, w.x, w.y, w.z);
      record.vertices[k].diffuse = p.argb;
      record.vertices[k].u = uv[c][0];
      record.vertices[k].v = uv[c][1];
    }
    record.texture = p.Texture(p.curMotion);
    p.QueueTriangle(first + t, listFlags);
  }
}

}  // namespace

bool ProcessMissile(CEffectPrim& p) {
  CTovEffect* owner = p.Owner();
  p.anchor = (owner ? owner->pos : p.anchor) + p.posAdjust;
  // The change set comes before the accelerations and the movement, so new speeds already count in
  // the frame they are applied.
  if (p.age == p.changeFrame) ApplyMissileChangeSet(p);
  p.velocity += p.velAccel;
  p.speed += p.speedAccel;
  p.widthSpeed += p.widthAccel;
  p.heightSpeed += p.heightAccel;
  p.dirAngleSpeed += p.dirAngleAccel;
  p.dirPitchSpeed += p.dirPitchAccel;
  // The velocity follows the matrix's z axis at the current speed. Only flag 0x100 without 0x400
  // keeps the free velocity that velAccel builds up.
  if ((p.flags & 0x400) || !(p.flags & 0x100)) p.velocity = p.matrix.TransformPoint(C3dVector(0.0f, 0.0f, p.speed));
  // offset gathers the travel apart from the anchor, so a missile with an owner also shifts when
  // the owner moves.
  p.offset += p.velocity;
  if (p.flags & 0x400) {
    // Arrival within 3 units on the ground ends the step at once: pos, size, turning and colour
    // keep the values of the frame before.
    if (owner && p.GetDistance2D(owner->targetPos.x, owner->targetPos.z) <= 3.0f) {
      p.arrived = 1;
      return false;
    }
    p.dirAngle = p.angle;
  }
  p.pos = p.anchor + p.offset;
  p.width += p.widthSpeed;
  p.height += p.heightSpeed;
  p.dirAngle += p.dirAngleSpeed;
  p.dirPitch += p.dirPitchSpeed;
  // Growth stops once the limit is passed, but the height is not cut back, so it can stay over
  // maxHeight by the last step.
  if (p.height > p.maxHeight) p.heightSpeed = p.heightAccel = 0.0f;
  float heading = p.dirAngle;
  // Flag 0x200 wins over 0x40. Each branch builds the card's own tilt first, and the shared turn
  // about y comes last; rotations do not commute, so this order must stay.
  if (p.flags & 0x200) {
    // The camera's pitch, a value in degrees, is taken as radians as it is.
    p.matrix2.MakeRotZ(CameraPitch(p));
    heading = p.angle;
  } else if (p.flags & 0x40) {
    // dirAngle and spin are overwritten from the camera every frame here, so a turning speed added
    // to dirAngle has no effect in this mode.
    p.dirAngle = CameraHeading(p) + 90.0f;
    p.spin = CameraPitch(p);
    p.matrix2.MakeRotX(RadOf(p.dirPitch));
    p.matrix2.AppendRotZ(RadOf(p.spin));
    heading = p.dirAngle;
  } else {
    p.matrix2.MakeRotZ(RadOf(p.spin));
    p.matrix2.AppendRotX(RadOf(p.dirPitch));
  }
  p.matrix2.AppendRotY(RadOf(heading));
  if (p.flags & 0x2) {
    const int32_t t = p.period;
    // The count runs from 0 to 9, sliding the texture by a tenth each frame. v0 and v1 stay one
    // full texture apart, so the picture keeps its size.
    p.period = t + 1 == 10 ? 0 : t + 1;
    p.texV0 = static_cast<float>(t) / 10.0f;
    p.texV1 = static_cast<float>(t) / 10.0f + 1.0f;
  }
  // The owner receives a position relative to the anchor's base, not a world position.
  if ((p.flags & 0x10) && owner) owner->targetPos = p.posAdjust + p.offset;
  // y grows downward, so a ground value below pos.y means the missile has sunk in. Clearing the
  // flag makes the hit happen once, and the new age leaves 25 frames of life.
  if ((p.flags & 0x4) && GroundHeightAt(p, p.pos.x, p.pos.z) < p.pos.y) {
    p.flags &= ~0x4u;
    p.age = p.life - 25;
    p.speed = 0.0f;
    if (owner) owner->stepState = 1;
  }
  if ((p.flags & 0x20) && MultipleOf(p.age, p.flipPeriod)) p.heightSpeed = -p.heightSpeed;
  if (p.flags & 0x800)
    StepColourCycle(p, false);
  else
    StepColourWrapRed(p);
  p.UpdateAlpha();
  return p.StepTextureFrame();
}

void RenderCard(CEffectPrim& p, const C3dMatrix& view) {
  const float w = p.width;
  float top = -p.height, bottom = p.height;
  // With a height of 10, flag 0x80 spans -20 to 0 and stands the full card on its position, 0x8
  // spans -10 to 0, and neither spans -10 to 10.
  if (p.flags & 0x80) {
    top = -2.0f * p.height;
    bottom = 0.0f;
  } else if (p.flags & 0x8) {
    bottom = 0.0f;
  }
  // The corners in the order the triangles take them: (top, +w), (top, -w),
  // (bottom, +w), (bottom, -w).
  const C3dVector q[4] = {{0, top, w}, {0, top, -w}, {0, bottom, w}, {0, bottom, -w}};
  const float uv[4][2] = {{0, p.texV0}, {1, p.texV0}, {0, p.texV1}, {1, p.texV1}};
  QueueCardTriangles(p, view, p.matrix2, q, uv, 0, p.drawFlags);
}

// The two cards lie in the xz and yz planes and cross along z, the axis of flight. They use
// matrix, not matrix2, so the card turning worked out in ProcessMissile does not show here.
void RenderCrossCards(CEffectPrim& p, const C3dMatrix& view) {
  const float h = p.height, w = p.width;
  const C3dVector a[4] = {{-h, 0, w}, {-h, 0, -w}, {h, 0, w}, {h, 0, -w}};
  const C3dVector b[4] = {{0, -h, w}, {0, -h, -w}, {0, h, w}, {0, h, -w}};
  const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  QueueCardTriangles(p, view, p.matrix, a, uv, 0, 1);
  QueueCardTriangles(p, view, p.matrix, b, uv, 2, 1);
}

}  // namespace prim_kinds
