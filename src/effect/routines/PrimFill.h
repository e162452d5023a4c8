#pragma once
// Small fill steps the ring routines share: the textured launch, switching
// ring records on and off, numbered texture series, the lasting start and
// bounded conversions of outside values into the ring's narrow members.
#include <cstdint>
#include <initializer_list>

#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovEffect.h"

namespace prim_fill {

constexpr int32_t kLastingMark = 99999998;
constexpr int32_t kLasting = 99999999;

inline float F(int v) { return static_cast<float>(v); }

// A frame counter at or past the lasting mark restarts at 0 and lasts.
void LastingStart(CTovEffect& e);

// Launches the kind with the draw flags 5, the effect's duration as its life,
// the textures as its frames (in order) and the size; null when no primitive
// could be made.
CEffectPrim* Open(CTovEffect& e, int32_t kind, std::initializer_list<const char*> textures, float size);
CEffectPrim* Open(CTovEffect& e, int32_t kind, const char* texture, float size);
// The same with the frames "<stem>01<ext>" .. "<stem>NN<ext>".
CEffectPrim* OpenSeries(CTovEffect& e, int32_t kind, const char* stem, int count, const char* ext, float size);

// Ring k cleared and switched on (k outside 0..3 gives ring 0 untouched: the
// callers pass fixed indices).
PrimRing& On(CEffectPrim& p, int k);
// Rings from..3 switched off.
void Off(CEffectPrim& p, int from = 0);

// Narrow members: values outside the member's range are held at its ends and
// a value that is not finite gives 0.
int16_t Short(float v);
// The whole part of a value kept as a byte (its low eight bits).
uint8_t ByteOf(float v);
// An angle in whole degrees brought into 0..359.
int16_t Degrees(int v);

// The ground direction from the launch point to the effect (whole degrees).
int16_t FromLaunch(const CTovEffect& e);
// The ground direction from the effect to the launch point (whole degrees).
int16_t ToLaunch(const CTovEffect& e);

// One falling leaf (the sprite kind 40, lasting as long as its effect): its
// sway height sway x (2 + rand steps), its start 150 around and 200 above the
// effect, four turn angles (drawn before or after the start), its size
// (base + rand 6) / 100 and its sprite, whose action is rand actions (0 when
// it has one action); rings 1 to 3 off. Null when none could be made.
struct LeafShape {
  float sway;
  int swaySteps;
  bool anglesFirst;
  uint8_t flag;
  int sizeBase;
  const char* spr;
  const char* act;
  int actions;
};
CEffectPrim* LaunchFallingLeaf(CTovEffect& e, const LeafShape& shape);

}  // namespace prim_fill
