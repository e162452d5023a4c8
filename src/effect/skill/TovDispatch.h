#pragma once
// The per-frame dispatch of the skill effect types 0 to 2373 as data: one
// table of (type, routine, arguments, repeat count, result rule) rows, run
// through the routine registry. A type's row is a list of calls made one
// after the other in each frame; a call repeated n times is made n times in
// the same frame. A call's result ends the effect only where its rule says
// that it decides.
//
// Routines are looked up by name in the registry (TovRoutines.h), so the
// table is plain data and a test can record every call of a frame.
#include <cstdint>
#include <span>
#include <string_view>

class CTovEffect;

enum class TovArgKind : uint8_t { None, Int, Float, Text };

struct TovArg {
  TovArgKind kind = TovArgKind::None;
  int32_t i = 0;
  float f = 0.0f;
  const char* s = nullptr;
};

// What a call's result does.
enum class TovResult : uint8_t {
  Drop,     // ignored: the effect goes on
  Decides,  // false ends the effect at once
};

// How a type's row steps.
enum class TovRowKind : uint8_t {
  Calls,    // the calls of the row
  Count,    // no step: the frame only counts
  None,     // no script: nothing happens (the effect lives to its duration)
  Invalid,  // no step at all: the effect ends at once
};

struct TovCall {
  int32_t type = 0;
  const char* routine = nullptr;
  TovArg args[4];
  uint8_t argCount = 0;
  uint16_t repeat = 1;
  TovResult result = TovResult::Drop;
  // While the minimal-effects option is 1 the call's texture names take
  // "effect\mineffect\" in place of their leading "effect\".
  bool minimal = false;
};

struct TovRow {
  int32_t type = 0;
  TovRowKind kind = TovRowKind::None;
  // The row's calls (empty unless kind is Calls).
  std::span<const TovCall> calls;
  // The type steps in every pass of the world, also without a logic frame.
  bool alwaysRun = false;
};

// The highest type id with a row.
constexpr int32_t kTovLastRowType = 2373;

// The row of a type (types below 0 and above 2373 have an empty None row;
// types 19 and 243, and types below 0, are Invalid).
TovRow FindTovRow(int32_t type);
// Every call of the table, by type then in row order.
std::span<const TovCall> AllTovCalls();

enum class TovStep : uint8_t { Go, End, Invalid };
// Runs the type's row for one frame through the effect's routine registry.
TovStep RunTovRow(CTovEffect& effect);
