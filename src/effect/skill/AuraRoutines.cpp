// Aura and buff scripts: screen bursts of light rays (Bash, Flasher,
// Adrenaline Rush), word signs with rising streaks (agility up and down), a
// shrinking ring of light with rays (Endure), glowing columns with rising
// sparkles (Heal, Blessing).
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;

namespace {

// a / n, and 0 for n of 0 (a life or period of 0 has nothing to spread over).
float Per(float a, int n) { return n != 0 ? a / static_cast<float>(n) : 0.0f; }

// The divisor is free despite the name. Tenths(e, 60, 10, 10) gives 1.0 to 6.9, while a divisor of
// 100 gives hundredths.
float Tenths(CTovEffect& e, int range, int base, float divisor) {
  return static_cast<float>(R(e, range) + base) / divisor;
}

// A light ray Ray(life, height, height speed); the height is base + r(range)
// (range 0: no draw), the speed (r(speedRange) + speedBase) / speedDivisor.
CEffectPrim* Ray(CTovEffect& e, int life, int heightBase, int heightRange, int speedRange, int speedBase,
                 float speedDivisor) {
  CEffectPrim* p = Launch(e, PRIM_SCREEN_FAN);
  if (!p) return nullptr;
  p->life = life;
  p->posAdjust.y = -40.0f;
  p->dirAngle = static_cast<float>(R(e, 360));
  p->dirAngleSpeed = Tenths(e, 60, 10, 10.0f);
  // Against the turning speed and sized to take two thirds of it over the life if added once a
  // frame: speed 6 and life 40 give -0.1, or -4 in total. Per covers a life of 0.
  p->dirAngleAccel = Per(p->dirAngleSpeed, p->life) / -1.5f;
  p->arcStep = Tenths(e, 25, 5, 10.0f);
  // A range of 0 skips the draw, so such a ray uses one random number fewer.
  p->height = static_cast<float>(heightBase + (heightRange > 0 ? R(e, heightRange) : 0));
  p->heightSpeed = Tenths(e, speedRange, speedBase, speedDivisor);
  Texture(*p, "EFFECT\\alpha_center.tga");
  return p;
}

void FadingRay(CTovEffect& e, int life, int heightBase, int heightRange, int speedRange, int speedBase) {
  if (CEffectPrim* p = Ray(e, life, heightBase, heightRange, speedRange, speedBase, 10.0f)) {
    p->alpha = 0.0f;
    p->maxAlpha = 200.0f;
    // Reaches the maximum of 200 in ten steps of 20.
    p->alphaSpeed = p->maxAlpha / 10.0f;
    // The last third of the life is for fading, in whole frames: a life of 40 starts at 27, one of
    // 70 at 47.
    p->fadeStart = p->life - p->life / 3;
  }
}

void AlphaKeyPair(CEffectPrim& p) {
  // The three lists below are parallel: entry 0 is frame 40 with value 120 and maximum 200, entry
  // 1 frame 100 with 0 and 80. They have to be changed together.
  p.alphaKeyed = 1;
  p.keyFrames = {40.0f, 100.0f};
  p.keyValues = {120.0f, 0.0f};
  p.keyMaxAlpha = {200.0f, 80.0f};
}

enum class Sign { Up, UpDex, Down };

void AgilitySign(CTovEffect& e, Sign kind) {
  ScreenAnchor(e);
  FollowOwner(e);
  // Goes into ring[0].active of both the sign and the streaks, so the two carry the same mark;
  // only the Up sign uses 99.
  const uint8_t marker = kind == Sign::Up ? 99 : 0;
  if (At(e, 0)) {
    EffectSoundInPlace(e, kind == Sign::Up     ? "effect\\EF_IncAgility.wav"
                          : kind == Sign::UpDex ? "effect\\EF_IncAgiDex.wav"
                                                : "effect\\EF_DecAgility.wav");
    if (CEffectPrim* p = Launch(e, PRIM_SCREEN_SPRITE)) {
      p->life = e.GetDuration();
      if (kind == Sign::Down) {
        p->posAdjust.y -= 80.0f;
        p->dirAngle = 180.0f;
        p->speed = 1.0f;
        // Sized to bring the speed to just 0 over the life: 1.0 and a life of 100 give -0.01 a
        // frame.
        p->speedAccel = -Per(p->speed, p->life);
        p->height = 10.0f;
      } else {
        p->dirAngle = 0.0f;
        p->speed = 1.5f;
        // Removes 1.2 times the speed over the life, so the sign slows down, stops and drifts back
        // slightly: from 1.5 it would end at -0.3.
        p->speedAccel = Per(p->speed, p->life) * -1.2f;
        p->height = 20.0f;
      }
      p->width = 40.0f;
      p->alpha = 0.0f;
      p->maxAlpha = 200.0f;
      p->alphaSpeed = p->maxAlpha / 15.0f;
      // Mirrors the fade-in, which needs 15 steps. A sign therefore needs a duration above 30 to
      // stay at full alpha for some time.
      p->fadeStart = p->life - 15;
      Texture(*p, kind == Sign::Up ? "effect\\agi_up.bmp" : kind == Sign::UpDex ? "effect\\dex_agi_up.bmp"
                                                                               : "effect\\slow.bmp");
      p->ring[0].active = marker;
    }
  }
  // Beyond this point a streak is launched on every even frame; frame 0 gets both the sign and the
  // first streak.
  if (e.frameCount % 2 != 0) return;
  CEffectPrim* p = Launch(e, PRIM_CROSS_MISSILE);
  if (!p) return;
  p->life = 50;
  const float d = static_cast<float>(R(e, 7) + 2);
  PlaceAt(*p, d, static_cast<float>(R(e, 360)), 0.0f);
  if (kind == Sign::Down) {
    p->posAdjust.y -= 20.0f;
    p->matrix.MakeRotX(DegToRad(-90));
    // The downward streak gets an acceleration and no speed of its own here, while the upward one
    // below gets a speed of 0.20 to 0.69 and no acceleration.
    p->speedAccel = 0.015f;
  } else {
    p->matrix.MakeRotX(DegToRad(90));
    p->speed = Tenths(e, 50, 20, 100.0f);
  }
  p->width = Tenths(e, 60, 30, 10.0f);
  p->height = 0.18f;
  p->alpha = 0.0f;
  p->maxAlpha = 200.0f;
  p->alphaSpeed = p->maxAlpha / 20.0f;
  // With a life of 50 the alpha rises for 20 frames, holds for 10 and begins to fade at frame 30.
  p->fadeStart = p->life - 20;
  Texture(*p, "effect\\ac_center2.tga");
  p->ring[0].active = marker;
}

bool ProcessIncAgility(CTovEffect& e, const TovArgs&) {
  AgilitySign(e, Sign::Up);
  return true;
}
bool ProcessIncAgiDex(CTovEffect& e, const TovArgs&) {
  AgilitySign(e, Sign::UpDex);
  return true;
}
bool ProcessDecAgility(CTovEffect& e, const TovArgs&) {
  AgilitySign(e, Sign::Down);
  return true;
}

bool ProcessBash(CTovEffect& e, const TovArgs&) {
  // Comes before everything else, so in minimal mode there is no sound either.
  if (Minimal(e)) return true;
  ScreenAnchor(e);
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_Bash.wav");
  if (CEffectPrim* p = Launch(e, PRIM_SCREEN_RING)) {
    p->life = 40;
    p->flags |= 0x1;
    p->posAdjust.y = -40.0f;
    p->radius = 100.0f;
    p->alpha = 0.0f;
    p->maxAlpha = 170.0f;
    p->alphaSpeed = p->maxAlpha / 6.0f;
    p->fadeStart = p->life - 10;
    Texture(*p, "effect\\alpha_down.tga");
  }
  // Twenty rays with a life of 40, matching the ring's, heights of 20 to 59 and height speeds of
  // 2.0 to 4.9.
  for (int i = 0; i < 20; ++i) FadingRay(e, 40, 20, 40, 30, 20);
  return true;
}

bool ProcessFlasher(CTovEffect& e, const TovArgs&) {
  if (At(e, 0)) EffectSoundInPlace(e, "effect\\hunter_flasher.wav");
  ScreenAnchor(e);
  if (!At(e, 0)) return true;
  if (CEffectPrim* p = Launch(e, PRIM_CARD_MISSILE)) {
    p->life = 70;
    // Assigned outright, so flags already on the primitive are replaced, whereas drawFlags below
    // only gains a bit.
    p->flags = 65;
    p->drawFlags |= 0x2;
    p->posAdjust.y = -10.0f;
    p->width = p->height = 20.0f;
    p->alpha = 0.0f;
    p->maxAlpha = 200.0f;
    p->alphaSpeed = p->maxAlpha / 6.0f;
    AlphaKeyPair(*p);
    p->fadeStart = p->life - 10;
    Texture(*p, "effect\\thunder_center.bmp");
  }
  // The base of 50 makes these rays grow at 5.0 to 7.9, faster than those of ProcessBash, and they
  // last the 70 frames of the flash.
  for (int i = 0; i < 20; ++i) FadingRay(e, 70, 20, 40, 30, 50);
  return true;
}

bool ProcessAdrenalineRush(CTovEffect& e, const TovArgs&) {
  if (At(e, 0)) {
    // Set on frame 0, before any primitive is launched, and long enough for the second sound at
    // frame 30.
    e.SetDuration(300);
    EffectSoundInPlace(e, "effect\\black_adrenalinerush_a.wav");
  }
  if (At(e, 30)) EffectSoundInPlace(e, "effect\\black_adrenalinerush_b.wav");
  ScreenAnchor(e);
  if (!At(e, 0)) return true;
  for (int i = 0; i < 20; ++i) {
    // The height starts at 0 without a draw and grows by about 3.8 to 5.3, that is 50 to 69
    // divided by 13.
    if (CEffectPrim* p = Ray(e, 80, 0, 0, 20, 50, 13.0f)) {
      // Halfway through the life of 80; the chg values below go with this frame and include a
      // height speed of 0.
      p->changeFrame = 40;
      p->chgSpeed = Tenths(e, 10, 15, 10.0f);
      p->chgSpeedAccel = 0.0f;
      p->chgHeightSpeed = 0.0f;
    }
  }
  for (int a : {0, 90, 180, 270}) {
    CEffectPrim* p = Launch(e, PRIM_ORBIT_SPRITE);
    // One failed launch skips only its own sprite; the other quarter turns are still tried.
    if (!p) continue;
    p->life = 100;
    p->radius = 7.0f;
    p->fallSpeed = -0.1f;
    p->fallAccel = -0.002f;
    p->dirAngle = static_cast<float>(a);
    p->dirAngleAccel = 0.2f;
    p->dirAngleSpeed = 0.3f;
    p->size = 1.2f;
    MatrixY(p->matrix, static_cast<float>(a));
    p->fadeStart = p->life - p->life / 10;
    SpriteFinish(*p, "particle1");
  }
  return true;
}

bool ProcessEndure(CTovEffect& e, const TovArgs&) {
  ScreenAnchor(e);
  if (At(e, 0)) {
    EffectSoundInPlace(e, "effect\\EF_Endure.wav");
    if (CEffectPrim* p = Launch(e, PRIM_SCREEN_SPRITE)) {
      p->life = e.GetDuration();
      p->flags |= 0x2;
      p->posAdjust.y = -20.0f;
      p->width = p->height = 150.0f;
      p->widthSpeed = p->heightSpeed = -5.0f;
      // The shrinking is slowed over all but 35 frames of the life. A life of 85 gives a period of
      // 50 and an acceleration of 0.1, which takes the speed from -5 to 0.
      p->period = p->life - 35;
      // A duration of 35 leaves no period to slow down over.
      p->widthAccel = -Per(p->widthSpeed, p->period);
      p->heightAccel = -Per(p->heightSpeed, p->period);
      p->alpha = 0.0f;
      // maxAlpha is not set in this routine, so the value the primitive was launched with sets the
      // speed: 20 steps to full.
      p->alphaSpeed = p->maxAlpha / 20.0f;
      p->fadeStart = p->life - p->life / 3;
      Texture(*p, "effect\\endure.tga");
      p->ring[0].active = 0;
    }
  }
  // One ray per call on frames 0 to 49, so up to fifty, each living 40 frames.
  if (e.frameCount < 0 || e.frameCount > 49) return true;
  CEffectPrim* p = Launch(e, PRIM_SCREEN_SPRITE);
  if (!p) return true;
  p->life = 40;
  p->dirAngle = static_cast<float>(R(e, 360));
  p->spin = p->dirAngle;
  p->speed = -4.0f;
  // Brings the inward speed of -4 to 0 over the life: 0.1 a frame for 40 frames.
  p->speedAccel = -Per(p->speed, p->life);
  p->width = Tenths(e, 100, 60, 100.0f);
  p->height = static_cast<float>(30 + R(e, 20));
  p->alpha = 0.0f;
  p->alphaSpeed = p->maxAlpha / 20.0f;
  p->fadeStart = p->life - p->life / 3;
  const float k = static_cast<float>(100 + R(e, 40));
  // Loses nothing, since the angle was drawn as a whole number of degrees.
  const int d = static_cast<int>(p->dirAngle);
  p->posAdjust.x = SinDeg(d) * k;
  // Puts the ray on a circle of radius 100 to 139: angle 0 gives (0, -k - 20), angle 90 gives (k,
  // -20). The extra -20 matches the y of the shrinking ring, so both share one centre.
  p->posAdjust.y = -CosDeg(d) * k - 20.0f;
  Texture(*p, "effect\\alpha_down.tga");
  p->ring[0].active = 0;
  return true;
}

void Drop(CTovEffect& e, int life, const char* sprite) {
  CEffectPrim* p = Launch(e, PRIM_ORBIT_SPRITE);
  if (!p) return;
  R(e, 360);
  p->radius = 3.0f;
  p->life = life;
  p->dirAngle = static_cast<float>(R(e, 360));
  p->fallSpeed = -1.2f;
  // Opposes the fall speed and takes two thirds of it over the life: -1.2 with a life of 30 gives
  // about 0.027 a frame, leaving -0.4.
  p->fallAccel = Per(p->fallSpeed, p->life) / -1.5f;
  MatrixY(p->matrix, p->dirAngle);
  // Turns a point 3 units out on z by the drawn angle, which puts the drop on a circle round the
  // effect. The matrix has to be set first.
  p->posAdjust = p->matrix.TransformPoint(C3dVector(0.0f, 0.0f, p->radius));
  p->size = 0.55f;
  p->fadeStart = p->life - p->life / 3;
  SpriteFinish(*p, sprite);
}

void Column(CTovEffect& e, float extent, float height, float maxAlpha, bool blue) {
  CEffectPrim* p = Launch(e, PRIM_ORBIT_FUNNEL);
  if (!p) return;
  // Taken from the effect, so a caller that changes the duration must do so before calling Column,
  // as both heal routines do.
  p->life = e.GetDuration();
  if (blue) {
    p->dirAngleSpeed = 5.0f;
    p->red = 32, p->green = 176, p->blue = 232;
  }
  p->extent2 = p->extent = extent;
  p->height = height;
  p->alpha = 0.0f;
  p->maxAlpha = maxAlpha;
  p->alphaSpeed = p->maxAlpha / 30.0f;
  // For the heal duration of 100 the alpha rises for 30 frames and begins to fade at frame 80.
  p->fadeStart = p->life - 20;
  Texture(*p, "effect\\alpha_down.tga");
}

bool ProcessHeal(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (At(e, 0)) {
    e.SetDuration(100);
    // Three columns inside one another: the wider one is also taller and has twice the maximum
    // alpha, 16, 32 and 64.
    Column(e, 2.5f, 15.0f, 16.0f, true);
    Column(e, 3.5f, 25.0f, 32.0f, true);
    Column(e, 4.5f, 35.0f, 64.0f, true);
    EffectSoundInPlace(e, "_heal_effect.wav");
  }
  if (e.frameCount % 2 == 0) Drop(e, 30, "particle2");
  return true;
}

bool ProcessHealSmall(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (At(e, 0)) {
    e.SetDuration(100);
    Column(e, 4.5f, 35.0f, 90.0f, false);
    EffectSoundInPlace(e, "_heal_effect.wav");
  }
  // Minimal mode drops the sparkles and keeps the column and the sound.
  if (!Minimal(e) && e.frameCount % 9 == 0) Drop(e, 50, "particle1");
  return true;
}

bool ProcessBlessing(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (At(e, 0)) {
    EffectSoundInPlace(e, "effect\\EF_Blessing.wav");
    if (CEffectPrim* p = Launch(e, PRIM_RING_TRAIL)) {
      p->life = e.GetDuration();
      p->flags |= 0x1;
      p->drawFlags |= 0x200;
      p->radius = 10.0f;
      p->dirPitch = 90.0f;
      p->red = 32, p->green = 176, p->blue = 232;
      p->alpha = 0.0f;
      p->maxAlpha = 100.0f;
      p->alphaSpeed = p->maxAlpha / 30.0f;
      p->fadeStart = p->life - 30;
      p->CopyToParts();
      Texture(*p, "effect\\alpha_down.tga");
    }
  }
  // Four copies of one sprite, three frames apart, each fainter than the last: alpha 200, 182, 164
  // and 146.
  if (At(e, 0) || At(e, 3) || At(e, 6) || At(e, 9)) {
    if (CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE)) {
      p->life = e.GetDuration();
      p->frameDelay = 2;
      p->alpha = static_cast<float>(200 - 6 * e.frameCount);
      p->posAdjust = C3dVector(0.0f, -25.0f, 0.0f);
      SpriteFinish(*p, "축복");
    }
  }
  if (e.frameCount % 4 == 0) {
    if (CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE)) {
      p->life = 80;
      p->flags |= 0x80;
      MatrixY(p->matrix, static_cast<float>(R(e, 360)));
      // The matrix serves twice. Its turn about y places the sparkle 2 to 8 units from the axis,
      // and only then is it set to the rotation about x; swapping these lines would change the
      // place.
      p->posAdjust = p->matrix.TransformPoint(C3dVector(0.0f, -25.0f, static_cast<float>(R(e, 7) + 2)));
      p->matrix.MakeRotX(DegToRad(-90));
      p->speed = Tenths(e, 20, 20, 100.0f);
      // Takes half the speed over the life, so the sparkle slows but does not stop. The life is
      // fixed at 80, so no guard against 0 is needed.
      p->speedAccel = p->speed / static_cast<float>(p->life) * -0.5f;
      p->alpha = 0.0f;
      p->size = 0.5f;
      p->fadeStart = p->life - p->life / 5;
      p->alphaSpeed = p->maxAlpha / 10.0f;
      SpriteFinish(*p, "particle6");
    }
  }
  return true;
}

}  // namespace

void RegisterAuraRoutines(SkillRoutines& r) {
  r.Register("ProcessIncAgility", ProcessIncAgility);
  r.Register("ProcessIncAgiDex", ProcessIncAgiDex);
  r.Register("ProcessDecAgility", ProcessDecAgility);
  r.Register("ProcessBash", ProcessBash);
  r.Register("ProcessFlasher", ProcessFlasher);
  r.Register("ProcessAdrenalineRush", ProcessAdrenalineRush);
  r.Register("ProcessEndure", ProcessEndure);
  r.Register("ProcessHeal", ProcessHeal);
  r.Register("ProcessHealSmall", ProcessHealSmall);
  r.Register("ProcessBlessing", ProcessBlessing);
}
