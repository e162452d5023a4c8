// Ground rings and bursts: rings spreading from a blow, funnel bursts, a
// column of light with rising streaks, fire rings, a cursed mark and the
// coloured glows of the detecting and analysing skills.
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;

namespace {

// Yields 0 for a zero count, so an acceleration derived from a life of 0 frames is 0 instead of a
// division by zero.
float Per(float a, int n) { return n != 0 ? a / static_cast<float>(n) : 0.0f; }

// The spreading ring R(life, radius speed, extent, maximum alpha; 0 keeps
// the default).
void SpreadingRing(CTovEffect& e, int life, float radiusSpeed, float extent, float maxAlpha) {
  // A maxAlpha of 0 leaves the launched value in place, and alphaSpeed is derived only after that
  // choice, so the climb always aims at the alpha in force.
  CEffectPrim* p = Launch(e, PRIM_RING_TRAIL);
  if (!p) return;
  p->life = life;
  p->drawFlags |= 0x200;
  if (maxAlpha > 0.0f) p->maxAlpha = maxAlpha;
  p->dirPitch = 90.0f;
  p->radiusSpeed = radiusSpeed;
  // Takes half the starting speed away over the whole life: 1.75 with a life of 20 gives -0.04375
  // a step, which leaves 0.875 after 20 steps.
  p->radiusAccel = Per(p->radiusSpeed, p->life) * -0.5f;
  p->extent = extent;
  p->alpha = 0.0f;
  p->alphaSpeed = p->maxAlpha / 15.0f;
  p->fadeStart = p->life - 15;
  p->CopyToParts();
  Texture(*p, "effect\\ring_yellow.tga");
}

// The burst B(life, radius speed, maximum alpha (0: default), divisor).
void Burst(CTovEffect& e, int life, float radiusSpeed, float maxAlpha, float divisor) {
  // Works like SpreadingRing, but the caller sets how fast the burst brightens: a maximum of 240
  // with divisor 7 climbs about 34 a step, with divisor 15 only 16. The divisor must not be 0,
  // since this division does not go through Per.
  CEffectPrim* p = Launch(e, PRIM_SPHERE);
  if (!p) return;
  p->life = life;
  p->radiusSpeed = radiusSpeed;
  p->radiusAccel = Per(p->radiusSpeed, p->life) * -0.5f;
  p->dirAngleSpeed = 3.0f;
  p->alpha = 0.0f;
  if (maxAlpha > 0.0f) p->maxAlpha = maxAlpha;
  p->alphaSpeed = p->maxAlpha / divisor;
  p->fadeStart = p->life - 15;
  Texture(*p, "effect\\대폭발.tga");
}

// Two rings start together with the same speed and extent but different lives. As the slowdown is
// derived from the life, the 30-frame ring and the one lasting the full duration drift apart
// unless the duration is also 30.
bool ProcessMagnumBreak(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_MagnumBreak.wav");
  SpreadingRing(e, e.GetDuration(), 1.75f, 12.0f, 0.0f);
  Burst(e, e.GetDuration(), 1.15f, 0.0f, 15.0f);
  SpreadingRing(e, 30, 1.75f, 12.0f, 0.0f);
  return true;
}

// The ring and burst pair is launched twice, 13 frames apart. The result depends on the frame
// count alone: RunStrAnimation's own result is dropped, and from frame 300 on the function returns
// false without running it.
bool ProcessCartRevolution(CTovEffect& e, const TovArgs&) {
  if (At(e, 7) || At(e, 20)) {
    EffectSoundInPlace(e, "effect\\EF_MagnumBreak.wav");
    SpreadingRing(e, 20, 1.75f, 5.0f, 180.0f);
    Burst(e, 20, 1.35f, 240.0f, 7.0f);
  }
  if (e.frameCount > 299) return false;
  e.RunStrAnimation(0.0f, CTovEffect::kStrOffsetY, 0.0f);
  return true;
}

bool ProcessRingBurst(CTovEffect& e, const TovArgs&) {
  // The start frame f also shapes each funnel. f = 0 gives life 20, alpha 240 and fade from 10; f
  // = 5 gives life 15, alpha 205, fade from 8 and a heading turned by 100. Both therefore run out
  // on frame 20.
  for (int f : {0, 5}) {
    if (!At(e, f)) continue;
    CEffectPrim* p = Launch(e, PRIM_ORBIT_FUNNEL);
    // Moves on instead of returning, so a failed funnel launch does not cost the yellow ring
    // below.
    if (!p) continue;
    p->life = 20 - f;
    p->dirAngle = static_cast<float>(StrikeHeading(e) + 20 * f);
    MatrixXY(p->matrix, p->dirPitch, p->dirAngle);
    p->extent2 = 8.0f, p->extent2Speed = 0.5f, p->extent2Accel = -0.03f;
    p->extent = 3.0f, p->extentSpeed = 0.5f, p->extentAccel = -0.03f;
    p->height = 3.5f;
    p->alpha = static_cast<float>(240 - 7 * f);
    p->fadeStart = p->life - p->life / 2;
    Texture(*p, "effect\\ring_blue.tga");
  }
  if (!At(e, 0)) return true;
  if (CEffectPrim* p = Launch(e, PRIM_RING_TRAIL)) {
    p->life = 50;
    p->drawFlags |= 0x200;
    p->dirPitch = 90.0f;
    p->radius = 8.0f;
    p->radiusSpeed = 0.7f;
    p->radiusAccel = -(p->radiusSpeed / 30.0f);
    p->extent = 5.0f;
    p->changeFrame = 20;
    p->chgSpeedAccel = 0.0f;
    p->chgSpeed = 0.08f;
    p->alpha = 45.0f;
    p->fadeStart = 35;
    p->CopyToParts();
    Texture(*p, "effect\\ring_yellow.tga");
  }
  return true;
}

bool ProcessBlueRingBurst(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  // This funnel turns by -10 and the next by +10, so they spin against each other. Alpha starts at
  // 5 and gains 10 a step, reaching 245 after 24 steps, well before the fade at 55 - 11 = 44.
  if (CEffectPrim* p = Launch(e, PRIM_ORBIT_FUNNEL)) {
    p->life = 55;
    MatrixXY(p->matrix, p->dirPitch, p->dirAngle);
    p->speedAccel = -0.00007f;
    p->dirAngleSpeed = -10.0f;
    p->extent2 = 6.0f;
    p->extent2Speed = 0.08f;
    p->extent = 5.0f;
    p->height = 6.5f;
    p->heightSpeed = -0.1f;
    p->alpha = 5.0f;
    p->maxAlpha = 245.0f;
    p->alphaSpeed = 10.0f;
    p->fadeStart = p->life - p->life / 5;
    Texture(*p, "effect\\ring_blue.tga");
  }
  if (CEffectPrim* p = Launch(e, PRIM_ORBIT_FUNNEL)) {
    p->life = 55;
    p->arcStep = 45.0f;
    p->dirAngleSpeed = 10.0f;
    p->extent2 = p->extent = 4.5f;
    p->heightSpeed = 2.5f;
    // The factor -2 turns the growth round halfway: the speed falls from 2.5 to 0 after 27.5 of
    // the 55 steps and would be -2.5 at the end, so the funnel rises and sinks back.
    p->heightAccel = Per(p->heightSpeed, p->life) * -2.0f;
    p->alpha = 160.0f;
    p->fadeStart = p->life - p->life / 3;
    Texture(*p, "effect\\ring_blue.tga");
  }
  return true;
}

// The ring and the column are launched once and last the whole duration, while the streaks keep
// coming for as long as the routine is called.
bool ProcessLightColumn(CTovEffect& e, const TovArgs&) {
  if (At(e, 0)) {
    if (CEffectPrim* p = Launch(e, PRIM_RING_TRAIL)) {
      p->life = e.GetDuration();
      p->arcStep = 22.5f;
      p->size = 7.0f;
      p->dirPitch = 90.0f;
      p->matrix.MakeRotX(DegToRad(90));
      p->alpha = 128.0f;
      p->fadeStart = p->life - p->life / 3;
      p->CopyToParts();
      Texture(*p, "effect\\ring_yellow.tga");
    }
    if (CEffectPrim* p = Launch(e, PRIM_ORBIT_FUNNEL)) {
      p->life = e.GetDuration();
      p->extent2 = p->extent = 6.0f;
      p->heightSpeed = 2.0f;
      // Dividing by -1.5 takes off two thirds of the speed over the life, so the column slows from
      // 2.0 to about 0.67 but does not shrink.
      p->heightAccel = Per(p->heightSpeed, p->life) / -1.5f;
      p->maxHeight = 50.0f;
      p->alpha = 128.0f;
      p->fadeStart = p->life - p->life / 3;
      Texture(*p, "effect\\alpha_down.tga");
    }
  }
  // One streak every 5 frames, or every 15 in minimal mode, frame 0 included.
  if (e.frameCount % (Minimal(e) ? 15 : 5) != 0) return true;
  CEffectPrim* p = Launch(e, PRIM_CROSS_MISSILE);
  if (!p) return true;
  p->life = 50;
  // The + 2 keeps a draw of 0 off the centre. Holding the distance in a local also fixes the order
  // of the two random draws, which C++ would leave open between arguments of one call.
  const float d = static_cast<float>(R(e, 5) + 2);
  PlaceAt(*p, d, static_cast<float>(R(e, 360)), 0.0f);
  p->matrix.MakeRotX(DegToRad(90));
  p->speed = 2.0f;
  p->width = 7.0f;
  p->height = 0.25f;
  Texture(*p, "effect\\alpha_down.tga");
  p->ring[0].active = 0;
  return true;
}

bool ProcessBigExplosion(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  if (CEffectPrim* p = Launch(e, PRIM_SPHERE)) {
    p->life = 250;
    p->radius = 13.5f;
    p->posAdjust.y = -10.0f;
    p->dirAngle = 2.0f;
    p->alpha = 100.0f;
    Texture(*p, "effect\\대폭발.tga");
  }
  return true;
}

// With a life of 9999 and no fade set here, the mark is meant to be ended from outside rather than
// to run out. The height is subtracted from what Launch set, whereas ProcessBigExplosion
// overwrites it.
bool ProcessCurse(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  if (CEffectPrim* p = Launch(e, PRIM_CARD_MISSILE)) {
    p->life = 9999;
    p->dirAngle = 0.0f;
    p->dirAngleSpeed = 4.5f;
    p->posAdjust.y -= 30.0f;
    p->width = p->height = 4.0f;
    Texture(*p, "effect\\curse.bmp");
  }
  return true;
}

bool ProcessFireRing(CTovEffect& e, const TovArgs&) {
  ScreenAnchor(e);
  // Drawn on every call, though only frame 0 uses it. Moving it below the guard would change how
  // many random numbers the effect takes.
  const int a = Rand(e);
  if (!At(e, 0)) return true;
  if (CEffectPrim* p = Launch(e, PRIM_SCREEN_SPRITE)) {
    p->life = 30;
    p->posAdjust.y = -20.0f;
    p->width = p->height = 10.0f;
    p->widthSpeed = p->heightSpeed = 5.7f;
    p->spin = static_cast<float>(a % 360);
    p->spinSpeed = -18.0f;
    // The sign is opposite to the spin, so it brakes: -18 / 30 / -2.5 = 0.24 a step, which leaves
    // -10.8 after 30 steps.
    p->spinAccel = Per(p->spinSpeed, p->life) / -2.5f;
    p->fadeStart = p->life - p->life / 2;
    Texture(*p, "effect\\FireRing.tga");
    p->ring[0].active = 0;
  }
  return true;
}

// Three nested funnels, the narrow ones taller: i = 0, 1, 2 give heights 27.5, 15.5 and 7.5 with
// extent2 4, 5 and 6. A non-zero first argument picks the white texture instead of the red one.
bool ProcessFireWallCell(CTovEffect& e, const TovArgs& a) {
  if (!At(e, 0)) return true;
  for (int i = 0; i < 3; ++i) {
    CEffectPrim* p = Launch(e, PRIM_ORBIT_FUNNEL);
    if (!p) continue;
    p->life = e.GetDuration();
    p->dirAngleSpeed = -3.0f;
    p->extent2 = static_cast<float>(i + 4);
    p->extent = static_cast<float>(i) + 2.5f;
    p->height = static_cast<float>((4 - i) * (6 - 2 * i)) + 3.5f;
    p->spinSpeed = -0.5f;
    p->alpha = 240.0f;
    Texture(*p, a.I(0) != 0 ? "effect\\ring_white.tga" : "effect\\magic_red.tga");
  }
  return true;
}

// One glow serves several skills, and the first argument selects sound, timing and colour
// independently. Variants without a sound here, such as 8, leave it to the calling script.
bool ProcessDetecting(CTovEffect& e, const TovArgs& a) {
  if (!At(e, 0)) return true;
  const int variant = a.I(0);
  switch (variant) {
    case 0: EffectSoundInPlace(e, "effect\\hunter_detecting.wav"); break;
    case 2: EffectSoundInPlace(e, "effect\\priest_benedictio.wav"); break;
    case 4: EffectSoundInPlace(e, "effect\\cru_grand cross.wav"); break;
    case 5: EffectSoundInPlace(e, "effect\\ANALYZE.wav"); break;
    default: break;
  }
  CEffectPrim* p = Launch(e, PRIM_CARD_MISSILE);
  if (!p) return true;
  p->life = 57;
  p->widthSpeed = p->heightSpeed = 1.5f;
  p->widthAccel = p->widthSpeed / 14.0f;
  p->heightAccel = p->heightSpeed / 14.0f;
  p->velocity.y = -0.5f;
  p->spin = 90.0f;
  // Variants 3 and 6 change over at frame 10 and fade from 30, instead of 17 and 40; the life of
  // 57 is the same for both.
  const bool quick = variant == 3 || variant == 6;
  p->changeFrame = quick ? 10 : 17;
  p->fadeStart = quick ? 30 : 40;
  struct Colour {
    int variant, r, g, b;
  };
  static constexpr Colour kColours[] = {{4, 255, 140, 140}, {5, 210, 250, 210}, {6, 10, 10, 10},
                                        {7, 250, 210, 140}, {8, 140, 255, 140}};
  // A variant missing from the table, such as 0 or 2, keeps the colour the primitive was launched
  // with.
  for (const Colour& c : kColours)
    if (c.variant == variant) p->red = c.r, p->green = c.g, p->blue = c.b;
  p->chgWidthSpeed = p->chgHeightSpeed = 0.1f;
  p->chgWidthAccel = p->chgWidthSpeed / 30.0f;
  p->chgHeightAccel = p->chgHeightSpeed / 30.0f;
  p->posAdjust.y = -5.0f;
  Texture(*p, "effect\\fashasha.tga");
  return true;
}

}  // namespace

// Scripts reach these routines through the quoted names, as CallRoutine(e, "ProcessDetecting",
// ...) does, so renaming a string breaks its callers without a compile error.
void RegisterRingRoutines(SkillRoutines& r) {
  r.Register("ProcessMagnumBreak", ProcessMagnumBreak);
  r.Register("ProcessCartRevolution", ProcessCartRevolution);
  r.Register("ProcessRingBurst", ProcessRingBurst);
  r.Register("ProcessBlueRingBurst", ProcessBlueRingBurst);
  r.Register("ProcessLightColumn", ProcessLightColumn);
  r.Register("ProcessBigExplosion", ProcessBigExplosion);
  r.Register("ProcessCurse", ProcessCurse);
  r.Register("ProcessFireRing", ProcessFireRing);
  r.Register("ProcessFireWallCell", ProcessFireWallCell);
  r.Register("ProcessDetecting", ProcessDetecting);
}
