#pragma once
// The data of the dispatch table (TovDispatchTable.cpp): the calls of every
// type with a row of calls, ascending by type and in row order within a
// type, and the sorted id lists of the other row kinds.
#include <cstdint>
#include <span>

#include "effect/skill/TovDispatch.h"

namespace tov_data {

std::span<const TovCall> Calls();
// The types whose frames only count, the types without a step, and the
// types that step in every pass of the world.
std::span<const int32_t> CountTypes();
std::span<const int32_t> InvalidTypes();
std::span<const int32_t> AlwaysRunTypes();

struct ByType {
  bool operator()(const TovCall& call, int32_t type) const { return call.type < type; }
  bool operator()(int32_t type, const TovCall& call) const { return type < call.type; }
};

}  // namespace tov_data
