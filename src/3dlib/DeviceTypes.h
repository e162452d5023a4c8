#pragma once
// Result codes, GUIDs, rectangles and pixel views shared by the two device
// shapes of the render layer, and what the null back end's textures keep.
#include <cstdint>
#include <cstring>
#include <string>

// What the null back end's textures keep: their texels, converted as a
// device's textures would hold them (tests look at them), or only their sizes
// and image facts (a headless run, whose pictures nobody sees: uploads and
// fills then cost nothing; a lock still gives texels to write into).
enum class NullTexels : uint8_t { kKept, kSizesOnly };

using HResult = int32_t;

constexpr HResult kOk = 0;
constexpr HResult kErrFail = static_cast<HResult>(0x80004005);             // E_FAIL
constexpr HResult kErrInvalidArg = static_cast<HResult>(0x80070057);       // E_INVALIDARG
constexpr HResult kErrOutOfMemory = static_cast<HResult>(0x8007000E);      // E_OUTOFMEMORY
constexpr HResult kErrIllegalMethodCall = static_cast<HResult>(0x8000000E);  // E_ILLEGAL_METHOD_CALL

// Codes of the device layer.
constexpr HResult kDevErrCaps = static_cast<HResult>(0x82000000);
constexpr HResult kDevErrCreateDraw = static_cast<HResult>(0x82000001);
constexpr HResult kDevErrCooperativeLevel = static_cast<HResult>(0x82000002);
constexpr HResult kDevErrNo3d = static_cast<HResult>(0x82000003);
constexpr HResult kDevErrCreateDevice = static_cast<HResult>(0x82000004);
constexpr HResult kDevErrZBuffer = static_cast<HResult>(0x82000005);
constexpr HResult kDevErrViewport = static_cast<HResult>(0x82000006);
constexpr HResult kDevErrPrimary = static_cast<HResult>(0x82000007);
constexpr HResult kDevErrClipper = static_cast<HResult>(0x82000008);
constexpr HResult kDevErrDisplayMode = static_cast<HResult>(0x82000009);
constexpr HResult kDevErrBackBuffer = static_cast<HResult>(0x8200000A);
constexpr HResult kDevErrStillReferenced = static_cast<HResult>(0x8200000B);
constexpr HResult kDevErrNoDevice = static_cast<HResult>(0x8200000E);

// Codes of the device enumeration.
constexpr HResult kEnumErrNoDeviceSeen = static_cast<HResult>(0x81000002);
constexpr HResult kEnumErrNoDeviceKept = static_cast<HResult>(0x81000003);
constexpr HResult kEnumErrNoCompatibleDevice = static_cast<HResult>(0x81000004);

// Codes of the Direct3D-9-shaped device.
constexpr HResult kD3dOkNoAutoGen = static_cast<HResult>(0x0876086F);
constexpr HResult kD3dPresentModeChanged = static_cast<HResult>(0x08760877);
constexpr HResult kD3dPresentOccluded = static_cast<HResult>(0x08760878);
constexpr HResult kD3dErrDeviceLost = static_cast<HResult>(0x88760868);
constexpr HResult kD3dErrDeviceNotReset = static_cast<HResult>(0x88760869);
constexpr HResult kD3dErrNotAvailable = static_cast<HResult>(0x8876086A);
constexpr HResult kD3dErrInvalidCall = static_cast<HResult>(0x8876086C);
constexpr HResult kD3dErrDeviceHung = static_cast<HResult>(0x88760874);
constexpr HResult kD3dErrDeviceRemoved = static_cast<HResult>(0x88760870);

// Codes of the DirectDraw-7-shaped device.
constexpr HResult kDdErrOutOfVideoMemory = static_cast<HResult>(0x8876017C);
constexpr HResult kDdErrSurfaceLost = static_cast<HResult>(0x887601C2);
constexpr HResult kDdErrGeneric = kErrFail;

inline bool Failed(HResult hr) { return hr < 0; }
inline bool Succeeded(HResult hr) { return hr >= 0; }

// A 16-byte identifier in its stored byte order.
struct Guid {
  uint8_t bytes[16] = {};
  bool operator==(const Guid& other) const { return std::memcmp(bytes, other.bytes, 16) == 0; }
  bool IsNull() const { return *this == Guid{}; }
  // Builds a GUID from its usual fields (stored little-endian as the system does).
  static Guid FromFields(uint32_t d1, uint16_t d2, uint16_t d3, const uint8_t (&d4)[8]);
  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
  std::string ToString() const;
};

// The hardware Direct3D device type {84E63DE0-46AA-11CF-816F-0000C020156E}.
Guid HalDeviceGuid();
// The transform-and-lighting hardware device type {F5049E78-4861-11D2-A407-00A0C90629A8}.
Guid TnLHalDeviceGuid();

struct DevRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
};

// A locked view of a surface's pixels (also what a surface's drawing context is).
struct PixelView {
  uint8_t* bits = nullptr;
  int32_t pitch = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t bitsPerPixel = 0;
  uint32_t format = 0;  // pixel format number of the surface
};
