// Effects that show their ".str" clip with at most a wave on a frame or two:
// one table of waves by effect id, the clip at the launch point, and the
// two-hand quicken that lasts its 9999 frames whatever its clip does.
#include <initializer_list>

#include "effect/routines/RoutineFamilies.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"
#include "world/view/GameObject.h"

using namespace tov_steps;

namespace {

struct WaveRow {
  int32_t type;
  const char* wave;
  int32_t frames[2];  // -1: no second frame
};

constexpr WaveRow kWaves[] = {
    {30, "effect\\magician_thunderstorm.wav", {0, -1}},
    {67, "effect\\swordman_provoke.wav", {5, 30}},
    {69, "effect\\hunter_skidtrap.wav", {0, -1}},
    {77, "effect\\priest_resurrection.wav", {0, -1}},
    {78, "effect\\priest_recovery.wav", {0, -1}},
    {83, "effect\\priest_sanctuary.wav", {0, -1}},
    {88, "effect\\priest_suffragium.wav", {0, -1}},
    {101, "effect\\black_weapon_repair_a.wav", {20, 55}},
    {103, "effect\\black_weapon_perfection.wav", {0, -1}},
    {111, "effect\\hunter_springtrap.wav", {0, -1}},
    {124, "effect\\assasin_poisonreact.wav", {0, -1}},
    {127, "effect\\assasin_poisonreact.wav", {0, -1}},
    {129, "effect\\assasin_venomsplasher.wav", {10, -1}},
    {154, "effect\\bs_refinesuccess.wav", {15, -1}},
    {155, "effect\\bs_refinefailed.wav", {5, -1}},
};

// The wave of the effect's row on its frames, then one frame of the clip.
bool WaveThenClip(CTovEffect& e, const TovArgs&) {
  for (const WaveRow& row : kWaves) {
    if (row.type != e.Type()) continue;
    if (At(e, row.frames[0]) || At(e, row.frames[1])) EffectSoundInPlace(e, row.wave);
  }
  return e.RunStrUntilDone();
}

// The quagmire's wave sounds on about one launch in twelve, lifted 100.
bool ProcessQuagmire(CTovEffect& e, const TovArgs&) {
  if (At(e, 0) && Rand(e) % 12 == 0) EffectSoundInPlace(e, "effect\\wizard_quagmire.wav", -100.0f);
  return e.RunStrUntilDone();
}

bool ProcessTwoHandQuicken(CTovEffect& e, const TovArgs&) {
  if (At(e, 0)) {
    e.SetDuration(9999);
    EffectSoundInPlace(e, "effect\\knight_twohandquicken.wav");
  }
  e.RunStrUntilDone();
  return true;
}

// The clip drawn at the launch point: the owner stands there for the call
// and is put back exactly where it was.
bool RunStrAtTarget(CTovEffect& e, const TovArgs&) {
  CRenderObject* owner = e.Carrier();
  if (!owner) return e.RunStrUntilDone();
  e.stepVec = owner->pos;
  owner->pos = e.targetPos;
  const bool more = e.RunStrUntilDone();
  owner->pos = e.stepVec;
  return more;
}

}  // namespace

void RegisterWaveClipRoutines(SkillRoutines& r) {
  for (const char* name : {"ProcessThunderStorm", "ProcessProvoke", "ProcessSkidTrap", "ProcessResurrection",
                           "ProcessRecovery", "ProcessSanctuary", "ProcessSuffragium", "ProcessRepairWeapon",
                           "ProcessWeaponPerfection", "ProcessSpringTrap", "ProcessPoisonReact",
                           "ProcessVenomSplasher", "ProcessRefineSuccess", "ProcessRefineFailed"})
    r.Register(name, WaveThenClip);
  r.Register("ProcessQuagmire", ProcessQuagmire);
  r.Register("ProcessTwoHandQuicken", ProcessTwoHandQuicken);
  r.Register("RunStrAtTarget", RunStrAtTarget);
}
