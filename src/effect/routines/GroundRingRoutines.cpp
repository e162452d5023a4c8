// Routines of the rings on and under the owner: closed spinning rings, the
// grand cross, element spheres, ring columns, sprites turned toward the
// launch point, shock-wave crosses, slash fans, cloud rings, sparkles, the
// teleport and portal rings, a late flash column and the ground billboards.
// Each runs once per logic frame of its effect, launches its primitives on
// the frames named and fills their ring records.
#include <algorithm>
#include <cmath>

#include "effect/primitives/EffectPrim.h"
#include "effect/routines/RingSteps.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"
#include "resource/ActRes.h"

using namespace tov_steps;
using namespace ring_steps;

namespace {

float F(int v) { return static_cast<float>(v); }
// Narrows to the 16-bit fields of a ring record; callers must pass values that fit, as the angles
// here do.
int16_t S16(int v) { return static_cast<int16_t>(v); }

// Each ring on, at age 0, a full circle at alpha 0 with cleared segments
// and its first point on the ground plane.
void FullRings(CEffectPrim& p) {
  for (PrimRing& r : p.ring) {
    // Clears the segment arrays, so a caller that wants segment values has to write them after
    // FullRings, as FlameRings does.
    ClearSegments(r);
    r.active = 1;
    r.ringFrame = 0;
    r.arcSpan = 360;
    r.alpha = 0;
    r.point[0].y = 0.0f;
  }
}

// --- closed spinning rings

bool LaunchRingSpin(CTovEffect& e, const TovArgs& a) {
  // Runs ahead of the frame test so the position is taken from the owner on every frame, while the
  // launch below happens once.
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = RingPrim(e, PRIM_WAVE_RINGS, {a.S(0)}, 0.0f);
  if (!p) return true;
  FullRings(*p);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.tilt = 90;
    r.height = 40.0f - F(k);
    // Spreads the rings a quarter turn apart: 180, 270, 0 and 90. The remainder turns the 360 of k
    // = 2 into 0. Height and radius drop slightly with k (40 to 37, 8.0 to 7.7), so the rings do
    // not coincide.
    r.startAngle = S16((180 + 90 * k) % 360);
    r.radius = 8.0f - 0.1f * F(k);
  }
  return true;
}

// --- the grand cross

bool ShowGrandCross(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  const int v = a.I(1);
  EffectSoundInPlace(e, "effect\\cru_grand cross.wav");
  // Variant 1 changes the size along with the texture, 12 against 1; any other value takes the
  // white ring.
  CEffectPrim* p = v == 1 ? RingPrim(e, PRIM_ARC_RIBBONS, {"effect\\ring_black.tga"}, 12.0f)
                          : RingPrim(e, PRIM_ARC_RIBBONS, {"effect\\ring_white.tga"}, 1.0f);
  if (!p) return true;
  // Four arcs of 90 degrees at these angles close a full circle. In kEnds the second value of each
  // row equals the first of the next, and the last leads back to the first row, so neighbouring
  // arcs match where they meet. Reordering one table without the other breaks that.
  static constexpr int16_t kSpins[4] = {180, 90, 0, 270};
  static constexpr uint8_t kEnds[4][2] = {{23, 23}, {23, 233}, {233, 233}, {233, 23}};
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.ringFrame = 0;
    r.arcSpan = 90;
    r.height = 120.0f;
    r.alpha = S16(a.I(0));
    r.radius = 19.9f;
    r.tilt = 90;
    // The variant is stored in each record as one byte, next to the alpha taken from the first
    // argument.
    r.pointFlag[4] = static_cast<uint8_t>(v);
    r.startAngle = kSpins[k];
    r.pointFlag[0] = kEnds[k][0];
    r.pointFlag[1] = kEnds[k][1];
  }
  return true;
}

bool LaunchCrossRings(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = RingPrim(e, PRIM_OPEN_BOX, {a.I(0) == 1 ? "effect\\ring_black.tga" : "effect\\ring_yellow.tga"},
                            1.0f);
  if (!p) return true;
  for (int k = 0; k < 2; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.ringFrame = 0;
    r.height = 60.0f;
    r.alpha = 0;
    r.pointHeight[0] = 24.0f;
    r.pointHeight[1] = 3.2f;
    r.pointHeight[2] = 0.0f;
    // Two records at 0 and 90 degrees form the cross; the other two are switched off after the
    // loop.
    r.startAngle = S16(90 * k);
  }
  p->ring[2].active = p->ring[3].active = 0;
  return true;
}

// --- element spheres

// The whole number of spheres the count c asks for: 0..5 (none for a count
// that is not a number).
int SphereCount(float c) {
  // Written as a negated comparison so that a NaN, which fails every comparison, also gives 0. The
  // cap is tested before the cast, because converting a float too large for an int is undefined. A
  // count of 2.9 gives 2.
  if (!(c >= 1.0f)) return 0;
  return c >= 5.0f ? 5 : static_cast<int>(c);
}

const char* SphereTexture(int kind) {
  switch (kind) {
    case 4: return "effect\\RL_richs_coin_B\\rcoin1.bmp";
    case 10: return "effect\\fire-1.bmp";
    case 11: return "effect\\lightning-1.bmp";
    case 12: return "effect\\water-1.bmp";
    case 13: return "effect\\stone-1.bmp";
    default: return "effect\\thunder_center.bmp";
  }
}

bool LaunchElementOrb(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  const int kind = a.I(0);
  // For this effect targetPos.x carries the number of spheres and not a coordinate, so it must be
  // set to the count before frame 0.
  const float c = e.targetPos.x;
  const int n = SphereCount(c);
  for (int i = 0; i < n; ++i) {
    // Each sphere is a primitive of its own using ring record 0. If a launch fails, the spheres
    // already placed stay and the effect goes on.
    CEffectPrim* p = RingPrim(e, PRIM_ORBIT_ORB, {}, 1.0f);
    if (!p) return true;
    PrimRing& r = p->ring[0];
    r.active = 1;
    for (int s = 0; s < 6; ++s) r.pointHeight[s] = F(R(e, 360));
    const float left = c - F(i);  // spheres still to place, this one included
    if (kind == 1) {
      r.pointHeight[6] = 72.0f * F(i);
      r.pointHeight[7] = -14.0f;
      r.radius = 1.3f;
      r.pointHeight[10] = 1.0f;
      r.pointFlag[0] = 0;
    } else if (kind == 3 || kind == 4) {
      // Up to 5 spheres share the circle evenly: a count of 3 gives 0, 120 and 240. Above 5 there
      // are still five spheres, at steps of 72. The loop runs only when c is at least 1, so the
      // division is never by zero.
      r.pointHeight[6] = c <= 5.0f ? 360.0f * F(i) / c : 72.0f * F(i);
      r.pointHeight[7] = -15.0f;
      // Beyond five, larger spheres stand for two. A count of 7 leaves 7, 6, 5, 4 and 3, so the
      // first two get radius 2 and the other three radius 1: 2 * 2 + 3 = 7.
      r.radius = c > 5.0f && left >= 6.0f ? 2.0f : 1.0f;
      r.pointHeight[10] = 0.0f;
      r.pointFlag[0] = 1;
    } else {
      r.pointHeight[6] = 72.0f * F(i);
      r.pointHeight[7] = -15.0f;
      r.radius = 2.0f;
      r.pointHeight[10] = 0.0f;
      r.pointFlag[0] = 0;
      // The same counting in a style byte instead of a radius. Above 10, a count of 12 gives 21 to
      // the first two spheres (12 and 11 left) and 20 to the rest; from above 5 up to 10, the
      // spheres with 6 or more left get 20 and the others keep 0.
      if (c > 10.0f)
        r.pointFlag[0] = left >= 11.0f ? 21 : 20;
      else if (c > 5.0f && left >= 6.0f)
        r.pointFlag[0] = 20;
      if (kind >= 10) {
        // The base angle is at most 288 and the draw is below 360, so the sum stays under 720 and
        // one subtraction brings it back into a single turn.
        r.pointHeight[6] += F(R(e, 360));
        if (r.pointHeight[6] >= 360.0f) r.pointHeight[6] -= 360.0f;
        // Replaces the style chosen from the count above, so for these kinds the count affects
        // just how many spheres appear. The radius of 2 is replaced as well.
        r.pointFlag[0] = static_cast<uint8_t>(kind);
        r.radius = 6.0f;
        p->texCount = 1;
      }
    }
    r.pointHeight[8] = F(R(e, 360));
    r.alpha = 0;
    r.ringFrame = 0;
    Texture(*p, SphereTexture(kind));
  }
  return true;
}

// --- one ring column

bool LaunchRingColumn(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = RingPrim(e, PRIM_RING_COLUMN, {a.S(0)}, F(a.I(1)));
  if (!p) return true;
  PrimRing& r = OnlyFirstRing(*p);
  ClearSegments(r);
  r.ringFrame = 0;
  r.arcSpan = 360;
  r.height = 15.0f;
  r.startAngle = S16(R(e, 360));
  // The starting alpha is random too, so columns launched together do not look alike.
  r.alpha = S16(R(e, 100));
  r.radius = 2.6f;
  r.tilt = 80;
  return true;
}

// --- sprites turned toward the launch point

struct BurstLook {
  int kind;
  const char* spr;
  const char* act;
};

// Searched by kind, so the rows need no order and the kinds may have gaps. A new kind needs a row
// here to get a sprite.
constexpr BurstLook kBurstLooks[] = {
    {0, "이팩트\\침투경_.spr", "이팩트\\침투경_.act"},
    {1, "이팩트\\wink.spr", "이팩트\\wink.act"},
    {2, "이팩트\\fvoice.spr", "이팩트\\fvoice.act"},
    {12, "이팩트\\헌드레드스피어.spr", "이팩트\\헌드레드스피어.act"},
};

bool ShowSpriteBurst(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  const int kind = a.I(0);
  if (kind == 0) EffectSoundInPlace(e, "effect\\mon_침투경.wav");
  CEffectPrim* p = RingPrim(e, PRIM_PLACED_SPRITE, {}, 1.0f, 1);
  if (!p) return true;
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.height = 0.0f;
  r.point[2] = e.targetPos;
  // A kind without a row leaves the sprite unset; the code below still sets the action and the
  // remaining fields.
  for (const BurstLook& look : kBurstLooks)
    if (look.kind == kind) p->SetSprite(look.spr, look.act);
  // Kind 0 is larger, partly transparent and faster, with 2 frames per image against 6. The other
  // kinds have looping switched off and one more flag added to those the primitive already has.
  if (kind == 0) {
    p->alpha = 200.0f;
    p->frameDelay = 2;
    p->size = 2.5f;
  } else {
    p->frameDelay = 6;
    p->size = 1.0f;
    p->loop = 0;
    p->flags |= 0x200;
  }
  p->drawFlags |= 0x200;
  static constexpr int kActions[4] = {0, 1, 2, 3};
  // The action is picked by the owner's facing toward the launch point, one of four. It is set
  // after SetSprite, since action numbers refer to the loaded animation.
  p->SetAction(ByFacing(FacingFromLaunchPoint(e), kActions), 16, 1);
  p->CopyToParts();
  for (size_t k = 1; k < 4; ++k) p->ring[k].active = 0;
  return true;
}

// --- shock-wave crosses

bool ShowShockwave(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = RingPrim(e, PRIM_LIGHT_RAYS, {"effect\\shockwave_c.bmp"}, 1.0f);
  // Raises the effect 9 units once, on the launch frame. It stands before the null test, so the
  // position ends up the same whether or not the launch worked.
  e.pos.y -= 9.0f;
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.ringFrame = 0;
    r.radius = 100.0f;
    // The four rays stand a quarter turn apart from the given angle: 45 gives 45, 135, 225 and
    // 315. The sum is not wrapped at 360.
    r.tilt = S16(a.I(0) + 90 * k);
    r.alpha = 0;
  }
  return true;
}

// --- the demonstration sprite

bool ShowDemonstration(CTovEffect& e, const TovArgs&) {
  // The frame test comes before FollowOwner here, so this routine calls it on frame 0 alone; the
  // sprite's point is then fixed from that position.
  if (!At(e, 0)) return true;
  FollowOwner(e);
  CEffectPrim* p = Launch(e, PRIM_ANCHORED_SPRITE);
  if (!p) return true;
  p->life = e.GetDuration();
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.ringFrame = 0;
  r.height = 0.0f;
  p->size = 1.2f;
  // One unit above the effect's position, copied as a value: later changes to e.pos do not reach
  // it.
  r.point[2] = C3dVector(e.pos.x, e.pos.y - 1.0f, e.pos.z);
  r.pointFlag[4] = 0;
  p->alpha = 200.0f;
  p->SetSprite("이팩트\\데몬스트레이션.spr", "이팩트\\데몬스트레이션.act");
  p->frameDelay = 4;
  p->SetAction(0, 16, 0);
  p->CopyToParts();
  for (size_t k = 1; k < 4; ++k) p->ring[k].active = 0;
  return true;
}

// --- slash fans toward the launch point

bool ShowSlashTrail(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  // Nothing is launched until frame 40, so an effect that ends sooner shows no slash.
  if (!At(e, 40)) return true;
  CEffectPrim* p = RingPrim(e, PRIM_GROUND_STRIPS, {"effect\\slash01.tga"}, 1.0f, 1 | 0x200);
  e.pos.y -= 9.0f;
  if (!p) return true;
  const bool right = a.I(0) != 0;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.ringFrame = 0;
    r.radius = 100.0f;
    r.height = 1.0f;
    // The four strips lie side by side at 15, 17.5, 20 and 22.5 to one side, or at the same
    // distances with a minus sign on the other. They share one heading, so they stay parallel.
    r.pointHeight[0] = right ? 15.0f + 2.5f * F(k) : -15.0f - 2.5f * F(k);
    r.tilt = S16(HeadingToLaunchPoint(e));
    r.alpha = 0;
  }
  return true;
}

// --- cloud rings

bool LaunchCloudPuff(CTovEffect& e, const TovArgs& a) {
  if (!At(e, 0)) return true;
  const int kind = a.I(1);
  FollowOwner(e);
  CEffectPrim* p = RingPrim(e, PRIM_PENTA_PRISM, {a.S(0)}, 1.0f);
  if (!p) return true;
  // The kind sorts into three height classes: high, low and the middle one for everything else.
  // Alpha and rise are chosen separately, so kind 11 is high yet starts at alpha 0, and kind 10
  // has middle heights but a much shorter rise.
  const bool high = kind == 1 || kind == 11;
  const bool low = kind == 2 || kind == 12 || kind == 13;
  const int16_t alpha = low ? 30 : kind == 10 ? 25 : kind == 11 ? 0 : 40;
  const C3dVector rise = kind == 10 ? C3dVector(-15.0f, -60.0f, -15.0f) : C3dVector(-70.0f, -300.0f, -70.0f);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    // The fourth record starts at age 180 while the others start at 0, so it is well ahead of them
    // in its course.
    r.ringFrame = k == 3 ? 180 : 0;
    r.radius = 0.0f;
    r.startAngle = S16(25 * k);
    r.point[1] = e.pos;
    r.pointFlag[0] = static_cast<uint8_t>(kind);
    r.alpha = alpha;
    // Heights for the first three records are 4, 6, 8 when high, 1, 1.5, 2 when low and 2, 3, 4
    // otherwise. The fourth repeats the first one's value.
    if (k < 3)
      r.height = high ? 4.0f + 2.0f * F(k) : low ? 1.0f + 0.5f * F(k) : 2.0f + F(k);
    else
      r.height = high ? 4.0f : low ? 1.0f : 2.0f;
    // Keeps a copy of the starting height, so it can still be read if height changes later.
    r.pointHeight[0] = r.height;
    // Overwrites the effect's own target with a point far above it, so the earlier target is gone
    // after this. The value is the same in each turn of the loop.
    e.targetPos = C3dVector(e.pos.x + rise.x, e.pos.y + rise.y, e.pos.z + rise.z);
    r.point[3] = e.targetPos;
  }
  return true;
}

// --- the healing sparkle ring

bool ShowHealSparkle(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "_heal_effect.wav", 150.0f);
  CEffectPrim* p = RingPrim(e, PRIM_PULSE_GLOW, {"effect\\pikapika2.bmp"}, 0.0f);
  if (!p) return true;
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.ringFrame = 0;
  r.radius = 10.0f;
  r.alpha = 0;
  // Twelve units above the position, as y grows downward.
  r.point[0] = C3dVector(e.pos.x, e.pos.y - 12.0f, e.pos.z);
  r.pointHeight[6] = 0.02f;
  r.arcSpan = S16(R(e, 360));
  r.pointFlag[0] = 0;
  r.pointFlag[2] = 1;
  r.pointHeight[8] = F(R(e, 360));
  // The unused records are switched off and also given alpha 0.
  for (size_t k = 1; k < 4; ++k) {
    p->ring[k].active = 0;
    p->ring[k].alpha = 0;
  }
  return true;
}

// --- teleport and portal rings

struct FlameRing {
  float height;
  int16_t spin;  // -1: a random spin
  float radius;
  int16_t tilt, hold;
};

// Shared by the teleport and the portal. Taking the table by reference to an array of exactly four
// makes the compiler reject one of another length, which the loop relies on.
void FlameRings(CTovEffect& e, const char* wave, float waveHeight, const char* texture, const FlameRing (&rings)[4],
                uint8_t segment) {
  FollowOwner(e);
  if (!At(e, 0)) return;
  EffectSoundInPlace(e, wave, waveHeight);
  CEffectPrim* p = RingPrim(e, PRIM_FLAME_RING, {texture}, 4.0f);
  if (!p) return;
  // Has to come before the loop: it resets the segment flags, and the loop fills them with segment
  // at its end. In the other order that value would be lost.
  FullRings(*p);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    const FlameRing& ring = rings[k];
    r.height = ring.height;
    // A spin of 0 is a real angle, so the test is for negative values. The draw is made just for
    // those rows, which keeps the fixed teleport rings free of random calls.
    r.startAngle = ring.spin >= 0 ? ring.spin : S16(R(e, 360));
    r.radius = ring.radius;
    r.tilt = ring.tilt;
    r.variant = ring.hold;
    std::fill(std::begin(r.pointFlag), std::end(r.pointFlag), segment);
  }
}

bool ShowTeleportRing(CTovEffect& e, const TovArgs& a) {
  // Nested rings a quarter turn apart: the narrowest is the tallest (1.8 wide, 180 high) and the
  // widest the lowest (2.4 and 20). The tilt eases from 90 to 84 along with them.
  static constexpr FlameRing kRings[4] = {
      {180.0f, 270, 1.8f, 90, 58}, {70.0f, 180, 2.0f, 88, 60}, {45.0f, 90, 2.2f, 86, 60}, {20.0f, 0, 2.4f, 84, 60}};
  FlameRings(e, "effect\\EF_Teleportation.wav", 0.0f, a.S(0), kRings, 0);
  return true;
}

bool ShowPortal(CTovEffect& e, const TovArgs&) {
  // Two tall rings at tilt 90 make the column and two low, nearly flat ones (tilt 10 and 5) its
  // base. All four start at random angles and carry the same long hold.
  static constexpr FlameRing kRings[4] = {{30.0f, -1, 3.7f, 90, 1400},
                                          {30.0f, -1, 3.4f, 90, 1400},
                                          {4.0f, -1, 3.6f, 10, 1400},
                                          {4.0f, -1, 3.7f, 5, 1400}};
  FlameRings(e, "effect\\EF_Portal.wav", -150.0f, "effect\\ring_blue.tga", kRings, 2);
  return true;
}

// --- a late flash column

bool LaunchFlashColumn(CTovEffect& e, const TovArgs& a) {
  // The column appears on frame 100, so the effect must last longer than that for it to be seen.
  // Until then the owner is not followed.
  if (!At(e, 100)) return true;
  FollowOwner(e);
  CEffectPrim* p = RingPrim(e, PRIM_FLASH_COLUMN, {a.S(0)}, 1.0f);
  e.pos.y -= 10.0f;
  if (!p) return true;
  PrimRing& r = OnlyFirstRing(*p);
  r.ringFrame = 0;
  r.radius = 8.0f;
  r.alpha = 0;
  r.arcSpan = 360;
  return true;
}

// --- ground billboards

// The height of the owner's head over its feet: 0.29 times the top edge of
// the first clip of its standing motion, less 4; -30 when the owner has no
// such clip (or the product is 0).
float HeadHeight(const CTovEffect& e) {
  const CRenderObject* owner = e.Carrier();
  const CActRes* act = owner ? owner->GetActRes() : nullptr;
  // The motion count is checked before GetMotion(0, 0) and the clip list before front(), so
  // neither is asked for something that is not there.
  if (!act || act->GetMotionCount(0) < 1) return -30.0f;
  const ActMotion& motion = act->GetMotion(0, 0);
  if (motion.clips.empty()) return -30.0f;
  // A top edge of -80 gives -23.2 and so a height of -27.2. Negative values lie above the feet.
  const float product = 0.29f * F(motion.clips.front().y);
  return product == 0.0f ? -30.0f : product - 4.0f;
}

// A negative drop places the mark above the effect. style and rise are passed on as pointFlag[2]
// and pointHeight[10].
struct Billboard {
  float radius;
  float drop;  // pt[2].y = y + drop
  uint8_t style;
  float rise;
  int16_t arcSpan;  // -1: a random span
};

// Kinds 10 to 18 scale their radius by the effect's first parameter when it
// is above 0 (a NaN or a value of 0 or less takes the fixed radius).
float ScaledRadius(float u, float scale, float fixed) { return u > 0.0f ? scale * u : fixed; }

// Turns a kind into its fixed settings. u is the effect's first parameter and head the measured
// head height, which just kind 22 reads. Unknown kinds take the default row.
Billboard BillboardOf(int kind, float u, float head) {
  switch (kind) {
    case 1: return {8.0f, -30.0f, 0, 1.0f, 120};
    case 2: return {10.0f, -10.0f, 2, 0.0f, 135};
    case 3: return {8.0f, -30.0f, 3, 2.0f, 155};
    case 4: return {6.0f, -30.0f, 0, 0.0f, 135};
    // With u = 50 the radius is 35; without a usable u it is 70, the same as u = 100 would give.
    case 10: case 11: return {ScaledRadius(u, 0.7f, 70.0f), 0.0f, 10, 0.0f, -1};
    case 12: return {ScaledRadius(u, 1.2f, 120.0f), 0.0f, 12, 0.0f, -1};
    case 13: return {ScaledRadius(u, 3.0f, 300.0f), 0.0f, 12, 0.0f, -1};
    case 14: return {ScaledRadius(u, 1.0f, 30.0f), 0.0f, 4, 0.0f, -1};
    case 15: return {ScaledRadius(u, 1.0f, 30.0f), 0.0f, 15, 0.0f, -1};
    case 16: return {ScaledRadius(u, 0.9f, 9.5f), 0.0f, 5, 0.0f, -1};
    // Kind 16 made 15 percent smaller, whether scaled or fixed: u = 10 gives 7.65 against 9, and
    // no u gives 8.075 against 9.5.
    case 17: return {0.85f * ScaledRadius(u, 0.9f, 9.5f), 0.0f, 5, 0.0f, -1};
    case 18: return {ScaledRadius(u, 0.9f, 9.0f), 0.0f, 5, 0.0f, -1};
    case 19: return {8.0f, -30.0f, 15, 0.0f, -1};
    case 20: return {2.4f, -27.0f, 0, 0.0f, 135};
    case 21: return {24.0f, -10.0f, 4, 0.0f, 90};
    case 22: return {4.0f, head, 16, 0.0f, 135};
    case 30: return {24.0f, -30.0f, 19, 0.0f, 135};
    case 31: return {2.0f, -30.0f, 0, 0.0f, 135};
    case 32: return {8.0f, -30.0f, 32, 0.0f, -1};
    default: return {5.0f, -10.0f, 2, 0.0f, 135};
  }
}

bool LaunchBillboard(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  const int kind = a.I(1);
  CEffectPrim* p = RingPrim(e, PRIM_SHAPE_SPRITE_MODES, {a.S(0)}, 0.0f);
  if (!p) return true;
  for (size_t k = 1; k < 4; ++k) p->ring[k].active = 0;
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.ringFrame = 0;
  // The owner's animation is looked up for kind 22 alone; other kinds pass 0, which they do not
  // use.
  const Billboard b = BillboardOf(kind, e.param[0], kind == 22 ? HeadHeight(e) : 0.0f);
  r.radius = b.radius;
  r.point[2].y = e.pos.y + b.drop;
  r.pointFlag[2] = b.style;
  r.pointHeight[10] = b.rise;
  // The random span is drawn before the start angle and just for rows marked -1, so the number of
  // draws depends on the kind.
  r.arcSpan = b.arcSpan >= 0 ? b.arcSpan : S16(R(e, 360));
  r.pointHeight[8] = 0.0f;
  r.alpha = 0;
  r.point[0].x = e.pos.x;
  r.point[0].z = e.pos.z;
  r.startAngle = S16(R(e, 360));
  r.pointFlag[0] = 0;
  // Kind 4 is recorded as kind 1, although its radius, rise and span differ. Other kinds are
  // stored as they are, cut to one byte.
  r.pointFlag[4] = static_cast<uint8_t>(kind == 4 ? 1 : kind);
  // Read back from point[2].y, so it must follow that assignment. It is the height of the mark
  // over the effect: a drop of -30 gives 30.
  r.pointHeight[15] = e.pos.y - r.point[2].y;
  return true;
}

}  // namespace

// Names here are the keys under which the routines are registered. The functions are local to this
// file, so one left out of the list cannot be reached from elsewhere.
void RegisterGroundRingRoutines(SkillRoutines& r) {
  r.Register("LaunchRingSpin", LaunchRingSpin);
  r.Register("ShowGrandCross", ShowGrandCross);
  r.Register("LaunchCrossRings", LaunchCrossRings);
  r.Register("LaunchElementOrb", LaunchElementOrb);
  r.Register("LaunchRingColumn", LaunchRingColumn);
  r.Register("ShowSpriteBurst", ShowSpriteBurst);
  r.Register("ShowShockwave", ShowShockwave);
  r.Register("ShowDemonstration", ShowDemonstration);
  r.Register("ShowSlashTrail", ShowSlashTrail);
  r.Register("LaunchCloudPuff", LaunchCloudPuff);
  r.Register("ShowHealSparkle", ShowHealSparkle);
  r.Register("ShowTeleportRing", ShowTeleportRing);
  r.Register("ShowPortal", ShowPortal);
  r.Register("LaunchFlashColumn", LaunchFlashColumn);
  r.Register("LaunchBillboard", LaunchBillboard);
}
