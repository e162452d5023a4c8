/*
 * Prints what is missing, then aborts, so control never returns to the caller.
 */
#include "platform/Wiring.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void WiringFault(const char* what) {
  std::fprintf(stderr, "the client was put together without %s\n", what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace platform
