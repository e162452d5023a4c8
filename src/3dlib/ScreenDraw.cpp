/*
 * Turns rectangles, four-point quads and thick lines into four screen-space vertices and hands
 * them to the renderer as one quad each. The rectangle functions get their corners from
 * RectCorners, and all paths end in Queue, which fills a quad from NewQuad and passes it on with
 * AddPrim. Corners run top left, top right, bottom left, bottom right, and callers of
 * DrawQuadPoints have to keep to that order for the texture to sit upright. With a null renderer
 * nothing is queued.
 */
#include "3dlib/ScreenDraw.h"

#include <bit>
#include <cmath>

#include "math/Math3d.h"
#include "3dlib/Renderer.h"
#include "3dlib/Surface.h"

namespace {

// Given as bit patterns so that the constants are exactly these floats.
const float kRectZ = std::bit_cast<float>(0x358637BDu);    // 0.000001
const float kRectRhw = std::bit_cast<float>(0x3F7FFFEFu);  // 0.999999

CTexture* OrShared(CRenderer* renderer, CTexture* texture) {
  // Without a renderer a null texture stays null; Queue then returns before using it.
  return texture || !renderer ? texture : renderer->SharedTexture();
}

struct Corner {
  float x, y, u, v;
};

void Queue(CRenderer* renderer, const Corner (&c)[4], float z, float rhw, uint32_t color, CTexture* texture,
           int32_t srcBlend, int32_t destBlend, int32_t flags) {
  if (!renderer) return;
  RenderPrimQuad* quad = renderer->NewQuad();
  quad->texture = texture;
  quad->srcBlend = srcBlend;
  quad->destBlend = destBlend;
  for (int i = 0; i < 4; ++i) {
    TLVertex& v = quad->quad[i];
    v.x = c[i].x;
    v.y = c[i].y;
    v.z = z;
    v.rhw = rhw;
    v.diffuse = color;
    v.u = c[i].u;
    v.v = c[i].v;
  }
  renderer->AddPrim(quad, flags);
}

void RectCorners(float x, float y, float w, float h, float uL, float vT, float uR, float vB, Corner (&c)[4]) {
  c[0] = {x, y, uL, vT};
  c[1] = {x + w, y, uR, vT};
  c[2] = {x, y + h, uL, vB};
  c[3] = {x + w, y + h, uR, vB};
}

// The unit normal of a segment; false for a segment of length 0.
bool SegmentNormal(float x0, float y0, float x1, float y1, float* nx, float* ny, float* length) {
  float dx = x1 - x0, dy = y1 - y0;
  float len = std::sqrt(dx * dx + dy * dy);
  if (len == 0.0f) return false;
  // acos only covers 0 to pi, so a segment with negative dy is mirrored to 2 pi - angle; the
  // quarter turn added next gives the normal. From (0, 0) to (0, -10) the angle is 1.5708, becomes
  // 4.7124, then about 6.2832: a normal of about (1, 0).
  float angle = std::acos(dx / len);
  if (dy / len < 0.0f) angle = 6.283184f - angle;
  angle += 1.570796f;
  *nx = CosF(angle);
  *ny = SinF(angle);
  *length = len;
  return true;
}

}  // namespace

void DrawSolidRect(CRenderer* renderer, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) {
  // The top byte is the alpha: 0x00FFFFFF queues nothing, 0x01000000 is the lowest value that
  // does.
  if (color < 0x01000000u) return;
  Corner c[4];
  RectCorners(float(x), float(y), float(width), float(height), 0, 0, 0, 0, c);
  Queue(renderer, c, kRectZ, kRectRhw, color, OrShared(renderer, nullptr), 0, 0, 0x201);
}

void DrawSolidRectBlended(CRenderer* renderer, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) {
  if (color < 0x01000000u) return;
  Corner c[4];
  RectCorners(float(x), float(y), float(width), float(height), 0, 0, 0, 0, c);
  Queue(renderer, c, kRectZ, 0.000001f, color, OrShared(renderer, nullptr), 5, 6, 0x205);
}

void DrawTexturedRect(CRenderer* renderer, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color, CTexture* texture) {
  DrawTexturedRectUV(renderer, x, y, width, height, color, 0.0f, 0.0f, 1.0f, 1.0f, texture);
}

void DrawTexturedRectUV(CRenderer* renderer, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color, float uLeft, float vTop,
                        float uRight, float vBottom, CTexture* texture) {
  if (color < 0x01000000u) return;
  Corner c[4];
  RectCorners(float(x), float(y), float(width), float(height), uLeft, vTop, uRight, vBottom, c);
  Queue(renderer, c, kRectZ, kRectRhw, color, OrShared(renderer, texture), 0, 0, 0x201);
}

void DrawTextureImage(CRenderer* renderer, float x, float y, float width, float height, uint32_t color, CTexture* texture) {
  if (color < 0x01000000u) return;
  texture = OrShared(renderer, texture);
  float sw = 1.0f, sh = 1.0f, iw = 1.0f, ih = 1.0f;
  if (texture) {
    // The texture can be larger than the image in it, so coordinates are divided by the texture's
    // size: an image 100 wide in a texture 128 wide, with an offset of 0.5, runs from 0.5 / 128 to
    // 100.5 / 128. A size of 0 is taken as 1 to keep the division defined.
    sw = texture->textureWidth ? float(texture->textureWidth) : 1.0f;
    sh = texture->textureHeight ? float(texture->textureHeight) : 1.0f;
    iw = float(texture->GetWidth());
    ih = float(texture->GetHeight());
  }
  const float ou = renderer ? renderer->TexelOffsetU() : 0.5f, ov = renderer ? renderer->TexelOffsetV() : 0.5f;
  Corner c[4];
  RectCorners(x, y, width, height, ou / sw, ov / sh, (iw + ou) / sw, (ih + ov) / sh, c);
  Queue(renderer, c, kRectZ, kRectRhw, color, texture, 0, 0, 0x201);
}

void DrawQuadPoints(CRenderer* renderer, float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                    CTexture* texture, uint32_t color) {
  Corner c[4] = {{x0, y0, 0, 0}, {x1, y1, 1, 0}, {x2, y2, 0, 1}, {x3, y3, 1, 1}};
  // Unlike the rectangles, this passes a null texture on as it is and also queues colours with an
  // alpha of 0.
  Queue(renderer, c, 0.8f, 1.0f, color, texture, 2, 4, 0x201);
}

void DrawThickLine(CRenderer* renderer, float x0, float y0, float x1, float y1, int32_t halfWidth, CTexture* texture, uint32_t color) {
  float nx, ny, length;
  if (!SegmentNormal(x0, y0, x1, y1, &nx, &ny, &length)) return;
  // The offset goes to both sides of the segment: from (0, 0) to (10, 0) with halfWidth 2 it is
  // about (0, 2), and the quad spans y from -2 to 2.
  float ox = float(halfWidth) * nx, oy = float(halfWidth) * ny;
  DrawQuadPoints(renderer, x0 - ox, y0 - oy, x0 + ox, y0 + oy, x1 - ox, y1 - oy, x1 + ox, y1 + oy, texture, color);
}
