// Routines of the ring sets: pulsing ground circles, letter rings that spell
// a word one letter after another, the full-screen flash ring, rising light
// rings, standing light pillars, aimed shock rings, flash and cloud rings,
// item icon rings, tilted dark rings, flares, the fire wall circle, the
// waterfall and the frost burst. Each runs once per logic frame of its
// effect, launches its primitives on the frames named and fills their ring
// records.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>

#include "effect/primitives/EffectPrim.h"
#include "effect/routines/RingSteps.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/skill/SkillEnv.h"
#include "effect/skill/TovLaunchers.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;
using namespace ring_steps;

namespace {

float F(int v) { return static_cast<float>(v); }
int16_t S16(int v) { return static_cast<int16_t>(v); }

// --- pulsing ground circles

bool LaunchRingPulse(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  // The kind picks the height, the pulse and an extra random value, and is handed on in
  // pointHeight[3] so the primitive can tell the kinds apart.
  const int kind = a.I(1);
  CEffectPrim* p = RingPrim(e, PRIM_LIGHT_BOXES, {a.S(0)}, 1.0f);
  if (!p) return true;
  PrimRing& r = OnlyFirstRing(*p);
  r.ringFrame = 0;
  r.arcSpan = S16(R(e, 360));
  r.startAngle = 0;
  // Only kind 0 looks at the minimal setting, which cuts its height from 50 to 10. Any kind other
  // than 0 and 2 gets 16.
  r.height = kind == 0 ? (Minimal(e) ? 10.0f : 50.0f) : kind == 2 ? 32.0f : 16.0f;
  struct Pulse {
    int16_t alpha, hold;
    float step;
  };
  // Kinds outside 1 to 4 fall through to the last row, kind 0 among them. The holds are stored in
  // a 16-bit field, so a new one must not exceed 32767; 29999 is the largest here.
  const Pulse pulse = kind == 1 || kind == 4 ? Pulse{120, 1880, 2.5f}
                      : kind == 2            ? Pulse{30, 29999, 2.5f}
                      : kind == 3            ? Pulse{0, 0, 2.5f}
                                             : Pulse{30, 864, 5.0f};
  r.alpha = pulse.alpha;
  r.variant = pulse.hold;
  r.pointHeight[0] = r.pointHeight[1] = pulse.step;
  r.pointHeight[2] = 0.0f;
  r.pointHeight[3] = F(kind);
  // Drawn for kind 4 alone, so the other kinds use one random number fewer.
  if (kind == 4) r.pointHeight[4] = F(R(e, 50));
  r.pointHeight[5] = r.pointHeight[6] = 0.0f;
  return true;
}

// --- letters appearing one by one

struct Letters {
  // At most four letters fit, because there are four names here and four ring records on a
  // primitive. LaunchLetters does not check the count.
  const char* textures[4];
  int count;
  int firstAge, ageStep;  // ring k waits from firstAge + ageStep k
  float radius;
  float firstHeight, heightStep;
  uint8_t style;
};

void LaunchLetters(CTovEffect& e, const Letters& l) {
  // The span stops at the count, so the empty fourth name of a three-letter set is never passed
  // on.
  CEffectPrim* p = RingPrim(e, PRIM_ECHO_ICON, std::span<const char* const>(l.textures, static_cast<size_t>(l.count)),
                            0.0f);
  if (!p) return;
  RingsOff(*p);
  for (int k = 0; k < l.count; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    ClearSegments(r);
    r.active = 1;
    // A ring with a negative age waits. Start -40 and step 20 give -40, -20 and 0, so the last
    // name in the list shows first; a negative step makes the first name show first.
    r.ringFrame = l.firstAge + l.ageStep * k;
    r.alpha = 0;
    r.pointFlag[0] = static_cast<uint8_t>(k);
    r.radius = l.radius;
    r.pointHeight[0] = l.firstHeight + l.heightStep * F(k);
    r.pointFlag[4] = l.style;
  }
}

bool ShowAsuraStrike(CTovEffect& e, const TovArgs& a) {
  const bool second = a.I(0) != 0;
  FollowOwner(e);
  if (At(e, 0)) {
    // Raises a short duration to 350 and leaves a longer one alone. The last letter waits 80
    // frames from frame 21, so a much shorter effect could end before the word is complete.
    e.SetDuration(std::max(e.GetDuration(), 350));
    EffectSoundInPlace(e, "effect\\EF_BeginSpell.wav");
    LaunchCastingRings(e, 45, "effect\\ring_white.tga", 2);
    LaunchCastingRings(e, 25, "effect\\ring_white.tga", 2);
  }
  // The second form is larger and uses other textures and another style, but keeps the same
  // timing.
  const float radius = second ? 24.0f : 18.0f;
  const float unit = second ? 16.0f : 12.0f;
  const uint8_t style = second ? 3 : 0;
  if (At(e, 1)) {
    // Listed from the middle upwards: the heights are -6, -18 and -30 in the first form, and the
    // topmost letter has age 0, so the word starts at the top.
    const Letters first = second ? Letters{{"effect\\asura13.tga", "effect\\asura12.tga", "effect\\asura11.tga"},
                                           3, -40, 20, radius, -8.0f, -unit, style}
                                 : Letters{{"effect\\asura3.tga", "effect\\asura2.tga", "effect\\asura1.tga"},
                                           3, -40, 20, radius, -6.0f, -unit, style};
    LaunchLetters(e, first);
  }
  if (At(e, 21)) {
    // Continues downwards at 6, 18 and 30 with ages -40, -60 and -80. Launched 20 frames after the
    // first half, its letters follow at the same 20 frame spacing: the waits end near frames 1,
    // 21, 41, 61, 81 and 101.
    const Letters last = second ? Letters{{"effect\\asura14.tga", "effect\\asura15.tga", "effect\\asura16.tga"},
                                          3, -40, -20, radius, 8.0f, unit, style}
                                : Letters{{"effect\\asura4.tga", "effect\\asura5.tga", "effect\\asura6.tga"},
                                          3, -40, -20, radius, 6.0f, unit, style};
    LaunchLetters(e, last);
  }
  return true;
}

bool ShowSoulLetters(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  // Names run from bottom to top, so s at height -22 shows first and l at -4 last, after a wait of
  // 60 frames.
  if (At(e, 1))
    LaunchLetters(e, {{"effect\\soul_l.tga", "effect\\soul_u.tga", "effect\\soul_o.tga", "effect\\soul_s.tga"},
                      4, -60, 20, 5.0f, -4.0f, -6.0f, 2});
  // The second word is also listed from the bottom: l at height 4 waits 60 frames and k at 22
  // waits 120. Launched at frame 21, its first letter comes 20 frames after the last one of the
  // first word.
  if (At(e, 21))
    LaunchLetters(e, {{"effect\\soul_k.tga", "effect\\soul_n.tga", "effect\\soul_i.tga", "effect\\soul_l.tga"},
                      4, -120, 20, 5.0f, 22.0f, -6.0f, 2});
  return true;
}

// --- the full-screen flash ring

bool ShowFullBright(CTovEffect& e, const TovArgs& a) {
  const int n = a.I(0);
  FollowOwner(e);
  if (!At(e, 0)) return true;
  // Lifts the effect by 9 before the launch, so the primitive is made at the raised position. It
  // must come after FollowOwner, and it happens on frame 0 only.
  e.pos.y -= 9.0f;
  CEffectPrim* p = RingPrim(e, PRIM_FRAMED_SQUARE, {"effect\\fullb.tga", "effect\\white02.bmp"}, 1.0f, 1 | 0x200);
  if (!p) return true;
  PrimRing& r = OnlyFirstRing(*p);
  r.ringFrame = 0;
  r.alpha = 0;
  // A positive n shrinks the ring by 10 a step, so 3 gives 110. Zero or a negative n gives 65 and
  // clears the flag below.
  r.radius = n > 0 ? 140.0f - 10.0f * F(n) : 65.0f;
  r.pointFlag[0] = n > 0 ? 1 : 0;
  return true;
}

// --- rising light rings

bool LaunchRisingLight(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  const int b = a.I(1), kind = a.I(2);
  CEffectPrim* p = RingPrim(e, PRIM_SHOCK_SPOKES, {a.S(0)}, 1.0f);
  if (!p) return true;
  // These three kinds begin at once; the others hold their rings back for 24 frames.
  const bool atOnce = kind == 2 || kind == 3 || kind == 6;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.pointHeight[4] = F(kind);
    r.ringFrame = atOnce ? 0 : -24;
    r.radius = 2.0f;
    // The four rings stand a quarter turn apart and b turns the whole cross, so several calls fill
    // the gaps. With b = 1 the tilts are 22, 112, 202 and 292, or 7, 97, 187 and 277 for kind 3.
    r.tilt = S16((kind == 3 ? 7 * b : 22 * b) + 90 * k);
    r.startAngle = S16(R(e, 360));
    r.alpha = 0;
    r.pointHeight[0] = -12.0f;
  }
  return true;
}

// --- the casting rings in pairs

void CastingPair(CTovEffect& e, const char* wave, float height, const char* first, const char* second, int kind) {
  FollowOwner(e);
  if (!At(e, 0)) return;
  // A null wave makes the pair silent, and the height is then unused.
  if (wave) EffectSoundInPlace(e, wave, height);
  LaunchCastingRings(e, 45, first, kind);
  LaunchCastingRings(e, 25, second, kind);
}

bool ShowWhiteYellowCastRings(CTovEffect& e, const TovArgs&) {
  CastingPair(e, nullptr, 0.0f, "effect\\ring_white.tga", "effect\\ring_yellow.tga", 22);
  return true;
}

bool ShowBlueCastRings(CTovEffect& e, const TovArgs&) {
  CastingPair(e, "effect\\EF_BeginSpell.wav", -100.0f, "effect\\ring_blue.tga", "effect\\ring_blue.tga", 5);
  return true;
}

bool ShowRedCastRings(CTovEffect& e, const TovArgs& a) {
  // One texture from the table serves both ring sets here.
  CastingPair(e, "effect\\EF_BeginSpell.wav", 0.0f, a.S(0), a.S(0), 3);
  return true;
}

// --- standing light pillars

// The hold of a pillar set's kinds 10 to 19: the duration less 90 frames,
// within 0..30000 (a lasting effect would overflow the ring's field).
int16_t LongHold(int32_t duration) {
  // The subtraction is done in 64 bits so it cannot overflow near the lowest duration. 300 gives
  // 210, 50 gives 0, and 99999999 is held at 30000.
  const int64_t hold = static_cast<int64_t>(duration) - 90;
  return static_cast<int16_t>(std::clamp<int64_t>(hold, 0, 30000));
}

bool LaunchPillarSet(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  const int kind = a.I(1);
  CEffectPrim* p = RingPrim(e, PRIM_LIGHT_BOX, {a.S(0)}, 0.0f);
  if (!p) return true;
  // The kind sets four things separately: the height group, the outer place in a pair, the spacing
  // and the hold. A new kind has to be checked against each of these conditions, as it otherwise
  // takes the last value of each chain.
  const bool tall = kind == 0 || kind == 10 || kind == 20;
  const bool wide = kind == 1 || kind == 11 || kind == 21;  // the outer set of each pair
  const bool small = kind >= 10;                             // the sets of 10 and above
  const int16_t innerHold = kind == 20 ? 2170 : kind == 21 ? 2140 : kind == 1 || kind == 11 ? 2385 : 2415;
  const float innerStep = kind == 1 ? 14.0f : kind == 10 || kind == 20 ? 7.0f : kind == 11 || kind == 21 ? 8.5f
                                                                                                            : 12.5f;
  const float outerStep = kind == 1 ? 14.8f : kind == 10 || kind == 20 ? 7.8f : kind == 11 || kind == 21 ? 9.3f
                                                                                                            : 13.3f;
  const float spacing = small ? 30.2f : 53.2f;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.ringFrame = 0;
    r.pointHeight[4] = F(kind);
    r.height = F(k) + (tall ? 30.0f : 20.0f);
    // Rings 0 and 1 are the brighter inner pair and rings 2 and 3 the faint outer ones. The steps
    // grow evenly by 0.4 over the first three rings: kind 0 has 12.5, 12.9 and 13.3, and ring 3
    // repeats 13.3.
    if (k < 2) {
      r.alpha = tall ? 65 : 32;
      r.variant = innerHold;
      r.pointHeight[0] = r.pointHeight[1] = 0.4f * F(k) + innerStep;
    } else {
      // The wide set is shifted by half a spacing so that it fills the gaps of its partner. Kind 0
      // has radii 0 and 53.2, kind 1 has 26.6 and 79.8.
      r.radius = spacing * F(k - 2) + (wide ? spacing / 2.0f : 0.0f);
      r.pointHeight[0] = r.pointHeight[1] = outerStep;
      r.pointHeight[3] = kind < 10 ? 26.6f : 18.6f;
      r.alpha = 15;
      r.variant = kind < 20 ? 2415 : 2170;
    }
    // Must stay after both branches, because it replaces the fixed hold they set. Kinds 10 to 19
    // thereby last as long as their effect; kinds from 20 up keep the fixed values.
    if (kind >= 10 && kind <= 19) r.variant = LongHold(e.GetDuration());
  }
  return true;
}

// --- an aimed shock ring

bool ShowEmpShockAimed(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = RingPrim(e, PRIM_UPRIGHT_DIAMOND, {a.S(0)}, 0.0f);
  if (!p) return true;
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.ringFrame = 0;
  r.radius = 5.0f;
  r.alpha = 0;
  // The target point is copied once at the launch, so a later change of the effect's target does
  // not reach this ring through here.
  r.point[0] = e.targetPos;
  r.arcSpan = S16(R(e, 360));
  // Turned a quarter away from the heading and wrapped: a heading of 300 gives 390 and then 30.
  r.tilt = S16((HeadingToLaunchPoint(e) + 90) % 360);
  // Only switched off and made transparent; their other fields keep what the launch left.
  for (size_t k = 1; k < 4; ++k) {
    p->ring[k].active = 0;
    p->ring[k].alpha = 0;
  }
  return true;
}

// --- flash and cloud rings

CEffectPrim* TiltedRings(CTovEffect& e, int32_t kind, const char* texture, float size, int32_t drawFlags) {
  CEffectPrim* p = RingPrim(e, kind, {texture}, size, drawFlags);
  if (!p) return nullptr;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.ringFrame = 0;
    r.height = 8.0f;
    r.alpha = 0;
    r.radius = 8.0f;
    r.arcSpan = 360;
    // Full circles look the same after half a turn, so 0, 45, 90 and 135 degrees already spread
    // the four evenly.
    r.tilt = S16(45 * k);
  }
  return p;
}

bool LaunchRingFlash(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  // Null is skipped, and the height is added after the shared fill because the two users of
  // TiltedRings need different values.
  if (CEffectPrim* p = TiltedRings(e, PRIM_FORWARD_ARCS, a.S(0), 100.0f, 0x201))
    for (PrimRing& r : p->ring) r.pointHeight[0] = 20.0f;
  return true;
}

bool LaunchCloudBurst(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  // Two bursts, on frames 0 and 4, each with its own primitive.
  if (!At(e, 0) && !At(e, 4)) return true;
  if (CEffectPrim* p = TiltedRings(e, PRIM_FORWARD_RING_PULSE, a.S(0), 4.0f, 5))
    for (int k = 0; k < 4; ++k) {
      p->ring[static_cast<size_t>(k)].pointHeight[0] = 10.0f;
      // Gives the rings 0, 22, 44 and 66, which sets them apart although the shared fill made them
      // alike but for the tilt.
      p->ring[static_cast<size_t>(k)].pointHeight[1] = 22.0f * F(k);
    }
  return true;
}

// --- item icon rings

// The item image of a skill by its id name ("" while no name can be asked).
std::string SkillItemImage(CTovEffect& e, int32_t skillId) {
  const SkillEnv* env = e.Env();
  const std::string name = env && env->skillIdName ? env->skillIdName(skillId) : std::string();
  // An empty name would build a path with no file name in it, so the caller gets an empty string
  // instead. The note is made only if there is somewhere to write it.
  if (name.empty()) {
    if (env && env->notes)
      env->notes->Once("skill-item-image", "the icon ring has no skill names to ask; it shows no item image");
    return {};
  }
  return "유저인터페이스\\item\\" + name + ".bmp";
}

bool ShowItemIcon(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  // Here t is both the launch frame and a choice of look: below 1 the large icon, otherwise a
  // small one with a random skill image.
  const int t = a.I(1), kind = a.I(2);
  if (!At(e, t)) return true;
  // Declared outside the branches so that the text is still alive when its pointer is passed to
  // RingPrim.
  std::string texture;
  if (kind == 2) {
    texture = SkillItemImage(e, 2285);
  } else if (t < 1) {
    texture = a.S(0);
  } else {
    // The first draw picks one of two groups, the second a skill inside it: 9 to 20 or 80 to 92.
    // Both groups get half the chance though their sizes differ.
    const int skill = Rand(e) % 2 == 0 ? 9 + R(e, 12) : 80 + R(e, 13);
    texture = SkillItemImage(e, skill);
  }
  CEffectPrim* p = RingPrim(e, PRIM_ECHO_ICON, {texture.c_str()}, 0.0f);
  if (!p) return true;
  PrimRing& r = OnlyFirstRing(*p);
  ClearSegments(r);
  r.ringFrame = 0;
  r.alpha = 0;
  if (t < 1) {
    r.radius = kind == 3 ? 7.0f : 18.0f;
    r.pointFlag[4] = 1;
  } else {
    r.radius = 5.0f;
    r.pointHeight[0] = 1.0f;
    r.pointFlag[4] = 4;
  }
  return true;
}

// --- tilted dark rings

bool LaunchDarkRings(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 1) && !At(e, 2)) return true;
  struct Ring {
    int16_t spin, tilt;
    float radius;
  };
  static constexpr Ring kFirst[4] = {{270, 53, 2.5f}, {0, 60, 5.0f}, {90, 55, 7.5f}, {180, 50, 10.0f}};
  // The same four rings one degree further round, one degree flatter and 0.2 wider. Coming a frame
  // later, they lie almost on the first set and thicken it. Change both tables together.
  static constexpr Ring kSecond[4] = {{271, 52, 2.7f}, {1, 59, 5.2f}, {91, 54, 7.7f}, {181, 49, 10.2f}};
  // Only frames 1 and 2 get this far, so not being at 1 means frame 2.
  const Ring* rings = At(e, 1) ? kFirst : kSecond;
  CEffectPrim* p = RingPrim(e, PRIM_RIPPLE_RINGS, {a.S(0)}, 12.0f);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    ClearSegments(r);
    r.active = 1;
    r.ringFrame = 0;
    r.arcSpan = 360;
    r.alpha = 0;
    r.startAngle = rings[k].spin;
    r.tilt = rings[k].tilt;
    r.radius = rings[k].radius;
    r.height = r.radius;
    r.point[0].y = 0.0f;
  }
  return true;
}

// --- a spinning mark on the ground

// The kinds' (radius, spin, alpha, size); kinds 10-12 stand level.
bool LaunchSpinningDisc(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  const int kind = a.I(1);
  struct Look {
    int kind;
    float radius;
    int16_t spin, alpha;
    float size;
  };
  static constexpr Look kLooks[] = {{2, 12.0f, 0, 100, 5.0f},   {3, 10.0f, 225, 250, 111.0f}, {4, 12.0f, 0, 200, 4.0f},
                                    {10, 30.0f, 0, 200, 10.0f}, {11, 28.0f, 0, 200, 10.0f},   {12, 20.0f, 0, 200, 10.0f}};
  // The look of a kind without a row in the table; a matching row replaces it whole. Kind 3
  // becomes radius 10, spin 225, alpha 250 and size 111.
  Look look{kind, 7.0f, 0, 100, 5.0f};
  for (const Look& l : kLooks)
    if (l.kind == kind) look = l;
  CEffectPrim* p = RingPrim(e, PRIM_FLAT_MODES, {a.S(0)}, look.size);
  if (!p) return true;
  PrimRing& r = OnlyFirstRing(*p);
  r.radius = look.radius;
  r.startAngle = look.spin;
  r.alpha = look.alpha;
  // The level kinds take a full turn and draw no random number; the others lie at a random angle.
  r.tilt = kind >= 10 && kind <= 12 ? 360 : S16(R(e, 360));
  r.pointHeight[0] = -2.0f;
  r.pointHeight[4] = F(kind);
  return true;
}

// --- a flare

bool LaunchWhiteFlare(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = RingPrim(e, PRIM_SHADED_BOX, {a.S(0)}, 5.0f);
  if (!p) return true;
  PrimRing& r = OnlyFirstRing(*p);
  r.radius = 1.6f;
  r.tilt = S16(R(e, 360));
  r.startAngle = S16(R(e, 360));
  r.alpha = 0;
  r.pointHeight[0] = -12.0f;
  // The draw is below 31, so it fits the byte.
  r.pointFlag[0] = static_cast<uint8_t>(R(e, 31));
  return true;
}

// --- the fire wall circle

bool ShowFireWall(CTovEffect& e, const TovArgs& a) {
  // The early return stands before FollowOwner, so this routine follows the owner on frame 0 only,
  // and the sound is played before that step.
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_FireWall.wav");
  FollowOwner(e);
  CEffectPrim* p = RingPrim(e, PRIM_FIRE_WALL, {a.S(0)}, 13.0f);
  if (!p) return true;
  struct Wall {
    int16_t arcSpan;
    float height;
    int16_t spin;
    float radius;
    int16_t tilt;
  };
  // Three open arcs start a quarter turn apart, each lower, wider and less tilted than the one
  // before. The last row is a closed circle, the tallest and narrowest of the four.
  static constexpr Wall kWalls[4] = {
      {315, 25.0f, 0, 2.4f, 70}, {315, 22.0f, 90, 2.7f, 57}, {315, 19.0f, 180, 3.0f, 45}, {360, 30.0f, 0, 2.2f, 90}};
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    ClearSegments(r);
    r.active = 1;
    r.ringFrame = 0;
    r.alpha = 0;
    r.point[0].y = 0.0f;
    r.arcSpan = kWalls[k].arcSpan;
    r.height = kWalls[k].height;
    r.startAngle = kWalls[k].spin;
    r.radius = kWalls[k].radius;
    r.tilt = kWalls[k].tilt;
  }
  return true;
}

// --- the waterfall

bool ShowWaterfall(CTovEffect& e, const TovArgs& a) {
  // As with the fire wall, the owner is followed on frame 0 only.
  if (!At(e, 0)) return true;
  const int flow = a.I(0), shape = a.I(1), look = a.I(2);
  FollowOwner(e);
  // A look other than 0 repeats one texture three times, so the primitive still gets the three
  // entries it has with look 0.
  CEffectPrim* p =
      look == 0 ? RingPrim(e, PRIM_SCROLL_LADDER,
                           {"effect\\waterfall11.tga", "effect\\waterfall12.tga", "effect\\waterfall13.tga"}, 1.0f)
                : RingPrim(e, PRIM_SCROLL_LADDER,
                           {"effect\\alpha_down.tga", "effect\\alpha_down.tga", "effect\\alpha_down.tga"}, 1.0f);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.ringFrame = 0;
    r.alpha = 120;
    r.pointFlag[0] = static_cast<uint8_t>(flow);
    r.pointFlag[2] = 10;
    r.radius = 36.0f + F(k);
    // Twenty evenly spaced heights from 0 to 760, the same in all four rings.
    for (int i = 0; i < 20; ++i) r.pointHeight[i] = 40.0f * F(i);
    r.point[0].z = 0.25f * F(k) - 1.0f;
    // Shape 10 is flat and fainter, replacing the alpha of 120 set above. Otherwise the wider
    // rings are lower: 80, 67, 54 and 41 for shape 0, and 30, 24, 18 and 12 for the rest.
    if (shape == 10) {
      r.height = 0.0f;
      r.alpha = 70;
    } else {
      r.height = shape == 0 ? 80.0f - 13.0f * F(k) : 30.0f - 6.0f * F(k);
    }
    r.pointFlag[1] = shape == 10 ? 10 : 1;
  }
  return true;
}

// --- the freezing glow

bool LaunchFreezeBurst(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = RingPrim(e, PRIM_GLOW_STACK, {a.S(0)}, 0.0f);
  if (!p) return true;
  // One ring carries the glow; its segments are cleared before the fields are set so no launch
  // values show through.
  PrimRing& r = OnlyFirstRing(*p);
  ClearSegments(r);
  r.ringFrame = 0;
  r.radius = 24.0f;
  r.alpha = 0;
  r.pointFlag[4] = 1;
  return true;
}

// --- the frost ring burst

void FrostRing(CTovEffect& e, int life) {
  CEffectPrim* p = Launch(e, PRIM_RING_TRAIL);
  if (!p) return;
  p->life = life;
  p->drawFlags |= 0x200;
  p->dirPitch = 90.0f;
  p->radiusSpeed = 1.75f;
  // Halves the growth speed over 30 frames, from 1.75 to 0.875. The 30 is fixed, so the ring with
  // a life of 20 ends at about 1.17.
  p->radiusAccel = -0.5f * 1.75f / 30.0f;
  p->extent = 12.0f;
  p->alpha = 0.0f;
  // Reads the maxAlpha the launch left, so the rise takes 15 frames whatever that maximum is.
  p->alphaSpeed = p->maxAlpha / 15.0f;
  p->fadeStart = 10;
  p->CopyToParts();
  Texture(*p, "effect\\ring_blue.tga");
}

bool ShowWaterBall(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  FlatSound(e, "effect\\wizard_waterball_chulung.wav");
  FrostRing(e, 30);
  // Each of the three launches stands alone: a missing ring or sphere does not stop the others.
  // The sphere slows like the rings, from 1.15 to 0.575 over its 30 frames.
  if (CEffectPrim* p = Launch(e, PRIM_SPHERE)) {
    p->life = 30;
    p->radiusSpeed = 1.15f;
    p->radiusAccel = -0.5f * 1.15f / 30.0f;
    p->dirAngleSpeed = 3.0f;
    p->alpha = 0.0f;
    p->alphaSpeed = p->maxAlpha / 15.0f;
    p->fadeStart = 10;
    Texture(*p, "effect\\ice.tga");
  }
  // A second ring starts on the same frame with the same growth but lives only 20 frames, so it
  // goes first.
  FrostRing(e, 20);
  return true;
}

}  // namespace

// The strings are the lookup keys, independent of the function names. A new routine in this file
// stays unreachable until it gets a line here.
void RegisterRingSetRoutines(SkillRoutines& r) {
  r.Register("LaunchRingPulse", LaunchRingPulse);
  r.Register("ShowAsuraStrike", ShowAsuraStrike);
  r.Register("ShowFullBright", ShowFullBright);
  r.Register("LaunchRisingLight", LaunchRisingLight);
  r.Register("ShowWhiteYellowCastRings", ShowWhiteYellowCastRings);
  r.Register("LaunchPillarSet", LaunchPillarSet);
  r.Register("ShowEmpShockAimed", ShowEmpShockAimed);
  r.Register("LaunchRingFlash", LaunchRingFlash);
  r.Register("LaunchCloudBurst", LaunchCloudBurst);
  r.Register("ShowBlueCastRings", ShowBlueCastRings);
  r.Register("ShowRedCastRings", ShowRedCastRings);
  r.Register("ShowItemIcon", ShowItemIcon);
  r.Register("LaunchDarkRings", LaunchDarkRings);
  r.Register("ShowSoulLetters", ShowSoulLetters);
  r.Register("LaunchWhiteFlare", LaunchWhiteFlare);
  r.Register("LaunchSpinningDisc", LaunchSpinningDisc);
  r.Register("ShowFireWall", ShowFireWall);
  r.Register("ShowWaterfall", ShowWaterfall);
  r.Register("LaunchFreezeBurst", LaunchFreezeBurst);
  r.Register("ShowWaterBall", ShowWaterBall);
}
