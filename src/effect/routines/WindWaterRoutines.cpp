// Routines of wind, water and slashes: ivy arcs, the waterfall with its
// drops, sonic waves and purple slashes, the valentine sprites, volleys of
// streaks, the storm column, white lights, the shield boomerang, wind rings
// and kicks, item pictures scattered round the player and the coloured
// column.
#include <cstdio>

#include "effect/core/EffectPorts.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/routines/RoutineKit.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;
using namespace routine_kit;

namespace {

// --- ivy arcs (primitives 77 and 91)

struct Ivy {
  // Passed to Textured as the kind of primitive to build; the two callers below give PRIM_HALO and
  // PRIM_GROWING_HALO.
  int32_t kind;
  float size;
  int ageRange;  // age -(rand n), 0 for none
  // The final height is heightBase plus 0 to 2 in steps of 0.2, so LaunchIvy gets 4 to 6 and
  // LaunchIvyRing 2 to 4.
  float heightBase, radius, lift;
  int16_t alpha;
};

void IvyArcs(CTovEffect& e, const TovArgs& a, const Ivy& v) {
  // The owner is followed on each call, while the arcs are built on frame 0 alone; the order of
  // these two lines is what allows that.
  FollowOwner(e);
  if (!At(e, 0)) return;
  CEffectPrim* p = Textured(e, v.kind, a.S(0), v.size);
  if (!p) return;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    // With an ageRange of 20 the ages start between 0 and -19, so the four arcs need not be at the
    // same age. With 0 no random number is drawn and the age from Fresh stays.
    if (v.ageRange > 0) r.ringFrame = -R(e, v.ageRange);
    r.height = v.heightBase + 0.2f * F(R(e, 11));
    r.radius = v.radius;
    r.pointHeight[0] = v.lift;
    r.startAngle = static_cast<int16_t>(R(e, 360));
    // The arcs are turned 45 apart from the script's base: a base of 10 gives 10, 55, 100 and 145.
    r.tilt = static_cast<int16_t>(a.I(1) + 45 * k);
    r.alpha = v.alpha;
    // R(e, n) yields 0 to n - 1, so an arc spans 180 to 270, at least half a circle and never a
    // closed one.
    r.arcSpan = static_cast<int16_t>(180 + R(e, 91));
    r.pointHeight[1] = F(3 + R(e, 4));
  }
}

bool LaunchIvy(CTovEffect& e, const TovArgs& a) {
  // The third argument picks the size here, 10 for a value of 1 and 4 for anything else;
  // LaunchIvyRing ignores it and keeps 10.
  IvyArcs(e, a, {PRIM_HALO, a.I(2) == 1 ? 10.0f : 4.0f, 0, 4.0f, 14.0f, -14.0f, 100});
  return true;
}

bool LaunchIvyRing(CTovEffect& e, const TovArgs& a) {
  // Alpha starts at 0 here, against 100 for LaunchIvy, and this is the caller that uses random
  // starting ages.
  IvyArcs(e, a, {PRIM_GROWING_HALO, 10.0f, 20, 2.0f, 5.0f, -10.0f, 0});
  return true;
}

// --- the waterfall (primitives 79 and 80)

bool ShowWaterfallA(CTovEffect& e, const TovArgs& a) {
  // The frame test stands before FollowOwner, so the owner is followed only by the call on frame
  // 0, unlike in the routines that follow first and test afterwards.
  if (!At(e, 0)) return true;
  FollowOwner(e);
  const int dir = a.I(1), narrow = a.I(2), warm = a.I(3);
  CEffectPrim* p = Standard(e, PRIM_SCROLL_LADDER, 1.0f);
  if (!p) return true;
  if (warm)
    Textures(*p, {"effect\\waterfall31.tga", "effect\\waterfall32.tga", "effect\\waterfall33.tga"});
  else
    Textures(*p, {"effect\\waterfall11.tga", "effect\\waterfall12.tga", "effect\\waterfall13.tga"});
  // The server's parameter as a byte; a value that does not fit gives 0.
  const uint8_t mode = static_cast<uint8_t>(Whole(e.param[0], 0, 255));
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.alpha = 80;
    r.pointFlag[0] = static_cast<uint8_t>(dir);
    // The four layers are nested by one unit each: 36, 37, 38, 39, or 18 to 21 when narrow. Their
    // heights drop by 13 at the same time, 80, 67, 54 and 41, and their z runs from -1 to 2.
    r.radius = (narrow ? 18.0f : 36.0f) + F(k);
    r.pointFlag[2] = mode;
    // Fills twenty slots with an even ladder, 0, 40, 80 up to 760, the same in all four layers.
    for (int i = 0; i < 20; ++i) r.pointHeight[i] = 40.0f * F(i);
    r.point[0].z = F(k - 1);
    r.height = 80.0f - 13.0f * F(k);
  }
  return true;
}

bool LaunchWaterDrops(CTovEffect& e, const TovArgs& a) {
  if (!At(e, 0)) return true;
  FollowOwner(e);
  const int dir = a.I(0), narrow = a.I(1);
  CEffectPrim* p = Standard(e, PRIM_RISING_BUBBLES, 4.0f);
  if (!p) return true;
  // Rolled once for the whole primitive, because the texture and the radius below must agree: one
  // launch in ten gets waterp1.tga with radius 7, the others the bmp with 4.5.
  const bool drop = R(e, 10) == 0;
  Texture(*p, drop ? "effect\\waterp1.tga" : "effect\\freeze_a_small.bmp");
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.height = 0.05f;
    r.pointFlag[11] = static_cast<uint8_t>(dir);
    r.pointFlag[12] = static_cast<uint8_t>(narrow);
    r.radius = drop ? 7.0f : 4.5f;
    int group = 0;
    // The points are filled in the order 2, 0, 3, 1, while group counts 0 to 3. Point 2 therefore
    // goes with pointHeight 0 to 3, point 0 with 4 to 7, point 3 with 8 to 11 and point 1 with 12
    // to 15; using pt in place of group would pair them differently.
    for (int pt : {2, 0, 3, 1}) {
      // Whole offsets, -11 to 11 when narrow and -22 to 22 otherwise. The coordinates are drawn in
      // separate statements, which fixes the order of the draws; C++ leaves the evaluation order
      // of function arguments open.
      float x = narrow ? F(R(e, 23) - 11) : F(R(e, 45) - 22);
      const float y = F(R(e, 30));
      float z = F(R(e, 11) - 5);
      // Direction 1 exchanges x and z, so that the wide spread lies along z and the shallow one of
      // -5 to 5 along x. The cast loses nothing, as x was drawn as a whole number.
      if (dir == 1) {
        const float oldX = x;
        x = z;
        z = F(static_cast<int>(oldX));
      }
      r.point[pt] = C3dVector(x, y, z);
      for (int i = 0; i < 4; ++i) r.pointHeight[4 * group + i] = F(R(e, 360));
      ++group;
    }
    r.pointFlag[0] = 2;
  }
  return true;
}

// --- sonic waves and slashes (primitives 86 and 92)

void SlashRings(CTovEffect& e, CEffectPrim& p, int ageShift, int16_t angle, uint8_t mode) {
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(p, k);
    // Starts the four rings one frame apart at negative ages: a shift of 0 gives -28, -27, -26,
    // -25, and a shift of 5 gives -33 to -30.
    r.ringFrame = k - ageShift - 28;
    r.radius = 20.0f;
    r.point[0] = Chest(e, true);
    r.startAngle = angle;
    r.pointHeight[1] = 0.8f;
    r.pointFlag[1] = mode;
  }
}

bool ShowSonicWave(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  // The kind is used twice: 1 selects the set of four textures, any other value the single one,
  // and the value itself reaches each ring as pointFlag[1] through SlashRings.
  const int kind = a.I(0);
  CEffectPrim* p = Standard(e, PRIM_SONIC_WAVE, 0.0f);
  if (!p) return true;
  if (kind == 1)
    Textures(*p, {"effect\\sonic_wave1.tga", "effect\\sonic_wave2.tga", "effect\\sonic_wave3.tga",
                  "effect\\sonic_wave4.tga"});
  else
    Texture(*p, "effect\\purpleslash.tga");
  // Set here and not in SlashRings, so the purple slash, which shares that helper, keeps the
  // offset it was created with.
  p->offset = e.targetPos;
  SlashRings(e, *p, 0, 0, static_cast<uint8_t>(kind));
  return true;
}

bool LaunchPurpleSlash(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_SLIDING_WAVE, "effect\\purpleslash.tga", 0.0f);
  if (!p) return true;
  // One draw for the whole slash. Drawing it per ring would break the one-frame spacing that
  // SlashRings keeps between the rings.
  const int shift = R(e, 6);
  // The first argument is the start angle here, whereas ShowSonicWave passes its first argument as
  // the mode and fixes the angle at 0.
  SlashRings(e, *p, shift, static_cast<int16_t>(a.I(0)), 0);
  return true;
}

// --- valentine sprites (primitive 5)

bool ShowValentine(CTovEffect& e, const TovArgs& a) {
  if (!At(e, 0)) return true;
  FollowOwner(e);
  EffectSoundInPlace(e, "effect\\vallentine.wav");
  CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE);
  if (!p) return true;
  const int kind = a.I(0);
  p->flags |= 0x200;
  p->life = e.GetDuration();
  p->posAdjust.y = 0.0f;
  p->frameDelay = 2;
  p->loop = 0;
  // Stays 0 except for kind 1: kinds 0 and 1 share one pair of files and differ only in the action
  // they play.
  int action = 0;
  switch (kind) {
    case 0:
    case 1:
      p->SetSprite("이팩트\\vallentine.spr", "이팩트\\vallentine.act");
      action = kind;
      break;
    case 2: p->SetSprite("이팩트\\05vallentine.spr", "이팩트\\05vallentine.act"); break;
    // This case and the default one raise the frame delay from the 2 set above to 4.
    case 3:
      p->SetSprite("이팩트\\fast.spr", "이팩트\\fast.act");
      p->frameDelay = 4;
      break;
    // Takes every value outside 0 to 3, negative ones included, and is the only case that changes
    // drawFlags.
    default:
      p->drawFlags |= 0x200;
      p->SetSprite("이팩트\\qy2effect.spr", "이팩트\\qy2effect.act");
      p->frameDelay = 4;
      break;
  }
  p->SetAction(action, 16, 1);
  p->CopyToParts();
  return true;
}

// --- volleys of streaks (primitive 69)

struct Volley {
  // Upper bound of the frames on which Streaks builds a primitive. A volley is thus several
  // primitives of four streaks each, not a single launch.
  int lastFrame;
  // The starting age is ageBase minus a draw below ageRange: ShowSharpShooting gets -45 to -64,
  // ShowArrowVulcan -30 to -139, which spreads its streaks over a longer time.
  int ageBase, ageRange;
  float heightBase, heightStep;
  // 0 means a fixed height with no random draw; otherwise the draw is multiplied by heightStep.
  int heightRange;
  // These scale draws of 0 to 99. For ShowSharpShooting the reach is 8 to 11.96 and the radius the
  // target distance plus 0 to 59.4.
  float reachBase, reachStep, spreadStep;
  float tail;
};

void Streaks(CTovEffect& e, const Volley& v) {
  FollowOwner(e);
  if (!Within(e, 0, v.lastFrame)) return;
  CEffectPrim* p = Textured(e, PRIM_PENTA_BEAM, "effect\\alpha_center.tga", 0.0f);
  if (!p) return;
  p->offset = e.targetPos;
  // Distance and direction are taken once per primitive, so its four streaks run parallel and
  // differ only in their random offsets.
  const float d = DistanceToTarget(e);
  const int dir = TargetDirection(e);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.ringFrame = v.ageBase - R(e, v.ageRange);
    r.startAngle = static_cast<int16_t>(dir);
    // From 0 to 14.85. The same value is kept in the ring and used below as the distance the start
    // point is moved back.
    r.pointHeight[1] = 0.15f * F(R(e, 100));
    // Scatters the start over a square round the effect, from -4 to +3.92 on x and likewise on z.
    const float x = e.pos.x - 4.0f + 0.08f * F(R(e, 100));
    const float z = e.pos.z - 4.0f + 0.08f * F(R(e, 100));
    const float back = r.pointHeight[1];
    // Moves the start against the flight direction. With direction 0 and a back of 10, x drops by
    // 10 and z is unchanged; with direction 90 it is z that drops.
    r.point[0] = C3dVector(x - CosDeg(dir) * back, e.pos.y, z - SinDeg(dir) * back);
    r.point[1] = r.point[0];
    r.height = v.heightBase + v.heightStep * F(v.heightRange > 0 ? R(e, v.heightRange) : 0);
    r.pointHeight[0] = v.reachBase + v.reachStep * F(R(e, 100));
    // The target distance is the minimum, and the spread only ever adds to it.
    r.radius = d + v.spreadStep * F(R(e, 100));
    r.pointHeight[4] = v.tail;
  }
}

bool ShowSharpShooting(CTovEffect& e, const TovArgs&) {
  // The values follow the field order of Volley. The heightRange of 0 keeps the height at 0.05.
  Streaks(e, {3, -45, 20, 0.05f, 0.0f, 0, 8.0f, 0.04f, 0.6f, 2.0f});
  return true;
}

bool ShowArrowVulcan(CTovEffect& e, const TovArgs&) {
  // Height is 0.02 plus 0.008 times 0 to 10, so 0.02 to 0.10. More launch frames and a wide age
  // range make this the longer and looser volley.
  Streaks(e, {8, -30, 110, 0.02f, 0.008f, 11, 4.0f, 0.06f, 0.3f, 3.0f});
  return true;
}

// --- the storm column (primitive 103)

bool LaunchStorm(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_SPIRAL_STACK, a.S(0), 0.0f);
  if (!p) return true;
  const int kind = a.I(1);
  PrimRing& r = Fresh(*p, 0);
  r.startAngle = static_cast<int16_t>(R(e, 360));
  r.pointFlag[4] = static_cast<uint8_t>(kind);
  // Kind 10 is the one variant with its own shape: lower (14 against 40), with radius 0 and 70
  // instead of 50 in pointHeight[0]. The remaining kinds share the other values and differ only
  // through pointFlag[4].
  const bool low = kind == 10;
  r.height = low ? 14.0f : 40.0f;
  r.radius = low ? 0.0f : 2.0f;
  r.pointHeight[0] = low ? 70.0f : 50.0f;
  r.pointHeight[1] = 5.0f;
  r.pointFlag[0] = low ? 14 : 10;
  r.pointFlag[5] = low ? 1 : 0;
  return true;
}

// --- white lights (primitives 109 and 111)

bool LaunchWhiteLightColumn(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_SCREEN_SWEEP, a.S(0), 0.0f);
  if (!p) return true;
  PrimRing& r = Fresh(*p, 0);
  r.radius = 2.5f;
  // The target's height is kept in slot 10, clear of slots 0 to 3, which the loop below fills with
  // random angles.
  r.pointHeight[10] = e.targetPos.y;
  for (int i = 0; i < 4; ++i) r.pointHeight[i] = F(R(e, 360));
  r.point[1].x = 0.0f;
  r.point[2] = C3dVector(-30.0f, -40.0f, 0.0f);
  return true;
}

bool LaunchLightPillars(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_DRIFT_SPARKS, a.S(0), 0.0f);
  if (!p) return true;
  const int kind = a.I(1);
  // Only two rings are set up here, unlike the four of most launches in this group.
  for (int k = 0; k < 2; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.height = 0.07f;
    r.radius = 1.0f + 0.1f * F(R(e, 11));
    r.point[2] = r.point[0] = r.point[3] = e.targetPos;
    for (int i = 0; i < 12; ++i) r.pointHeight[i] = F(R(e, 360));
    // Kind 2 gives a fixed 4, kind 3 a draw of 1 to 3, the rest 0. Only kind 3 uses up a random
    // number.
    r.pointHeight[15] = kind == 2 ? 4.0f : kind == 3 ? F(1 + R(e, 3)) : 0.0f;
  }
  return true;
}

// --- the shield boomerang (primitive 116)

bool ShowShieldBoomerang(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (At(e, 0)) EffectSoundInPlace(e, "effect\\cru_shield boomerang.wav");
  const int f = e.frameCount;
  // Passes frames 0, 3, 6, 9 and 12, so a full run launches five glows, each from its own random
  // angle. The sound above belongs to frame 0 alone.
  if (f < 0 || f > 12 || f % 3 != 0) return true;
  CEffectPrim* p = Textured(e, PRIM_GLIDE_GLOW, a.S(0), 0.0f);
  if (!p) return true;
  const int angle = R(e, 360);
  PrimRing& r = Fresh(*p, 0);
  // Places the start 37.5 away, opposite to the drawn angle: angle 0 gives x - 37.5, angle 90
  // gives z - 37.5. The same angle is stored in startAngle, and the two have to stay in agreement.
  r.point[0] = C3dVector(e.pos.x - 37.5f * CosDeg(angle), e.pos.y - 8.0f, e.pos.z - 37.5f * SinDeg(angle));
  r.radius = 5.0f;
  r.alpha = 25;
  r.startAngle = static_cast<int16_t>(angle);
  r.pointHeight[1] = 2.5f;
  // Starts at 1 because ring 0 has just been filled; calling Fresh on it again would undo the
  // values above.
  for (int k = 1; k < 4; ++k) Fresh(*p, k);
  return true;
}

// --- wind primitives on the owner (119, 120, 122, 125, 126)

CEffectPrim* Wind(CTovEffect& e, int32_t kind, const char* texture) {
  // A null texture means that the caller deals with textures itself, as LaunchEnergyBurst does. A
  // null result means that no primitive was made, and each caller then leaves at once.
  CEffectPrim* p = texture ? Textured(e, kind, texture, 0.0f) : Standard(e, kind, 0.0f);
  if (!p) return nullptr;
  p->offset = e.targetPos;
  p->pos = e.pos;
  return p;
}

bool LaunchWindSpell(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Wind(e, PRIM_FLYING_SQUARE, a.S(0));
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    // The ages run -3, -2, -1, 0, so ring 3 leads and the others trail it by one frame each.
    r.ringFrame = k - 3;
    r.radius = 20.0f;
    r.point[0] = Chest(e, true);
    // Here tilt holds the ring's number, 0 to 3, and not the steps of 45 that IvyArcs puts in the
    // same field.
    r.tilt = static_cast<int16_t>(k);
    r.pointHeight[1] = 0.8f;
  }
  return true;
}

bool LaunchEnergyBurst(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Wind(e, PRIM_EFFECT_EMITTER, nullptr);
  if (!p) return true;
  // An assignment, not an added bit: whatever drawFlags held after Wind is replaced.
  p->drawFlags = 1;
  p->AllocTextures(0);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.ringFrame = k - 3;
    r.point[0] = Chest(e, true);
    r.pointHeight[1] = 0.8f;
    r.pointFlag[0] = static_cast<uint8_t>(a.I(0));
  }
  return true;
}

bool LaunchWindKick(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Wind(e, PRIM_HOMING_SQUARE, a.S(0));
  if (!p) return true;
  const int kind = a.I(1);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.point[0] = Chest(e, false);
    r.tilt = static_cast<int16_t>(k);
    r.pointHeight[1] = 2.0f;
    r.radius = 25.0f;
    // Two independent switches come from one kind: 4 sets this flag, 1 sets the next one, 5 sets
    // both and other kinds neither.
    r.pointFlag[3] = static_cast<uint8_t>(kind == 4 || kind == 5 ? 3 : 0);
    r.pointFlag[2] = static_cast<uint8_t>(kind == 1 || kind == 5 ? 1 : 0);
  }
  return true;
}

bool LaunchWindBlade(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Wind(e, PRIM_HOMING_SQUARE_SPREAD, a.S(0));
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    // From 10 to 15 in steps of 0.5, drawn anew for each ring; pointHeight[1] below varies from
    // 1.0 to 3.0 in the same way.
    r.radius = 10.0f + 0.5f * F(R(e, 11));
    r.point[0] = Chest(e, false);
    r.tilt = static_cast<int16_t>(k);
    r.pointHeight[1] = 1.0f + 0.1f * F(R(e, 21));
    r.pointFlag[2] = static_cast<uint8_t>(a.I(1));
    r.pointFlag[3] = 1;
  }
  return true;
}

bool LaunchWindRelease(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  const int f = e.frameCount;
  // This range also guards the index into kShift, which has five rows for frames 0 to 4. Widening
  // one requires widening the other.
  if (f < 0 || f > 4) return true;
  CEffectPrim* p = Wind(e, PRIM_ROLLING_SQUARE, a.S(0));
  if (!p) return true;
  // Offsets on x and z by frame: the first burst is centred, the next four lie 5 to either side on
  // x and then on z.
  static constexpr float kShift[5][2] = {{0, 0}, {5, 0}, {-5, 0}, {0, 5}, {0, -5}};
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.ringFrame = k - 3;
    r.radius = 20.0f;
    // Drawn per ring, so the four rings of one burst lie at pos.y - 10 to pos.y - 6.
    const float y = e.pos.y - 10.0f + F(R(e, 5));
    r.point[0] = C3dVector(e.pos.x + kShift[f][0], y, e.pos.z + kShift[f][1]);
    r.startAngle = static_cast<int16_t>(R(e, 360));
    r.tilt = static_cast<int16_t>(k);
    r.pointHeight[1] = 1.5f;
    r.pointFlag[3] = 1;
  }
  return true;
}

// --- the open blue rings (primitive 121)

CEffectPrim* BlueRings(CTovEffect& e, const char* texture) {
  // Null on all frames but 0, which lets ShowBlueWindRing test the result in place of the frame.
  if (!At(e, 0)) return nullptr;
  CEffectPrim* p = Textured(e, PRIM_POINT_RING_WALL, texture, 4.0f);
  if (!p) return nullptr;
  p->offset = e.targetPos;
  p->posAdjust = e.stepVec;
  // An effect with no vertical step gets radii one unit larger: 3.4, 3.6, 3.8 against 2.4, 2.6,
  // 2.8.
  const bool still = e.stepVec.y == 0.0f;
  // Clears all four rings first, because the loop below fills three and the fourth has to be left
  // at its defaults.
  for (int k = 0; k < 4; ++k) Ring(*p, k) = PrimRing{};
  for (int k = 0; k < 3; ++k) {
    PrimRing& r = Fresh(*p, k);
    // 315 of 360 leaves a gap of 45 in each ring; the start angles 0, 90 and 180 put the gaps in
    // different places.
    r.arcSpan = 315;
    r.height = 13.0f - 2.0f * F(k);
    r.startAngle = static_cast<int16_t>(90 * k);
    r.tilt = static_cast<int16_t>(55 - 5 * k);
    r.radius = (still ? 3.4f : 2.4f) + 0.2f * F(k);
  }
  return p;
}

bool LaunchWindRing(CTovEffect& e, const TovArgs& a) {
  BlueRings(e, a.S(0));
  return true;
}

bool ShowBlueWindRing(CTovEffect& e, const TovArgs&) {
  // The variant is set after BlueRings has returned, since that function resets the rings while
  // building them. The bound of 3 matches the rings it fills.
  if (CEffectPrim* p = BlueRings(e, "effect\\ring_blue.tga"))
    for (int k = 0; k < 3; ++k) Ring(*p, k).variant = 99;
  return true;
}

// --- item pictures round the player (primitive 123)

bool ShowPotionThrow(CTovEffect& e, const TovArgs& a) {
  const EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
  // Runs before the frame test, so the effect's position keeps up with the player on later calls
  // too, while the pictures are laid out once, on frame 0.
  if (fx && fx->owners) e.pos = fx->owners->PlayerPosition();
  if (!At(e, 0)) return true;
  const int kind = a.I(0);
  static constexpr const char* kBottles[3] = {"유저인터페이스\\item\\화염병.bmp", "유저인터페이스\\item\\염산병.bmp",
                                              "유저인터페이스\\item\\알코올.bmp"};
  // The random bottle is drawn only for kinds other than 0 and 1, and once per launch, so the four
  // pictures of a launch show the same item.
  const char* texture = kind == 0   ? "유저인터페이스\\item\\하얀허브.bmp"
                        : kind == 1 ? "유저인터페이스\\item\\화이트슬림포션.bmp"
                                    : kBottles[R(e, 3)];
  CEffectPrim* p = Textured(e, PRIM_DRIFT_MOTES, texture, 1.0f);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.pointHeight[7] = 3.0f;
    r.arcSpan = static_cast<int16_t>(R(e, 360));
    // Holds a time and not an angle: 50 frames before the effect's end, for example 150 for a
    // duration of 200.
    r.startAngle = static_cast<int16_t>(e.GetDuration() - 50);
    const float x = e.pos.x + F(R(e, 160) - 80);
    const float z = e.pos.z + F(R(e, 160) - 80);
    // Asked at each picture's own x and z, so the pictures follow uneven ground; without a scene
    // the ground counts as 0.
    const float ground = fx && fx->scene ? fx->scene->GroundHeight(x, z) : 0.0f;
    // The y lies 5 to 70 below the ground value in number.
    r.point[0] = C3dVector(x, ground - 5.0f - F(R(e, 66)), z);
    for (int i = 0; i < 4; ++i) r.pointHeight[i] = F(R(e, 360));
    r.radius = 3.0f + 0.1f * F(R(e, 11));
    r.pointHeight[8] = F(R(e, 360));
    r.pointFlag[2] = 7;
  }
  return true;
}

// --- the coloured column (primitive 172)

bool ShowScreenTint(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  Lasting(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_FLASH_SQUARE, "effect\\white02.bmp", 1.0f);
  if (!p) return true;
  p->drawFlags |= 0x200;
  // The arguments come in the order blue, green, red, each cut to its low byte, so that no colour
  // can spill into its neighbour.
  const uint32_t blue = static_cast<uint32_t>(a.I(1)) & 0xFF, green = static_cast<uint32_t>(a.I(2)) & 0xFF,
                 red = static_cast<uint32_t>(a.I(3)) & 0xFF;
  // Packs red above green above blue and leaves the top byte 0. Blue 255, green 128 and red 0 give
  // 255 + 32768 = 33023.
  p->argb = blue + 256u * green + 65536u * red;
  // All four rings are reset, although only ring 0 is used, so the other three hold plain
  // defaults.
  for (int k = 0; k < 4; ++k) Ring(*p, k) = PrimRing{};
  PrimRing& r = Fresh(*p, 0);
  r.pointFlag[10] = static_cast<uint8_t>(a.I(0));
  return true;
}

}  // namespace

// The routines have internal linkage, so the pointers handed over here are the only way to reach
// them from other source files.
void RegisterWindWaterRoutines(SkillRoutines& r) {
  r.Register("LaunchIvy", LaunchIvy);
  r.Register("LaunchIvyRing", LaunchIvyRing);
  r.Register("ShowWaterfallA", ShowWaterfallA);
  r.Register("LaunchWaterDrops", LaunchWaterDrops);
  r.Register("ShowSonicWave", ShowSonicWave);
  r.Register("LaunchPurpleSlash", LaunchPurpleSlash);
  r.Register("ShowValentine", ShowValentine);
  r.Register("ShowSharpShooting", ShowSharpShooting);
  r.Register("ShowArrowVulcan", ShowArrowVulcan);
  r.Register("LaunchStorm", LaunchStorm);
  r.Register("LaunchWhiteLightColumn", LaunchWhiteLightColumn);
  r.Register("LaunchLightPillars", LaunchLightPillars);
  r.Register("ShowShieldBoomerang", ShowShieldBoomerang);
  r.Register("LaunchWindSpell", LaunchWindSpell);
  r.Register("LaunchEnergyBurst", LaunchEnergyBurst);
  r.Register("LaunchWindKick", LaunchWindKick);
  r.Register("LaunchWindBlade", LaunchWindBlade);
  r.Register("LaunchWindRelease", LaunchWindRelease);
  r.Register("LaunchWindRing", LaunchWindRing);
  r.Register("ShowBlueWindRing", ShowBlueWindRing);
  r.Register("ShowPotionThrow", ShowPotionThrow);
  r.Register("ShowScreenTint", ShowScreenTint);
}
