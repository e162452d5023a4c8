/*
 * Answers from sysinfo and getenv, turning a failure into 0 or nullopt.
 */
#include "platform/SystemInfo.h"

#include <sys/sysinfo.h>

#include <cstdlib>

namespace platform {

uint64_t TotalPhysicalMemory() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  // totalram counts blocks of mem_unit bytes; widening first makes the product 64-bit.
  return static_cast<uint64_t>(info.totalram) * info.mem_unit;
}

std::optional<std::string> EnvironmentVariable(const char* name) {
  const char* value = name ? std::getenv(name) : nullptr;
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace platform
