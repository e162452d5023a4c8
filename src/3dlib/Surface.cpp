/*
 * Expands run-length coded sprites into 16-bit texels and does the device-independent work of
 * CTexture: image size, name, use count, time stamp and screen quads. The draw calls all end in
 * QueueQuad, differing in colour and in how many texels they show, and the quad goes to the
 * renderer of the texture's maker. Texture coordinates are fractions of textureWidth and
 * textureHeight, so those must be set before drawing.
 */
#include "3dlib/Surface.h"

#include "3dlib/RenderSystem.h"

#include <algorithm>
#include <cstring>

#include "3dlib/Renderer.h"
#include "platform/Clock.h"

// With a width of 5, the bytes 5, 0, 3, 7 give palette[5], three transparent texels and
// palette[7], and 4 is returned. The zero byte's own pixel is the first of its run, so only n - 1
// stay pending.
size_t DecodeSpriteRle(const SpriteRleImage& image, const uint32_t* palette, uint8_t* destination, int32_t pitch) {
  size_t pos = 0;
  uint32_t pending = 0;  // transparent pixels still to write
  for (int32_t y = 0; y < image.height; ++y) {
    uint8_t* row = destination + static_cast<ptrdiff_t>(y) * pitch;
    for (int32_t x = 0; x < image.width; ++x) {
      uint16_t texel = 0;
      if (pending > 0) {
        --pending;
      } else if (image.data && pos < image.size) {
        uint8_t b = image.data[pos++];
        if (b != 0) {
          texel = palette ? static_cast<uint16_t>(palette[b]) : 0;
        } else {
          uint8_t n = pos < image.size ? image.data[pos++] : 1;
          pending = n > 0 ? n - 1u : 0u;
        }
      }
      std::memcpy(row + static_cast<size_t>(x) * 2, &texel, 2);
    }
  }
  return pos;
}

// A 300-pixel side on a 256-texel texture becomes 150, not 256.
void CTexture::SetImageSize(uint32_t width, uint32_t height) {
  imageWidth = width;
  while (imageWidth > textureWidth && imageWidth > 0) imageWidth /= 2;
  imageHeight = height;
  while (imageHeight > textureHeight && imageHeight > 0) imageHeight /= 2;
}

void CTexture::Pin() {
  lastUse = platform::GetTickMs();
  ++useCount;
}

int32_t CTexture::Unpin() { return --useCount; }

void CTexture::Touch() { lastUse = platform::GetTickMs(); }

void CTexture::SetName(const char* text) {
  // Clearing the whole field first keeps its last byte 0, which strncpy alone would not ensure for
  // a long name. Null leaves an empty name.
  std::memset(name, 0, sizeof(name));
  if (text) std::strncpy(name, text, sizeof(name) - 1);
}

void CTexture::QueueQuad(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color, int32_t uExtent,
                         int32_t vExtent) {
  CRenderer* renderer = maker_ ? maker_->Renderer() : nullptr;
  if (!renderer) return;
  RenderPrimQuad* quad = renderer->NewQuad();
  quad->texture = this;
  // A side of 0 counts as 1 to avoid dividing by zero.
  float w = textureWidth ? static_cast<float>(textureWidth) : 1.0f;
  float h = textureHeight ? static_cast<float>(textureHeight) : 1.0f;
  const float offsetU = renderer->TexelOffsetU(), offsetV = renderer->TexelOffsetV();
  float uLeft = offsetU / w, vTop = offsetV / h;
  float uRight = (static_cast<float>(uExtent) + offsetU) / w, vBottom = (static_cast<float>(vExtent) + offsetV) / h;
  float xs[4] = {float(x), float(x + width), float(x), float(x + width)};
  float ys[4] = {float(y), float(y), float(y + height), float(y + height)};
  float us[4] = {uLeft, uRight, uLeft, uRight};
  float vs[4] = {vTop, vTop, vBottom, vBottom};
  for (int i = 0; i < 4; ++i) {
    TLVertex& v = quad->quad[i];
    v.x = xs[i];
    v.y = ys[i];
    v.z = 0.00001f;
    v.rhw = 0.99999f;
    v.diffuse = color;
    v.specular = 0xFFFFFFFFu;
    v.u = us[i];
    v.v = vs[i];
  }
  renderer->AddPrim(quad, 0x201);
}

void CTexture::DrawImage(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) {
  QueueQuad(x, y, width, height, color, width, height);
}

void CTexture::DrawImage2(int32_t x, int32_t y, int32_t width, int32_t height) {
  DrawImageColored(x, y, width, height, 0xFFFFFFFFu);
}

void CTexture::DrawImageColored(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) {
  QueueQuad(x, y, width, height, color, static_cast<int32_t>(imageWidth), static_cast<int32_t>(imageHeight));
}
