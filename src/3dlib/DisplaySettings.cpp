/*
 * Restores the remembered DirectDraw device choice, accepting a value only when it has the
 * expected size or type.
 */
#include "3dlib/DisplaySettings.h"

#include <algorithm>
#include <cstring>

#include "platform/SettingsStore.h"

void LoadDirectDrawDeviceSettings(platform::SettingsStore& store, const std::string& key,
                                  DirectDrawDeviceSettings& s) {
  if (auto v = store.GetValue(key, "GUIDDEVICE"); v && v->data.size() == 16) {
    std::memcpy(s.deviceGuid.bytes, v->data.data(), 16);
  }
  if (auto v = store.GetValue(key, "GUIDDRIVER"); v && v->data.size() == 16) {
    std::memcpy(s.driverGuid.bytes, v->data.data(), 16);
  }
  if (auto v = store.GetValue(key, "DEVICENAME"); v && v->type == platform::SettingType::String) {
    // At most 39 bytes are copied. Clearing the array first leaves a zero after the name.
    size_t n = std::min(v->data.size(), sizeof(s.deviceName) - 1);
    std::memset(s.deviceName, 0, sizeof(s.deviceName));
    std::memcpy(s.deviceName, v->data.data(), n);
  }
}
