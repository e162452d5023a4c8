#pragma once
// The window system's renderer in software, for scenes and tests: quads come
// from a pool rewound every frame, everything queued for the screen is
// recorded in order (the frame's quad list) and composed into a picture at the
// end of the frame; render-list-to-texture and surface uploads work on
// textures that are plain pixel arrays. Sampling is nearest-texel, colours
// are modulated by the vertex colour and blended by alpha, and pixel centres
// follow the render layer's convention (integer coordinates, texel offset 0.5).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "3dlib/Surface.h"
#include "harness/Image.h"
#include "ui/core/WindowContext.h"
#include "fakes/ui/core/WindowContextFakes.h"

namespace uiharness {

class SoftScreen;
class WorldArt;

// A texture as ARGB pixels of exactly its size.
class SoftTexture : public CTexture {
 public:
  SoftTexture(int width, int height, std::string label = {}, SoftScreen* screen = nullptr);

  bool Create(uint32_t width, uint32_t height) override;
  bool Create(uint32_t width, uint32_t height, int32_t kind) override;
  SurfaceLock Lock() override;
  void Unlock() override {}
  bool GetDC(PixelView* dc) override;
  void ReleaseDC(const PixelView&) override {}
  // The key colour (0xFF00FF in red, green and blue) becomes transparent.
  void CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels, bool keyFlag,
                      int32_t pitch) override;
  void ColorFill(const DevRect* rect, uint32_t argb) override;
  void DrawImage(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) override;
  void DrawImage2(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void UpdateMips(const DevRect&) override {}
  void CopyRect(int32_t, int32_t, int32_t, int32_t, const SpriteRleImage&, const uint32_t*) override {}
  bool CopyFromTexture(CTexture*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {
    return false;
  }

  uint32_t Texel(int x, int y) const;
  std::vector<uint32_t> pixels;
  std::string label;

 private:
  void Size(int width, int height);
  SoftScreen* screen_;
};

// One draw of a frame, in the order it was queued.
struct DrawRecord {
  std::string what;  // "surface", "texture", "image", "solid", "prim"
  std::vector<TLVertex> vertices;
  int32_t primitiveType = kPrimTriangleStrip;
  const SoftTexture* texture = nullptr;
  int flags = 0;
};

class SoftScreen : public ui::FakeScreenRenderer {
 public:
  SoftScreen(int width, int height);
  ~SoftScreen() override;

  // A frame: BeginFrame rewinds the quad pool and forgets the last frame's
  // draws; EndFrame composes them over the background colour.
  void BeginFrame();
  void EndFrame();
  const Image& Picture() const { return picture_; }
  const std::vector<DrawRecord>& Draws() const { return draws_; }
  // The frame's quad list as text, one line per draw.
  std::string DrawList() const;
  // Textures of image names (the texture cache of the scene): made by the
  // scene, owned here.
  SoftTexture* AddImage(const std::string& name, int width, int height, const std::vector<uint32_t>& argb);
  // Over a game folder the textures of image names are its pictures only.
  void SetWorld(WorldArt* world) { world_ = world; }
  uint32_t background = 0xFF303840;
  int renderListCalls = 0;
  int uploads = 0;

  // ScreenRenderer
  int Width() override { return width_; }
  int Height() override { return height_; }
  RenderPrimQuad* NewQuad() override { return pool_.New(); }
  void AddPrim(RenderPrim* prim, int flags) override;
  bool RenderListToTexture(int width, int height, std::vector<RenderPrim*>& list, CTexture*& texture) override;
  void UploadSurface(CDCBitmap& surface, CTexture*& texture) override;
  void DrawSurface(CDCBitmap& surface, int x, int y, int width, int height, uint32_t argb) override;
  void DrawTexture(CTexture* texture, int x, int y, int width, int height, uint32_t argb) override;
  void DrawTextureStretched(CTexture* texture, int left, int top, int right, int bottom, uint32_t argb) override;
  void DrawSolidRect(int x, int y, int width, int height, uint32_t argb) override;
  void DrawScreenText(int x, int y, std::string_view text, uint32_t colour) override;
  int MeasureScreenText(std::string_view text) override;
  CTexture* GetTexture(const std::string& name) override;
  // The sprite textures of window surfaces (the harness's bridge).
  DcRenderBridge* SurfaceBridge() override { return surfaceBridge_; }
  void SetSurfaceBridge(DcRenderBridge* bridge) { surfaceBridge_ = bridge; }
  // Screen text (12 pixels high) in these windows' text services; null (the
  // default): solid boxes of the box test font, one quad per character.
  void SetScreenText(ui::TextServices* text) { screenText_ = text; }
  // Every sprite image shows as white (sprites of the scenes are boxes).
  bool GetSpriteTexel(const SprImage& image, const uint32_t* palette, ui::SpriteTexel* out) override;
  CSurface* CreateWallpaperSurface(int width, int height) override;
  void DestroySurface(CSurface* surface) override { delete surface; }

  // Queues a quad of a texture (null: untextured) with texture coordinates.
  void QueueQuad(const std::string& what, const SoftTexture* texture, float left, float top, float right,
                 float bottom, float u0, float v0, float u1, float v1, uint32_t colour);

 private:
  DcRenderBridge* surfaceBridge_ = nullptr;
  ui::TextServices* screenText_ = nullptr;
  int width_, height_;
  RenderPrimPool<RenderPrimQuad> pool_{64};
  std::vector<DrawRecord> draws_;
  std::vector<std::unique_ptr<SoftTexture>> frameTextures_;
  std::map<std::string, std::unique_ptr<SoftTexture>> images_;
  WorldArt* world_ = nullptr;
  std::map<std::string, std::unique_ptr<SoftTexture>> worldImages_;
  std::unique_ptr<SoftTexture> sprite_;
  // Indexed sprite images in their palettes, as the renderer's atlas would hold them.
  std::map<std::pair<const SprImage*, const uint32_t*>, std::unique_ptr<SoftTexture>> spriteImages_;
  Image picture_;
};

// Draws the triangles of a primitive into ARGB pixels (nearest texel,
// modulated, blended by alpha).
void RasterizePrim(const DrawRecord& draw, uint32_t* target, int width, int height);

}  // namespace uiharness
