// The kinds that live on the screen (or draw a flat screen-facing piece):
// the screen sprite with its status-icon variant, the screen orbit, the
// screen diamond, the falling streak and the flat billboard; and the screen
// fans, whose one triangle the dispatcher draws itself.
#include <cmath>
#include <optional>
#include <vector>

#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"
#include "state/skills/Cooltimer.h"

namespace prim_kinds {

namespace {

// Steps and draws sprites, fans and streaks that end up as flat pieces on the screen. A Process
// function works out position, size, spin and alpha for one frame, and a Render function later
// builds one or two triangles from those fields and queues them. The pure screen kinds take their
// place from the owner's strAnchor, while the billboard and the streak live in the world and are
// projected when drawn. A status icon also uses ring 0 as its record: the sprite step writes the
// countdown there, and the drawing adds the wipe on top.
constexpr float kScreenDepth = 0.000001f;
constexpr float kScreenRhw = 0.999999f;

// Other kinds may hold any value in ring 0, so the primId test is part of the mark. For such an
// icon startAngle is the key handed to the status lookups, not an angle.
bool IsStatusIcon(const CEffectPrim& p) { return p.primId == PRIM_SCREEN_SPRITE && p.ring[0].active == 98; }

void ApplyChangeSet(CEffectPrim& p) {
  // kNotSet means that the field keeps its value, so a change to 0 is still possible. Callers
  // apply the set before they step the speeds, so new accelerations already count in the change
  // frame.
  auto set = [](float& field, float value) {
    if (value != CEffectPrim::kNotSet) field = value;
  };
  set(p.widthSpeed, p.chgWidthSpeed);
  set(p.heightSpeed, p.chgHeightSpeed);
  set(p.speed, p.chgSpeed);
  set(p.widthAccel, p.chgWidthAccel);
  set(p.heightAccel, p.chgHeightAccel);
  set(p.speedAccel, p.chgSpeedAccel);
}

// The clock a status icon's end times are on: the replay's while one plays
// back, else the system's.
uint32_t StatusClock(const CEffectPrim& p, const SkillStatusIcons& icons) {
  if (const std::optional<uint32_t> replay = icons.ReplayClockMs()) return *replay;
  EffectContext* fx = p.Effects();
  // Without a context or a clock the time is 0.
  return fx && fx->clock ? fx->clock->NowMs() : 0;
}

// end lies after now on the wrapping 32-bit clock.
bool EndsAfter(uint32_t end, uint32_t now) { return static_cast<int32_t>(end - now) > 0; }

// Ring 0's countdown of a status icon: 999 without an end, else the seconds
// left.
void CountStatusIcon(CEffectPrim& p) {
  PrimRing& r = p.ring[0];
  // Set first, so the early return below leaves 999. An end that has already passed on the system
  // clock leaves it too, since neither branch then writes.
  r.ringFrame = 999;
  const SkillStatusIcons* icons = p.Env().statusIcons;
  uint32_t end = 0;
  bool endless = false;
  // (Only the status-icon row makes these, from the icons it is given.)
  if (!icons || !icons->FindStatusEnd(r.startAngle, end, endless) || endless) return;
  // Seconds are cut toward zero: end 15500 and now 12000 give 3. In a replay, end 10000 and now
  // 12500 give -2, which needs the signed 64-bit subtraction.
  const uint32_t now = StatusClock(p, *icons);
  // While a replay plays back the count is taken whatever its sign: an end
  // already behind the replay's clock counts 0 or below.
  if (icons->ReplayClockMs())
    r.ringFrame = static_cast<int32_t>((static_cast<int64_t>(end) - static_cast<int64_t>(now)) / 1000);
  else if (EndsAfter(end, now))
    r.ringFrame = static_cast<int32_t>((end - now) / 1000);
}

// The countdown wipe of a status icon's status, over the icon: once for every
// icon entry of the status that has not ended, drawn at once (flags 0x201).
// The vertices stay in the primitive until its next drawing.
void DrawStatusCountdowns(CEffectPrim& p) {
  // Cleared before the early returns, so no wipe of an earlier drawing is left behind when there
  // is nothing to count down.
  p.countdownVertices.clear();
  const SkillStatusIcons* icons = p.Env().statusIcons;
  CCooltimer* timer = icons ? icons->StatusCountdown(p.ring[0].startAngle) : nullptr;
  EffectContext* fx = p.Effects();
  EffectScene* scene = fx ? fx->scene : nullptr;
  CRenderer* renderer = scene ? scene->Renderer() : nullptr;
  if (!timer || !renderer) return;
  const uint32_t now = StatusClock(p, *icons);
  // Half the edge of the wipe: 32 pixels across on screens wider than 1400, else 28.
  const int half = renderer->Width() > 1400 ? 16 : 14;
  const std::vector<StatusIconEnd> ends = icons->StatusEnds(p.ring[0].startAngle);
  int queued = 0;
  // The loop builds the timer and counts the successful builds. The vertices are copied only after
  // it, so the copies are equal and the entries decide just how many there are.
  for (const StatusIconEnd& end : ends) {
    if (end.endless || !EndsAfter(end.endMs, now)) continue;
    timer->MoveTo(timer->Position(), static_cast<int32_t>(p.pos.x), static_cast<int32_t>(p.pos.y));
    if (!timer->Build(0.0f, 0.0f, half, half, now)) continue;
    ++queued;
  }
  if (queued == 0) return;
  // One copy per entry, made before any is queued: the vector keeps its place.
  p.countdownVertices.reserve(static_cast<size_t>(queued) * CCooltimer::kVertexCount);
  for (int k = 0; k < queued; ++k) {
    // Taken by value on purpose: the timer's position is added to the copy, and the timer's own
    // vertices stay relative to it for the next copy.
    for (TLVertex v : timer->Vertices()) {
      v.x += static_cast<float>(timer->X());
      v.y += static_cast<float>(timer->Y());
      p.countdownVertices.push_back(v);
    }
  }
  for (int k = 0; k < queued; ++k) {
    RenderPrim* prim = renderer->NewPrim();
    // The primitive points into the vector, so nothing may be added to it after this. The copies
    // are found by a stride of kVertexCount, which must match the number of vertices pushed for
    // each entry above.
    prim->vertices = p.countdownVertices.data() + static_cast<size_t>(k) * CCooltimer::kVertexCount;
    prim->vertexCount = timer->VertexCount();
    prim->texture = renderer->SharedTexture();
    prim->primitiveType = kPrimTriangleList;
    scene->AddPrim(prim, 0x201);
  }
}

// The rectangle's triangles, turned by the spin, at the primitive's screen
// point (shifted by a half pixel or not).
void WriteScreenTriangles(CEffectPrim& p, const float corners[6][2], const float uvs[6][2], float shift) {
  // Corners are relative to pos, so they are turned about it first and moved after. At a quarter
  // turn the corner (10, 0) becomes (0, 10), which is clockwise because screen y grows downward.
  const float c = CosOf(p.spin), s = SinOf(p.spin);
  for (int t = 0; t < 2; ++t) {
    EffectTriangle& record = p.tri[static_cast<size_t>(t)];
    for (int k = 0; k < 3; ++k) {
      const float cx = corners[t * 3 + k][0], cy = corners[t * 3 + k][1];
      ScreenVertex(record.vertices[k], cx * c - cy * s + p.pos.x - shift, cx * s + cy * c + p.pos.y - shift,
                   kScreenDepth, kScreenRhw, p.argb, uvs[t * 3 + k][0], uvs[t * 3 + k][1]);
    }
    record.texture = p.Texture(p.curMotion);
  }
}

}  // namespace

bool ProcessScreenSprite(CEffectPrim& p) {
  CTovEffect* owner = p.Owner();
  if (IsStatusIcon(p)) CountStatusIcon(p);
  // Has to come before the speeds are stepped, or the change would show one frame late.
  if (p.age == p.changeFrame) ApplyChangeSet(p);
  float baseX = p.posAdjust.x, baseY = p.posAdjust.y;
  // With flag 0x4 posAdjust is the screen position itself; otherwise it is measured from the
  // owner's anchor.
  if (!(p.flags & 0x4) && owner) {
    baseX += owner->strAnchor.x;
    baseY += owner->strAnchor.y;
  }
  p.speed += p.speedAccel;
  p.spinSpeed += p.spinAccel;
  p.widthSpeed += p.widthAccel;
  p.heightSpeed += p.heightAccel;
  // Stops the growth from age period on. The accelerations are cleared as well, else the speeds
  // would build up again before the next test.
  if ((p.flags & 0x2) && p.age >= p.period) p.widthSpeed = p.heightSpeed = p.widthAccel = p.heightAccel = 0.0f;
  if (p.flags & 0x80) {
    // Turns the alpha around at its limits. The sign of alphaSpeed is tested too, so a value still
    // beyond a limit does not flip back in the next frame.
    if ((p.alphaSpeed < 0.0f && p.alpha <= p.minAlpha) || (p.alphaSpeed >= 0.0f && p.alpha >= p.maxAlpha))
      p.alphaSpeed = -p.alphaSpeed;
  }
  p.spin += p.spinSpeed;
  p.width += p.widthSpeed;
  p.height += p.heightSpeed;
  // Angle 0 moves up the screen and a quarter turn moves right. Only offset accumulates; pos is
  // rebuilt from the base, so the sprite follows an owner that moves.
  p.offset.x += SinOf(p.dirAngle) * p.speed;
  p.offset.y -= CosOf(p.dirAngle) * p.speed;
  p.pos.x = baseX + p.offset.x;
  p.pos.y = baseY + p.offset.y;
  StepColourWrapRed(p);
  // The test is on multiples of the age, so the wait is not simply the new period: if age 20 picks
  // period 15, the next turn comes at age 30.
  if ((p.flags & 0x8) && MultipleOf(p.age, p.period)) {
    p.dirAngle += static_cast<float>(p.R(16) - 8);
    p.period = 10 + p.R(10);
  }
  p.UpdateAlpha();
  return p.StepTextureFrame();
}

bool ProcessScreenOrbit(CEffectPrim& p) {
  if (CTovEffect* owner = p.Owner()) {
    p.anchor.x = owner->strAnchor.x + p.posAdjust.x;
    p.anchor.y = owner->strAnchor.y + p.posAdjust.y;
  }
  p.radiusSpeed += p.radiusAccel;
  p.dirAngleSpeed += p.dirAngleAccel;
  p.widthSpeed += p.widthAccel;
  p.heightSpeed += p.heightAccel;
  p.spinSpeed += p.spinAccel;
  p.radius += p.radiusSpeed;
  p.dirAngle += p.dirAngleSpeed;
  p.spin += p.spinSpeed;
  p.width += p.widthSpeed;
  p.height += p.heightSpeed;
  // Placed from the anchor anew each frame, so no error builds up. With anchor (100, 100) and
  // radius 30, angle 0 gives (100, 70) and a quarter turn (130, 100).
  p.pos.x = p.anchor.x + SinOf(p.dirAngle) * p.radius;
  p.pos.y = p.anchor.y - CosOf(p.dirAngle) * p.radius;
  p.UpdateAlpha();
  return p.StepTextureFrame();
}

bool ProcessFallingStreak(CEffectPrim& p) {
  // World y grows downward, so this falls 5 units a frame, half the streak's length of 10.
  p.pos.y += 5.0f;
  return true;
}

bool ProcessFlatBillboard(CEffectPrim& p) {
  CTovEffect* owner = p.Owner();
  if (p.age == p.changeFrame) {
    ApplyChangeSet(p);
    float* velocity[3] = {&p.velocity.x, &p.velocity.y, &p.velocity.z};
    float* accel[3] = {&p.velAccel.x, &p.velAccel.y, &p.velAccel.z};
    const float chgVelocity[3] = {p.chgVelocity.x, p.chgVelocity.y, p.chgVelocity.z};
    const float chgAccel[3] = {p.chgVelAccel.x, p.chgVelAccel.y, p.chgVelAccel.z};
    for (int k = 0; k < 3; ++k) {
      // Tested per component, so one axis can change while the others keep their motion.
      if (chgVelocity[k] != CEffectPrim::kNotSet) *velocity[k] = chgVelocity[k];
      if (chgAccel[k] != CEffectPrim::kNotSet) *accel[k] = chgAccel[k];
    }
  }
  p.velocity += p.velAccel;
  p.widthSpeed += p.widthAccel;
  p.speed += p.speedAccel;
  p.heightSpeed += p.heightAccel;
  // Only flag 0x100 without 0x400 flies by its own velocity and acceleration. Otherwise the
  // velocity is replaced by the matrix's third row times speed plus its fourth row, and the step
  // of velAccel above has no effect.
  if (!((p.flags & 0x100) && !(p.flags & 0x400))) p.velocity = p.matrix.Row(2) * p.speed + p.matrix.Row(3);
  p.offset += p.velocity;
  // With flag 0x400 the flight ends within 3 units of the owner's target on the x and z plane;
  // height is ignored. It returns before pos, size and alpha are updated.
  if ((p.flags & 0x400) && owner && p.GetDistance2D(owner->targetPos.x, owner->targetPos.z) <= 3.0f) return false;
  p.pos = p.anchor + p.posAdjust + p.offset;
  p.width += p.widthSpeed;
  p.height += p.heightSpeed;
  // Stops the growth but does not cut the height back: 8 with speed 4 and a limit of 10 stays at
  // 12.
  if (p.height > p.maxHeight) p.heightSpeed = p.heightAccel = 0.0f;
  // The target written to the owner leaves out the anchor, so it is relative to it, unlike pos.
  if ((p.flags & 0x10) && owner) owner->targetPos = p.posAdjust + p.offset;
  // A ground height smaller than pos.y means the piece is below ground. The flag is cleared so
  // that this happens once; the age jumps to 25 frames before the end (life 100 gives 75) and the
  // owner's step state is set to 1.
  if ((p.flags & 0x4) && GroundHeightAt(p, p.pos.x, p.pos.z) < p.pos.y) {
    p.flags &= ~0x4u;
    p.age = p.life - 25;
    p.speed = 0.0f;
    if (owner) owner->stepState = 1;
  }
  // Reversing the speed every flipPeriod frames makes the height grow and shrink in turn.
  if ((p.flags & 0x20) && MultipleOf(p.age, p.flipPeriod)) p.heightSpeed = -p.heightSpeed;
  if (p.flags & 0x800)
    StepColourCycle(p, true);
  else
    StepColourWrapRed(p);
  p.UpdateAlpha();
  return p.StepTextureFrame();
}

bool ProcessScreenFan(CEffectPrim& p) {
  if (CTovEffect* owner = p.Owner()) {
    p.pos.x = owner->strAnchor.x + p.posAdjust.x;
    p.pos.y = owner->strAnchor.y + p.posAdjust.y;
  }
  // With flag 0x1 the fan stays closed once its height has run out. This must precede the bounce
  // below, which then only reverses a speed of 0. The change frame comes after it and can set the
  // height moving again.
  if ((p.flags & 0x1) && p.height <= 0.0f) p.heightSpeed = p.heightAccel = 0.0f;
  if (p.age == p.changeFrame) {
    p.heightSpeed = p.chgHeightSpeed;
    p.dirAngleSpeed = p.chgSpeed;
    p.dirAngleAccel = p.chgSpeedAccel;
  }
  // Without flag 0x1 the height bounces: a speed of -3 becomes 3 and the fan grows again from 0.
  if (p.height < 0.0f) {
    p.height = 0.0f;
    p.heightSpeed = -p.heightSpeed;
  }
  p.dirAngleSpeed += p.dirAngleAccel;
  p.heightSpeed += p.heightAccel;
  p.dirAngle += p.dirAngleSpeed;
  p.height += p.heightSpeed;
  // widthSpeed is the opening speed here, as arcStep holds half the fan's angle.
  p.arcStep += p.widthSpeed;
  p.UpdateAlpha();
  return true;
}

// ---------------------------------------------------------------------------
// Drawings

void RenderScreenQuad(CEffectPrim& p, const C3dMatrix&) {
  // The icon always shows texture 0, whatever frame the sprite step chose.
  if (IsStatusIcon(p)) p.curMotion = 0;
  const float w = p.width, h = p.height;
  // Width and height are half sizes: 10 and 20 cover 20 by 40 pixels. With flag 0x1 the quad
  // stands on pos, from -2h to 0, so the spin turns it about the middle of its bottom edge.
  const float y1 = (p.flags & 0x1) ? 0.0f : h;
  const float y0 = (p.flags & 0x1) ? -2.0f * h : -h;
  const float corners[6][2] = {{-w, y1}, {-w, y0}, {w, y1}, {w, y1}, {-w, y0}, {w, y0}};
  const float uvs[6][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 1}, {0, 0}, {1, 0}};
  WriteScreenTriangles(p, corners, uvs, 0.5f);
  const int32_t flags = p.useRenderFlags ? p.drawFlags : 1;
  p.QueueTriangle(0, flags);
  p.QueueTriangle(1, flags);
  // Comes after the icon's own triangles are queued.
  if (IsStatusIcon(p)) DrawStatusCountdowns(p);
}

void RenderScreenDiamond(CEffectPrim& p, const C3dMatrix&) {
  // Width and height are full sizes here, unlike in the quad. The side points sit a sixth of the
  // half height off the middle, left one up and right one down: height 60 gives -5 and 5. The two
  // triangles share the upright diagonal.
  const float a = p.height / 2.0f, b = p.width / 2.0f;
  const float corners[6][2] = {{-b, -a / 6.0f}, {0, a}, {0, -a}, {b, a / 6.0f}, {0, a}, {0, -a}};
  const float uvs[6][2] = {{0, 0.5f}, {0.5f, 1}, {0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0.5f, 0}};
  WriteScreenTriangles(p, corners, uvs, 0.0f);
  p.QueueTriangle(0, 1);
  p.QueueTriangle(1, 1);
}

void RenderScreenFan(CEffectPrim& p, const C3dMatrix&) {
  // Angles run counter-clockwise from the right, because y is subtracted: dirAngle 90 with arcStep
  // 15 opens upward from 75 to 105. height is the length of the two sides.
  const int a1 = Deg(p.dirAngle - p.arcStep), a2 = Deg(p.dirAngle + p.arcStep);
  EffectTriangle& t = p.tri[0];
  ScreenVertex(t.vertices[0], p.pos.x, p.pos.y, kScreenDepth, kScreenRhw, p.argb, 0.5f, 0.0f);
  ScreenVertex(t.vertices[1], p.pos.x + p.height * CosDeg(a1), p.pos.y - p.height * SinDeg(a1), kScreenDepth,
               kScreenRhw, p.argb, 1.0f, 1.0f);
  ScreenVertex(t.vertices[2], p.pos.x + p.height * CosDeg(a2), p.pos.y - p.height * SinDeg(a2), kScreenDepth,
               kScreenRhw, p.argb, 0.0f, 1.0f);
  t.texture = p.Texture(0);
  p.QueueTriangle(0, 1);
}

void RenderFallingStreak(CEffectPrim& p, const C3dMatrix& view) {
  CRenderer* renderer = RendererOf(p);
  if (!renderer) return;
  TLVertex a, b;
  renderer->ProjectVertex(p.pos, view, &a);
  // The second point lies 10 world units above the first. The triangle is one pixel wide at the
  // lower end and runs to a point here.
  renderer->ProjectVertex(C3dVector(p.pos.x, p.pos.y - 10.0f, p.pos.z), view, &b);
  EffectTriangle& t = p.tri[0];
  ScreenVertex(t.vertices[0], a.x, a.y, a.z, kScreenRhw, 0x9CFFFFFFu, 0.0f, 0.0f);
  ScreenVertex(t.vertices[1], a.x + 1.0f, a.y, a.z, kScreenRhw, 0x9BFFFFFFu, 0.0f, 0.0f);
  ScreenVertex(t.vertices[2], b.x, b.y, b.z, kScreenRhw, 0x9BFFFFFFu, 0.0f, 0.0f);
  t.texture = nullptr;
  p.QueueTriangle(0, 5);
}

void RenderFlatBillboard(CEffectPrim& p, const C3dMatrix& view) {
  CRenderer* renderer = RendererOf(p);
  if (!renderer) return;
  float sx = 0, sy = 0, rhw = 0;
  // Nothing is drawn when the point cannot be projected.
  if (!renderer->ProjectPoint(p.pos, view, &sx, &sy, &rhw)) return;
  const float s = renderer->GetPerspectiveScale(rhw);
  // Scaled by hand, since the vertices are written in screen space: a scale of 0.5 makes width 40
  // cover 20 pixels.
  const float w = p.width * s, h = p.height * s;
  // The projected point is the lower left corner, not the centre. Depth and rhw are fixed when the
  // vertices are written, so the distance shows only in the size.
  const float xy[6][2] = {{sx, sy}, {sx + w, sy}, {sx, sy - h}, {sx + w, sy}, {sx, sy - h}, {sx + w, sy - h}};
  const float uv[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
  for (int t = 0; t < 2; ++t) {
    EffectTriangle& record = p.tri[static_cast<size_t>(t)];
    for (int k = 0; k < 3; ++k)
      ScreenVertex(record.vertices[k], xy[t * 3 + k][0], xy[t * 3 + k][1], 0.8f, 1.0f, p.argb, uv[t * 3 + k][0],
                   uv[t * 3 + k][1]);
    record.texture = p.Texture(p.curMotion);
    p.QueueTriangle(t, p.drawFlags);
  }
}

}  // namespace prim_kinds
