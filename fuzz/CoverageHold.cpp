// The ends of libFuzzer's counter section, which the linker makes. An
// instrumented source declares the same names for its own use, so this one is
// built without the instrumentation (fuzz/CMakeLists.txt).
#include "CoverageHold.h"

extern "C" {
// Weak: a build without the instrumentation links too.
extern uint8_t __start___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
extern uint8_t __stop___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
}

namespace fuzz {

std::span<uint8_t> CoverageCounters() {
  uint8_t* const begin = __start___sancov_cntrs;
  uint8_t* const end = __stop___sancov_cntrs;
  if (!begin || end <= begin) return {};
  return {begin, size_t(end - begin)};
}

}  // namespace fuzz
