/*
 * Finds the calls listed for an effect type and runs them through the routine registry. FindTovRow
 * classifies the type and, for a type with calls, returns a view into the shared table. RunTovRow
 * walks that view in order, repeating calls and swapping in reduced textures where asked. The
 * lookups are binary searches, so the tables must stay sorted by type.
 */
#include "effect/skill/TovDispatch.h"

#include <algorithm>
#include <string>

#include "effect/core/EffectPorts.h"

#include "effect/skill/TovDispatchData.h"
#include "effect/skill/TovEffect.h"
#include "effect/skill/TovRoutines.h"

namespace {

bool InSorted(std::span<const int32_t> ids, int32_t type) { return std::binary_search(ids.begin(), ids.end(), type); }

// The call with its "effect\" texture names moved into "effect\mineffect\".
const TovCall& MinimalCall(const TovCall& call, TovCall& out, std::string (&names)[4]) {
  static constexpr std::string_view kFolder = "effect\\";
  out = call;
  for (int k = 0; k < call.argCount && k < 4; ++k) {
    const TovArg& a = call.args[k];
    if (a.kind != TovArgKind::Text || !a.s) continue;
    const std::string_view name = a.s;
    if (name.substr(0, kFolder.size()) != kFolder) continue;
    names[k] = "effect\\mineffect\\" + std::string(name.substr(kFolder.size()));
    // out points into names, so both must live until the routine has run; effect\ice.tga becomes
    // effect\mineffect\ice.tga.
    out.args[k].s = names[k].c_str();
  }
  return out;
}

}  // namespace

std::span<const TovCall> AllTovCalls() { return tov_data::Calls(); }

TovRow FindTovRow(int32_t type) {
  TovRow row;
  row.type = type;
  row.alwaysRun = InSorted(tov_data::AlwaysRunTypes(), type);
  if (type < 0 || InSorted(tov_data::InvalidTypes(), type)) {
    row.kind = TovRowKind::Invalid;
    return row;
  }
  // Types past the last row keep the row's default kind.
  if (type > kTovLastRowType) return row;
  const std::span<const TovCall> calls = tov_data::Calls();
  const auto range = std::equal_range(calls.begin(), calls.end(), type, tov_data::ByType());
  if (range.first != range.second) {
    row.kind = TovRowKind::Calls;
    // Reached only for a non-empty range, since the end iterator must not be dereferenced.
    row.calls = std::span<const TovCall>(&*range.first, static_cast<size_t>(range.second - range.first));
  } else if (InSorted(tov_data::CountTypes(), type)) {
    row.kind = TovRowKind::Count;
  }
  return row;
}

TovStep RunTovRow(CTovEffect& effect) {
  const TovRow row = FindTovRow(effect.Type());
  switch (row.kind) {
    case TovRowKind::Invalid: return TovStep::Invalid;
    case TovRowKind::Count:
    case TovRowKind::None: return TovStep::Go;
    case TovRowKind::Calls: break;
  }
  const SkillEnv* env = effect.Env();
  const SkillRoutines& routines = env && env->routines ? *env->routines : SkillRoutines::Built();
  SkillNotes* notes = env ? env->notes : nullptr;
  EffectContext* fx = env ? env->effects : nullptr;
  const bool minimalOn = fx && fx->settings && fx->settings->MinEffectOption() == 1;
  for (const TovCall& original : row.calls) {
    TovCall reduced;
    std::string names[4];
    const TovCall& call = original.minimal && minimalOn ? MinimalCall(original, reduced, names) : original;
    for (int n = 0; n < call.repeat; ++n) {
      const bool go = routines.Call(call, effect, notes);
      // False stops the row, further repeats and later calls included, only when the call's result
      // is Decides; otherwise it is ignored.
      if (!go && call.result == TovResult::Decides) return TovStep::End;
    }
  }
  return TovStep::Go;
}
