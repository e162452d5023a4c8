#pragma once
// The renderer of the run as the windows draw through it.
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/WindowContext.h"

struct RenderObjects;

// The renderer of the run, the texture cache and the render system as the
// window system draws through them.
class RendererWindowScreen : public ui::ScreenRenderer {
 public:
  // Draws on the objects' renderer in use with their render system and texture cache.
  explicit RendererWindowScreen(RenderObjects& objects) : objects_(objects) {}
  int Width() override;
  int Height() override;
  float TexelOffsetU() override;
  float TexelOffsetV() override;
  void SetBreadcrumb(int step, const char* source) override;
  RenderPrimQuad* NewQuad() override;
  void AddPrim(RenderPrim* prim, int flags) override;
  bool RenderListToTexture(int width, int height, std::vector<RenderPrim*>& list, CTexture*& texture) override;
  void UploadSurface(CDCBitmap& surface, CTexture*& texture) override;
  DcRenderBridge* SurfaceBridge() override;
  void DrawSurface(CDCBitmap& surface, int x, int y, int width, int height, uint32_t argb) override;
  void DrawTexture(CTexture* texture, int x, int y, int width, int height, uint32_t argb) override;
  void DrawTextureStretched(CTexture* texture, int left, int top, int right, int bottom, uint32_t argb) override;
  void DrawSolidRect(int x, int y, int width, int height, uint32_t argb) override;
  void DrawScreenText(int x, int y, std::string_view text, uint32_t colour) override;
  int MeasureScreenText(std::string_view text) override;
  CTexture* GetTexture(const std::string& name) override;
  CTexture* SharedTexture() override;
  bool GetSpriteTexel(const SprImage& image, const uint32_t* palette, ui::SpriteTexel* out) override;
  CSurface* CreateWallpaperSurface(int width, int height) override;
  void DestroySurface(CSurface* surface) override;

 private:
  RenderObjects& objects_;
};
