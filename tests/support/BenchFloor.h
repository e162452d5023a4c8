#pragma once
// The check of a goal measured against a floor (a reference that does the
// least the client's side must do): the client's side under 0.97 times its
// floor says the floor is not one, and the benchmark fails. The client's
// side does at least what its floor does, so only noise puts it under; the
// medians and sums the goals compare move by 2 to 3% between processes on a
// quiet core, and 3% under is more than that noise.
// A goal checked against its floor runs a set number of iterations, once
// (but the sprite frame's, see there).
// Given a least time instead, the benchmark library first runs one
// iteration to size the run it reports, and throws that one away; a check
// there stood on one iteration alone (one search, two reads of 4 MB), and
// twice such a run came in under its floor (0.83 and 0.965) and failed the
// goal while the run it sized would have met it.
#include <benchmark/benchmark.h>

#include <string>

namespace testsupport {

inline constexpr double kFloorMargin = 0.97;

// Fails the benchmark (once) when ratio, the client's side over its floor,
// is under the margin; what names the ratio in the message.
inline bool CheckFloor(benchmark::State& state, double ratio, const std::string& what) {
  if (ratio >= kFloorMargin) return true;
  state.SkipWithError(("floor not a floor: " + what + " is " + std::to_string(ratio)).c_str());
  return false;
}

}  // namespace testsupport
