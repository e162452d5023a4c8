#pragma once
// The Direct3D 9 back end's device object: the system object, the device for
// the main window, its back buffer and a system-memory copy of it, the device
// capabilities and the render-state cache. The back end drives each frame
// through it (begin scene, end scene, present) and asks it about texture sizes.
#include <cstdint>
#include <utility>

#include "3dlib/dx9/Device9Api.h"
#include "3dlib/RenderStateCache.h"
#include "shell/ErrorBox.h"

struct DisplaySettings;

class DeviceDX9 {
 public:
  // The system object comes from the maker (empty: the OpenGL one).
  explicit DeviceDX9(gfx9::SystemFactory makeSystem = {}) : makeSystem_(std::move(makeSystem)) {}
  // The display options read at creation (full screen, trilinear filtering);
  // without any, every option is off.
  void SetDisplay(const DisplaySettings* display) { display_ = display; }
  // The route of its error boxes (none: plain boxes).
  void SetErrorBoxes(const ErrorBoxRoute* route) { errorBoxes_ = route; }
  const ErrorBoxRoute& ErrorBoxes() const { return ErrorBoxRoute::Or(errorBoxes_); }
  ~DeviceDX9() = default;  // DeviceDX9::Release frees
  DeviceDX9(const DeviceDX9&) = delete;
  DeviceDX9& operator=(const DeviceDX9&) = delete;

  HResult Create(void* window, uint32_t adapter);
  HResult Release();
  bool BeginScene();
  HResult EndScene();
  HResult Present();
  HResult Reset();
  HResult CheckDevice();
  // Copies the back buffer into the system-memory copy (made on first use).
  bool ReadBackBuffer();
  // Copies the system-memory copy back onto the back buffer.
  bool WriteBackBuffer();
  // The texture size to allocate for an image of w x h (powers of two within the
  // device's limits and aspect ratio; a side of 0 stays 0).
  void GetTextureSize(uint32_t width, uint32_t height, uint32_t* outWidth, uint32_t* outHeight) const;
  bool CanAutoGenMipmaps(uint32_t format) const;
  // Trilinear filtering = the device can filter mip levels linearly and the setting is on.
  void UpdateTrilinear();
  HResult ClipCursorToWindow();

  // Fields the back end reads.
  gfx9::System* System() const { return d3d_; }
  gfx9::Device* Device() const { return device_; }
  RenderStateCache& StateCache() { return cache_; }
  const gfx9::SurfaceDesc& BackBufferDesc() const { return backBufferDesc_; }
  const gfx9::Caps& Caps() const { return caps_; }
  gfx9::Surface* BackBuffer() const { return backBuffer_; }
  gfx9::Surface* BackBufferCopy() const { return backBufferCopy_; }
  bool Windowed() const { return presentParams_.windowed != 0; }
  uint32_t ScreenWidth() const { return presentParams_.backBufferWidth; }
  uint32_t ScreenHeight() const { return presentParams_.backBufferHeight; }
  bool Trilinear() const { return trilinear_; }
  // The automatic-mipmap flag: the device can make mip levels and trilinear filtering is on.
  bool AutoMipmaps() const { return trilinear_ && (caps_.caps2 & gfx9::kCaps2CanAutoGenMipmap) != 0; }
  HResult PresentResult() const { return presentResult_; }

  // Fills the default states through the cache.
  void SetDefaultStates();

  // The error code already shown to the user (a device shows each error once
  // until a frame succeeds again).
  HResult RememberedError() const { return rememberedError_; }
  void SetRememberedError(HResult code) { rememberedError_ = code; }

 private:
  gfx9::SystemFactory makeSystem_;
  const DisplaySettings* display_ = nullptr;
  const ErrorBoxRoute* errorBoxes_ = nullptr;
  void ReleaseAll();
  HResult CheckDeviceState();

  void* window_ = nullptr;
  gfx9::System* d3d_ = nullptr;
  gfx9::Device* device_ = nullptr;
  RenderStateCache cache_;
  uint32_t adapter_ = 0;
  gfx9::PresentParams presentParams_;
  gfx9::DisplayModeEx fullScreenMode_;
  gfx9::SurfaceDesc backBufferDesc_;
  gfx9::Caps caps_;
  gfx9::Surface* backBuffer_ = nullptr;
  gfx9::Surface* backBufferCopy_ = nullptr;
  bool trilinear_ = false;
  HResult presentResult_ = kOk;
  HResult rememberedError_ = kOk;
};
