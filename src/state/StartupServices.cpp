#include "state/StartupServices.h"

#include "platform/SystemInfo.h"

namespace state {

uint64_t StartupServices::TotalPhysicalMemory() { return platform::TotalPhysicalMemory(); }

namespace {
StartupServices g_default;
StartupServices* g_installed = nullptr;
}  // namespace

StartupServices& Startup() { return g_installed ? *g_installed : g_default; }

StartupServices* SetStartup(StartupServices* services) {
  StartupServices* previous = g_installed;
  g_installed = services;
  return previous;
}

}  // namespace state
