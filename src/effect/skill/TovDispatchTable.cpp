// The dispatch table of the skill effect types (generated; see TovDispatch.h).
#include "effect/skill/TovDispatchData.h"

namespace tov_data {

namespace {

constexpr TovCall kCalls[] = {{}};
constexpr int32_t kCount[] = {105, 161, 198, 443, 489, 490};
constexpr int32_t kInvalid[] = {19, 243};
constexpr int32_t kAlwaysRun[] = {25};

}  // namespace

std::span<const TovCall> Calls() { return std::span<const TovCall>(kCalls, 0); }
std::span<const int32_t> CountTypes() { return kCount; }
std::span<const int32_t> InvalidTypes() { return kInvalid; }
std::span<const int32_t> AlwaysRunTypes() { return kAlwaysRun; }

}  // namespace tov_data
