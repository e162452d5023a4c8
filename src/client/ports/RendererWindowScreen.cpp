/*
 * Lets the window system draw through the run's renderer, texture cache and render system, all
 * reached through the shared RenderObjects. The renderer is fetched again at each call, so one
 * made or removed between calls is noticed; without it, sizes come back as 0 and quads and
 * textures as null. UploadSurface turns a software surface into a texture that DrawTexture can
 * draw, while GetSpriteTexel finds a sprite's texture and the part of it to sample.
 */
#include "client/ports/RendererWindowScreen.h"

#include "3dlib/CursorDraw.h"
#include "3dlib/Overlay.h"
#include "3dlib/RenderObjects.h"
#include "3dlib/RenderSystem.h"
#include "3dlib/Renderer.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/ScreenDraw.h"
#include "3dlib/Surface.h"
#include "3dlib/TextureAtlas.h"
#include "3dlib/TextureCache.h"
#include "3dlib/text/DC.h"
#include "resource/SprRes.h"

int RendererWindowScreen::Width() {
  CRenderer* renderer = objects_.Renderer();
  return renderer ? renderer->Width() : 0;
}

int RendererWindowScreen::Height() {
  CRenderer* renderer = objects_.Renderer();
  return renderer ? renderer->Height() : 0;
}

float RendererWindowScreen::TexelOffsetU() {
  CRenderer* renderer = objects_.Renderer();
  // Falls back to half a texel while there is no renderer, not to 0 as the sizes do.
  return renderer ? renderer->TexelOffsetU() : 0.5f;
}

float RendererWindowScreen::TexelOffsetV() {
  CRenderer* renderer = objects_.Renderer();
  return renderer ? renderer->TexelOffsetV() : 0.5f;
}

void RendererWindowScreen::SetBreadcrumb(int step, const char* source) {
  if (CRenderer* renderer = objects_.Renderer()) renderer->SetBreadcrumb(step, source);
}

RenderPrimQuad* RendererWindowScreen::NewQuad() {
  CRenderer* renderer = objects_.Renderer();
  return renderer ? renderer->NewQuad() : nullptr;
}

void RendererWindowScreen::AddPrim(RenderPrim* prim, int flags) {
  if (CRenderer* renderer = objects_.Renderer()) renderer->AddPrim(prim, flags);
}

bool RendererWindowScreen::RenderListToTexture(int width, int height, std::vector<RenderPrim*>& list,
                                               CTexture*& texture) {
  CRenderer* renderer = objects_.Renderer();
  // Without a renderer this is false and the caller's texture pointer stays as it was.
  return renderer && renderer->RenderListToTexture(width, height, list, texture);
}

DcRenderBridge* RendererWindowScreen::SurfaceBridge() { return &objects_.surfaces; }

void RendererWindowScreen::UploadSurface(CDCBitmap& surface, CTexture*& texture) {
  uint32_t* pixels = surface.GetPixels();
  if (!pixels) return;
  const uint32_t w = surface.GetWidth(), h = surface.GetHeight();
  // Sets the top byte, the alpha, so that the surface uploads opaque: 0x00336699 becomes
  // 0xFF336699. The write goes through the pointer the surface gave, not into a copy. Widening w
  // first keeps the product from overflowing 32 bits.
  for (size_t i = 0; i < size_t(w) * h; ++i) pixels[i] |= 0xFF000000u;
  // The caller keeps the pointer between calls: a null one gets a new texture made from the
  // pixels, and a later call with it writes over that same texture from its top left corner.
  if (!texture) {
    texture = objects_.textures.CreateTexture(w, h, pixels, kTexKind8888, false, true, false, false);
    return;
  }
  texture->CopyFromMemory(0, 0, int32_t(w), int32_t(h), pixels, false, 0);
}

void RendererWindowScreen::DrawSurface(CDCBitmap& surface, int x, int y, int width, int height, uint32_t argb) {
  surface.Render(x, y, width, height, static_cast<intptr_t>(argb));
}

void RendererWindowScreen::DrawTexture(CTexture* texture, int x, int y, int width, int height, uint32_t argb) {
  if (texture) texture->DrawImage(x, y, width, height, argb);
}

void RendererWindowScreen::DrawTextureStretched(CTexture* texture, int left, int top, int right, int bottom,
                                                uint32_t argb) {
  FuncDrawRotatedBitmap(objects_.Renderer(), left, top, right, bottom, 0, 0.0999f, argb, texture);
}

void RendererWindowScreen::DrawSolidRect(int x, int y, int width, int height, uint32_t argb) {
  ::DrawSolidRect(objects_.Renderer(), x, y, width, height, argb);
}

void RendererWindowScreen::DrawScreenText(int x, int y, std::string_view text, uint32_t colour) {
  ::DrawScreenText(&objects_.system, x, y, std::string(text).c_str(), colour);
}

int RendererWindowScreen::MeasureScreenText(std::string_view text) {
  platform::TextSize size;
  std::string copy(text);
  MeasureTextGdi(&objects_.system, &size, copy.c_str(), 0, 0, 12, 0);
  return size.cx;
}

CTexture* RendererWindowScreen::GetTexture(const std::string& name) {
  // The cache is not asked while there is no renderer, so a null can come back before the name was
  // ever looked up.
  return objects_.Renderer() ? objects_.textures.GetTexture(name.c_str()) : nullptr;
}

CTexture* RendererWindowScreen::SharedTexture() {
  return objects_.system.Backend() ? objects_.system.GetSharedTexture() : nullptr;
}

bool RendererWindowScreen::GetSpriteTexel(const SprImage& image, const uint32_t* palette, ui::SpriteTexel* out) {
  CRenderer* renderer = objects_.Renderer();
  if (!renderer) return false;
  // An image with a texture of its own is sampled from that one; any other image gets its place in
  // the renderer's atlas further down.
  if (image.texture) {
    CTexture* texture = TextureOfResTexture(image.texture.get());
    if (!texture) return false;
    out->texture = texture;
    out->u0 = out->v0 = 0.0f;
    // The image may fill only part of its texture, so the far edge is the used fraction: 100
    // pixels in a texture 128 wide give 0.78125. A texture size of 0 gives 1 and avoids the
    // division by zero.
    out->u1 = texture->textureWidth ? float(texture->imageWidth) / float(texture->textureWidth) : 1.0f;
    out->v1 = texture->textureHeight ? float(texture->imageHeight) / float(texture->textureHeight) : 1.0f;
    return true;
  }
  AtlasCell cell;
  TextureAtlas& atlas = renderer->Atlas();
  CTexture* texture = atlas.Find(&image, palette, &cell);
  // Inserted only on a miss. If this fails as well, the method returns false before anything is
  // written to out.
  if (!texture) texture = atlas.Insert(&image, palette, &cell);
  if (!texture) return false;
  *out = {texture, cell.uMin, cell.vMin, cell.uMax, cell.vMax};
  return true;
}

CSurface* RendererWindowScreen::CreateWallpaperSurface(int width, int height) {
  // The sizes are signed here but unsigned in the call below, where -1 would turn into 4294967295.
  if (!objects_.system.Backend() || width <= 0 || height <= 0) return nullptr;
  return objects_.system.CreateWallpaperSurface(uint32_t(width), uint32_t(height));
}

void RendererWindowScreen::DestroySurface(CSurface* surface) {
  // Surfaces go back to the render system that made them; callers must not delete them themselves.
  if (surface && objects_.system.Backend()) objects_.system.DestroyObject(surface);
}
