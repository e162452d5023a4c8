#pragma once
// The render system: the one entry point through which the client starts its
// graphics device and gets its renderer, surfaces and textures. The facade
// owns at most one back end, the DirectDraw-7-shaped one (kinds 0 and 1) or the
// Direct3D-9-shaped one (kind 2), both on the OpenGL core, or the null back end
// (null/RenderSystemNull.h) that draws nothing. Every facade operation forwards
// to the back end and answers a neutral value without one.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/DeviceTypes.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/dx7/Device7Api.h"
#include "3dlib/dx9/Device9Api.h"
#include "3dlib/text/FontCache.h"

class CRenderer;
class CSurface;
class CTexture;
class DeviceDX7;
class DeviceDX9;
class ErrorBoxRoute;
struct DirectDrawDeviceList;
namespace platform {
class SettingsStore;
}

struct DeviceDescriptor {
  int32_t kind = 0;  // 1 DirectDraw 7 device, 2 Direct3D 9 adapter
  uint32_t index = 0;
  std::string description;
  Guid driverGuid;
  Guid deviceGuid;
  Guid adapterIdentifier;
  std::string adapterDeviceName;

  // Same kind and the same identifying GUIDs (and adapter name); index and
  // description take no part.
  bool Matches(const DeviceDescriptor& other) const;
};

struct DisplayModeEntry {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t bitsPerPixel = 0;
  std::string label;
};

// The makers of the graphics interfaces that the devices talk to, kept by the
// render system (empty: the program's OpenGL ones); tests put fakes in before
// Init.
struct DeviceMakers {
  gfx9::SystemFactory system9;
  gfx7::Factory draw7;
};

// The kind the null back end answers; the settings cannot choose it.
constexpr int32_t kRenderKindNull = 100;

struct RenderSystemKindEntry {
  int32_t kind = 0;
  std::string name;
};

class CRenderSystemBase {
 public:
  virtual ~CRenderSystemBase() = default;
  virtual int32_t GetKind() = 0;
  // Hands the route of error boxes to the device (none: plain boxes).
  virtual void SetErrorBoxes(const ErrorBoxRoute* route) = 0;
  virtual HResult SelectDevice(void* window) = 0;
  virtual HResult Shutdown() = 0;
  virtual bool IsFullScreen() = 0;
  virtual int32_t GetWidth() = 0;
  virtual int32_t GetHeight() = 0;
  virtual CRenderer* CreateRenderer() = 0;
  virtual void DestroyObject(CRenderer* object) = 0;
  virtual void DestroyObject(CSurface* object) = 0;
  virtual CSurface* CreateSurface(uint32_t width, uint32_t height) = 0;
  virtual CTexture* CreateTexture(uint32_t width, uint32_t height, int32_t kind, bool wantMips,
                                  bool staticUpload) = 0;
  virtual CSurface* CreateWallpaperSurface(uint32_t width, uint32_t height) = 0;
  virtual CTexture* GetSharedTexture() = 0;
  virtual std::shared_ptr<CSurface> GetBackBufferSurface() = 0;
  virtual void ResetDevice() = 0;
  virtual void FlipToGdi() = 0;
  virtual void EvictManagedTextures() = 0;
  virtual HResult RestoreSurfaces() = 0;
  virtual HResult Present(int32_t flag) = 0;
};

class CRenderSystemDX9 : public CRenderSystemBase {
 public:
  void SetErrorBoxes(const ErrorBoxRoute* route) override;
  // Both settings are read when the device is chosen (the render system keeps them).
  // The device and the adapter list come from the makers (kept by the owner).
  CRenderSystemDX9(const DisplaySettings& display, const DirectDrawDeviceSettings& directDraw,
                   const DeviceMakers& makers);
  ~CRenderSystemDX9() override;
  int32_t GetKind() override { return 2; }
  HResult SelectDevice(void* window) override;
  HResult Shutdown() override;
  bool IsFullScreen() override;
  int32_t GetWidth() override;
  int32_t GetHeight() override;
  CRenderer* CreateRenderer() override;
  void DestroyObject(CRenderer* object) override;
  void DestroyObject(CSurface* object) override;
  CSurface* CreateSurface(uint32_t width, uint32_t height) override;
  CTexture* CreateTexture(uint32_t width, uint32_t height, int32_t kind, bool wantMips, bool staticUpload) override;
  CSurface* CreateWallpaperSurface(uint32_t width, uint32_t height) override;
  CTexture* GetSharedTexture() override;
  std::shared_ptr<CSurface> GetBackBufferSurface() override;
  void ResetDevice() override;
  // A Direct3D 9Ex device has no GDI surface to flip to and keeps no managed
  // texture copies: both do nothing.
  void FlipToGdi() override {}
  void EvictManagedTextures() override {}
  HResult RestoreSurfaces() override;
  HResult Present(int32_t flag) override;

  static std::vector<DeviceDescriptor> ListDevices(const gfx9::SystemFactory& makeSystem);
  static std::vector<DisplayModeEntry> ListModes(const gfx9::SystemFactory& makeSystem, uint32_t adapter);
  DeviceDX9* Device() const { return device_; }

 private:
  const DisplaySettings& display_;
  const DirectDrawDeviceSettings& directDraw_;
  const DeviceMakers& makers_;
  DeviceDX9* device_;
  CTexture* sharedTexture_ = nullptr;
  std::shared_ptr<CSurface> backBufferSurface_;
};

class CRenderSystemDX7 : public CRenderSystemBase {
 public:
  void SetErrorBoxes(const ErrorBoxRoute* route) override;
  // Both settings are read when the device is chosen (the render system keeps them).
  CRenderSystemDX7(const DisplaySettings& display, const DirectDrawDeviceSettings& directDraw,
                   const DeviceMakers& makers, DirectDrawDeviceList& devices);
  ~CRenderSystemDX7() override;
  int32_t GetKind() override { return 1; }
  HResult SelectDevice(void* window) override;
  HResult Shutdown() override;
  bool IsFullScreen() override;
  int32_t GetWidth() override;
  int32_t GetHeight() override;
  CRenderer* CreateRenderer() override;
  void DestroyObject(CRenderer* object) override;
  void DestroyObject(CSurface* object) override;
  CSurface* CreateSurface(uint32_t width, uint32_t height) override;
  CTexture* CreateTexture(uint32_t width, uint32_t height, int32_t kind, bool wantMips, bool staticUpload) override;
  CSurface* CreateWallpaperSurface(uint32_t width, uint32_t height) override;
  CTexture* GetSharedTexture() override;
  std::shared_ptr<CSurface> GetBackBufferSurface() override;
  void ResetDevice() override;
  void FlipToGdi() override;
  void EvictManagedTextures() override;
  HResult RestoreSurfaces() override;
  HResult Present(int32_t flag) override;

  // The hardware devices and the modes of one (the list is enumerated when empty).
  static std::vector<DeviceDescriptor> ListDevices(const gfx7::Factory& makers, DirectDrawDeviceList& devices);
  static std::vector<DisplayModeEntry> ListModes(const gfx7::Factory& makers, DirectDrawDeviceList& devices,
                                                 uint32_t deviceIndex);
  DeviceDX7* Device() const { return device_; }

 private:
  const DisplaySettings& display_;
  const DirectDrawDeviceSettings& directDraw_;
  const DeviceMakers& makers_;
  DirectDrawDeviceList& devices_;
  DeviceDX7* device_;
  CTexture* sharedTexture_ = nullptr;
  std::shared_ptr<CSurface> backBufferSurface_;
};

class RenderSystem {
 public:
  // The display options are read when the back end starts and by the devices
  // (the owner keeps them alive as long as the render system).
  explicit RenderSystem(DisplaySettings& display);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // Creates the back end once: kinds 0 and 1 DirectDraw 7, 2 Direct3D 9;
  // E_INVALIDARG for other kinds, E_ILLEGAL_METHOD_CALL when a back end exists;
  // otherwise the back end's device selection on the window.
  HResult Init(int32_t kind, void* window);
  // Creates the null back end with a screen of that size (no device, window or
  // GL context), its textures keeping their texels or only their sizes
  // (NullTexels); E_ILLEGAL_METHOD_CALL when a back end exists.
  HResult InitNull(int32_t width, int32_t height, NullTexels texels = NullTexels::kKept);
  // Destroys the back end (after Shutdown); the facade can be started again.
  void Reset();
  // The route of the devices' error boxes, handed to the back end in use and
  // to the ones started later (the owner keeps it alive as long as it is set;
  // none: plain boxes).
  void SetErrorBoxes(const ErrorBoxRoute* route);
  // Where the OpenGL devices started later keep their programs between runs
  // (the owner keeps it alive while they live; none: not kept).
  void SetProgramStore(platform::gfx::ProgramStore* store);

  int32_t GetKind();
  HResult Shutdown();
  bool IsFullScreen();
  int32_t GetWidth();
  int32_t GetHeight();
  // The renderer becomes the one in use.
  CRenderer* CreateRenderer();
  void DestroyObject(CRenderer* object);
  void DestroyObject(CSurface* object);
  CSurface* CreateSurface(uint32_t width, uint32_t height);
  // Textures made here draw their images on the renderer in use.
  CTexture* CreateTexture(uint32_t width, uint32_t height, int32_t kind, bool wantMips = false,
                          bool staticUpload = false);
  CSurface* CreateWallpaperSurface(uint32_t width, uint32_t height);
  CTexture* GetSharedTexture();
  std::shared_ptr<CSurface> GetBackBufferSurface();
  void ResetDevice();
  void FlipToGdi();
  // Lets the desktop be seen before a message box (the same as FlipToGdi).
  void LeaveFullScreen() { FlipToGdi(); }
  void EvictManagedTextures();
  HResult RestoreSurfaces();
  HResult Present(int32_t flag = 0);

  std::string GetKindName();
  static std::string KindName(int32_t kind);
  static std::vector<RenderSystemKindEntry> ListKinds();
  // The DirectDraw list is enumerated on first use and kept.
  std::vector<DeviceDescriptor> ListDevices(int32_t kind);
  std::vector<DisplayModeEntry> ListModes(int32_t kind, uint32_t deviceIndex);
  DeviceMakers& Makers() { return makers_; }

  // Writes the chosen DirectDraw device under the program's key of the
  // settings store (SaveDeviceToRegistry).
  void WriteRegistry(platform::SettingsStore& store);

  // The DirectDraw device chosen last time (its owner fills it before Init).
  DirectDrawDeviceSettings& DirectDrawDevice() { return directDraw_; }
  // The program's key in the settings store.
  const std::string& SettingsKey() const { return settingsKey_; }
  // The fonts of the text drawn on the screen and into window surfaces.
  FontCache& Fonts() { return fonts_; }
  void SetSettingsKey(std::string key) { settingsKey_ = std::move(key); }

  CRenderSystemBase* Backend() const { return backend_.get(); }
  DisplaySettings& Display() const { return display_; }
  // The renderer made last by CreateRenderer and not yet destroyed (the
  // renderer in use); null: none.
  CRenderer* Renderer() const { return renderer_; }

 private:
  DisplaySettings& display_;
  DirectDrawDeviceSettings directDraw_;
  std::string settingsKey_ = kDefaultProgramSettingsKey;
  FontCache fonts_;
  // Outlive the back end, which reads them.
  DeviceMakers makers_;
  bool programMaker_ = false;  // makers_.system9 is the OpenGL maker with a program store
  std::unique_ptr<DirectDrawDeviceList> directDrawDevices_;
  CRenderer* renderer_ = nullptr;
  const ErrorBoxRoute* errorBoxes_ = nullptr;
  std::unique_ptr<CRenderSystemBase> backend_;
};

// The device chosen in the settings.
DeviceDescriptor GetConfiguredDevice(const DisplaySettings& settings, const DirectDrawDeviceSettings& directDraw);
// Writes the chosen DirectDraw device under that key of the settings store.
void SaveDeviceToRegistry(platform::SettingsStore& store, const std::string& key,
                          const DirectDrawDeviceSettings& directDraw);
