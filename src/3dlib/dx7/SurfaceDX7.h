#pragma once
// The DirectDraw 7 back end's plain pictures: off-screen surfaces in system
// memory with magenta as their transparent colour, blitted straight onto the
// back buffer; and the wallpaper surface, as large as the screen, whose picture
// is always stretched over all of it.
#include "3dlib/dx7/Device7Api.h"
#include "3dlib/Surface.h"

class DeviceDX7;

class CSurfaceDX7 : public CSurface {
 public:
  // A new surface of the size rounded up to multiples of 4.
  CSurfaceDX7(DeviceDX7* device, uint32_t width, uint32_t height);
  // Wraps an existing surface (one more reference); empty when it cannot be read.
  CSurfaceDX7(DeviceDX7* device, gfx7::Surface* existing);
  ~CSurfaceDX7() override;

  uint32_t GetWidth() override { return width_; }
  uint32_t GetHeight() override { return height_; }
  bool Create(uint32_t width, uint32_t height) override;
  SurfaceLock Lock() override;
  void Unlock() override;
  bool GetDC(PixelView* dc) override;
  void ReleaseDC(const PixelView& dc) override;
  void CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels, bool keyFlag,
                      int32_t pitch) override;
  void ColorFill(const DevRect* rect, uint32_t argb) override;
  void DrawImage(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) override;
  void DrawImage2(int32_t x, int32_t y, int32_t width, int32_t height) override;

  gfx7::Surface* Surface() const { return surface_; }

 protected:
  DeviceDX7* device_;
  gfx7::Surface* surface_ = nullptr;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
};

class CSurfaceWallpaperDX7 : public CSurfaceDX7 {
 public:
  CSurfaceWallpaperDX7(DeviceDX7* device, uint32_t width, uint32_t height) : CSurfaceDX7(device, width, height) {}
  // Stretches the picture over the whole surface.
  void CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels, bool keyFlag,
                      int32_t pitch) override;
};
