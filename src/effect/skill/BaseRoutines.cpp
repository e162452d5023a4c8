// The routines of the table's own data steps (sounds at a frame, tints, the
// ".str" animation), the empty step, the ground rings and casting circles
// with their two ring launchers, and the sound-cue routines whose picture is
// the effect's ".str" animation.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>

#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovLaunchers.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;

namespace tov_steps {

// Launches one primitive carrying four stacked rings and sizes it from the variant code. There is
// no frame test inside, so a caller has to gate it, as GroundRing and CastingCircle do with At(e,
// 0), or a new set is launched on each call.
CEffectPrim* LaunchGroundRing(CTovEffect& e, const char* texture, int variant) {
  // Only ever lengthens the effect: a duration of 40 becomes 70, one of 90 stays 90. It has to
  // come before p->life is read from the duration below, so that the rings last as long as the
  // effect.
  e.SetDuration(std::max(e.GetDuration(), 70));
  FollowOwner(e);
  CEffectPrim* p = Launch(e, variant == 33 ? PRIM_RISING_RINGS_PULSE : PRIM_RISING_RINGS);
  if (!p) return nullptr;
  p->life = e.GetDuration();
  p->drawFlags = 5;
  Texture(*p, texture);
  // The code '!' (33) has no colour preset of its own.
  p->size = variant == 33 ? 0.0f : static_cast<float>(variant);
  // Three open walls leaning further out as they go lower, each a quarter turn
  // on from the one above, and a faint tall column round the caster.
  struct Layer {
    int16_t alpha, arcSpan;
    float height;
    int16_t start;
    float radius;
    int16_t tilt;
  };
  // Columns follow Layer: alpha, arc span, height, start angle, radius, tilt. The three walls lose
  // 3 in height and gain 0.5 in radius per step, and their 315 degree span leaves a 45 degree gap
  // that the start angle moves round.
  static constexpr Layer kLayers[4] = {{180, 315, 25.0f, 0, 4.5f, 70},
                                       {180, 315, 22.0f, 90, 5.0f, 57},
                                       {180, 315, 19.0f, 180, 5.5f, 45},
                                       {70, 360, 250.0f, 0, 4.0f, 89}};
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.alpha = kLayers[k].alpha;
    r.arcSpan = kLayers[k].arcSpan;
    r.height = kLayers[k].height;
    r.startAngle = kLayers[k].start;
    r.radius = kLayers[k].radius;
    r.tilt = kLayers[k].tilt;
    r.ringFrame = 0;
    // The per-point heights and flags are cleared by hand because this loop sets fields one by
    // one, whereas LaunchCastingRingsAs resets the whole ring.
    std::fill(std::begin(r.pointHeight), std::end(r.pointHeight), 0.0f);
    std::fill(std::begin(r.pointFlag), std::end(r.pointFlag), uint8_t{0});
  }
  return p;
}

// Maps a colour kind to the primitive's size value. Kinds 31 and 42 to 50 pass through unchanged,
// and a kind without a case, such as 0 or 4, gets 5, the same as kind 2.
int CastingRingSize(int kind) {
  switch (kind) {
    case 1: return 8;
    case 2: return 5;
    case 3: return 10;
    case 5: return 4;
    case 6: return 12;
    case 15: return 7;
    case 20: return 24;
    case 21: return 25;
    case 22: return 26;
    case 23: return 27;
    case 31: case 42: case 43: case 44: case 45: case 46: case 47: case 48: case 49: case 50: return kind;
    default: return 5;
  }
}

// The kind is used twice: here it is turned into a size, and it is also handed on unchanged so
// that each ring can store it as its variant. Kind 1 gives size 8 and variant 1.
CEffectPrim* LaunchCastingRings(CTovEffect& e, int startAlpha, const char* texture, int kind) {
  return LaunchCastingRingsAs(e, PRIM_CASTING_RINGS, static_cast<float>(CastingRingSize(kind)), startAlpha, texture,
                              kind);
}

// Works on frame 0 only and returns null on other frames or when the launch fails, so callers must
// test the result before using it. The owner is followed on each call, even when nothing is
// launched.
CEffectPrim* LaunchCastingRingsAs(CTovEffect& e, int32_t primKind, float size, int startAlpha, const char* texture,
                                  int kind) {
  FollowOwner(e);
  if (!At(e, 0)) return nullptr;
  e.SetDuration(std::max(e.GetDuration(), 56));
  CEffectPrim* p = Launch(e, primKind);
  if (!p) return nullptr;
  p->life = e.GetDuration();
  p->drawFlags = 5;
  Texture(*p, texture);
  p->size = size;
  static constexpr int16_t kSpins[4] = {180, 270, 0, 90};
  // Each ring stands one unit lower than the one before: 20, 19, 18, 17 by default, 25 down to 22
  // for kind 2 and 15 down to 12 for kind 22.
  const float firstHeight = kind == 2 ? 25.0f : kind == 22 ? 15.0f : 20.0f;
  // Read after the duration has been raised to at least 56, so the dark start applies to durations
  // from 56 to 60. Longer effects start with the rings visible.
  const bool startDark = e.GetDuration() <= 60;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    // The reset must stay first in the loop, since it would wipe out the values set below.
    r = PrimRing{};  // every height and flag entry cleared
    r.active = 1;
    // In the dark start the ring counters begin at 0, -5, -10 and -15, which sets the four rings
    // five frames apart. Otherwise they all begin together at 0.
    r.ringFrame = startDark ? -5 * k : 0;
    r.arcSpan = 360;
    r.radius = 4.1f;
    r.tilt = 80;
    r.variant = static_cast<int16_t>(kind);
    r.startAngle = kSpins[k];
    // startAlpha is the alpha of the last ring, and each earlier one is 45 stronger: 45 gives 180,
    // 135, 90, 45. In the dark start it is ignored and all four begin at 0.
    r.alpha = startDark ? 0 : static_cast<int16_t>(startAlpha + 45 * (3 - k));
    r.point[0].y = 0.0f;
    r.height = firstHeight - static_cast<float>(k);
  }
  return p;
}

}  // namespace tov_steps

namespace {

// --- data steps of the table

bool SoundAt(CTovEffect& e, const TovArgs& a) {
  // Argument 0 is the frame, 1 the wave, 2 the way of playing and 3 a number handed to the sound
  // call. Other frames return true without a sound.
  if (!At(e, a.I(0))) return true;
  switch (a.I(2)) {
    case 1: EffectSoundInPlace(e, a.S(1), a.F(3)); break;
    // The flat sound takes no number, so argument 3 has no effect in this mode.
    case 2: FlatSound(e, a.S(1)); break;
    default: EffectSound(e, a.S(1), a.F(3)); break;
  }
  return true;
}

bool OwnerTintStep(CTovEffect& e, const TovArgs& a) {
  OwnerTint(e, a.I(0), a.I(1), a.I(2), static_cast<uint32_t>(a.I(3)));
  return true;
}

// The three ".str" steps hand back the animation's own result, unlike the sound and tint steps,
// which return true whatever happens.
bool RunStrAnimationStep(CTovEffect& e, const TovArgs& a) { return e.RunStrAnimation(a.F(0), a.F(1), a.F(2)); }
bool RunStrUntilDoneStep(CTovEffect& e, const TovArgs&) { return e.RunStrUntilDone(); }
bool RunStrOrFinishStep(CTovEffect& e, const TovArgs&) { return e.RunStrOrFinish(); }
bool DoNothing(CTovEffect&, const TovArgs&) { return true; }

// --- ground rings of the types 172 to 179

template <size_t I>
bool GroundRing(CTovEffect& e, const TovArgs&) {
  // The template index picks the texture, so this order must match the GroundRing<0> to
  // GroundRing<7> registrations at the end. The 3 passed below is the variant, which becomes the
  // ring size.
  static constexpr const char* kTextures[8] = {"effect\\ring_black.tga",  "effect\\ring_red.tga",
                                               "effect\\ring_blue.tga",   "effect\\ring_yellow.tga",
                                               "effect\\ring_jadu.tga",   "effect\\ring_brown.tga",
                                               "effect\\ring_white.tga",  "effect\\ring_purple.tga"};
  if (At(e, 0)) LaunchGroundRing(e, kTextures[I], 3);
  return true;
}

// --- casting circles

struct CastRow {
  // The lookup name under which RegisterCasts stores the row's routine.
  const char* routine;
  const char* texture;
  // Any value from 0 up selects the ground ring. 0 and 33 both give size 0, but only 33 uses the
  // pulsing primitive.
  int variant;     // ground ring variant (-1: casting rings)
  // Read only when variant is negative. Kind 0 gives casting rings of size 5, kind 1 gives size 8.
  int colourKind;  // casting rings' colour kind
};

// RegisterCasts walks the whole table, so a new row is registered without further code.
constexpr CastRow kCasts[] = {
    {"ProcessBeginSpellBlue", "effect\\ring_blue.tga", 2, 0},
    {"ProcessBeginSpellYellow", "effect\\ring_yellow.tga", 1, 0},
    {"ProcessBeginSpellGreen", "effect\\Magic_Green.tga", 33, 0},
    {"ProcessBeginSpellYellowFlat", "effect\\ring_yellow.tga", 0, 0},
    {"ProcessBeginSpellWhiteRings", "effect\\ring_white.tga", -1, 0},
    {"ProcessBeginSpellViolet", "effect\\Magic_Violet.tga", 33, 0},
    {"ProcessBeginSpellYellowDisc", "effect\\ring_yellow.tga", 33, 0},
    {"ProcessBeginSpellYellowRings", "effect\\ring_yellow.tga", -1, 0},
    {"ProcessBeginSpellYellowRingsB", "effect\\ring_yellow.tga", -1, 1},
};

// Plays the casting sound and launches the row's rings on frame 0. The owner is followed before
// the frame test, so this goes on for later calls too.
void CastingCircle(CTovEffect& e, const CastRow& row) {
  FollowOwner(e);
  if (!At(e, 0)) return;
  EffectSoundInPlace(e, "effect\\EF_BeginSpell.wav");
  if (row.variant >= 0) {
    LaunchGroundRing(e, row.texture, row.variant);
  } else {
    // Two sets are launched on top of each other. When they do not start dark, their alphas run
    // 180, 135, 90, 45 and 160, 115, 70, 25.
    LaunchCastingRings(e, 45, row.texture, row.colourKind);
    LaunchCastingRings(e, 25, row.texture, row.colourKind);
  }
}

// Gives each table row a function of its own, because a routine receives only the effect and its
// arguments and could not tell which row it stands for.
template <size_t I>
bool Cast(CTovEffect& e, const TovArgs&) {
  CastingCircle(e, kCasts[I]);
  return true;
}

// Does the work of a variant 33 row, but cannot be one: its texture depends on Minimal(e) at run
// time, while the rows of kCasts are constants.
bool BeginSpellEarthDrive(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_BeginSpell.wav");
  LaunchGroundRing(e, Minimal(e) ? "effect\\mineffect\\new_earthdrive\\ring_brown.tga"
                                 : "effect\\new_earthdrive\\ring_brown.tga",
                   33);
  return true;
}

// --- sound cues over the animation

struct Cue {
  int frame;
  const char* wave;
  float height;
};

struct CueRow {
  const char* routine;
  // Rows with fewer than five cues leave the rest zeroed, and their null wave makes CueRoutine
  // skip them. A sixth cue needs a larger array.
  std::array<Cue, 5> cues;
  // Must be written out as -1 when there is no quake: a left-out value would be 0, which counts as
  // a quake on frame 0.
  std::array<int, 1> quakes;  // -1: none
};

constexpr CueRow kCueRows[] = {
    {"ProcessOffertorium", {{{0, "effect\\ab_offertorium.wav", 0}}}, {-1}},
    {"ProcessAllFullThrottle", {{{0, "effect\\all_full_throttle.wav", 0}}}, {-1}},
    {"ProcessAngelus", {{{0, "effect\\EF_Angelus.wav", 0}}}, {-1}},
    {"ProcessAutoCounter", {{{0, "effect\\knight_autocounter.wav", 0}}}, {-1}},
    {"ProcessBenedictio", {{{0, "effect\\priest_benedictio.wav", 0}}}, {-1}},
    {"ProcessBlastMine", {{{20, "effect\\hunter_blastmine.wav", 0}}}, {-1}},
    {"ProcessClaymoreTrap", {{{0, "effect\\hunter_claymoretrap.wav", 0}}}, {-1}},
    {"ProcessConcentration", {{{0, "effect\\ac_concentration.wav", 0}}}, {-1}},
    {"ProcessCrashEarth", {{{30, "effect\\wizard_fire_pillar_b.wav", 0}}}, {35}},
    {"ProcessCure", {{{0, "effect\\Acolyte_cure.wav", 0}}}, {-1}},
    {"ProcessFirePillar", {{{75, "effect\\wizard_fire_pillar_a.wav", 0}}}, {-1}},
    {"ProcessFirePillarBomb", {{{0, "effect\\wizard_fire_pillar_b.wav", 0}}}, {-1}},
    {"ProcessFreezingTrap", {{{0, "effect\\hunter_freezingtrap.wav", 0}}}, {-1}},
    {"ProcessGloria", {{{0, "effect\\priest_gloria.wav", 1.0f}}}, {-1}},
    {"ProcessIllusionDoping", {{{0, "effect\\gn_illusiondoping.wav", 0}}}, {-1}},
    {"ProcessImpositio", {{{60, "effect\\priest_impositio.wav", 0}}}, {-1}},
    {"ProcessInvenom", {{{0, "effect\\thief_invenom.wav", 0}}}, {-1}},
    {"ProcessKyrie",
     {{{0, "effect\\priest_kyrie_eleison_b.wav", 0}, {15, "effect\\priest_kyrie_eleison_a.wav", 0}}},
     {-1}},
    {"ProcessLexAeterna", {{{15, "effect\\priest_lexaeterna.wav", 0}}}, {-1}},
    {"ProcessLexDivina",
     {{{0, "effect\\priest_lexdivina.wav", 0},
       {20, "effect\\priest_lexdivina.wav", 0},
       {35, "effect\\priest_lexdivina.wav", 0},
       {60, "effect\\priest_lexdivina.wav", 0},
       {70, "effect\\priest_lexdivina.wav", 0}}},
     {-1}},
    {"ProcessMagnificat", {{{0, "effect\\priest_magnificat.wav", 0}}}, {-1}},
    {"ProcessMagnus", {{{0, "effect\\priest_magnus.wav", 1.0f}}}, {-1}},
    {"ProcessMaximizePower",
     {{{0, "effect\\black_maximize_power_circle.wav", 0},
       {40, "effect\\black_maximize_power_sword.wav", 0},
       {47, "effect\\black_maximize_power_sword.wav", 0},
       {65, "effect\\black_maximize_power_sword_bic.wav", 0}}},
     {-1}},
    {"ProcessMeteor", {{{0, "effect\\wizard_meteor.wav", 0}}}, {40}},
    {"ProcessMvp", {{{0, "effect\\st_mvp.wav", 0}}}, {-1}},
};

// Plays the row's cues and quakes whose frame has come, then advances the animation on each call
// and returns its result. ProcessCrashEarth, for example, sounds at frame 30 and quakes at 35.
template <size_t I>
bool CueRoutine(CTovEffect& e, const TovArgs&) {
  const CueRow& row = kCueRows[I];
  for (const Cue& cue : row.cues)
    if (cue.wave && At(e, cue.frame)) EffectSoundInPlace(e, cue.wave, cue.height);
  for (int q : row.quakes)
    if (q >= 0 && At(e, q)) Quake(e, 0);
  return e.RunStrAnimation(0.0f, CTovEffect::kStrOffsetY, 0.0f);
}

bool ProcessFireHit(CTovEffect& e, const TovArgs&) {
  // The random draw is made only on frame 0 and picks one of the two hit sounds.
  if (At(e, 0)) EffectSoundInPlace(e, R(e, 2) == 0 ? "_enemy_hit_fire1.wav" : "_enemy_hit_fire2.wav");
  return e.RunStrAnimation(0.0f, CTovEffect::kStrOffsetY, 0.0f);
}

bool ProcessLord(CTovEffect& e, const TovArgs&) {
  if (At(e, 0)) {
    EffectSoundInPlace(e, "effect\\wizard_meteo.wav");
    EffectSoundInPlace(e, "effect\\hunter_blastmine.wav");
  }
  if (At(e, 10)) EffectSoundInPlace(e, "effect\\hunter_blastmine.wav");
  for (int f : {20, 50, 80, 100, 130, 140, 180, 200})
    if (At(e, f)) EffectSoundInPlace(e, "effect\\wizard_meteo.wav");
  // Quakes at frames 50, 100, 150, 200 and 250. The lower bound keeps out frame 0, which is also a
  // multiple of 50, and the upper one keeps out 300.
  if (e.frameCount >= 50 && e.frameCount < 300 && e.frameCount % 50 == 0) Quake(e, 0);
  return e.RunStrAnimation(0.0f, CTovEffect::kStrOffsetY, 0.0f);
}

bool ProcessCloaking(CTovEffect& e, const TovArgs&) {
  if (At(e, 0)) EffectSoundInPlace(e, "effect\\assasin_cloaking.wav");
  // Applied on each call, not just on frame 0, and skipped when the effect has no carrier.
  if (CRenderObject* owner = e.Carrier()) owner->SetArgb(50, -1, -1, -1);
  return true;
}

// The fold expression makes one Register call per index, pairing row I's name with CueRoutine<I>.
// The index sequence comes from the table's size, so names and functions stay in step.
template <size_t... I>
void RegisterCues(SkillRoutines& r, std::index_sequence<I...>) {
  (r.Register(kCueRows[I].routine, &CueRoutine<I>), ...);
}
template <size_t... I>
void RegisterCasts(SkillRoutines& r, std::index_sequence<I...>) {
  (r.Register(kCasts[I].routine, &Cast<I>), ...);
}

}  // namespace

// The strings are the names the routines are looked up by, so they have to stay as they are even
// if a function is renamed.
void RegisterBaseRoutines(SkillRoutines& r) {
  r.Register("SoundAt", SoundAt);
  r.Register("OwnerTint", OwnerTintStep);
  r.Register("RunStrAnimation", RunStrAnimationStep);
  r.Register("RunStrUntilDone", RunStrUntilDoneStep);
  // A second name for the same step as RunStrUntilDone.
  r.Register("RunStrDefault", RunStrUntilDoneStep);
  r.Register("RunStrOrFinish", RunStrOrFinishStep);
  r.Register("DoNothing", DoNothing);
  r.Register("ShowGroundRingBlack", GroundRing<0>);
  r.Register("ShowGroundRingRed", GroundRing<1>);
  r.Register("ShowGroundRingBlue", GroundRing<2>);
  r.Register("ShowGroundRingYellow", GroundRing<3>);
  r.Register("ShowGroundRingJadu", GroundRing<4>);
  r.Register("ShowGroundRingBrown", GroundRing<5>);
  r.Register("ShowGroundRingWhite", GroundRing<6>);
  r.Register("ShowGroundRingPurple", GroundRing<7>);
  RegisterCasts(r, std::make_index_sequence<std::size(kCasts)>());
  r.Register("ProcessBeginSpellEarthDrive", BeginSpellEarthDrive);
  RegisterCues(r, std::make_index_sequence<std::size(kCueRows)>());
  r.Register("ProcessFireHit", ProcessFireHit);
  r.Register("ProcessLord", ProcessLord);
  r.Register("ProcessCloaking", ProcessCloaking);
}
