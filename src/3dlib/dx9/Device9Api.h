#pragma once
// The Direct3D-9-shaped graphics interface that the Direct3D 9 back end talks
// to: a system object (adapters, display modes, device creation), the device
// (states, scenes, drawing, presentation, surfaces and textures) and its
// reference-counted resources. The program's implementation sits on the OpenGL
// core (Device9Gl.cpp); tests put recording fakes in its place.
//
// Every operation has a default body that answers "not available", so a fake
// overrides only what it needs.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "3dlib/DeviceTypes.h"

namespace platform::gfx {
class ProgramStore;
class WorldMesh;
struct WorldVertex;
struct WorldView;
struct WaterWave;
struct QuadRange;
}

namespace gfx9 {

enum Format : uint32_t {
  kFmtUnknown = 0,
  kFmtA8R8G8B8 = 21,
  kFmtX8R8G8B8 = 22,
  kFmtR5G6B5 = 23,
  kFmtX1R5G5B5 = 24,
  kFmtA1R5G5B5 = 25,
  kFmtA4R4G4B4 = 26,
  kFmtD24S8 = 75,
};

enum Pool : uint32_t { kPoolDefault = 0, kPoolManaged = 1, kPoolSystemMem = 2, kPoolScratch = 3 };
enum Usage : uint32_t {
  kUsageRenderTarget = 0x1,
  kUsageDepthStencil = 0x2,
  kUsageDynamic = 0x200,
  kUsageAutoGenMipmap = 0x400,
};
enum ResourceType : uint32_t { kRtypeSurface = 1, kRtypeTexture = 3 };
enum DeviceType : uint32_t { kDevTypeHal = 1 };
enum LockFlags : uint32_t { kLockReadOnly = 0x10, kLockDiscard = 0x2000, kLockNoSysLock = 0x800 };
enum TextureFilter : uint32_t { kTexfNone = 0, kTexfPoint = 1, kTexfLinear = 2 };

constexpr uint32_t kCaps2CanAutoGenMipmap = 0x40000000;
constexpr uint32_t kPtFilterCapsMipFLinear = 0x20000;
constexpr uint32_t kRasterCapsFogVertex = 0x80;
constexpr uint32_t kSdkVersion = 32;
constexpr uint32_t kCreateHardwareVertexProcessing = 0x40;
constexpr uint32_t kCreateMultithreaded = 0x4;
constexpr uint32_t kSwapEffectDiscard = 1;
constexpr uint32_t kPresentFlagLockableBackBuffer = 0x1;
constexpr uint32_t kPresentFlagDiscardDepthStencil = 0x2;
constexpr uint32_t kPresentIntervalImmediate = 0x80000000u;

struct PresentParams {
  uint32_t backBufferWidth = 0;
  uint32_t backBufferHeight = 0;
  uint32_t backBufferFormat = 0;
  uint32_t backBufferCount = 0;
  uint32_t multiSampleType = 0;
  uint32_t multiSampleQuality = 0;
  uint32_t swapEffect = 0;
  void* deviceWindow = nullptr;
  int32_t windowed = 0;
  int32_t enableAutoDepthStencil = 0;
  uint32_t autoDepthStencilFormat = 0;
  uint32_t flags = 0;
  uint32_t fullScreenRefreshRate = 0;
  uint32_t presentationInterval = 0;
};

struct DisplayModeEx {
  uint32_t size = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t refreshRate = 0;
  uint32_t format = 0;
  uint32_t scanLineOrdering = 0;
};

struct DisplayMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t refreshRate = 0;
  uint32_t format = 0;
};

struct SurfaceDesc {
  uint32_t format = 0;
  uint32_t type = 0;
  uint32_t usage = 0;
  uint32_t pool = 0;
  uint32_t multiSampleType = 0;
  uint32_t multiSampleQuality = 0;
  uint32_t width = 0;
  uint32_t height = 0;
};

struct Caps {
  uint32_t caps2 = 0;
  uint32_t rasterCaps = 0;
  uint32_t textureFilterCaps = 0;
  uint32_t maxTextureWidth = 0;
  uint32_t maxTextureHeight = 0;
  uint32_t maxTextureAspectRatio = 0;
  uint32_t maxSimultaneousTextures = 0;
};

struct AdapterIdentifier {
  char driver[512] = {};
  char description[512] = {};
  char deviceName[32] = {};
  Guid deviceIdentifier;
};

struct LockedRect {
  int32_t pitch = 0;
  void* bits = nullptr;
};

// Reference counting: a new object holds one reference; Release answers the
// count left and deletes the object at 0.
class Resource {
 public:
  virtual ~Resource() = default;
  uint32_t AddRef() { return ++refs_; }
  uint32_t Release() {
    uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<uint32_t> refs_{1};
};

class Surface : public Resource {
 public:
  virtual HResult GetDesc(SurfaceDesc* desc);
  virtual HResult LockRect(LockedRect* locked, const DevRect* rect, uint32_t flags);
  virtual HResult UnlockRect();
  // The surface's pixels as a drawing context (locked until ReleaseDC).
  virtual HResult GetDC(PixelView* view);
  virtual HResult ReleaseDC();
};

class Texture : public Resource {
 public:
  virtual uint32_t GetLevelCount();
  virtual HResult GetLevelDesc(uint32_t level, SurfaceDesc* desc);
  virtual HResult GetSurfaceLevel(uint32_t level, Surface** surface);
  virtual HResult LockRect(uint32_t level, LockedRect* locked, const DevRect* rect, uint32_t flags);
  virtual HResult UnlockRect(uint32_t level);
  // Rebuilds the lower levels from the top level (box filter).
  virtual HResult GenerateMipSubLevels();
};

class Device : public Resource {
 public:
  virtual HResult SetRenderState(uint32_t state, uint32_t value);
  virtual HResult GetRenderState(uint32_t state, uint32_t* value);
  virtual HResult SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value);
  virtual HResult GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value);
  virtual HResult SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value);
  virtual HResult GetSamplerState(uint32_t sampler, uint32_t type, uint32_t* value);
  virtual HResult SetTexture(uint32_t stage, Texture* texture);
  virtual HResult SetFVF(uint32_t fvf);
  virtual HResult GetFVF(uint32_t* fvf);

  virtual HResult BeginScene();
  virtual HResult EndScene();
  // Shows the back buffer (the four arguments of the system's call are always null here).
  virtual HResult Present();
  virtual HResult CheckDeviceState(void* window);
  virtual HResult ResetEx(PresentParams* params, DisplayModeEx* fullScreenMode);
  virtual HResult Clear(uint32_t count, const DevRect* rects, uint32_t flags, uint32_t color, float z,
                        uint32_t stencil);
  virtual HResult DrawPrimitiveUP(uint32_t type, uint32_t primCount, const void* vertices, uint32_t stride);
  virtual HResult DrawIndexedPrimitiveUP(uint32_t type, uint32_t minIndex, uint32_t vertexCount, uint32_t primCount,
                                         const uint16_t* indices, const void* vertices, uint32_t stride);

  // Not of the system's interface: quads of world-space vertices the device
  // keeps and draws through a view (see platform::gfx::Core::DrawWorldQuads).
  // A device without them makes none (null) and draws none.
  virtual std::unique_ptr<platform::gfx::WorldMesh> CreateWorldMesh(const platform::gfx::WorldVertex* vertices,
                                                                    uint32_t count);
  virtual HResult DrawWorldQuads(const platform::gfx::WorldMesh& mesh, const platform::gfx::WorldView& view,
                                 const platform::gfx::QuadRange* ranges, uint32_t rangeCount);
  // The same quads as water moved by the wave (platform::gfx::Core::DrawWaterQuads).
  virtual HResult DrawWaterQuads(const platform::gfx::WorldMesh& mesh, const platform::gfx::WorldView& view,
                                 const platform::gfx::WaterWave& wave, const platform::gfx::QuadRange* ranges,
                                 uint32_t rangeCount);
  virtual HResult GetBackBuffer(uint32_t swapChain, uint32_t index, Surface** surface);
  virtual HResult GetDeviceCaps(Caps* caps);
  virtual HResult CreateOffscreenPlainSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t pool,
                                              Surface** surface);
  // Every level of a new texture is transparent black (opaque black without alpha).
  virtual HResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                                uint32_t pool, Texture** texture);
  virtual HResult GetRenderTargetData(Surface* renderTarget, Surface* destination);
  virtual HResult UpdateSurface(Surface* source, const DevRect* sourceRect, Surface* destination,
                                const DevRect* destinationPoint);
  virtual HResult UpdateTexture(Texture* source, Texture* destination);
  virtual HResult StretchRect(Surface* source, const DevRect* sourceRect, Surface* destination,
                              const DevRect* destinationRect, uint32_t filter);
  virtual HResult ColorFill(Surface* surface, const DevRect* rect, uint32_t color);
  virtual HResult SetRenderTarget(uint32_t index, Surface* surface);
  virtual HResult GetRenderTarget(uint32_t index, Surface** surface);
};

class System : public Resource {
 public:
  virtual uint32_t GetAdapterCount();
  virtual HResult GetAdapterIdentifier(uint32_t adapter, uint32_t flags, AdapterIdentifier* identifier);
  virtual uint32_t GetAdapterModeCount(uint32_t adapter, uint32_t format);
  virtual HResult EnumAdapterModes(uint32_t adapter, uint32_t format, uint32_t mode, DisplayMode* out);
  virtual HResult CheckDeviceFormat(uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat, uint32_t usage,
                                    uint32_t resourceType, uint32_t format);
  virtual HResult CreateDeviceEx(uint32_t adapter, uint32_t deviceType, void* window, uint32_t behaviorFlags,
                                 PresentParams* params, DisplayModeEx* fullScreenMode, Device** device);
};

// The maker of the system object, kept by the render system (or a test) and
// handed to its devices; tests make fakes.
using SystemFactory = std::function<HResult(uint32_t sdkVersion, System** out)>;
// Makes the system object with the maker (empty: the OpenGL one).
HResult CreateSystem(const SystemFactory& factory, uint32_t sdkVersion, System** out);

// The OpenGL implementation's maker; its devices keep their programs in the
// store between runs (none: not kept).
HResult CreateGlSystem(uint32_t sdkVersion, System** out, platform::gfx::ProgramStore* programs = nullptr);

// Releases a reference and clears the pointer.
template <typename T>
void SafeRelease(T*& object) {
  if (object) {
    object->Release();
    object = nullptr;
  }
}

}  // namespace gfx9
