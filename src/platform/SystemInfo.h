#pragma once
// Facts about the machine the program runs on.
#include <cstdint>

namespace platform {

// Total physical memory in bytes (0 when it cannot be learnt).
uint64_t TotalPhysicalMemory();

}  // namespace platform
