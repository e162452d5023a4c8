#pragma once
// The drawing contexts' way to the render system: its surfaces and textures
// behind the DcSurface interface, the textures of sprites' 32-bit images and
// the renderer's texture atlas.
#include <map>
#include <memory>

#include "3dlib/text/DCSurface.h"
#include "3dlib/DeviceTypes.h"

class CSurface;
struct RenderObjects;
class CTexture;

// A DcSurface over a render-system surface or texture; owning or not.
class SurfaceDcAdapter : public DcSurface {
 public:
  SurfaceDcAdapter(CSurface* surface, bool owned);
  explicit SurfaceDcAdapter(std::shared_ptr<CSurface> shared);
  ~SurfaceDcAdapter() override;

  int GetWidth() const override;
  int GetHeight() const override;
  int GetKind() const override;
  bool Create(int width, int height) override;
  bool Lock(DcLock& lock) override;
  void Unlock() override;
  // Text goes only to 32-bit pictures.
  bool GetDC(DcCanvas*& canvas) override;
  void ReleaseDC(DcCanvas* canvas) override;
  void CopyFromMemory(int x, int y, int width, int height, const uint32_t* pixels, bool keyed, int pitch) override;
  void ColorFill(const DcRect* rect, uint32_t colour) override;
  void DrawImage(int x, int y, int width, int height, intptr_t argument) override;

  CSurface* Surface() const { return surface_; }

 private:
  CSurface* surface_;
  bool owned_;
  std::shared_ptr<CSurface> shared_;
  std::unique_ptr<DcCanvas> canvas_;
  PixelView view_;
  bool dcOut_ = false;
};

class RendererDcBridge : public DcRenderBridge {
 public:
  // Textures and surfaces come from the objects' texture cache and render
  // system, atlas images from their renderer in use.
  explicit RendererDcBridge(RenderObjects& objects);
  ~RendererDcBridge() override;

  std::unique_ptr<DcSurface> CreateEmptyTexture(int width, int height, int kind) override;
  std::unique_ptr<DcSurface> CreateTexture(int width, int height, const uint32_t* pixels, int kind, bool keyed,
                                           bool keepSize) override;
  std::shared_ptr<DcSurface> CreateSurface(int width, int height) override;
  DcSurface* GetImageTexture(const ResTexture* texture) override;
  DcSurface* GetAtlasImage(const SprImage& image, const uint32_t* palette, float* u, float* v) override;

 private:
  DcSurface* Borrow(CTexture* texture);
  RenderObjects& objects_;
  std::map<CTexture*, std::unique_ptr<SurfaceDcAdapter>> borrowed_;
};
