/*
 * Keeps a driver-managed DirectDraw texture in one of four texel kinds and converts pictures into
 * it. Create picks the surface format from the kind, and the later writes choose texel size and
 * packing from that same kind, not from the surface. CopyFromMemory and CopyRect lock a rectangle,
 * store texels, unlock, and then have UpdateMips redraw the smaller levels from the top one.
 * CopyFromMemory takes 32-bit pixels and thins out pictures larger than the surface, while
 * CopyRect takes sprites that are first decoded to 16-bit texels.
 */
#include "3dlib/dx7/Texture7DX7.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "3dlib/dx7/DeviceDX7.h"
#include "3dlib/DisplaySettings.h"
#include "shell/ErrorBox.h"
#include "platform/gfx/GfxTypes.h"

namespace {

// One source pixel (A8R8G8B8) as a texel of the kind: 0 A1R5G5B5, 1 A4R4G4B4
// (magenta, and with the key black, become transparent), 2 R5G6B5 (with the
// key, magenta leaves the texel as it was), 4 the pixel itself.
template <int Kind, bool Key>
inline void ConvertTexel(uint32_t p, uint8_t* to) {
  if constexpr (Kind == 0) {
    uint32_t v = ((p >> 9) & 0x7C00) | ((p >> 6) & 0x3E0) | ((p >> 3) & 0x1F) | ((p >> 16) & 0x8000);
    // Opaque magenta 0xFFFF00FF packs to 0xFC1F and is cleared; with its alpha bit off it is
    // transparent already. The black test runs on the packed value, so with the key a dark
    // 0xFF070707, whose channels all shift down to 0, becomes transparent as well.
    if (v == 0xFC1F || (Key && (v & 0x7FFF) == 0)) v = 0;
    const uint16_t t = static_cast<uint16_t>(v);
    std::memcpy(to, &t, 2);
  } else if constexpr (Kind == 1) {
    uint32_t v = ((p >> 16) & 0xF000) | ((p >> 12) & 0xF00) | ((p >> 8) & 0xF0) | ((p >> 4) & 0xF);
    // Only the colour nibbles are compared, so magenta is cleared whatever its alpha, and so are
    // near shades such as 0xFFF50AF3, which packs to 0xFF0F.
    if ((v & 0xFFF) == 0xF0F || (Key && (v & 0xFFF) == 0)) v = 0;
    const uint16_t t = static_cast<uint16_t>(v);
    std::memcpy(to, &t, 2);
  } else if constexpr (Kind == 2) {
    const uint32_t v = ((p >> 8) & 0xF800) | ((p >> 5) & 0x7E0) | ((p >> 3) & 0x1F);
    // This format has no alpha bit to clear, so a keyed pixel is simply not written.
    if (Key && v == 0xF81F) return;
    const uint16_t t = static_cast<uint16_t>(v);
    std::memcpy(to, &t, 2);
  } else {
    std::memcpy(to, &p, 4);
  }
}

// The rows of pixels (rowStep apart, every step-th pixel of a row) as texels of
// the kind. The kind and the key are chosen once, not at every texel, so that
// the common step of one runs as a plain loop, which is vectorised (the
// build's -O2 leaves loops scalar).
template <int Kind, bool Key>
[[gnu::optimize("tree-vectorize")]] void ConvertRows(const uint32_t* pixels, ptrdiff_t rowStep, int32_t step,
                                                     uint8_t* dst, int32_t pitch, int32_t width, int32_t height) {
  // Must agree with the number of bytes ConvertTexel stores for the kind, or neighbouring texels
  // would overlap or leave gaps.
  constexpr int bytes = Kind == 4 ? 4 : 2;
  for (int32_t j = 0; j < height; ++j) {
    // rowStep counts source pixels, while pitch counts bytes of the surface.
    const uint32_t* srow = pixels + j * rowStep;
    uint8_t* drow = dst + static_cast<ptrdiff_t>(j) * pitch;
    if (step == 1) {
      for (int32_t i = 0; i < width; ++i) ConvertTexel<Kind, Key>(srow[i], drow + i * bytes);
    } else {
      for (int32_t i = 0; i < width; ++i)
        ConvertTexel<Kind, Key>(srow[static_cast<ptrdiff_t>(i) * step], drow + i * bytes);
    }
  }
}

// Turns the run-time key into the template argument of the version above.
template <int Kind>
void ConvertRows(const uint32_t* pixels, ptrdiff_t rowStep, int32_t step, uint8_t* dst, int32_t pitch, int32_t width,
                 int32_t height, bool key) {
  if (key)
    ConvertRows<Kind, true>(pixels, rowStep, step, dst, pitch, width, height);
  else
    ConvertRows<Kind, false>(pixels, rowStep, step, dst, pitch, width, height);
}

}  // namespace

CTextureDX7::CTextureDX7(DeviceDX7* device) : device_(device) {
  textureWidth = textureHeight = imageWidth = imageHeight = 1;
  kind = 0;
}

CTextureDX7::CTextureDX7(DeviceDX7* device, uint32_t width, uint32_t height, int32_t newKind) : device_(device) {
  Create(width, height, newKind);
  // Records the size that was asked for; Create may have let the device change the texture's own
  // size.
  SetImageSize(width, height);
}

CTextureDX7::~CTextureDX7() { gfx7::SafeRelease(surface_); }

bool CTextureDX7::Create(uint32_t width, uint32_t height, int32_t newKind) {
  textureWidth = width;
  textureHeight = height;
  kind = newKind;
  if (device_) device_->GetTextureSize(&textureWidth, &textureHeight);
  // The old surface is given up before the checks below, so a refused kind or a failed creation
  // leaves the texture without a surface.
  gfx7::SafeRelease(surface_);
  if (newKind != 0 && newKind != 1 && newKind != 2 && newKind != 4) {
    ErrorBoxRoute::Or(device_ ? &device_->ErrorBoxes() : nullptr).Show("Create Texture::Unsupported pixelformat");
    return false;
  }
  if (!device_ || !device_->DirectDraw() || textureWidth == 0 || textureHeight == 0) return false;
  const gfx7::PixelFormat* found = device_->TextureFormat(newKind);
  if (!found) {
    ErrorBoxRoute::Or(device_ ? &device_->ErrorBoxes() : nullptr).Show("VFC 를 구동할 수 없는 비디오시스템입니다");
    return false;
  }
  const gfx7::PixelFormat& format = *found;
  gfx7::SurfaceDesc desc;
  desc.flags = gfx7::kSdCaps | gfx7::kSdHeight | gfx7::kSdWidth | gfx7::kSdPixelFormat | gfx7::kSdTextureStage |
               device_->TextureMipDescFlags();
  desc.caps = gfx7::kCapsTexture | device_->TextureMipCaps();
  desc.caps2 = gfx7::kCaps2TextureManage;
  desc.width = textureWidth;
  desc.height = textureHeight;
  desc.format = format;
  desc.textureStage = 0;
  // Without alpha, this kind marks transparency by colour key. Red and blue masks together give
  // 0xF81F for 5-6-5, the same value ConvertTexel tests.
  if (newKind == 2) {
    desc.flags |= gfx7::kSdCkSrcBlt;
    desc.colorKeyLow = desc.colorKeyHigh = format.rMask | format.bMask;
  }
  if (desc.flags & gfx7::kSdMipMapCount) {
    // Finds the smallest n of at least 1 for which 2 to the power n reaches the shorter side: 256
    // gives 8 levels, 100 gives 7, and 1 or 2 give 1. The limit of 31 keeps the shift within 32
    // bits.
    uint32_t smaller = std::min(textureWidth, textureHeight);
    uint32_t n = 1;
    while ((1u << n) < smaller && n < 31) ++n;
    desc.mipMapCount = n;
  }
  return Succeeded(device_->DirectDraw()->CreateSurface(&desc, &surface_)) && surface_;
}

SurfaceLock CTextureDX7::Lock() {
  SurfaceLock lock;
  if (!surface_) return lock;
  gfx7::SurfaceDesc desc;
  if (Failed(surface_->Lock(nullptr, &desc, gfx7::kLockWait))) return lock;
  lock.locked = 1;
  lock.bits = static_cast<uint8_t*>(desc.surface);
  lock.pitch = desc.pitch;
  lock.width = static_cast<int32_t>(desc.width);
  lock.height = static_cast<int32_t>(desc.height);
  lock.bitsPerPixel = static_cast<int32_t>(desc.format.bitCount);
  return lock;
}

void CTextureDX7::Unlock() {
  if (surface_) surface_->Unlock(nullptr);
}

bool CTextureDX7::GetDC(PixelView* dc) { return surface_ && dc && Succeeded(surface_->GetDC(dc)); }

void CTextureDX7::ReleaseDC(const PixelView&) {
  if (surface_) surface_->ReleaseDC();
}

void CTextureDX7::CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels,
                                 bool key, int32_t pitch) {
  // The picture's full size is recorded before any thinning, and even when there is no surface.
  // Negative sizes become 0, since the cast would turn them into huge ones.
  SetImageSize(static_cast<uint32_t>(std::max(width, 0)), static_cast<uint32_t>(std::max(height, 0)));
  keyFlag = key ? 1 : 0;
  if (!surface_ || !pixels || width <= 0 || height <= 0) return;
  gfx7::SurfaceDesc desc;
  if (Failed(surface_->GetSurfaceDesc(&desc))) return;
  int32_t srcPitch = pitch == 0 ? width : pitch;
  // The smallest whole step that makes the picture fit: 300 pixels on a surface of 128 try 2 (150,
  // too large) and then 3 (100, fits). Each axis has its own step.
  auto step = [](int32_t size, uint32_t surfaceSize) {
    if (static_cast<uint32_t>(size) <= surfaceSize) return 1;
    int32_t s = 2;
    while (static_cast<uint32_t>(size / s) > surfaceSize) ++s;
    return s;
  };
  int32_t sx = step(width, desc.width), sy = step(height, desc.height);
  // The target position shrinks by the same steps as the size, so a thinned picture keeps its
  // place in proportion.
  x /= sx;
  y /= sy;
  width /= sx;
  height /= sy;
  if (width == 0 || height == 0) return;
  DevRect r{x, y, x + width, y + height};
  gfx7::SurfaceDesc locked;
  if (Failed(surface_->Lock(&r, &locked, gfx7::kLockWait | gfx7::kLockWriteOnly))) return;
  uint8_t* dst = static_cast<uint8_t*>(locked.surface);
  // Skips sy source rows for each texel row. A 512 x 512 picture on a 256 x 256 surface thus takes
  // every second pixel of every second row, with no averaging.
  const ptrdiff_t rowStep = static_cast<ptrdiff_t>(sy) * srcPitch;
  switch (kind) {
    case 0: ConvertRows<0>(pixels, rowStep, sx, dst, locked.pitch, width, height, key); break;
    case 1: ConvertRows<1>(pixels, rowStep, sx, dst, locked.pitch, width, height, key); break;
    case 2: ConvertRows<2>(pixels, rowStep, sx, dst, locked.pitch, width, height, key); break;
    case 4: ConvertRows<4>(pixels, rowStep, sx, dst, locked.pitch, width, height, key); break;
    default: break;
  }
  // Unlocked before the mip levels are redrawn, because those blits read this surface.
  surface_->Unlock(&r);
  UpdateMips(DevRect{0, 0, static_cast<int32_t>(textureWidth), static_cast<int32_t>(textureHeight)});
}

void CTextureDX7::ColorFill(const DevRect* rect, uint32_t argb) {
  if (!surface_) return;
  // The colour in the texture's own format (a fill of a 32-bit texture keeps the colour).
  platform::gfx::Format format = kind == 4   ? platform::gfx::kFmtA8R8G8B8
                                 : kind == 1 ? platform::gfx::kFmtA4R4G4B4
                                 : kind == 2 ? platform::gfx::kFmtR5G6B5
                                             : platform::gfx::kFmtA1R5G5B5;
  gfx7::BltFx fx;
  fx.fillColor = platform::gfx::ArgbToTexel(format, argb);
  surface_->Blt(rect, nullptr, nullptr, gfx7::kBltColorFill | gfx7::kBltWait, &fx);
}

void CTextureDX7::UpdateMips(const DevRect& rect) {
  if (!surface_) return;
  gfx7::Surface* level = nullptr;
  // A texture without smaller levels ends here. The level handed out carries a reference, which
  // the loop has to release.
  if (Failed(surface_->GetAttachedSurface(gfx7::kCapsTexture | gfx7::kCapsMipMap, &level)) || !level) return;
  DevRect r = rect;
  while (level) {
    // The rectangle is halved once per level, but the source is always the full rectangle of the
    // top level. From 3,3 to 5,5 it becomes 1,1 to 2,2, then 0,0 to 1,1, and then empty; empty
    // ones are skipped while the walk goes on.
    r.left >>= 1;
    r.top >>= 1;
    r.right >>= 1;
    r.bottom >>= 1;
    if (r.right > r.left && r.bottom > r.top) {
      // Tried without waiting first; after a failure the blit is repeated with the wait flag.
      if (Failed(level->Blt(&r, surface_, &rect, 0, nullptr))) level->Blt(&r, surface_, &rect, gfx7::kBltWait, nullptr);
    }
    // The next level is fetched before this one is released, as it is reached through it.
    gfx7::Surface* next = nullptr;
    if (Failed(level->GetAttachedSurface(gfx7::kCapsTexture | gfx7::kCapsMipMap, &next))) next = nullptr;
    level->Release();
    level = next;
  }
}

void CTextureDX7::CopyRect(int32_t x, int32_t y, int32_t width, int32_t height, const SpriteRleImage& image,
                           const uint32_t* palette) {
  if (!surface_ || width <= 0 || height <= 0) return;
  DevRect r{x, y, x + width, y + height};
  gfx7::SurfaceDesc locked;
  if (Failed(surface_->Lock(&r, &locked, gfx7::kLockWait))) return;
  uint8_t* dst = static_cast<uint8_t*>(locked.surface);
  int bpp = kind == 4 ? 4 : 2;
  // Cleared first so that the part of the rectangle the image does not cover ends up zero rather
  // than keeping old texels.
  for (int32_t j = 0; j < height; ++j) std::memset(dst + static_cast<ptrdiff_t>(j) * locked.pitch, 0, width * bpp);
  // Decoded apart so that an image larger than the rectangle cannot write past it.
  int32_t iw = std::max(image.width, 0), ih = std::max(image.height, 0);
  std::vector<uint8_t> decoded(static_cast<size_t>(iw) * ih * 2);
  if (!decoded.empty()) DecodeSpriteRle(image, palette, decoded.data(), iw * 2);
  // A 40 x 30 image in a 32 x 32 rectangle copies 32 columns and 30 rows; the last two rows stay
  // zero.
  int32_t cw = std::min(iw, width), ch = std::min(ih, height);
  for (int32_t j = 0; j < ch; ++j) {
    uint8_t* drow = dst + static_cast<ptrdiff_t>(j) * locked.pitch;
    for (int32_t i = 0; i < cw; ++i) {
      uint16_t t;
      std::memcpy(&t, decoded.data() + (static_cast<size_t>(j) * iw + i) * 2, 2);
      if (kind == 4) {
        // The palette holds 1-5-5-5 values; a 32-bit texture gets them widened.
        uint32_t argb = t ? platform::gfx::TexelToArgb(platform::gfx::kFmtA1R5G5B5, t) : 0;
        std::memcpy(drow + i * 4, &argb, 4);
      } else if (kind == 1) {
        uint16_t v = t ? static_cast<uint16_t>(platform::gfx::ArgbToTexel(
                             platform::gfx::kFmtA4R4G4B4, platform::gfx::TexelToArgb(platform::gfx::kFmtA1R5G5B5, t)))
                       : 0;
        std::memcpy(drow + i * 2, &v, 2);
      } else {
        std::memcpy(drow + i * 2, &t, 2);
      }
    }
  }
  surface_->Unlock(&r);
  UpdateMips(r);
}

bool CTextureDX7::CopyFromTexture(CTexture* source, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx,
                                  int32_t dy, int32_t dw, int32_t dh) {
  // The cast gives null for a null source and for a texture of another class; both are refused.
  auto* src = dynamic_cast<CTextureDX7*>(source);
  if (!surface_ || !src || !src->surface_) return false;
  DevRect s{sx, sy, sx + sw, sy + sh};
  DevRect d{dx, dy, dx + dw, dy + dh};
  // The rectangles may differ in size, in which case the blit stretches. No colour key is applied.
  if (Failed(surface_->Blt(&d, src->surface_, &s, gfx7::kBltWait, nullptr))) return false;
  UpdateMips(DevRect{0, 0, static_cast<int32_t>(textureWidth), static_cast<int32_t>(textureHeight)});
  return true;
}

// Writes the top level only; UpdateMips is a separate call.
bool CTextureDX7::BltFrom(gfx7::Surface* source, const DevRect& rect) {
  if (!surface_ || !source) return false;
  return Succeeded(surface_->Blt(&rect, source, &rect, gfx7::kBltWait, nullptr));
}
