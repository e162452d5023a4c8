/*
 * Carries the chosen icon-set number between the navigation manager and the machine-wide part of
 * the settings store. Both directions look the manager up through the map handlers at the time of
 * the call and do nothing while it is missing, so a read made before the service exists has no
 * effect. The value is a 4-byte number in both directions.
 */
#include "client/navigation/ClientNavigationSettings.h"

#include "client/map/ClientMap.h"
#include "client/navigation/ClientNavigation.h"
#include "navigation/NaviMgr.h"
#include "shell/ClientInfo.h"
#include "shell/RegistryKey.h"

namespace {

std::string NavigationKey() { return ProgramRegistryKey() + "\\Navigation"; }

}  // namespace

CNaviMgr* ClientNavigationSettings::Manager() const {
  ClientNavigation* navigation = map_ ? map_->Adapter<ClientNavigation>() : nullptr;
  return navigation ? &navigation->Manager() : nullptr;
}

void ClientNavigationSettings::ReadNaviSettings() {
  CNaviMgr* manager = Manager();
  if (!manager) return;
  CRegistryKey key(store_);
  uint32_t value = 0;
  // A missing key or value, or a number no icon set has, keeps what the service has.
  if (!key.Open(RegistryRoot::LocalMachine, NavigationKey()) || !key.QueryValue(kValueName, REG_DWORD, &value, 4))
    return;
  // Both limits are included: 1 and 8 are taken, while 0 and 9 leave iconSet as it was. The value
  // is unsigned, so a stored -1 reads as 4294967295 and is left out too.
  if (value >= kFirstIconSet && value <= kLastIconSet) manager->iconSet = int(value);
}

void ClientNavigationSettings::WriteNaviSettings() {
  CNaviMgr* manager = Manager();
  if (!manager) return;
  CRegistryKey key(store_);
  // Create is used here where the reading uses Open, so that a first write doesn't depend on the
  // key being there.
  if (!key.Create(RegistryRoot::LocalMachine, NavigationKey())) return;
  const uint32_t value = uint32_t(manager->iconSet);
  key.SetValue(kValueName, REG_DWORD, &value, 4);
}
