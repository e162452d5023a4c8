// Bolts and balls: bolts that fall from the sky onto the target one per
// level, fireballs flying from the caster to the target, and the screen
// explosions of a napalm blow.
#include <cmath>
#include <string>

#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"
#include "world/view/GameObject.h"

using namespace tov_steps;

namespace {

// Puts n in place of the first "%d". The pattern must contain one, since replace throws when find
// comes back empty-handed.
std::string Numbered(const char* pattern, int n) {
  std::string s = pattern;
  s.replace(s.find("%d"), 2, std::to_string(n));
  return s;
}

// The bolts of fire or ice: one per level every 10 frames from frame 12,
// sparks where the last bolt points, a ring at each arrival.
void FallingBolts(CTovEffect& e, bool fire) {
  FollowOwner(e);
  const int f = e.frameCount;
  if (At(e, 12)) {
    EffectSoundInPlace(e, Numbered(fire ? "effect\\EF_FireArrow%d.wav" : "effect\\EF_IceArrow%d.wav", 1 + R(e, 3)).c_str());
    // Turns the level into a span of frames, once and before the test below reads it. Level 3
    // becomes 30 and gives bolts at frames 12, 22 and 32. From here on e.level no longer holds the
    // level.
    e.level = e.level * 10;
  }
  if (f >= 12 && (f - 12) % 10 == 0 && f - 12 < e.level) {
    if (CEffectPrim* p = Launch(e, PRIM_CROSS_MISSILE)) {
      p->life = 70;
      p->flags = 20;
      const int side = R(e, 10), forward = R(e, 10);
      p->posAdjust = C3dVector(static_cast<float>(25 + forward), -60.0f, static_cast<float>(15 + side));
      const int l = R(e, 4), m = R(e, 4);
      // Aims from the start point at a spot within about two units of the origin, so that the
      // bolts do not all land on one point.
      const float h = GetDirectionAngle(p->posAdjust.x, p->posAdjust.z, static_cast<float>(m - 2),
                                        static_cast<float>(l - 2));
      p->dirAngle = -h;
      // Heading and pitch are also kept on the effect, because the sparks below are launched on
      // later frames and take their direction from the latest bolt.
      e.boltHeading = -h;
      const float d = SqrtF(p->posAdjust.x * p->posAdjust.x + p->posAdjust.z * p->posAdjust.z);
      // The pitch comes from the height of 60 against the flat distance: a start at x 25, z 15 is
      // about 29.2 away.
      const float pitch = GetDirectionAngle(-std::fabs(p->posAdjust.y), d, 0.0f, 0.0f);
      p->dirPitch = pitch;
      e.boltPitch = pitch;
      MatrixXY(p->matrix, p->dirPitch, p->dirAngle);
      p->speed = -2.75f;
      p->width = fire ? 14.0f : 11.5f;
      p->height = fire ? 3.5f : 3.8f;
      p->fadeStart = p->life - 20;
      if (fire) {
        p->texCount = 6;
        p->frameDelay = 1;
        // The slots are allocated before they are filled, and the count must match texCount and
        // the loop below.
        p->AllocTextures(6);
        for (int i = 0; i < 6; ++i) p->SetTexture(i, Numbered("effect\\불화살%d.tga", i + 1).c_str());
      } else {
        Texture(*p, "effect\\icearrow.tga");
      }
      p->ring[0].active = 0;
    }
  }
  // Runs on every fourth frame for fire only, on its own rhythm beside the bolts' ten frames.
  if (fire && f > 0 && f % 4 == 0) {
    if (CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE)) {
      p->life = 6 + R(e, 24);
      p->dirAngle = e.boltHeading - 20.0f + static_cast<float>(R(e, 40));
      p->dirPitch = e.boltPitch - 10.0f + static_cast<float>(R(e, 20));
      MatrixXY(p->matrix, p->dirPitch, p->dirAngle);
      p->posAdjust = e.targetPos;
      const float life = static_cast<float>(p->life);
      p->speed = static_cast<float>(R(e, 90) + 60) / 100.0f;
      p->speedAccel = p->speed / life / -1.5f;
      p->size = static_cast<float>(R(e, 30) + 20) / 100.0f;
      p->sizeSpeed = -(p->size / life);
      p->fadeStart = 0;
      SpriteFinish(*p, "particle4");
    }
  }
  if (e.stepState != 0) {
    // Cleared before the launch, so one signal gives at most one ring, even if the launch fails.
    e.stepState = 0;
    if (CEffectPrim* p = Launch(e, PRIM_RING_TRAIL)) {
      p->life = 30;
      p->dirPitch = 90.0f;
      p->radiusSpeed = 1.2f;
      // The added 40 keeps the ring growing to the end: -0.034 a frame over 30 frames leaves about
      // 0.17 of the 1.2. With the bare life it would turn back halfway.
      p->radiusAccel = p->radiusSpeed / static_cast<float>(p->life + 40) * -2.0f;
      p->extent = 10.0f;
      p->alpha = 0.0f;
      p->alphaSpeed = p->maxAlpha / 10.0f;
      p->fadeStart = p->life - 10;
      p->CopyToParts();
      Texture(*p, fire ? "effect\\ring_yellow.tga" : "effect\\ring_blue.tga");
    }
  }
}

bool ProcessFireArrow(CTovEffect& e, const TovArgs&) {
  FallingBolts(e, true);
  return true;
}

bool ProcessIceArrow(CTovEffect& e, const TovArgs&) {
  FallingBolts(e, false);
  return true;
}

// One fireball toward the target, turned by t degrees.
CEffectPrim* Fireball(CTovEffect& e, float turn) {
  CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE);
  if (!p) return nullptr;
  p->life = 20;
  p->flags |= 0x20 | 0x100;
  p->posAdjust = C3dVector(0.0f, -15.0f, 0.0f);
  p->FacePoint(e.targetPos.x, e.targetPos.z);
  p->angle += turn;
  // Only a turned ball can leave the 0 to 360 range through the addition: 358 + 5 = 363 becomes 3.
  if (turn != 0.0f) {
    if (p->angle < 0.0f) p->angle += 360.0f;
    if (p->angle >= 360.0f) p->angle -= 360.0f;
  }
  // Must read the angle before the next line mirrors it. An angle of 200 gives dirAngle -200, then
  // 180 - 200 = -20, wrapped to 340.
  p->dirAngle = -p->angle;
  p->angle = 180.0f - p->angle;
  if (p->angle < 0.0f) p->angle += 360.0f;
  // Sets the pace so that the ball covers the distance to the target in its life of 20 frames: 60
  // units give -3 a frame. Turned balls fly equally far but end beside the target.
  p->speed = -(p->GetDistance2D(e.targetPos.x, e.targetPos.z) / static_cast<float>(p->life));
  MatrixY(p->matrix, p->dirAngle);
  p->size = 1.0f;
  p->frameDelay = 1;
  return p;
}

// Adds the colour, alpha and sprite that Fireball leaves to its callers. Nothing happens when the
// launch fails.
void FireballVolley(CTovEffect& e, int r, int g, int b, float turn, int alpha) {
  if (CEffectPrim* p = Fireball(e, turn)) {
    p->red = r, p->green = g, p->blue = b;
    p->alpha = static_cast<float>(alpha);
    SpriteFinish(*p, "fireball");
  }
}

bool ProcessFireBall(CTovEffect& e, const TovArgs&) {
  if (At(e, 5)) FlatSound(e, "effect\\EF_FireBall.wav");
  const int f = e.frameCount;
  // Each group launches one ball a frame for four frames, with alpha 200, 160, 120, 80. The larger
  // constants make up for the later frames: 440 - 40 * 6 and 680 - 40 * 12 are both 200.
  if (f >= 0 && f <= 3) FireballVolley(e, 155, 155, 255, 0.0f, 200 - 40 * f);
  if (f >= 6 && f <= 9) FireballVolley(e, 155, 255, 155, -5.0f, 440 - 40 * f);
  if (f >= 12 && f <= 15) FireballVolley(e, 255, 155, 155, 5.0f, 680 - 40 * f);
  return true;
}

bool ProcessFireBallShot(CTovEffect& e, const TovArgs&) {
  const int f = e.frameCount;
  // The ball of frame 20 keeps its own colour, and three tinted ones follow four frames apart,
  // growing fainter. The sound plays for each of them, even if its launch fails.
  if (f != 20 && f != 24 && f != 28 && f != 32) return true;
  EffectSoundInPlace(e, "effect\\EF_FireBall.wav");
  CEffectPrim* p = Fireball(e, 0.0f);
  if (!p) return true;
  p->size = 1.3f;
  if (f != 20) {
    p->red = 246, p->green = 199, p->blue = 76;
    p->alpha = f == 24 ? 180.0f : f == 28 ? 130.0f : 80.0f;
  }
  SpriteFinish(*p, "fireball");
  return true;
}

bool ProcessNapalmBeat(CTovEffect& e, const TovArgs&) {
  ScreenAnchor(e);
  if (At(e, 0)) EffectSoundInPlace(e, "effect\\EF_NapalmBeat.wav");
  // One explosion is launched per frame from 0 to 14, fifteen in all.
  if (e.frameCount < 0 || e.frameCount > 14) return true;
  CEffectPrim* p = Launch(e, PRIM_SCREEN_SPRITE);
  if (!p) return true;
  p->life = 30;
  const float k = static_cast<float>(10 + R(e, 50));
  const int d = R(e, 360);
  p->posAdjust.x = SinDeg(d) * k;
  p->posAdjust.y = -CosDeg(d) * k - 20.0f;
  p->width = p->height = static_cast<float>(20 + R(e, 40));
  FadeSet(*p);
  // Set after FadeSet so that this value is the one that stands: the fade starts at frame 20 of
  // 30.
  p->fadeStart = p->life - p->life / 3;
  p->loop = 0;
  p->frameDelay = 2;
  p->texCount = 8;
  p->AllocTextures(8);
  // Slots count from 0 and the file numbers from 1, hence i + 1.
  for (int i = 0; i < 8; ++i) p->SetTexture(i, Numbered("effect\\폭발%d.TGA", i + 1).c_str());
  p->ring[0].active = 0;
  return true;
}

}  // namespace

// Fire and ice arrows share FallingBolts, and both fireball routines build on Fireball, so a
// change to either helper shows in two of these entries.
void RegisterMissileRoutines(SkillRoutines& r) {
  r.Register("ProcessFireArrow", ProcessFireArrow);
  r.Register("ProcessIceArrow", ProcessIceArrow);
  r.Register("ProcessFireBall", ProcessFireBall);
  r.Register("ProcessFireBallShot", ProcessFireBallShot);
  r.Register("ProcessNapalmBeat", ProcessNapalmBeat);
}
