// Routines of rising sparkles and glows, ring bursts, the infrared scan, the
// tetra vortex strike, frost pillars, water bursts and splashes, bubble
// throws, light shafts and the monster sprites that stand round their owner.
// Each runs once per logic frame of its effect, launches its primitives on
// the frames named and fills their ring records.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "effect/core/EffectPorts.h"
#include "effect/routines/RingKit.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/skill/TovLaunchers.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;
using namespace ring_kit;

namespace ring_kit {

// Starts a primitive through Launch and gives it draw flags 5, the effect's current duration as
// life and one texture slot per name, in list order. Returns null when Launch makes nothing, so
// callers test the result before touching rings. An empty list asks for zero textures;
// ShowBubbleRing uses that and then allocates its own slots.
CEffectPrim* Textured(CTovEffect& e, int32_t kind, std::initializer_list<const char*> textures, float size) {
  CEffectPrim* p = Launch(e, kind);
  if (!p) return nullptr;
  p->drawFlags = 5;
  p->life = e.GetDuration();
  p->AllocTextures(static_cast<int32_t>(textures.size()));
  int32_t i = 0;
  for (const char* name : textures) p->SetTexture(i++, name);
  p->size = size;
  return p;
}

// Puts every field of all the rings back to its default, not just the active switch, so values a
// caller wants to keep must be written after this call.
void ClearRings(CEffectPrim& p) {
  for (PrimRing& r : p.ring) r = PrimRing{};
}

// Makes one glow at a random heading and at a distance of base up to base + range - 1; base 3 with
// range 7 gives 3..9. The heading is drawn before the distance and the width last, so reordering
// these lines changes the result for a given random sequence.
CEffectPrim* Sparkle(CTovEffect& e, int base, int range, float lower, int xAngle) {
  CEffectPrim* p = Launch(e, PRIM_CROSS_MISSILE);
  if (!p) return nullptr;
  p->drawFlags = 5;
  p->life = 50;
  const int heading = R(e, 360);
  PlaceAt(*p, F(base + R(e, range)), F(heading), -lower);
  p->matrix.MakeRotX(DegToRad(xAngle));
  // Widths run from 3.0 to 8.9 in steps of 0.1.
  p->width = F(30 + R(e, 60)) / 10.0f;
  p->height = 0.18f;
  p->alpha = 0.0f;
  p->maxAlpha = 200.0f;
  // Derived values: the alpha step is 200 / 20 = 10, and the fade starts at 50 - 20 = 30. Life and
  // maxAlpha must therefore be set before these two lines.
  p->alphaSpeed = p->maxAlpha / 20.0f;
  p->fadeStart = p->life - 20;
  p->AllocTextures(1);
  p->SetTexture(0, "effect\\ac_center2.tga");
  p->ring[0].active = 0;
  return p;
}

}  // namespace ring_kit

namespace {

// Narrows to the 16-bit ring fields; a value outside -32768..32767 would not survive, so callers
// keep angles, alphas and lengths inside that range.
int16_t S16(int v) { return static_cast<int16_t>(v); }

// The glow tail the rising sparkles, snow flakes and the white flash share.
void GlowTail(CTovEffect& e, PrimRing& r, float climbBase, int arcSpan, int lastFlag) {
  // Only the glow fields are written here: active, radius, ringFrame and the points stay with the
  // caller. One random number is drawn per call.
  r.pointHeight[8] = 0.0f;
  r.alpha = 0;
  r.startAngle = 0;
  r.pointHeight[1] = 0.0f;
  // The base plus 0.00..0.19, so a base of 0.2 gives 0.20..0.39 and the glows of one launch differ
  // slightly.
  r.pointHeight[2] = climbBase + 0.01f * F(R(e, 20));
  r.arcSpan = S16(arcSpan);
  r.pointFlag[0] = 0;
  r.pointFlag[1] = 1;
  r.pointFlag[2] = static_cast<uint8_t>(lastFlag);
  r.pointHeight[7] = 0.0f;
}

// --- rising sparkles

bool ShowHealSparks(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(1);
  FollowOwner(e);
  if (At(e, 0) && kind == 0) EffectSoundInPlace(e, "_heal_effect.wav", -40.0f);
  if (At(e, 0) && kind == 1) EffectSoundInPlace(e, "effect\\흡기.wav", -80.0f);
  // Launches on frames 0, 4, 8, 12, 16 and 20, six primitives in all; on other frames only the
  // following of the owner goes on.
  if (e.frameCount < 0 || e.frameCount > 20 || e.frameCount % 4 != 0) return true;
  // Kind 2 puts the caller's texture in both slots, the other kinds use the fixed pair; either way
  // the list has two entries.
  CEffectPrim* p = kind == 2 ? Textured(e, PRIM_SCATTER_GLOWS, {a.S(0), a.S(0)}, 0.0f)
                             : Textured(e, PRIM_SCATTER_GLOWS, {"effect\\pok1.tga", "effect\\pok3.tga"}, 0.0f);
  if (!p) return true;
  p->pos = e.pos;
  const int lastFlag = kind == 0 || kind == 2 ? 11 : kind == 3 ? 18 : 1;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.ringFrame = 0;
    if (kind == 2) {
      // Kind 2 shows two rings only. The other two are switched off but still get a position and
      // glow values, and keep the radius they had.
      if (k < 2) r.radius = 2.0f + 0.1f * F(R(e, 11));
      else r.active = 0;
      // Scatter of -9..9 round the effect on each axis, against -3..3 for the other kinds.
      r.point[0].x = e.pos.x - 9.0f + F(R(e, 19));
      r.point[0].z = e.pos.z - 9.0f + F(R(e, 19));
    } else {
      r.radius = 1.5f + 0.1f * F(R(e, 10));
      r.point[0].x = e.pos.x - 3.0f + F(R(e, 7));
      r.point[0].z = e.pos.z - 3.0f + F(R(e, 7));
    }
    r.point[0].y = e.pos.y - 6.0f;
    GlowTail(e, r, 0.2f, 0, lastFlag);
  }
  return true;
}

// --- ring bursts round the owner

bool LaunchRingBurst(CTovEffect& e, const TovArgs& a) {
  if (!At(e, 0)) return true;
  const int kind = a.I(1);
  FollowOwner(e);
  // Size by kind: 1 unless listed, 4..8 at random for kind 10, and one of three fixed sizes for
  // kind 12, where the draw 0..2 is the array index.
  float size = 1.0f;
  if (kind == 3) size = 6.0f;
  else if (kind == 10) size = F(4 + R(e, 5));
  else if (kind == 11) size = 5.0f;
  else if (kind == 12) size = std::array<float, 3>{4.0f, 40.0f, 41.0f}[static_cast<size_t>(R(e, 3))];
  CEffectPrim* p = Textured(e, PRIM_RING_BURST, {a.S(0)}, size);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    // The reset comes first so that fields not named below hold their defaults; it would wipe
    // anything set earlier.
    r = PrimRing{};
    r.active = 1;
    r.arcSpan = 360;
    r.startAngle = S16(90 * k);
    r.alpha = S16(kind == 11 ? 50 : kind == 12 ? 130 : 150);
    // Kind 11 steps 60, 80, 100, 120 over the four rings and kind 12 steps 30, 60, 90, 120; the
    // rest share one height.
    r.height = kind == 11 ? F(60 + 20 * k) : kind == 12 ? F(30 + 30 * k) : 120.0f;
    // Distance from the centre: 5 by default, 0..40 for kind 10, 0..16 for kind 12 and 6.0..9.0
    // for kind 11. The starting ringFrame is random too, 0..99 for kind 10 and from 50 or 60 up to
    // 99 otherwise.
    float distance = 5.0f;
    if (kind == 10) {
      r.ringFrame = R(e, 100);
      distance = F(R(e, 41));
    } else if (kind == 12) {
      r.ringFrame = 50 + R(e, 50);
      distance = F(R(e, 17));
    } else {
      r.ringFrame = 60 + R(e, 40);
      if (kind == 11) distance = 6.0f + 0.1f * F(R(e, 31));
    }
    const int angle = R(e, 360);
    // This is an offset without the effect's position added, unlike the sparkles and snow, which
    // store world coordinates in point[0].
    r.point[0] = C3dVector(CosDeg(angle) * distance, 0.0f, SinDeg(angle) * distance);
    r.radius = 0.15f + 0.015f * F(R(e, 11));
    r.tilt = 90;
  }
  return true;
}

// --- snow flakes round the owner

bool ShowSnowBurst(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  // Every eighth frame from 0 to 96, which makes 13 launches with one flake per ring.
  if (e.frameCount < 0 || e.frameCount > 100 || e.frameCount % 8 != 0) return true;
  CEffectPrim* p = Textured(e, PRIM_SCATTER_GLOWS, {"effect\\E9_snow03.tga", "effect\\E9_snow02.tga"}, 0.0f);
  if (!p) return true;
  p->pos = e.pos;
  for (PrimRing& r : p->ring) {
    r.active = 1;
    r.ringFrame = 0;
    r.radius = 1.5f + 0.1f * F(R(e, 6));
    // A random distance and angle place the flake on a disc of radius 40; because the distance is
    // drawn evenly, flakes lie denser near the middle.
    const float distance = F(R(e, 41));
    const int angle = R(e, 360);
    r.point[0].x = e.pos.x + CosDeg(angle) * distance;
    r.point[0].z = e.pos.z + SinDeg(angle) * distance;
    r.point[0].y = e.pos.y - 6.0f - F(R(e, 31));
    GlowTail(e, r, 0.1f, 0, a.I(1));
  }
  return true;
}

// --- the infrared scan across the owner's front

bool ShowInfraredScan(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_ARC_BOLT, {"effect\\elec1.tga"}, 0.0f);
  if (!p) return true;
  const CRenderObject* owner = e.Carrier();
  // A quarter turn back from the owner's angle, brought into range by Wrap360. With no carrier the
  // angle counts as 0 before the turn.
  const int tilt = Wrap360(WholeDegrees(owner ? owner->angle : 0.0f) - 90);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r = PrimRing{};
    r.active = 1;
    r.height = 0.1f;
    // The first ring is the bright one at 250; the others fall off as 110, 80 and 50.
    r.alpha = S16(k == 0 ? 250 : 140 - 30 * k);
    r.tilt = S16(tilt);
    r.radius = 20.0f;
    r.point[1].x = 0.01f * F(R(e, 11));
    r.point[0] = C3dVector(e.pos.x, e.pos.y - 10.0f, e.pos.z);
    r.point[1].y = 20.0f;
    r.variant = S16(a.I(1));
  }
  return true;
}

// --- the white flash

bool LaunchWhiteFlash(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_LIGHT_HELIX, {a.S(0)}, 0.0f);
  if (!p) return true;
  p->pos = e.pos;
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.ringFrame = 0;
  r.radius = 1.0f;
  r.point[0] = e.pos;
  GlowTail(e, r, 0.1f, 45, 1);
  // Only the first ring was filled, so the other three are switched off explicitly.
  for (size_t k = 1; k < 4; ++k) p->ring[k].active = 0;
  return true;
}

// --- pillars standing on a point (frost sticks, the tetra vortex screen)

struct Pillar {
  // Becomes ringFrame; LaunchFrostStick passes negative ages to stagger its rings.
  int32_t age;
  float radius;
  int lowFlag;  // pointFlag[2]
  float lowY;   // point[2].y
  int arcSpan;
  int alpha;
  int spin;
  int value;  // pointFlag[4]
};

// Writes only the fields listed and does not reset the ring. The base point takes x and z from the
// effect and leaves y alone, so a caller that wants another point sets it after this call, as
// ShowTetraVortex does.
void PillarRing(const CTovEffect& e, PrimRing& r, const Pillar& s) {
  r.active = 1;
  r.ringFrame = s.age;
  r.radius = s.radius;
  r.pointFlag[2] = static_cast<uint8_t>(s.lowFlag);
  r.point[2].y = s.lowY;
  r.arcSpan = S16(s.arcSpan);
  r.pointHeight[8] = 0.0f;
  r.alpha = S16(s.alpha);
  r.point[0].x = e.pos.x;
  r.point[0].z = e.pos.z;
  r.startAngle = S16(s.spin);
  r.pointFlag[0] = 0;
  r.pointFlag[4] = static_cast<uint8_t>(s.value);
}

// Sounds and launches run on separate schedules: the shared sound plays on frames 10, 20, 50 and
// 80, while pillars start on frames 0, 25, 50 and 75. The sound tests must stay above the early
// return, or those on 10, 20 and 80 would be lost.
bool ShowTetraVortex(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  const int f = e.frameCount;
  if (f == 0) {
    EffectSoundInPlace(e, "effect\\wizard_meteo.wav");
    EffectSoundInPlace(e, "effect\\hunter_blastmine.wav");
  }
  if (f == 10 || f == 20 || f == 50 || f == 80) EffectSoundInPlace(e, "effect\\wl_tetravortex.wav");
  if (f < 0 || f > 75 || f % 25 != 0) return true;
  CEffectPrim* p = Textured(e, PRIM_SHAPE_SPRITE_FRAMES,
                            {"effect\\tv-1.bmp", "effect\\tv-2.bmp", "effect\\tv-3.bmp", "effect\\tv-4.bmp",
                             "effect\\tv-5.bmp", "effect\\tv-6.bmp", "effect\\tv-7.bmp", "effect\\tv-8.bmp"},
                            0.0f);
  if (!p) return true;
  const float given = e.param[0];
  // A zero, negative or non-finite parameter falls back to 30.
  const float radius = std::isfinite(given) && given > 0.0f ? given : 30.0f;
  const int t = e.Type();
  // Each of four effect types has its own number for the ring, handed on through pointFlag[2]; any
  // other type gets 0.
  const int lowFlag = t == 970 ? 20 : t == 971 ? 18 : t == 972 ? 17 : t == 973 ? 19 : 0;
  PrimRing& r = p->ring[0];
  PillarRing(e, r, {0, radius, lowFlag, e.pos.y - 10.0f, 120, 200, R(e, 360), a.I(0)});
  r.pointHeight[10] = 1.0f;
  // Replaces the effect's x and z that PillarRing has just stored with the launch point, 35 off
  // its y, so it has to follow that call.
  r.point[0] = C3dVector(e.targetPos.x, e.targetPos.y - 35.0f, e.targetPos.z);
  for (size_t k = 1; k < 4; ++k) p->ring[k].active = 0;
  return true;
}

bool LaunchFrostStick(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_FROST_STICKS, {a.S(0)}, 0.0f);
  if (!p) return true;
  // Rings start 10 frames apart and step in height: ring 0 has age 0 and y - 30, ring 1 has -10
  // and y - 20, ring 3 has -30 and y itself.
  for (int k = 0; k < 4; ++k)
    PillarRing(e, p->ring[static_cast<size_t>(k)],
               {-10 * k, 20.0f, 2, e.pos.y - F(30 - 10 * k), 215, 255, 0, a.I(1)});
  return true;
}

// The casting circle of primitive 139, always of size 4.
bool LaunchRingSpiral(CTovEffect& e, const TovArgs& a) {
  LaunchCastingRingsAs(e, PRIM_CASTING_RINGS_CYCLE, 4.0f, a.I(0), a.S(1), a.I(2));
  return true;
}

// The sound plays once on frame 0, but the owner's colour is set again on each run, provided there
// is a carrier.
bool ShowCloaking(CTovEffect& e, const TovArgs&) {
  if (At(e, 0)) EffectSound(e, "effect\\assasin_cloaking.wav");
  if (CRenderObject* owner = e.Carrier()) owner->SetArgb(50, 0, 0, 0);
  return true;
}

// --- sparkles with the screen anchor

bool ShowCenterFlash(CTovEffect& e, const TovArgs&) {
  ScreenAnchor(e);
  FollowOwner(e);
  if (e.frameCount % 2 != 0) return true;
  CEffectPrim* p = Sparkle(e, 3, 7, 20.0f, -90);
  if (!p) return true;
  p->speedAccel = 0.015f;
  // Each channel is drawn on its own, one chance in three for 255 and otherwise 140, so the glows
  // mix eight colours.
  p->red = R(e, 3) == 0 ? 255 : 140;
  p->green = R(e, 3) == 0 ? 255 : 140;
  p->blue = R(e, 3) == 0 ? 255 : 140;
  return true;
}

// Works like ShowCenterFlash but with a smaller drop of 5 and the opposite sign of acceleration.
// One shade 0..255 fills two channels while the third stays at 255: blue when argument 0 is 2, red
// otherwise.
bool ShowCenterFlashAimed(CTovEffect& e, const TovArgs& a) {
  ScreenAnchor(e);
  FollowOwner(e);
  if (e.frameCount % 2 != 0) return true;
  CEffectPrim* p = Sparkle(e, 3, 7, 5.0f, -90);
  if (!p) return true;
  p->speedAccel = -0.015f;
  const int shade = R(e, 256);
  if (a.I(0) == 2) {
    p->red = shade, p->green = shade, p->blue = 255;
  } else {
    p->red = 255, p->green = shade, p->blue = shade;
  }
  return true;
}

// --- the water burst of 117 texture frames

bool ShowWaterBurst(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  FollowOwner(e);
  CEffectPrim* p = Launch(e, PRIM_SPRITE_PILLAR);
  if (!p) return true;
  p->drawFlags = 5;
  p->life = e.GetDuration();
  // Must equal the total of the runs below: 30 + 30 + 27 + 30 = 117. Changing a run means changing
  // this count.
  p->AllocTextures(117);
  struct Run {
    const char* stem;
    int first, last;
  };
  static constexpr Run kRuns[4] = {
      {"effect\\W_C_water_", 0, 29}, {"effect\\W_B_water_", 0, 29}, {"effect\\W_bubble", 1, 27}, {"effect\\W_A_water_", 0, 29}};
  // One running index over all runs, so their order decides the slots: 0..29, 30..59, 60..86 and
  // 87..116.
  int32_t i = 0;
  for (const Run& run : kRuns)
    for (int n = run.first; n <= run.last; ++n) {
      char name[64];
      std::snprintf(name, sizeof name, "%s%02d.tga", run.stem, n);
      p->SetTexture(i++, name);
    }
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.ringFrame = 0;
  r.alpha = 230;
  r.point[0].z = 0.0f;
  const float radius = e.param[0], spin = e.param[1];
  // Values under 20 are replaced, not raised: 15 gives 40, while 20 stays 20.
  r.radius = std::isfinite(radius) && radius >= 20.0f ? radius : 40.0f;
  // The range test comes before the cast because converting a NaN or an oversized float to int is
  // undefined. The fraction is cut, so 359.9 becomes 359.
  r.startAngle = S16(std::isfinite(spin) && spin < 360.0f && spin > -360.0f ? static_cast<int>(spin) : 0);
  for (size_t k = 1; k < 4; ++k) p->ring[k].active = 0;
  return true;
}

// --- flat rings rising every 100 frames

bool RingColumn(CTovEffect& e, int kind) {
  // Repeats every 100 frames for as long as the effect runs. Kinds 28 and 29 use their own number
  // as the size.
  if (e.frameCount < 0 || e.frameCount % 100 != 0) return true;
  const float size = kind == 1 ? 8.0f : kind == 2 ? 6.0f : kind == 28 || kind == 29 ? F(kind) : 4.0f;
  CEffectPrim* p = Textured(e, PRIM_RING_BURST_COLUMN, {"effect\\ring_white.tga"}, size);
  if (!p) return true;
  for (int k = 0; k < 3; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r = PrimRing{};
    r.active = 1;
    r.arcSpan = 360;
    r.height = 6.001f;
    r.variant = 100;
    for (uint8_t& flag : r.pointFlag) flag = 1;
    // The three rings are staggered: ring 2 starts at frame -20, angle 50 and tilt 4.
    r.ringFrame = -10 * k;
    r.startAngle = S16(25 * k);
    r.tilt = S16(2 + k);
  }
  // The fourth ring is not shown, yet its variant carries a number chosen by kind: 5 for kind 29,
  // 1 for kind 28 and 4 otherwise. It must not be cleared along with being switched off.
  PrimRing& off = p->ring[3];
  off.active = 0;
  off.ringFrame = 0;
  off.variant = S16(kind == 29 ? 5 : kind == 28 ? 1 : 4);
  return true;
}

bool ShowWhiteRingColumn(CTovEffect& e, const TovArgs& a) { return RingColumn(e, a.I(0)); }

// --- the circle image of two facing rings

bool LaunchCircleImage(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_FLAT_PULSE_FADE, {a.S(0)}, F(6 * a.I(1)));
  if (!p) return true;
  ClearRings(*p);
  // The two rings are alike except for their tilt, 0 and 180, which turns them to face opposite
  // ways. The size above is six times argument 1, so 2 gives 12.
  for (int k = 0; k < 2; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.radius = 24.0f;
    r.alpha = 200;
    r.pointHeight[0] = -1.0f;
    r.tilt = S16(180 * k);
  }
  return true;
}

// --- waves thrown toward the target (bubbles; the sonic wave shares it)

struct Wave {
  float height;
  float radius;  // ring k: radius - 0.1 k
  int tilt;      // ring k: tilt - 5 k
  float far;     // point[3].x
};

// Fills four rings as one staggered wave aimed at the target. For a radius of 3 and a tilt of 70,
// ring 3 gets frame -24, radius 2.7 and tilt 55. Fields not named here are left as they were.
void WaveRings(CTovEffect& e, CEffectPrim& p, const Wave& w) {
  // One subtraction is enough for a direction up to 359: 200 + 195 = 395 becomes 35, and the
  // highest sum, 554, becomes 194.
  int spin = TargetDirection(e) + 195;
  if (spin >= 360) spin -= 360;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    r.active = 1;
    r.ringFrame = -8 * k;
    r.height = w.height;
    r.startAngle = S16(spin);
    r.arcSpan = 315;
    r.alpha = 0;
    r.radius = w.radius - 0.1f * F(k);
    r.tilt = S16(w.tilt - 5 * k);
    r.point[0].y = 0.0f;
    r.point[1].x = 0.0f;
    r.point[1].z = 0.0f;
    r.point[3].x = w.far;
  }
}

bool ShowBubbleRing(CTovEffect& e, const TovArgs& a) {
  if (!At(e, 0)) return true;
  FollowOwner(e);
  CEffectPrim* p = Textured(e, PRIM_FLARE_WALL, {}, 1.0f);
  if (!p) return true;
  p->AllocTextures(13);
  for (int i = 0; i < 13; ++i) {
    // The file numbers are the even ones from 02 to 26. Only the first four (2, 4, 6, 8) have one
    // digit and need the leading zero.
    const std::string name = "effect\\W_bubble" + std::string(i < 4 ? "0" : "") + std::to_string(2 + 2 * i) + ".tga";
    p->SetTexture(i, name.c_str());
  }
  WaveRings(e, *p, {30.0f, 3.0f, 70, a.I(1) == 1 ? 7.0f : 0.0f});
  return true;
}

// Sends three waves, on frames 0, 20 and 40. WaveRings reads the target direction on each call, so
// a later wave follows a target that has moved.
bool LaunchSonicWave(CTovEffect& e, const TovArgs& a) {
  const int f = e.frameCount;
  if (f != 0 && f != 20 && f != 40) return true;
  FollowOwner(e);
  CEffectPrim* p = Textured(e, PRIM_FLARE_WALL, {a.S(0)}, 1.0f);
  if (!p) return true;
  const bool kind1 = a.I(1) == 1;
  WaveRings(e, *p, {kind1 ? 20.0f : 30.0f, kind1 ? 9.0f : 6.0f, 70, 0.0f});
  return true;
}

// --- the cone of frost and water drops

// A parameter code of six digits: its pairs of digits; digits before the
// last six are ignored (also for a negative or out-of-range value).
int CodeOf(float v) {
  // The limit of 2.0e9 lies below the largest int, so the cast that follows is defined. For
  // example 12345678 becomes 345678, and a negative value becomes 0.
  if (!std::isfinite(v) || std::fabs(v) >= 2.0e9f) return 0;
  const int n = static_cast<int>(v);
  return n < 0 ? 0 : n % 1000000;
}

bool ShowWaterSplash(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  FollowOwner(e);
  // True for nine draws in ten; it picks both the texture and the larger ring radius further down.
  const bool frost = R(e, 10) > 0;
  CEffectPrim* p = Textured(e, PRIM_RISING_EMBERS, {frost ? "effect\\freeze_a_small.bmp" : "effect\\waterp1.tga"}, 4.0f);
  if (!p) return true;
  const int angle = Wrap360(WholeDegrees(e.param[1]));
  // The length is at least 10 (the effect keeps the raised value) and at most
  // what the ring's whole-number field holds.
  if (!(e.param[0] >= 10.0f)) e.param[0] = 10.0f;
  const int length = static_cast<int>(std::min(e.param[0], 32767.0f));
  // Scale relative to the minimum length: 10 gives 1.0 and 25 gives 2.5. It stretches the drop
  // positions as well as their radius.
  const float s = F(length) / 10.0f;
  const int code = CodeOf(e.param[2]);
  // Scales a point, then turns it about the vertical axis by the effect's angle; y is only scaled.
  // At 90 degrees (x, y, z) ends up as (-z, y, x).
  auto turned = [&](float x, float y, float z) {
    x *= s, y *= s, z *= s;
    return C3dVector(CosDeg(angle) * x - SinDeg(angle) * z, y, SinDeg(angle) * x + CosDeg(angle) * z);
  };
  // Draws a corner position and then four angles, stored from firstHeight on. The position is
  // drawn before the angles, so the order of these lines is part of the random sequence.
  auto drawn = [&](PrimRing& r, int firstHeight) {
    const float x = F(R(e, 45) - 22), y = F(R(e, 30)), z = F(R(e, 11) - 5);
    for (int i = 0; i < 4; ++i) r.pointHeight[firstHeight + i] = F(R(e, 360));
    return turned(x, y, z);
  };
  for (PrimRing& r : p->ring) {
    r.arcSpan = S16(angle);
    r.tilt = S16(length);
    // Splits the code into pairs: 123456 gives 12, 34 and 56. Each pair is at most 99 and fits the
    // byte.
    r.pointFlag[10] = static_cast<uint8_t>(code / 10000);
    r.pointFlag[11] = static_cast<uint8_t>(code % 10000 / 100);
    r.pointFlag[12] = static_cast<uint8_t>(code % 100);
    r.active = 1;
    r.height = 0.05f;
    r.radius = s * (frost ? 7.0f : 4.5f);
    const float lowY = F(R(e, 30));
    for (int i = 0; i < 4; ++i) r.pointHeight[i] = F(R(e, 360));
    const float lowX = F(R(e, 45) - 22), lowZ = F(R(e, 11) - 5);
    r.point[2] = turned(lowX, lowY, lowZ);
    // The sixteen heights are shared out in fours: 0..3 belong to point[2], 4..7 to point[0],
    // 8..11 to point[3] and 12..15 to point[1]. Overlapping start indexes would overwrite another
    // point's angles.
    r.point[0] = drawn(r, 4);
    r.point[3] = drawn(r, 8);
    r.point[1] = drawn(r, 12);
    r.pointFlag[0] = 2;
  }
  return true;
}

// --- the light ray

bool LaunchLightShafts(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_TRIGGER_SPARKS, {a.S(0)}, 0.0f);
  if (!p) return true;
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.ringFrame = 0;
  r.radius = 2.5f;
  // The launch point's height travels in a height slot here; the loops below fill only 0..3 and
  // 13..15 and leave it intact.
  r.pointHeight[10] = e.targetPos.y;
  for (int i = 13; i <= 15; ++i) r.pointHeight[i] = 0.0f;
  for (int i = 0; i < 4; ++i) r.pointHeight[i] = F(R(e, 360));
  r.point[1].x = 5.0f;
  r.point[2] = C3dVector(-30.0f, -40.0f, 0.0f);
  r.pointFlag[0] = static_cast<uint8_t>(a.I(1));
  for (size_t k = 1; k < 4; ++k) p->ring[k].active = 0;
  return true;
}

// --- phantom monsters

bool ShowMavka(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  // One primitive per frame on frames 0 to 9, ten in total, each given the effect's full duration
  // as its life.
  if (e.frameCount < 0 || e.frameCount > 9) return true;
  CEffectPrim* p = Launch(e, PRIM_SPRITE_GHOSTS);
  if (!p) return true;
  p->life = e.GetDuration();
  for (PrimRing& r : p->ring) {
    r.ringFrame = 0;
    r.active = 1;
    for (int i : {0, 2, 3}) r.point[i].x = r.point[i].y = 0.0f;
    r.startAngle = 0;
    r.tilt = 0;
    r.radius = 2.0f;
    for (int i = 0; i < 12; ++i) r.pointHeight[i] = F(R(e, 360));
    r.pointFlag[0] = static_cast<uint8_t>(a.I(0));
  }
  p->size = 0.3f;
  p->alpha = 0.0f;
  p->SetSprite("몬스터\\mavka.spr", "몬스터\\mavka.act");
  p->frameDelay = 8;
  // Added with |= so that flags already set by the launch remain.
  p->flags |= 0x200;
  p->SetAction(0, 16, 1);
  // Comes after the sprite, action, alpha and size are set, so the parts are made from the
  // finished primitive.
  p->CopyToParts();
  return true;
}

// --- monster sprites standing round the owner

struct Monster {
  const char* stem;  // "몬스터\<stem>.spr" and ".act"
  int delayBase, delayRange;
};

// Sprite name and frame delay by kind. A delayRange of 3 gives delays 6..8; a range of 0 means a
// fixed delay and no random draw. Kinds 0, 1 and any unlisted number share the default.
Monster MonsterOf(int kind) {
  switch (kind) {
    case 2: return {"워그", 6, 3};
    case 3: return {"violy", 6, 3};
    case 4: return {"succubus", 6, 3};
    case 5: return {"mineral", 6, 3};
    case 6: return {"ktullanux", 6, 3};
    case 7: return {"garm", 6, 3};
    case 8: return {"miyabi_ningyo", 6, 3};
    case 9: return {"garden_keeper", 4, 0};
    case 10: case 11: case 12: return {"ifrit", 4, 0};
    case 13: return {"ginseng_bullet", 3, 0};
    case 14: return {"nepenthes2_bullet", 4, 0};
    case 15: return {"imp", 4, 0};
    default: return {"geographer", 4, 0};
  }
}

// A block start plus 0..7 within the block. Kind 4 first picks one of the blocks 40, 48 or 56, so
// its result lies in 40..63; kinds without a case use 0 and draw nothing.
int MonsterAction(CTovEffect& e, int kind) {
  switch (kind) {
    case 2: case 3: case 5: case 6: case 7: case 13: case 15: return R(e, 8);
    case 4: {
      const int r = R(e, 3);
      return (r == 0 ? 56 : r == 1 ? 48 : 40) + R(e, 8);
    }
    case 8: return 48 + R(e, 8);
    case 9: return 16 + R(e, 8);
    case 10: case 11: case 12: return 32 + R(e, 8);
    default: return 0;
  }
}

// The number of frames that launch a sprite, and so the number of sprites. The angle steps in
// ShowMonsterSprite are matched to it: 10 x 36, 20 x 18 and 30 x 12 each make 360, so changing a
// count here opens or overlaps the circle.
int MonsterFrames(int kind) {
  if (kind <= 1) return 50;
  if (kind <= 8) return 10;
  if (kind == 13 || kind == 14) return 30;
  return 20;
}

// Places one sprite per frame until MonsterFrames is reached. Kinds up to 1 scatter at random; the
// others walk round a full circle, alternating between two or three distances and sizes where the
// kind asks for it.
bool ShowMonsterSprite(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  const int kind = a.I(0), f = e.frameCount;
  if (f < 0 || f >= MonsterFrames(kind)) return true;
  CEffectPrim* p = Launch(e, PRIM_MONSTER_SPRITE);
  if (!p) return true;
  // Later sprites get a shorter life so that the group ends together: with a duration of 100, the
  // one from frame 5 gets 95.
  p->life = e.GetDuration() - f;
  const bool odd = f % 2 != 0;
  int b = 0;
  float c = 40.0f, size = 1.0f;
  if (kind <= 1) {
    b = R(e, 360);
    c = F(5 + R(e, 45));
    size = 0.7f;
  } else if (kind <= 8) {
    b = 36 * f;
    size = kind == 2 ? 0.6f : 1.0f;
  } else if (kind == 9) {
    b = 18 * f;
    c = odd ? 24.0f : 12.0f;
    size = odd ? 0.95f : 0.85f;
  } else if (kind <= 12) {
    b = 18 * f;
    c = odd ? 12.0f : 6.0f;
    size = 0.03f * F(R(e, 11)) + (odd ? 0.5f : 0.4f);
  } else if (kind == 13 || kind == 14) {
    // The first index is kind - 13, the second the frame modulo 3, which makes three nested
    // circles of ten sprites each.
    static constexpr float kDistances[2][3] = {{8.0f, 15.0f, 22.0f}, {8.0f, 14.0f, 20.0f}};
    static constexpr float kSizes[2][3] = {{0.9f, 1.0f, 1.1f}, {0.5f, 0.65f, 0.8f}};
    b = 12 * f;
    c = kDistances[kind - 13][f % 3];
    size = kSizes[kind - 13][f % 3];
  } else {
    b = 18 * f;
    c = odd ? 10.0f : 4.0f;
    size = 0.05f * F(R(e, 11)) + (odd ? 2.0f : 1.5f);
  }
  p->size = size;
  p->pos = C3dVector(e.pos.x + SinDeg(b) * c, e.pos.y, e.pos.z + CosDeg(b) * c);
  EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
  // Uses the sprite's own x and z, so it must follow the placement above; without a scene the
  // effect's height stays.
  if (fx && fx->scene) p->pos.y = fx->scene->GroundHeight(p->pos.x, p->pos.z);
  ClearRings(*p);
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.ringFrame = 0;
  // The ring's number is the kind itself except for some that share one: 5 and 10 give 4, 11 gives
  // 6, and 12, 14 and 15 give 8.
  r.pointFlag[0] = static_cast<uint8_t>(kind == 5 || kind == 10 ? 4 : kind == 11 ? 6
                                        : kind == 12 || kind == 14 || kind == 15 ? 8 : kind);
  r.pointFlag[2] = kind == 15 ? 1 : 0;
  p->alpha = 0.0f;
  // This draw of 0..2 is kept on the second ring, which is otherwise cleared, so it has to come
  // after ClearRings.
  p->ring[1].pointFlag[1] = static_cast<uint8_t>(R(e, 3));
  const Monster m = MonsterOf(kind);
  const std::string stem = std::string("몬스터\\") + m.stem;
  p->SetSprite((stem + ".spr").c_str(), (stem + ".act").c_str());
  p->frameDelay = m.delayBase + (m.delayRange > 0 ? R(e, m.delayRange) : 0);
  p->SetAction(MonsterAction(e, kind), 16, 1);
  p->CopyToParts();
  return true;
}

}  // namespace

// Binds each name to its routine. Two routines are registered under two names each and behave the
// same under both, apart from the arguments passed. Every routine returns true, also when no
// primitive could be made.
void RegisterSparkleRoutines(SkillRoutines& r) {
  r.Register("ShowHealSparks", ShowHealSparks);
  r.Register("LaunchRingBurst", LaunchRingBurst);
  r.Register("LaunchRingBurstAlt", LaunchRingBurst);
  r.Register("ShowSnowBurst", ShowSnowBurst);
  r.Register("ShowInfraredScan", ShowInfraredScan);
  r.Register("LaunchWhiteFlash", LaunchWhiteFlash);
  r.Register("ShowTetraVortex", ShowTetraVortex);
  r.Register("LaunchRingSpiral", LaunchRingSpiral);
  r.Register("ShowCloaking", ShowCloaking);
  r.Register("LaunchFrostStick", LaunchFrostStick);
  r.Register("ShowCenterFlash", ShowCenterFlash);
  r.Register("ShowWaterBurst", ShowWaterBurst);
  r.Register("ShowWhiteRingColumnA", ShowWhiteRingColumn);
  r.Register("ShowWhiteRingColumnB", ShowWhiteRingColumn);
  r.Register("LaunchCircleImage", LaunchCircleImage);
  r.Register("ShowBubbleRing", ShowBubbleRing);
  r.Register("ShowWaterSplash", ShowWaterSplash);
  r.Register("ShowCenterFlashAimed", ShowCenterFlashAimed);
  r.Register("LaunchLightShafts", LaunchLightShafts);
  r.Register("ShowMavka", ShowMavka);
  r.Register("ShowMonsterSprite", ShowMonsterSprite);
  r.Register("LaunchSonicWave", LaunchSonicWave);
}
