#pragma once
// The DirectDraw-7 / Direct3D-7-shaped graphics interface that the DirectDraw 7
// back end talks to: the draw object of a display driver (cooperative level,
// display modes, surfaces, clippers), its surfaces (primary, back buffer,
// z-buffer, plain pictures, textures with mip levels), the 3D object and the 3D
// device. The program's implementation sits on the OpenGL core
// (Device7Gl.cpp); tests put recording fakes in its place.
//
// Every operation has a default body that answers "not available".
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "3dlib/DeviceTypes.h"

namespace platform::gfx {
class ProgramStore;
class WorldMesh;
struct WorldVertex;
struct WorldView;
struct WaterWave;
struct QuadRange;
}

namespace gfx7 {

// Pixel-format flags.
enum : uint32_t {
  kPfAlphaPixels = 0x1,
  kPfRgb = 0x40,
  kPfZBuffer = 0x400,
  kPfStencilBuffer = 0x4000,
};

// Surface-description flags.
enum : uint32_t {
  kSdCaps = 0x1,
  kSdHeight = 0x2,
  kSdWidth = 0x4,
  kSdPitch = 0x8,
  kSdBackBufferCount = 0x20,
  kSdLpSurface = 0x800,
  kSdPixelFormat = 0x1000,
  kSdCkSrcBlt = 0x10000,
  kSdMipMapCount = 0x20000,
  kSdRefreshRate = 0x40000,
  kSdTextureStage = 0x100000,
};

// Surface capabilities.
enum : uint32_t {
  kCapsBackBuffer = 0x4,
  kCapsComplex = 0x8,
  kCapsFlip = 0x10,
  kCapsOffscreenPlain = 0x40,
  kCapsPrimarySurface = 0x200,
  kCapsSystemMemory = 0x800,
  kCapsTexture = 0x1000,
  kCaps3dDevice = 0x2000,
  kCapsVideoMemory = 0x4000,
  kCapsZBuffer = 0x20000,
  kCapsMipMap = 0x400000,
};
constexpr uint32_t kCaps2TextureManage = 0x10;

// Cooperative levels.
enum : uint32_t {
  kCoopFullScreen = 0x1,
  kCoopAllowReboot = 0x2,
  kCoopNormal = 0x8,
  kCoopExclusive = 0x10,
  kCoopFpuSetup = 0x200,
  kCoopMultithreaded = 0x400,
};

// Blit, lock and other flags.
enum : uint32_t {
  kBltAsync = 0x200,
  kBltColorFill = 0x400,
  kBltKeySrc = 0x8000,
  kBltWait = 0x1000000,
  kBltFastSrcColorKey = 0x1,
  kBltFastWait = 0x10,
  kLockWait = 0x1,
  kLockReadOnly = 0x10,
  kLockWriteOnly = 0x20,
  kSdmStandardVgaMode = 0x1,
  kWaitVbBlockBegin = 0x1,
  kColorKeySrcBlt = 0x8,
  kDdCapsBltStretch = 0x200,
  kClearTarget = 0x1,
  kClearZBuffer = 0x2,
};

// Device capabilities.
constexpr uint32_t kRasterCapsFogVertex = 0x80;
constexpr uint32_t kRasterCapsZBufferlessHsr = 0x8000;
constexpr uint32_t kFilterCapsLinearMipLinear = 0x20;
constexpr uint32_t kTexOpCapsModulateAlphaAddColor = 0x20000;
constexpr uint32_t kDevCapsHwRasterization = 0x80000;

// Texture-stage states of this shape that differ from the other one.
enum : uint32_t {
  kTss7Address = 12,
  kTss7AddressU = 13,
  kTss7AddressV = 14,
  kTss7BorderColor = 15,
  kTss7MagFilter = 16,
  kTss7MinFilter = 17,
  kTss7MipFilter = 18,
  kTss7MipMapLodBias = 19,
  kTss7MaxMipLevel = 20,
  kTss7MaxAnisotropy = 21,
};
// Filters: magnification 1 point, 2 linear; minification 1 point, 2 linear;
// mip 1 none, 2 point, 3 linear.
enum : uint32_t { kTfgPoint = 1, kTfgLinear = 2, kTfnPoint = 1, kTfnLinear = 2, kTfpNone = 1, kTfpPoint = 2, kTfpLinear = 3 };
// Render states of this shape only.
constexpr uint32_t kRs7TexturePerspective = 4;
constexpr uint32_t kRs7ColorKeyEnable = 41;

struct PixelFormat {
  uint32_t size = 32;
  uint32_t flags = 0;
  uint32_t fourCC = 0;
  uint32_t bitCount = 0;  // z-buffers: the depth in bits
  uint32_t rMask = 0;     // z-buffers: the stencil depth in bits
  uint32_t gMask = 0;
  uint32_t bMask = 0;
  uint32_t aMask = 0;
};

struct SurfaceDesc {
  uint32_t size = 124;
  uint32_t flags = 0;
  uint32_t height = 0;
  uint32_t width = 0;
  int32_t pitch = 0;
  uint32_t backBufferCount = 0;
  uint32_t mipMapCount = 0;
  uint32_t refreshRate = 0;
  void* surface = nullptr;  // first pixel, filled by Lock
  uint32_t colorKeyLow = 0;
  uint32_t colorKeyHigh = 0;
  PixelFormat format;
  uint32_t caps = 0;
  uint32_t caps2 = 0;
  uint32_t textureStage = 0;
};

struct DrawCaps {
  uint32_t size = 380;
  uint32_t caps = 0;
};

struct DeviceDesc {
  uint32_t devCaps = 0;
  uint32_t triRasterCaps = 0;
  uint32_t triTextureFilterCaps = 0;
  uint32_t minTextureWidth = 0;
  uint32_t minTextureHeight = 0;
  uint32_t maxTextureWidth = 0;
  uint32_t maxTextureHeight = 0;
  uint32_t maxTextureAspectRatio = 0;
  uint32_t maxTextureBlendStages = 0;
  uint32_t maxSimultaneousTextures = 0;
  uint32_t textureOpCaps = 0;
  Guid deviceGuid;
};

struct Viewport {
  uint32_t x = 0, y = 0, width = 0, height = 0;
  float minZ = 0.0f, maxZ = 1.0f;
};

struct BltFx {
  uint32_t fillColor = 0;
};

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

class Clipper : public Resource {
 public:
  virtual HResult SetHWnd(uint32_t flags, void* window);
};

class Surface : public Resource {
 public:
  virtual HResult Lock(const DevRect* rect, SurfaceDesc* desc, uint32_t flags);
  virtual HResult Unlock(const DevRect* rect);
  virtual HResult Blt(const DevRect* destRect, Surface* source, const DevRect* sourceRect, uint32_t flags,
                      const BltFx* fx);
  virtual HResult BltFast(uint32_t x, uint32_t y, Surface* source, const DevRect* sourceRect, uint32_t flags);
  virtual HResult GetSurfaceDesc(SurfaceDesc* desc);
  virtual HResult IsLost();
  virtual HResult Restore();
  virtual HResult GetAttachedSurface(uint32_t caps, Surface** surface);
  virtual HResult AddAttachedSurface(Surface* surface);
  virtual HResult SetClipper(Clipper* clipper);
  virtual HResult SetColorKey(uint32_t flags, uint32_t low, uint32_t high);
  virtual HResult GetDC(PixelView* view);
  virtual HResult ReleaseDC();
};

class Device : public Resource {
 public:
  virtual HResult GetCaps(DeviceDesc* desc);
  virtual HResult SetViewport(const Viewport* viewport);
  virtual HResult SetRenderState(uint32_t state, uint32_t value);
  virtual HResult GetRenderState(uint32_t state, uint32_t* value);
  virtual HResult SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value);
  virtual HResult GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value);
  virtual HResult SetTexture(uint32_t stage, Surface* texture);
  virtual HResult BeginScene();
  virtual HResult EndScene();
  virtual HResult Clear(uint32_t count, const DevRect* rects, uint32_t flags, uint32_t color, float z,
                        uint32_t stencil);
  // Counts are vertices (and indices), as this shape counts them.
  virtual HResult DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                                uint32_t flags);
  virtual HResult DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                                       const uint16_t* indices, uint32_t indexCount, uint32_t flags);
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
  // Offers each texture format; the callback answers false to stop.
  virtual HResult EnumTextureFormats(const std::function<bool(const PixelFormat&)>& callback);
  virtual HResult SetRenderTarget(Surface* target, uint32_t flags);
  virtual HResult GetRenderTarget(Surface** target);
  // A device that knows where its pixel centres lie writes the sub-texel offset
  // that maps texel centres onto pixel centres and answers true; the others
  // answer false and the offset is found by drawing.
  virtual bool KnownTexelOffset(float* u, float* v);
};

struct DeviceInfo {
  std::string description;
  std::string name;
  DeviceDesc desc;
};

class Direct3D : public Resource {
 public:
  virtual HResult CreateDevice(const Guid& deviceType, Surface* target, Device** device);
  // Offers each depth format of the device type; the callback answers false to stop.
  virtual HResult EnumZBufferFormats(const Guid& deviceType, const std::function<bool(const PixelFormat&)>& callback);
  virtual HResult EnumDevices(const std::function<bool(const DeviceInfo&)>& callback);
  virtual HResult EvictManagedTextures();
};

class Draw : public Resource {
 public:
  virtual HResult GetDisplayMode(SurfaceDesc* desc);
  virtual HResult SetCooperativeLevel(void* window, uint32_t flags);
  virtual HResult SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitCount, uint32_t refreshRate,
                                 uint32_t flags);
  virtual HResult CreateSurface(SurfaceDesc* desc, Surface** surface);
  virtual HResult CreateClipper(uint32_t flags, Clipper** clipper);
  virtual HResult GetCaps(DrawCaps* driverCaps, DrawCaps* emulationCaps);
  virtual HResult RestoreAllSurfaces();
  virtual HResult FlipToGDISurface();
  virtual HResult WaitForVerticalBlank(uint32_t flags, void* event);
  virtual HResult QueryDirect3D(Direct3D** direct3d);
  // Offers each display mode (width, height, pixel format, refresh rate in the description).
  virtual HResult EnumDisplayModes(const std::function<bool(const SurfaceDesc&)>& callback);
};

// A display driver as the driver enumeration offers it (null GUID = the
// primary display; the GUID lives as long as the callback runs).
struct DriverInfo {
  const Guid* guid = nullptr;
  std::string description;
  std::string name;
  DevRect monitor;  // the rectangle on the desktop of the display it drives
};

// The makers of the draw objects and of the driver list, kept by the render
// system (or a test) and handed to its devices; an empty member stands for the
// OpenGL one.
struct Factory {
  std::function<HResult(const Guid* driver, Draw** out)> createDraw;
  std::function<HResult(const std::function<bool(const DriverInfo&)>& callback)> enumerateDrivers;
  // Where the OpenGL draw objects keep their programs between runs (none: not kept).
  platform::gfx::ProgramStore* programs = nullptr;
};

// Makes the draw object of a driver (null = the primary display driver).
HResult DirectDrawCreate(const Factory& makers, const Guid* driver, Draw** out);
// Offers each display driver, attached secondary displays included.
HResult DirectDrawEnumerate(const Factory& makers, const std::function<bool(const DriverInfo&)>& callback);

// The OpenGL implementation.
HResult CreateGlDraw(const Guid* driver, Draw** out, platform::gfx::ProgramStore* programs = nullptr);
HResult EnumerateGlDrivers(const std::function<bool(const DriverInfo&)>& callback);

template <typename T>
void SafeRelease(T*& object) {
  if (object) {
    object->Release();
    object = nullptr;
  }
}

}  // namespace gfx7
