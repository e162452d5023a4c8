#pragma once
// The null back end of the render-system facade: a screen of a given size, no
// device, no window and no GL context. Its renderer files what it is asked to
// draw (RendererNull.h); its surfaces and textures keep their texels in memory
// (SurfaceNull.h). The settings cannot choose it: RenderSystem::InitNull starts
// it, and the executable does so when TIRNAVEL_RENDER=none.
#include <cstdint>
#include <memory>

#include "3dlib/RenderSystem.h"

class CRendererNull;
struct RenderObjects;

class CRenderSystemNull : public CRenderSystemBase {
 public:
  CRenderSystemNull(int32_t width, int32_t height, NullTexels texels = NullTexels::kKept);
  ~CRenderSystemNull() override;

  int32_t GetKind() override { return kRenderKindNull; }
  // No device to choose.
  HResult SelectDevice(void*) override { return kOk; }
  HResult Shutdown() override;
  // A window unless told to stand for a full screen: then the paths a full
  // screen takes run, as a hidden full screen's frames that draw nothing.
  bool IsFullScreen() override { return fullScreen_; }
  void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
  int32_t GetWidth() override { return width_; }
  int32_t GetHeight() override { return height_; }
  // A CRendererNull sized to the screen.
  CRenderer* CreateRenderer() override;
  void DestroyObject(CRenderer* object) override;
  void DestroyObject(CSurface* object) override;
  CSurface* CreateSurface(uint32_t width, uint32_t height) override;
  CTexture* CreateTexture(uint32_t width, uint32_t height, int32_t kind, bool wantMips, bool staticUpload) override;
  CSurface* CreateWallpaperSurface(uint32_t width, uint32_t height) override;
  CTexture* GetSharedTexture() override;
  // There is no back buffer, no device to reset or restore, no full screen to
  // leave, no managed texture and nothing to show.
  std::shared_ptr<CSurface> GetBackBufferSurface() override { return nullptr; }
  void ResetDevice() override {}
  void FlipToGdi() override {}
  void EvictManagedTextures() override {}
  HResult RestoreSurfaces() override { return kOk; }
  HResult Present(int32_t) override { return kOk; }

 private:
  int32_t width_;
  int32_t height_;
  NullTexels texels_;
  bool fullScreen_ = false;
  CTexture* sharedTexture_ = nullptr;
 public:
  // No device: no device failure to show in a box.
  void SetErrorBoxes(const ErrorBoxRoute* route) override { (void)route; }
};

// For a scope: render objects of their own (no resource manager) with the null
// back end of that screen size started and its renderer made, taken down at
// the end. For tests of drawing code that need no pictures: they hand the
// renderer (or the objects) to what draws.
class ScopedNullRenderer {
 public:
  explicit ScopedNullRenderer(int32_t width = 800, int32_t height = 600);
  ~ScopedNullRenderer();
  ScopedNullRenderer(const ScopedNullRenderer&) = delete;
  ScopedNullRenderer& operator=(const ScopedNullRenderer&) = delete;

  CRendererNull& operator*() const { return *renderer_; }
  CRendererNull* operator->() const { return renderer_; }
  CRendererNull* get() const { return renderer_; }
  RenderObjects& Objects() const { return *objects_; }

 private:
  std::unique_ptr<RenderObjects> objects_;
  CRendererNull* renderer_ = nullptr;
};
