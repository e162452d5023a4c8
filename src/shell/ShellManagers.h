#pragma once
// The shell's own managers of the start-up chain: the frame clock (CConfigMgr)
// and the time scheduler. Whoever serves the manager chain keeps one of these
// and makes and destroys them when the chain asks.
#include <memory>

#include "shell/FrameTimer.h"
#include "shell/Ports.h"
#include "shell/TimeScheduler.h"

class ShellManagers {
 public:
  // Whether the manager is one of the shell's own.
  static bool IsShellManager(Manager manager) {
    return manager == Manager::ConfigMgr || manager == Manager::TimeScheduler;
  }
  // Makes one of them; false when it exists already, is not valid or is not the shell's.
  bool Create(Manager manager);
  void Destroy(Manager manager);

  CConfigMgr* Config() const { return config_.get(); }
  CTimeScheduler* Scheduler() const { return scheduler_.get(); }

 private:
  std::unique_ptr<CConfigMgr> config_;
  std::unique_ptr<CTimeScheduler> scheduler_;
};
