/*
 * Turns requests for images and solid boxes into quads on a window's primitive list. Each builder
 * asks Screen() afresh, takes a quad from the renderer, sets its texture, has SetCorners fill the
 * four vertices and only then appends it to prims_, so a request that fails on the way appends
 * nothing. Positions are in window pixels; texture coordinates are texels plus the renderer's
 * offset, divided by the texture's size.
 */
#include "ui/core/UIRPData.h"

#include <algorithm>

#include "3dlib/RenderPrim.h"
#include "3dlib/Surface.h"
#include "ui/core/WindowContext.h"

// Defined here because the header only forward-declares CTexture and delete needs the complete
// type.
UIRPData::~UIRPData() { delete texture_; }

void UIRPData::SetCorners(RenderPrimQuad* quad, float left, float top, float right, float bottom, float u0, float v0,
                          float u1, float v1, uint32_t colour) {
  // Entry i of the four tables describes one corner: i = 1 is (right, top) with (u1, v0). Reorder
  // them only together, or the image no longer matches its box.
  const float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
  const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    TLVertex& v = quad->quad[i];
    v.x = xs[i];
    v.y = ys[i];
    v.z = kWindowQuadZ;
    v.rhw = kWindowQuadRhw;
    v.diffuse = colour;
    v.specular = 0xFF000000u;
    v.u = us[i];
    v.v = vs[i];
  }
}

void UIRPData::AddTextureQuad(int x, int y, CTexture* texture, uint32_t colour, int width, int height, bool stretch) {
  if (!texture) return;
  if (stretch) {
    AddTextureQuadStretched(x, y, texture, colour, width, height);
    return;
  }
  ui::ScreenRenderer* screen = Screen();
  RenderPrimQuad* quad = screen ? screen->NewQuad() : nullptr;
  if (!quad) return;
  int imageWidth = int(texture->imageWidth), imageHeight = int(texture->imageHeight);
  int w = width ? width : imageWidth, h = height ? height : imageHeight;
  // A texture size of 0 counts as 1, which keeps the divisions below finite.
  float tw = texture->textureWidth ? float(texture->textureWidth) : 1.0f;
  float th = texture->textureHeight ? float(texture->textureHeight) : 1.0f;
  float ou = screen->TexelOffsetU(), ov = screen->TexelOffsetV();
  quad->texture = texture;
  // For an image 24 wide, width 0 gives a box of 24, width 10 shows texels 0 to 10, and width 40
  // stretches all 24 texels over 40 pixels.
  SetCorners(quad, float(x), float(y), float(x + w), float(y + h), ou / tw, ov / th,
             (float(std::min(imageWidth, w)) + ou) / tw, (float(std::min(imageHeight, h)) + ov) / th, colour);
  prims_.push_back(quad);
}

void UIRPData::AddTextureQuadStretched(int x, int y, CTexture* texture, uint32_t colour, int width, int height) {
  if (!texture) return;
  ui::ScreenRenderer* screen = Screen();
  RenderPrimQuad* quad = screen ? screen->NewQuad() : nullptr;
  if (!quad) return;
  float tw = texture->textureWidth ? float(texture->textureWidth) : 1.0f;
  float th = texture->textureHeight ? float(texture->textureHeight) : 1.0f;
  float ou = screen->TexelOffsetU(), ov = screen->TexelOffsetV();
  quad->texture = texture;
  // Unlike AddTextureQuad, a width or height of 0 is not replaced by the image's size here; it
  // gives an empty box.
  SetCorners(quad, float(x), float(y), float(x + width), float(y + height), ou / tw, ov / th,
             (float(texture->imageWidth) + ou) / tw, (float(texture->imageHeight) + ov) / th, colour);
  prims_.push_back(quad);
}

void UIRPData::AddTextureQuadUV(int x, int y, CTexture* texture, int left, int top, int right, int bottom,
                                uint32_t colour) {
  ui::ScreenRenderer* screen = Screen();
  if (!screen) return;
  if (!texture) texture = screen->SharedTexture();
  RenderPrimQuad* quad = screen->NewQuad();
  if (!quad) return;
  float tw = texture && texture->textureWidth ? float(texture->textureWidth) : 1.0f;
  float th = texture && texture->textureHeight ? float(texture->textureHeight) : 1.0f;
  float ou = screen->TexelOffsetU(), ov = screen->TexelOffsetV();
  quad->texture = texture;
  // Source columns 8 to 24 drawn at x = 100 end at x = 116, so one texel covers one pixel.
  SetCorners(quad, float(x), float(y), float(x + right - left), float(y + bottom - top), (float(left) + ou) / tw,
             (float(top) + ov) / th, (float(right) + ou) / tw, (float(bottom) + ov) / th, colour);
  prims_.push_back(quad);
}

void UIRPData::AddImageQuad(int x, int y, const std::string& name, uint32_t colour, int width, int height) {
  ui::ScreenRenderer* screen = Screen();
  if (!screen) return;
  AddTextureQuad(x, y, screen->GetTexture(name), colour, width, height, false);
}

void UIRPData::SetSolidQuad(int width, int height, uint32_t colour) {
  // Cleared before the renderer is asked, so without a quad the list ends up empty instead of
  // keeping old content.
  prims_.clear();
  ui::ScreenRenderer* screen = Screen();
  RenderPrimQuad* quad = screen ? screen->NewQuad() : nullptr;
  if (!quad) return;
  quad->texture = nullptr;
  SetCorners(quad, 0.0f, 0.0f, float(width), float(height), 0.0f, 0.0f, 0.0f, 0.0f, colour);
  prims_.push_back(quad);
}

void UIRPData::ReleaseTexture() {
  delete texture_;
  // Reset so that the destructor or a second release does not delete the same texture again.
  texture_ = nullptr;
}
