/*
 * Starts one of three back ends and passes the calls made on the facade to it. Init picks the
 * class from the kind, hands it the error box route and lets it choose a device: it lists the
 * hardware, looks for the entry that matches the saved settings and otherwise falls back to a
 * default. The back ends hold references to the facade's settings, makers and DirectDraw list, so
 * those must outlive them. Surfaces and textures come from the back end, while the facade tracks
 * the renderer in use and marks textures with itself as maker. Shutdown releases the device but
 * keeps the back end object; only Reset makes room for another Init.
 */
#include "3dlib/RenderSystem.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "3dlib/dx9/Device9Api.h"
#include "3dlib/dx7/DeviceDX7.h"
#include "3dlib/dx9/DeviceDX9.h"
#include "3dlib/dx7/DeviceEnumDX7.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/Renderer.h"
#include "3dlib/dx7/SurfaceDX7.h"
#include "3dlib/dx7/Texture7DX7.h"
#include "3dlib/dx9/RendererDX9.h"
#include "3dlib/dx9/Texture9DX9.h"
#include "3dlib/null/RenderSystemNull.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

namespace {

void ShowNoCompatibleDevices() { platform::ShowMessageBox("No compatible devices", "Error", platform::kMbOk); }

std::string ModeLabel(uint32_t w, uint32_t h) { return std::to_string(w) + " x " + std::to_string(h); }

}  // namespace

// The kind decides which fields identify a device: two GUIDs for kind 1, the identifier plus the
// device name for kind 2. The name tells apart two adapters that report the same identifier. Any
// other kind matches nothing, not even an equal descriptor.
bool DeviceDescriptor::Matches(const DeviceDescriptor& other) const {
  if (kind != other.kind) return false;
  if (kind == 1) return driverGuid == other.driverGuid && deviceGuid == other.deviceGuid;
  if (kind == 2) return adapterIdentifier == other.adapterIdentifier && adapterDeviceName == other.adapterDeviceName;
  return false;
}

// Builds a descriptor that serves only as a search key for Matches. Setting 0 becomes kind 1,
// because listed DirectDraw devices carry kind 1 and would never match a 0. The index is a
// placeholder; the real one comes from the list entry that matches.
DeviceDescriptor GetConfiguredDevice(const DisplaySettings& settings, const DirectDrawDeviceSettings& dd) {
  DeviceDescriptor d;
  d.kind = settings.renderSystem == 0 ? 1 : settings.renderSystem;
  if (settings.renderSystem < 2) {
    d.driverGuid = dd.driverGuid;
    d.deviceGuid = dd.deviceGuid;
  } else if (settings.renderSystem == 2) {
    d.adapterIdentifier = settings.dx9DeviceId;
    // Reads at most 31 characters, so a name that fills its buffer without a terminator still
    // ends.
    d.adapterDeviceName = std::string(settings.dx9DeviceName, strnlen(settings.dx9DeviceName, 31));
  }
  d.index = 0;
  return d;
}

void SaveDeviceToRegistry(platform::SettingsStore& store, const std::string& key,
                          const DirectDrawDeviceSettings& dd) {
  // Without the key nothing is written, and the caller is not told.
  if (!store.CreateKey(key)) return;
  store.SetValue(key, "GUIDDEVICE", platform::SettingValue::FromBinary(dd.deviceGuid.bytes, 16));
  store.SetValue(key, "GUIDDRIVER", platform::SettingValue::FromBinary(dd.driverGuid.bytes, 16));
  platform::SettingValue name;
  name.type = platform::SettingType::String;
  // Stores the whole fixed-size buffer, including whatever follows the terminator, and forces the
  // last byte to zero so that the stored string always ends.
  name.data.assign(dd.deviceName, dd.deviceName + sizeof(dd.deviceName));
  name.data.back() = 0;
  store.SetValue(key, "DEVICENAME", name);
}

// ---------------------------------------------------------------- facade

RenderSystem::RenderSystem(DisplaySettings& display)
    : display_(display), directDrawDevices_(std::make_unique<DirectDrawDeviceList>()) {}

// The back end goes first because the DirectDraw one keeps a reference to the device list that is
// freed next.
RenderSystem::~RenderSystem() {
  backend_.reset();
  FreeDirectDrawDeviceList(*directDrawDevices_);
}

// A back end stays in place even when its device selection fails. A caller that wants to retry,
// perhaps with the other kind, has to call Reset first, or the second Init gets
// kErrIllegalMethodCall.
HResult RenderSystem::Init(int32_t kind, void* window) {
  if (backend_) return kErrIllegalMethodCall;
  if (kind == 0) kind = 1;
  if (kind == 1) {
    backend_ = std::make_unique<CRenderSystemDX7>(display_, directDraw_, makers_, *directDrawDevices_);
  } else if (kind == 2) {
    backend_ = std::make_unique<CRenderSystemDX9>(display_, directDraw_, makers_);
  } else {
    return kErrInvalidArg;
  }
  // Must precede SelectDevice, so that the device already has the route while it is being created.
  backend_->SetErrorBoxes(errorBoxes_);
  return backend_->SelectDevice(window);
}

// Remembers the route as well as forwarding it, since a back end started later gets it from Init.
void RenderSystem::SetErrorBoxes(const ErrorBoxRoute* route) {
  errorBoxes_ = route;
  if (backend_) backend_->SetErrorBoxes(route);
}

// Affects devices made afterwards, because a back end's device is constructed from the makers
// during Init. The DirectDraw side takes the store as a plain field, while the Direct3D 9 side
// needs a new maker that captures the pointer.
void RenderSystem::SetProgramStore(platform::gfx::ProgramStore* store) {
  makers_.draw7.programs = store;
  // The OpenGL system maker, with the store (a maker put in by a test stays).
  if (!makers_.system9 || programMaker_) {
    // Marks the maker as one set here. Without the flag a second call would find system9 filled
    // and keep the old store pointer.
    programMaker_ = true;
    makers_.system9 = [store](uint32_t sdkVersion, gfx9::System** out) {
      return gfx9::CreateGlSystem(sdkVersion, out, store);
    };
  }
}

HResult RenderSystem::InitNull(int32_t width, int32_t height, NullTexels texels) {
  if (backend_) return kErrIllegalMethodCall;
  backend_ = std::make_unique<CRenderSystemNull>(width, height, texels);
  return kOk;
}

// Forgets the renderer without deleting it, so callers should destroy it through DestroyObject
// beforehand. The pointer is cleared because it must not outlast the back end that made the
// renderer.
void RenderSystem::Reset() {
  renderer_ = nullptr;
  backend_.reset();
}

int32_t RenderSystem::GetKind() { return backend_ ? backend_->GetKind() : -1; }
HResult RenderSystem::Shutdown() { return backend_ ? backend_->Shutdown() : kErrIllegalMethodCall; }
bool RenderSystem::IsFullScreen() { return backend_ && backend_->IsFullScreen(); }
int32_t RenderSystem::GetWidth() { return backend_ ? backend_->GetWidth() : 0; }
int32_t RenderSystem::GetHeight() { return backend_ ? backend_->GetHeight() : 0; }
CRenderer* RenderSystem::CreateRenderer() {
  CRenderer* renderer = backend_ ? backend_->CreateRenderer() : nullptr;
  // A failed creation leaves the previous renderer in use.
  if (renderer) renderer_ = renderer;
  return renderer;
}
void RenderSystem::DestroyObject(CRenderer* object) {
  // Only the renderer in use is forgotten; destroying an older one leaves the current pointer
  // alone. The comparison comes before the back end frees the object.
  if (object && object == renderer_) renderer_ = nullptr;
  if (backend_) backend_->DestroyObject(object);
}
void RenderSystem::DestroyObject(CSurface* object) {
  if (backend_) backend_->DestroyObject(object);
}
CSurface* RenderSystem::CreateSurface(uint32_t width, uint32_t height) {
  return backend_ ? backend_->CreateSurface(width, height) : nullptr;
}
CTexture* RenderSystem::CreateTexture(uint32_t width, uint32_t height, int32_t kind, bool wantMips,
                                      bool staticUpload) {
  CTexture* texture = backend_ ? backend_->CreateTexture(width, height, kind, wantMips, staticUpload) : nullptr;
  // The maker link is how a texture finds the renderer in use, so each path here that hands out a
  // texture sets it.
  if (texture) texture->SetMaker(this);
  return texture;
}
CSurface* RenderSystem::CreateWallpaperSurface(uint32_t width, uint32_t height) {
  CSurface* surface = backend_ ? backend_->CreateWallpaperSurface(width, height) : nullptr;
  // The back end may answer with a texture or a plain surface, depending on the size. The cast
  // gives null for a plain surface and for a failed creation, and then no maker is set.
  if (auto* texture = dynamic_cast<CTexture*>(surface)) texture->SetMaker(this);
  return surface;
}
CTexture* RenderSystem::GetSharedTexture() {
  CTexture* texture = backend_ ? backend_->GetSharedTexture() : nullptr;
  if (texture) texture->SetMaker(this);
  return texture;
}
std::shared_ptr<CSurface> RenderSystem::GetBackBufferSurface() {
  return backend_ ? backend_->GetBackBufferSurface() : std::shared_ptr<CSurface>();
}
void RenderSystem::ResetDevice() {
  if (backend_) backend_->ResetDevice();
}
void RenderSystem::FlipToGdi() {
  if (backend_) backend_->FlipToGdi();
}
void RenderSystem::EvictManagedTextures() {
  if (backend_) backend_->EvictManagedTextures();
}
HResult RenderSystem::RestoreSurfaces() { return backend_ ? backend_->RestoreSurfaces() : kErrIllegalMethodCall; }
HResult RenderSystem::Present(int32_t flag) { return backend_ ? backend_->Present(flag) : kErrIllegalMethodCall; }

std::string RenderSystem::GetKindName() { return KindName(GetKind()); }

void RenderSystem::WriteRegistry(platform::SettingsStore& store) {
  SaveDeviceToRegistry(store, settingsKey_, directDraw_);
}

// A running system never reports 0, since Init turns it into 1; "Default" is for callers that name
// a configured kind. Unknown kinds give an empty string.
std::string RenderSystem::KindName(int32_t kind) {
  switch (kind) {
    case -1: return "NotInitialized";
    case 0: return "Default";
    case 1: return "DirectX 7";
    case 2: return "DirectX 9";
    case kRenderKindNull: return "None";
    default: return "";
  }
}

std::vector<RenderSystemKindEntry> RenderSystem::ListKinds() { return {{1, "DirectX 7"}, {2, "DirectX 9"}}; }

// Needs no back end: it works from the makers and the cached list, so a settings dialog can call
// it before Init. Kinds other than 1 and 2 give an empty list.
std::vector<DeviceDescriptor> RenderSystem::ListDevices(int32_t kind) {
  if (kind == 1) return CRenderSystemDX7::ListDevices(makers_.draw7, *directDrawDevices_);
  if (kind == 2) return CRenderSystemDX9::ListDevices(makers_.system9);
  return {};
}

std::vector<DisplayModeEntry> RenderSystem::ListModes(int32_t kind, uint32_t deviceIndex) {
  if (kind == 1) return CRenderSystemDX7::ListModes(makers_.draw7, *directDrawDevices_, deviceIndex);
  if (kind == 2) return CRenderSystemDX9::ListModes(makers_.system9, deviceIndex);
  return {};
}

// ---------------------------------------------------------------- Direct3D 9 back end

CRenderSystemDX9::CRenderSystemDX9(const DisplaySettings& display, const DirectDrawDeviceSettings& directDraw,
                                   const DeviceMakers& makers)
    : display_(display), directDraw_(directDraw), makers_(makers), device_(new DeviceDX9(makers.system9)) {
  device_->SetDisplay(&display);
}

void CRenderSystemDX9::SetErrorBoxes(const ErrorBoxRoute* route) { device_->SetErrorBoxes(route); }

CRenderSystemDX9::~CRenderSystemDX9() {
  delete device_;
  backBufferSurface_.reset();
  delete sharedTexture_;
}

// Opens a temporary system object just for the query and releases it before returning; the
// descriptors hold copies. Failure to open it looks the same as having no adapters.
std::vector<DeviceDescriptor> CRenderSystemDX9::ListDevices(const gfx9::SystemFactory& makeSystem) {
  std::vector<DeviceDescriptor> list;
  gfx9::System* d3d = nullptr;
  if (Failed(gfx9::CreateSystem(makeSystem, gfx9::kSdkVersion, &d3d)) || !d3d) return list;
  uint32_t count = d3d->GetAdapterCount();
  for (uint32_t i = 0; i < count; ++i) {
    gfx9::AdapterIdentifier id;
    // A skipped adapter leaves a gap in the indices. If adapter 0 fails and adapter 1 answers, the
    // list has one entry with index 1, which is why callers must use d.index and not the list
    // position.
    if (Failed(d3d->GetAdapterIdentifier(i, 0, &id))) continue;
    DeviceDescriptor d;
    d.kind = 2;
    d.index = i;
    d.description = std::string(id.description, strnlen(id.description, sizeof(id.description)));
    d.adapterIdentifier = id.deviceIdentifier;
    d.adapterDeviceName = std::string(id.deviceName, strnlen(id.deviceName, sizeof(id.deviceName)));
    list.push_back(std::move(d));
  }
  d3d->Release();
  return list;
}

// Collects bare sizes first, because an adapter reports the same size once per refresh rate. 1920
// x 1080 at 60 and at 144 Hz ends up as one entry.
std::vector<DisplayModeEntry> CRenderSystemDX9::ListModes(const gfx9::SystemFactory& makeSystem, uint32_t adapter) {
  std::vector<DisplayModeEntry> list;
  gfx9::System* d3d = nullptr;
  if (Failed(gfx9::CreateSystem(makeSystem, gfx9::kSdkVersion, &d3d)) || !d3d) return list;
  std::vector<std::pair<uint32_t, uint32_t>> sizes;
  uint32_t count = d3d->GetAdapterModeCount(adapter, gfx9::kFmtX8R8G8B8);
  for (uint32_t i = 0; i < count; ++i) {
    gfx9::DisplayMode mode;
    if (Failed(d3d->EnumAdapterModes(adapter, gfx9::kFmtX8R8G8B8, i, &mode))) continue;
    // Drops small screens: 800 x 600 is skipped, 1024 x 768 stays.
    if (mode.height < 664) continue;
    sizes.emplace_back(mode.width, mode.height);
  }
  d3d->Release();
  // std::unique removes only neighbouring duplicates, so the sort is required; it also orders the
  // result by width, then height.
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  for (auto [w, h] : sizes) list.push_back({w, h, 32, ModeLabel(w, h)});
  return list;
}

// Uses the adapter whose identity matches the saved one, and adapter 0 when the saved adapter is
// gone or was never set. An empty list ends in a message box and an error before any device is
// created.
HResult CRenderSystemDX9::SelectDevice(void* window) {
  std::vector<DeviceDescriptor> devices = ListDevices(makers_.system9);
  if (devices.empty()) {
    ShowNoCompatibleDevices();
    return kD3dErrNotAvailable;
  }
  DeviceDescriptor configured = GetConfiguredDevice(display_, directDraw_);
  uint32_t adapter = 0;
  for (const DeviceDescriptor& d : devices) {
    if (d.Matches(configured)) {
      adapter = d.index;
      break;
    }
  }
  return device_->Create(window, adapter);
}

// The surfaces that refer to the device are dropped before it is released. The DeviceDX9 object
// itself lives on until the destructor. Others may still hold the shared back buffer surface, as
// only this reference is given up.
HResult CRenderSystemDX9::Shutdown() {
  delete sharedTexture_;
  sharedTexture_ = nullptr;
  backBufferSurface_.reset();
  return device_->Release();
}

// Without a device the answer is false, whatever the windowed flag says.
bool CRenderSystemDX9::IsFullScreen() { return device_->Device() && !device_->Windowed(); }
int32_t CRenderSystemDX9::GetWidth() { return static_cast<int32_t>(device_->ScreenWidth()); }
int32_t CRenderSystemDX9::GetHeight() { return static_cast<int32_t>(device_->ScreenHeight()); }

CRenderer* CRenderSystemDX9::CreateRenderer() {
  if (!device_->Device()) return nullptr;
  CRenderer* renderer = new CRendererDX9(*device_);
  renderer->SetSize(GetWidth(), GetHeight());
  return renderer;
}

void CRenderSystemDX9::DestroyObject(CRenderer* object) { delete object; }
void CRenderSystemDX9::DestroyObject(CSurface* object) { delete object; }

CSurface* CRenderSystemDX9::CreateSurface(uint32_t width, uint32_t height) {
  return device_->Device() ? new CSurfaceDX9(device_, width, height) : nullptr;
}

CTexture* CRenderSystemDX9::CreateTexture(uint32_t width, uint32_t height, int32_t kind, bool wantMips,
                                          bool staticUpload) {
  return device_->Device() ? new CTextureDX9(device_, width, height, kind, wantMips, staticUpload) : nullptr;
}

// Prefers a texture and falls back to a plain surface when either side exceeds the device's limit.
// With a limit of 4096 by 4096, a 5000 x 1000 picture becomes a surface.
CSurface* CRenderSystemDX9::CreateWallpaperSurface(uint32_t width, uint32_t height) {
  if (width > device_->Caps().maxTextureWidth || height > device_->Caps().maxTextureHeight) {
    return CreateSurface(width, height);
  }
  return CreateTexture(width, height, 0, false, false);
}

// Made on first request and owned by the back end. Callers borrow it and must not pass it to
// DestroyObject, or it would be deleted again at Shutdown.
CTexture* CRenderSystemDX9::GetSharedTexture() {
  if (!sharedTexture_) sharedTexture_ = new CTextureDX9(device_);
  return sharedTexture_;
}

// Wraps the back buffer on first request and shares that wrapper afterwards. While there is no
// back buffer the result is empty and nothing is cached, so a later call tries again.
std::shared_ptr<CSurface> CRenderSystemDX9::GetBackBufferSurface() {
  if (!backBufferSurface_ && device_->BackBuffer()) {
    backBufferSurface_ = std::make_shared<CSurfaceDX9>(device_, device_->BackBuffer());
  }
  return backBufferSurface_;
}

void CRenderSystemDX9::ResetDevice() { device_->UpdateTrilinear(); }

// Nothing is restored here: the call only confines the cursor to the window again and reports
// success.
HResult CRenderSystemDX9::RestoreSurfaces() {
  device_->ClipCursorToWindow();
  return kOk;
}

// The flag has no effect on this back end.
HResult CRenderSystemDX9::Present(int32_t) { return device_->Present(); }

// ---------------------------------------------------------------- DirectDraw 7 back end

CRenderSystemDX7::CRenderSystemDX7(const DisplaySettings& display, const DirectDrawDeviceSettings& directDraw,
                                   const DeviceMakers& makers, DirectDrawDeviceList& devices)
    : display_(display), directDraw_(directDraw), makers_(makers), devices_(devices),
      device_(new DeviceDX7(makers.draw7)) {
  device_->SetDisplay(&display);
}

void CRenderSystemDX7::SetErrorBoxes(const ErrorBoxRoute* route) { device_->SetErrorBoxes(route); }

// The surface and the texture were built on device_, so the device is deleted last.
CRenderSystemDX7::~CRenderSystemDX7() {
  backBufferSurface_.reset();
  delete sharedTexture_;
  delete device_;
}

std::vector<DeviceDescriptor> CRenderSystemDX7::ListDevices(const gfx7::Factory& makers,
                                                           DirectDrawDeviceList& devices) {
  std::vector<DeviceDescriptor> list;
  // Enumerates only while no device has been seen, so later calls reuse the list that the facade
  // owns.
  if (devices.devicesSeen == 0 && Failed(EnumerateDirectDrawDevices(makers, devices, nullptr))) return list;
  for (size_t i = 0; i < devices.entries.size(); ++i) {
    const DirectDrawDeviceInfo& e = devices.entries[i];
    if (!e.hardware) continue;
    DeviceDescriptor d;
    d.kind = 1;
    // The index is the position among all entries, software ones included, because ListModes
    // indexes that same full list. With a software entry first and a hardware entry second, the
    // only descriptor returned has index 1.
    d.index = static_cast<uint32_t>(i);
    d.description = std::string(e.description, strnlen(e.description, sizeof(e.description)));
    d.driverGuid = e.driverGuid;
    d.deviceGuid = e.deviceGuid;
    list.push_back(std::move(d));
  }
  return list;
}

std::vector<DisplayModeEntry> CRenderSystemDX7::ListModes(const gfx7::Factory& makers, DirectDrawDeviceList& devices,
                                                         uint32_t deviceIndex) {
  std::vector<DisplayModeEntry> list;
  if (devices.devicesSeen == 0 && Failed(EnumerateDirectDrawDevices(makers, devices, nullptr))) return list;
  // Also covers a list that is empty after enumeration.
  if (deviceIndex >= devices.entries.size()) return list;
  // The system here is of the kind that offers only 32-bit modes.
  for (const gfx7::SurfaceDesc& mode : devices.entries[deviceIndex].modes) {
    // Keeps heights from 664 to 1440 and widths up to 2048: 1920 x 1080 passes, 2560 x 1440 fails
    // on its width. The remaining modes keep their enumeration order.
    if (mode.height < 664 || mode.height > 1440 || mode.width > 2048) continue;
    if (mode.format.bitCount != 32) continue;
    list.push_back({mode.width, mode.height, 32, ModeLabel(mode.width, mode.height)});
  }
  return list;
}

// Starts from the default driver and the HAL device and replaces both only when a listed device
// matches the saved one, so a removed card does not stop the start. The size, depth and full
// screen choice come from the display settings.
HResult CRenderSystemDX7::SelectDevice(void* window) {
  std::vector<DeviceDescriptor> devices = ListDevices(makers_.draw7, devices_);
  if (devices.empty()) {
    ShowNoCompatibleDevices();
    return kEnumErrNoCompatibleDevice;
  }
  Guid driver;
  Guid device = HalDeviceGuid();
  DeviceDescriptor configured = GetConfiguredDevice(display_, directDraw_);
  for (const DeviceDescriptor& d : devices) {
    if (d.Matches(configured)) {
      driver = d.driverGuid;
      device = d.deviceGuid;
      break;
    }
  }
  const DisplaySettings& settings = display_;
  gfx7::SurfaceDesc mode;
  mode.flags = gfx7::kSdWidth | gfx7::kSdHeight | gfx7::kSdPixelFormat | gfx7::kSdRefreshRate;
  // Negative settings become 0. Cast directly, a width of -1 would turn into 4294967295.
  mode.width = static_cast<uint32_t>(std::max(settings.width, 0));
  mode.height = static_cast<uint32_t>(std::max(settings.height, 0));
  mode.refreshRate = 0;
  mode.format.bitCount = static_cast<uint32_t>(std::max(settings.bitsPerPixel, 0));
  // The two values differ only in the lowest bit, which is set for full screen.
  uint32_t flags = settings.fullScreen != 0 ? 7 : 6;
  // The window is placed on the desktop, the chosen driver draws in its
  // display's own coordinates: the device takes that display's corner off.
  DevRect monitor;
  // The callback receives the chosen driver and the rectangle to fill. This has to run after the
  // matching above and before Create, which relies on the rectangle handed over by
  // SetChosenMonitorRect.
  gfx7::DirectDrawEnumerate(makers_.draw7, [&](const gfx7::DriverInfo& info) {
    return EnumDisplayDriversCallback(info, driver, &monitor);
  });
  device_->SetChosenMonitorRect(monitor);
  // A null driver GUID is passed as a null pointer, which DirectDraw takes as the primary display
  // driver.
  return device_->Create(window, driver.IsNull() ? nullptr : &driver, &device, &mode, flags);
}

HResult CRenderSystemDX7::Shutdown() {
  delete sharedTexture_;
  sharedTexture_ = nullptr;
  backBufferSurface_.reset();
  return device_->Release();
}

bool CRenderSystemDX7::IsFullScreen() { return device_->IsFullScreen(); }
int32_t CRenderSystemDX7::GetWidth() { return static_cast<int32_t>(device_->Width()); }
int32_t CRenderSystemDX7::GetHeight() { return static_cast<int32_t>(device_->Height()); }
CRenderer* CRenderSystemDX7::CreateRenderer() { return device_->Device3D() ? device_->CreateRenderer() : nullptr; }
// Goes through the device, which also made the renderer, whereas the Direct3D 9 back end deletes
// the object itself.
void CRenderSystemDX7::DestroyObject(CRenderer* object) { device_->DestroyObject(object); }
void CRenderSystemDX7::DestroyObject(CSurface* object) { device_->DestroyObject(object); }

CSurface* CRenderSystemDX7::CreateSurface(uint32_t width, uint32_t height) {
  return new CSurfaceDX7(device_, width, height);
}

CTexture* CRenderSystemDX7::CreateTexture(uint32_t width, uint32_t height, int32_t kind, bool, bool) {
  return new CTextureDX7(device_, width, height, kind);
}

// When the device does not support a texture of this size, the fallback surface takes the size of
// the screen, not the size asked for. Callers should read the size from the result.
CSurface* CRenderSystemDX7::CreateWallpaperSurface(uint32_t width, uint32_t height) {
  if (device_->IsTextureSizeSupported(width, height)) return new CTextureDX7(device_, width, height, 0);
  return new CSurfaceWallpaperDX7(device_, device_->Width(), device_->Height());
}

CTexture* CRenderSystemDX7::GetSharedTexture() {
  if (!sharedTexture_) sharedTexture_ = new CTextureDX7(device_);
  return sharedTexture_;
}

// Cached in the same way as on the Direct3D 9 side, but around the device's render target.
std::shared_ptr<CSurface> CRenderSystemDX7::GetBackBufferSurface() {
  if (!backBufferSurface_ && device_->RenderTarget()) {
    backBufferSurface_ = std::make_shared<CSurfaceDX7>(device_, device_->RenderTarget());
  }
  return backBufferSurface_;
}

void CRenderSystemDX7::ResetDevice() { device_->UpdateMipFlags(); }
void CRenderSystemDX7::FlipToGdi() { device_->PrepareForGdi(); }

void CRenderSystemDX7::EvictManagedTextures() {
  if (device_->Direct3D()) device_->Direct3D()->EvictManagedTextures();
}

HResult CRenderSystemDX7::RestoreSurfaces() { return device_->RestoreAllSurfaces(); }
// Only the low byte of the flag counts: 1 and 257 give true, 0 and 256 give false.
HResult CRenderSystemDX7::Present(int32_t flag) { return device_->Present((flag & 0xFF) != 0); }
