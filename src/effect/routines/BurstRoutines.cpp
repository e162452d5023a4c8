// Routines of bursts and marks on the owner: the poison fog, the guard
// shield, crosses of rising blades, the spiral of the magnum break, rings set
// out on a circle, light needles, thrown images with their bursts, cloud
// arcs, the camera-facing half ring, light specks and hopping sparks, white
// whips, the flash dome and the stop and confine sprites. Each runs once per
// logic frame of its effect and fills the ring records of what it launches.
#include <algorithm>
#include <cmath>

#include "effect/core/EffectPorts.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/routines/PrimFill.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"
#include "math/Math3d.h"

using namespace tov_steps;
using namespace prim_fill;

namespace {

// --- the poison fog and the guard shield

bool ShowPoisonFog(CTovEffect& e, const TovArgs& a) {
  // The flag picks the white texture when nonzero and the poison one when zero, and is also handed
  // to the ring as a byte.
  const int flag = a.I(0);
  FollowOwner(e);
  LastingStart(e);
  // Following the owner and the lasting start run on every call, while the launch below happens on
  // frame 0 alone. The routine returns true whether or not it launched anything.
  if (!At(e, 0)) return true;
  CEffectPrim* p = Open(e, PRIM_TILE_WALL, flag != 0 ? "effect\\white02.bmp" : "effect\\poison_f.bmp", 1.0f);
  // Smaller y is higher, so this lifts the effect by 9. It stands before the null check, so the
  // effect is lifted even when no primitive was opened.
  e.pos.y -= 9.0f;
  if (!p) return true;
  p->drawFlags = 0x201;
  // Off has to come before On, because the other way round it would switch ring 0 off again.
  Off(*p);
  PrimRing& r = On(*p, 0);
  r.radius = 30.0f;
  r.pointFlag[10] = static_cast<uint8_t>(flag);
  return true;
}

// Opens one dome with two textures on frame 0. The sound comes before the primitive is opened, so
// it plays even if that fails.
bool ShowGuardShield(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(1);
  FollowOwner(e);
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\kyrie_guard.wav");
  CEffectPrim* p = Open(e, PRIM_SPARK_DOME, {"effect\\guardK.tga", "effect\\guardK2.tga"}, 11.0f);
  if (!p) return true;
  Off(*p);
  PrimRing& r = On(*p, 0);
  r.height = 7.8f;
  r.radius = 1.0f;
  // Kinds 2 to 5 are passed on as they are and everything else becomes 0, so kind 4 stays 4 while
  // 1 and 6 both give 0.
  r.pointFlag[0] = static_cast<uint8_t>(kind >= 2 && kind <= 5 ? kind : 0);
  return true;
}

// --- crosses of rising blades

// Four blades a quarter apart from the given angle.
void BladeCross(CTovEffect& e, const char* texture, float size, float height, uint8_t flag, int angle) {
  CEffectPrim* p = Open(e, PRIM_RISING_BLADES, texture, size);
  if (!p) return;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(*p, k);
    r.height = height;
    // An angle of 45 gives 45, 135, 225 and 315. Sums past 360 are not folded back here: 90 gives
    // 360 for the last blade.
    r.startAngle = Short(F(angle + 90 * k));
    r.radius = 2.0f;
    r.pointHeight[0] = 1.0f;
    r.pointFlag[0] = flag;
  }
}

// Opens its blades on frame 5 and drives the effect's animation on every call, but only with angle
// 0. When an effect lists this routine with several angles, only the zero one advances the
// animation.
bool ShowGreenMagicCircle(CTovEffect& e, const TovArgs& a) {
  const int angle = a.I(0);
  FollowOwner(e);
  if (At(e, 5)) BladeCross(e, "effect\\magic_green.tga", 9.0f, 2.0f, 0, angle);
  if (angle == 0) e.RunStrAnimation(0.0f, CTovEffect::kStrOffsetY, 0.0f);
  return true;
}

// Uses the same cross as the green circle, but at frame 0, smaller, with height 0 and with the
// blade flag set to 1.
bool LaunchBlueMagicRing(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (At(e, 0)) BladeCross(e, "effect\\magic_blue.tga", 4.0f, 0.0f, 1, a.I(0));
  return true;
}

// --- the spiral of ring pairs

bool ShowMagnumBreak(CTovEffect& e, const TovArgs& a) {
  const int f = e.frameCount;
  FollowOwner(e);
  // The step counter belongs to the effect, so it is cleared on frame 0 before the launches count
  // on it.
  if (f == 0) e.stepState = 0;
  if (f == 20) EffectSoundInPlace(e, "permeter_attack.wav");
  if (f == 30) EffectSoundInPlace(e, "effect\\EF_MagnumBreak.wav");
  // Between 25 and 55 the multiples of three are 27, 30 and so on up to 54, which makes ten
  // launches.
  if (f < 25 || f > 55 || f % 3 != 0) return true;
  // Counts the launch before opening it, so a failed open uses up a step too. One pass over the
  // window ends at 10, just under the limit.
  if (++e.stepState >= 11) return true;
  CEffectPrim* p = Open(e, PRIM_FLASH_RING, a.S(0), 5.0f);
  if (!p) return true;
  // The distance into the window drives the whole spiral: later pairs are lower, wider, turned
  // further and less tilted. At frame 27 d is 2, giving height 18.6, radius 5.4, start angle 12
  // and tilt 66. At frame 45 d is 20, giving 6, 9, 120 and 30.
  const int d = f - 25;
  Off(*p);
  for (int k = 0; k < 2; ++k) {
    PrimRing& r = On(*p, k);
    r.arcSpan = 360;
    r.height = 20.0f - 0.7f * F(d);
    // The second ring of a pair runs 9 degrees ahead of the first and, below, has 8 degrees less
    // tilt.
    r.startAngle = static_cast<int16_t>(6 * f + 9 * k - 150);
    r.radius = 5.0f + 0.2f * F(d);
    r.tilt = static_cast<int16_t>(120 - 2 * f - 8 * k);
    r.variant = static_cast<int16_t>(k);
  }
  return true;
}

// --- small rings set out on a circle

bool LaunchPointSprite(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  // No frame test guards this launch, so each call opens another primitive.
  CEffectPrim* p = Open(e, PRIM_FLAME_RING_OFFSET, a.S(0), 10.0f);
  if (!p) return true;
  Off(*p);
  // The rings hold until 25 frames before the effect's end; a lasting
  // duration is held at the member's largest value instead of wrapping.
  const int16_t hold = Short(F(e.GetDuration()) - 25.0f);
  for (int k = 0; k < 2; ++k) {
    PrimRing& r = On(*p, k);
    r.arcSpan = 360;
    r.startAngle = static_cast<int16_t>(R(e, 360));
    // The ring carries its hold time in this field; a duration of 100 frames gives 75.
    r.variant = hold;
    r.point[0] = C3dVector(a.F(1), 1234.5f, a.F(2));
    std::fill(std::begin(r.pointFlag), std::end(r.pointFlag), uint8_t{33});
    // The two rings differ in shape: the first is low, slightly wider and tilted 86, the second
    // about twice as high and upright at 90.
    r.height = k == 0 ? 12.0f : 25.0f;
    r.radius = k == 0 ? 2.3f : 2.0f;
    r.tilt = k == 0 ? 86 : 90;
  }
  return true;
}

// --- light needles

bool LaunchLightningBolt(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  // Two entries, only the first loaded (the kind draws only the first).
  CEffectPrim* p = Open(e, PRIM_LIGHT_NEEDLES, a.S(0), 1.0f);
  if (!p) return true;
  p->AllocTextures(2);
  p->SetTexture(0, a.S(0));
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(*p, k);
    // R(e, n) draws from 0 to n - 1, so the angles below run from 0 to 359 and the height is 1 or
    // 2.
    r.alpha = 40;
    r.radius = 1.0f;
    r.pointHeight[3] = 10.0f;
    r.tilt = static_cast<int16_t>(R(e, 360));
    r.startAngle = static_cast<int16_t>(R(e, 360));
    r.arcSpan = static_cast<int16_t>(R(e, 360));
    r.height = F(1 + R(e, 2));
    // One draw decides all three values below, so a needle gets either 55, 55, 225 or 105, 105,
    // 255 and never a mix.
    const bool pale = R(e, 2) == 1;
    r.pointHeight[0] = r.pointHeight[1] = pale ? 55.0f : 105.0f;
    r.pointHeight[2] = pale ? 225.0f : 255.0f;
  }
  return true;
}

// --- thrown images and their bursts

bool LaunchTiltedImage(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(1);
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Open(e, PRIM_DROP_GLOW, a.S(0), 0.0f);
  if (!p) return true;
  // Rings 1 to 3 are only switched on; the image itself is described by ring 0 alone.
  for (int k = 1; k < 4; ++k) On(*p, k);
  PrimRing& r = On(*p, 0);
  r.radius = kind == 0 ? 12.0f : kind == 4 ? 14.0f : 8.0f;
  // The image starts above the effect, since negative y is up. Kind 4 draws its height between
  // -115 and -170, kind 0 uses -115 and the others -80.
  const float h = kind == 0 ? -115.0f : kind == 4 ? F(-115 - R(e, 56)) : -80.0f;
  r.point[2] = C3dVector(0.0f, h, 0.0f);
  r.pointHeight[1] = 3.0f;
  r.arcSpan = static_cast<int16_t>(R(e, 360));
  // Kinds 1 to 3 share flag 9 and are told apart by the next flag, which becomes 1, 3 or 4. Every
  // other kind gets 7 and leaves that next flag unset here.
  if (kind >= 1 && kind <= 3) {
    r.pointFlag[2] = 9;
    r.pointFlag[3] = static_cast<uint8_t>(kind == 1 ? 1 : kind == 2 ? 3 : 4);
  } else {
    r.pointFlag[2] = 7;
  }
  r.pointFlag[4] = static_cast<uint8_t>(kind);
  return true;
}

// Gives the size the disc is opened with. Kinds without a case, 0 included, fall back to 1.
float DiscSize(int kind) {
  switch (kind) {
    case 1: return 101.0f;
    case 2: return 102.0f;
    case 3: return 111.0f;
    case 4: return 113.0f;
    case 10: return 114.0f;
    default: return 1.0f;
  }
}

// Argument 2 is the kind and argument 1 the frame count the ring starts from, so a caller can
// shift one disc in time against another.
bool LaunchExplosionDisc(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(2);
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Open(e, PRIM_FLAT_SWELL, a.S(0), DiscSize(kind));
  if (!p) return true;
  Off(*p);
  PrimRing& r = On(*p, 0);
  r.ringFrame = a.I(1);
  r.radius = kind == 3 ? 13.0f : 15.0f;
  // Kind 3 draws its height between -5 and -10, so repeated discs do not lie in one plane; the
  // others stay at -5.
  r.pointHeight[0] = kind == 3 ? F(-5 - R(e, 6)) : -5.0f;
  return true;
}

// --- cloud arcs

bool LaunchCloudRing(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(0);
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Open(e, PRIM_FAN_WALL, "effect\\cloud11.tga", kind == 1 ? 8.0f : 5.0f);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(*p, k);
    // Each arc covers 30 degrees and starts a quarter turn after the last, which leaves gaps of 60
    // degrees between them.
    r.arcSpan = 30;
    r.startAngle = static_cast<int16_t>(90 * k);
    // The tilt varies between 80 and 100, that is up to 10 degrees to either side of upright.
    r.tilt = static_cast<int16_t>(80 + R(e, 21));
    std::fill(std::begin(r.pointHeight), std::end(r.pointHeight), 1.0f);
    r.variant = kind >= 2 ? 2 : 1;
    // Kinds 0 and 1 grow higher from ring to ring and draw their radius at random: 5 to 11 high
    // with radius 4.5 to 7.5, and 3 to 9 high with radius 2.5 to 3.5. Kind 2 and the default
    // shrink in fixed steps instead: 48, 43, 38, 33 with radii 14, 12, 10, 8, and 28, 23, 18, 13
    // with radii 6, 5, 4, 3.
    switch (kind) {
      case 0: r.height = F(5 + 2 * k), r.radius = 4.5f + 0.03f * F(R(e, 101)); break;
      case 1: r.height = F(3 + 2 * k), r.radius = 2.5f + 0.01f * F(R(e, 101)); break;
      case 2: r.height = F(48 - 5 * k), r.radius = F(14 - 2 * k); break;
      default: r.height = F(28 - 5 * k), r.radius = F(6 - k); break;
    }
  }
  return true;
}

// --- the half ring facing the camera

bool LaunchAlphaFlash(CTovEffect& e, const TovArgs& a) {
  // The frame test stands before the follow call, so this routine follows the owner on the launch
  // frame only.
  if (!At(e, 0)) return true;
  FollowOwner(e);
  CEffectPrim* p = Open(e, PRIM_RAINBOW_BANDS, a.S(0), 1.0f);
  if (!p) return true;
  // The environment, its effects and the scene may each be absent; the heading is then 0.
  const EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
  const float heading = fx && fx->scene ? fx->scene->CameraHeading() : 0.0f;
  // The heading is cut to whole degrees and mirrored: 90.7 gives 270, and 0 gives 360 rather than
  // 0. It is read once at launch, so later camera turns do not reach the ring through this
  // routine.
  const int16_t facing = Short(360.0f - std::trunc(heading));
  Off(*p);
  PrimRing& r = On(*p, 0);
  r.radius = 50.0f;
  r.arcSpan = 180;
  r.variant = facing;
  r.tilt = facing;
  return true;
}

// --- light specks and hopping sparks

// The one frame the speck and spark routines work on.
int SpeckFrame(int kind) { return kind == 0 ? 35 : kind == 1 ? 0 : kind; }

bool LaunchLightBurst(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(1);
  // Kind 0 launches on frame 35 and kind 1 on frame 0; for any other kind the number is itself the
  // frame.
  if (!At(e, SpeckFrame(kind))) return true;
  CEffectPrim* p = Open(e, PRIM_RISING_MOTES, a.S(0), 0.0f);
  if (!p) return true;
  Off(*p);
  // Kind 0 fills one ring and kind 1 all four, which is why all rings are switched off first.
  const int rings = kind == 0 ? 1 : kind == 1 ? 4 : 0;
  const float reach = kind == 0 ? 2.5f : 3.5f;
  for (int k = 0; k < rings; ++k) {
    PrimRing& r = On(*p, k);
    if (kind == 0) {
      // Kind 0 draws a height of 0.1 to 0.25 and a radius of 3 to 4; kind 1 below stays smaller,
      // with 0.08 to 0.13 and 2 to 2.5.
      r.height = 0.1f + 0.01f * F(R(e, 16));
      r.radius = 3.0f + 0.1f * F(R(e, 11));
      r.pointFlag[0] = 1;
    } else {
      r.height = 0.08f + 0.005f * F(R(e, 11));
      r.radius = 2.0f + 0.05f * F(R(e, 11));
      r.pointFlag[0] = 2;
    }
    // Starting at 0 down to -25 puts the rings out of step with each other.
    r.ringFrame = -R(e, 26);
    // The angle is kept in a variable because sine and cosine must use the same draw; only then
    // does the speck lie on the circle of the given reach. It also starts 0 to 7 higher than the
    // effect.
    const int angle = R(e, 360);
    r.point[2] = C3dVector(reach * CosDeg(angle), -F(R(e, 8)), reach * SinDeg(angle));
    for (int i = 0; i < 4; ++i) r.pointHeight[i] = F(R(e, 360));
  }
  return true;
}

// Throws four sparks into the quarter turn that begins at argument 1: with 90 they leave between
// 90 and 179 degrees. Argument 2 picks the frame.
bool LaunchBurstDots(CTovEffect& e, const TovArgs& a) {
  if (!At(e, SpeckFrame(a.I(2)))) return true;
  CEffectPrim* p = Open(e, PRIM_HOP_SPARKS, a.S(0), 0.0f);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(*p, k);
    r.radius = 2.5f + 0.2f * F(R(e, 11));
    r.ringFrame = -R(e, 11);
    r.height = 0.03f;
    const int angle = Degrees(a.I(1) + R(e, 90));
    // The tilt and the start point use the same angle, so each spark starts 4 units out in the
    // very direction its tilt records.
    r.tilt = static_cast<int16_t>(angle);
    r.point[2] = C3dVector(4.0f * CosDeg(angle), 0.0f, 4.0f * SinDeg(angle));
    r.point[0].y = -4.0f;
    for (int i = 0; i < 4; ++i) r.pointHeight[i] = F(R(e, 360));
  }
  return true;
}

// --- white whips

// How far the whip of a ring is drawn out before it shows: segHeight[0]
// grows by 6 (at most 180) and the first entries move one place up each time;
// the count of entries moved is the ring's pt[1].y, held inside the array.
void DrawOut(PrimRing& r, int times) {
  // NaN and infinity are replaced by 0 before the cast, as converting them to int is undefined.
  const int moved = std::clamp(static_cast<int>(std::isfinite(r.point[1].y) ? r.point[1].y : 0.0f), 0, 20);
  for (int n = 0; n < times; ++n) {
    r.pointHeight[0] = std::min(r.pointHeight[0] + 6.0f, 180.0f);
    // Runs from the top down so that each entry takes its neighbour's old value; upwards, the
    // first entry would be smeared over all of them. With three entries moved and zeros to start
    // from, one pass gives 6, 6, 0, 0, two give 12, 12, 6, 0 and ten give 60, 60, 54, 48.
    for (int i = moved; i >= 1; --i) r.pointHeight[i] = r.pointHeight[i - 1];
  }
}

// One whip primitive on the effect; the fill gives each ring its own values.
template <typename Fill>
void Whips(CTovEffect& e, int kind, Fill fill) {
  CEffectPrim* p = Open(e, PRIM_TUBE_WHIPS, "effect\\white02.bmp", 0.0f);
  if (!p) return;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(*p, k);
    // Position and kind are set before the fill runs, so a fill may override them.
    r.point[0] = e.pos;
    r.variant = static_cast<int16_t>(kind);
    fill(*p, r);
  }
}

bool ShowWhiteBurst(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(0);
  FollowOwner(e);
  // Only kinds 1 and 3 have a window; any other kind launches nothing. Each frame inside the
  // window opens a further primitive with four whips.
  const bool window = (kind == 1 && Within(e, 0, 1)) || (kind == 3 && Within(e, 0, 4));
  if (!window) return true;
  Whips(e, kind, [&](CEffectPrim&, PrimRing& r) {
    // Kind 1 draws an alpha of 125 to 175, kind 3 one of 125 to 245.
    r.alpha = static_cast<int16_t>(125 + R(e, kind == 1 ? 51 : 121));
    r.tilt = static_cast<int16_t>(R(e, 360));
    r.point[1].x = 0.6f + 0.1f * F(R(e, 7));
    if (kind == 1) {
      // The y of point 1 must be set before DrawOut, which reads it as the number of entries to
      // move.
      r.ringFrame = -R(e, 11), r.height = 0.1f, r.radius = F(5 + R(e, 5)), r.point[1].y = 3.0f;
      DrawOut(r, 10);
    } else {
      // Kind 3 starts 30 to 70 frames below zero, later than kind 1, and is not drawn out
      // beforehand.
      r.ringFrame = -30 - R(e, 41), r.height = 0.07f, r.radius = F(6 + R(e, 6)), r.point[1].y = 4.0f;
    }
  });
  return true;
}

// Differs from the first burst in its later window and in launching for every kind; the kind only
// changes the height and the variant stored in the ring.
bool ShowWhiteBurstB(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(0);
  FollowOwner(e);
  if (!Within(e, 6, 9)) return true;
  Whips(e, kind, [&](CEffectPrim&, PrimRing& r) {
    r.ringFrame = -R(e, 31);
    r.height = kind == 3 ? 0.05f : 0.1f;
    r.alpha = static_cast<int16_t>(125 + R(e, 121));
    r.tilt = static_cast<int16_t>(R(e, 360));
    r.radius = F(6 + R(e, 6));
    r.point[1] = C3dVector(0.8f + 0.1f * F(R(e, 7)), 4.0f, 0.0f);
  });
  return true;
}

bool ShowWhiteBurstC(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(0);
  FollowOwner(e);
  if (!Within(e, 0, 2)) return true;
  // The direction is worked out once, so all four whips of a primitive spread around the same
  // line.
  const int16_t away = FromLaunch(e);
  Whips(e, kind, [&](CEffectPrim& p, PrimRing& r) {
    // These two belong to the whole primitive; the fill runs once per ring and simply writes the
    // same values four times.
    p.offset = e.targetPos;
    p.pos = e.pos;
    r.alpha = static_cast<int16_t>(125 + R(e, 121));
    r.radius = F(6 + R(e, 7));
    r.point[1] = C3dVector(0.8f + 0.1f * F(R(e, 7)), 3.0f, 0.0f);
    // Spreads the whips up to 60 degrees to either side: a direction of 90 gives 30 to 150.
    r.tilt = Degrees(away + R(e, 121) - 60);
    if (kind == 3)
      r.ringFrame = -25 - R(e, 21), r.height = 0.06f;
    else
      r.ringFrame = -15 - R(e, 26), r.height = 0.07f;
  });
  return true;
}

// --- the flash dome

bool LaunchWhiteFlashB(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Open(e, PRIM_SHIELD_DOME, a.S(0), 0.0f);
  if (!p) return true;
  // 513 is 0x201, the same draw flags the poison fog uses.
  p->drawFlags = 513;
  Off(*p);
  PrimRing& r = On(*p, 0);
  r.height = 8.0f;
  r.radius = 8.0f;
  r.arcSpan = 180;
  return true;
}

// --- the stop and confine sprites

bool ShowConfineMark(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(0);
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Launch(e, PRIM_ANCHORED_SPRITE);
  if (!p) return true;
  // Adds one bit and keeps the flags the launch has set, unlike the plain assignments in the other
  // routines.
  p->drawFlags |= 0x200;
  p->life = e.GetDuration();
  PrimRing& r = On(*p, 0);
  p->size = 1.0f;
  r.point[2] = e.pos;
  // Every kind but 2 is lifted by 7 above the effect's position.
  if (kind != 2) r.point[2].y -= 7.0f;
  r.pointFlag[4] = 1;
  if (kind == 2) {
    p->alpha = 100.0f;
    p->SetSprite("이팩트\\cconfine.spr", "이팩트\\cconfine.act");
    p->frameDelay = 12;
    p->loop = 0;
    p->flags = 2048;
  } else {
    p->alpha = 200.0f;
    p->SetSprite("이팩트\\스톱.spr", "이팩트\\스톱.act");
    p->frameDelay = 4;
    p->SetAction(0, 16, 0);
  }
  // The copy comes after the sprite, alpha and delay are set so that the parts receive the
  // finished values.
  p->CopyToParts();
  // Switches off the rings from index 1 on, leaving ring 0, filled above, active.
  Off(*p, 1);
  return true;
}

}  // namespace

// The strings are the names the routines are looked up by, so renaming a function here does not
// change the name it is known under.
void RegisterBurstRoutines(SkillRoutines& r) {
  r.Register("ShowPoisonFog", ShowPoisonFog);
  r.Register("ShowGuardShield", ShowGuardShield);
  r.Register("ShowGreenMagicCircle", ShowGreenMagicCircle);
  r.Register("LaunchBlueMagicRing", LaunchBlueMagicRing);
  r.Register("ShowMagnumBreak", ShowMagnumBreak);
  r.Register("LaunchPointSprite", LaunchPointSprite);
  r.Register("LaunchLightningBolt", LaunchLightningBolt);
  r.Register("LaunchTiltedImage", LaunchTiltedImage);
  r.Register("LaunchExplosionDisc", LaunchExplosionDisc);
  r.Register("LaunchCloudRing", LaunchCloudRing);
  r.Register("LaunchAlphaFlash", LaunchAlphaFlash);
  r.Register("LaunchLightBurst", LaunchLightBurst);
  r.Register("LaunchBurstDots", LaunchBurstDots);
  r.Register("ShowWhiteBurst", ShowWhiteBurst);
  r.Register("ShowWhiteBurstB", ShowWhiteBurstB);
  r.Register("ShowWhiteBurstC", ShowWhiteBurstC);
  r.Register("LaunchWhiteFlashB", LaunchWhiteFlashB);
  r.Register("ShowConfineMark", ShowConfineMark);
}
