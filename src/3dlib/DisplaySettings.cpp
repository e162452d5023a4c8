#include "3dlib/DisplaySettings.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/SettingsStore.h"

namespace {

std::mutex& SeamMutex() {
  static std::mutex mutex;
  return mutex;
}
std::string& SettingsKey() {
  static std::string key = "Software\\Morvane Soft\\Tirnavel Dakk";
  return key;
}

}  // namespace

DirectDrawDeviceSettings& GetDirectDrawDeviceSettings() {
  static DirectDrawDeviceSettings settings;
  return settings;
}

std::string GetProgramSettingsKey() {
  std::lock_guard<std::mutex> lock(SeamMutex());
  return SettingsKey();
}

void SetProgramSettingsKey(std::string key) {
  std::lock_guard<std::mutex> lock(SeamMutex());
  SettingsKey() = std::move(key);
}

void LoadDirectDrawDeviceSettings(platform::SettingsStore& store) {
  std::string key = GetProgramSettingsKey();
  DirectDrawDeviceSettings& s = GetDirectDrawDeviceSettings();
  if (auto v = store.GetValue(key, "GUIDDEVICE"); v && v->data.size() == 16) {
    std::memcpy(s.deviceGuid.bytes, v->data.data(), 16);
  }
  if (auto v = store.GetValue(key, "GUIDDRIVER"); v && v->data.size() == 16) {
    std::memcpy(s.driverGuid.bytes, v->data.data(), 16);
  }
  if (auto v = store.GetValue(key, "DEVICENAME"); v && v->type == platform::SettingType::String) {
    size_t n = std::min(v->data.size(), sizeof(s.deviceName) - 1);
    std::memset(s.deviceName, 0, sizeof(s.deviceName));
    std::memcpy(s.deviceName, v->data.data(), n);
  }
}
