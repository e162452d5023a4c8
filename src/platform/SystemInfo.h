#pragma once
// Facts about the machine the program runs on, and the process's environment.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Total physical memory in bytes (0 when it cannot be learnt).
uint64_t TotalPhysicalMemory();

// The value of an environment variable; nullopt when it is not set. The rest
// of the program reads its environment through here only.
std::optional<std::string> EnvironmentVariable(const char* name);

}  // namespace platform
