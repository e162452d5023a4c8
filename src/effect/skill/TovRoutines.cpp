/*
 * Turns the routine names of table calls into function calls. The built registry is filled once by
 * the family registrations; Call then looks up a name, wraps the raw arguments in TovArgs and
 * passes on the routine's answer.
 */
#include "effect/skill/TovRoutines.h"

#include "effect/skill/SkillEnv.h"
#include "effect/skill/TovEffect.h"

// Floats are cut toward zero, so 2.9 reads as 2 and -2.9 as -2.
int32_t TovArgs::I(int k) const {
  if (k < 0 || k >= count_) return 0;
  const TovArg& a = args_[k];
  return a.kind == TovArgKind::Float ? static_cast<int32_t>(a.f) : a.i;
}

float TovArgs::F(int k) const {
  if (k < 0 || k >= count_) return 0.0f;
  const TovArg& a = args_[k];
  return a.kind == TovArgKind::Int ? static_cast<float>(a.i) : a.f;
}

const char* TovArgs::S(int k) const {
  if (k < 0 || k >= count_) return "";
  const TovArg& a = args_[k];
  return a.kind == TovArgKind::Text && a.s ? a.s : "";
}

const SkillRoutines& SkillRoutines::Built() {
  // The registry is built on first use and shared afterwards, so registration does not depend on
  // the start-up order of source files.
  static const SkillRoutines registry = [] {
    SkillRoutines r;
    RegisterBaseRoutines(r);
    RegisterHitRoutines(r);
    RegisterSpriteRoutines(r);
    RegisterMissileRoutines(r);
    RegisterSpikeRoutines(r);
    RegisterAuraRoutines(r);
    RegisterRingRoutines(r);
    RegisterAfterImageRoutines(r);
    RegisterScriptRoutines(r);
    RegisterWingRoutines(r);
    RegisterWeatherRoutines(r);
    RegisterCastRoutines(r);
    RegisterAmbienceRoutines(r);
    RegisterMarkRoutines(r);
    return r;
  }();
  return registry;
}

// The map keeps a view, not a copy, so the name's characters must outlive the registry.
// Registering a name again replaces its routine.
void SkillRoutines::Register(std::string_view name, TovRoutine routine) { routines_[name] = routine; }

TovRoutine SkillRoutines::Find(std::string_view name) const {
  auto found = routines_.find(name);
  return found == routines_.end() ? nullptr : found->second;
}

// Makes the call once and ignores its repeat count; repeating is up to the caller.
bool SkillRoutines::Call(const TovCall& call, CTovEffect& effect, SkillNotes* notes) const {
  const std::string_view name = call.routine ? call.routine : "";
  if (TovRoutine routine = Find(name)) return routine(effect, TovArgs(call.args, call.argCount));
  if (notes)
    notes->Once("tov-routine:" + std::string(name),
                "effects: the skill effect routine " + std::string(name) + " (first seen on effect " +
                    std::to_string(effect.Type()) + ") is unknown; it does nothing");
  return true;
}
