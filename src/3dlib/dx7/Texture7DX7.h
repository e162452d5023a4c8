#pragma once
// The DirectDraw 7 texture with its texture kinds: how 32-bit pictures are
// converted into them, where magenta and black become transparent, and how the
// mip levels are kept up to date.
#include "3dlib/dx7/Device7Api.h"
#include "3dlib/Surface.h"

class DeviceDX7;

class CTextureDX7 : public CTexture {
 public:
  // The texture without an image: sizes 1, kind 0, no surface.
  explicit CTextureDX7(DeviceDX7* device);
  CTextureDX7(DeviceDX7* device, uint32_t width, uint32_t height, int32_t kind);
  ~CTextureDX7() override;

  bool Create(uint32_t width, uint32_t height) override { return Create(width, height, kind); }
  bool Create(uint32_t width, uint32_t height, int32_t newKind) override;
  SurfaceLock Lock() override;
  void Unlock() override;
  bool GetDC(PixelView* dc) override;
  void ReleaseDC(const PixelView& dc) override;
  void CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels, bool keyFlag,
                      int32_t pitch) override;
  void ColorFill(const DevRect* rect, uint32_t argb) override;
  void UpdateMips(const DevRect& rect) override;
  void CopyRect(int32_t x, int32_t y, int32_t width, int32_t height, const SpriteRleImage& image,
                const uint32_t* palette) override;
  bool CopyFromTexture(CTexture* source, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx, int32_t dy,
                       int32_t dw, int32_t dh) override;
  // Blits a rectangle of a surface into the same rectangle of the texture.
  bool BltFrom(gfx7::Surface* source, const DevRect& rect);

  gfx7::Surface* Surface() const { return surface_; }
  DeviceDX7* Device() const { return device_; }

 private:
  DeviceDX7* device_;
  gfx7::Surface* surface_ = nullptr;
};
