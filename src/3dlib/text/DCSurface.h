#pragma once
// What drawing contexts need of the render system: surfaces and textures they
// upload into, lock and draw, and the sprite-image atlas. The render system
// installs a bridge that hands out its own surfaces and textures behind these
// interfaces; tests install fakes. Without a bridge nothing is uploaded or
// drawn to the screen, and the in-memory drawing works as ever.
#include <cstdint>
#include <memory>

class DcCanvas;
class ResTexture;
struct SprImage;

struct DcRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A locked surface: 'bits' points at the first row; pitch in bytes. 16-bit
// kinds (0: 1-5-5-5, 1: 4-4-4-4) hold 16-bit pixels, kind 4 32-bit ones.
struct DcLock {
  bool ok = false;
  uint8_t* bits = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
};

// Texture format kinds.
enum DcTextureKind : int {
  kDcKind1555 = 0,
  kDcKind4444 = 1,
  kDcKind565Keyed = 2,
  kDcKind8888 = 4,
};

// A render-system surface or texture.
class DcSurface {
 public:
  virtual ~DcSurface() = default;
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  // The texture format kind (a plain surface answers 4).
  virtual int GetKind() const = 0;
  // Makes the surface anew at that size.
  virtual bool Create(int width, int height) = 0;
  virtual bool Lock(DcLock& lock) = 0;
  virtual void Unlock() = 0;
  virtual bool GetDC(DcCanvas*& canvas) = 0;
  virtual void ReleaseDC(DcCanvas* canvas) = 0;
  // Copies width x height 32-bit ARGB pixels (rows 'pitch' pixels apart, 0:
  // width) to (x, y); keyed turns the colour key transparent.
  virtual void CopyFromMemory(int x, int y, int width, int height, const uint32_t* pixels, bool keyed, int pitch) = 0;
  virtual void ColorFill(const DcRect* rect, uint32_t colour) = 0;
  // Queues the surface to be drawn at (x, y) with that size.
  virtual void DrawImage(int x, int y, int width, int height, intptr_t argument) = 0;
};

class DcRenderBridge {
 public:
  virtual ~DcRenderBridge() = default;
  // A texture of that size and kind, not filled; null on failure.
  virtual std::unique_ptr<DcSurface> CreateEmptyTexture(int width, int height, int kind) = 0;
  // A texture of that size filled from the pixels (keep-size: not reduced by
  // the texture down-scale setting).
  virtual std::unique_ptr<DcSurface> CreateTexture(int width, int height, const uint32_t* pixels, int kind,
                                                   bool keyed, bool keepSize) = 0;
  // A plain surface of that size (the render system's CreateSurface).
  virtual std::shared_ptr<DcSurface> CreateSurface(int width, int height) = 0;
  // The lockable texture behind a sprite's RGBA image texture; null when none.
  virtual DcSurface* GetImageTexture(const ResTexture* texture) = 0;
  // The atlas texture holding an indexed sprite image in that palette (put in
  // when absent) and the image's place in it (texture coordinates of its
  // top-left corner, in 256ths of the texture); null when it cannot be had.
  virtual DcSurface* GetAtlasImage(const SprImage& image, const uint32_t* palette, float* u, float* v) = 0;
};

