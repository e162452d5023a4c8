#include "state/StartupServices.h"

#include "platform/SystemInfo.h"

namespace state {

uint64_t StartupServices::TotalPhysicalMemory() { return platform::TotalPhysicalMemory(); }

}  // namespace state
