#pragma once
// The Direct3D 9 back end's pictures: plain off-screen surfaces in the back
// buffer's format, copied straight onto the back buffer, and textures in the
// five format kinds with their conversions from 32-bit pixels, the colour key,
// shrinking of images larger than the texture, mip levels and the decoding of
// palette sprites into 1-5-5-5 cells.
#include <cstdint>

#include "3dlib/dx9/Device9Api.h"
#include "3dlib/Surface.h"

class DeviceDX9;

// The device format of a texture kind (0 for kinds without one) and back.
uint32_t FormatOfTextureKind(int32_t kind);
int32_t TextureKindOfFormat(uint32_t format);  // -1 for formats of no kind
// Bits per pixel of a device format: 32, 16, or 0 for others.
int32_t BitsPerPixelOfFormat(uint32_t format);

// The 16-bit conversions of a 0xAARRGGBB pixel.
uint16_t ArgbTo565(uint32_t p);
uint16_t ArgbTo1555(uint32_t p);
uint16_t ArgbTo4444(uint32_t p);
// The texture conversions with their colour key: magenta (after reduction)
// becomes 0, and with blackIsTransparent so does black.
uint16_t ArgbTo1555Keyed(uint32_t p, bool blackIsTransparent);
uint16_t ArgbTo4444Keyed(uint32_t p, bool blackIsTransparent);

class CSurfaceDX9 : public CSurface {
 public:
  // A new surface of the size rounded up to multiples of 4 in the back
  // buffer's format; without a surface when creation fails.
  CSurfaceDX9(DeviceDX9* device, uint32_t width, uint32_t height);
  // Wraps an existing surface (one more reference); empty when its description
  // cannot be read.
  CSurfaceDX9(DeviceDX9* device, gfx9::Surface* existing);
  ~CSurfaceDX9() override;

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
  // Copies the top-left part of the picture onto the back buffer at (x, y),
  // unscaled and clipped to both.
  void DrawImage(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t extra) override;
  // Stretches the whole picture over the rectangle (clipped to the back buffer).
  void DrawImage2(int32_t x, int32_t y, int32_t width, int32_t height) override;

  gfx9::Surface* Surface() const { return surface_; }

 private:
  void Make(uint32_t width, uint32_t height);

  DeviceDX9* device_;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  gfx9::Surface* surface_ = nullptr;
};

class CTextureDX9 : public CTexture {
 public:
  // The texture without an image (flat-colour primitives): sizes 1, kind 0.
  explicit CTextureDX9(DeviceDX9* device);
  CTextureDX9(DeviceDX9* device, uint32_t width, uint32_t height, int32_t kind, bool wantMips, bool staticUpload);
  // Wraps a texture made elsewhere (a render target), taking over the
  // caller's reference.
  CTextureDX9(DeviceDX9* device, gfx9::Texture* existing);
  ~CTextureDX9() override;

  bool Create(uint32_t width, uint32_t height) override { return Create(width, height, kind); }
  bool Create(uint32_t width, uint32_t height, int32_t newKind) override;
  SurfaceLock Lock() override;
  void Unlock() override;
  bool GetDC(PixelView* dc) override;
  void ReleaseDC(const PixelView& dc) override;
  void CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels,
                      bool blackIsTransparent, int32_t pitch) override;
  void ColorFill(const DevRect* rect, uint32_t argb) override;
  void UpdateMips(const DevRect& rect) override;
  // Decodes a palette sprite into the rectangle of a 1-5-5-5 texture: the
  // rectangle is cleared, then the image is written from its top-left, cut
  // at the rectangle's edges. Other formats are refused (nothing written).
  void CopyRect(int32_t x, int32_t y, int32_t width, int32_t height, const SpriteRleImage& image,
                const uint32_t* palette) override;
  // Copies a rectangle of another texture's top level into a rectangle of this
  // one's, stretched with linear filtering; false when either rectangle leaves
  // its texture or a texture cannot be read or written.
  bool CopyFromTexture(CTexture* source, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx, int32_t dy,
                       int32_t dw, int32_t dh) override;
  // Rebuilds the mip levels from level 0 unless the device does it or the
  // texture has one level.
  void RegenerateMips();

  gfx9::Texture* Texture9() const { return texture_; }
  DeviceDX9* Device() const { return device_; }
  bool IsRenderTarget() const { return isRenderTarget_ != 0; }
  bool StaticUpload() const { return staticUpload_ != 0; }

 private:
  void ReleaseTexture();
  // Converts pixels into level 0 of a texture of this one's size and format.
  void ConvertInto(gfx9::Texture* target, int32_t x, int32_t y, int32_t width, int32_t height,
                   const uint32_t* pixels, bool blackIsTransparent, int32_t rowLength);

  DeviceDX9* device_;
  uint8_t isRenderTarget_ = 0;
  uint8_t autoMips_ = 0;
  uint8_t wantMips_ = 0;
  uint8_t staticUpload_ = 0;
  gfx9::Texture* texture_ = nullptr;
  gfx9::Surface* level0_ = nullptr;
  gfx9::SurfaceDesc description_;
};

// The Direct3D 9 texture behind a texture object of that back end, or null.
inline gfx9::Texture* D3dTextureOf(CTexture* texture) {
  auto* t = dynamic_cast<CTextureDX9*>(texture);
  return t ? t->Texture9() : nullptr;
}
