#pragma once
// The navigation service's settings as the program's registry keeps them:
// the road-icon set ("ViewIcon" under the program's key + "\Navigation"),
// read at start-up and written back at the end.
#include <cstdint>
#include <functional>

#include "shell/Ports.h"

class CNaviMgr;
namespace platform {
class SettingsStore;
}

class ClientNavigationSettings : public NavigationSettings {
 public:
  static constexpr const char* kValueName = "ViewIcon";
  // Icon sets the road-icon window offers; another stored number keeps the default.
  static constexpr uint32_t kFirstIconSet = 1, kLastIconSet = 8;

  ClientNavigationSettings(platform::SettingsStore& store, std::function<CNaviMgr*()> manager)
      : store_(store), manager_(std::move(manager)) {}
  void ReadNaviSettings() override;
  void WriteNaviSettings() override;

 private:
  platform::SettingsStore& store_;
  std::function<CNaviMgr*()> manager_;
};
