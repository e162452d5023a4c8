#pragma once
// The DirectDraw device list: every display driver (attached secondary displays
// included) with its 3D device types and display modes, filled once by the
// render system that keeps it.
#include <cstdint>
#include <functional>
#include <vector>

#include "3dlib/dx7/Device7Api.h"

struct DirectDrawDeviceInfo {
  char description[40] = {};  // at most 38 characters and the NUL
  Guid deviceGuid;
  Guid driverGuid;            // null for the primary display driver
  bool hardware = false;      // the device rasterises in hardware
  std::vector<gfx7::SurfaceDesc> modes;  // sorted by width, height and bits per pixel
};

struct DirectDrawDeviceList {
  uint32_t devicesSeen = 0;  // 0 until the first enumeration
  std::vector<DirectDrawDeviceInfo> entries;
};

// Decides whether a device seen by the enumeration is kept.
using DeviceConfirmCallback = std::function<bool(const gfx7::DeviceDesc& desc, const DirectDrawDeviceInfo& info)>;
// Fills the list through the makers' drivers and draw objects: 0x81000002 when
// no device was seen, 0x81000003 when none was kept, else 0.
HResult EnumerateDirectDrawDevices(const gfx7::Factory& makers, DirectDrawDeviceList& list,
                                   const DeviceConfirmCallback& confirm);
// Frees the list (entries and their modes).
void FreeDirectDrawDeviceList(DirectDrawDeviceList& list);

// For the driver whose GUID equals the chosen one, stores its monitor's
// rectangle in *monitorRect (DeviceDX7::SetChosenMonitorRect takes it).
// Returns true to go on enumerating.
bool EnumDisplayDriversCallback(const gfx7::DriverInfo& driver, const Guid& chosenDriver, DevRect* monitorRect);
