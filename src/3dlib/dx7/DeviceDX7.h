#pragma once
// The DirectDraw 7 back end's device object: the draw object of the chosen
// display driver, the primary surface with its clipper, the back buffer, the
// z-buffer, the 3D device, a system-memory scratch copy of the screen, and what
// the rest of the back end needs to know of the hardware (screen format,
// texture limits, texture formats, blending and filtering capabilities, the
// measured texel offset).
#include <cstdint>
#include <utility>

#include "3dlib/dx7/Device7Api.h"
#include "shell/ErrorBox.h"

class CRenderer;
class CSurface;

// Creation flags.
enum : uint32_t {
  kDx7FullScreen = 0x1,
  kDx7BackBuffer = 0x2,
  kDx7Stencil = 0x8,
  kDx7KeepFpu = 0x10,
};

struct DisplaySettings;

class DeviceDX7 {
 public:
  // The draw objects come from the makers (empty: the OpenGL ones).
  explicit DeviceDX7(gfx7::Factory makers = {}) : makers_(std::move(makers)) {}
  // The display options read at creation (full screen, trilinear filtering);
  // without any, every option is off.
  void SetDisplay(const DisplaySettings* display) { display_ = display; }
  // The route of its error boxes (none: plain boxes).
  void SetErrorBoxes(const ErrorBoxRoute* route) { errorBoxes_ = route; }
  const ErrorBoxRoute& ErrorBoxes() const { return ErrorBoxRoute::Or(errorBoxes_); }
  ~DeviceDX7() = default;  // DeviceDX7::Release frees
  DeviceDX7(const DeviceDX7&) = delete;
  DeviceDX7& operator=(const DeviceDX7&) = delete;

  HResult Create(void* window, const Guid* driver, const Guid* device, const gfx7::SurfaceDesc* mode, uint32_t flags);
  // Checks the screen format, makes the renderer (sized to the screen) and
  // measures the texel offset, which the renderer takes.
  CRenderer* CreateRenderer();
  HResult Release();
  // Shows the back buffer (also called Flip).
  HResult Present(bool waitForVerticalBlank);
  void Clear(uint32_t color);
  void ClearDepth();
  // Copies the render target into the scratch surface and back (also called
  // SaveBackBuffer and RestoreBackBuffer).
  void ReadIntoScratch();
  void WriteFromScratch();
  void MarkLost() { surfacesLost_ = 1; }
  // 0 when nothing was marked lost; else 1 (restoring first when the primary and
  // the z-buffer are lost).
  int32_t RestoreIfLost();
  HResult RestoreAllSurfaces();
  // Lets the desktop be seen before a message box (also called FlipToGdi).
  HResult PrepareForGdi();
  void GetTextureSize(uint32_t* width, uint32_t* height) const;
  // Whether the size lies within the device's texture limits (also called CanTexture).
  bool IsTextureSizeSupported(uint32_t width, uint32_t height) const;
  // Sets the texture mip flags from the trilinear setting and the device (also
  // called ApplyFilterSettings).
  void UpdateMipFlags();
  void DestroyObject(CRenderer* object);
  void DestroyObject(CSurface* object);
  uint32_t GetRed(uint32_t pixel) const;
  uint32_t GetGreen(uint32_t pixel) const;
  uint32_t GetBlue(uint32_t pixel) const;
  // Packs a colour into the screen's 16-bit format.
  uint32_t MakeColor16(uint32_t red, uint32_t green, uint32_t blue) const;
  bool CalibrateTexelOffset();

  // The sub-texel offset added to texture coordinates (0.5 until measured).
  float TexelOffsetU() const { return texelOffsetU_; }
  float TexelOffsetV() const { return texelOffsetV_; }
  // Added to the description of every new texture: a mip chain when trilinear
  // filtering is on and possible (UpdateMipFlags).
  uint32_t TextureMipDescFlags() const { return textureMipDescFlags_; }
  uint32_t TextureMipCaps() const { return textureMipCaps_; }
  // The device can modulate alpha and add colour in its second stage (1 until
  // the renderer's making reads the capabilities).
  bool CanModulateAlphaAddColor() const { return canModulateAlphaAddColor_ != 0; }
  // The rectangle of the chosen display driver's monitor in desktop coordinates
  // (0, 0, 0, 0 unless the display drivers' enumeration found it).
  void SetChosenMonitorRect(const DevRect& rect) { chosenMonitorRect_ = rect; }
  // The device's pixel format of a texture kind (0-4), found by enumerating the
  // formats once per kind; null when the device has none.
  const gfx7::PixelFormat* TextureFormat(int32_t kind);
  // Takes the format for the kind when it matches; false (stop) once taken.
  bool TakeTextureFormat(const gfx7::PixelFormat& format, int32_t kind);

  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  bool IsFullScreen() const { return fullScreen_ != 0; }
  gfx7::Draw* DirectDraw() const { return ddraw_; }
  gfx7::Direct3D* Direct3D() const { return d3d_; }
  gfx7::Device* Device3D() const { return device_; }
  gfx7::Surface* Primary() const { return primary_; }
  gfx7::Surface* BackBuffer() const { return backBuffer_; }
  gfx7::Surface* RenderTarget() const { return renderTarget_; }
  gfx7::Surface* ZBuffer() const { return zBuffer_; }
  const gfx7::DeviceDesc& DeviceDescription() const { return deviceDesc_; }
  const gfx7::PixelFormat& ZBufferFormat() const { return zBufferFormat_; }
  uint32_t BitCount() const { return screenFormat_[0]; }
  uint32_t RedMask() const { return screenFormat_[1]; }
  uint32_t BlueMask() const { return screenFormat_[3]; }
  uint32_t DesktopBitDepth() const { return desktopBitDepth_; }
  // Right and left shift of channel 0 red, 1 green, 2 blue, 3 alpha.
  uint32_t RightShift(int channel) const { return shifts_[channel][0]; }
  uint32_t LeftShift(int channel) const { return shifts_[channel][1]; }
  bool CanStretch() const { return canStretch_ != 0; }
  bool LargeTextures() const { return largeTextures_ != 0; }
  bool SurfacesLost() const { return surfacesLost_ != 0; }
  uint32_t ZBufferMemory() const { return zBufferMemory_; }

 private:
  gfx7::Factory makers_;
  const DisplaySettings* display_ = nullptr;
  const ErrorBoxRoute* errorBoxes_ = nullptr;
  HResult Initialise(const gfx7::SurfaceDesc* mode, uint32_t flags, const Guid& deviceGuid, const Guid* driver);
  HResult CreateBuffers(const gfx7::SurfaceDesc* mode, uint32_t flags);
  void ReleaseObjects(bool releaseBackBuffer);
  void SetDefaultStates();
  void ComputeShifts();

  void* window_ = nullptr;
  uint32_t width_ = 0, height_ = 0;
  DevRect destRect_;
  DevRect sourceRect_;
  gfx7::Surface* primary_ = nullptr;
  gfx7::Surface* backBuffer_ = nullptr;
  gfx7::Surface* renderTarget_ = nullptr;
  gfx7::Surface* zBuffer_ = nullptr;
  gfx7::Draw* ddraw_ = nullptr;
  gfx7::Direct3D* d3d_ = nullptr;
  gfx7::Device* device_ = nullptr;
  gfx7::DeviceDesc deviceDesc_;
  uint32_t zBufferMemory_ = 0;
  gfx7::PixelFormat zBufferFormat_;
  gfx7::SurfaceDesc primaryDesc_;
  uint32_t fullScreen_ = 0;
  uint32_t desktopBitDepth_ = 0;
  gfx7::Surface* scratch_ = nullptr;
  uint32_t shifts_[4][2] = {{0, 8}, {0, 8}, {0, 8}, {0, 8}};
  uint32_t screenFormat_[5] = {};
  uint32_t textureLimits_[5] = {};
  uint8_t canStretch_ = 0;
  uint8_t largeTextures_ = 0;
  uint8_t surfacesLost_ = 0;
  float texelOffsetU_ = 0.5f;
  float texelOffsetV_ = 0.5f;
  uint32_t textureMipDescFlags_ = 0;
  uint32_t textureMipCaps_ = 0;
  uint8_t canModulateAlphaAddColor_ = 1;
  DevRect chosenMonitorRect_;
  gfx7::PixelFormat textureFormats_[5];
  bool textureFormatFound_[5] = {};
};
