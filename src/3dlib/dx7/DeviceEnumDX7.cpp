/*
 * Walks the display drivers and the 3D device types of each one it can open, and builds a flat
 * list of devices that the caller's filter may thin out. Each entry holds its own copy of its
 * driver's sorted modes, so it outlives the draw objects released during the walk.
 */
#include "3dlib/dx7/DeviceEnumDX7.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "3dlib/dx7/DeviceDX7.h"

void FreeDirectDrawDeviceList(DirectDrawDeviceList& list) {
  list.entries.clear();
  list.entries.shrink_to_fit();
  list.devicesSeen = 0;
}

HResult EnumerateDirectDrawDevices(const gfx7::Factory& makers, DirectDrawDeviceList& list,
                                   const DeviceConfirmCallback& confirm) {
  list.entries.clear();
  list.devicesSeen = 0;
  gfx7::DirectDrawEnumerate(makers, [&](const gfx7::DriverInfo& driver) {
    gfx7::Draw* draw = nullptr;
    // Returning true skips a driver that cannot be opened and lets the enumeration go on.
    if (Failed(gfx7::DirectDrawCreate(makers, driver.guid, &draw)) || !draw) return true;
    std::vector<gfx7::SurfaceDesc> modes;
    draw->EnumDisplayModes([&](const gfx7::SurfaceDesc& mode) {
      modes.push_back(mode);
      return true;
    });
    std::stable_sort(modes.begin(), modes.end(), [](const gfx7::SurfaceDesc& a, const gfx7::SurfaceDesc& b) {
      return std::tie(a.width, a.height, a.format.bitCount) < std::tie(b.width, b.height, b.format.bitCount);
    });
    gfx7::Direct3D* d3d = nullptr;
    if (Succeeded(draw->QueryDirect3D(&d3d)) && d3d) {
      d3d->EnumDevices([&](const gfx7::DeviceInfo& device) {
        ++list.devicesSeen;
        DirectDrawDeviceInfo info;
        // The array is zero-filled and 40 long, so copying at most 38 characters leaves a NUL at
        // the end.
        std::strncpy(info.description, device.description.c_str(), 38);
        info.deviceGuid = device.desc.deviceGuid;
        if (driver.guid) info.driverGuid = *driver.guid;
        info.hardware = (device.desc.devCaps & gfx7::kDevCapsHwRasterization) != 0;
        info.modes = modes;
        // An empty confirm keeps the device. devicesSeen has counted it either way, which tells
        // the two error codes below apart.
        if (!confirm || confirm(device.desc, info)) list.entries.push_back(std::move(info));
        return true;
      });
      d3d->Release();
    }
    draw->Release();
    return true;
  });
  if (list.devicesSeen == 0) return kEnumErrNoDeviceSeen;
  if (list.entries.empty()) return kEnumErrNoDeviceKept;
  return kOk;
}

bool EnumDisplayDriversCallback(const gfx7::DriverInfo& driver, const Guid& chosenDriver, DevRect* monitorRect) {
  Guid guid = driver.guid ? *driver.guid : Guid{};
  if (guid == chosenDriver && monitorRect) *monitorRect = driver.monitor;
  return true;
}
