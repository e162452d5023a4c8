// Spell routines of the first effect ids: rising rings with sparks, the soul
// strike volley, sparkles, sight orbs, teleport and portal rings, the signum
// burst, drifting sand, the torch, water walls, healing circles, the sight
// rasher, spark spirals, thrown spears, magnum break, storm gust and the
// thunder bolts. Each runs once per logic frame of its effect and launches
// its primitives on the frames named.
//
// A quotient of two whole numbers (a rand() draw over a divisor) is a whole
// quotient, as these effects have always drawn them.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "effect/core/EffectPorts.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"
#include "world/view/GameObject.h"

using namespace tov_steps;

namespace {

// Single precision on purpose of the f suffix, so the angle helpers below stay in float
// throughout.
constexpr float kPi = 3.14159265f;

float F(int v) { return static_cast<float>(v); }
// The whole quotient of two whole numbers, as a float.
float Q(int a, int b) { return static_cast<float>(a / b); }
float Rad(float degrees) { return degrees * kPi / 180.0f; }
float Sin(int degrees) { return std::sin(Rad(F(degrees))); }
float Cos(int degrees) { return std::cos(Rad(F(degrees))); }

// Sets the frame count from the list itself and allocates before filling, so the slots and the
// names always agree in number. The order of the list is the slot order, starting at 0.
void Textures(CEffectPrim& p, std::initializer_list<const char*> names) {
  p.texCount = static_cast<int32_t>(names.size());
  p.AllocTextures(p.texCount);
  int i = 0;
  for (const char* name : names) p.SetTexture(i++, name);
}

void Shadow(CEffectPrim& p) { p.SetSprite("Shadow.spr", "Shadow.act"); }

// A ring lying flat (turned 90 degrees about X).
void Flat(CEffectPrim& p) {
  // The pitch is held twice, in the field and in the matrix; a change to one needs the same change
  // to the other.
  p.dirPitch = 90.0f;
  p.matrix.MakeRotX(DegToRad(90));
}

// Faces the point on the ground: its turn negated into the travel heading;
// the ground distance to it.
float Aim(CEffectPrim& p, const C3dVector& at) {
  // FacePoint comes first because the heading is read from the angle it leaves behind. A caller
  // that builds a matrix from dirAngle has to do so after this call.
  p.FacePoint(at.x, at.z);
  p.dirAngle = -p.angle;
  return p.GetDistance2D(at.x, at.z);
}

// As Aim, and the sprite turned to face back along its flight.
float AimTurned(CEffectPrim& p, const C3dVector& at) {
  // The heading is taken before the sprite is turned, so only the drawn angle is reversed. An
  // angle of 30 gives heading -30 and sprite angle 150; an angle of 270 gives -90, which is
  // wrapped to 270.
  const float d = Aim(p, at);
  p.angle = 180.0f - p.angle;
  if (p.angle < 0.0f) p.angle += 360.0f;
  return d;
}

// --- rising yellow rings with sparks

bool ShowYellowRingSparks(CTovEffect& e, const TovArgs&) {
  if (e.frameCount % 20 == 0) {
    if (CEffectPrim* p = Launch(e, PRIM_RING_TRAIL)) {
      p->life = e.GetDuration();
      p->drawFlags |= 0x200;
      p->radius = 2.0f;
      p->arcStep = 22.5f;
      p->extent = 10.0f;
      Flat(*p);
      p->radiusSpeed = 1.25f;
      // A speed change that takes off half the starting speed over the whole life. The floor of 1
      // keeps a zero duration from dividing by zero.
      p->radiusAccel = -0.5f * 1.25f / F(std::max(1, p->life));
      p->alpha = 200.0f;
      // Written as life minus a whole quotient, so an odd life rounds the start up: 41 gives 41 -
      // 20 = 21.
      p->fadeStart = p->life - p->life / 2;
      Texture(*p, "EFFECT\\RING_YELLOW.TGA");
      p->CopyToParts();
    }
  }
  if (e.frameCount % 2 != 0) return true;
  CEffectPrim* p = Launch(e, PRIM_ORBIT_SPRITE);
  if (!p) return true;
  p->SetEffectSprite("particle1");
  p->life = 40;
  // Draws of 0 to 199 give a k of 0 or 1 and nothing between, so a spark has either radius 1.0 and
  // turn speed 3, or radius 1.7 and turn speed 6.
  const float k = Q(R(e, 200), 100);
  p->radius = 1.0f + 0.7f * k;
  p->dirAngleSpeed = 3.0f + 3.0f * k;
  p->dirAngle = F(R(e, 360));
  MatrixY(p->matrix, p->dirAngle);
  p->posAdjust = p->matrix.TransformPoint(C3dVector(0.0f, 0.0f, p->radius));
  // Whole division cuts toward zero: draws up to 159 give 0 and draws from 160 give -1. About a
  // third of the sparks therefore rise and the rest circle at one height, since fallAccel is
  // scaled from this value and is zero with it.
  p->fallSpeed = Q(60 - R(e, 240), 100);
  p->fallAccel = -0.5f * p->fallSpeed / 40.0f;
  p->size = 0.2f;
  p->fadeStart = 40 - 40 / 3;
  return true;
}

// --- soul strike and the water ball

// One bolt toward the launch point with the sprite, size and turn given.
void SprayBolt(CTovEffect& e, const char* stem, float size, float spin) {
  // The flight is fitted to a life of 40 frames: the ground speed is the distance over 40, so the
  // bolt arrives as it ends. A new life means changing each 40 here together.
  CEffectPrim* p = Launch(e, PRIM_SPRAY_SPRITE);
  if (!p) return;
  p->SetEffectSprite(stem);
  p->life = 40;
  p->posAdjust = C3dVector(0.0f, -10.0f, 0.0f);
  p->radius = Aim(*p, e.targetPos);
  p->speed = p->radius / 40.0f;
  p->fallSpeed = 3.5f;
  // Twice the starting speed is taken off over the life, so the fall speed runs from 3.5 to -3.5
  // and the bolt comes back to its starting height. The pitch speed below is mirrored the same
  // way, from -2 to 2.
  p->fallAccel = -2.0f * 3.5f / 40.0f;
  p->dirPitchSpeed = -2.0f;
  p->dirPitchAccel = -2.0f * -2.0f / 40.0f;
  p->spin = spin;
  MatrixY(p->matrix, p->dirAngle);
  // A vector of length 1 along the heading; it relies on the matrix just built from the dirAngle
  // that Aim set.
  p->wander = p->matrix.TransformPoint(C3dVector(0.0f, 0.0f, 1.0f));
  p->size = size;
  p->partCount = 12;
  p->CopyToParts();
}

// How many bolts a level throws, and the degrees of spin between one bolt and the next.
struct Volley {
  int bolts;
  int step;
};

bool ShowSoulStrike(CTovEffect& e, const TovArgs& a) {
  // Indexed by the level itself, with row 0 as filler. The range check below is what keeps the
  // index inside the table, so a new row needs that limit raised too.
  static constexpr Volley kByLevel[8] = {{0, 0}, {1, 1}, {2, 180}, {3, 90}, {4, 60}, {5, 45}, {6, 30}, {7, 25}};
  if (e.level < 1 || e.level > 7) return true;
  const Volley v = kByLevel[e.level];
  // Bolt i, counted from 1, gets spin base + step * i. Level 3 gives 0, 90 and 180; level 4 gives
  // -30, 30, 90 and 150. Level 1 has a single bolt with spin 1.
  const int base = e.level == 1 ? 0 : -90;
  // The shift of 5 puts the first bolt on frame 6 and the others 11 frames apart: level 3 fires on
  // frames 6, 17 and 28. The quotient f / 11 is then the number of the bolt, and going past
  // v.bolts ends the volley.
  const int f = e.frameCount + 5;
  if (f % 11 != 0 || f / 11 < 1 || f / 11 > v.bolts) return true;
  const int i = f / 11;
  EffectSoundInPlace(e, "effect\\EF_SoulStrike.wav");
  SprayBolt(e, a.I(0) == 1 ? "particle5" : "particle1", 2.75f, F(base + v.step * i));
  return true;
}

// Uses the same flight as a soul strike bolt, but launches just once, smaller and without spin.
bool ShowWaterBallSprite(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\wizard_waterball_chulung.wav");
  SprayBolt(e, "Waterball", 0.75f, 0.0f);
  return true;
}

// --- steal

bool ShowSteal(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_Steal.wav");
  for (int i = 0; i < 10; ++i) {
    CEffectPrim* p = Launch(e, PRIM_BOUNCING_SPRITE);
    if (!p) return true;
    p->SetEffectSprite("particle7");
    p->dirAngle = F(R(e, 360));
    // Pitch from -50 to 49 degrees. It tilts only the scatter vector computed next.
    p->dirPitch = F(R(e, 100) - 50);
    MatrixY(p->matrix, p->dirAngle);
    p->matrix.AppendRotX(DegToRad(static_cast<int>(p->dirPitch)));
    p->wander = p->matrix.TransformPoint(C3dVector(0.0f, 0.0f, F(4 + R(e, 4))));
    p->posAdjust = p->wander + C3dVector(0.0f, -10.0f, 0.0f);
    // The matrix is rebuilt from the heading alone, dropping the pitch, once wander has been taken
    // from the tilted one. Moving this line up would flatten the scatter.
    MatrixY(p->matrix, p->dirAngle);
    p->life = e.GetDuration();
    const float life = F(std::max(1, p->life));
    // Whole quotients again: 50 to 99 over 100 gives 0 for speed, 60 to 149 gives a fallSpeed of 0
    // or -1, and 100 to 199 gives a size of 1. The draws still advance the random sequence.
    p->speed = Q(50 + R(e, 50), 100);
    p->speedAccel = -0.5f * p->speed / life;
    p->fallSpeed = -Q(60 + R(e, 90), 100);
    p->fallAccel = -2.0f * p->fallSpeed / life;
    p->size = Q(100 + R(e, 100), 100);
    // Shrinks the sprite to nothing exactly at the end of its life.
    p->sizeSpeed = -p->size / life;
    p->fadeStart = p->life - p->life / 3;
    p->CopyToParts();
  }
  return true;
}

// --- sight orbs and spark spirals

struct Glow {
  // The look of one orb: start values and their change per frame. The initializers below give them
  // by position, so the order of the fields matters.
  int life;
  float size, sizeSpeed, alpha, alphaSpeed;
  int fade;  // -1: none
};

// An orb of the sprite at angle a round the owner, lifted by the height.
CEffectPrim* Orb(CTovEffect& e, int a, float lift, const Glow& g, bool shadow, const char* stem) {
  // Places the orb on a circle of radius 15; angle 0 lies at z = -15. CopyToParts is left to the
  // callers, which first add fields of their own.
  CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE);
  if (!p) return nullptr;
  // For a shadow the stem is not read, which is why callers may pass nullptr for it.
  if (shadow)
    Shadow(*p);
  else
    p->SetEffectSprite(stem);
  p->life = g.life;
  p->posAdjust = C3dVector(15.0f * Sin(a), lift, -15.0f * Cos(a));
  p->size = g.size;
  p->sizeSpeed = g.sizeSpeed;
  p->alpha = g.alpha;
  p->alphaSpeed = g.alphaSpeed;
  // A negative fade leaves fadeStart as the launch set it.
  if (g.fade >= 0) p->fadeStart = g.fade;
  return p;
}

bool ShowSight(CTovEffect& e, const TovArgs&) {
  // Following and anchoring run on each frame, ahead of the frame test; below it they would be
  // skipped on odd frames.
  FollowOwner(e);
  ScreenAnchor(e);
  if (e.frameCount % 2 != 0) return true;
  // Launches fall on even frames, so neighbouring orbs are 10 degrees apart and a full circle
  // takes 72 frames. The orb and its shadow share this angle, which keeps the shadow straight
  // below.
  const int a = e.frameCount * -5;
  // Over its 20 frames the orb goes from size 2.5 to 0.5 and from alpha 150 to 90, which makes the
  // older orbs a thinning tail.
  if (CEffectPrim* p = Orb(e, a, -20.0f, {20, 2.5f, -0.1f, 150.0f, -3.0f, -1}, false, "Sight")) {
    p->velAccel = C3dVector(0.0f, 0.1f, 0.0f);
    p->frameDelay = 3;
    p->CopyToParts();
  }
  if (CEffectPrim* p = Orb(e, a, 0.0f, {20, 1.5f, -0.06f, 120.0f, -1.0f, -1}, true, nullptr)) {
    p->frameDelay = 2;
    p->CopyToParts();
  }
  return true;
}

bool ShowOrbitingSparks(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (e.frameCount % 3 != 0) return true;
  // Slower than the sight orb: about 3.85 degrees a frame, some 94 frames a circle. The cast drops
  // the fraction, so frame 3 gives -11 rather than -11.5.
  const int a = static_cast<int>(F(e.frameCount) / 1.3f * -5.0f);
  if (CEffectPrim* p = Orb(e, a, -10.0f, {25, 3.0f, -0.1f, 250.0f, -3.0f, 19}, false, "particle2")) p->CopyToParts();
  if (CEffectPrim* p = Orb(e, a, 0.0f, {25, 1.5f, -0.06f, 150.0f, -2.5f, 19}, true, nullptr)) {
    p->frameDelay = 2;
    p->CopyToParts();
  }
  return true;
}

// --- teleport and portal rings

bool ShowTeleportation(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_Teleportation.wav");
  if (CEffectPrim* p = Launch(e, PRIM_ORBIT_FUNNEL)) {
    p->life = 60;
    p->flags |= 1;
    p->extent2 = p->extent = 4.0f;
    p->heightSpeed = 5.0f;
    p->heightAccel = 0.25f;
    p->dirAngleSpeed = 2.0f;
    // Zero starts the fade at once, so the funnel dims through its whole life while its height
    // keeps growing.
    p->fadeStart = 0;
    Texture(*p, "effect\\ring_blue.tga");
  }
  return true;
}

// The blue ring that widens from the ground every 14 frames.
void PortalRing(CTovEffect& e) {
  // A ring lives 30 frames and callers launch one every 14, so up to three are seen at once, each
  // wider and fainter than the next. It sits 1 unit above the ground.
  CEffectPrim* p = Launch(e, PRIM_RING_TRAIL);
  if (!p) return;
  p->life = 30;
  p->posAdjust = C3dVector(0.0f, -1.0f, 0.0f);
  p->extent = 8.0f;
  Flat(*p);
  p->radiusSpeed = 1.0f;
  p->radiusAccel = -0.5f / 30.0f;
  p->fadeStart = 15;
  p->CopyToParts();
  Texture(*p, "effect\\ring_blue.tga");
}

bool ShowReadyPortalRing(CTovEffect& e, const TovArgs&) {
  if (e.frameCount % 14 != 0) return true;
  EffectSoundInPlace(e, "effect\\EF_ReadyPortal.wav");
  PortalRing(e);
  return true;
}

bool ShowBlueRingTriple(CTovEffect& e, const TovArgs&) {
  if (At(e, 0)) {
    struct Wall {
      float size, spin, height;
    };
    // Two walls around one owner, the larger one taller and turning faster, so they slide against
    // each other.
    for (const Wall w : {Wall{3.5f, 4.0f, 40.0f}, Wall{4.0f, 5.0f, 50.0f}}) {
      CEffectPrim* p = Launch(e, PRIM_ORBIT_FUNNEL);
      // Leaves only the loop, not the routine, so the portal ring below still gets its turn on
      // this frame.
      if (!p) break;
      p->life = e.GetDuration();
      Texture(*p, "effect\\ring_blue.tga");
      p->arcStep = 36.0f;
      p->alpha = 0.0f;
      p->maxAlpha = 128.0f;
      // Reaches the full 128 in 6 frames, matching the 6 frames of fading at the end.
      p->alphaSpeed = p->maxAlpha / 6.0f;
      p->fadeStart = p->life - 6;
      p->extent2 = p->extent = w.size;
      p->dirAngleSpeed = w.spin;
      p->height = w.height;
    }
  }
  if (e.frameCount % 14 == 0) PortalRing(e);
  return true;
}

// --- light streak fans (signum, magnum break, the stone of 215)

struct Fan {
  // Settings for a set of streaks. The arc and rise values are in tenths and are divided by 10
  // after the draw; heights are whole units. riseSign of -1 makes the streaks shrink instead of
  // grow.
  int life;
  int arcBase;
  int heightBase, heightRange;
  int riseBase, riseRange, riseSign;
  float maxAlpha;
  // The default lets a braced list leave this last field out, as all but the signum do.
  bool fades = true;  // from the last third of its life
};

// One streak: the draws in the order turn, turn speed, arc, height, rise.
CEffectPrim* Streak(CTovEffect& e, const Fan& f) {
  CEffectPrim* p = Launch(e, PRIM_SCREEN_FAN);
  if (!p) return nullptr;
  p->life = f.life;
  p->posAdjust = C3dVector(0.0f, -40.0f, 0.0f);
  p->dirAngle = F(R(e, 360));
  // Whole speeds from 1 to 6. The next line takes off two thirds of that over the life, so a
  // streak slows but does not stop.
  p->dirAngleSpeed = Q(10 + R(e, 60), 10);
  p->dirAngleAccel = p->dirAngleSpeed / F(f.life) / -1.5f;
  p->arcStep = Q(f.arcBase + R(e, 25), 10);
  p->height = F(f.heightBase + R(e, f.heightRange));
  p->heightSpeed = F(f.riseSign) * Q(f.riseBase + R(e, f.riseRange), 10);
  p->alpha = 0.0f;
  p->maxAlpha = f.maxAlpha;
  // Full light after 10 frames, whatever the maximum is.
  p->alphaSpeed = f.maxAlpha / 10.0f;
  if (f.fades) p->fadeStart = f.life - f.life / 3;
  Texture(*p, "EFFECT\\alpha_center.tga");
  return p;
}

// A ring that lights up in 6 frames. Radius and fade start are left to the caller, as they differ
// between the effects.
CEffectPrim* ScreenRing(CTovEffect& e, int life, float maxAlpha) {
  CEffectPrim* p = Launch(e, PRIM_SCREEN_RING);
  if (!p) return nullptr;
  p->life = life;
  p->flags |= 1;
  p->posAdjust = C3dVector(0.0f, -40.0f, 0.0f);
  p->alpha = 0.0f;
  p->maxAlpha = maxAlpha;
  p->alphaSpeed = maxAlpha / 6.0f;
  Texture(*p, "effect\\alpha_down.tga");
  return p;
}

bool ShowSignum(CTovEffect& e, const TovArgs&) {
  ScreenAnchor(e);
  // The burst waits for frame 30 of the str animation, which is run on every frame by the return
  // below; that call also decides the result of the routine.
  if (At(e, 30)) {
    EffectSoundInPlace(e, "effect\\EF_Signum.wav");
    EffectSoundInPlace(e, "effect\\EF_Bash.wav");
    if (CEffectPrim* p = ScreenRing(e, 40, 170.0f)) {
      p->radius = 100.0f;
      p->fadeStart = 40 - 40 / 3;
    }
    // The cross's streaks keep their light until they go.
    for (int i = 0; i < 20; ++i) Streak(e, {35, 15, 30, 60, 95, 35, 1, 200.0f, false});
  }
  return e.RunStrUntilDone();
}

bool ShowCenterBurstProjected(CTovEffect& e, const TovArgs&) {
  ScreenAnchor(e);
  if (At(e, 0))
    for (int i = 0; i < 20; ++i) Streak(e, {40, 5, 20, 40, 20, 30, 1, 200.0f});
  // The mark comes at frame 35, when the streaks of 40 frames are already fading from frame 27.
  // Without a carrier nothing is sent.
  if (At(e, 35))
    if (CRenderObject* owner = e.Carrier()) owner->SendMsg(nullptr, ActorMsg::SmokeMark, 0, 0, 0, 0);
  return true;
}

bool ShowBashRings(CTovEffect& e, const TovArgs&) {
  ScreenAnchor(e);
  FollowOwner(e);
  if (At(e, 0)) {
    if (CEffectPrim* p = ScreenRing(e, 20, 130.0f)) {
      p->radius = 370.0f;
      // Closes in: 18.5 units a frame brings the radius from 370 to 0 just as the life of 20 ends.
      p->radiusSpeed = -370.0f / 20.0f;
      p->fadeStart = p->life - 10;
    }
    // Without a carrier the effect's own position stands in, so the streaks have a ground point in
    // either case.
    const C3dVector at = e.Carrier() ? e.Carrier()->pos : e.pos;
    for (int i = 0; i < 5; ++i) {
      // Heights of 350 to 379 shrink by 15 to 17 a frame, at most 340 over 20 frames, so a streak
      // ends short but not below zero.
      CEffectPrim* p = Streak(e, {20, 5, 350, 30, 150, 30, -1, 150.0f});
      if (!p) break;
      p->period = -1;
      // The velocity carries a place here, not a speed: the ground point, with the world z stored
      // in y.
      p->velocity.x = at.x;
      p->velocity.y = at.z;
    }
  }
  if (At(e, 37)) EffectSoundInPlace(e, "effect\\EF_Bash.wav");
  if (At(e, 50)) {
    if (CEffectPrim* p = Launch(e, PRIM_CARD_MISSILE)) {
      p->life = 30;
      p->spin = 90.0f;
      p->posAdjust = C3dVector(0.0f, -7.0f, 0.0f);
      p->widthSpeed = p->heightSpeed = 1.5f;
      p->widthAccel = p->heightAccel = 0.15f;
      p->alpha = 150.0f;
      p->fadeStart = p->life - 10;
      // Halfway through the life the chg values apply. The card has sped up to 1.5 + 15 * 0.15 =
      // 3.75 a frame by then; it goes on at 0.5, slowing to 0 over the last 15 frames.
      p->changeFrame = 15;
      p->chgWidthSpeed = p->chgHeightSpeed = 0.5f;
      p->chgWidthAccel = p->chgHeightAccel = -0.0333333f;
      p->CopyToParts();
      Texture(*p, "effect\\ring_liner.tga");
    }
  }
  return true;
}

// --- drifting sand, the torch, poison hit

bool ShowSandCloud(CTovEffect& e, const TovArgs&) {
  ScreenAnchor(e);
  // One grain cloud on each even frame below 60, 30 in all.
  if (e.frameCount >= 60 || e.frameCount % 2 != 0) return true;
  CEffectPrim* p = Launch(e, PRIM_SCREEN_SPRITE);
  if (!p) return true;
  // Assigned, not added, so flags set by the launch are replaced.
  p->flags = 8;
  // Up to 99 frames shorter than the effect, so the clouds don't vanish together. The duration has
  // to be 100 or more for each life to stay positive.
  p->life = e.GetDuration() - R(e, 100);
  p->speed = Q(260 + R(e, 300), 100);
  p->dirAngle = F(130 + R(e, 15));
  p->width = p->height = 30.0f;
  // Start points spread from -500 to 139 across and lie in a thin band from -240 to -191 down.
  const int x = R(e, 640) - 500;
  const int y = R(e, 50) - 240;
  p->posAdjust = C3dVector(F(x), F(y), 0.0f);
  p->period = 10 + R(e, 10);
  p->alpha = 128.0f;
  p->fadeStart = p->life - p->life / 3;
  p->texCount = 1;
  Texture(*p, "effect\\sand1.bmp");
  p->ring[0].active = 0;
  return true;
}

bool ShowTorch(CTovEffect& e, const TovArgs&) {
  // Done on every frame so the flame keeps up with its owner; the sprite itself is launched once.
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE);
  if (!p) return true;
  p->life = e.GetDuration();
  p->flags |= 0x200;
  p->posAdjust = C3dVector(0.0f, -10.0f, 0.0f);
  // A size not above 0 (or not a number) is 1; a frame delay below 1 is 1.
  const float size = e.param[0];
  p->size = size > 0.0f ? std::min(size, 1.0e4f) : 1.0f;
  const float delay = e.param[1];
  // The upper cap comes before the cast, because converting a float too large for int32_t is
  // undefined.
  p->frameDelay = delay >= 1.0f ? static_cast<int32_t>(std::min(delay, 1.0e6f)) : 1;
  SpriteFinish(*p, "torch_01");
  return true;
}

bool ShowPoisonHit(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE);
  if (!p) return true;
  p->life = e.GetDuration();
  p->size = 1.5f;
  p->frameDelay = 2;
  p->flags |= 0x200;
  p->loop = 0;
  SpriteFinish(*p, "PoisonHit");
  return true;
}

// --- water walls

// A wall card at heading a round the owner, its face turned a + 112.5.
CEffectPrim* WaterCard(CTovEffect& e, int a, float distance) {
  // The added 22.5 degrees puts the eight cards at 22.5, 67.5 and so on, the middles of an
  // octagon's sides. Only the place is set here; the caller gives the face turn in matrix2.
  CEffectPrim* p = Launch(e, PRIM_CARD_MISSILE);
  if (!p) return nullptr;
  p->matrix.MakeRotY(Rad(F(a) + 22.5f));
  p->posAdjust = p->matrix.TransformPoint(C3dVector(0.0f, 0.0f, distance));
  return p;
}

bool ShowWaterPond(CTovEffect& e, const TovArgs&) {
  if (At(e, 0)) {
    for (int a = 0; a < 360; a += 45) {
      CEffectPrim* p = Launch(e, PRIM_CARD_MISSILE);
      if (!p) return true;
      p->flags = 2;
      p->life = 130;
      p->matrix.MakeRotY(Rad(F(a) + 22.5f));
      // The same placing as WaterCard, on a smaller circle and raised by 2.
      p->posAdjust = p->matrix.TransformPoint(C3dVector(0.0f, 0.0f, 12.2f)) + C3dVector(0.0f, -2.0f, 0.0f);
      p->matrix2.MakeRotY(Rad(F(a) + 112.5f));
      p->alpha = 120.0f;
      p->width = 5.0f;
      p->height = 2.7f;
      Texture(*p, "effect\\pond_water.bmp");
    }
  }
  // Cards of 30 frames every 10 frames: three sets overlap, which hides the fading of each one.
  if (e.frameCount % 10 == 0) {
    for (int a = 0; a < 360; a += 45) {
      CEffectPrim* p = WaterCard(e, a, 13.8f);
      if (!p) return true;
      p->life = 30;
      // The card is first rolled flat about Z, then turned to its side of the octagon. The two
      // turns don't commute, so the order has to stay.
      p->matrix2.MakeRotZ(DegToRad(90));
      p->matrix2.AppendRotY(Rad(F(a) + 112.5f));
      p->alpha = 100.0f;
      p->fadeStart = 0;
      p->width = 5.5f;
      p->height = 1.0f;
      Texture(*p, "effect\\alpha_down.tga");
    }
  }
  if (e.frameCount % 20 == 0) {
    if (CEffectPrim* p = Launch(e, PRIM_RING_TRAIL)) {
      p->life = 25;
      p->radius = 13.0f;
      p->arcStep = 10.0f;
      p->size = 1.25f;
      Flat(*p);
      p->radiusSpeed = 0.25f;
      // Brings the widening to a stop as the life of 25 ends. With a new ring every 20 frames, two
      // overlap for 5.
      p->radiusAccel = -0.25f / 25.0f;
      p->alpha = 100.0f;
      p->fadeStart = 0;
      p->CopyToParts();
      Texture(*p, "effect\\alpha_center.tga");
    }
  }
  return true;
}

// --- healing circle, spark spiral

// A spark of the first particle sprite that circles the owner.
CEffectPrim* CirclingSpark(CTovEffect& e, int life) {
  CEffectPrim* p = Launch(e, PRIM_ORBIT_SPRITE);
  if (!p) return nullptr;
  p->SetEffectSprite("particle1");
  p->life = life;
  return p;
}

bool ShowBlueRingSparks(CTovEffect& e, const TovArgs&) {
  // Rewinds the effect's own counter, so frame 145 plays as frame 0 and the circle repeats for as
  // long as the effect lives. Anything keyed to a frame of 145 or later would never run here.
  if (e.frameCount == 145) e.frameCount = 0;
  const int f = e.frameCount;
  if (f == 0) {
    if (CEffectPrim* p = Launch(e, PRIM_RING_TRAIL)) {
      // Outlives the 145 frame round by 13. It fades from 148 to 158 while its successor, launched
      // at 145, brightens over 10 frames, so the circle shows no gap.
      p->life = 158;
      p->flags |= 1;
      p->radius = 15.0f;
      p->posAdjust.y = -1.0f;
      p->dirPitch = 90.0f;
      p->alpha = 0.0f;
      p->alphaSpeed = 128.0f / 10.0f;
      p->maxAlpha = 128.0f;
      p->fadeStart = 148;
      p->CopyToParts();
      Texture(*p, "effect\\alpha_down.tga");
    }
  }
  // Rings start at 0, 28, 56, 84 and 112. The limit drops the one at 140, which would crowd the
  // ring that starts 5 frames later with the new round.
  if (f % 28 == 0 && f <= 112) {
    if (CEffectPrim* p = Launch(e, PRIM_RING_TRAIL)) {
      p->life = 80;
      p->extent = 4.0f;
      Flat(*p);
      p->posAdjust.y = -1.0f;
      p->radius = 14.0f;
      // From radius 14 the ring draws in by 0.15 * 80 = 12, ending at 2.
      p->radiusSpeed = -0.15f;
      p->alpha = 5.0f;
      p->alphaSpeed = 10.0f;
      p->maxAlpha = 200.0f;
      p->fadeStart = 80 - 80 / 5;
      p->CopyToParts();
      Texture(*p, "effect\\ring_blue.tga");
    }
  }
  if (f % 10 == 0) {
    if (CEffectPrim* p = CirclingSpark(e, 130)) {
      p->radius = 5.0f + 0.75f * Q(R(e, 200), 100);
      p->radiusSpeed = 0.0005f;
      p->dirAngle = F(R(e, 360));
      MatrixY(p->matrix, p->dirAngle);
      p->dirAngleSpeed = 2.0f;
      p->fallSpeed = -0.2f;
      // Two minus signs make this positive, against the fall speed of -0.2: the rise loses two
      // thirds of its speed over 130 frames.
      p->fallAccel = -0.2f / 130.0f / -1.5f;
      p->posAdjust = p->matrix.TransformPoint(C3dVector(0.0f, 0.0f, p->radius));
      p->size = 0.7f;
      p->fadeStart = 130 - 130 / 3;
      p->CopyToParts();
    }
  }
  return true;
}

bool ShowParticleFountain(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (e.frameCount % 10 != 0) return true;
  // The value passed falls with the frame count: 500 at frame 0, 490 at frame 10.
  e.SetDuration(500 - e.frameCount);
  CEffectPrim* p = CirclingSpark(e, 300);
  if (!p) return true;
  p->radius = 0.1f;
  p->radiusSpeed = 0.15f;
  p->fallSpeed = 0.15f;
  // A fixed heading, not a draw: each spark starts from the same point relative to the owner, and
  // the 10 frames between them string the sparks into a spiral.
  p->dirAngle = 2.0f;
  MatrixY(p->matrix, p->dirAngle);
  p->dirAngleSpeed = 8.0f;
  p->dirAngleAccel = -0.01f;
  p->size = 1.2f;
  p->posAdjust = p->matrix.TransformPoint(C3dVector(0.0f, -30.0f, p->radius));
  p->motionKeyed = 1;
  p->keyFrames = {95.0f};
  p->keyValues = {-0.15f};
  p->keyMaxAlpha = {0.0f};
  p->CopyToParts();
  return true;
}

// --- sight rasher

void RasherMotion(CEffectPrim& p, int f, float s, float c) {
  // f is the launch frame, and each time is reduced by it. All waves thus change speed at effect
  // frame 35, start to fade at 65 and end at 85, whenever they were launched.
  p.life = 85 - f;
  p.flags |= 0x400;
  p.velocity = C3dVector(s, 0.0f, -c);
  p.velAccel = C3dVector();
  p.chgVelocity = C3dVector(0.5f * s, 0.0f, -0.5f * c);
  p.chgVelAccel = C3dVector(-0.004f, 0.0f, 0.004f);
  p.changeFrame = 35 - f;
  p.fadeStart = 65 - f;
  // Later waves are dimmer: 150, 140, 130 and 120 for launches at 0, 5, 10 and 15.
  p.alpha = F(2 * (75 - f));
}

bool ShowSightRasher(CTovEffect& e, const TovArgs&) {
  ScreenAnchor(e);
  const int f = e.frameCount;
  if (f == 0) EffectSoundInPlace(e, "effect\\wizard_sightrasher.wav");
  // Four waves of eight orbs, on frames 0, 5, 10 and 15, starting at radius 5, 6, 7 and 8.
  if (f >= 0 && f <= 15 && f % 5 == 0) {
    const float r = F(f / 5 + 5);
    for (int i = 0; i < 8; ++i) {
      const int a = -45 * i;
      const float s = Sin(a), c = Cos(a);
      if (CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE)) {
        p->SetEffectSprite("Sight");
        RasherMotion(*p, f, s, c);
        // The same s and c as in RasherMotion, so an orb starts on the line it flies along. Whole
        // division gives heights of -20, -19, -17 and -15.
        p->posAdjust = C3dVector(r * s, F(f / 3 - 20), -r * c);
        p->frameDelay = 3 + R(e, 2);
        // Sizes of 2.5, 2.5, 1.5 and 1.5 by wave, the quotient being 0, 0, 1 and 1.
        p->size = 2.5f - Q(f, 10);
        p->CopyToParts();
      }
      // Launched on its own, so a shadow still appears if its orb could not be; both share the
      // motion and stay together.
      if (CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE)) {
        Shadow(*p);
        RasherMotion(*p, f, s, c);
        p->posAdjust = C3dVector(r * s, 0.0f, -r * c);
        p->frameDelay = 3;
        p->size = 1.0f - Q(f, 30);
        p->CopyToParts();
      }
    }
  }
  if (f == 10) {
    if (CEffectPrim* p = Launch(e, PRIM_RING_TRAIL)) {
      p->life = 30;
      p->dirPitch = 90.0f;
      p->radiusSpeed = 2.5f;
      p->radiusAccel = 2.5f / 30.0f / -1.5f;
      p->extent = -10.0f;
      p->alpha = 150.0f;
      p->fadeStart = 20;
      p->CopyToParts();
      Texture(*p, "effect\\ring_yellow.tga");
    }
  }
  return true;
}

// --- spears, the ring in front, storm gust

bool ShowSpearThrow(CTovEffect& e, const TovArgs&) {
  static constexpr int kAlphas[4] = {254, 180, 130, 80};
  const int f = e.frameCount;
  // Lets through frames 0, 4, 8 and 12 only, which also keeps f / 4 within the four alphas.
  if (f < 0 || f > 12 || f % 4 != 0) return true;
  EffectSoundInPlace(e, "effect\\EF_FireBall.wav");
  if (CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE)) {
    p->life = 15;
    p->flags |= 0x120;
    p->posAdjust = C3dVector(0.0f, -15.0f, 0.0f);
    // Covers the distance in the 15 frames of life. AimTurned sets the heading too, so the matrix
    // has to be built after this line.
    p->speed = -(AimTurned(*p, e.targetPos) / 15.0f);
    MatrixY(p->matrix, p->dirAngle);
    p->size = 1.0f;
    p->frameDelay = 1;
    p->alpha = F(kAlphas[f / 4]);
    SpriteFinish(*p, "창");
  }
  // Each link may be null; the camera heading is then 0, as is the turn of an absent carrier.
  const EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
  const float camera = fx && fx->scene ? fx->scene->CameraHeading() : 0.0f;
  const float turn = e.Carrier() ? e.Carrier()->angle : 0.0f;
  e.SetAction(RelativeDirection(camera, turn, true), 1, 1);
  return true;
}

bool ShowRepeatedRings(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  CEffectPrim* p = Launch(e, PRIM_ORBIT_FUNNEL);
  if (!p) return true;
  p->life = 15;
  const int c = StrikeHeading(e);
  p->dirAngle = F(c);
  p->dirPitch = -90.0f;
  // The pitch of -90 tips the funnel over so that it points along the strike heading, and the
  // speed carries it that way.
  MatrixXY(p->matrix, -90.0f, F(c));
  p->posAdjust = C3dVector(0.0f, -10.0f, 0.0f);
  p->speed = 0.7f;
  p->speedAccel = -0.5f * 0.7f / 15.0f;
  p->extent2 = 11.0f + 0.1f * F(e.frameCount);
  p->extent = 6.0f + 0.1f * F(e.frameCount);
  p->height = 2.5f;
  p->fadeStart = 15 - 15 / 2;
  Texture(*p, "effect\\ring_yellow.tga");
  return true;
}

bool ShowStormGust(CTovEffect& e, const TovArgs&) {
  const int f = e.frameCount;
  if (f == 0) EffectSoundInPlace(e, "effect\\wizard_stormgust.wav");
  // Multiples of 29 above 30 and up to 150 are 58, 87, 116 and 145, two darts each. In minimal
  // mode only the darts are left out; the sound and the str animation still run.
  if (!Minimal(e) && f > 30 && f <= 150 && f % 29 == 0) {
    for (int i = 0; i < 2; ++i) {
      CEffectPrim* p = Launch(e, PRIM_DART);
      if (!p) break;
      // Darts launched later live shorter, 157 frames down to 70, so all of them end at frame 215.
      p->life = 215 - f;
      p->flags |= 1;
      const int turn = R(e, 360);
      const float h = F(3 + R(e, 25));
      // The distance from the centre is 3 to 27 at a random turn; the dart's own heading is a
      // separate draw.
      p->posAdjust = C3dVector(h * Sin(turn), 20.0f, -h * Cos(turn));
      p->size = Q(400 + R(e, 100), 100);
      p->height = 20.0f;
      p->dirAngle = F(R(e, 360));
      p->dirPitch = 100.0f;
      MatrixXY(p->matrix, 100.0f, p->dirAngle);
      p->matrix2 = p->matrix;
      p->speed = 1.5f;
      p->speedAccel = 0.0f;
      p->alpha = 250.0f;
      p->period = 3;
      p->fadeStart = p->life - 10;
      Texture(*p, "effect\\ice.tga");
    }
  }
  return e.RunStrUntilDone();
}

// --- thunder bolts and sparks

bool ShowShockwaveTrap(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\hunter_shockwavetrap.wav");
  // Builds one card flying to the target in 20 frames. Both cards below use it with the same path,
  // so the bright centre and the larger animated ball travel as one.
  auto bolt = [&](uint32_t flags, float size) -> CEffectPrim* {
    CEffectPrim* p = Launch(e, PRIM_CARD_MISSILE);
    if (!p) return nullptr;
    p->life = 20;
    p->flags = flags;
    p->drawFlags |= 2;
    p->width = p->height = size;
    p->speed = -(AimTurned(*p, e.targetPos) / 20.0f);
    MatrixY(p->matrix, p->dirAngle);
    p->posAdjust = C3dVector(0.0f, -5.0f, 0.0f);
    return p;
  };
  if (CEffectPrim* p = bolt(0x40 | 0x400, 3.5f)) {
    p->alpha = 170.0f;
    Texture(*p, "effect\\thunder_center.bmp");
  }
  if (CEffectPrim* p = bolt(0x40 | 0x400, 4.5f)) {
    p->loop = 1;
    p->frameDelay = 1;
    Textures(*p, {"effect\\thunder_ball_a.bmp", "effect\\thunder_ball_b.bmp", "effect\\thunder_ball_c.bmp",
                  "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"});
  }
  return true;
}

// The common base of flash and ball; size, textures and fading are added by the caller.
CEffectPrim* SparkCard(CTovEffect& e, int life) {
  CEffectPrim* p = Launch(e, PRIM_CARD_MISSILE);
  if (!p) return nullptr;
  p->life = life;
  p->flags |= 0x40;
  p->drawFlags |= 2 | 0x200;
  p->posAdjust = C3dVector(0.0f, -5.0f, 0.0f);
  return p;
}

bool ShowPlasmaBlast(CTovEffect& e, const TovArgs& a) {
  const bool crackers = a.I(0) == 1;
  FollowOwner(e);
  if (e.frameCount % 20 == 0) {
    if (CEffectPrim* p = SparkCard(e, 10)) {
      p->widthSpeed = p->heightSpeed = 2.5f;
      // Equal to the life of 10, so the flash grows at 2.5 a frame right up to its end.
      p->changeFrame = 10;
      p->chgWidthSpeed = p->chgWidthAccel = p->chgHeightSpeed = p->chgHeightAccel = 0.0f;
      p->fadeStart = 1;
      Texture(*p, crackers ? "effect\\pokjuk_d.bmp" : "effect\\thunder_pang.bmp");
    }
  }
  // The ball starts once, 10 frames in, as the first flash ends; flashes go on every 20 frames
  // around it.
  if (At(e, 10)) {
    if (CEffectPrim* p = SparkCard(e, 300)) {
      p->loop = 1;
      p->width = p->height = 7.5f;
      p->frameDelay = 1;
      // Both sets have five frames. In the first, the soft twirl fills slots 0, 2 and 4, so it
      // shows twice in a row where the loop wraps.
      if (crackers)
        Textures(*p, {"effect\\twirl_soft.bmp", "effect\\thunder_ball_b.bmp", "effect\\twirl_soft.bmp",
                      "effect\\thunder_ball_c.bmp", "effect\\twirl_soft.bmp"});
      else
        Textures(*p, {"effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp",
                      "effect\\thunder_ball_d.bmp", "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"});
    }
  }
  return true;
}

}  // namespace

// The only way to reach the routines above, which are private to this file. The names are plain
// strings that the compiler can't check against the functions, so renaming a function doesn't
// change its key, and a new routine stays out of reach until it gets a line here.
void RegisterSpellRoutines(SkillRoutines& r) {
  r.Register("ShowYellowRingSparks", ShowYellowRingSparks);
  r.Register("ShowSoulStrike", ShowSoulStrike);
  r.Register("ShowWaterBallSprite", ShowWaterBallSprite);
  r.Register("ShowSteal", ShowSteal);
  r.Register("ShowSight", ShowSight);
  r.Register("ShowOrbitingSparks", ShowOrbitingSparks);
  r.Register("ShowTeleportation", ShowTeleportation);
  r.Register("ShowReadyPortalRing", ShowReadyPortalRing);
  r.Register("ShowBlueRingTriple", ShowBlueRingTriple);
  r.Register("ShowSignum", ShowSignum);
  r.Register("ShowCenterBurstProjected", ShowCenterBurstProjected);
  r.Register("ShowBashRings", ShowBashRings);
  r.Register("ShowSandCloud", ShowSandCloud);
  r.Register("ShowTorch", ShowTorch);
  r.Register("ShowPoisonHit", ShowPoisonHit);
  r.Register("ShowWaterPond", ShowWaterPond);
  r.Register("ShowBlueRingSparks", ShowBlueRingSparks);
  r.Register("ShowParticleFountain", ShowParticleFountain);
  r.Register("ShowSightRasher", ShowSightRasher);
  r.Register("ShowSpearThrow", ShowSpearThrow);
  r.Register("ShowRepeatedRings", ShowRepeatedRings);
  r.Register("ShowStormGust", ShowStormGust);
  r.Register("ShowShockwaveTrap", ShowShockwaveTrap);
  r.Register("ShowPlasmaBlast", ShowPlasmaBlast);
}
