/*
 * Implements pictures as plain memory buffers: 32-bit pixels for surfaces, bytes in the kind's own
 * format for textures. Create fixes a texture's format, bytes per texel and pitch, and the other
 * methods work from these. Uploads and fills cut their rectangle at the edges, while CopyRect and
 * CopyFromTexture refuse one that does not fit. A texture that keeps sizes only accepts the same
 * calls but allocates its texels at the first Lock or GetDC.
 */
#include "3dlib/null/SurfaceNull.h"

#include <algorithm>
#include <cstring>

#include "3dlib/dx9/Texture9DX9.h"
#include "platform/gfx/GfxTypes.h"

namespace g = platform::gfx;

namespace {

// The rectangle cut at the edges of a width x height picture (empty when outside).
DevRect Clip(const DevRect& r, int32_t width, int32_t height) {
  // Both edges are clamped, so a rectangle wholly outside collapses to zero width or height and
  // loops over it do nothing. On a width of 8, left -5 and right 10 become 0 and 8.
  return {std::clamp(r.left, 0, width), std::clamp(r.top, 0, height), std::clamp(r.right, 0, width),
          std::clamp(r.bottom, 0, height)};
}

}  // namespace

// ------------------------------------------------------------------ CSurfaceNull

CSurfaceNull::CSurfaceNull(uint32_t width, uint32_t height) { Create(width, height); }

bool CSurfaceNull::Create(uint32_t width, uint32_t height) {
  width_ = width;
  height_ = height;
  // Old contents are dropped and all pixels start at 0. A zero side leaves the buffer empty, which
  // Lock and GetDC take as having no picture.
  pixels_.assign(static_cast<size_t>(width) * height, 0);
  return width > 0 && height > 0;
}

SurfaceLock CSurfaceNull::Lock() {
  SurfaceLock lock;
  // The caller gets the lock as default-constructed, with nothing filled in.
  if (pixels_.empty()) return lock;
  lock.locked = 1;
  lock.bits = reinterpret_cast<uint8_t*>(pixels_.data());
  lock.pitch = static_cast<int32_t>(width_ * 4);
  lock.width = static_cast<int32_t>(width_);
  lock.height = static_cast<int32_t>(height_);
  lock.bitsPerPixel = 32;
  return lock;
}

bool CSurfaceNull::GetDC(PixelView* dc) {
  if (!dc || pixels_.empty()) return false;
  *dc = {reinterpret_cast<uint8_t*>(pixels_.data()), static_cast<int32_t>(width_ * 4), static_cast<int32_t>(width_),
         static_cast<int32_t>(height_), 32, g::kFmtX8R8G8B8};
  return true;
}

void CSurfaceNull::CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels, bool,
                                  int32_t pitch) {
  if (!pixels || width <= 0 || height <= 0) return;
  // This pitch counts pixels, not bytes as in a lock; 0 means the rows follow each other without a
  // gap.
  if (pitch == 0) pitch = width;
  int32_t w = static_cast<int32_t>(width_), h = static_cast<int32_t>(height_);
  DevRect r = Clip({x, y, x + width, y + height}, w, h);
  for (int32_t j = r.top; j < r.bottom; ++j) {
    for (int32_t i = r.left; i < r.right; ++i) {
      // The source is indexed from the uncut x and y, so cutting does not shift the picture: with
      // x = -2, column 0 takes source pixel 2.
      pixels_[static_cast<size_t>(j) * width_ + i] = pixels[static_cast<ptrdiff_t>(j - y) * pitch + (i - x)];
    }
  }
}

void CSurfaceNull::ColorFill(const DevRect* rect, uint32_t argb) {
  int32_t w = static_cast<int32_t>(width_), h = static_cast<int32_t>(height_);
  // A null rectangle means the whole surface.
  DevRect r = Clip(rect ? *rect : DevRect{0, 0, w, h}, w, h);
  for (int32_t j = r.top; j < r.bottom; ++j) {
    std::fill_n(pixels_.begin() + static_cast<ptrdiff_t>(j) * w + r.left, r.Width(), argb);
  }
}

// ------------------------------------------------------------------ CTextureNull

CTextureNull::CTextureNull() {
  // The format, bytes per texel and pitch stay 0, so MakeTexels fails and a lock gives nothing
  // until Create is called.
  textureWidth = textureHeight = imageWidth = imageHeight = 1;
  kind = kTexKind1555;
}

CTextureNull::CTextureNull(uint32_t width, uint32_t height, int32_t newKind, NullTexels texels)
    : keep_(texels == NullTexels::kKept) {
  // keep_ is set in the initializer list because Create already reads it.
  Create(width, height, newKind);
  SetImageSize(width, height);
}

bool CTextureNull::Create(uint32_t width, uint32_t height, int32_t newKind) {
  textureWidth = width;
  textureHeight = height;
  kind = newKind;
  format_ = FormatOfTextureKind(newKind);
  bytes_ = BitsPerPixelOfFormat(format_) / 8;
  texels_.clear();
  // A pitch of 0 marks a texture without a usable format or size; MakeTexels and CopyFromTexture
  // test for it.
  pitch_ = 0;
  if (bytes_ == 0 || width == 0 || height == 0) return false;
  // In bytes: a 16-bit texture 10 texels wide has a pitch of 20.
  pitch_ = static_cast<int32_t>(width) * bytes_;
  // Every texel starts transparent black (when a lock makes them, for a
  // texture that keeps sizes only).
  if (keep_) texels_.assign(static_cast<size_t>(pitch_) * height, 0);
  return true;
}

bool CTextureNull::MakeTexels() {
  // Allocates only when there is nothing yet, so a later lock finds what an earlier one wrote.
  if (texels_.empty() && pitch_ > 0 && textureHeight > 0) texels_.assign(static_cast<size_t>(pitch_) * textureHeight, 0);
  return !texels_.empty();
}

SurfaceLock CTextureNull::Lock() {
  SurfaceLock lock;
  if (!MakeTexels()) return lock;
  lock.locked = 1;
  lock.bits = texels_.data();
  lock.pitch = pitch_;
  lock.width = static_cast<int32_t>(textureWidth);
  lock.height = static_cast<int32_t>(textureHeight);
  lock.bitsPerPixel = bytes_ * 8;
  return lock;
}

bool CTextureNull::GetDC(PixelView* dc) {
  if (!dc || !MakeTexels()) return false;
  *dc = {texels_.data(), pitch_, static_cast<int32_t>(textureWidth), static_cast<int32_t>(textureHeight),
         static_cast<uint32_t>(bytes_ * 8), format_};
  return true;
}

// Checks no bounds: callers pass positions already cut or tested against the texture. Texels are 4
// bytes wide or else written as 2.
void CTextureNull::Put(int32_t x, int32_t y, uint32_t texel) {
  if (bytes_ == 4) {
    std::memcpy(At(x, y), &texel, 4);
  } else {
    auto t = static_cast<uint16_t>(texel);
    std::memcpy(At(x, y), &t, 2);
  }
}

uint32_t CTextureNull::Texel(int32_t x, int32_t y) const {
  // A texture keeping sizes only has no texels before its first lock and reads as 0 here.
  if (texels_.empty() || x < 0 || y < 0 || x >= static_cast<int32_t>(textureWidth) ||
      y >= static_cast<int32_t>(textureHeight)) {
    return 0;
  }
  const uint8_t* p = texels_.data() + static_cast<size_t>(y) * pitch_ + x * bytes_;
  // Cleared first, because a 16-bit texel fills only two of the four bytes.
  uint32_t texel = 0;
  std::memcpy(&texel, p, static_cast<size_t>(bytes_));
  return g::TexelToArgb(static_cast<g::Format>(format_), texel);
}

void CTextureNull::CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels,
                                  bool blackIsTransparent, int32_t pitch) {
  // The image size and key flag are recorded before the early return, so a texture keeping sizes
  // only reports them too. The size is that of the whole source, not of the part left after
  // cutting.
  SetImageSize(static_cast<uint32_t>(std::max(width, 0)), static_cast<uint32_t>(std::max(height, 0)));
  keyFlag = blackIsTransparent ? 1 : 0;
  if (!keep_ || !pixels || texels_.empty() || width <= 0 || height <= 0) return;
  if (pitch == 0) pitch = width;
  DevRect r = Clip({x, y, x + width, y + height}, static_cast<int32_t>(textureWidth),
                   static_cast<int32_t>(textureHeight));
  // Row by row: the texels of a row are written in one pass over it.
  const auto format = static_cast<g::Format>(format_);
  for (int32_t j = r.top; j < r.bottom; ++j) {
    // Skips the source columns cut off at the left: with x = -3, r.left is 0 and reading starts at
    // source pixel 3.
    const uint32_t* source = pixels + static_cast<ptrdiff_t>(j - y) * pitch + (r.left - x);
    uint8_t* row = At(r.left, j);
    const int32_t count = r.right - r.left;
    // These formats take the pixels unchanged, so blackIsTransparent alters no texel here and
    // shows only in keyFlag.
    if (format == g::kFmtA8R8G8B8 || format == g::kFmtX8R8G8B8) {
      std::memcpy(row, source, static_cast<size_t>(count) * 4);  // the texels are the pixels
      continue;
    }
    for (int32_t i = 0; i < count; ++i, row += bytes_) {
      uint32_t texel;
      switch (format_) {
        // The colour key is applied in these two 16-bit formats only; the default conversion does
        // not receive it.
        case g::kFmtA1R5G5B5: texel = ArgbTo1555Keyed(source[i], blackIsTransparent); break;
        case g::kFmtA4R4G4B4: texel = ArgbTo4444Keyed(source[i], blackIsTransparent); break;
        default: texel = g::ArgbToTexel(format, source[i]); break;
      }
      if (bytes_ == 4) {
        std::memcpy(row, &texel, 4);
      } else {
        const auto narrow = static_cast<uint16_t>(texel);
        std::memcpy(row, &narrow, 2);
      }
    }
  }
}

void CTextureNull::ColorFill(const DevRect* rect, uint32_t argb) {
  // A texture keeping sizes only ignores fills even after a lock has made its texels, so these
  // hold just what was written through the lock or context.
  if (!keep_ || texels_.empty()) return;
  int32_t w = static_cast<int32_t>(textureWidth), h = static_cast<int32_t>(textureHeight);
  DevRect r = Clip(rect ? *rect : DevRect{0, 0, w, h}, w, h);
  // Converted once, since the same texel goes everywhere.
  uint32_t texel = g::ArgbToTexel(static_cast<g::Format>(format_), argb);
  for (int32_t j = r.top; j < r.bottom; ++j) {
    for (int32_t i = r.left; i < r.right; ++i) Put(i, j, texel);
  }
}

void CTextureNull::CopyRect(int32_t x, int32_t y, int32_t width, int32_t height, const SpriteRleImage& image,
                            const uint32_t* palette) {
  if (!keep_ || texels_.empty() || format_ != g::kFmtA1R5G5B5 || width <= 0 || height <= 0) return;
  int32_t w = static_cast<int32_t>(textureWidth), h = static_cast<int32_t>(textureHeight);
  // The rectangle is not cut here: if any part lies outside, nothing is written.
  if (x < 0 || y < 0 || x + width > w || y + height > h) return;
  // The image decoded whole, then its top-left part written into the cleared rectangle.
  int32_t iw = std::max(image.width, 0), ih = std::max(image.height, 0);
  // Two bytes per texel, in the 1-5-5-5 format required above, hence the row pitch of iw * 2.
  std::vector<uint8_t> decoded(static_cast<size_t>(iw) * ih * 2);
  DecodeSpriteRle(image, palette, decoded.data(), iw * 2);
  for (int32_t j = 0; j < height; ++j) {
    for (int32_t i = 0; i < width; ++i) {
      uint16_t texel = 0;
      // Positions beyond the image keep 0, so an image 10 wide in a rectangle 16 wide leaves
      // columns 10 to 15 clear.
      if (i < iw && j < ih) std::memcpy(&texel, decoded.data() + (static_cast<size_t>(j) * iw + i) * 2, 2);
      Put(x + i, y + j, texel);
    }
  }
}

bool CTextureNull::CopyFromTexture(CTexture* source, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx,
                                   int32_t dy, int32_t dw, int32_t dh) {
  // Yields null for a null source as well as for a texture of another back end; both are refused
  // below, as is copying a texture onto itself.
  auto* src = dynamic_cast<CTextureNull*>(source);
  if (!src || src == this || src->pitch_ == 0 || pitch_ == 0) return false;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return false;
  // The sums are made in 64 bits, so a large offset plus size cannot wrap round and pass the test.
  if (sx < 0 || sy < 0 || int64_t{sx} + sw > src->textureWidth || int64_t{sy} + sh > src->textureHeight) return false;
  if (dx < 0 || dy < 0 || int64_t{dx} + dw > textureWidth || int64_t{dy} + dh > textureHeight) return false;
  // Sizes only: the copy is as good as made (a source without texels reads clear).
  if (!keep_ || texels_.empty()) return true;
  for (int32_t j = 0; j < dh; ++j) {
    for (int32_t i = 0; i < dw; ++i) {
      // Integer division picks the source texel: 4 columns stretched to 8 read 0, 0, 1, 1, 2, 2,
      // 3, 3, and 8 shrunk to 4 read 0, 2, 4, 6. Going through ARGB lets the two textures differ
      // in format.
      uint32_t argb = src->Texel(sx + i * sw / dw, sy + j * sh / dh);
      Put(dx + i, dy + j, g::ArgbToTexel(static_cast<g::Format>(format_), argb));
    }
  }
  return true;
}
