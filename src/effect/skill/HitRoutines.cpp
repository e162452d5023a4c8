// Hit flashes: screen bursts of lens rays and crossed flares, and small
// funnel rings with sparks around the struck actor, launched at frame 0.
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;

namespace {

// The funnel ring F(life, t, e2, e, hs, ha, T): with hasAccel the height
// grows by hs accelerating by ha, else it stands at hs.
void FunnelRing(CTovEffect& e, int life, int t, float e2, float ext, float hs, float ha, bool hasAccel,
                const char* texture) {
  CEffectPrim* p = Launch(e, PRIM_ORBIT_FUNNEL);
  if (!p) return;
  p->life = life;
  // Heading and pitch must be set before MatrixXY, which builds the matrix from them.
  p->dirAngle = static_cast<float>(StrikeHeading(e));
  p->dirPitch = -90.0f;
  MatrixXY(p->matrix, p->dirPitch, p->dirAngle);
  p->posAdjust = C3dVector(0.0f, -10.0f, 0.0f);
  p->speed = 0.7f;
  // Over the whole life this adds up to minus half the launch speed: with life 10 it is -0.035 a
  // frame, taking 0.7 down to 0.35.
  p->speedAccel = p->speed / static_cast<float>(p->life) * -0.5f;
  p->extent2 = e2;
  p->extent = ext;
  if (hasAccel) {
    p->heightSpeed = hs;
    p->heightAccel = ha;
  } else {
    p->height = hs;
  }
  // t is the share of the life spent fading, in whole frames, and must not be 0. Life 15 with t 3
  // starts the fade at frame 10.
  p->fadeStart = p->life - p->life / t;
  Texture(*p, texture);
}

// A spark S(kind, base, range, speed term), dark or white; the draws in the
// order heading, pitch, distance, then speed, life, size (kind 5) or life,
// speed, fall speed, size (kind 6).
CEffectPrim* Spark(CTovEffect& e, int kind, int base, int range, int speedTerm, bool dark) {
  // Returns null when the launch fails. Otherwise the spark is complete, and a caller may still
  // change it, as ShrinkingSpark does.
  CEffectPrim* p = Launch(e, kind);
  if (!p) return nullptr;
  // The draw spreads over 80 degrees, so base -40 centres the sparks on the strike heading and
  // base 140 centres them on the opposite side.
  p->dirAngle = static_cast<float>(StrikeHeading(e) + base + R(e, 80));
  p->dirPitch = static_cast<float>(R(e, 100) - 50);
  p->matrix.MakeRotY(DegToRad(static_cast<int>(p->dirAngle) % 360));
  p->matrix.AppendRotX(DegToRad(static_cast<int>(p->dirPitch)));
  // Pushes the start point out along the spark's own direction, so it needs the matrix with both
  // turns in it. The lift by 10 is added to posAdjust only, not to wander.
  p->wander = p->matrix.TransformPoint(C3dVector(0.0f, 0.0f, static_cast<float>(R(e, 4) + 4)));
  p->posAdjust = p->wander;
  p->posAdjust.y -= 10.0f;
  // Both branches set the same two fields and differ only in the order of the draws. Merging them
  // would change which random number goes to which field.
  if (kind == PRIM_SPRITE_PARTICLE) {
    p->speed = static_cast<float>(R(e, range) + speedTerm) / 100.0f;
    p->life = 6 + R(e, 24);
  } else {
    p->life = 6 + R(e, 24);
    p->speed = static_cast<float>(R(e, range) + speedTerm) / 100.0f;
  }
  p->speedAccel = p->speed / static_cast<float>(p->life) * -0.5f;
  if (kind == PRIM_BOUNCING_SPRITE) {
    // Replaces the pitched matrix with one turned by heading alone, so it must come after the
    // start point has been worked out.
    MatrixY(p->matrix, p->dirAngle);
    p->fallSpeed = static_cast<float>(R(e, 90) + 30) / -100.0f;
    // Cancels the upward start speed at half the life and reverses it by the end: -0.6 with life
    // 12 gives 0.1 a frame, so 0 after 6 frames and 0.6 after 12.
    p->fallAccel = -(p->fallSpeed / static_cast<float>(p->life) * 2.0f);
  }
  p->size = static_cast<float>(R(e, 100) + 60) / 100.0f;
  if (dark) p->red = p->green = p->blue = 20;
  p->fadeStart = 0;
  p->partCount = 3;
  SpriteFinish(*p, "particle1");
  return p;
}

void ShrinkingSpark(CTovEffect& e, int range, int speedTerm) {
  if (CEffectPrim* p = Spark(e, PRIM_SPRITE_PARTICLE, -40, range, speedTerm, false))
    p->sizeSpeed = -(p->size / static_cast<float>(p->life));
}

// The ring is launched in either form. The minimal setting drops the sparks of the normal hit but
// not those of the dark one.
void Hit1(CTovEffect& e, bool dark) {
  if (!At(e, 0)) return;
  FunnelRing(e, 10, 2, 10.0f, 5.0f, 3.5f, 0.0f, false, "effect\\ring_blue.tga");
  if (!dark && Minimal(e)) return;
  for (int i = 0; i < 2; ++i) Spark(e, PRIM_SPRITE_PARTICLE, -40, 90, 60, dark);
  for (int i = 0; i < 2; ++i) Spark(e, PRIM_BOUNCING_SPRITE, 140, 90, 60, dark);
}

bool ProcessHit1(CTovEffect& e, const TovArgs&) {
  Hit1(e, false);
  return true;
}

bool ProcessHitDark(CTovEffect& e, const TovArgs&) {
  Hit1(e, true);
  return true;
}

// Launches eight rays 45 degrees apart on frame 0, while the screen anchor is renewed on each
// call. A non-zero argument 0 lowers red and green to 120 and leaves blue alone.
bool ProcessHit2(CTovEffect& e, const TovArgs& a) {
  ScreenAnchor(e);
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_hit2.wav");
  const bool dim = a.I(0) != 0;
  for (int i = 0; i < 8; ++i) {
    const int t = 45 * i;
    CEffectPrim* p = Launch(e, PRIM_SCREEN_SPRITE);
    if (!p) continue;
    p->flags = 1;
    p->life = 10 + R(e, 20);
    // Turns each ray up to about 15 degrees either way from its place in the circle, so the burst
    // looks uneven but still covers all sides.
    p->dirAngle = static_cast<float>(t - 15 + R(e, 30));
    p->spin = p->dirAngle;
    p->speed = static_cast<float>(R(e, 45) + 5) / 10.0f;
    p->speedAccel = p->speed / static_cast<float>(p->life) * -0.5f;
    p->width = static_cast<float>(5 + R(e, 15));
    p->height = static_cast<float>(20 + R(e, 20));
    p->widthSpeed = -(p->width / static_cast<float>(p->life));
    p->heightSpeed = 1.5f;
    p->heightAccel = 0.25f;
    const float k = static_cast<float>(R(e, 5));
    // Places the ray on a small circle round a point 20 above the anchor. At t = 0 it sits k above
    // that point, at t = 90 it sits k to the right.
    p->posAdjust.x = SinDeg(t) * k;
    p->posAdjust.y = -CosDeg(t) * k - 20.0f;
    if (dim) p->red = p->green = 120;
    p->alpha = 0.0f;
    // Reaches the full alpha after eight frames.
    p->alphaSpeed = p->maxAlpha * 0.125f;
    p->ring[0].active = 0;
    Texture(*p, i % 2 == 0 ? "effect\\lens1.tga" : "effect\\lens2.tga");
  }
  return true;
}

bool ProcessHit3(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_hit3.wav");
  // Two rings with the same life, and so the same fade from frame 10, differ in their second
  // extent and starting height speed.
  FunnelRing(e, 15, 3, 1.5f, 1.5f, 0.5f, 0.2f, true, "effect\\lens2.tga");
  FunnelRing(e, 15, 3, 4.0f, 1.5f, 0.25f, 0.2f, true, "effect\\lens2.tga");
  for (int i = 0; i < 8; ++i) ShrinkingSpark(e, 120, 80);
  return true;
}

bool ProcessHit4(CTovEffect& e, const TovArgs&) {
  ScreenAnchor(e);
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_hit4.wav");
  FunnelRing(e, 15, 3, 4.0f, 0.5f, 0.25f, 0.15f, true, "effect\\lens2.tga");
  for (int i = 0; i < 5; ++i) ShrinkingSpark(e, 90, 60);
  return true;
}

void CrossedFlares(CTovEffect& e, const char* wave, int width, int height, float heightSpeed) {
  ScreenAnchor(e);
  if (!At(e, 0)) return;
  EffectSoundInPlace(e, wave);
  // Drawn once for both flares, so that they stay at right angles to each other.
  const int a = R(e, 360);
  for (int angle : {a, a + 90}) {
    CEffectPrim* p = Launch(e, PRIM_SCREEN_SPRITE);
    if (!p) continue;
    p->life = 17;
    p->posAdjust.y = -20.0f;
    p->spin = static_cast<float>(angle);
    p->spinSpeed = -5.0f;
    // Takes off two thirds of the spin over the life: about 0.196 a frame for 17 frames brings -5
    // to roughly -1.67.
    p->spinAccel = p->spinSpeed / static_cast<float>(p->life) / -1.5f;
    p->width = static_cast<float>(width + R(e, 5));
    // The height doubles as a switch for the spread: 30, as passed by ProcessHit5, draws from 10
    // and any other height from 5. Changing that 30 also changes the spread.
    p->height = static_cast<float>(height + R(e, height == 30 ? 10 : 5));
    p->widthSpeed = -(p->width / static_cast<float>(p->life));
    p->heightSpeed = heightSpeed;
    p->heightAccel = 0.5f;
    // The halving is in whole numbers, so the fade starts at frame 17 - 8 = 9.
    p->fadeStart = p->life - p->life / 2;
    Texture(*p, "effect\\lens2.tga");
    p->ring[0].active = 0;
  }
}

bool ProcessHit5(CTovEffect& e, const TovArgs&) {
  CrossedFlares(e, "effect\\EF_hit5.wav", 20, 30, 2.5f);
  return true;
}

bool ProcessHit6(CTovEffect& e, const TovArgs&) {
  CrossedFlares(e, "effect\\EF_hit6.wav", 10, 15, 1.7f);
  return true;
}

}  // namespace

// ProcessHit1 and ProcessHitDark are two names for one body, Hit1, told apart by its dark flag.
void RegisterHitRoutines(SkillRoutines& r) {
  r.Register("ProcessHit1", ProcessHit1);
  r.Register("ProcessHit2", ProcessHit2);
  r.Register("ProcessHit3", ProcessHit3);
  r.Register("ProcessHit4", ProcessHit4);
  r.Register("ProcessHit5", ProcessHit5);
  r.Register("ProcessHit6", ProcessHit6);
  r.Register("ProcessHitDark", ProcessHitDark);
}
