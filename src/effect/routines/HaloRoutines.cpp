// Routines of halos around the owner: open and sparkling rings, auras of
// random quads, rays and coins from the launch point, stacked ground rings,
// the healing rings with their sparkles, the glass wall, portals and warp
// circles, white blasts and falling maple leaves. Each runs once per logic
// frame of its effect and fills the ring records of what it launches.
#include <algorithm>
#include <functional>

#include "effect/primitives/EffectPrim.h"
#include "effect/routines/PrimFill.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;
using namespace prim_fill;

namespace {

// --- open and sparkling rings

bool LaunchRingWave(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(1);
  FollowOwner(e);
  // Following the owner and the lasting start come before the frame test, so they run on each
  // call; the launch below happens on frame 0 alone.
  LastingStart(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Open(e, PRIM_RISING_RINGS, a.S(0), kind == 1 ? 7.0f : 4.0f);
  if (!p) return true;
  // The three open rings widen, get lower and lose tilt as k grows: ring 0 has height 15, radius
  // 3.9 and tilt 55, ring 2 has height 11, radius 4.3 and tilt 45. An arc of 315 leaves a gap of
  // 45 degrees, and the start angle moves that gap a quarter turn from ring to ring.
  for (int k = 0; k < 3; ++k) {
    PrimRing& r = On(*p, k);
    r.arcSpan = 315;
    r.alpha = 120;
    r.height = F(15 - 2 * k);
    r.startAngle = static_cast<int16_t>(90 * k);
    r.radius = 3.9f + 0.2f * F(k);
    r.tilt = static_cast<int16_t>(55 - 5 * k);
  }
  // Only rings 0 to 2 were filled, so the fourth is switched off.
  Off(*p, 3);
  return true;
}

bool LaunchSparkleRing(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(1);
  FollowOwner(e);
  LastingStart(e);
  if (!At(e, 0)) return true;
  // Kinds 1, 2 and 3 have sizes of their own; any other kind falls through to 4.
  const float size = kind == 1 ? 15.0f : kind == 2 ? 17.0f : kind == 3 ? 18.0f : 4.0f;
  CEffectPrim* p = Open(e, PRIM_FLAT_PULSE, a.S(0), size);
  if (!p) return true;
  p->drawFlags = 13;
  // Everything goes off first and the loop then turns on the two rings it fills. In the other
  // order the filled rings would be switched off again.
  Off(*p);
  for (int k = 0; k < 2; ++k) {
    PrimRing& r = On(*p, k);
    r.alpha = 200;
    r.pointHeight[0] = -1.0f;
    r.radius = kind == 3 ? 24.0f : 15.0f;
    // The two rings share all other values and differ by half a turn of tilt, 0 and 180.
    r.tilt = static_cast<int16_t>(180 * k);
  }
  return true;
}

// --- auras of random quads

const char* AuraTexture(int kind) {
  if (kind == 3) return "effect\\ghost.bmp";
  if (kind == 0) return "effect\\freezing_circle.bmp";
  return "effect\\whitelight.tga";
}

// Kinds not named here, such as 1, 4, 5, 6 and 8, take the last value. The ring count and flag
// helpers fall back in the same way, so a new kind has to be checked in each of them.
float AuraRadius(int kind) {
  if (kind == 0 || kind == 2 || kind == 7) return 0.8f;
  if (kind == 3) return 3.2f;
  return 2.4f;
}

int AuraRings(int kind) {
  if (kind == 3) return 1;
  if (kind == 7 || kind == 8) return 2;
  return 4;
}

// Kinds 5, 7 and 8 share flag 15; ShowAuraSet stores the kind itself in a second flag to keep them
// apart.
uint8_t AuraFlag(int kind) {
  switch (kind) {
    case 1: return 1;
    case 3: return 11;
    case 4: return 14;
    case 6: return 16;
    case 5: case 7: case 8: return 15;
    default: return 0;
  }
}

bool ShowAuraSet(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(0);
  FollowOwner(e);
  LastingStart(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Open(e, PRIM_SPARKLE_FOUNTAIN, AuraTexture(kind), kind == 2 ? 7.0f : 0.0f);
  if (!p) return true;
  Off(*p);
  for (int k = 0; k < AuraRings(kind); ++k) {
    PrimRing& r = On(*p, k);
    r.height = kind == 3 ? 0.6f : 0.15f;
    r.radius = AuraRadius(kind);
    // Each corner starts with a random y. Kind 3 also scatters x and z, where a draw of 10 gives
    // 10 - 8 = 2, and kind 6 scatters x alone.
    for (C3dVector& pt : r.point) {
      pt = C3dVector(0.0f, F(R(e, 100)), 0.0f);
      if (kind == 3) {
        pt.x = F(R(e, 15) - 8);
        pt.z = F(R(e, 15) - 8);
      }
      if (kind == 6) pt.x = F(R(e, 35) - 17);
    }
    for (int i = 0; i < 16; ++i) r.pointHeight[i] = F(R(e, 360));
    // These kinds replace the y drawn above, while the others keep it. The earlier draws are still
    // made, so moving this choice before the loop would change the random values that follow.
    if (kind == 4) {
      // The four corners get fixed, uneven heights in the order 2, 0, 3, 1, ten units apart.
      r.point[2].y = -40.0f, r.point[0].y = -50.0f, r.point[3].y = -60.0f, r.point[1].y = -70.0f;
    } else if (kind == 5 || kind == 7) {
      for (C3dVector& pt : r.point) pt.y = 0.0f;
    } else if (kind == 6) {
      for (C3dVector& pt : r.point) pt.y = F(-40 - R(e, 40));
    }
    r.pointFlag[0] = AuraFlag(kind);
    // Flag 5 is written for just the three kinds that share a value in flag 0.
    if (kind == 5 || kind == 7 || kind == 8) r.pointFlag[5] = static_cast<uint8_t>(kind);
  }
  return true;
}

// --- rays and coins from the launch point

// Frame 0 only: follows the owner, launches the orbiting squares of the
// texture, lifts the effect and sets the shared members of all four rings;
// the caller's fill gives each ring its start and its own values.
void OrbitSquares(CTovEffect& e, const char* texture, float lift, const std::function<void(PrimRing&)>& fill) {
  if (!At(e, 0)) return;
  // The follow call sits behind the frame test, so the owner is followed on the launch frame alone
  // and the lift below is applied once.
  FollowOwner(e);
  CEffectPrim* p = Open(e, PRIM_ORBIT_SQUARES, texture, 1.0f);
  // Smaller y is higher. The lift stands before the null test, so the effect is raised even when
  // no primitive was launched.
  e.pos.y -= lift;
  if (!p) return;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(*p, k);
    r.point[0] = e.targetPos;
    r.radius = 12.0f;
    r.pointHeight[0] = 1.5f;
    r.tilt = static_cast<int16_t>(R(e, 360));
    r.arcSpan = static_cast<int16_t>(R(e, 360));
    r.startAngle = static_cast<int16_t>(R(e, 360));
    r.pointHeight[2] = F(R(e, 360));
    // The fill runs last, so it can replace a shared value, and its random draws come after the
    // four made here for the same ring.
    fill(r);
  }
}

bool ShowWhiteRays(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(0);
  // The lambda captures by reference, which holds because OrbitSquares calls it before returning
  // and does not keep it.
  OrbitSquares(e, kind == 4 ? "effect\\white03.bmp" : "effect\\white01.bmp", 9.0f, [&](PrimRing& r) {
    switch (kind) {
      case 2:
        // A ring frame below 0 delays the ring. Doubling the draw gives even delays only: a draw
        // of 13 starts the ring at -26.
        r.ringFrame = -2 * R(e, 26), r.pointFlag[0] = 2, r.pointHeight[1] = 2.5f;
        break;
      case 3:
        r.ringFrame = -70 - R(e, 30), r.pointFlag[0] = static_cast<uint8_t>(3 + R(e, 3)), r.pointHeight[1] = 4.0f;
        break;
      case 4:
        r.ringFrame = -30 - R(e, 20), r.pointFlag[0] = static_cast<uint8_t>(3 + R(e, 3)), r.pointHeight[1] = 3.0f;
        break;
      // Kind 3 shares this range of starts, but here the flag is fixed at 0 instead of being drawn
      // from 3 upward.
      default: r.ringFrame = -70 - R(e, 30), r.pointFlag[0] = 0, r.pointHeight[1] = 3.5f;
    }
  });
  return true;
}

bool LaunchCoin(CTovEffect& e, const TovArgs& a) {
  OrbitSquares(e, a.S(0), 12.0f, [&](PrimRing& r) {
    // Each ring draws its own start, at -18 or earlier, so the four coins tend to appear at
    // different times.
    r.ringFrame = -18 - R(e, 30);
    r.pointHeight[1] = 3.5f;
    r.pointFlag[0] = 1;
  });
  return true;
}

// --- stacked ground rings

// Four rings of a full circle 120 high, turned by a quarter each.
void StackedRings(CEffectPrim& p, const std::function<void(PrimRing&, int)>& fill) {
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(p, k);
    r.arcSpan = 360;
    r.height = 120.0f;
    r.startAngle = static_cast<int16_t>(90 * k);
    // The shared values are set before the fill, so a caller may override them for a single ring.
    fill(r, k);
  }
}

bool LaunchGroundRingB(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(1);
  // The frame test comes before the follow call, so this ring takes the owner's place once.
  // LaunchGroundRingC has the two the other way round and follows on each call.
  if (!At(e, 0)) return true;
  FollowOwner(e);
  const float size = kind == 2 ? 7.0f : kind == 3 ? 6.0f : 4.0f;
  CEffectPrim* p = Open(e, PRIM_DELAYED_RING, a.S(0), size);
  if (!p) return true;
  StackedRings(*p, [&](PrimRing& r, int k) {
    // The rings start at ages 0, 30, 60 and 90, already apart from one another. For kind 1 their
    // radii are 11, 11.5, 12 and 12.5; for the others they run from 2 to 3.5.
    r.ringFrame = 30 * k;
    r.tilt = 89;
    r.alpha = kind == 1 ? 70 : 50;
    r.radius = (kind == 1 ? 11.0f : 2.0f) + 0.5f * F(k);
  });
  return true;
}

bool PlayMagicRodSound(CTovEffect& e, const TovArgs&) {
  if (At(e, 0)) EffectSound(e, "effect\\sage_magic rod.wav");
  return true;
}

bool LaunchGroundRingC(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Open(e, PRIM_DELAYED_RING, a.S(0), 5.0f);
  if (!p || a.I(1) != 0) return true;
  // All four rings start at the same age, unlike those of LaunchGroundRingB, and are told apart by
  // radius, 6 to 7.5, and by tilt, 83 down to 80.
  StackedRings(*p, [](PrimRing& r, int k) {
    r.ringFrame = 200;
    r.alpha = 40;
    r.radius = 6.0f + 0.5f * F(k);
    r.tilt = static_cast<int16_t>(83 - k);
    r.variant = 1;
  });
  return true;
}

// --- sparkles

struct SparkleShape {
  // Callers fill this struct by position in a brace list, so adding or reordering a member means
  // changing each of those lists.
  float radius;      // the least radius
  float radiusStep;  // per step of rand 10 (or of rand 16 for the thunder)
  int radiusSteps;
  int spread;  // the place is drawn in rand spread - spread / 2 around the effect
  bool drawAge;  // age rand 10 - 10 and segHeight[1] 0.01 x rand 10
  float rise;    // segHeight[2] = rise + 0.01 x rand 40
  uint8_t flag1, flag2;
};

void Sparkle(CTovEffect& e, std::initializer_list<const char*> textures, const SparkleShape& s) {
  CEffectPrim* p = Open(e, PRIM_SCATTER_GLOWS, textures, 0.0f);
  if (!p) return;
  p->pos = e.pos;
  // The spreads in use are odd, which keeps the scatter even on both sides: 13 gives a half of 6,
  // so places run from -6 to 6.
  const int half = s.spread / 2;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(*p, k);
    // Without drawAge no random number is taken here, and the ring keeps the frame it already had.
    if (s.drawAge) r.ringFrame = R(e, 10) - 10;
    r.radius = s.radius + s.radiusStep * F(R(e, s.radiusSteps));
    // x and z are drawn in separate statements to fix their order; C++ does not fix the order in
    // which the arguments of one call are evaluated.
    const float x = e.pos.x + F(R(e, s.spread) - half);
    const float z = e.pos.z + F(R(e, s.spread) - half);
    r.point[0] = C3dVector(x, e.pos.y, z);
    if (s.drawAge) r.pointHeight[1] = 0.01f * F(R(e, 10));
    r.pointHeight[2] = s.rise + 0.01f * F(R(e, 40));
    r.pointFlag[1] = s.flag1;
    r.pointFlag[2] = s.flag2;
  }
}

bool ShowThunderBolt(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  // The radius starts at 0.1 and grows by 0.03 per step, so a draw of 10 gives 0.4. The places
  // spread 4 units to each side.
  if (At(e, 0)) Sparkle(e, {"effect\\thunder_center.bmp"}, {0.1f, 0.03f, 16, 9, true, 0.2f, 0, 10});
  return true;
}

// --- healing rings

struct UprightRing {
  float height;
  // Any negative value asks for a random angle, not just -1.
  int16_t spin;  // -1: rand 360
  float radius;
  int16_t tilt;
  // Stored in the ring's variant.
  int16_t hold;
};

// Upright rings (all four on unless given fewer), each a full circle.
CEffectPrim* UprightRings(CTovEffect& e, const char* texture, float size, std::initializer_list<UprightRing> rings) {
  CEffectPrim* p = Open(e, PRIM_FLAME_RING, texture, size);
  if (!p) return nullptr;
  // Rings the list does not reach stay off because of this call.
  Off(*p);
  int k = 0;
  for (const UprightRing& u : rings) {
    // The index is not checked against the ring count, so a list may hold at most four entries.
    PrimRing& r = On(*p, k++);
    r.arcSpan = 360;
    r.height = u.height;
    r.startAngle = static_cast<int16_t>(u.spin < 0 ? R(e, 360) : u.spin);
    r.radius = u.radius;
    r.tilt = u.tilt;
    r.variant = u.hold;
  }
  // The primitive is handed back so that a caller can set more on its rings, as ShowWarpRings
  // does; null means nothing was launched.
  return p;
}

bool ShowHealRing(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(1);
  const int f = e.frameCount;
  FollowOwner(e);
  if (f == 0) {
    const int16_t hold = kind == 0 ? 60 : 40;
    const float low = kind == 0 ? 12.0f : 18.0f;
    // Two tall upright rings stand half a turn apart, with two low, leaning ones at random angles
    // around them. Kind 0 holds them longer and has the lower outer pair.
    UprightRings(e, a.S(0), kind == 2 ? 4.0f : 9.0f,
                 {{60.0f, 0, 4.6f, 90, hold}, {60.0f, 180, 5.0f, 90, hold}, {low, -1, 5.0f, 50, hold},
                  {low, -1, 5.2f, 48, hold}});
    if (kind == 0 || kind == 1) EffectSoundInPlace(e, "_heal_effect.wav");
  }
  // Frame 0 is left out because 0 % 6 is 0 too. The bursts fall on frames 6, 12 and so on to 48,
  // eight in all. Kind 2 has neither sound nor sparkles.
  if ((kind == 0 || kind == 1) && f > 0 && f <= 50 && f % 6 == 0)
    Sparkle(e, {"effect\\pok1.tga", "effect\\pok3.tga"},
            {2.0f, 0.1f, 10, 13, false, kind == 0 ? 0.4f : 0.6f, 1, 11});
  if (kind != 1) return true;
  // Kind 1 adds a second set of rings one frame after the first, as a primitive of its own.
  if (f == 1)
    UprightRings(e, "effect\\alpha_down.tga", 9.0f,
                 {{90.0f, 0, 4.2f, 90, 40}, {90.0f, 90, 4.3f, 90, 40}, {10.0f, -1, 5.3f, 46, 30},
                  {10.0f, -1, 5.4f, 44, 30}});
  // These extra bursts come on frames 2, 11, 20, 29, 38 and 47, never together with those on
  // multiples of 6. A negative frame cannot match, since its remainder is not positive.
  if (f <= 50 && f % 9 == 2)
    Sparkle(e, {"effect\\pok1.tga", "effect\\pok3.tga"}, {2.4f, 0.1f, 10, 13, false, 0.4f, 1, 11});
  return true;
}

bool ShowHealLight(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(1);
  const int f = e.frameCount;
  FollowOwner(e);
  if (f == 0) {
    if (kind == 0) {
      UprightRings(e, a.S(0), 9.0f, {{40.0f, -1, 4.6f, 90, 60}, {40.0f, -1, 4.8f, 90, 60}});
    } else {
      // Height and radius are drawn once for both rings, so the pair matches and the second stays
      // 0.2 wider. A radius draw of 60 gives 4.8 and 5.0.
      const float height = F(40 + R(e, 20));
      const float radius = 4.5f + 0.005f * F(R(e, 100));
      UprightRings(e, a.S(0), 5.0f, {{height, -1, radius, 90, 30}, {height, -1, radius + 0.2f, 90, 30}});
    }
    EffectSoundInPlace(e, "_heal_effect.wav");
  }
  // Frame 0 counts here, unlike in ShowHealRing: kind 0 bursts nine times, up to frame 48, and the
  // others five times, up to frame 24. The lower bound matters because negative multiples of 6
  // also leave no remainder.
  if (f >= 0 && f % 6 == 0 && f <= (kind == 0 ? 50 : 25)) {
    if (kind == 0)
      Sparkle(e, {"effect\\pok1.tga"}, {2.0f, 0.1f, 10, 13, false, 0.3f, 0, 11});
    else
      Sparkle(e, {"effect\\pok1.tga", "effect\\pok3.tga"}, {2.0f, 0.1f, 10, 13, false, 0.4f, 1, 11});
  }
  return true;
}

// --- the glass wall

bool ShowGlassWall(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (At(e, 0)) {
    EffectSoundInPlace(e, "effect\\EF_GlassWall.wav");
    // The higher the ring, the narrower it is, and the widest has the longest hold. The fourth
    // ring stays off.
    UprightRings(e, a.S(0), 10.0f,
                 {{34.0f, -1, 3.6f, 90, 5500}, {37.0f, -1, 3.3f, 90, 3080}, {40.0f, -1, 3.0f, 90, 3080}});
  }
  e.RunStrAnimation(0.0f, CTovEffect::kStrOffsetY, 0.0f);
  // The result is false on exactly the frame that equals the duration, and true again on a later
  // one. The other routines here return true on every path.
  return e.frameCount != e.GetDuration();
}

// --- portals and warp circles

// Three nearly flat rings rising one after the other (ring 3 off, holding the
// kind); every point flag 1.
void PortalRings(CTovEffect& e, const char* texture, float size, int16_t hold, int ageStep, int16_t kind) {
  CEffectPrim* p = Open(e, PRIM_RING_BURST_COLUMN, texture, size);
  if (!p) return;
  for (int k = 0; k < 3; ++k) {
    PrimRing& r = On(*p, k);
    r.arcSpan = 360;
    r.height = 6.001f;
    r.variant = hold;
    std::fill(std::begin(r.pointFlag), std::end(r.pointFlag), uint8_t{1});
    // With a step of 10 the rings start at 0, -10 and -20, which makes them rise in turn.
    r.ringFrame = -ageStep * k;
    r.startAngle = static_cast<int16_t>(25 * k);
    r.tilt = static_cast<int16_t>(2 + k);
  }
  PrimRing& last = p->ring[3];
  // The record is cleared before the kind is stored; the other way round the kind would be lost.
  last = PrimRing{};
  last.variant = kind;
}

bool ShowReadyPortal(CTovEffect& e, const TovArgs&) {
  // The sound repeats every 14 frames, starting with frame 0, while the rings below are launched
  // once.
  if (e.frameCount % 14 == 0) EffectSound(e, "effect\\EF_ReadyPortal.wav");
  if (At(e, 0)) PortalRings(e, "effect\\ring_blue.tga", 5.0f, 100, 10, 1);
  return true;
}

bool ShowWarpRings(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(0);
  const bool red = kind == 3;
  const float size = red ? 10.0f : 4.0f;
  // The circle is built over three frames, one primitive on each: upright rings, then the rising
  // portal rings, then the cloud wall. The owner is followed on the middle frame only.
  if (At(e, 0)) {
    if (CEffectPrim* p = UprightRings(e, red ? "effect\\ring_red.tga" : "effect\\magic_violet.tga", size,
                                      {{50.0f, -1, 4.0f, 90, 1400}, {50.0f, -1, 3.0f, 90, 1400},
                                       {50.0f, -1, 2.0f, 90, 1400}}))
      for (int k = 0; k < 3; ++k) std::fill(std::begin(p->ring[k].pointFlag), std::end(p->ring[k].pointFlag), 1);
  } else if (At(e, 1)) {
    FollowOwner(e);
    PortalRings(e, red ? "effect\\ring_red.tga" : "effect\\ring_blue.tga", size, 3111, red ? 20 : 10,
                static_cast<int16_t>(kind));
  } else if (At(e, 2)) {
    CEffectPrim* p = Open(e, PRIM_FAN_WALL, "effect\\cloud11.tga", size);
    if (!p) return true;
    // Four arcs of 30 degrees stand a quarter turn apart. They go from wide and low to narrow and
    // high: radius 9 and height 1.5 for the first, radius 4.5 and height 7.5 for the last.
    for (int k = 0; k < 4; ++k) {
      PrimRing& r = On(*p, k);
      r.arcSpan = 30;
      r.tilt = 90;
      std::fill(std::begin(r.pointHeight), std::end(r.pointHeight), 1.5f);
      r.height = 1.5f + 2.0f * F(k);
      r.startAngle = static_cast<int16_t>(90 * k);
      r.radius = 9.0f - 1.5f * F(k);
    }
  }
  return true;
}

// --- white blasts

bool ShowWhiteBlast(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  // This is a window of frames rather than a single one, so a new primitive with four fresh rings
  // is launched on each frame inside it.
  if (!Within(e, 0, 3)) return true;
  CEffectPrim* p = Open(e, PRIM_BOUNCE_TRAIL, "effect\\white02.bmp", 0.0f);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = On(*p, k);
    r.ringFrame = -R(e, 26);
    r.height = 0.1f;
    r.alpha = static_cast<int16_t>(125 + R(e, 51));
    r.tilt = static_cast<int16_t>(R(e, 360));
    r.radius = F(6 + R(e, 8));
    // The place is copied at launch, so primitives from different frames can start at different
    // points if the owner moves.
    r.point[0] = e.pos;
    r.variant = static_cast<int16_t>(a.I(0));
  }
  return true;
}

// --- maple leaves

bool ShowMapleLeaves(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  LastingStart(e);
  const int f = e.frameCount;
  // One leaf falls on every even frame from 0 to 198, 100 in all. The lower bound keeps negative
  // even frames out.
  if (f >= 0 && f <= 198 && f % 2 == 0)
    LaunchFallingLeaf(e, {0.03f, 4, false, 1, 35, "이팩트\\단풍.spr", "이팩트\\단풍.act", 0});
  return true;
}

}  // namespace

// The routines live in an unnamed namespace, so other files cannot call them by name. A new one
// has to be registered here to be reached, under the exact string it is looked up by.
void RegisterHaloRoutines(SkillRoutines& r) {
  r.Register("LaunchRingWave", LaunchRingWave);
  r.Register("LaunchSparkleRing", LaunchSparkleRing);
  r.Register("ShowAuraSet", ShowAuraSet);
  r.Register("ShowWhiteRays", ShowWhiteRays);
  r.Register("LaunchCoin", LaunchCoin);
  r.Register("LaunchGroundRingB", LaunchGroundRingB);
  r.Register("PlayMagicRodSound", PlayMagicRodSound);
  r.Register("LaunchGroundRingC", LaunchGroundRingC);
  r.Register("ShowHealRing", ShowHealRing);
  r.Register("ShowThunderBolt", ShowThunderBolt);
  r.Register("ShowHealLight", ShowHealLight);
  r.Register("ShowGlassWall", ShowGlassWall);
  r.Register("ShowReadyPortal", ShowReadyPortal);
  r.Register("ShowWarpRings", ShowWarpRings);
  r.Register("ShowWhiteBlast", ShowWhiteBlast);
  r.Register("ShowMapleLeaves", ShowMapleLeaves);
}
