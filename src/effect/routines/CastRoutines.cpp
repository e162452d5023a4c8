// Routines of the cast circles and their company: falling cherry petals,
// coloured ground rings, healing arcs, thrown weapons and items, ivy strands,
// flash bursts, the teleport column, spark rings with motes, hit clouds, the
// angel and the wings. Each runs once per logic frame of its effect, launches
// its primitives on the frames named and fills their ring records.
#include <algorithm>
#include <cmath>

#include "effect/primitives/EffectPrim.h"
#include "effect/routines/PrimFill.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/routines/RoutineKit.h"
#include "effect/skill/TovLaunchers.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"
#include "world/actors/ActorPorts.h"

using namespace tov_steps;
using namespace routine_kit;

namespace {

// The climb per frame toward the launch point at the speed over the distance;
// 0 when the launch point stands on the effect (no finite climb exists).
float Climb(const CTovEffect& e, float speed, float distance) {
  // Spreads the height difference over the flight. With speed 2, distance 10 and a launch point 5
  // higher, the result is -1 per frame, which over the 5 frames of flight makes up the full 5.
  return distance > 0.0f ? speed / distance * (e.targetPos.y - e.pos.y) : 0.0f;
}

// Rings 1 to 3 on with alpha 0 (the primitive keeps them for its own use).
void QuietRings(CEffectPrim& p) {
  // Only these two fields are written, so whatever else the rings hold stays as it was.
  for (size_t k = 1; k < 4; ++k) {
    p.ring[k].active = 1;
    p.ring[k].alpha = 0;
  }
}

// --- cherry petals

bool ShowSakuraPetals(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  Lasting(e);
  // One petal falls on every even frame from 0 to 298, 150 in all.
  if (e.frameCount >= 300 || e.frameCount % 2 != 0) return true;
  prim_fill::LaunchFallingLeaf(e, {0.1f, 2, true, 0, 22, "이팩트\\sakura01.spr", "이팩트\\sakura01.act", 3});
  return true;
}

// --- coloured ground rings

CEffectPrim* ColourRing(CTovEffect& e, const char* texture, int kind) {
  // Following happens on every call, so callers must call this each frame and not just on the
  // launch. They get null both on later frames and when no primitive could be made.
  FollowOwner(e);
  if (!At(e, 0)) return nullptr;
  CEffectPrim* p = Textured(e, PRIM_COLOUR_RING, texture, kind == 3 ? 17.0f : 0.0f);
  if (!p) return nullptr;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    // Resetting the whole ring first means the fields not named below hold their defaults instead
    // of old values.
    r = PrimRing{};
    r.active = 1;
    r.arcSpan = 360;
    // The rings are full circles with radii 1 to 4, each started a quarter turn after the one
    // inside it.
    r.startAngle = static_cast<int16_t>(90 * k);
    r.radius = F(k + 1);
    r.variant = static_cast<int16_t>(kind);
    r.height = kind == 2 ? 15.0f : 25.0f;
    r.tilt = kind == 2 ? 70 : 80;
  }
  return p;
}

bool LaunchColourRing(CTovEffect& e, const TovArgs& a) {
  // The result can be dropped, since the rings are already filled and nothing more is set.
  ColourRing(e, a.S(0), a.I(1));
  return true;
}

bool LaunchGroundRingD(CTovEffect& e, const TovArgs& a) {
  // The null result on later frames keeps this write to the launch frame.
  if (CEffectPrim* p = ColourRing(e, a.S(0), a.I(1))) p->speedAccel = 99.0f;
  return true;
}

// --- healing arcs

bool ShowHealCloud(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  if (CEffectPrim* p = Textured(e, PRIM_FAN_WALL, "effect\\cloud11.tga", 4.0f)) {
    static constexpr int16_t kSpans[4] = {90, 70, 50, 30};
    static constexpr float kHeights[4] = {3.0f, 2.5f, 2.0f, 1.5f};
    // Each arc outwards is shorter, lower and turned 10 degrees further: the first spans 90
    // degrees at radius 3 with heights of 3, the last 30 degrees at radius 3.6, starting at 30,
    // with heights of 1.5.
    for (int k = 0; k < 4; ++k) {
      PrimRing& r = p->ring[static_cast<size_t>(k)];
      r.active = 1;
      r.ringFrame = 0;
      r.alpha = 0;
      r.height = 8.0f;
      r.tilt = 90;
      r.variant = 0;
      for (uint8_t& flag : r.pointFlag) flag = 0;
      r.arcSpan = kSpans[k];
      r.startAngle = static_cast<int16_t>(10 * k);
      r.radius = 3.0f + 0.2f * F(k);
      for (float& h : r.pointHeight) h = kHeights[k];
    }
  }
  // Stands outside the check above, so the sound is heard even when the arcs could not be
  // launched.
  EffectSoundInPlace(e, "_heal_effect.wav");
  return true;
}

// --- thrown weapons and the ivy strand

// A strand from the owner's chest to the target: the first ring of the
// primitive aimed at the target, climbing from 2 over the launch distance.
// The other rings go quiet; the strand's flags start cleared.
PrimRing& StrandToTarget(CTovEffect& e, CEffectPrim& p, int32_t ringFrame, float radius, int16_t alpha) {
  p.offset = e.targetPos;  // the launch point it heads for
  const float d = DistanceToTarget(e);
  PrimRing& r = p.ring[0];
  r.active = 1;
  r.ringFrame = ringFrame;
  // This field holds the distance to cover and not a height. At the fixed speed of 2 a distance of
  // 50 takes 25 frames.
  r.height = d;
  r.radius = radius;
  r.pointHeight[8] = 0.0f;
  r.alpha = alpha;
  r.point[0] = C3dVector(e.pos.x, e.pos.y - 8.0f, e.pos.z);
  r.startAngle = 0;
  r.pointHeight[1] = 2.0f;
  // Must use the same speed as the line above; otherwise the strand would arrive at the wrong
  // height.
  r.pointHeight[2] = Climb(e, 2.0f, d);
  r.arcSpan = 0;
  r.pointFlag[0] = r.pointFlag[1] = r.pointFlag[2] = 0;
  QuietRings(p);
  // The ring is handed back so that callers can change single fields; quieting the others has not
  // touched it.
  return r;
}

bool ShowThrownWeapon(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  // Played before the primitive is made, so the throw is heard whether or not the image appears.
  EffectSoundInPlace(e, "effect\\cru_shield boomerang.wav");
  CEffectPrim* p = Textured(e, PRIM_HOMING_RETURN_GLOW, a.S(0), 0.0f);
  if (!p) return true;
  StrandToTarget(e, *p, 0, 7.0f, 255);
  return true;
}

// Shared by both ivy routines, which differ only in the primitive kind they pass and in the sound.
void IvyStrand(CTovEffect& e, int32_t kind) {
  FollowOwner(e);
  if (!At(e, 0)) return;
  CEffectPrim* p = Textured(e, kind, "effect\\blue_ivy.bmp", 0.0f);
  if (!p) return;
  // The strand starts 15 frames below zero, almost transparent, and thickens with the level: level
  // 10 gives a radius of 6.
  PrimRing& r = StrandToTarget(e, *p, -15, 2.0f + 0.4f * F(e.level), 5);
  // Has to follow StrandToTarget, which clears the first three flags.
  r.pointFlag[2] = 1;
  r.pointHeight[7] = 0.0f;
}

bool ShowBlueIvyShot(CTovEffect& e, const TovArgs&) {
  // The frame is tested here as well because the test inside IvyStrand covers only the strand, and
  // this routine is called on every frame.
  if (At(e, 0)) EffectSound(e, "effect\\mon_탄지신통.wav");
  IvyStrand(e, PRIM_HOMING_RETURN_GLOW);
  return true;
}

bool ShowBlueIvy(CTovEffect& e, const TovArgs&) {
  IvyStrand(e, PRIM_SPAWN_TRAIL_GLOW);
  return true;
}

// --- flash bursts

void CrossFlash(CTovEffect& e, const char* texture, int kind, int ageBase, int ageRange, float speed, float growth,
                int style) {
  // There is no frame test here; both callers make sure that it runs once, on frame 0.
  CEffectPrim* p = Textured(e, PRIM_CROSS_FLASH, texture, 1.0f);
  if (!p) return;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    // Gives each flash its own start. With base -10 and range 25 the rings begin between -10 and
    // -34, with -20 and 10 between -20 and -29.
    r.ringFrame = ageBase - R(e, ageRange);
    r.radius = -10.0f;
    r.pointHeight[0] = speed;
    r.tilt = static_cast<int16_t>(R(e, 360));
    r.arcSpan = static_cast<int16_t>(R(e, 360));
    r.pointHeight[1] = growth;
    r.alpha = 0;
    r.pointFlag[0] = static_cast<uint8_t>(kind);
    r.pointFlag[1] = static_cast<uint8_t>(style);
  }
}

bool LaunchCrossFlash(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (At(e, 0)) CrossFlash(e, a.S(0), a.I(1), -10, 25, 3.0f, 0.7f, 24);
  return true;
}

bool LaunchLensFlash(CTovEffect& e, const TovArgs& a) {
  // Unlike LaunchCrossFlash this tests the frame first, so it follows the owner on frame 0 only.
  if (!At(e, 0)) return true;
  FollowOwner(e);
  CrossFlash(e, a.S(0), 2, -20, 10, 2.0f, 1.0f, 16);
  return true;
}

bool LaunchThunderCenter(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_FAN_GLOWS, "effect\\thunder_center.bmp", 0.0f);
  if (!p) return true;
  p->offset = e.targetPos;  // the launch point it heads for
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    // Starts each ring between -40 and -31, so the four do not appear together.
    r.ringFrame = R(e, 10) - 40;
    r.radius = 0.1f + 0.05f * F(R(e, 16));
    r.pointHeight[8] = 0.0f;
    r.alpha = 0;
    // The glows start at the launch point itself, lifted by 8, and not at the effect as the thrown
    // images do.
    r.point[0] = C3dVector(e.targetPos.x, e.targetPos.y - 8.0f, e.targetPos.z);
    r.startAngle = 0;
    // Speed and climb are drawn separately for each ring: 0.75 to 1.24 forward and -1 to 0.99 in
    // height, so some rise and others sink.
    r.pointHeight[1] = 0.75f + 0.01f * F(R(e, 50));
    r.pointHeight[2] = 0.01f * F(R(e, 200)) - 1.0f;
    r.arcSpan = 0;
    r.pointFlag[0] = 0, r.pointFlag[1] = 0, r.pointFlag[2] = 2;
    r.pointHeight[7] = 0.0f;
  }
  return true;
}

// --- the spoken joke or scream

bool SendModeMessage165(CTovEffect& e, const TovArgs& a) {
  if (!At(e, 0)) return true;
  const ObjectContext& c = e.Context();
  // Without actors or a current mode the message is dropped silently. Argument 0 travels as its
  // first parameter.
  if (c.actors && c.actors->mode) c.actors->mode->SendModeMsg(165, a.I(0), 0, 0);
  return true;
}

// --- thrown items

bool LaunchThrownImage(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(1);
  FollowOwner(e);
  // Kinds 10 and 11 wait 5 and 10 frames, so that throws listed together on one effect leave one
  // after another.
  const int frame = kind == 10 ? 5 : kind == 11 ? 10 : 0;
  if (!At(e, frame)) return true;
  CEffectPrim* p = Textured(e, PRIM_ARC_GLOW, a.S(0), 0.0f);
  if (!p) return true;
  p->offset = e.targetPos;  // the launch point it heads for
  const float d = DistanceToTarget(e);
  // Kinds 2 and 3 fly at a fixed speed and take longer the further the target is. The others
  // divide the distance by 25, so they need about 25 frames however far it is.
  const float speed = kind == 2 ? 2.0f : kind == 3 ? 3.0f : d / 25.0f;
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.ringFrame = 0;
  r.height = d;
  r.radius = kind == 2 ? 2.0f : kind == 3 ? 4.0f : 3.0f;
  r.pointHeight[8] = 0.0f;
  r.alpha = 255;
  // The start height is kept apart from the ground position: y is 0 here and goes into point 2
  // below, lifted by 8.
  r.point[0] = C3dVector(e.pos.x, 0.0f, e.pos.z);
  r.point[2].y = e.pos.y - 8.0f;
  r.startAngle = 0;
  r.pointHeight[1] = speed;
  r.pointHeight[2] = Climb(e, speed, d);
  r.arcSpan = kind == 3 ? 330 : 0;
  r.pointFlag[0] = 0;
  r.pointHeight[7] = 0.0f;
  // Kind 0 gives 8, kinds 1 and from 10 up give 9, kind 2 gives 0 and the rest 15.
  r.pointFlag[2] = static_cast<uint8_t>(kind == 0 ? 8 : kind == 1 || kind >= 10 ? 9 : kind == 2 ? 0 : 15);
  // The next flag depends on the kind too: kind 1 passes the level, cut to a byte, while kinds
  // from 10 up pass a fixed 4.
  if (kind == 1) r.pointFlag[3] = static_cast<uint8_t>(e.level);
  if (kind >= 10) r.pointFlag[3] = 4;
  // Finds the first whole frame on which the image has passed its target. With distance 50 and
  // speed 2, frame 25 reaches exactly 50, which is not yet past, so 26 is stored. If no frame
  // below 100 qualifies, as with distance 0, the flag keeps its value.
  for (int i = 0; i < 100; ++i) {
    if (F(i) * speed > d) {
      r.pointFlag[1] = static_cast<uint8_t>(i);
      break;
    }
  }
  QuietRings(*p);
  return true;
}

// --- the teleport column

bool ShowTeleportColumn(CTovEffect& e, const TovArgs& a) {
  // The owner is not followed here; the column is launched from the position the effect already
  // has.
  if (!At(e, 0)) return true;
  EffectSound(e, "effect\\EF_Teleportation.wav");
  CEffectPrim* p = Textured(e, PRIM_TELEPORT_COLUMN, a.S(0), 4.0f);
  if (!p) return true;
  // The four tables are read together by ring: from the tall, narrow, most opaque one, 100 high
  // with radius 1.5 and alpha 100, to the low, wide, faint one, 15 high with radius 5 and alpha
  // 40.
  static constexpr float kHeights[4] = {100.0f, 70.0f, 40.0f, 15.0f};
  static constexpr int16_t kSpins[4] = {180, 270, 0, 90};
  static constexpr int16_t kAlphas[4] = {100, 80, 60, 40};
  static constexpr float kRadii[4] = {1.5f, 3.0f, 4.0f, 5.0f};
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r = PrimRing{};
    r.active = 1;
    r.arcSpan = 360;
    r.height = kHeights[k];
    // Keeps the full height a second time as a byte; the table must therefore stay at 255 or
    // below.
    r.pointFlag[1] = static_cast<uint8_t>(kHeights[k]);
    r.startAngle = kSpins[k];
    r.alpha = kAlphas[k];
    r.radius = kRadii[k];
    r.tilt = static_cast<int16_t>(90 - k);
  }
  return true;
}

// --- the spark ring set with its motes

void SparkRings(CTovEffect& e, const char* texture, float size, int spinShift, float radiusShift, int tiltShift) {
  // ShowSparkRingSet follows the owner only through this call, so on the two frames that launch
  // rings.
  FollowOwner(e);
  CEffectPrim* p = Textured(e, PRIM_CLOSING_CONE, texture, size);
  if (!p) return;
  static constexpr int16_t kSpins[4] = {270, 0, 90, 180};
  static constexpr int16_t kTilts[4] = {53, 60, 55, 50};
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r = PrimRing{};
    r.active = 1;
    r.arcSpan = 360;
    r.startAngle = static_cast<int16_t>(kSpins[k] + spinShift);
    // Radius and height are equal and grow together: 2.5, 5, 7.5 and 10 without a shift.
    r.radius = r.height = 2.5f * F(k + 1) + radiusShift;
    r.tilt = static_cast<int16_t>(kTilts[k] - tiltShift);
  }
}

bool ShowSparkRingSet(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(1);
  // The counter goes back to 0 before any test below, so the glow of frame 0 is launched again in
  // the same call and the set starts over.
  if (e.frameCount == kLastingMark) e.frameCount = 0;
  if (At(e, 0)) {
    CEffectPrim* glow = Launch(e, PRIM_RING_TRAIL);
    if (glow) {
      Texture(*glow, "effect\\alpha_down.tga");
      glow->life = kLasting;
      glow->flags |= 0x1;
      glow->radius = 15.0f;
      glow->offset.y -= 1.5f;
      glow->dirPitch = 90.0f;
      glow->alpha = 0.0f;
      glow->maxAlpha = 128.0f;
      // The glow fades in from 0 by 12.8 a frame and reaches its limit of 128 after 10 frames.
      glow->alphaSpeed = 12.8f;
      // Reads the life set above, so it must come after it; the fade takes up the last 10 frames.
      glow->fadeStart = glow->life - 10;
      glow->CopyToParts();
    }
  }
  if (At(e, 1)) SparkRings(e, a.S(0), kind == 0 ? 11.0f : 18.0f, 0, 0.0f, 0);
  // The second set is shifted by one degree of turn, 0.2 of radius and one degree of tilt, so it
  // does not coincide with the first.
  if (At(e, 2)) SparkRings(e, a.S(0), kind == 0 ? 4.0f : 18.0f, 1, 0.2f, 1);
  // Frame 0 counts as well, so the first mote leaves together with the glow and one more follows
  // every 10 frames.
  if (e.frameCount % 10 == 0) {
    CEffectPrim* mote = Launch(e, PRIM_ORBIT_SPRITE);
    if (mote) {
      mote->life = 70;
      // The division is between integers and yields 0 or 1, so the radius is either 4.5 or 5.25
      // with nothing in between.
      mote->radius = 4.5f + 0.75f * F(R(e, 200) / 100);
      mote->radiusSpeed = 0.0005f;
      mote->dirAngle = F(R(e, 360));
      // The first draw picks the direction, the second the pace: the mote turns by 1.5 to 2.5
      // degrees a frame either way and never stands still.
      mote->dirAngleSpeed = R(e, 2) == 1 ? 0.1f * F(R(e, 11)) - 2.5f : 2.5f - 0.1f * F(R(e, 11));
      // It rises, slower and slower.
      mote->fallSpeed = -0.3f;
      // Works out at about 0.00286, which takes 0.2 off the rise over the 70 frames of life: the
      // speed goes from -0.3 to -0.1 and never turns into a fall. Life and fall speed must be set
      // first.
      mote->fallAccel = mote->fallSpeed / F(mote->life) / -1.5f;
      MatrixY(mote->matrix, mote->dirAngle);
      // Turns a point at the radius by the start angle, so the mote begins on its orbit.
      mote->offset = mote->matrix.TransformPoint(C3dVector(0.0f, 0.0f, mote->radius));
      mote->size = 0.7f;
      mote->fadeStart = 47;
      SpriteFinish(*mote, "particle1");
    }
  }
  return true;
}

// --- hit clouds

bool ShowHitClouds(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  // Launches on two frames running, which makes eight clouds in all.
  if (e.frameCount == 0 || e.frameCount == 1) {
    if (CEffectPrim* p = Textured(e, PRIM_PENTA_BEAM, "effect\\cloud11.tga", 0.0f)) {
      p->offset = e.targetPos;
      const int16_t heading = VecToDegree(e.targetPos.x - e.pos.x, e.targetPos.z - e.pos.z);
      for (int k = 0; k < 4; ++k) {
        PrimRing& r = p->ring[static_cast<size_t>(k)];
        r.active = 1;
        r.ringFrame = -R(e, 20);
        r.startAngle = heading;
        r.alpha = 0;
        // Set before the start point, which is moved back by this amount, up to 14.85, against the
        // heading.
        r.pointHeight[1] = 0.15f * F(R(e, 100));
        // Scatters the start by about 3 to either side on both ground axes, so the clouds do not
        // lie on one line.
        const float x = e.pos.x - 3.0f + 0.06f * F(R(e, 100));
        const float z = e.pos.z - 3.0f + 0.06f * F(R(e, 100));
        r.point[0] = C3dVector(x - CosDeg(heading) * r.pointHeight[1], e.pos.y,
                               z - SinDeg(heading) * r.pointHeight[1]);
        // Both ends begin at the same point, so the beam has no length yet.
        r.point[1] = r.point[0];
        r.height = 0.25f;
        r.pointHeight[0] = 8.0f + 0.04f * F(R(e, 100));
        r.radius = 20.0f + 0.2f * F(R(e, 100));
        r.pointHeight[4] = 0.0f;
      }
    }
  }
  // The two sounds alternate every 10 frames: hit2 at 10, hit4 at 20 and hit2 again at 30.
  if (At(e, 10) || At(e, 30)) EffectSoundInPlace(e, "effect\\EF_hit2.wav");
  if (At(e, 20)) EffectSoundInPlace(e, "effect\\EF_hit4.wav");
  return true;
}

// --- the angel and the wings

void AngelFlash(CTovEffect& e, int firstSpin) {
  CEffectPrim* p = Textured(e, PRIM_RISING_BLADES, "effect\\ring_blue.tga", 4.0f);
  if (!p) return;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.ringFrame = 0;
    r.height = 2.0f;
    // The caller's angle turns the whole cross. ShowAngel uses 0 and then 45, so the two crosses
    // together place eight blades 45 degrees apart.
    r.startAngle = static_cast<int16_t>(firstSpin + 90 * k);
    r.alpha = 0;
    r.radius = 2.0f;
    r.pointHeight[0] = 1.0f;
    r.pointFlag[0] = 0;
  }
}

bool ShowAngel(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(0);
  FollowOwner(e);
  const bool wing = kind == 1 || kind == 11;
  // Wings are launched on frames 0, 3 and so on up to 18, seven times in all; the other kinds
  // appear once.
  const bool due = At(e, 0) || (wing && e.frameCount > 0 && e.frameCount <= 18 && e.frameCount % 3 == 0);
  if (due) {
    struct Look {
      int kind;
      const char* spr;
      const char* act;
    };
    static constexpr Look kLooks[] = {
        {0, "이팩트\\천사.spr", "이팩트\\천사.act"},
        {1, "이팩트\\천사날개.spr", "이팩트\\천사날개.act"},
        {2, "이팩트\\깃털1.spr", "이팩트\\깃털1.act"},
        {3, "이팩트\\깃털2.spr", "이팩트\\깃털2.act"},
        {10, "이팩트\\한복천사.spr", "이팩트\\한복천사.act"},
        {11, "이팩트\\한복천사(날개).spr", "이팩트\\한복천사(날개).act"},
    };
    const Look* look = nullptr;
    for (const Look& l : kLooks)
      if (l.kind == kind) look = &l;
    // A kind without an entry in the table launches no sprite, and the routine goes on without
    // one.
    CEffectPrim* p = look ? Launch(e, PRIM_ANGEL_SPRITE) : nullptr;
    if (p) {
      p->life = e.GetDuration();
      PrimRing& r = p->ring[0];
      r.active = 1;
      r.ringFrame = 0;
      // Starts high above the effect, 40 up for the kinds below 10 and 30 for the others.
      r.point[0] = C3dVector(e.pos.x, e.pos.y - (kind >= 10 ? 30.0f : 40.0f), e.pos.z);
      r.pointFlag[0] = static_cast<uint8_t>(kind);
      // Records the launch frame, which tells the seven wing sprites apart: 0, 3, 6 up to 18.
      r.pointFlag[1] = static_cast<uint8_t>(e.frameCount);
      p->size = 1.0f;
      p->alpha = 0.0f;
      p->drawFlags = kind == 10 ? 0x201 : 5;
      p->SetSprite(look->spr, look->act);
      p->SetAction(0, 16, 1);
      p->CopyToParts();
      p->loop = 1;
      for (size_t k = 1; k < 4; ++k) p->ring[k].active = 0;
    }
  }
  // Only the two angels themselves flash; the crosses come on successive frames, long after the
  // sprite was launched.
  if (kind == 0 || kind == 10) {
    if (At(e, 65)) AngelFlash(e, 0);
    if (At(e, 66)) AngelFlash(e, 45);
  }
  return true;
}

bool ShowWings(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_WINGS, a.S(0), 4.0f);
  if (!p) return true;
  // Both wings get identical values; only their place in the ring array distinguishes them.
  for (size_t k = 0; k < 2; ++k) {
    PrimRing& r = p->ring[k];
    r.active = 1;
    r.ringFrame = 0;
    r.height = 10.0f;
    r.radius = 2.0f;
    r.pointHeight[0] = -8.0f;
    r.startAngle = 0;
    r.arcSpan = 0;
    r.alpha = 200;
    r.tilt = 0;
  }
  // The primitive has four rings, so the two that are not wings are switched off explicitly.
  p->ring[2].active = p->ring[3].active = 0;
  return true;
}

// --- the animation alone

bool RunStrAtOwner(CTovEffect& e, const TovArgs&) { return e.RunStrAnimation(0.0f, 0.0f, 0.0f); }

}  // namespace

// One call registers the routines of all the families, those of bursts and marks included, and
// then the ones above. They share one registry, so a new routine needs a name that no family uses
// yet.
void RegisterCastRoutines(SkillRoutines& r) {
  RegisterBoltRoutines(r);
  RegisterRingSetRoutines(r);
  RegisterGroundRingRoutines(r);
  RegisterSpriteEffectRoutines(r);
  RegisterBandRoutines(r);
  RegisterHaloRoutines(r);
  RegisterBurstRoutines(r);
  RegisterThrowCircleRoutines(r);
  RegisterWindWaterRoutines(r);
  RegisterBubbleNoteRoutines(r);
  RegisterWaveClipRoutines(r);
  RegisterSpellRoutines(r);
  RegisterGroundMarkRoutines(r);
  RegisterIconRowRoutines(r);
  RegisterSparkleRoutines(r);
  RegisterRayRoutines(r);
  r.Register("ShowSakuraPetals", ShowSakuraPetals);
  r.Register("LaunchColourRing", LaunchColourRing);
  r.Register("LaunchGroundRingD", LaunchGroundRingD);
  r.Register("ShowHealCloud", ShowHealCloud);
  r.Register("ShowThrownWeapon", ShowThrownWeapon);
  r.Register("ShowBlueIvyShot", ShowBlueIvyShot);
  r.Register("ShowBlueIvy", ShowBlueIvy);
  r.Register("LaunchCrossFlash", LaunchCrossFlash);
  r.Register("LaunchLensFlash", LaunchLensFlash);
  r.Register("LaunchThunderCenter", LaunchThunderCenter);
  r.Register("SendModeMessage165", SendModeMessage165);
  r.Register("LaunchThrownImage", LaunchThrownImage);
  r.Register("ShowTeleportColumn", ShowTeleportColumn);
  r.Register("ShowSparkRingSet", ShowSparkRingSet);
  r.Register("ShowHitClouds", ShowHitClouds);
  r.Register("ShowAngel", ShowAngel);
  r.Register("ShowWings", ShowWings);
  r.Register("RunStrAtOwner", RunStrAtOwner);
}
