/*
 * Owns the two managers through unique pointers, filling a slot only while it is empty: a second
 * Create without a Destroy between answers false and keeps the first object.
 */
#include "shell/ShellManagers.h"

bool ShellManagers::Create(Manager manager) {
  switch (manager) {
    case Manager::ConfigMgr: {
      if (config_) return false;
      auto config = std::make_unique<CConfigMgr>();
      // An invalid object is freed on return and the slot stays empty, so Create can be tried
      // again.
      if (!config->IsValid()) return false;
      config_ = std::move(config);
      return true;
    }
    case Manager::TimeScheduler: {
      if (scheduler_) return false;
      scheduler_ = std::make_unique<CTimeScheduler>();
      return true;
    }
    default: return false;
  }
}

void ShellManagers::Destroy(Manager manager) {
  if (manager == Manager::ConfigMgr) config_.reset();
  if (manager == Manager::TimeScheduler) scheduler_.reset();
}
