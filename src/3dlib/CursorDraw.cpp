/*
 * Turns sprite motions and bitmaps into textured screen quads, and builds two kinds of text:
 * letters for a player id and free screenshot names. Both draw functions work out four corners in
 * the order top left, top right, bottom left, bottom right, fill them through SetVertex and queue
 * the quad with AddPrim. Positions and texture coordinates must keep that same order, or the image
 * is twisted.
 */
#include "3dlib/CursorDraw.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "math/Math3d.h"
#include "3dlib/RenderPrim.h"
#include "3dlib/Renderer.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/Surface.h"
#include "3dlib/TextureAtlas.h"
#include "platform/FileSystem.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"

namespace {

// The fixed depth and rhw of every sprite clip; the bitmap function takes its rhw from the caller
// and derives the depth from it.
constexpr float kQuadZ = 0.000001f;
constexpr float kQuadRhw = 0.9999990f;

void SetVertex(TLVertex& v, float x, float y, float z, float rhw, uint32_t colour, float u, float tv) {
  v.x = x;
  v.y = y;
  v.z = z;
  v.rhw = rhw;
  v.diffuse = colour;
  v.specular = 0xFF000000u;
  v.u = u;
  v.v = tv;
}

// Both slashes are replaced as well, so a text cannot add a folder to the path: "a/b:c" becomes
// "a_b_c".
std::string SafeFileName(std::string name) {
  for (char& c : name) {
    switch (c) {
      case '"':
      case '*':
      case '/':
      case ':':
      case '<':
      case '>':
      case '?':
      case '\\':
      case '|': c = '_'; break;
      default: break;
    }
  }
  return name;
}

}  // namespace

void FuncDrawActMotion(CRenderer* renderer, float x, float y, const CActRes* act, const CSprRes* spr, int action,
                       int motion, float zoom, int angle, uint32_t colour, int32_t listFlags) {
  if (!renderer || !act || !spr) return;
  const ActMotion& m = act->GetMotion(static_cast<uint32_t>(action), static_cast<uint32_t>(motion));
  // Texture coordinates of the last indexed clip (all 0 at first).
  AtlasCell cell;
  for (const ActClip& clip : m.clips) {
    // An index of -1 marks a clip without an image.
    if (clip.spriteIndex == -1) continue;
    const SprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
    if (!image) continue;
    // Counts a halved image at its full size, so the clip covers the same area either way: 20
    // stored pixels with halvedWidth 1 give 40.
    float fullWidth = static_cast<float>(image->width * (image->halvedWidth + 1));
    float fullHeight = static_cast<float>(image->height * (image->halvedHeight + 1));
    float left = static_cast<float>(clip.x) * zoom * clip.zoomX;
    // The right edge is the last pixel, not the one after it: x -10 and width 20 at zoom 1 give
    // -10 to 9. Zoom scales the offset too, so the clips of a motion keep their places relative to
    // each other.
    float right = (static_cast<float>(clip.x) + fullWidth - 1.0f) * zoom * clip.zoomX;
    float top = static_cast<float>(clip.y) * zoom * clip.zoomY;
    float bottom = (static_cast<float>(clip.y) + fullHeight - 1.0f) * zoom * clip.zoomY;
    CTexture* texture = nullptr;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    if (clip.spriteType == CSprRes::kRgba) {
      texture = TextureOfResTexture(image->texture.get());
      if (!texture) continue;
      // The whole image of the texture.
      u1 = texture->textureWidth ? static_cast<float>(texture->imageWidth) / static_cast<float>(texture->textureWidth)
                                 : 1.0f;
      v1 = texture->textureHeight
               ? static_cast<float>(texture->imageHeight) / static_cast<float>(texture->textureHeight)
               : 1.0f;
    } else {
      TextureAtlas& atlas = renderer->Atlas();
      texture = atlas.Find(image, spr->GetPalette(), &cell);
      // Inserted only when the lookup misses; either call fills the cell. A clip that gets no
      // texture is left out and the others are still drawn.
      if (!texture) texture = atlas.Insert(image, spr->GetPalette(), &cell);
      if (!texture) continue;
      u0 = cell.uMin;
      v0 = cell.vMin;
      u1 = cell.uMax;
      v1 = cell.vMax;
    }
    float px[4], py[4];
    if (angle == 0) {
      // Swapping the edges while u stays as it is mirrors the image in place: with edges -10 and
      // 9, the image's left side lands at 9.
      if (clip.flags & 1) std::swap(left, right);
      const float cx[4] = {left, right, left, right}, cy[4] = {top, top, bottom, bottom};
      for (int i = 0; i < 4; ++i) {
        px[i] = x + cx[i];
        py[i] = y + cy[i];
      }
    } else {
      // Turns about the point (x, y), not the clip's own centre, so all clips turn as one. At 90
      // degrees the corner (10, 0) lands at (x, y + 10).
      float c = CosDeg(angle), s = SinDeg(angle);
      const float cx[4] = {left, right, left, right}, cy[4] = {top, top, bottom, bottom};
      for (int i = 0; i < 4; ++i) {
        px[i] = x + c * cx[i] - s * cy[i];
        py[i] = y + s * cx[i] + c * cy[i];
      }
    }
    RenderPrimQuad* quad = renderer->NewQuad();
    quad->texture = texture;
    const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) SetVertex(quad->quad[i], px[i] + 0.5f, py[i] + 0.5f, kQuadZ, kQuadRhw, colour, us[i], vs[i]);
    renderer->AddPrim(quad, listFlags);
  }
}

// Turns the rectangle about its own centre. The returned quad is already queued, and null comes
// back only without a renderer.
RenderPrimQuad* FuncDrawRotatedBitmap(CRenderer* renderer, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                      int angle, float rhw, uint32_t colour, CTexture* texture, float uLeft, float vTop,
                                      float uRight, float vBottom) {
  if (!renderer) return nullptr;
  float fl = static_cast<float>(left), ft = static_cast<float>(top);
  float fr = static_cast<float>(right), fb = static_cast<float>(bottom);
  float px[4] = {fl, fr, fl, fr}, py[4] = {ft, ft, fb, fb};
  if (angle != 0) {
    // A rectangle from (0, 0) to (20, 10) has its centre at (10, 5); at 90 degrees its top left
    // corner moves to (15, -5).
    float mx = (fl + fr) / 2.0f, my = (ft + fb) / 2.0f;
    float c = CosDeg(angle), s = SinDeg(angle);
    for (int i = 0; i < 4; ++i) {
      float dx = px[i] - mx, dy = py[i] - my;
      px[i] = mx + c * dx - s * dy;
      py[i] = my + s * dx + c * dy;
    }
  }
  // The caller's u and v are fractions of the image, which may fill only part of its texture: 100
  // of 128 pixels turn a u of 1 into 0.78125. Without a texture or its sizes they pass unscaled.
  float su = 1.0f, sv = 1.0f;
  if (texture && texture->textureWidth && texture->textureHeight) {
    su = static_cast<float>(texture->imageWidth) / static_cast<float>(texture->textureWidth);
    sv = static_cast<float>(texture->imageHeight) / static_cast<float>(texture->textureHeight);
  }
  RenderPrimQuad* quad = renderer->NewQuad();
  quad->texture = texture;
  float z = ProjectDepth(rhw);
  const float us[4] = {uLeft * su, uRight * su, uLeft * su, uRight * su};
  const float vs[4] = {vTop * sv, vTop * sv, vBottom * sv, vBottom * sv};
  for (int i = 0; i < 4; ++i) SetVertex(quad->quad[i], px[i], py[i], z, rhw, colour, us[i], vs[i]);
  renderer->AddPrim(quad, 0x201);
  return quad;
}

// Each decimal digit picks the letter at its place, so 105 gives "KHT". Id 0 gives an empty text,
// not "H".
std::string PlayerIdLetters(uint32_t id) {
  static const char kLetters[11] = "HKRNSTVWXZ";
  std::string digits = std::to_string(id);
  std::string out;
  for (char d : digits) out += kLetters[d - '0'];
  return id == 0 ? std::string() : out;
}

// The counter moves past every number tried, so the next call does not test them again: from 4,
// with 004 taken, it returns 005 and leaves 6. Nothing is created here, so the name stays free
// only until someone writes it.
std::string NextScreenshotName(const std::string& folder, const std::string& modeText,
                               const std::string& serverName, int32_t& counter) {
  std::string stem = folder + "\\" + SafeFileName(modeText) + "screen" + SafeFileName(serverName);
  for (;;) {
    char number[16];
    // Pads to three digits but does not cut longer numbers: 7 gives "007", 1000 gives "1000".
    std::snprintf(number, sizeof(number), "%03d", counter);
    ++counter;
    std::string name = stem + number + ".jpg";
    if (!platform::FileExists(name)) return name;
  }
}
