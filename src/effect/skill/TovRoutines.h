#pragma once
// The registry of the per-frame routines that the dispatch table names.
// Each routine takes the effect and the call's arguments and answers whether
// the effect goes on. A name the registry does not hold is unknown: that is
// said once, and the effect goes on.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "effect/skill/TovDispatch.h"

class CTovEffect;
class SkillNotes;

// The arguments of one call.
class TovArgs {
 public:
  TovArgs(const TovArg* args, int count) : args_(args), count_(count) {}
  // The argument as an integer, a float or a text; 0, 0.0 or "" when absent.
  int32_t I(int k) const;
  float F(int k) const;
  const char* S(int k) const;

 private:
  const TovArg* args_;
  int count_;
};

using TovRoutine = bool (*)(CTovEffect& effect, const TovArgs& args);

class SkillRoutines {
 public:
  // The registry of every built routine.
  static const SkillRoutines& Built();

  SkillRoutines() = default;
  virtual ~SkillRoutines() = default;

  void Register(std::string_view name, TovRoutine routine);
  TovRoutine Find(std::string_view name) const;

  // Runs one call; a routine not held is said once (through the notes) to be
  // unknown, and the answer is true.
  virtual bool Call(const TovCall& call, CTovEffect& effect, SkillNotes* notes) const;

 private:
  std::unordered_map<std::string_view, TovRoutine> routines_;
};

// The registrations of the routine families (one per source file).
void RegisterBaseRoutines(SkillRoutines& registry);
void RegisterHitRoutines(SkillRoutines& registry);
void RegisterSpriteRoutines(SkillRoutines& registry);
void RegisterMissileRoutines(SkillRoutines& registry);
void RegisterSpikeRoutines(SkillRoutines& registry);
void RegisterAuraRoutines(SkillRoutines& registry);
void RegisterRingRoutines(SkillRoutines& registry);
void RegisterAfterImageRoutines(SkillRoutines& registry);
void RegisterScriptRoutines(SkillRoutines& registry);
void RegisterWingRoutines(SkillRoutines& registry);
void RegisterWeatherRoutines(SkillRoutines& registry);
void RegisterCastRoutines(SkillRoutines& registry);
void RegisterAmbienceRoutines(SkillRoutines& registry);
void RegisterMarkRoutines(SkillRoutines& registry);
