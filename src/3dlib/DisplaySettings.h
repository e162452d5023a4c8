#pragma once
// The display options that the render system, the main window and the
// graphics-settings window read (the options file fills and saves them; the
// owner of the render system holds them and hands them down), the
// DirectDraw device choice kept in the settings store.
#include <cstdint>
#include <string>

#include "3dlib/DeviceTypes.h"

struct DisplaySettings {
  int32_t fullScreen = 0;    // "ISFULLSCREENMODE"
  int32_t width = 0;         // "WIDTH"
  int32_t height = 0;        // "HEIGHT"
  int32_t bitsPerPixel = 0;  // "BITPERPIXEL"
  int32_t oldWidth = 0;      // "OLD_WIDTH"
  int32_t oldHeight = 0;     // "OLD_HEIGHT"
  int32_t deviceCount = 0;   // "DEVICECNT"
  int32_t modeCount = 0;     // "MODECNT"
  int32_t spriteMode = 0;    // "SPRITEMODE"
  int32_t textureMode = 0;   // "TEXTUREMODE"
  int32_t trilinear = 0;     // "Trilinear"
  int32_t renderSystem = 0;  // "RENDERSYSTEM": 0 and 1 DirectDraw 7, 2 Direct3D 9
  Guid dx9DeviceId;          // "DX9DEVICEID"
  char dx9DeviceName[32] = {};  // "DX9DEVICENAME", at most 31 characters
  // Derived by the options loader.
  bool spriteHalveWidth = false;
  bool spriteHalveHeight = false;
  int32_t textureReduction = 1;
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
};

// The DirectDraw device chosen last time: read from the settings store at
// start-up, written back at exit. The render system holds it.
struct DirectDrawDeviceSettings {
  Guid driverGuid;         // "GUIDDRIVER"
  Guid deviceGuid;         // "GUIDDEVICE"
  char deviceName[40] = {};  // "DEVICENAME"
};

// The program's key in the settings store unless its owner gives another.
inline constexpr const char* kDefaultProgramSettingsKey = "Software\\Morvane Soft\\Tirnavel Dakk";

namespace platform {
class SettingsStore;
}
// Reads "GUIDDEVICE", "GUIDDRIVER" and "DEVICENAME" from that key of the
// settings store into the DirectDraw device settings; missing values leave
// them as they are.
void LoadDirectDrawDeviceSettings(platform::SettingsStore& store, const std::string& key,
                                  DirectDrawDeviceSettings& settings);
