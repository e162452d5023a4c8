/*
 * Turns the overlays' drawing requests into renderer primitives, looking textures and sprite fonts
 * up by name on each call. Images and flat quads share one rotated-bitmap routine, while triangles
 * are built by hand as a quad. The full-size flag is the one setting kept between calls, and it
 * affects later image lookups alone.
 */
#include "mode/game/overlay/PlayOverlaysCanvas.h"

#include <cmath>

#include "3dlib/CursorDraw.h"
#include "3dlib/RenderPrim.h"
#include "3dlib/Renderer.h"
#include "3dlib/RenderObjects.h"
#include "resource/ActRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"

template <class T>
const T* RendererOverlayCanvas::FontPart(const std::string& font, const char* extension) const {
  // Without a resource manager the result is null, which MotionCount and FirstImageHeight turn
  // into 0.
  CResMgr* art = objects_.textures.Images();
  return art ? art->GetAs<T>((font + extension).c_str()) : nullptr;
}

void RendererOverlayCanvas::Image(const std::string& name, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                  int angle, uint32_t argb, float depth, float u0, float v0, float u1, float v1) {
  CTexture* texture = objects_.textures.GetTexture(name.c_str(), false, fullSize_);
  FuncDrawRotatedBitmap(objects_.Renderer(), left, top, right, bottom, angle, depth, argb, texture, u0, v0, u1, v1);
}

void RendererOverlayCanvas::Flat(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t argb,
                                 float depth) {
  FuncDrawRotatedBitmap(objects_.Renderer(), left, top, right, bottom, 0, depth, argb,
                        objects_.textures.SharedTexture());
}

void RendererOverlayCanvas::Triangle(float x, float y, float s, uint32_t argb) {
  CRenderer* renderer = objects_.Renderer();
  if (!renderer) return;
  constexpr float kRhw = 0.0999f;
  const float r3 = std::sqrt(3.0f) * s;
  // The fourth corner repeats the second, so the quad has a triangle's outline. For x = 100, y =
  // 100, s = 10 the corners are (100, 80), (82.7, 110), (117.3, 110) and (82.7, 110) again.
  const float px[4] = {x, x - r3, x + r3, x - r3};
  const float py[4] = {y - 2.0f * s, y + s, y + s, y + s};
  RenderPrimQuad* quad = renderer->NewQuad();
  quad->texture = objects_.textures.SharedTexture();
  const float z = ProjectDepth(kRhw);
  for (int i = 0; i < 4; ++i) {
    TLVertex& v = quad->quad[i];
    v.x = px[i], v.y = py[i], v.z = z, v.rhw = kRhw;
    v.diffuse = argb;
    v.specular = 0xFF000000u;
    v.u = v.v = 0.0f;
  }
  renderer->AddPrim(quad, 0x201);
}

void RendererOverlayCanvas::Glyph(const std::string& font, int action, int motion, float x, float y, float zoom,
                                  uint32_t argb) {
  FuncDrawActMotion(objects_.Renderer(), x, y, FontPart<CActRes>(font, ".act"), FontPart<CSprRes>(font, ".spr"),
                    action, motion, zoom, 0, argb, 0x201);
}

int RendererOverlayCanvas::MotionCount(const std::string& font, int action) {
  const CActRes* act = FontPart<CActRes>(font, ".act");
  return act && action >= 0 ? act->GetMotionCount(static_cast<uint32_t>(action)) : 0;
}

int RendererOverlayCanvas::FirstImageHeight(const std::string& font) {
  const CSprRes* spr = FontPart<CSprRes>(font, ".spr");
  const SprImage* image = spr ? spr->GetImage(0, 0) : nullptr;
  // The stored height is doubled when halvedHeight is 1: a stored 20 then gives 40, and stays 20
  // when the flag is 0.
  return image ? image->height * (image->halvedHeight + 1) : 0;
}
