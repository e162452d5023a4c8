// Routines of thrown items and their circles: item and weapon pictures
// spraying from the launch point, the power aura, the fire-pillar lights, the
// hundred stone and ice pieces, rising sparkles and thunder balls, the warp
// rings, the blue cross of rings, the sakura arrows, the magic circles with
// their layers, and the glass-wall columns under white rings.
#include "effect/core/EffectPorts.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/routines/RoutineKit.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;
using namespace routine_kit;

namespace {

// --- thrown items (primitive 43)

bool LaunchThrownItem(CTovEffect& e, const TovArgs& a) {
  // The frame test comes first here, so following the owner and the shift of 12 below happen on
  // the launch frame only, not on each call.
  if (!At(e, 0)) return true;
  FollowOwner(e);
  const int kind = a.I(2);
  CEffectPrim* p = Textured(e, PRIM_ORBIT_SQUARES, a.S(0), 1.0f);
  // Done before the null test, so the effect's position moves even when no primitive was made.
  e.pos.y -= 12.0f;
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Ring(*p, k);
    r.active = 1;
    r.point[0] = e.targetPos;
    // Gives each of the four pieces its own starting count between -47 and -18, so they need not
    // run in step.
    r.ringFrame = -18 - R(e, 30);
    r.radius = 12.0f;
    r.pointHeight[0] = 1.0f;
    r.pointHeight[1] = a.F(1);
    r.tilt = static_cast<int16_t>(R(e, 360));
    r.arcSpan = static_cast<int16_t>(R(e, 360));
    r.startAngle = static_cast<int16_t>(R(e, 360));
    r.pointHeight[2] = F(R(e, 360));
    r.alpha = 0;
    // Kind 1 gives 6, kind 7 gives 7 and every other kind 2.
    r.pointFlag[0] = static_cast<uint8_t>(kind == 1 ? 6 : kind == 7 ? 7 : 2);
  }
  return true;
}

// --- the power aura (primitive 61)

bool ShowPowerAura(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  // Played before the primitive is made, so the sound is heard even if the launch fails.
  EffectSoundInPlace(e, "effect\\black_maximize_power_sword_bic.wav");
  CEffectPrim* p = Standard(e, PRIM_SPARK_DOME, 11.0f);
  if (!p) return true;
  Textures(*p, {a.S(0), "effect\\a01.bmp"});
  PrimRing& r = Fresh(*p, 0);
  r.height = 10.0f;
  r.radius = 1.0f;
  r.pointFlag[0] = 1;
  return true;
}

// --- fire-pillar lights (primitive 115)

bool ShowFirePillarLight(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 30)) return true;
  CEffectPrim* p = Textured(e, PRIM_BURST_SPARKS, a.S(0), 0.0f);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.height = 1.0f;
    r.radius = 2.5f + 0.1f * F(R(e, 6));
    // The pointHeight slots serve as general storage here, not as heights. Slots 0, 4 and 8 get a
    // value from 0 to 359, slots 2, 6 and 10 one from 0 to 179, and slots 12 to 14 a fixed 230.
    for (int i : {0, 4, 8}) r.pointHeight[i] = F(R(e, 360));
    for (int i : {2, 6, 10}) r.pointHeight[i] = F(R(e, 180));
    for (int i : {12, 13, 14}) r.pointHeight[i] = 230.0f;
    r.pointHeight[15] = F(1 + R(e, 3));
  }
  return true;
}

// --- stone and ice pieces (primitive 117)

bool ShowStoneCurse(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  Quake(e, 0);
  // The two loops step through -10, -5, 0, 5 and 10, a grid of 25 places with four pieces each,
  // which makes the hundred.
  for (int z = -10; z <= 10; z += 5) {
    for (int x = -10; x <= 10; x += 5) {
      for (int i = 0; i < 4; ++i) {
        CEffectPrim* p = Launch(e, PRIM_DART_BURST);
        // A failed launch costs only that one piece; the rest of the grid is still tried.
        if (!p) continue;
        p->flags = 1;
        p->posAdjust = C3dVector(F(x), 10.0f, F(z));
        p->life = 250;
        // The fade start lies 10 below the life of 250, so it touches only the very end.
        p->fadeStart = 240;
        // Gives a size from 3.00 to 3.49 in steps of 0.01.
        p->size = F(300 + R(e, 50)) / 100.0f;
        p->height = 18.0f;
        p->dirAngle = F(R(e, 360));
        p->dirPitch = F(60 + R(e, 40));
        // The matrix is built from the two angles, so both must be set first; matrix2 then starts
        // as an equal copy.
        MatrixXY(p->matrix, p->dirPitch, p->dirAngle);
        p->matrix2 = p->matrix;
        p->speed = 1.0f;
        p->speedAccel = 0.01f;
        p->alpha = 20.0f;
        p->period = 15;
        p->changeFrame = 12;
        p->chgSpeed = -1.2f;
        p->chgSpeedAccel = 0.0f;
        // Pieces 0 and 1 of each place are stone, 2 and 3 ice, so the grid holds equal shares of
        // both.
        Texture(*p, i < 2 ? "effect\\stone.bmp" : "effect\\ice.tga");
      }
    }
  }
  return true;
}

// --- sparkles and thunder balls (primitive 59)

struct Scatter {
  float radiusBase, radiusStep;
  C3dVector centre;
  int spread;  // the jitter of x and z: rand (2 spread + 1) - spread
  uint8_t mode;
};

// Fills all four rings of a primitive from Scattered, each with its own random radius and place.
// With a base of 2.0 and a step of 0.1 the radius runs from 2.0 to 2.9.
void ScatterRings(CTovEffect& e, CEffectPrim& p, const Scatter& s) {
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(p, k);
    r.radius = s.radiusBase + s.radiusStep * F(R(e, 10));
    // The + 1 makes the range even on both sides: a spread of 5 draws 0 to 10 and gives -5 to 5.
    // As x and z are drawn separately, the rings fill a square around the centre, not a circle.
    const float x = s.centre.x + F(R(e, 2 * s.spread + 1) - s.spread);
    const float z = s.centre.z + F(R(e, 2 * s.spread + 1) - s.spread);
    r.point[0] = C3dVector(x, s.centre.y - 6.0f, z);
    r.pointHeight[2] = 0.1f + 0.01f * F(R(e, 20));
    r.pointFlag[1] = 1;
    r.pointFlag[2] = s.mode;
  }
}

// Only makes the primitive and its two textures; the caller must fill the rings with ScatterRings.
// Null means that nothing was launched.
CEffectPrim* Scattered(CTovEffect& e, const char* first, const char* second) {
  CEffectPrim* p = Standard(e, PRIM_SCATTER_GLOWS, 0.0f);
  if (!p) return nullptr;
  Textures(*p, {first, second});
  p->pos = e.pos;
  return p;
}

bool ShowRisingSparkles(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  const int kind = a.I(1);
  // Both ends count, so a run has 21 launch frames: 0, 4, ... 80, or 40, 44, ... 120 for kind 2.
  // Each launch adds four rings around the effect's position at that moment.
  const int from = kind == 2 ? 40 : 0, to = kind == 2 ? 120 : 80;
  if (e.frameCount < from || e.frameCount > to || e.frameCount % 4 != 0) return true;
  if (CEffectPrim* p = Scattered(e, "effect\\pok1.tga", "effect\\pok3.tga")) {
    const uint8_t mode = kind == 0 ? 11 : kind == 3 ? 13 : 1;
    ScatterRings(e, *p, {2.0f, 0.1f, e.pos, 5, mode});
  }
  return true;
}

bool ShowThunderBalls(CTovEffect& e, const TovArgs& a) {
  if (!At(e, 0)) return true;
  const int kind = a.I(1);
  // The kind chooses the texture pair here and the mode below, so a new kind needs a case in all
  // three places; otherwise it gets the default pair and mode 11.
  const char* first = kind == 1 ? "effect\\thunder_ball_0002.bmp" : kind == 2 ? "effect\\meteo_comet_b.bmp"
                                                                               : "effect\\pok1.tga";
  const char* second = kind == 1 ? "effect\\thunder_ball_0003.bmp" : kind == 2 ? "effect\\meteo_comet_c.bmp"
                                                                                : "effect\\pok3.tga";
  if (CEffectPrim* p = Scattered(e, first, second)) {
    const uint8_t mode = kind == 1 ? 1 : kind == 2 ? 7 : 11;
    // The rings are centred on the target, while the primitive itself stays at the effect's
    // position that Scattered gave it.
    ScatterRings(e, *p, {1.2f, 0.08f, e.targetPos, 4, mode});
  }
  return true;
}

// --- the two-stage warp rings (primitives 60 and 62)

bool ShowWarpRingsSmall(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(0);
  const float size = kind == 3 ? 10.0f : 4.0f;
  // The two stages are separate primitives, launched on frames 0 and 2. Both use the size chosen
  // above, and a failed first stage does not stop the second.
  if (At(e, 0)) {
    CEffectPrim* p = Textured(e, PRIM_FLAME_RING, kind == 3 ? "effect\\ring_red.tga" : "effect\\magic_violet.tga",
                              size);
    if (!p) return true;
    static constexpr float kRadii[3] = {7.0f, 5.5f, 4.0f};
    for (int k = 0; k < 3; ++k) {
      PrimRing& r = Fresh(*p, k);
      r.arcSpan = 360;
      r.height = 80.0f;
      r.startAngle = static_cast<int16_t>(R(e, 360));
      r.tilt = 90;
      for (uint8_t& flag : r.pointFlag) flag = 3;
      r.variant = static_cast<int16_t>(kind == 1 ? -1 : 1400);
      r.radius = kRadii[k];
    }
  } else if (At(e, 2)) {
    CEffectPrim* p = Textured(e, PRIM_FAN_WALL, "effect\\cloud11.tga", size);
    if (!p) return true;
    static constexpr float kRadii[4] = {13.0f, 11.0f, 9.0f, 8.0f};
    // The four 30-degree arcs start at 0, 90, 180 and 270 degrees. Their heights grow from 2.5 to
    // 10 while their radii shrink from 13 to 8.
    for (int k = 0; k < 4; ++k) {
      PrimRing& r = Fresh(*p, k);
      r.arcSpan = 30;
      r.tilt = 90;
      r.variant = 3;
      for (float& h : r.pointHeight) h = 1.5f;
      r.height = 2.5f * F(k + 1);
      r.startAngle = static_cast<int16_t>(90 * k);
      r.radius = kRadii[k];
    }
  }
  return true;
}

// --- the blue cross of rings (primitive 75)

bool ShowBlueMagicCircle(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  // There is no frame test, so each call launches another primitive; how many exist depends on how
  // often the routine is called.
  CEffectPrim* p = Textured(e, PRIM_RISING_BLADES, "effect\\magic_blue.tga", 4.0f);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.height = 1.5f;
    // The argument turns the whole cross: 45 puts the four rings at 45, 135, 225 and 315 degrees.
    r.startAngle = static_cast<int16_t>(a.I(0) + 90 * k);
    r.radius = 2.0f;
    r.pointHeight[0] = 1.0f;
  }
  return true;
}

// --- sakura arrows (primitive 124)

bool ShowSakuraArrows(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  // The sound has its own window inside the longer launch window, and each call within it picks
  // one of three waves at random.
  if (Within(e, 12, 15)) {
    char wave[40];
    // The longest name takes 24 characters and the closing zero, well within the 40 bytes;
    // snprintf would cut off a longer one.
    std::snprintf(wave, sizeof wave, "effect\\EF_FireArrow%d.wav", 1 + R(e, 3));
    EffectSoundInPlace(e, wave);
  }
  if (!Within(e, 0, 19)) return true;
  CEffectPrim* p = Launch(e, PRIM_RISING_PETALS);
  if (!p) return true;
  p->life = e.GetDuration();
  PrimRing& r = Fresh(*p, 0);
  r.height = 0.15f * F(2 + R(e, 3));
  p->size = F(22 + R(e, 6)) / 70.0f;
  const int angle = R(e, 360);
  // Picks a random point on a circle of radius 8 around the effect, at the effect's own height. An
  // angle of 90, for instance, leaves x as it is and adds 8 to z.
  r.point[2] = C3dVector(e.pos.x + 8.0f * CosDeg(angle), e.pos.y, e.pos.z + 8.0f * SinDeg(angle));
  for (int i = 0; i < 4; ++i) r.pointHeight[i] = F(R(e, 360));
  // Only ring 0 is used, so the other three are switched off explicitly.
  for (int k = 1; k < 4; ++k) Ring(*p, k).active = 0;
  p->alpha = 250.0f;
  p->SetSprite("이팩트\\sakura01.spr", "이팩트\\sakura01.act");
  // One of the actions 0 to 2 is chosen after the sprite is loaded and before the copy to the
  // parts.
  p->SetAction(R(e, 3), 36, 0);
  p->CopyToParts();
  return true;
}

// --- magic circles (primitives 26, 27, 28, 23)

bool LaunchMagicCircle(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  const int kind = a.I(1);
  const bool drawn = kind == 4 || kind == 14;
  CEffectPrim* p = Textured(e, PRIM_FLAT_TURN, a.S(0), drawn ? 111.0f : kind == 5 ? 112.0f : 110.0f);
  if (!p) return true;
  PrimRing& r = Fresh(*p, 0);
  if (kind == 2 || kind == 3) {
    r.radius = 40.0f;
  } else if (drawn) {
    // The radius the server set; a value that is not a positive number gives 40.
    const float v = e.param[0];
    // The comparison already rejects NaN, zero and negative numbers; isfinite is needed for
    // positive infinity, which would pass it.
    r.radius = std::isfinite(v) && v > 0.0f ? v : 40.0f;
  } else {
    r.radius = 30.0f;
  }
  // This choice is separate from the radius above: kinds 2 and 3 share the radius 40, but kind 2
  // gets alpha 200 here, while kind 3 falls to the last branch with alpha 50.
  if (kind == 0 || kind == 2) {
    r.alpha = 200;
    r.pointHeight[0] = -0.5f;
  } else if (drawn || kind == 5) {
    r.alpha = 250;
    r.pointHeight[0] = -0.5f;
  } else {
    r.startAngle = 358;
    r.alpha = 50;
    r.pointHeight[0] = -0.4f;
  }
  // Hands the kind on to the primitive as a float in a slot that the code above leaves alone.
  r.pointHeight[4] = F(kind);
  return true;
}

bool LaunchSparkleRingSmall(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_FLAT_PULSE, a.S(0), 4.0f);
  if (!p) return true;
  for (int k = 0; k < 2; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.radius = 46.0f;
    r.alpha = 25;
    r.pointHeight[0] = -1.0f;
    // The two rings differ only in this value, 0 and 180, which sets them half a turn apart.
    r.tilt = static_cast<int16_t>(180 * k);
  }
  return true;
}

bool LaunchRingWaveLarge(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_RISING_RINGS, a.S(0), 0.0f);
  if (!p) return true;
  // From the first ring to the third the height goes 15, 13, 11, the radius 12.9, 13.1, 13.3 and
  // the tilt 55, 50, 45. Each 315-degree arc leaves a gap of 45 degrees, and the starts at 0, 90
  // and 180 keep the gaps apart.
  for (int k = 0; k < 3; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.arcSpan = 315;
    r.alpha = 50;
    r.variant = 1;
    r.height = 15.0f - 2.0f * F(k);
    r.startAngle = static_cast<int16_t>(90 * k);
    r.radius = 12.9f + 0.2f * F(k);
    r.tilt = static_cast<int16_t>(55 - 5 * k);
  }
  return true;
}

bool LaunchMagicCircleSparks(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_CIRCLING_SPARKS, a.S(0), 0.0f);
  if (!p) return true;
  // An argument of 3 gives a lift of -6, which is written to every corner of all four rings.
  const float lift = -2.0f * F(a.I(1));
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.height = 0.15f;
    r.radius = 1.0f;
    for (C3dVector& corner : r.point) corner = C3dVector(0.0f, lift, 0.0f);
    for (int i = 0; i < 8; ++i) r.pointHeight[i] = F(R(e, 360));
    r.pointFlag[0] = 1;
    r.pointFlag[1] = static_cast<uint8_t>(a.I(2) == 2 ? 2 : 0);
  }
  return true;
}

// --- glass walls under white rings (primitives 63 and 60)

bool ShowWhiteRingColumn(CTovEffect& e, const TovArgs&) {
  // The remainder test alone would also accept negative counts such as -100, so they are ruled out
  // first. A new column then starts at 0, 100, 200 and so on.
  if (e.frameCount < 0 || e.frameCount % 100 != 0) return true;
  CEffectPrim* p = Textured(e, PRIM_RING_BURST_COLUMN, "effect\\ring_white.tga", 16.0f);
  if (!p) return true;
  for (int k = 0; k < 3; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.arcSpan = 360;
    r.height = 6.001f;
    r.variant = 100;
    for (uint8_t& flag : r.pointFlag) flag = 1;
    // The rings start at counts 0, -10 and -20, which staggers them.
    r.ringFrame = -10 * k;
    r.startAngle = static_cast<int16_t>(25 * k);
    r.tilt = static_cast<int16_t>(2 + k);
  }
  PrimRing& last = Ring(*p, 3);
  // Assigning through the reference resets the fourth ring itself, so the variant must be set
  // after it.
  last = PrimRing{};
  last.variant = 1;
  return true;
}

// Builds one wall of three full rings. The array parameter is really a pointer, so the compiler
// does not check its length; the caller must pass at least three radii.
void GlassWall(CTovEffect& e, const char* texture, int16_t tilt, float firstHeight, const float radii[3]) {
  CEffectPrim* p = Textured(e, PRIM_FLAME_RING, texture, 16.0f);
  if (!p) return;
  for (int k = 0; k < 3; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.arcSpan = 360;
    r.startAngle = static_cast<int16_t>(R(e, 360));
    r.tilt = tilt;
    r.variant = 3080;
    // The tilt also decides the spacing: at 25 the heights grow by 1 (13, 14, 15), otherwise by 3
    // (34, 37, 40).
    r.height = firstHeight + F(k) * (tilt == 25 ? 1.0f : 3.0f);
    r.radius = radii[k];
  }
}

bool ShowGlassWallSet(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  const int kind = a.I(1);
  static constexpr float kWide[3] = {3.6f, 3.3f, 3.0f};
  static constexpr float kNarrow[3] = {1.3f, 1.0f, 0.7f};
  // The walls are launched in stages on frames 0, 30 and 60, and only kind 0 gets the third,
  // narrow one. Each stage is tested by itself, so one that fails to launch doesn't hold up the
  // next.
  if (At(e, 0)) GlassWall(e, a.S(0), 25, 13.0f, kWide);
  if (At(e, 30)) {
    EffectSoundInPlace(e, "effect\\EF_GlassWall.wav");
    GlassWall(e, a.S(0), 90, kind == 0 ? 34.0f : 24.0f, kWide);
  }
  if (kind == 0 && At(e, 60)) GlassWall(e, a.S(0), 90, 74.0f, kNarrow);
  // Unlike the other routines here, this one can return false: it does so on the frame where the
  // counter equals the duration.
  return e.frameCount != e.GetDuration();
}

}  // namespace

// The routines are private to this file and are reached through these names, so a renamed string
// must be changed wherever the name is used.
void RegisterThrowCircleRoutines(SkillRoutines& r) {
  r.Register("LaunchThrownItem", LaunchThrownItem);
  r.Register("ShowPowerAura", ShowPowerAura);
  r.Register("ShowFirePillarLight", ShowFirePillarLight);
  r.Register("ShowStoneCurse", ShowStoneCurse);
  r.Register("ShowRisingSparkles", ShowRisingSparkles);
  r.Register("ShowThunderBalls", ShowThunderBalls);
  r.Register("ShowWarpRingsSmall", ShowWarpRingsSmall);
  r.Register("ShowBlueMagicCircle", ShowBlueMagicCircle);
  r.Register("ShowSakuraArrows", ShowSakuraArrows);
  r.Register("LaunchMagicCircle", LaunchMagicCircle);
  r.Register("LaunchSparkleRingSmall", LaunchSparkleRingSmall);
  r.Register("LaunchRingWaveLarge", LaunchRingWaveLarge);
  r.Register("LaunchMagicCircleSparks", LaunchMagicCircleSparks);
  r.Register("ShowWhiteRingColumn", ShowWhiteRingColumn);
  r.Register("ShowGlassWallSet", ShowGlassWallSet);
}
