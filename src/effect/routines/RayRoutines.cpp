// Routines of flying notes and splinters, frost rings, the glint sphere, the
// tree, standing rings, fireball volleys, cloud puffs toward the target, ray
// and shock bursts, small sprites round the owner, the white casting rings,
// the digital space copy of the owner, the rising or sinking status icon and
// the flat rings of the fighter. Each runs once per logic frame of its
// effect, launches its primitives on the frames named and fills their ring
// records.
#include <algorithm>
#include <cmath>

#include "effect/core/EffectPorts.h"
#include "effect/routines/RingKit.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/skill/TovLaunchers.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"
#include "3dlib/Surface.h"
#include "world/actors/Actor.h"

using namespace tov_steps;
using namespace ring_kit;

namespace {

// Narrows without a range check. The callers here pass degrees and alphas, which fit 16 bits.
int16_t S16(int v) { return static_cast<int16_t>(v); }
uint8_t U8(int v) { return static_cast<uint8_t>(v); }

// --- notes flying toward the target

bool LaunchMelodyIcons(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  const int f = e.frameCount;
  // One primitive on each of frames 0, 10 and 20, so three notes follow each other. A failed
  // launch only loses its own note, since the routine still returns true.
  if (f != 0 && f != 10 && f != 20) return true;
  CEffectPrim* p = Textured(e, PRIM_MELODY_NOTES, {a.S(0)}, 0.0f);
  if (!p) return true;
  ClearRings(*p);
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.height = 0.8f + 0.01f * F(R(e, 21));
  r.radius = 3.0f + 0.1f * F(R(e, 21));
  r.ringFrame = 0;
  const int tilt = TargetDirection(e);
  r.tilt = S16(tilt);
  r.point[2] = C3dVector(0.0f, -5.0f, 0.0f);
  // Two paths of five headings, slots 0 to 4 and 5 to 9. Each starts straight at the target, bends
  // twice by up to about 45 degrees either way and ends with two fixed headings of 180.
  int turns[10];
  turns[0] = tilt;
  turns[1] = tilt + R(e, 91) - 45;
  turns[2] = tilt + R(e, 91) - 45;
  turns[3] = turns[4] = 180;
  r.pointHeight[12] = 0.0f;
  r.point[0] = C3dVector(0.0f, -5.0f, 0.0f);
  turns[5] = tilt;
  turns[6] = tilt + R(e, 91) - 45;
  turns[7] = tilt + R(e, 91) - 45;
  turns[8] = turns[9] = 180;
  // Jitter can push a heading outside the turn, so it is wrapped here: a tilt of 10 with a jitter
  // of -45 gives -35, stored as 325.
  for (int i = 0; i < 10; ++i) r.pointHeight[i] = F(Wrap360(turns[i]));
  r.pointHeight[13] = 0.0f;
  r.pointFlag[0] = U8(a.I(1));
  return true;
}

// --- splinters every ten frames

bool LaunchStoneParts(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  const int f = e.frameCount;
  // Launches on every tenth frame from 0 to 990, at most 100 times, however long the effect lasts
  // beyond that.
  if (f < 0 || f > 990 || f % 10 != 0) return true;
  CEffectPrim* p = Textured(e, PRIM_FALLING_EMBERS, {a.S(0)}, 0.0f);
  if (!p) return true;
  for (PrimRing& r : p->ring) {
    r.active = 1;
    r.height = 2.5f + 0.01f * F(R(e, 51));
    r.radius = 7.0f + 0.1f * F(R(e, 31));
    r.ringFrame = 0;
    r.arcSpan = S16(R(e, 360));
    r.pointHeight[0] = F(R(e, 33));
    // Smaller y is higher, so the splinter starts between 80 and 60 above the origin of its ring.
    r.point[0].y = F(R(e, 21) - 80);
    r.alpha = 0;
    r.pointFlag[0] = U8(R(e, 3));
  }
  return true;
}

// --- frost rings

bool LaunchFreezeShards(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0) && !At(e, 10)) return true;
  CEffectPrim* p = Textured(e, PRIM_GROWING_CARDS, {a.S(0)}, 1.0f);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    // Negative ages stagger the cards: the rings start at 0, -20, -40 and -60, so each comes 20
    // frames after the one before.
    r.ringFrame = -20 * k;
    r.arcSpan = S16(R(e, 360));
    r.height = 10.0f;
    r.startAngle = S16(R(e, 360));
    r.alpha = 100;
    r.pointHeight[4] = 10.0f;
    // The ring's own index and the caller's parameter travel to the primitive in spare height
    // slots, so these slots must not be reused for heights.
    r.pointHeight[3] = F(k);
    r.pointHeight[5] = F(a.I(1));
  }
  return true;
}

// --- a sphere of glints (one glint per call)

bool LaunchCenterLight(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_SPIN_BLADE, {a.S(0)}, 1.0f);
  if (!p) return true;
  for (PrimRing& r : p->ring) {
    r.active = 1;
    r.pointHeight[4] = 0.0f;
    // Each glint waits its own random time of up to 100 frames, which keeps the four from
    // appearing together.
    r.ringFrame = -R(e, 101);
    r.radius = 4.0f;
    r.alpha = 0;
    const int tilt = R(e, 360), spin = R(e, 360);
    r.tilt = S16(tilt);
    r.startAngle = S16(spin);
    r.pointHeight[0] = -5.0f;
    r.pointHeight[1] = 0.5f;
    r.pointFlag[0] = 0;
    r.pointFlag[1] = 0;
    r.pointFlag[2] = U8(a.I(1));
    // A point at distance 70 from a centre 5 above the origin, with tilt and spin as its two
    // angles. Tilt 0 and spin 90 give (0, 65, 0); tilt 90 gives (0, -5, 70) for any spin.
    r.point[0] = C3dVector(70.0f * CosDeg(tilt) * CosDeg(spin), 70.0f * CosDeg(tilt) * SinDeg(spin) - 5.0f,
                           70.0f * SinDeg(tilt));
  }
  return true;
}

// --- the tree

bool LaunchTreeGlow(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_HANGING_GLOWS, {a.S(0)}, 0.0f);
  if (!p) return true;
  ClearRings(*p);
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.radius = 36.0f;
  // The effect's position is copied in pieces on frame 0 only: the height goes to point 2 and the
  // ground position to point 0. FollowOwner has to run before these reads.
  r.point[2].y = e.pos.y;
  r.pointFlag[2] = 19;
  r.arcSpan = 135;
  r.point[0].x = e.pos.x;
  r.point[0].z = e.pos.z;
  r.startAngle = S16(R(e, 360));
  r.pointFlag[4] = U8(a.I(1));
  return true;
}

// --- three standing rings

bool ShowWhiteRingSet(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_FLAME_RING, {a.S(0)}, 16.0f);
  if (!p) return true;
  static constexpr float kHeights[3] = {74.0f, 77.0f, 80.0f};
  static constexpr float kRadii[3] = {1.3f, 1.0f, 0.7f};
  // Only three rings are filled below, so clearing all four first keeps the last one switched off.
  ClearRings(*p);
  // Going from ring 0 to ring 2 the height grows by 3 while the radius shrinks by 0.3, so the
  // tallest ring is also the narrowest.
  for (int k = 0; k < 3; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.arcSpan = 360;
    r.tilt = 90;
    r.variant = 3080;
    r.startAngle = S16(R(e, 360));
    r.height = kHeights[k];
    r.radius = kRadii[k];
  }
  return true;
}

// --- three volleys of fireballs

struct Volley {
  int first;      // the volley's first frame
  int turn;       // added to the heading
  int shade[2];   // red and green of the two twins (blue is 255)
};

// The volleys cover frames 0 to 3, 6 to 9 and 12 to 15. They never overlap, so one call launches
// at most one bolt. The second volley turns 5 degrees one way, the third 5 the other, and each is
// 25 darker in red and green than the one before.
constexpr Volley kVolleys[3] = {{0, 0, {55, 155}}, {6, -5, {30, 130}}, {12, 5, {5, 105}}};

bool FireBalls(CTovEffect& e, int twin) {
  const int f = e.frameCount;
  if (f == 5) FlatSound(e, "effect\\EF_FireBall.wav");
  for (const Volley& v : kVolleys) {
    if (f < v.first || f > v.first + 3) continue;
    CEffectPrim* p = LaunchSpriteBolt(e, "이팩트\\fireball.spr", "이팩트\\fireball.act", 0x100 | 0x20);
    if (!p) return true;
    p->CopyToParts();
    p->drawFlags = 5;
    float heading = p->angle + F(v.turn);
    // One correction is enough because the turn is at most 5 degrees: an angle of 2 with a turn of
    // -5 gives -3, then 357.
    if (heading < 0.0f) heading += 360.0f;
    if (heading > 360.0f) heading -= 360.0f;
    p->dirAngle = -heading;
    // The travel direction above needs the plain heading, so it is stored before the heading is
    // mirrored for the picture. A heading of 355 gives dirAngle -355 and then 180 - 355 = -175,
    // stored as angle 185.
    heading = 180.0f - heading;
    p->angle = heading < 0.0f ? heading + 360.0f : heading;
    // Later bolts of a volley are fainter, which makes them look like a tail: alpha is 200, 160,
    // 120 and 80 over its four frames.
    p->alpha = F((v.first + 5 - f) * 40);
    p->red = p->green = v.shade[twin];
    p->blue = 255;
  }
  return true;
}

bool ShowFireBallsA(CTovEffect& e, const TovArgs&) { return FireBalls(e, 0); }
bool ShowFireBallsB(CTovEffect& e, const TovArgs&) { return FireBalls(e, 1); }

// --- cloud puffs toward the target

struct Puffs {
  float jitterBase, jitterStep;  // j = base + step r(100)
  bool randomReach;              // D = 0.15 r(100), else 100
  float radiusBase, radiusStep;
  float lastHeight;  // pointHeight[4]
};

bool HitClouds(CTovEffect& e, const Puffs& s) {
  FollowOwner(e);
  // The two sounds fall on later frames than the launches, so they have to stay above the early
  // return.
  if (At(e, 10)) EffectSoundInPlace(e, "effect\\EF_hit2.wav");
  if (At(e, 20)) EffectSoundInPlace(e, "effect\\EF_hit4.wav");
  if (!At(e, 0) && !At(e, 1)) return true;
  CEffectPrim* p = Textured(e, PRIM_PENTA_BEAM, {"effect\\cloud11.tga"}, 0.0f);
  if (!p) return true;
  p->offset = e.targetPos;
  for (PrimRing& r : p->ring) {
    r.active = 1;
    // Each puff waits a random time of up to about 20 frames, so the eight puffs of the two
    // launches do not appear at once.
    r.ringFrame = -R(e, 20);
    const int spin = TargetDirection(e);
    r.startAngle = S16(spin);
    r.alpha = 0;
    // The jitter is centred on the effect: set A spreads from -3 to about 3, set B from -15 to
    // about 15, drawn separately for x and z.
    r.point[0].x = e.pos.x + s.jitterBase + s.jitterStep * F(R(e, 100));
    r.point[0].z = e.pos.z + s.jitterBase + s.jitterStep * F(R(e, 100));
    r.point[0].y = e.pos.y;
    // The short circuit matters for the random sequence too: set B takes a fixed 100 and draws no
    // number here.
    const float reach = s.randomReach ? 0.15f * F(R(e, 100)) : 100.0f;
    r.pointHeight[1] = reach;
    // The start is moved back by the reach along the spin, and pointHeight[1] keeps the same
    // reach, so the two must stay equal.
    r.point[0].x -= CosDeg(spin) * reach;
    r.point[0].z -= SinDeg(spin) * reach;
    // The copy has to follow the shift above, so that both points begin at the moved position.
    r.point[1] = r.point[0];
    r.height = 0.25f;
    r.pointHeight[0] = 8.0f + 0.04f * F(R(e, 100));
    r.radius = s.radiusBase + s.radiusStep * F(R(e, 100));
    r.pointHeight[4] = s.lastHeight;
  }
  return true;
}

bool ShowHitCloudsA(CTovEffect& e, const TovArgs&) { return HitClouds(e, {-3.0f, 0.06f, true, 20.0f, 0.2f, 4.0f}); }
bool ShowHitCloudsB(CTovEffect& e, const TovArgs&) {
  return HitClouds(e, {-15.0f, 0.3f, false, 100.0f, 0.5f, 5.0f});
}

// --- bursts of rays

struct Burst {
  int32_t kind;
  float radius;
  int alpha;
  float height;        // < 0: not set
  bool clearSecond;    // pointHeight[1] = 0
  bool clearTenth;     // pointHeight[10] = 0
};

// Three launches of four rings make twelve rays at 30 degree steps. Frame 0 covers 0 to 90, frame
// 1 covers 120 to 210 and frame 2 covers 240 to 330, so a skipped frame would leave a gap of four
// rays.
bool RayBurst(CTovEffect& e, const TovArgs& a, const Burst& b) {
  FollowOwner(e);
  const int f = e.frameCount;
  if (f < 0 || f > 2) return true;
  CEffectPrim* p = Textured(e, b.kind, {a.S(0)}, 1.0f);
  if (!p) return true;
  ClearRings(*p);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.radius = b.radius;
    r.alpha = S16(b.alpha);
    r.tilt = S16((4 * f + k) * 30);
    r.pointHeight[0] = -5.0f;
    if (b.clearSecond) r.pointHeight[1] = 0.0f;
    if (b.clearTenth) r.pointHeight[10] = 0.0f;
    // A negative height is the mark for a kind that does not set it, and the ring then keeps the
    // value ClearRings left.
    if (b.height >= 0.0f) r.height = b.height;
  }
  return true;
}

bool LaunchShockRingD(CTovEffect& e, const TovArgs& a) {
  return RayBurst(e, a, {PRIM_RAY_WEDGES, 100.0f, 255, -1.0f, false, false});
}
bool LaunchShockRingA(CTovEffect& e, const TovArgs& a) {
  return RayBurst(e, a, {PRIM_SHOCK_SPIKE, 50.0f, 255, -1.0f, true, false});
}
bool LaunchShockRingB(CTovEffect& e, const TovArgs& a) {
  return RayBurst(e, a, {PRIM_CHEVRON_FLOW, 100.0f, 255, 15.0f, true, false});
}
bool LaunchShockRingC(CTovEffect& e, const TovArgs& a) {
  return RayBurst(e, a, {PRIM_FLOW_STREAMS, 0.0f, 0, 15.0f, true, true});
}

bool LaunchDoubleShockRing(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  const int f = e.frameCount;
  if (f != 0 && f != 1) return true;
  struct Set {
    float radius;
    int alpha;
    float widen, second;
  };
  static constexpr Set kSets[2] = {{6.0f, 205, 0.01f, 0.0f}, {10.5f, 255, 0.015f, 1.0f}};
  // Each of the two frames launches an inner set of radius 6 and an outer one of 10.5. If the
  // inner launch fails, the outer one is not tried on that frame.
  for (const Set& s : kSets) {
    CEffectPrim* p = Textured(e, PRIM_SCROLL_RIBBON, {a.S(0)}, 1.0f);
    if (!p) return true;
    ClearRings(*p);
    for (int k = 0; k < 4; ++k) {
      PrimRing& r = p->ring[static_cast<size_t>(k)];
      r.active = 1;
      // Frame 0 fills 0, 45, 90 and 135 degrees and frame 1 the opposite half from 180 to 315, so
      // both frames are needed for a closed ring.
      r.tilt = S16(45 * k + 180 * f);
      r.pointHeight[0] = -5.0f;
      r.radius = s.radius;
      r.alpha = S16(s.alpha);
      r.pointHeight[2] = s.widen;
      r.pointHeight[3] = s.second;
    }
  }
  return true;
}

// --- eight small sprites round the owner

bool ShowMagicSprite(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  const int f = e.frameCount, kind = a.I(0);
  if (f != 0 && f != 1) return true;
  CEffectPrim* p = Launch(e, PRIM_SPRITE_SPREAD);
  if (!p) return true;
  p->life = e.GetDuration();
  p->posAdjust.y = 0.0f;
  p->drawFlags = 5;
  p->flags |= 0x200;
  p->frameDelay = 4;
  p->loop = 0;
  if (kind == 20) p->SetSprite("이팩트\\m_ef05.spr", "이팩트\\m_ef05.act");
  else p->SetSprite("이팩트\\m_ef03.spr", "이팩트\\m_ef03.act");
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    // Numbers the sprites 0 to 7 across the two frames, 45 degrees apart. Ring 2 on frame 1 is
    // sprite 6 and stands at 270 degrees, 5 from the centre.
    const int spin = (4 * f + k) * 45;
    r.active = 1;
    r.startAngle = S16(spin);
    r.pointHeight[0] = 0.3f;
    r.point[0] = C3dVector(5.0f * CosDeg(spin), -5.0f, 5.0f * SinDeg(spin));
    // The same kind picks the sprite above and this mode, so kind 20 must be handled in both
    // places. Kinds other than 10 and 20 use the default sprite with mode 0.
    r.pointFlag[0] = U8(kind == 10 ? 1 : kind == 20 ? 4 : 0);
  }
  p->CopyToParts();
  return true;
}

// --- the white casting rings

bool ShowWhiteCastRings(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_BeginSpell.wav", -100.0f);
  // The two calls differ only in their second argument, 45 and 25, which gives a pair of ring sets
  // with the same texture and kind.
  LaunchCastingRings(e, 45, "effect\\ring_white.tga", 15);
  LaunchCastingRings(e, 25, "effect\\ring_white.tga", 15);
  return true;
}

// --- the digital space copy of the owner

// The effect's own sprite primitive, found in its list (never a pointer kept
// past the frame: the primitive may have gone).
CEffectPrim* OwnSprite(const CTovEffect& e) {
  for (CEffectPrim* p : e.Prims())
    if (p && p->primId == PRIM_SPRITE) return p;
  return nullptr;
}

bool ShowDigitalSpace(CTovEffect& e, const TovArgs&) {
  CRenderObject* owner = e.Carrier();
  if (owner) e.pos = owner->pos;
  // The restart below sets the frame counter back to 0, so frame 0 can come round again. Looking
  // for an existing sprite first keeps a second copy from being stacked on it.
  if (At(e, 0) && !OwnSprite(e)) {
    if (CEffectPrim* p = Launch(e, PRIM_SPRITE)) {
      p->life = e.GetDuration();
      p->SetSprite("이팩트\\digital_space\\digital_space.spr", "이팩트\\digital_space\\digital_space.act");
      p->curAction = 0;
      p->loop = 1;
      p->frameDelay = 8;
      p->drawFlags = 0x209;
      p->flags |= 0x200;
    }
  }
  // Searched again after the launch, so that a sprite made on this very frame also gets its lift
  // and alpha.
  CEffectPrim* p = OwnSprite(e);
  // It is lifted on the screen as its owner's body is.
  EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
  EffectOwner seen;
  // The checks run left to right, and the offset is read only when the owner was found. Otherwise
  // the sprite keeps its last lift.
  if (owner && p && fx && fx->owners && fx->owners->FindOwner(owner->gid, seen)) p->number = seen.verticalOffset;
  // The copy is faint while its owner is drawn see-through (its alpha byte
  // below 255).
  if (owner && p) p->alpha = owner->colorA < 255 ? 70.0f : 255.0f;
  // Restarts one frame before the duration is reached, so with a duration of 100 frame 99 goes
  // back to 0. The sprite's age is reset with it, as its life equals the same duration. Without an
  // owner nothing restarts and the effect runs out.
  if (owner && e.frameCount == e.GetDuration() - 1) {
    e.frameCount = 0;
    if (p) p->age = 0;
  }
  return true;
}

// --- the status icon rising or sinking over the owner

bool ShowStatusArrow(CTovEffect& e, const TovArgs& a) {
  // Returns false when the icon or a sparkle cannot be made or has no texture, whereas the other
  // routines here return true after a failed launch.
  const bool up = a.I(0) != 0;
  ScreenAnchor(e);
  FollowOwner(e);
  if (At(e, 0)) {
    CEffectPrim* p = Launch(e, PRIM_SCREEN_SPRITE);
    if (!p) return false;
    p->AllocTextures(1);
    p->SetTexture(0, a.S(1));
    CTexture* icon = p->Texture(0);
    if (!icon) return false;
    // The icon is drawn at five eighths of its texture size, 64 pixels giving 40. The texture must
    // therefore be set before the size can be read.
    p->width = F(static_cast<int>(icon->GetWidth())) * 0.625f;
    p->height = F(static_cast<int>(icon->GetHeight())) * 0.625f;
    p->life = e.GetDuration();
    p->ring[0].active = 99;
    p->alpha = 0.0f;
    p->maxAlpha = 200.0f;
    // Alpha climbs from 0 to 200 over 15 frames, and the fade takes the last 15: a life of 60
    // starts fading at 45.
    p->alphaSpeed = 200.0f / 15.0f;
    p->fadeStart = p->life - 15;
    // Guards the divisions below when the life is 0 or negative.
    const float life = p->life > 0 ? F(p->life) : 1.0f;
    if (up) {
      p->speed = 1.5f;
      // Spread over the whole life this takes 1.8 from a speed of 1.5, so the icon slows, stops at
      // about five sixths of its life and drifts back a little.
      p->speedAccel = -1.2f * 1.5f / life;
      EffectSoundInPlace(e, "effect\\EF_IncAgility.wav");
    } else {
      // The sinking icon starts 80 higher and moves the opposite way. Its speed of 1 is used up
      // exactly at the end of its life.
      p->posAdjust.y -= 80.0f;
      p->dirAngle = 180.0f;
      p->speed = 1.0f;
      p->speedAccel = -1.0f / life;
      EffectSoundInPlace(e, "effect\\EF_DecAgility.wav");
    }
  }
  // Sparkles come on even frames only, including frame 0, for as long as the effect runs.
  if (e.frameCount % 2 != 0) return true;
  CEffectPrim* p = Sparkle(e, 2, 7, up ? 0.0f : 20.0f, up ? 90 : -90);
  if (!p || !p->Texture(0)) return false;
  p->ring[0].active = 99;
  p->fadeStart = 30;
  if (up) {
    p->speed = F(20 + R(e, 50)) / 100.0f;
    p->red = 0, p->green = 255, p->blue = 255;
  } else {
    p->speedAccel = 0.015f;
    p->red = 255, p->green = 0, p->blue = 0;
  }
  return true;
}

// --- four flat rings of the fighter

bool ShowFighterRises(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_COLOUR_RING, {a.S(0)}, 0.0f);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    // Resets the whole record, so nothing from the launch remains in fields that are not set
    // below.
    r = PrimRing{};
    r.active = 1;
    r.arcSpan = 360;
    r.height = 25.0f;
    r.tilt = 80;
    r.startAngle = S16(90 * k);
    r.variant = 5;
    r.radius = F(k + 1);
  }
  p->speedAccel = 99.0f;
  return true;
}

}  // namespace

// The routines have internal linkage, so this table is how they are reached from outside. The text
// is the key: a function may be renamed freely, but a changed string registers it under a
// different name.
void RegisterRayRoutines(SkillRoutines& r) {
  r.Register("LaunchMelodyIcons", LaunchMelodyIcons);
  r.Register("LaunchStoneParts", LaunchStoneParts);
  r.Register("LaunchFreezeShards", LaunchFreezeShards);
  r.Register("LaunchCenterLight", LaunchCenterLight);
  r.Register("LaunchTreeGlow", LaunchTreeGlow);
  r.Register("ShowWhiteRingSet", ShowWhiteRingSet);
  r.Register("ShowFireBallsA", ShowFireBallsA);
  r.Register("ShowFireBallsB", ShowFireBallsB);
  r.Register("ShowHitCloudsA", ShowHitCloudsA);
  r.Register("ShowHitCloudsB", ShowHitCloudsB);
  r.Register("LaunchShockRingD", LaunchShockRingD);
  r.Register("LaunchShockRingA", LaunchShockRingA);
  r.Register("LaunchShockRingB", LaunchShockRingB);
  r.Register("LaunchShockRingC", LaunchShockRingC);
  r.Register("LaunchDoubleShockRing", LaunchDoubleShockRing);
  r.Register("ShowMagicSprite", ShowMagicSprite);
  r.Register("ShowWhiteCastRings", ShowWhiteCastRings);
  r.Register("ShowDigitalSpace", ShowDigitalSpace);
  r.Register("ShowStatusArrow", ShowStatusArrow);
  r.Register("ShowFighterRises", ShowFighterRises);
}
