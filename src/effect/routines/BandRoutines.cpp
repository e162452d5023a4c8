// Routines of bands, sprays and flames: ghost and bat sprites, particle
// sprays, the rings of four-part bands, electric bands, streaks of light, the
// black casting rings, rising motes, tilted and shrinking rings, the storm
// column, torch flames, funnels, shock rings, snow crystals and ring stacks.
// Each runs once per logic frame of its effect and fills the ring records of
// the primitives it launches.
#include <algorithm>
#include <cmath>

#include "effect/primitives/EffectPrim.h"
#include "effect/routines/PrimFill.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/skill/TovLaunchers.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;
using namespace prim_fill;

namespace {

// --- ghosts and bats

bool ShowGhostBats(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(0);
  const int f = e.frameCount;
  FollowOwner(e);
  // One sprite is launched on each of frames 0 to 9. Later frames only follow the owner.
  if (f < 0 || f >= 10) return true;
  CEffectPrim* p = Launch(e, PRIM_CIRCLING_SPRITE);
  // A failed launch still returns true, as in the other routines here, so the result does not tell
  // whether anything appeared.
  if (!p) return true;
  p->drawFlags |= 0x200;
  // The life is the effect's whole duration whatever the launch frame, so a sprite from frame 9
  // gets as long a life as the one from frame 0.
  p->life = e.GetDuration();
  PrimRing& r = On(*p, 0);
  p->size = 1.5f;
  r.point[0] = e.pos;
  r.pointFlag[2] = static_cast<uint8_t>(kind);
  r.radius = 16.0f;
  r.height = 4.0f;
  p->alpha = 0.0f;
  r.pointFlag[0] = kind == 2 ? 2 : 1;
  // The value falls by 3 per launch, from 30 on frame 0 to 3 on frame 9, so the sprites do not
  // share it. Kind 2 swaps the first value for 250 and then goes on with 27, 24 and so on.
  r.pointHeight[1] = kind == 2 && f == 0 ? 250.0f : F(3 * (10 - f));
  // Kind 0 is the ghost. Every other value, not just 1 and 2, shows the bat.
  if (kind == 0)
    p->SetSprite("이팩트\\유령.spr", "이팩트\\유령.act");
  else
    p->SetSprite("이팩트\\박쥐.spr", "이팩트\\박쥐.act");
  p->frameDelay = 2;
  p->SetAction(0, 16, 1);
  p->CopyToParts();
  Off(*p, 1);
  return true;
}

// --- particle sprays

// Three sprays between the effect and the launch point, on frame 0.
bool ShowParticleAim(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  const C3dVector& l = e.targetPos;
  for (int turn : {-90, 0, 90}) {
    // The horizontal part is the full vector from the effect to the launch point. The vertical
    // part is a fixed -10, so a height difference between the two places has no influence.
    const C3dVector offset(l.x - e.pos.x, -10.0f, l.z - e.pos.z);
    const float midX = (e.pos.x + l.x) / 2.0f, midZ = (e.pos.z + l.z) / 2.0f;
    // The face point is the launch point mirrored through the effect, so it lies behind the
    // effect. With the effect at x 10 and the launch point at x 30, the offset is 20, midX is 20
    // and faceX is -10.
    const float faceX = 2.0f * e.pos.x - l.x, faceZ = 2.0f * e.pos.z - l.z;
    SprayShot shot{offset, midX, midZ, faceX, faceZ, F(turn)};
    // Red and green are drawn separately from 160 up. Blue is not written and keeps the value
    // SprayShot starts with.
    shot.red = 160 + R(e, 81);
    shot.green = 160 + R(e, 81);
    shot.size = 1.5f + 0.1f * F(R(e, 6));
    LaunchSpray(e, shot);
  }
  return true;
}

// Bursts of three sprays on the effect on frames 0 to 4 (kind 1 grey).
bool ShowParticleSpray(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(0);
  if (!Within(e, 0, 4)) return true;
  // Three sprays on each of five frames make fifteen in a full run, and each draws its own face
  // point, colour and size.
  for (int turn : {-90, 0, 90}) {
    const float faceX = e.pos.x + F(R(e, 7) - 3);
    const float faceZ = e.pos.z + F(R(e, 7) - 3);
    SprayShot shot{C3dVector(0.0f, -10.0f, 0.0f), e.pos.x, e.pos.z, faceX, faceZ, F(turn)};
    if (kind == 1) {
      // One draw is chained into all three channels. Three separate draws would give a tint
      // instead of grey.
      shot.red = shot.green = shot.blue = 200 + R(e, 55);
    } else {
      shot.red = 160 + R(e, 81);
      shot.blue = 160 + R(e, 81);
    }
    shot.size = 1.0f + 0.1f * F(R(e, 6));
    LaunchSpray(e, shot);
  }
  return true;
}

// --- rings of four-part bands

// The first n rings (at most four) of five-frame bands, each with four groups
// of (10, a, rand 5, rand 360) where a climbs from the first step.
void SuperRings(CTovEffect& e, int32_t kind, int count, int variant, float radius, int firstStep, int step) {
  // Following stands before the frame check so that it goes on every frame, while the launch
  // happens once. Most routines here keep this order.
  FollowOwner(e);
  if (!At(e, 0)) return;
  CEffectPrim* p = Open(e, kind,
                        {"effect\\super1.bmp", "effect\\super2.bmp", "effect\\super3.bmp", "effect\\super4.bmp",
                         "effect\\super5.bmp"},
                        0.0f);
  if (!p) return;
  // All rings go off first because the loop may turn on fewer than four: a count of 2 leaves rings
  // 2 and 3 off.
  Off(*p);
  // The clamp keeps k a valid ring index when the call passes a larger count. A count of zero or
  // below still opens the primitive, but with no ring on.
  for (int k = 0; k < std::clamp(count, 0, 4); ++k) {
    PrimRing& r = On(*p, k);
    r.radius = radius;
    // Smaller y is higher here, so each point starts level with the ring or a little above it, by
    // its own random amount.
    for (C3dVector& pt : r.point) pt.y = -F(R(e, 10));
    r.pointFlag[4] = static_cast<uint8_t>(variant);
    // Group g occupies entries 4g to 4g+3, so the four groups fill pointHeight[0] to
    // pointHeight[15] without overlap. A fifth group would start at entry 16.
    for (int g = 0; g < 4; ++g) {
      r.pointHeight[4 * g] = 10.0f;
      r.pointHeight[4 * g + 1] = F(firstStep + step * g);
      r.pointHeight[4 * g + 2] = F(R(e, 5));
      r.pointHeight[4 * g + 3] = F(R(e, 360));
    }
  }
}

// a.I(0) is the ring count and a.I(1) the variant. The second value of the groups runs 40, 80,
// 120, 160.
bool ShowSuperRings(CTovEffect& e, const TovArgs& a) {
  SuperRings(e, PRIM_ORBIT_SPARKS_LAYERED, a.I(0), a.I(1), 2.0f, 40, 40);
  return true;
}

// Same arguments as ShowSuperRings on a wider ring, with the second value of the groups running
// 70, 130, 190, 250.
bool ShowSuperRingsB(CTovEffect& e, const TovArgs& a) {
  SuperRings(e, PRIM_ORBIT_SPARKS, a.I(0), a.I(1), 3.5f, 70, 60);
  return true;
}

// --- electric bands

struct ElectricSpan {
  int first;   // the first of the four launch frames
  float lift;  // how far above the effect the bands start
  // Copied to the arcSpan of each ring: 3 for ShowElectricArc, 0 for the other two callers.
  int16_t arc;
};

// The members every electric band ring shares: thin, from the effect's place
// (raised by the lift), 20 high at its far end, the variant of the call.
PrimRing& ElectricRing(CEffectPrim& p, int k, const CTovEffect& e, float lift, int variant) {
  PrimRing& r = On(p, k);
  r.height = 0.1f;
  r.point[0] = e.pos;
  // Subtracting raises the start, since y decreases upward.
  r.point[0].y -= lift;
  r.point[1].y = 20.0f;
  r.variant = static_cast<int16_t>(variant);
  return r;
}

// One primitive with four bands opens on each of four consecutive frames, so a full run makes
// sixteen bands. The span holds what differs between the three routines below; the variant a.I(0)
// and the first tilt a.I(1) come from the call.
void ElectricBands(CTovEffect& e, const TovArgs& a, ElectricSpan span) {
  FollowOwner(e);
  if (!Within(e, span.first, span.first + 3)) return;
  CEffectPrim* p = Open(e, PRIM_CRACKLE_ARC, "effect\\elec1.tga", 0.0f);
  if (!p) return;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = ElectricRing(*p, k, e, span.lift, a.I(0));
    // The bands of one primitive stand 45 degrees apart: a first tilt of 10 gives 10, 55, 100 and
    // 145. Every launch frame repeats the same four tilts, and only the random point[1].x differs.
    r.tilt = Short(F(a.I(1) + 45 * k));
    r.point[1].x = 0.01f * F(R(e, 11));
    r.arcSpan = span.arc;
  }
}

// Launches on frames 20 to 23, level with the effect.
bool LaunchElectricLine(CTovEffect& e, const TovArgs& a) {
  ElectricBands(e, a, {20, 0.0f, 0});
  return true;
}

// Launches at once, on frames 0 to 3, with the bands starting 5 above the effect.
bool ShowElectricArc(CTovEffect& e, const TovArgs& a) {
  ElectricBands(e, a, {0, 5.0f, 3});
  return true;
}

// The same bands as LaunchElectricLine, but on frames 11 to 14.
bool ShowElectricArcLoop(CTovEffect& e, const TovArgs& a) {
  ElectricBands(e, a, {11, 0.0f, 0});
  return true;
}

// Two pairs of bands toward the launch point.
bool ShowElectricShock(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Open(e, PRIM_ELECTRIC_ARC, "effect\\elec1.tga", 0.0f);
  if (!p) return true;
  const int16_t heading = ToLaunch(e);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = ElectricRing(*p, k, e, 0.0f, a.I(0));
    r.tilt = heading;
    // Even rings take 0 and odd rings 180. As all four share one heading, this is what splits them
    // into two opposed pairs.
    r.pointHeight[0] = k % 2 == 0 ? 0.0f : 180.0f;
    r.point[1].x = 0.2f + 0.01f * F(R(e, 6));
  }
  return true;
}

// --- streaks of light

bool LaunchLineBurst(CTovEffect& e, const TovArgs& a) {
  // The style packs two choices. Its tens select the texture, the value ranges and the mode base,
  // and its units select the side. Style 11 takes the yellow texture, the middle ranges, modes
  // from 10 up and a positive pointHeight[0].
  const int style = a.I(0);
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Open(e, PRIM_GROUND_STRIPES, style < 10 ? "effect\\line3.tga" : "effect\\line3y.tga", 1.0f);
  if (!p) return true;
  // A plain assignment, which replaces any draw flags set at launch, unlike the |= in
  // ShowGhostBats.
  p->drawFlags = 513;
  const int c = style % 10;
  const int16_t heading = ToLaunch(e);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(*p, k);
    r.radius = 100.0f;
    r.pointHeight[1] = F(R(e, 200));
    r.tilt = heading;
    // Units digit 0 puts the streak at -15 or below and 1 at 15 or above. With another digit, such
    // as style 12, pointHeight[0] keeps the value the ring already had.
    if (c == 0) r.pointHeight[0] = F(-15 - R(e, 11));
    if (c == 1) r.pointHeight[0] = F(15 + R(e, 11));
    // The three branches write separate mode ranges, starting at 0, 10 and 20, so pointFlag[0]
    // also tells which style group a ring came from. Keep the ranges apart when adding a group.
    if (style < 10) {
      r.height = 0.3f + 0.1f * F(R(e, 4));
      r.pointHeight[2] = F(20 + R(e, 31));
      r.pointFlag[0] = static_cast<uint8_t>(R(e, 3));
      r.pointHeight[3] = 1.5f + 0.1f * F(R(e, 21));
    } else if (style < 20) {
      r.height = 0.5f + 0.1f * F(R(e, 6));
      r.pointHeight[2] = F(40 + R(e, 31));
      r.pointFlag[0] = static_cast<uint8_t>(10 + R(e, 3));
      r.pointHeight[3] = 1.0f + 0.1f * F(R(e, 11));
    } else {
      r.height = 0.4f + 0.1f * F(R(e, 4));
      r.pointHeight[2] = F(30 + R(e, 31));
      r.pointFlag[0] = static_cast<uint8_t>(20 + R(e, 3));
      r.pointHeight[3] = 1.5f + 0.1f * F(R(e, 21));
    }
  }
  return true;
}

// --- the black casting rings

bool ShowBlackCastRings(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  // The sound belongs to frame 0 and to a first argument of 0; any other value casts silently.
  if (At(e, 0) && a.I(0) == 0) EffectSoundInPlace(e, "effect\\EF_BeginSpell.wav");
  // Both calls run on every frame with no check here, so the timing of the rings is left to
  // LaunchCastingRings. They differ only in the 45 and the 25.
  LaunchCastingRings(e, 45, "effect\\ring_black.tga", 6);
  LaunchCastingRings(e, 25, "effect\\ring_black.tga", 6);
  return true;
}

// --- rising motes

bool ShowSoulChange(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(0);
  ScreenAnchor(e);
  FollowOwner(e);
  if (At(e, 0)) EffectSoundInPlace(e, kind == 3 ? "effect\\소울 체인지.wav" : "effect\\EF_IncAgility.wav");
  // One mote starts on each even frame for as long as the effect runs; there is no last launch
  // frame as in the sprays above.
  if (e.frameCount % 2 != 0) return true;
  CEffectPrim* p = Launch(e, PRIM_CROSS_MISSILE);
  if (!p) return true;
  p->life = 50;
  const float heading = F(R(e, 360));
  PlaceAt(*p, F(2 + R(e, 7)), heading, 0.0f);
  p->matrix.MakeRotX(DegToRad(90));
  // Kinds from 2 up get faster and wider motes: speed starts at 0.4 instead of 0.2 and width at 4
  // instead of 2. F is applied before the division, so the fraction is kept.
  if (kind >= 2) {
    p->speed = F(40 + R(e, 50)) / 100.0f;
    p->width = F(40 + R(e, 100)) / 10.0f;
    p->height = 0.1f + 0.05f * F(R(e, 6));
  } else {
    p->speed = F(20 + R(e, 50)) / 100.0f;
    p->width = F(20 + R(e, 100)) / 10.0f;
    p->height = 0.1f + 0.1f * F(R(e, 4));
  }
  p->alpha = 0.0f;
  p->maxAlpha = 60.0f;
  // The mote starts invisible and gains 60 / 20 = 3 alpha per step, so twenty steps reach the
  // maximum. maxAlpha must be set before this line.
  p->alphaSpeed = p->maxAlpha / 20.0f;
  // Derived from the life set above: 50 - 20 = 30, which leaves the last twenty frames for fading
  // out. Set the life first if it ever varies.
  p->fadeStart = p->life - 20;
  Texture(*p, "effect\\ac_center2.tga");
  return true;
}

// --- tilted, shrinking and target rings

// (radius, tilt, height, spin) of the four tilted rings of each variant.
struct TiltedRing {
  float radius;
  int16_t tilt;
  float height;
  int16_t spin;
};
// The first index is the variant and the second the ring. Variant 0 has tilts of 70 to 85 and
// rising heights, variant 1 tilts of 50 to 65 and falling heights. Within a row the spins are a
// quarter turn apart.
constexpr TiltedRing kTiltedRings[2][4] = {
    {{4.5f, 85, 27.0f, 0}, {5.0f, 80, 28.0f, 90}, {5.5f, 70, 29.0f, 180}, {5.0f, 75, 30.0f, 270}},
    {{5.5f, 50, 30.0f, 90}, {6.0f, 55, 29.0f, 180}, {6.5f, 65, 28.0f, 270}, {6.0f, 60, 27.0f, 0}},
};

// a.S(0) is the texture, a.I(1) the size given to Open and a.I(2) the row of the table.
bool LaunchRingLayer(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Open(e, PRIM_BOBBING_RING, a.S(0), F(a.I(1)));
  if (!p) return true;
  // Any value other than 1 falls back to row 0, so a bad argument cannot index past the table.
  const auto& rings = kTiltedRings[a.I(2) == 1 ? 1 : 0];
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(*p, k);
    r.arcSpan = 315;
    const TiltedRing& t = rings[k];
    r.radius = t.radius, r.tilt = t.tilt, r.height = t.height, r.startAngle = t.spin;
    // Tilt and height are stored a second time in point[1]. Both copies come from the same table
    // row and should stay equal here.
    r.point[1].x = F(t.tilt);
    r.point[1].y = t.height;
  }
  return true;
}

bool ShowMagicTarget(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  if (CEffectPrim* p = Open(e, PRIM_MAGIC_TARGET, "effect\\magic_target.tga", 1.0f)) {
    On(*p, 0);
    Off(*p, 1);
  }
  return true;
}

// The four rings share height and tilt, and differ in their random start angle and in radius. The
// picture comes from a.S(0), so the caller decides the colour.
bool LaunchBlueCircle(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Open(e, PRIM_SHRINKING_RING, a.S(0), 4.0f);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(*p, k);
    r.arcSpan = 315;
    r.height = 15.0f;
    r.startAngle = static_cast<int16_t>(R(e, 360));
    // Radii step inward by half a unit: 20, 19.5, 19 and 18.5.
    r.radius = 20.0f - 0.5f * F(k);
    r.tilt = 50;
  }
  return true;
}

// --- the storm column and torch flames

// The first user value when it is finite and above the floor, else the
// fallback (a server or script value that is not a number keeps the default).
float UserValue(const CTovEffect& e, float floor, float fallback) {
  const float v = e.param[0];
  // The finite test is needed for infinity, which would pass the comparison with the floor. The
  // floor itself is excluded: with floor 1 and fallback 50, a value of 1 gives 50 and 1.5 stays
  // 1.5.
  return std::isfinite(v) && v > floor ? v : fallback;
}

bool ShowThunderParticles(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  const float height = UserValue(e, 1.0f, 50.0f);
  CEffectPrim* p = Open(e, PRIM_RISE_GLOW, "effect\\썬더스톰파티클.tga", 0.0f);
  if (!p) return true;
  PrimRing& r = On(*p, 0);
  r.radius = 1.0f;
  // Negative because up is the smaller y; the column reaches this far above its base. The same
  // height also goes into pointFlag[4] as a byte.
  r.point[2] = C3dVector(0.0f, -height, 0.0f);
  r.pointHeight[1] = 1.0f;
  r.arcSpan = static_cast<int16_t>(R(e, 360));
  r.pointFlag[2] = 2;
  r.pointFlag[4] = ByteOf(height);
  for (int k = 1; k < 4; ++k) On(*p, k);
  return true;
}

// The flame series of a torch kind (an unknown kind shows dust).
CEffectPrim* OpenFlames(CTovEffect& e, int32_t primKind, int kind) {
  // The torch series have 13 pictures and the dust series 9, so the count must change together
  // with the name. Kind 0 is dust through the default branch.
  switch (kind) {
    case 1: return OpenSeries(e, primKind, "effect\\torch_red", 13, ".bmp", 0.0f);
    case 2: return OpenSeries(e, primKind, "effect\\torch_green", 13, ".bmp", 0.0f);
    case 3: return OpenSeries(e, primKind, "effect\\torch_violet", 13, ".bmp", 0.0f);
    default: return OpenSeries(e, primKind, "effect\\dust", 9, ".bmp", 0.0f);
  }
}

// Ring 0 of a flame: radius, base height and place; rings 1 to 3 off.
PrimRing& FlameRing(CEffectPrim& p, float radius, float baseY, float x, float z, int16_t alpha) {
  Off(p, 1);
  PrimRing& r = On(p, 0);
  r.radius = radius;
  // An absolute height, not an offset: both callers pass the effect's own y minus 10 or 12.
  r.point[2].y = baseY;
  r.pointFlag[2] = 4;
  r.arcSpan = 135;
  r.alpha = alpha;
  r.point[0].x = x;
  // point[0].y is left alone here. ShowRedTorch fills it after this call.
  r.point[0].z = z;
  return r;
}

bool ShowTorchFlames(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(0);
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = OpenFlames(e, PRIM_SHAPE_SPRITE_ANIMATED, kind);
  if (!p) return true;
  // The radius is the first user value when it is above 0, else 20. Dust, kind 0, gets the lower
  // alpha of 100.
  PrimRing& r = FlameRing(*p, UserValue(e, 0.0f, 20.0f), e.pos.y - 10.0f, e.pos.x, e.pos.z, kind == 0 ? 100 : 130);
  r.startAngle = static_cast<int16_t>(R(e, 360));
  r.pointFlag[4] = static_cast<uint8_t>(kind);
  return true;
}

// The red series is fixed, so a.I(0) does not choose pictures here and only travels in
// pointFlag[4].
bool ShowRedTorch(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = OpenFlames(e, PRIM_IMAGE_BEAM, 1);
  if (!p) return true;
  const C3dVector& l = e.targetPos;
  // The flame stands at the launch point in x and z, but its base height comes from the effect, 12
  // above it.
  PrimRing& r = FlameRing(*p, 12.0f, e.pos.y - 12.0f, l.x, l.z, 0);
  p->offset = l;
  r.tilt = Degrees(FromLaunch(e) + 180);
  // Has to follow FlameRing, which sets point[2].y.
  r.point[0].y = r.point[2].y;
  r.startAngle = static_cast<int16_t>(R(e, 360));
  r.pointFlag[4] = static_cast<uint8_t>(a.I(0));
  return true;
}

// --- the funnel

bool LaunchUpperGlow(CTovEffect& e, const TovArgs& a) {
  // The frame check stands before FollowOwner, unlike in most routines here, so this routine
  // follows the owner on frame 0 only.
  if (!At(e, 0)) return true;
  FollowOwner(e);
  CEffectPrim* p = Open(e, PRIM_FUNNEL, a.S(0), 1.0f);
  if (!p) return true;
  Off(*p);
  C3dVector raised = e.pos;
  raised.y -= 40.0f;
  // Only three rings are used; ring 3 stays off from the call above.
  for (int k = 0; k < 3; ++k) {
    PrimRing& r = On(*p, k);
    r.alpha = 30;
    // Heights are 3, 3.5 and 4, and the start angles below 0, 25 and 50. pointHeight[0] keeps a
    // second copy of the height, so it must be written after this line.
    r.height = 3.0f + 0.5f * F(k);
    r.pointHeight[0] = r.height;
    r.startAngle = static_cast<int16_t>(25 * k);
    r.point[1] = e.pos;
    r.pointFlag[0] = static_cast<uint8_t>(a.I(1));
    r.point[3] = raised;
  }
  // This changes the effect itself: whatever reads its launch point afterwards gets the place 40
  // above the effect, the same one stored in point[3].
  e.targetPos = raised;
  return true;
}

// --- shock rings, lasting

bool ShowEmpShock(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  LastingStart(e);
  // Two primitives of four rings each, ten frames apart.
  if (!At(e, 0) && !At(e, 10)) return true;
  CEffectPrim* p = Open(e, PRIM_GROWING_CARDS, a.S(0), 1.0f);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(*p, k);
    // Ring frames start at 0, -20, -40 and -60, which staggers the rings by twenty frames.
    r.ringFrame = -20 * k;
    r.arcSpan = static_cast<int16_t>(R(e, 360));
    r.height = 10.0f;
    r.startAngle = static_cast<int16_t>(R(e, 360));
    r.alpha = 200;
    r.pointHeight[3] = F(k);
    r.pointHeight[4] = 10.0f;
    r.pointHeight[5] = F(a.I(1));
  }
  return true;
}

// --- snow crystals

bool ShowSnowfall(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Open(e, PRIM_IMAGE_DASH,
                        {"effect\\E9_snow.tga", "effect\\E9_snow01.tga", "effect\\E9_snow02.tga", "effect\\E9_snow03.tga"},
                        0.0f);
  if (!p) return true;
  const C3dVector& l = e.targetPos;
  p->offset = l;
  const int16_t back = FromLaunch(e);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(*p, k);
    r.radius = 2.5f + 0.08f * F(R(e, 21));
    r.point[2].y = e.pos.y - 12.0f;
    r.pointFlag[2] = static_cast<uint8_t>(R(e, 4));
    r.arcSpan = static_cast<int16_t>(R(e, 360));
    // The random part spans 160 to 200, so each crystal heads within 20 degrees of the exact
    // opposite of back.
    r.tilt = Degrees(back + 160 + R(e, 41));
    // Each crystal starts over the launch point, with the height taken from the effect.
    r.point[0] = C3dVector(l.x, e.pos.y - 12.0f, l.z);
    r.startAngle = static_cast<int16_t>(R(e, 360));
    r.pointFlag[0] = 3;
    r.pointFlag[4] = static_cast<uint8_t>(a.I(0));
    r.pointFlag[5] = static_cast<uint8_t>(60 - R(e, 21));
  }
  return true;
}

// --- ring stacks, wider on each frame

bool LaunchRingStack(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  // Each of the four frames opens its own primitive, and the frame number in the base radius makes
  // each stack wider than the last.
  if (!Within(e, 0, 3)) return true;
  CEffectPrim* p = Open(e, PRIM_RING_STACK, a.S(0), F(a.I(1)));
  if (!p) return true;
  Off(*p);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(*p, k);
    r.arcSpan = 360;
    r.height = 15.0f + F(k);
    r.startAngle = static_cast<int16_t>(R(e, 360));
    r.alpha = static_cast<int16_t>(R(e, 100));
    r.tilt = 80;
    // The base grows by 2 per frame and 0.5 per ring, from 0.5 for ring 0 on frame 0 to 8 for ring
    // 3 on frame 3. point[1].x keeps it without the random spread.
    const float b = 2.0f * F(e.frameCount) + 0.5f * F(k + 1);
    r.point[1].x = b;
    const float spread = 0.1f * F(R(e, 21));
    // Even rings move inward and odd rings outward. On frame 2 with a spread of 1.2, ring 0 goes
    // from 4.5 to 3.3 and ring 1 from 5 to 6.2.
    r.radius = k % 2 == 0 ? b - spread : b + spread;
  }
  return true;
}

}  // namespace

// The routines have internal linkage, so other files reach them only through the names registered
// here. Renaming a string breaks whatever looks the routine up by it.
void RegisterBandRoutines(SkillRoutines& r) {
  r.Register("ShowGhostBats", ShowGhostBats);
  r.Register("ShowParticleAim", ShowParticleAim);
  r.Register("ShowParticleSpray", ShowParticleSpray);
  r.Register("ShowSuperRings", ShowSuperRings);
  r.Register("ShowSuperRingsB", ShowSuperRingsB);
  r.Register("LaunchElectricLine", LaunchElectricLine);
  r.Register("ShowElectricArc", ShowElectricArc);
  r.Register("ShowElectricArcLoop", ShowElectricArcLoop);
  r.Register("ShowElectricShock", ShowElectricShock);
  r.Register("LaunchLineBurst", LaunchLineBurst);
  r.Register("ShowBlackCastRings", ShowBlackCastRings);
  r.Register("ShowSoulChange", ShowSoulChange);
  r.Register("LaunchRingLayer", LaunchRingLayer);
  r.Register("ShowMagicTarget", ShowMagicTarget);
  r.Register("LaunchBlueCircle", LaunchBlueCircle);
  r.Register("ShowThunderParticles", ShowThunderParticles);
  r.Register("ShowTorchFlames", ShowTorchFlames);
  r.Register("ShowRedTorch", ShowRedTorch);
  r.Register("LaunchUpperGlow", LaunchUpperGlow);
  r.Register("ShowEmpShock", ShowEmpShock);
  r.Register("ShowSnowfall", ShowSnowfall);
  r.Register("LaunchRingStack", LaunchRingStack);
}
