#pragma once
// The navigation service's settings as the program's registry keeps them:
// the road-icon set ("ViewIcon" under the program's key + "\Navigation"),
// read at start-up and written back at the end.
#include <cstdint>
#include <functional>

#include "client/Later.h"
#include "shell/Ports.h"

class CNaviMgr;
class ClientMapHandlers;
namespace platform {
class SettingsStore;
}

class ClientNavigationSettings : public NavigationSettings {
 public:
  static constexpr const char* kValueName = "ViewIcon";
  // Icon sets the road-icon window offers; another stored number keeps the default.
  static constexpr uint32_t kFirstIconSet = 1, kLastIconSet = 8;

  // The navigation service lives in the map-server handlers (made later).
  ClientNavigationSettings(platform::SettingsStore& store, const Later<ClientMapHandlers>& map)
      : store_(store), map_(map) {}
  void ReadNaviSettings() override;
  void WriteNaviSettings() override;

 private:
  CNaviMgr* Manager() const;
  platform::SettingsStore& store_;
  const Later<ClientMapHandlers>& map_;
};
