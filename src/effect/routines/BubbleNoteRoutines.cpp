// Routines of the bard and dancer circles and their company: white light
// points, counter pictures, animated torches, bubble, fire and music
// circles, the light-and-ice orbs, line bursts toward the launch point, the
// line ring, melody notes and music notes.
#include <algorithm>
#include <cmath>

#include "effect/primitives/EffectPrim.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/routines/RoutineKit.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;
using namespace routine_kit;

namespace {

// A pattern for TextureSeries, which the bubble routines call with the numbers 1 to 27.
constexpr const char* kBubbles = "effect\\W_bubble%02d.tga";

// --- white light points (primitive 130)

C3dVector ScatteredPoint(CTovEffect& e) {
  // Two separate statements fix the order of the draws. As arguments of one constructor call their
  // order would be unspecified in C++.
  const float x = F(R(e, 41) - 20);
  const float z = F(R(e, 41) - 20);
  return C3dVector(x, 0.0f, z);
}

bool ShowWhiteLightBurst(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  Lasting(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_BLINK_LIGHTS, "effect\\whitelight.tga", 0.0f);
  if (!p) return true;
  const int kind = a.I(0);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    // Kind 1 shows ring 0 only; other kinds show all four. Inactive rings are still filled, so the
    // number of random draws in the loops below does not depend on this flag.
    r.active = static_cast<uint8_t>(kind != 1 || k == 0);
    r.height = 0.15f;
    r.radius = 2.4f;
    r.point[2] = kind == 1 ? C3dVector() : ScatteredPoint(e);
    for (int pt : {0, 3, 1}) r.point[pt] = ScatteredPoint(e);
    for (int i = 0; i < 16; ++i) r.pointHeight[i] = F(R(e, 360));
    r.pointFlag[0] = static_cast<uint8_t>(kind);
    r.pointFlag[5] = static_cast<uint8_t>(kind == 2 ? 10 : 8);
  }
  return true;
}

// --- counter pictures (primitive 147)

bool LaunchCounterImage(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_ECHO_ICON_FAST, a.S(0), 0.0f);
  if (!p) return true;
  const int kind = a.I(1);
  // Clearing all four rings leaves nothing from the launch in rings 1 to 3. Ring 0 is then set up
  // anew, so this must come first.
  for (int k = 0; k < 4; ++k) Ring(*p, k) = PrimRing{};
  PrimRing& r = Fresh(*p, 0);
  // Kinds 1 and 2 share the larger radius and differ only in the flag below, 6 or 7. Any other
  // kind gets radius 13 and flag 5.
  r.radius = kind == 1 || kind == 2 ? 21.0f : 13.0f;
  r.pointFlag[4] = static_cast<uint8_t>(kind == 1 ? 6 : kind == 2 ? 7 : 5);
  return true;
}

// --- pictures placed by the server's parameters (primitives 143 and 148)

// The radius parameter (20 below 5 or when it is not a number) and the angle
// parameter (45 outside 0 up to 360).
void ParamPlacement(const CTovEffect& e, PrimRing& r) {
  const float radius = e.param[0];
  r.radius = std::isfinite(radius) && radius >= 5.0f ? radius : 20.0f;
  const float angle = e.param[1];
  // A value that is not a number fails both comparisons and gives 45, so the cast to int only sees
  // values it can hold. 44.9 becomes 44, and 360 itself gives 45.
  r.startAngle = static_cast<int16_t>(angle >= 0.0f && angle < 360.0f ? static_cast<int>(angle) : 45);
}

bool ShowTorchSet(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  const int kind = a.I(1);
  CEffectPrim* p = Standard(e, PRIM_SPIN_SQUARES, 1.0f);
  if (!p) return true;
  if (kind == 1)
    TextureSeries(*p, "effect\\torch_red%02d.bmp", 1, 13);
  else if (kind == 2)
    TextureSeries(*p, "effect\\W_c_%02d.tga", 0, 50);
  else
    TextureSeries(*p, "effect\\dust%02d.bmp", 1, 9);
  PrimRing& r = Fresh(*p, 0);
  r.alpha = 200;
  r.tilt = static_cast<int16_t>(R(e, 360));
  r.pointHeight[0] = -2.0f;
  // Kind 2 takes radius and angle from the effect's parameters. The other kinds use radius 18 and
  // the angle in the call's third argument.
  if (kind == 2) {
    ParamPlacement(e, r);
    r.pointHeight[2] = 1.0f;
  } else {
    r.radius = 18.0f;
    r.startAngle = static_cast<int16_t>(a.I(2));
  }
  return true;
}

// Both pictures come from the call, while radius and angle come from the effect's parameters with
// the fallbacks of ParamPlacement.
bool LaunchTwoImageFlash(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Standard(e, PRIM_CROSSFADE_SQUARE, 1.0f);
  if (!p) return true;
  Textures(*p, {a.S(0), a.S(1)});
  PrimRing& r = Fresh(*p, 0);
  ParamPlacement(e, r);
  r.tilt = static_cast<int16_t>(R(e, 360));
  r.pointHeight[0] = -2.0f;
  return true;
}

// --- bubble, fire and music circles (primitives 144, 149, 158, 173)

struct Circle {
  // The primitive kind to launch, not the kind argument of a routine; that one travels in variant.
  int32_t kind;
  float size;
  int32_t minDuration;
  float radius;
  int16_t arcSpan;
  int16_t variant;
  // In this and the next three arrays, entry k belongs to ring k.
  float heights[4];
  int16_t spins[4];
  int16_t tilts[4];
  int16_t alphas[4];
};

// Returns the primitive so that the caller can add its texture series, or null when the launch
// failed. Callers check the frame first, since each call launches anew.
CEffectPrim* CircleOf(CTovEffect& e, const Circle& c) {
  AtLeast(e, c.minDuration);
  CEffectPrim* p = Standard(e, c.kind, c.size);
  if (!p) return nullptr;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.arcSpan = c.arcSpan;
    r.radius = c.radius;
    r.variant = c.variant;
    r.height = c.heights[k];
    r.startAngle = c.spins[k];
    r.tilt = c.tilts[k];
    r.alpha = c.alphas[k];
  }
  return p;
}

// Builds the description shared by the two bubble routines. The alphas step down by 45 from ring
// to ring: a startAlpha of 20 gives 155, 110, 65 and 20.
Circle Bubbles(int32_t kind, int startAlpha, float size, float radius, int variant) {
  // The cast is required, as braces do not accept a narrowing from a run-time int to int16_t.
  const auto a = [startAlpha](int plus) { return static_cast<int16_t>(startAlpha + plus); };
  return {kind,     size, 100, radius, 360, static_cast<int16_t>(variant), {30, 29, 28, 27}, {180, 270, 0, 90},
          {80, 80, 80, 80}, {a(135), a(90), a(45), a(0)}};
}

bool ShowBubbleTop(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  const int kind = a.I(2);
  // Kind 1 also launches at size 4, any other kind at size 0.
  if (CEffectPrim* p = CircleOf(e, Bubbles(PRIM_WIDENING_WALL, a.I(0), kind == 1 ? 4.0f : 0.0f, 4.1f, kind)))
    TextureSeries(*p, kBubbles, 1, 27);
  return true;
}

// Differs from ShowBubbleTop in primitive and radius, and its size and variant are fixed.
bool ShowBubbles(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  if (CEffectPrim* p = CircleOf(e, Bubbles(PRIM_BREATHING_RING_WALL, a.I(0), 4.0f, 3.5f, 1)))
    TextureSeries(*p, kBubbles, 1, 27);
  return true;
}

bool ShowFireBubbles(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_BeginSpell.wav", -100.0f);
  const int kind = a.I(2);
  // All rings have one height and start at alpha 0; the tilt falls from 75 to 40 and sets them
  // apart.
  const Circle c{PRIM_GLOW_WALL,     0.0f, 120, 4.3f, 360, static_cast<int16_t>(kind), {23, 23, 23, 23},
                 {180, 270, 0, 90}, {75, 63, 52, 40}, {0, 0, 0, 0}};
  if (CEffectPrim* p = CircleOf(e, c)) {
    // Only kind 10 loads the four fire pictures. All other kinds show the bubble series.
    if (kind == 10)
      TextureSeries(*p, "effect\\YBfire_%02d.bmp", 1, 4);
    else
      TextureSeries(*p, kBubbles, 1, 27);
  }
  return true;
}

bool ShowMusicCylinder(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_BeginSpell.wav", -100.0f);
  // The radius is the call's fourth argument. Rings start a quarter turn apart.
  const Circle c{PRIM_SUNKEN_WALL,  0.0f, 120, a.F(3), 120, static_cast<int16_t>(a.I(2)), {20, 20, 20, 20},
                 {0, 90, 180, 270}, {60, 55, 65, 70}, {0, 0, 0, 0}};
  if (CEffectPrim* p = CircleOf(e, c))
    TextureSeries(*p, "effect\\new_severerainstorm\\new_severerainstorm_cylinder\\music_%02d.tga", 1, 9);
  return true;
}

// --- light-and-ice orbs (primitive 145)

bool ShowFreezeCircle(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  // The count comes from the launch vector: truncated, at most 5; a value
  // that is not a number launches nothing.
  const float spread = e.targetPos.x;
  if (!std::isfinite(spread) || spread < 1.0f) return true;
  // The bound is tested before the cast, so a huge value never reaches the conversion to int. 3.7
  // gives 3 orbs and 8 gives 5.
  const int n = spread >= 5.0f ? 5 : static_cast<int>(spread);
  for (int j = 0; j < n; ++j) {
    CEffectPrim* p = Standard(e, PRIM_FREEZE_CIRCLE, 1.0f);
    // A failed launch drops this orb only; the rest are still tried.
    if (!p) continue;
    Textures(*p, {"effect\\thunder_center.bmp", "effect\\freeze_a.bmp"});
    PrimRing& r = Fresh(*p, 0);
    for (int i = 0; i < 6; ++i) r.pointHeight[i] = F(R(e, 360));
    // Spaces the orbs around the circle: a spread of 3 gives 0, 120 and 240.
    r.pointHeight[6] = 360.0f * F(j) / spread;
    r.pointHeight[7] = -15.0f;
    r.radius = 1.0f;
    r.pointFlag[0] = 1;
    r.pointHeight[8] = F(R(e, 360));
    for (int k = 0; k < 4; ++k) {
      // Ring is used instead of Fresh because the loop includes ring 0, whose values were just
      // written and must survive.
      PrimRing& ring = Ring(*p, k);
      // Starts of 0, -20, -40 and -60 stagger the four rings.
      ring.ringFrame = -20 * k;
      ring.arcSpan = static_cast<int16_t>(R(e, 360));
      ring.height = 3.0f;
      ring.startAngle = static_cast<int16_t>(R(e, 360));
      ring.tilt = 200;
    }
  }
  return true;
}

// --- lines toward the launch point (primitive 56)

struct Lines {
  const char* texture;  // null: the call's texture
  int32_t drawFlags;
  float heightBase;
  int heightRange;
  int reachBase;
  int modeBase;  // -1: rand 3
  float widthBase;
  int widthRange;
};

// The units digit of kind picks the side of the streaks, and v supplies the flags and value
// ranges. The texture argument counts only when v.texture is null.
void LineStreaks(CTovEffect& e, int kind, const char* texture, const Lines& v) {
  FollowOwner(e);
  if (!At(e, 0)) return;
  CEffectPrim* p = Textured(e, PRIM_GROUND_STRIPES, v.texture ? v.texture : texture, 1.0f);
  if (!p) return;
  p->drawFlags = v.drawFlags;
  const int dir = TargetDirection(e);
  const int c = kind % 10;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.radius = 100.0f;
    r.tilt = static_cast<int16_t>(dir);
    // Kinds ending in a digit other than 0 or 1 keep the pointHeight[0] that Fresh left.
    if (c == 0) r.pointHeight[0] = F(-15 - R(e, 11));
    if (c == 1) r.pointHeight[0] = F(15 + R(e, 11));
    r.pointHeight[1] = F(R(e, 200));
    r.height = v.heightBase + 0.1f * F(R(e, v.heightRange));
    r.pointHeight[2] = F(v.reachBase + R(e, 31));
    // A base of -1 gives plain modes from 0 up, while a base of 10 gives modes from 10 up.
    r.pointFlag[0] = static_cast<uint8_t>(v.modeBase < 0 ? R(e, 3) : v.modeBase + R(e, 3));
    r.pointHeight[3] = v.widthBase + 0.1f * F(R(e, v.widthRange));
  }
}

// The only one of the three that takes its picture from the call, in a.S(1).
bool LaunchLineStreak(CTovEffect& e, const TovArgs& a) {
  LineStreaks(e, a.I(0), a.S(1), {nullptr, 513, 0.5f, 6, 40, 10, 1.0f, 11});
  return true;
}

bool ShowLineBurst(CTovEffect& e, const TovArgs& a) {
  LineStreaks(e, a.I(0), nullptr, {"effect\\line3.tga", 5, 0.3f, 4, 20, 30, 1.5f, 21});
  return true;
}

// Has the ranges of ShowLineBurst, with another picture, other draw flags and the unshifted modes.
bool ShowYellowLineBurst(CTovEffect& e, const TovArgs& a) {
  LineStreaks(e, a.I(0), nullptr, {"effect\\line3y.tga", 513, 0.3f, 4, 20, -1, 1.5f, 21});
  return true;
}

// --- the line ring and the notes (primitives 154, 156, 170)

bool LaunchLineRing(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_TWIN_BLADES, a.S(1), 1.0f);
  if (!p) return true;
  // Only ring 0 is used, so all four are cleared before it is filled.
  for (int k = 0; k < 4; ++k) Ring(*p, k) = PrimRing{};
  PrimRing& r = Fresh(*p, 0);
  r.radius = 100.0f;
  r.pointHeight[0] = 50.0f;
  r.height = 5.0f;
  r.pointHeight[2] = 80.0f;
  r.tilt = static_cast<int16_t>(TargetDirection(e));
  r.pointFlag[0] = static_cast<uint8_t>(a.I(0));
  return true;
}

bool LaunchMelodyNotes(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Textured(e, PRIM_SPARK_SQUARE, a.S(0), 0.0f);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) Ring(*p, k) = PrimRing{};
  PrimRing& r = Fresh(*p, 0);
  r.radius = 6.0f;
  r.alpha = 120;
  r.point[0].x = e.pos.x;
  r.point[0].z = e.pos.z;
  // The height is 6 above the effect, since smaller y is higher; x and z are the effect's own.
  r.point[2].y = e.pos.y - 6.0f;
  r.startAngle = static_cast<int16_t>(R(e, 360));
  r.arcSpan = 45;
  r.pointFlag[1] = static_cast<uint8_t>(a.I(1));
  return true;
}

bool LaunchMusicNotes(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  // Three launches ten frames apart, with four notes each, make twelve notes in a full run.
  if (!At(e, 0) && !At(e, 10) && !At(e, 20)) return true;
  CEffectPrim* p = Textured(e, PRIM_MUSIC_NOTES, a.S(0), 0.0f);
  if (!p) return true;
  const int kind = a.I(1);
  const int dir = TargetDirection(e);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = Fresh(*p, k);
    r.height = 0.4f + 0.001f * F(R(e, 21));
    // Kind 3 scatters more widely, starting from 1 instead of 3; both ranges end near 5.
    r.radius = kind == 3 ? 1.0f + 0.1f * F(R(e, 41)) : 3.0f + 0.1f * F(R(e, 21));
    r.tilt = static_cast<int16_t>(dir);
    r.point[2] = C3dVector(0.0f, -5.0f, 0.0f);
    r.point[0] = C3dVector(0.0f, -5.0f, 0.0f);
    // The ten angles form two groups of five, 0 to 4 and 5 to 9, with the same pattern: the
    // direction itself, two random turns from it, and two fixed at 180.
    r.pointHeight[0] = r.pointHeight[5] = F(dir);
    for (int i : {1, 2, 6, 7}) r.pointHeight[i] = F(dir + R(e, 360));
    for (int i : {3, 4, 8, 9}) r.pointHeight[i] = 180.0f;
    // A direction of 200 plus a turn of 300 gives 500, which wraps to 140. One wrap is enough
    // because two angles below 360 sum to less than 720.
    for (int i = 0; i < 10; ++i) r.pointHeight[i] = Wrap360Once(r.pointHeight[i]);
    r.pointFlag[0] = static_cast<uint8_t>(kind);
  }
  return true;
}

}  // namespace

// The registered strings are the keys for these file-local routines, so they must stay in step
// with whatever names them.
void RegisterBubbleNoteRoutines(SkillRoutines& r) {
  r.Register("ShowWhiteLightBurst", ShowWhiteLightBurst);
  r.Register("LaunchCounterImage", LaunchCounterImage);
  r.Register("ShowTorchSet", ShowTorchSet);
  r.Register("LaunchTwoImageFlash", LaunchTwoImageFlash);
  r.Register("ShowBubbleTop", ShowBubbleTop);
  r.Register("ShowBubbles", ShowBubbles);
  r.Register("ShowFireBubbles", ShowFireBubbles);
  r.Register("ShowMusicCylinder", ShowMusicCylinder);
  r.Register("ShowFreezeCircle", ShowFreezeCircle);
  r.Register("LaunchLineStreak", LaunchLineStreak);
  r.Register("ShowLineBurst", ShowLineBurst);
  r.Register("ShowYellowLineBurst", ShowYellowLineBurst);
  r.Register("LaunchLineRing", LaunchLineRing);
  r.Register("LaunchMelodyNotes", LaunchMelodyNotes);
  r.Register("LaunchMusicNotes", LaunchMusicNotes);
}
