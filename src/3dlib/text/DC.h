#pragma once
// Drawing contexts: 2D canvases that windows, name balloons and text are
// painted into before the renderer shows them. CDCBitmap keeps 32-bit ARGB
// pixels in memory (blue in the low byte, rows top to bottom) with a device
// context for text; fills, pixel blocks, sprites, scaled and tinted images and
// brightness changes are drawn in software, and the pixels are uploaded into
// textures to be shown. CDCSurface forwards the few operations a render-system
// surface supports. Opaque magenta (0xFFFF00FF) is the colour key of 2D art.
#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/text/DCCanvas.h"
#include "3dlib/text/DCSurface.h"
#include "3dlib/text/PixelPool.h"

class CSprRes;
struct ActMotion;
class CDCBitmap;

constexpr uint32_t kDcColourKey = 0xFFFF00FF;

// Source over destination by the source's alpha; the alpha becomes the larger.
uint32_t BlendArgb(uint32_t destination, uint32_t source);

class CDC {
 public:
  virtual ~CDC() = default;
  virtual void Resize(unsigned width, unsigned height) = 0;
  virtual bool GetDC(DcCanvas*& canvas) = 0;
  virtual void ReleaseDC(DcCanvas* canvas) = 0;
  virtual void PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool keyed) = 0;
  virtual void StretchPixels(int x, int y, int sourceWidth, int sourceHeight, int destWidth, int destHeight,
                             const uint32_t* pixels) = 0;
  virtual void BlendPixels(int destX, int destY, int left, int top, int right, int bottom, const uint32_t* pixels,
                           int pitch, int rows, bool keyed, bool blend) = 0;
  virtual void CopyFrom(int x, int y, int sourceX, int sourceY, int width, int height, const CDCBitmap& source) = 0;
  virtual void BlendFrom(int x, int y, int ignored, int height, const CDCBitmap& source) = 0;
  // 'palette': 256 5-5-5 colours.
  virtual void DrawIndexedSprite(int x, int y, const CSprRes* sprite, const ActMotion* motion,
                                 const uint32_t* palette) = 0;
  virtual void DrawImageScaled(int x, int y, DcSurface* texture, int sourceX, int sourceY, int sourceWidth,
                               int sourceHeight, bool mirror, int scaleX, int scaleY) = 0;
  // The colour in the system's order with alpha (0xAABBGGRR); null: everything.
  virtual void Fill(const DcRect* rect, uint32_t colour) = 0;
  virtual void Render(int x, int y, int width, int height, intptr_t argument) = 0;
  // 'palette' null: the sprite's own.
  virtual void DrawActMotion(int regionX, int regionY, int regionWidth, int regionHeight, const CSprRes* sprite,
                             const ActMotion* motion, int offsetX, int offsetY, float scale,
                             const uint32_t* palette) = 0;
  virtual void DrawImageTinted(int regionX, int regionY, int regionWidth, int regionHeight, DcSurface* texture,
                               int imageWidth, int imageHeight, float scaleX, float scaleY, uint32_t colour,
                               bool mirror, int x, int y, int textureX, int textureY) = 0;
  virtual void AddBrightness(int x, int y, int width, int height, int delta) = 0;
};

class CDCBitmap : public CDC {
 public:
  // Largest side accepted; larger bitmaps get no pixels.
  static constexpr unsigned kMaxSide = 16384;

  // The bridge (null: none) makes the textures the bitmap is shown through
  // and those of the sprites drawn into it. Every pixel starts as 'fill' (in
  // the bitmap's own order, 0xAARRGGBB): the pixels are written once; made
  // filled with the colour key, the bitmap takes its pixels only when they
  // are first read or drawn into. Large pixel buffers come from the pool when
  // one is given (see PixelPool.h).
  CDCBitmap(unsigned width, unsigned height, DcRenderBridge* bridge = nullptr, uint32_t fill = 0,
            std::shared_ptr<PixelPool> pool = nullptr);
  ~CDCBitmap() override;
  CDCBitmap(const CDCBitmap&) = delete;
  CDCBitmap& operator=(const CDCBitmap&) = delete;

  void Resize(unsigned width, unsigned height) override;
  bool GetDC(DcCanvas*& canvas) override;
  void ReleaseDC(DcCanvas* canvas) override;
  void PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool keyed) override;
  void StretchPixels(int x, int y, int sourceWidth, int sourceHeight, int destWidth, int destHeight,
                     const uint32_t* pixels) override;
  void BlendPixels(int destX, int destY, int left, int top, int right, int bottom, const uint32_t* pixels, int pitch,
                   int rows, bool keyed, bool blend) override;
  void CopyFrom(int x, int y, int sourceX, int sourceY, int width, int height, const CDCBitmap& source) override;
  void BlendFrom(int x, int y, int ignored, int height, const CDCBitmap& source) override;
  void DrawIndexedSprite(int x, int y, const CSprRes* sprite, const ActMotion* motion,
                         const uint32_t* palette) override;
  void DrawImageScaled(int x, int y, DcSurface* texture, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                       bool mirror, int scaleX, int scaleY) override;
  void Fill(const DcRect* rect, uint32_t colour) override;
  void Render(int x, int y, int width, int height, intptr_t argument) override;
  void DrawActMotion(int regionX, int regionY, int regionWidth, int regionHeight, const CSprRes* sprite,
                     const ActMotion* motion, int offsetX, int offsetY, float scale,
                     const uint32_t* palette) override;
  void DrawImageTinted(int regionX, int regionY, int regionWidth, int regionHeight, DcSurface* texture,
                       int imageWidth, int imageHeight, float scaleX, float scaleY, uint32_t colour, bool mirror,
                       int x, int y, int textureX, int textureY) override;
  void AddBrightness(int x, int y, int width, int height, int delta) override;

  // Sets every pixel's alpha to 255 and copies the pixels into the texture of
  // the slot, or makes one there of the bitmap's size.
  void UploadToTexture(std::unique_ptr<DcSurface>& slot);
  // Every pixel's alpha becomes its brightness scaled by the divisor (1..255).
  void AlphaFromLuminance(int divisor);

  DcRenderBridge* Bridge() const { return bridge_; }
  // A bitmap made before its bridge was known gets it here; the textures made
  // through another bridge are let go.
  void SetBridge(DcRenderBridge* bridge);

  unsigned GetWidth() const { return width_; }
  unsigned GetHeight() const { return height_; }
  // Null when the pixels could not be made. The pixels may be written through
  // the pointer (the bitmap then counts as drawn into).
  uint32_t* GetPixels() {
    HasPixels();
    Materialise();
    keyedBlank_ = false;
    return pixels_.get();
  }
  const uint32_t* GetPixels() const {
    HasPixels();
    Materialise();
    return pixels_.get();
  }
  bool IsChanged() const { return changed_; }
  // How many times the pixels went to the textures (tests).
  uint64_t UploadCount() const { return uploads_; }
  const std::vector<std::unique_ptr<DcSurface>>& GetTextures() const { return textures_; }

  // 0: uploaded in tiles of at most 256 x 256 with alpha forced to 255; 1: the
  // pixels carry alpha, uploaded as one texture and blended when drawn into
  // another bitmap.
  int alphaMode = 0;

 private:
  void MakePixels(unsigned width, unsigned height, uint32_t fill = 0);
  // Rows top to bottom from 'top' (exclusive 'bottom') of columns [left, right) set to the colour.
  void FillRows(int left, int top, int right, int bottom, uint32_t argb);
  void Upload();
  uint32_t& At(int x, int y) { return pixels_[size_t(y) * width_ + unsigned(x)]; }
  // The pixels are about to be written.
  void Changed() {
    Materialise();
    changed_ = true;
    keyedBlank_ = false;
  }
  // Writes the colour key of a bitmap made keyed into its pixels, the first
  // time they are read or written.
  void Materialise() const;
  // Whether the bitmap has its pixels; a bitmap made keyed takes them here,
  // the first time they are read or written.
  bool HasPixels() const;

  DcRenderBridge* bridge_ = nullptr;
  unsigned width_ = 0;
  unsigned height_ = 0;
  mutable DcCanvas canvas_;
  std::shared_ptr<PixelPool> pool_;
  mutable PixelBuffer pixels_;
  // Made keyed, the pixels are not taken yet (see HasPixels).
  mutable bool pending_ = false;
  bool changed_ = false;
  // Every pixel is the colour key: made or filled so, nothing written since.
  mutable bool keyedBlank_ = false;
  // ... and the key is not in the pixels yet (see Materialise).
  mutable bool unfilled_ = false;
  std::vector<std::unique_ptr<DcSurface>> textures_;
  int texturesMode_ = 0;  // the alpha mode the textures were made for
  uint64_t uploads_ = 0;
  // A digest of the pixels as the textures last took them: a bitmap drawn
  // again with the same picture (a window repainted every frame) is not
  // uploaded again. A copy of the pixels did the same at twice the bitmap's
  // memory; a change of any one pixel always changes the digest.
  uint64_t uploadedDigest_ = 0;
  bool hasUploaded_ = false;
};

class CDCSurface : public CDC {
 public:
  // A surface of that size made through the bridge (none: no surface).
  CDCSurface(DcRenderBridge* bridge, unsigned width, unsigned height);
  explicit CDCSurface(std::shared_ptr<DcSurface> surface);

  void Resize(unsigned width, unsigned height) override;
  bool GetDC(DcCanvas*& canvas) override;
  void ReleaseDC(DcCanvas* canvas) override;
  void PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool keyed) override;
  void StretchPixels(int x, int y, int sourceWidth, int sourceHeight, int destWidth, int destHeight,
                     const uint32_t* pixels) override;
  // A render-system surface takes only the operations above and Fill and
  // Render below: the other drawings do nothing on it.
  void BlendPixels(int, int, int, int, int, int, const uint32_t*, int, int, bool, bool) override {}
  void CopyFrom(int, int, int, int, int, int, const CDCBitmap&) override {}
  void BlendFrom(int, int, int, int, const CDCBitmap&) override {}
  void DrawIndexedSprite(int, int, const CSprRes*, const ActMotion*, const uint32_t*) override {}
  void DrawImageScaled(int, int, DcSurface*, int, int, int, int, bool, int, int) override {}
  void Fill(const DcRect* rect, uint32_t colour) override;
  void Render(int x, int y, int width, int height, intptr_t argument) override;
  void DrawActMotion(int, int, int, int, const CSprRes*, const ActMotion*, int, int, float,
                     const uint32_t*) override {}
  void DrawImageTinted(int, int, int, int, DcSurface*, int, int, float, float, uint32_t, bool, int, int, int,
                       int) override {}
  void AddBrightness(int, int, int, int, int) override {}

  const std::shared_ptr<DcSurface>& GetSurface() const { return surface_; }

 private:
  std::shared_ptr<DcSurface> surface_;
};
