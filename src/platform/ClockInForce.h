#pragma once
// The clock in force as an object, for those that keep a clock reference (the
// windows' context): each call answers from whichever clock is installed at
// that time (the real one while none is).
#include "platform/Clock.h"

namespace platform {

Clock& CurrentClock();

}  // namespace platform
