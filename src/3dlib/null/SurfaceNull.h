#pragma once
// The null back end's pictures: surfaces and textures that keep their texels in
// memory only, so that uploads, locks, fills and drawing contexts behave as on a
// device, while nothing is ever drawn from them. Textures hold the texel format
// of their kind (16-bit kinds with the same conversions and colour key as the
// Direct3D 9 textures, kind 4 as 32-bit ARGB); surfaces are 32-bit. Textures
// of a back end that keeps sizes only (NullTexels::kSizesOnly) take uploads,
// fills and copies without storing a texel: their texels are made, cleared,
// only when they are locked or drawn into, and hold what was written there.
#include <cstdint>
#include <vector>

#include "3dlib/DeviceTypes.h"
#include "3dlib/Surface.h"

class CSurfaceNull : public CSurface {
 public:
  CSurfaceNull(uint32_t width, uint32_t height);

  uint32_t GetWidth() override { return width_; }
  uint32_t GetHeight() override { return height_; }
  bool Create(uint32_t width, uint32_t height) override;
  // The texels stay in memory: unlocking and giving the context back change nothing.
  SurfaceLock Lock() override;
  void Unlock() override {}
  bool GetDC(PixelView* dc) override;
  void ReleaseDC(const PixelView&) override {}
  void CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels, bool keyFlag,
                      int32_t pitch) override;
  void ColorFill(const DevRect* rect, uint32_t argb) override;
  // There is no back buffer to copy onto.
  void DrawImage(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void DrawImage2(int32_t, int32_t, int32_t, int32_t) override {}

 private:
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  std::vector<uint32_t> pixels_;
};

class CTextureNull : public CTexture {
 public:
  // The texture without an image: sizes 1, kind 0, no texels.
  CTextureNull();
  CTextureNull(uint32_t width, uint32_t height, int32_t kind, NullTexels texels = NullTexels::kKept);

  bool Create(uint32_t width, uint32_t height) override { return Create(width, height, kind); }
  bool Create(uint32_t width, uint32_t height, int32_t newKind) override;
  // The texels stay in memory: unlocking and giving the context back change nothing.
  SurfaceLock Lock() override;
  void Unlock() override {}
  bool GetDC(PixelView* dc) override;
  void ReleaseDC(const PixelView&) override {}
  // Converts the pixels into the rectangle (cut at the texture's edges).
  void CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels,
                      bool blackIsTransparent, int32_t pitch) override;
  void ColorFill(const DevRect* rect, uint32_t argb) override;
  void UpdateMips(const DevRect&) override {}
  // Decodes a palette sprite into the rectangle of a 1-5-5-5 texture as the
  // Direct3D 9 texture does.
  void CopyRect(int32_t x, int32_t y, int32_t width, int32_t height, const SpriteRleImage& image,
                const uint32_t* palette) override;
  // Copies a rectangle of another null texture (nearest texel when the sizes differ).
  bool CopyFromTexture(CTexture* source, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx, int32_t dy,
                       int32_t dw, int32_t dh) override;

  // The texel at (x, y) as ARGB (0 outside the texture).
  uint32_t Texel(int32_t x, int32_t y) const;

 private:
  uint8_t* At(int32_t x, int32_t y) { return texels_.data() + static_cast<size_t>(y) * pitch_ + x * bytes_; }
  // The texels, made cleared when sizes only were kept so far; false for a
  // texture without texels (no format or no size).
  bool MakeTexels();
  void Put(int32_t x, int32_t y, uint32_t texel);

  uint32_t format_ = 0;
  bool keep_ = true;
  int32_t bytes_ = 0;  // per texel
  int32_t pitch_ = 0;
  std::vector<uint8_t> texels_;
};
