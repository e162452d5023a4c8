#pragma once
// Calls of a routine by name from a script, through the effect's routine
// registry (so that an unknown routine is said once, and a test's recording
// registry sees the call).
#include <initializer_list>

#include "effect/skill/TovDispatch.h"

class CTovEffect;

namespace tov_steps {

inline TovArg AI(int v) { return {TovArgKind::Int, v, 0.0f, nullptr}; }
inline TovArg AF(float v) { return {TovArgKind::Float, 0, v, nullptr}; }
inline TovArg AS(const char* v) { return {TovArgKind::Text, 0, 0.0f, v}; }

// Calls the routine with up to four arguments; its result.
bool CallRoutine(CTovEffect& e, const char* name, std::initializer_list<TovArg> args = {});
// The same call n times in a row.
void CallRoutineTimes(CTovEffect& e, int n, const char* name, std::initializer_list<TovArg> args = {});

}  // namespace tov_steps
