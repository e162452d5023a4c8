// The screenshots of both renderers: the back buffer as a BMP, as a JPEG, as a
// JPEG of a rectangle, and as a JPEG with the logo "scr_logo.bmp" stamped in
// the lower-right corner.
#include <algorithm>
#include <cstring>
#include <vector>

#include "3dlib/dx7/DeviceDX7.h"
#include "3dlib/dx9/DeviceDX9.h"
#include "3dlib/RenderStateCache.h"
#include "3dlib/dx7/RendererDX7.h"
#include "3dlib/dx9/RendererDX9.h"
#include "3dlib/ScreenshotFiles.h"
#include "3dlib/dx9/Texture9DX9.h"
#include "3dlib/TextureCache.h"
#include "platform/gfx/GfxTypes.h"
#include "resource/BitmapRes.h"
#include "resource/ResMgr.h"

namespace g = platform::gfx;

namespace {

constexpr const char* kLogoName = "scr_logo.bmp";

// A failed encoding arrives as an empty vector, which WriteScreenshotFile refuses, so it ends in
// false and no file is written.
bool WritePicture(const char* fileName, bool jpeg, int32_t width, int32_t height, const std::vector<uint8_t>& bgr) {
  if (!fileName) return false;
  std::vector<uint8_t> bytes = jpeg ? EncodeJpeg(width, height, bgr.data()) : EncodeBmp24(width, height, bgr.data());
  return WriteScreenshotFile(fileName, bytes);
}

// The rectangle cut to the screen; false when nothing is left.
bool ClipToScreen(DevRect& r, int32_t width, int32_t height) {
  // Works on the caller's rectangle in place. On a screen 800 wide, left -10 and right 50 become 0
  // and 50; left 900 and right 1000 become 900 and 800, which is empty and gives false.
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, width);
  r.bottom = std::min(r.bottom, height);
  return r.right > r.left && r.bottom > r.top;
}

}  // namespace

// ------------------------------------------------------------------ Direct3D 9

bool CRendererDX9::SaveBackBufferPicture(const char* fileName, bool jpeg, CTexture* logo, const DevRect* rect) {
  gfx9::Device* d = device_.Device();
  gfx9::Surface* back = device_.BackBuffer();
  if (!d || !back) return false;
  int32_t bw = static_cast<int32_t>(device_.ScreenWidth()), bh = static_cast<int32_t>(device_.ScreenHeight());
  // The logo is drawn into the back buffer itself before the pixels are read, so it stays there
  // after the picture is taken. Its lower-right corner sits on that of the rectangle, or of the
  // screen without one: a 64 x 32 logo on 800 x 600 starts at (736, 568).
  if (logo) {
    int32_t right = rect ? rect->right : bw, bottom = rect ? rect->bottom : bh;
    int32_t lw = static_cast<int32_t>(logo->GetWidth()), lh = static_cast<int32_t>(logo->GetHeight());
    RenderPrimQuad quad;
    quad.texture = logo;
    float x0 = static_cast<float>(right - lw), y0 = static_cast<float>(bottom - lh);
    float tw = logo->textureWidth ? static_cast<float>(logo->textureWidth) : 1.0f;
    float th = logo->textureHeight ? static_cast<float>(logo->textureHeight) : 1.0f;
    // Stops the quad at the edge of the image when the texture is larger: 100 pixels in a texture
    // 128 wide give u1 = 0.78125.
    float u1 = static_cast<float>(lw) / tw, v1 = static_cast<float>(lh) / th;
    const float xs[4] = {x0, x0 + static_cast<float>(lw), x0, x0 + static_cast<float>(lw)};
    const float ys[4] = {y0, y0, y0 + static_cast<float>(lh), y0 + static_cast<float>(lh)};
    const float us[4] = {0, u1, 0, u1}, vs[4] = {0, 0, v1, v1};
    for (int i = 0; i < 4; ++i) {
      TLVertex& v = quad.quad[i];
      v.x = xs[i];
      v.y = ys[i];
      v.z = 0.00001f;
      v.rhw = 0.99999f;
      v.diffuse = 0xFFFFFFFFu;
      v.specular = 0xFFFFFFFFu;
      v.u = us[i];
      v.v = vs[i];
    }
    // When the scene can't begin, the logo is left out and the picture is still taken.
    if (device_.BeginScene()) {
      RenderStateBlock block;
      // Saved before the changes and applied again after the draw, so that later drawing does not
      // inherit the logo's depth, fog and alpha settings.
      cache_.Save(block);
      cache_.SetRenderState(g::kRsZEnable, 0);
      cache_.SetRenderState(g::kRsFogEnable, 0);
      cache_.SetRenderState(g::kRsAlphaRef, 1);
      cache_.SetRenderState(g::kRsAlphaTestEnable, 1);
      cache_.SetRenderState(g::kRsAlphaBlendEnable, 1);
      DrawTextured(&quad);
      cache_.Apply(block);
      device_.EndScene();
    }
  }
  DevRect r = rect ? *rect : DevRect{0, 0, bw, bh};
  // A rectangle that reaches past the screen is refused here, not cut: left = -1 gives false. The
  // copy below relies on this, as it reads the surface without further bounds checks.
  if (r.left < 0 || r.top < 0 || r.right > bw || r.bottom > bh || r.Width() <= 0 || r.Height() <= 0) return false;
  gfx9::LockedRect locked;
  // The whole surface is locked, so rows and columns below are counted from the screen's corner
  // and not from the rectangle's. From here to UnlockRect there must be no early return, or the
  // surface would stay locked.
  if (Failed(back->LockRect(&locked, nullptr, gfx9::kLockReadOnly))) return false;
  int32_t bpp = BitsPerPixelOfFormat(device_.BackBufferDesc().format);
  // Packed at 3 bytes per pixel with no row padding, the layout both encoders expect.
  std::vector<uint8_t> bgr(static_cast<size_t>(r.Width()) * r.Height() * 3);
  for (int32_t y = 0; y < r.Height(); ++y) {
    // Rows are stepped by the pitch, which can be larger than the width times the bytes per pixel.
    const uint8_t* row = static_cast<const uint8_t*>(locked.bits) + static_cast<ptrdiff_t>(r.top + y) * locked.pitch;
    uint8_t* out = bgr.data() + static_cast<size_t>(y) * r.Width() * 3;
    for (int32_t x = 0; x < r.Width(); ++x) {
      uint32_t argb;
      // Formats that aren't 32 bits deep are read as 2-byte texels and widened to ARGB.
      if (bpp == 32) {
        std::memcpy(&argb, row + static_cast<size_t>(r.left + x) * 4, 4);
      } else {
        uint16_t t;
        std::memcpy(&t, row + static_cast<size_t>(r.left + x) * 2, 2);
        argb = g::TexelToArgb(static_cast<g::Format>(device_.BackBufferDesc().format), t);
      }
      // Lowest byte first gives blue, green, red: 0xFF336699 is stored as 0x99, 0x66, 0x33.
      out[x * 3] = static_cast<uint8_t>(argb);
      out[x * 3 + 1] = static_cast<uint8_t>(argb >> 8);
      out[x * 3 + 2] = static_cast<uint8_t>(argb >> 16);
    }
  }
  // The pixels are copied by now, so the surface is released before the slower encoding and file
  // writing.
  back->UnlockRect();
  return WritePicture(fileName, jpeg, r.Width(), r.Height(), bgr);
}

namespace {

// A temporary texture of a logo image, deleted with the object.
struct LogoTexture {
  LogoTexture(TextureCache* textures, const void* logo) {
    // The untyped pointer must really be a CBitmapRes; nothing checks it. When the cache, the
    // bitmap or its pixels are missing, texture stays null and the picture is saved without a
    // logo.
    auto* bitmap = static_cast<const CBitmapRes*>(logo);
    if (!textures || !bitmap || !bitmap->GetPixels()) return;
    texture = textures->CreateTexture(static_cast<uint32_t>(bitmap->GetWidth()),
                                      static_cast<uint32_t>(bitmap->GetHeight()), bitmap->GetPixels(),
                                      bitmap->HasAlpha() ? 1 : 0, false, true, false, false);
  }
  // This texture belongs to the object, unlike the one SaveScreenShotLogo gets by name, which is
  // not deleted there.
  ~LogoTexture() { delete texture; }
  CTexture* texture = nullptr;
};

}  // namespace

bool CRendererDX9::SaveScreenShot(const char* fileName, const void* logo) {
  // Kept in a local so that the texture lives until the picture has been drawn and read.
  LogoTexture texture(textures_, logo);
  return SaveBackBufferPicture(fileName, false, texture.texture, nullptr);
}

bool CRendererDX9::SaveScreenShot2(const char* fileName, const void* logo) {
  LogoTexture texture(textures_, logo);
  return SaveBackBufferPicture(fileName, true, texture.texture, nullptr);
}

bool CRendererDX9::SaveScreenShotRect(const char* fileName, int32_t left, int32_t top, int32_t right,
                                      int32_t bottom) {
  DevRect r{left, top, right, bottom};
  return SaveBackBufferPicture(fileName, true, nullptr, &r);
}

bool CRendererDX9::SaveScreenShotLogo(const char* fileName) {
  // A null logo still gives a plain picture here, whereas the DirectDraw version returns false.
  CTexture* logo = textures_ ? textures_->GetTexture(kLogoName) : nullptr;
  return SaveBackBufferPicture(fileName, true, logo, nullptr);
}

// ------------------------------------------------------------------ DirectDraw 7

bool CRendererDX7::CopyPicture(const DevRect& rect, const uint32_t* logo, int32_t logoWidth, int32_t logoHeight,
                               std::vector<uint8_t>& bgr) {
  // Needs the back buffer locked and a rectangle already cut to the screen, since neither
  // coordinate is checked again. The logo is blended into the copy only, so the screen is left
  // unchanged.
  const uint8_t* bits = lockedBits_;
  int32_t pitch = lockedPitch_, bpp = lockedBitsPerPixel_;
  if (!bits || (bpp != 32 && bpp != 16)) return false;
  const int32_t sw = deviceWidth_, sh = deviceHeight_;
  // Measured from the screen's corner, not the rectangle's. A logo wider than the screen gives a
  // negative lx and shows its right part: 1000 on 800 gives -200, so column 0 takes logo column
  // 200.
  const int32_t lx = sw - logoWidth, ly = sh - logoHeight;
  const uint32_t magenta16 = device_.MakeColor16(255, 0, 255);
  bgr.assign(static_cast<size_t>(rect.Width()) * rect.Height() * 3, 0);
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    const uint8_t* row = bits + static_cast<ptrdiff_t>(y) * pitch;
    uint8_t* out = bgr.data() + static_cast<size_t>(y - rect.top) * rect.Width() * 3;
    for (int32_t x = rect.left; x < rect.right; ++x) {
      uint8_t b, gr, r;
      if (bpp == 32) {
        const uint8_t* p = row + static_cast<size_t>(x) * 4;
        b = p[0];
        gr = p[1];
        r = p[2];
      } else {
        uint16_t t;
        std::memcpy(&t, row + static_cast<size_t>(x) * 2, 2);
        b = static_cast<uint8_t>(device_.GetBlue(t));
        gr = static_cast<uint8_t>(device_.GetGreen(t));
        r = static_cast<uint8_t>(device_.GetRed(t));
      }
      if (logo && x >= lx && y >= ly && x - lx < logoWidth && y - ly < logoHeight) {
        uint32_t p = logo[static_cast<size_t>(y - ly) * logoWidth + (x - lx)];
        // Magenta marks the see-through pixels of the logo, with the top byte ignored, so
        // 0x00FF00FF and 0xFFFF00FF both count. On a 16-bit screen the colours are compared after
        // conversion, so near shades that fall on the same 16-bit value are left out too.
        bool transparent = bpp == 32 ? (p & 0xFFFFFF) == 0xFF00FF
                                     : device_.MakeColor16((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) == magenta16;
        if (!transparent) {
          b = static_cast<uint8_t>(p);
          gr = static_cast<uint8_t>(p >> 8);
          r = static_cast<uint8_t>(p >> 16);
        }
      }
      // Offsets are relative to the rectangle: with left = 100, screen column 102 lands at byte 6
      // of its output row.
      uint8_t* o = out + static_cast<size_t>(x - rect.left) * 3;
      o[0] = b;
      o[1] = gr;
      o[2] = r;
    }
  }
  return true;
}

namespace {

struct LogoPixels {
  const uint32_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};

// The result borrows the bitmap's pixels, so the bitmap must outlive it. A null pointer gives a
// null image, which CopyPicture takes as no logo.
LogoPixels PixelsOf(const void* logo) {
  auto* bitmap = static_cast<const CBitmapRes*>(logo);
  if (!bitmap || !bitmap->GetPixels()) return {};
  return {bitmap->GetPixels(), bitmap->GetWidth(), bitmap->GetHeight()};
}

}  // namespace

bool CRendererDX7::SaveScreenShot(const char* fileName, const void* logo) {
  if (!LockBackBuffer()) return false;
  LogoPixels l = PixelsOf(logo);
  DevRect whole{0, 0, deviceWidth_, deviceHeight_};
  std::vector<uint8_t> bgr;
  // The outcome is kept in ok instead of returning, so that the unlock below also runs after a
  // failure.
  bool ok = ClipToScreen(whole, deviceWidth_, deviceHeight_) && CopyPicture(whole, l.pixels, l.width, l.height, bgr);
  UnlockBackBuffer();
  // Encoded after the unlock, from the copy in bgr.
  return ok && WritePicture(fileName, false, whole.Width(), whole.Height(), bgr);
}

bool CRendererDX7::SaveScreenShot2(const char* fileName, const void* logo) {
  if (!LockBackBuffer()) return false;
  LogoPixels l = PixelsOf(logo);
  DevRect whole{0, 0, deviceWidth_, deviceHeight_};
  std::vector<uint8_t> bgr;
  // Same steps as SaveScreenShot; only the JPEG flag at the end differs.
  bool ok = ClipToScreen(whole, deviceWidth_, deviceHeight_) && CopyPicture(whole, l.pixels, l.width, l.height, bgr);
  UnlockBackBuffer();
  return ok && WritePicture(fileName, true, whole.Width(), whole.Height(), bgr);
}

bool CRendererDX7::SaveScreenShotRect(const char* fileName, int32_t left, int32_t top, int32_t right,
                                      int32_t bottom) {
  if (!LockBackBuffer()) return false;
  DevRect r{left, top, right, bottom};
  std::vector<uint8_t> bgr;
  // Cut to the screen, where the Direct3D 9 version refuses: (-20, 10, 100, 50) is saved as a
  // picture of 100 x 40.
  bool ok = ClipToScreen(r, deviceWidth_, deviceHeight_) && CopyPicture(r, nullptr, 0, 0, bgr);
  UnlockBackBuffer();
  return ok && WritePicture(fileName, true, r.Width(), r.Height(), bgr);
}

bool CRendererDX7::SaveScreenShotLogo(const char* fileName) {
  CResMgr* art = textures_ ? textures_->Images() : nullptr;
  auto* logo = art ? art->GetAs<CBitmapRes>(kLogoName) : nullptr;
  // The logo is required here: without it no picture is taken.
  if (!logo) return false;
  return SaveScreenShot2(fileName, logo);
}
