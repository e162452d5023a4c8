#pragma once
// Every image the client draws or composes lives in a CSurface (a plain
// off-screen picture) or a CTexture (a picture primitives can be textured
// with). Both are abstract; each back end implements them. CTexture itself
// queues screen quads of its image on the renderer's 2D list.
#include <cstddef>
#include <cstdint>

#include "3dlib/DeviceTypes.h"

// The result of CSurface::Lock: all 0 when the lock failed.
class RenderSystem;

struct SurfaceLock {
  int32_t locked = 0;
  uint8_t* bits = nullptr;
  int32_t pitch = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
};

// A sprite image as the sprite files hold it: width x height palette indices,
// run-length coded (a 0 byte and a count stand for that many transparent
// pixels).
struct SpriteRleImage {
  int32_t width = 0;
  int32_t height = 0;
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// Decodes a sprite image into rows of 16-bit texels (the low 16 bits of the
// palette entries; transparent pixels 0), rows `pitch` bytes apart. A run
// continues across row ends; when the data end early the rest is transparent,
// and a count of 0 stands for one pixel. Returns the bytes of data used.
size_t DecodeSpriteRle(const SpriteRleImage& image, const uint32_t* palette, uint8_t* destination, int32_t pitch);

class CSurface {
 public:
  virtual ~CSurface() = default;
  virtual uint32_t GetWidth() = 0;
  virtual uint32_t GetHeight() = 0;
  virtual bool Create(uint32_t width, uint32_t height) = 0;
  virtual SurfaceLock Lock() = 0;
  virtual void Unlock() = 0;
  // The surface's pixels as a drawing context (locked until ReleaseDC).
  virtual bool GetDC(PixelView* dc) = 0;
  virtual void ReleaseDC(const PixelView& dc) = 0;
  // Writes 32-bit 0xAARRGGBB pixels (rows `pitch` pixels apart, 0 = width) at (x, y).
  virtual void CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels,
                              bool keyFlag, int32_t pitch) = 0;
  virtual void ColorFill(const DevRect* rect, uint32_t argb) = 0;
  virtual void DrawImage(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) = 0;
  virtual void DrawImage2(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
};

// Texture kinds: 0 A1R5G5B5, 1 A4R4G4B4, 2 R5G6B5 (colour key), 3 X1R5G5B5, 4 A8R8G8B8.
enum TextureKind : int32_t {
  kTexKindNone = -1,
  kTexKind1555 = 0,
  kTexKind4444 = 1,
  kTexKind565 = 2,
  kTexKindX555 = 3,
  kTexKind8888 = 4,
};

class CTexture : public CSurface {
 public:
  // The image part of the texture.
  uint32_t GetWidth() override { return imageWidth; }
  uint32_t GetHeight() override { return imageHeight; }
  // A quad showing the texture's texels one to one, cropped at width x height.
  void DrawImage(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) override;
  // A white quad showing the whole image stretched over the rectangle.
  void DrawImage2(int32_t x, int32_t y, int32_t width, int32_t height) override;
  // The same, tinted.
  void DrawImageColored(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);

  // Brings the lower levels up to date after the texels of the rectangle changed.
  virtual void UpdateMips(const DevRect& rect) = 0;
  // Decodes a sprite image with a palette into a rectangle of a 16-bit texture.
  virtual void CopyRect(int32_t x, int32_t y, int32_t width, int32_t height, const SpriteRleImage& image,
                        const uint32_t* palette) = 0;
  virtual bool CopyFromTexture(CTexture* source, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx,
                               int32_t dy, int32_t dw, int32_t dh) = 0;
  virtual bool Create(uint32_t width, uint32_t height, int32_t kind) = 0;
  using CSurface::Create;

  // Image size: each side halved (integer) while larger than the texture's side.
  void SetImageSize(uint32_t width, uint32_t height);
  // A use by the texture cache or a model: count up and stamp the time (also "AddUse").
  void Pin();
  // Counts a use down (also "DropUse"); returns the count left.
  int32_t Unpin();
  void Touch();
  // Copies at most 255 characters of the name.
  void SetName(const char* name);
  // The render system that made the texture: its renderer in use takes the
  // quads of DrawImage (none: they are not drawn).
  void SetMaker(RenderSystem* maker) { maker_ = maker; }

  int32_t kind = kTexKindNone;
  uint8_t keepSize = 1;  // the texture cache does not shrink it
  uint8_t keyFlag = 0;   // the last key flag given to CopyFromMemory
  uint32_t textureWidth = 0;
  uint32_t textureHeight = 0;
  uint32_t imageWidth = 0;
  uint32_t imageHeight = 0;
  int32_t useCount = 0;
  uint32_t lastUse = 0;
  char name[256] = {};

 protected:
  RenderSystem* maker_ = nullptr;
  // A quad over the rectangle showing uExtent x vExtent texels from the top left
  // (with the renderer's texel offset).
  void QueueQuad(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color, int32_t uExtent,
                 int32_t vExtent);
};
