#include "3dlib/text/DC.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "resource/ActRes.h"
#include "resource/SprRes.h"

namespace {

constexpr int kTile = 256;

// A 64-bit digest of a picture, two pixels (a word) at a time in four lanes
// that take every fourth word, then the lanes folded into one. Each step, of
// a lane and of the fold, is one-to-one in the running value for a given word
// and in the word for a given running value, so pictures that differ in one
// word never share a digest; others do by chance only (one in 2^64). The
// lanes do not wait for each other: one running value was a chain of
// multiplications as long as the picture. With `opaque` every pixel's alpha
// becomes 255 on the way, in the same pass: the digest is that of the opaque
// picture.
template <bool opaque>
uint64_t PictureDigest(uint32_t* pixels, size_t count) {
  // Plain locals and a pointer walk: a lane array or a helper per word cost
  // a memory round trip each (and under the sanitizers a check each). A word
  // is read (and, made opaque, written back) as one 64-bit value: on a
  // little-endian machine that is the second pixel above the first.
  static_assert(std::endian::native == std::endian::little, "a word holds its first pixel in its low half");
  constexpr uint64_t kMultiplier = 0xFF51AFD7ED558CCDull;
  constexpr uint32_t kAlpha = opaque ? 0xFF000000u : 0u;
  constexpr uint64_t kWordAlpha = uint64_t(kAlpha) << 32 | kAlpha;
  // A value of the alpha's type read at `at` (and, made opaque, written back).
  const auto read = []<typename T>(uint32_t* at, T alpha) {
    T w;
    std::memcpy(&w, at, sizeof w);
    if constexpr (opaque) {
      w |= alpha;
      std::memcpy(at, &w, sizeof w);
    }
    return w;
  };
  const auto word = [read](uint32_t* at) { return read(at, kWordAlpha); };
  // A block's four words are read (and written) as two pairs of words, each
  // one 16-byte access: the compiler's vectors, no instruction set named.
  typedef uint64_t WordPair __attribute__((vector_size(16)));
  constexpr WordPair kPairAlpha = {kWordAlpha, kWordAlpha};
  const auto pair = [read](uint32_t* at) { return read(at, kPairAlpha); };
  uint64_t h0 = 0x9E3779B97F4A7C15ull ^ count, h1 = 0xC2B2AE3D27D4EB4Full, h2 = 0x165667B19E3779F9ull,
           h3 = 0x27D4EB2F165667C5ull;
  uint32_t* p = pixels;
  uint32_t* const blocksEnd = pixels + (count & ~size_t(7));
  for (; p != blocksEnd; p += 8) {
    const WordPair low = pair(p), high = pair(p + 4);
    h0 = (h0 ^ low[0]) * kMultiplier;
    h1 = (h1 ^ low[1]) * kMultiplier;
    h2 = (h2 ^ high[0]) * kMultiplier;
    h3 = (h3 ^ high[1]) * kMultiplier;
    h0 ^= h0 >> 32, h1 ^= h1 >> 32, h2 ^= h2 >> 32, h3 ^= h3 >> 32;
  }
  uint64_t h = h0;
  for (uint64_t lane : {h1, h2, h3}) {
    h = (h ^ lane) * kMultiplier;
    h ^= h >> 32;
  }
  // The last pairs and a last pixel.
  for (uint32_t* const end = pixels + count; p != end;) {
    uint64_t last;
    if (p + 1 != end) {
      last = word(p);
      p += 2;
    } else {
      const uint32_t low = p[0] | kAlpha;
      if constexpr (opaque) p[0] = low;
      last = low;
      p += 1;
    }
    h = (h ^ last) * kMultiplier;
    h ^= h >> 32;
  }
  return h;
}

// Copies the pixels of a row that are not the colour key (adding `alpha` to
// each one copied, wrapping), four at a time as one 16-byte access each: the
// compiler's vectors pick, per pixel, the source or what is there, so no
// pixel waits on a branch and a row costs a quarter of the reads and writes
// (and of their checks under the sanitizers).
void CopyUnkeyed(uint32_t* d, const uint32_t* src, size_t count, uint32_t alpha) {
  typedef uint32_t Pixels __attribute__((vector_size(16)));
  constexpr size_t kLanes = sizeof(Pixels) / sizeof(uint32_t);
  const Pixels key = {kDcColourKey, kDcColourKey, kDcColourKey, kDcColourKey};
  const Pixels added = {alpha, alpha, alpha, alpha};
  size_t c = 0;
  for (; c + kLanes <= count; c += kLanes) {
    Pixels from, to;
    std::memcpy(&from, src + c, sizeof from);
    std::memcpy(&to, d + c, sizeof to);
    const Pixels keyed = reinterpret_cast<Pixels>(from == key);
    to = (to & keyed) | ((from + added) & ~keyed);
    std::memcpy(d + c, &to, sizeof to);
  }
  for (; c < count; ++c)
    if (src[c] != kDcColourKey) d[c] = src[c] + alpha;
}

uint32_t ColourOf555(uint32_t entry) {
  return 0xFF000000u | ((entry >> 10) & 0x1F) << 19 | ((entry >> 5) & 0x1F) << 11 | (entry & 0x1F) << 3;
}

uint32_t ColourOf1555(uint32_t p) {
  return 0xFF000000u | ((p >> 7) & 0xF8) << 16 | ((p >> 2) & 0xF8) << 8 | ((p << 3) & 0xFF);
}

int ClampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// A 16-bit texel of a locked texture, or false outside it.
bool ReadTexel(const DcLock& lock, int x, int y, uint32_t& texel) {
  if (x < 0 || y < 0 || x >= lock.width || y >= lock.height) return false;
  const uint8_t* p = lock.bits + std::ptrdiff_t(y) * lock.pitch + std::ptrdiff_t(x) * 2;
  texel = uint32_t(p[0]) | uint32_t(p[1]) << 8;
  return true;
}

// Locks a texture for the duration of a scope.
class ScopedLock {
 public:
  explicit ScopedLock(DcSurface* surface) : surface_(surface) {
    if (!surface_) return;
    bool answered = surface_->Lock(lock_);
    if (answered && lock_.ok && lock_.bits) {
      locked_ = true;
    } else if (answered) {
      surface_->Unlock();
    }
  }
  ~ScopedLock() {
    if (locked_) surface_->Unlock();
  }
  bool ok() const { return locked_; }
  const DcLock& lock() const { return lock_; }

 private:
  DcSurface* surface_;
  DcLock lock_;
  bool locked_ = false;
};

}  // namespace

uint32_t BlendArgb(uint32_t destination, uint32_t source) {
  uint32_t a = source >> 24;
  uint32_t out = std::max(a, destination >> 24) << 24;
  for (int shift = 0; shift <= 16; shift += 8) {
    uint32_t s = (source >> shift) & 0xFF;
    uint32_t d = (destination >> shift) & 0xFF;
    out |= ((s * a) / 255 + (d * (255 - a)) / 255) << shift;
  }
  return out;
}

// --- CDCBitmap ---------------------------------------------------------------

CDCBitmap::CDCBitmap(unsigned width, unsigned height, DcRenderBridge* bridge, uint32_t fill,
                     std::shared_ptr<PixelPool> pool)
    : bridge_(bridge), pool_(std::move(pool)) {
  MakePixels(width, height, fill);
}

void CDCBitmap::SetBridge(DcRenderBridge* bridge) {
  if (bridge == bridge_) return;
  textures_.clear();
  bridge_ = bridge;
  changed_ = true;
}

CDCBitmap::~CDCBitmap() = default;

void CDCBitmap::MakePixels(unsigned width, unsigned height, uint32_t fill) {
  textures_.clear();
  width_ = width;
  height_ = height;
  pixels_.reset();
  pending_ = false;
  if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide) {
    if (fill == kDcColourKey) {
      // Made keyed, the bitmap takes its pixels when they are first read or
      // drawn into (see HasPixels): a window's part that is never drawn into
      // (an empty label) or a window that goes before its first frame takes
      // none.
      pending_ = true;
    } else {
      // Left unset by the allocation (or as the pool's last bitmap left
      // them) and written once here.
      pixels_ = PixelPool::Take(pool_, size_t(width) * height);
      if (pixels_) {
        if (fill == 0)
          std::memset(pixels_.get(), 0, size_t(width) * height * sizeof(uint32_t));
        else
          FillRows(0, 0, int(width), int(height), fill);
      }
    }
  }
  canvas_.SetTarget(pixels_.get(), pixels_ ? int(width) : 0, pixels_ ? int(height) : 0, int(width));
  changed_ = true;
  keyedBlank_ = pending_;
  // The key is written when the pixels are first read or drawn into: a
  // window's part that is never drawn into, or a window that goes before its
  // first frame, never fills its pixels.
  unfilled_ = keyedBlank_;
}

bool CDCBitmap::HasPixels() const {
  if (pending_) {
    pending_ = false;
    pixels_ = PixelPool::Take(pool_, size_t(width_) * height_);
    canvas_.SetTarget(pixels_.get(), pixels_ ? int(width_) : 0, pixels_ ? int(height_) : 0, int(width_));
    if (!pixels_) unfilled_ = keyedBlank_ = false;
  }
  return bool(pixels_);
}

void CDCBitmap::Materialise() const {
  if (!unfilled_ || !HasPixels()) return;
  unfilled_ = false;
  uint32_t* first = pixels_.get();
  const size_t count = size_t(width_) * height_;
  // The first row is filled and copied to the others.
  std::fill_n(first, width_, kDcColourKey);
  for (size_t at = width_; at < count; at += width_) std::memcpy(first + at, first, width_ * sizeof(uint32_t));
}

void CDCBitmap::FillRows(int left, int top, int right, int bottom, uint32_t argb) {
  if (left >= right || top >= bottom) return;
  // The first row is filled and copied to the others.
  const size_t count = size_t(right - left);
  uint32_t* first = pixels_.get() + size_t(top) * width_ + size_t(left);
  std::fill_n(first, count, argb);
  for (int r = top + 1; r < bottom; ++r)
    std::memcpy(pixels_.get() + size_t(r) * width_ + size_t(left), first, count * sizeof(uint32_t));
}

void CDCBitmap::Resize(unsigned width, unsigned height) {
  if (width > width_ || height > height_) MakePixels(width, height);
}

bool CDCBitmap::GetDC(DcCanvas*& canvas) {
  Changed();
  canvas = &canvas_;
  return true;
}

// The bitmap's own canvas stays with it: nothing to give back.
void CDCBitmap::ReleaseDC(DcCanvas*) {}

void CDCBitmap::PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool keyed) {
  if (!HasPixels() || !pixels || width <= 0 || height <= 0) return;
  // A block over the whole of a bitmap made keyed whose key is not written
  // yet (a button's picture on its first draw) gives every pixel: a keyed
  // pixel it leaves out would keep the key, which is what the block holds
  // there. The key is not written first.
  if (unfilled_ && x <= 0 && y <= 0 && int64_t(x) + width >= int64_t(width_) &&
      int64_t(y) + height >= int64_t(height_)) {
    unfilled_ = false;
    keyed = false;
  }
  Changed();
  // The block's rows and columns that fall inside the bitmap, cut once: each
  // row is then a plain copy (or a copy that leaves out the key).
  const int64_t firstRow = std::max<int64_t>(0, -int64_t(y));
  const int64_t endRow = std::min<int64_t>(height, int64_t(height_) - y);
  const int64_t firstColumn = std::max<int64_t>(0, -int64_t(x));
  const int64_t endColumn = std::min<int64_t>(width, int64_t(width_) - x);
  if (firstRow >= endRow || firstColumn >= endColumn) return;
  const size_t count = size_t(endColumn - firstColumn);
  for (int64_t r = firstRow; r < endRow; ++r) {
    const uint32_t* src = pixels + size_t(r) * size_t(width) + size_t(firstColumn);
    uint32_t* d = pixels_.get() + size_t(y + r) * width_ + size_t(x + firstColumn);
    if (keyed) CopyUnkeyed(d, src, count, 0);
    else std::memcpy(d, src, count * sizeof *d);
  }
}

void CDCBitmap::StretchPixels(int x, int y, int sourceWidth, int sourceHeight, int destWidth, int destHeight,
                              const uint32_t* pixels) {
  if (!HasPixels() || !pixels || sourceWidth <= 0 || sourceHeight <= 0 || destWidth <= 0 || destHeight <= 0) return;
  Changed();
  const int sw = sourceWidth, sh = sourceHeight, dw = destWidth, dh = destHeight;

  // Horizontal pass into a block of dw columns and sh rows.
  std::vector<uint32_t> temp(size_t(dw) * sh, 0);
  const float sx = float(dw) / float(sw);
  std::vector<int> columnSource(size_t(dw), -1);  // for sx < 1: the first source column of each column
  if (sx < 1.0f) {
    for (int i = 0; i < sw; ++i) {
      int c = int(float(i) * sx);
      if (c >= 0 && c < dw && columnSource[c] < 0) columnSource[c] = i;
    }
  }
  for (int j = 0; j < sh; ++j) {
    const uint32_t* src = pixels + size_t(j) * sw;
    uint32_t* row = temp.data() + size_t(j) * dw;
    if (sx == 1.0f) {
      std::copy(src, src + std::min(sw, dw), row);
    } else if (sx > 1.0f) {
      for (int i = 0; i < sw; ++i) {
        int from = int(float(i) * sx);
        int to = int(float(i + 1) * sx) - 1;
        for (int c = std::max(from, 0); c <= to && c < dw; ++c) row[c] = src[i];
      }
    } else {
      for (int c = 0; c < dw; ++c)
        if (columnSource[c] >= 0) row[c] = src[columnSource[c]];
    }
  }

  // Vertical pass into the bitmap.
  const float sy = float(dh) / float(sh);
  std::vector<int> rowSource(size_t(dh), -1);  // for sy < 1
  if (sy < 1.0f) {
    for (int j = 0; j < sh; ++j) {
      int r = int(float(j) * sy);
      if (r >= 0 && r < dh && rowSource[r] < 0) rowSource[r] = j;
    }
  }
  for (int c = 0; c < dw; ++c) {
    int bx = x + c;
    if (bx < 0 || unsigned(bx) >= width_) continue;
    if (sy >= 1.0f) {
      for (int j = 0; j < sh; ++j) {
        int from = int(float(j) * sy);
        int to = int(float(j + 1) * sy) - 1;
        for (int r = from; r <= to; ++r) {
          int by = y + r;
          if (by < 0 || unsigned(by) >= height_) continue;
          At(bx, by) = temp[size_t(j) * dw + c];
        }
      }
    } else {
      for (int r = 0; r < dh; ++r) {
        int by = y + r;
        if (rowSource[r] < 0 || by < 0 || unsigned(by) >= height_) continue;
        At(bx, by) = temp[size_t(rowSource[r]) * dw + c];
      }
    }
  }
}

void CDCBitmap::BlendPixels(int destX, int destY, int left, int top, int right, int bottom, const uint32_t* pixels,
                            int pitch, int rows, bool keyed, bool blend) {
  if (!HasPixels() || !pixels || pitch <= 0) return;
  Changed();
  for (int sr = std::max(top, 0); sr < bottom && sr < rows; ++sr) {
    int dy = destY + (sr - top);
    if (dy < 0 || unsigned(dy) >= height_) continue;
    for (int sc = std::max(left, 0); sc < right && sc < pitch; ++sc) {
      int dx = destX + (sc - left);
      if (dx < 0 || unsigned(dx) >= width_) continue;
      uint32_t p = pixels[size_t(sr) * pitch + sc];
      if (keyed && p == kDcColourKey) continue;
      uint32_t& d = At(dx, dy);
      d = blend ? BlendArgb(d, p) : p;
    }
  }
}

void CDCBitmap::CopyFrom(int x, int y, int sourceX, int sourceY, int width, int height, const CDCBitmap& source) {
  if (!HasPixels() || !source.HasPixels()) return;
  Changed();
  source.Materialise();
  // Both rectangles are cut to their bitmaps.
  for (int r = 0; r < height; ++r) {
    int sy = sourceY + r, dy = y + r;
    if (sy < 0 || unsigned(sy) >= source.height_ || dy < 0 || unsigned(dy) >= height_) continue;
    for (int c = 0; c < width; ++c) {
      int sx = sourceX + c, dx = x + c;
      if (sx < 0 || unsigned(sx) >= source.width_ || dx < 0 || unsigned(dx) >= width_) continue;
      At(dx, dy) = source.pixels_[size_t(sy) * source.width_ + unsigned(sx)];
    }
  }
}

void CDCBitmap::BlendFrom(int x, int y, int, int height, const CDCBitmap& source) {
  // Keyed pixels are left out: a keyed source that holds nothing else (a
  // label without text, a button without its pictures) leaves every pixel
  // (and takes no pixels of its own for it).
  const bool blank = source.keyedBlank_ && source.alphaMode != 1;
  if (!HasPixels() || (!blank && !source.HasPixels())) return;
  changed_ = true;
  if (blank) return;
  source.Materialise();
  Changed();
  // The source's rows and columns that fall inside this bitmap.
  const int64_t firstRow = std::max<int64_t>(0, -int64_t(y));
  const int64_t endRow = std::min<int64_t>(std::min<int64_t>(height, source.height_), int64_t(height_) - y);
  const int64_t firstColumn = std::max<int64_t>(0, -int64_t(x));
  const int64_t endColumn = std::min<int64_t>(source.width_, int64_t(width_) - x);
  if (firstRow >= endRow || firstColumn >= endColumn) return;
  const size_t count = size_t(endColumn - firstColumn);
  for (int64_t r = firstRow; r < endRow; ++r) {
    const uint32_t* src = source.pixels_.get() + size_t(r) * source.width_ + size_t(firstColumn);
    uint32_t* d = pixels_.get() + size_t(y + r) * width_ + size_t(x + firstColumn);
    if (source.alphaMode == 1) {
      for (size_t c = 0; c < count; ++c) d[c] = BlendArgb(d[c], src[c]);
    } else {
      CopyUnkeyed(d, src, count, 0xFF000000u);
    }
  }
}

void CDCBitmap::DrawIndexedSprite(int x, int y, const CSprRes* sprite, const ActMotion* motion,
                                  const uint32_t* palette) {
  if (!HasPixels() || !sprite || !motion) return;
  if (!palette) palette = sprite->GetPalette();
  Changed();
  std::vector<uint8_t> indices;
  for (const ActClip& clip : motion->clips) {
    if (clip.spriteIndex == -1) continue;
    const SprImage* image = sprite->GetImage(clip.spriteType, clip.spriteIndex);
    if (!image || image->width <= 0 || image->height <= 0 || image->codedPixels.empty()) continue;
    const int w = image->width, h = image->height;
    indices.assign(size_t(w) * h, 0);
    DecodeSprRle(image->codedPixels.data(), image->codedPixels.size(), indices.data(), indices.size());
    const int left = x - w / 2, top = y - h / 2;
    const bool mirror = clip.flags != 0;
    for (int r = 0; r < h; ++r) {
      int dy = top + r;
      if (dy < 0 || unsigned(dy) >= height_) continue;
      const uint8_t* row = indices.data() + size_t(r) * w;
      for (int c = 0; c < w; ++c) {
        // Mirrored, destination column c shows source column w - 1 - c.
        uint8_t index = row[mirror ? w - 1 - c : c];
        if (index == 0) continue;
        int dx = left + c;
        if (dx < 0 || unsigned(dx) >= width_) continue;
        At(dx, dy) = ColourOf555(palette[index]);
      }
    }
  }
}

void CDCBitmap::DrawImageScaled(int x, int y, DcSurface* texture, int sourceX, int sourceY, int sourceWidth,
                                int sourceHeight, bool mirror, int scaleX, int scaleY) {
  if (!HasPixels() || !texture) return;
  ScopedLock locked(texture);
  if (!locked.ok()) return;
  Changed();
  const int kind = texture->GetKind();
  if (kind != kDcKind1555 && kind != kDcKind4444) return;
  const DcLock& lock = locked.lock();
  for (int r = 0; r < sourceHeight; ++r) {
    for (int c = 0; c < sourceWidth; ++c) {
      int column = mirror ? sourceWidth - 1 - c : c;
      uint32_t p;
      if (!ReadTexel(lock, sourceX + column, sourceY + r, p)) continue;
      for (int by = 0; by < scaleY; ++by) {
        int dy = y + r * scaleY + by;
        if (dy < 0 || unsigned(dy) >= height_) continue;
        for (int bx = 0; bx < scaleX; ++bx) {
          int dx = x + c * scaleX + bx;
          if (dx < 0 || unsigned(dx) >= width_) continue;
          uint32_t& d = At(dx, dy);
          if (kind == kDcKind4444) {
            uint32_t nibble = p >> 12;
            if (nibble == 0) continue;
            float a = float(nibble) * 0.06666667f;
            if (a > 0.97f) a = 1.0f;
            uint32_t out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
              float s = float(((p >> (shift / 2)) & 0xF) << 4);
              float dc = float((d >> shift) & 0xFF);
              out |= uint32_t(ClampByte(int(dc * (1.0f - a) + s * a))) << shift;
            }
            d = out;  // alpha 0
          } else {
            if (!(p & 0x8000)) continue;
            d = ColourOf1555(p);
          }
        }
      }
    }
  }
}

void CDCBitmap::Fill(const DcRect* rect, uint32_t colour) {
  uint32_t argb = (colour & 0xFF00FF00u) | (colour & 0xFF) << 16 | ((colour >> 16) & 0xFF);
  // The colour key over a bitmap that holds nothing else changes no pixel
  // (a window made a moment ago and cleared for its first drawing).
  if (keyedBlank_ && argb == kDcColourKey) {
    changed_ = true;
    return;
  }
  if (!HasPixels()) return;
  changed_ = true;
  int left = 0, top = 0, right = int(width_), bottom = int(height_);
  if (rect) {
    left = std::max(rect->left, 0);
    top = std::max(rect->top, 0);
    right = std::min(rect->right, int(width_));
    bottom = std::min(rect->bottom, int(height_));
  }
  if (left >= right || top >= bottom) return;
  const bool whole = left == 0 && top == 0 && right == int(width_) && bottom == int(height_);
  if (whole)
    unfilled_ = false;
  else
    Materialise();
  FillRows(left, top, right, bottom, argb);
  keyedBlank_ = argb == kDcColourKey && whole;
}

void CDCBitmap::Upload() {
  if (!changed_ || !HasPixels()) return;
  Materialise();
  DcRenderBridge* bridge = bridge_;
  if (texturesMode_ != alphaMode) textures_.clear();  // made for the other mode
  texturesMode_ = alphaMode;
  const size_t count = size_t(width_) * height_;
  uint32_t* const pixels = pixels_.get();
  // Opaque unless the alpha is kept; textures that hold this very picture
  // already are left alone.
  const uint64_t digest = alphaMode != 1 ? PictureDigest<true>(pixels, count) : PictureDigest<false>(pixels, count);
  if (!textures_.empty() && hasUploaded_ && uploadedDigest_ == digest) {
    changed_ = false;
    return;
  }
  if (alphaMode == 1) {
    if (textures_.empty() && bridge) textures_.push_back(bridge->CreateEmptyTexture(int(width_), int(height_), kDcKind8888));
    for (auto& texture : textures_)
      if (texture) texture->CopyFromMemory(0, 0, int(width_), int(height_), pixels_.get(), false, int(width_));
  } else {
    const unsigned columns = (width_ + kTile - 1) / kTile, rows = (height_ + kTile - 1) / kTile;
    if (textures_.empty() && bridge) {
      for (unsigned i = 0; i < rows; ++i)
        for (unsigned j = 0; j < columns; ++j)
          textures_.push_back(bridge->CreateEmptyTexture(int(std::min<unsigned>(kTile, width_ - kTile * j)),
                                                         int(std::min<unsigned>(kTile, height_ - kTile * i)),
                                                         kDcKind1555));
    }
    for (size_t t = 0; t < textures_.size() && t < size_t(rows) * columns; ++t) {
      if (!textures_[t]) continue;
      unsigned i = unsigned(t / columns), j = unsigned(t % columns);
      int tw = int(std::min<unsigned>(kTile, width_ - kTile * j));
      int th = int(std::min<unsigned>(kTile, height_ - kTile * i));
      textures_[t]->CopyFromMemory(0, 0, tw, th, pixels_.get() + size_t(kTile) * i * width_ + size_t(kTile) * j, false,
                                   int(width_));
    }
  }
  if (textures_.empty()) {
    hasUploaded_ = false;
  } else {
    ++uploads_;
    uploadedDigest_ = digest;
    hasUploaded_ = true;
  }
  changed_ = false;
}

void CDCBitmap::Render(int x, int y, int width, int height, intptr_t argument) {
  Upload();
  if (textures_.empty()) return;
  if (alphaMode == 1) {
    for (auto& texture : textures_)
      if (texture) texture->DrawImage(x, y, width, height, argument);
    return;
  }
  const unsigned columns = (width_ + kTile - 1) / kTile;
  for (size_t t = 0; t < textures_.size(); ++t) {
    if (!textures_[t] || columns == 0) continue;
    int i = int(t / columns), j = int(t % columns);
    int tw = std::min(kTile, width - kTile * j);
    int th = std::min(kTile, height - kTile * i);
    if (tw <= 0 || th <= 0) continue;
    textures_[t]->DrawImage(x + kTile * j, y + kTile * i, tw, th, argument);
  }
}

void CDCBitmap::DrawActMotion(int regionX, int regionY, int regionWidth, int regionHeight, const CSprRes* sprite,
                              const ActMotion* motion, int offsetX, int offsetY, float scale,
                              const uint32_t* palette) {
  if (!sprite || !motion) return;
  DcRenderBridge* bridge = bridge_;
  if (!bridge) return;
  if (!palette) palette = sprite->GetPalette();
  for (const ActClip& clip : motion->clips) {
    if (clip.spriteIndex == -1) continue;
    const SprImage* image = sprite->GetImage(clip.spriteType, clip.spriteIndex);
    if (!image) continue;
    const float fx = clip.zoomX * scale, fy = clip.zoomY * scale;
    DcSurface* texture = nullptr;
    float u = 0.0f, v = 0.0f;
    if (clip.spriteType == 1) {
      texture = bridge->GetImageTexture(image->texture.get());
    } else {
      texture = bridge->GetAtlasImage(*image, palette, &u, &v);
    }
    if (!texture) continue;
    uint32_t colour = uint32_t(clip.colour[3]) << 24 | uint32_t(clip.colour[0]) << 16 |
                      uint32_t(clip.colour[1]) << 8 | uint32_t(clip.colour[2]);
    DrawImageTinted(regionX, regionY, regionWidth, regionHeight, texture, image->width, image->height, fx, fy, colour,
                    clip.flags != 0, int(float(clip.x) * fx + float(offsetX)), int(float(clip.y) * fy + float(offsetY)),
                    int(256.0f * u), int(256.0f * v));
  }
}

void CDCBitmap::DrawImageTinted(int regionX, int regionY, int regionWidth, int regionHeight, DcSurface* texture,
                                int imageWidth, int imageHeight, float scaleX, float scaleY, uint32_t colour,
                                bool mirror, int x, int y, int textureX, int textureY) {
  if (!HasPixels() || !texture) return;
  if (regionX < 0 || regionY < 0 || regionWidth < 0 || regionHeight < 0) return;
  if (int64_t(regionX) + regionWidth > int64_t(width_) || int64_t(regionY) + regionHeight > int64_t(height_)) return;
  if (!(scaleX > 0.0f) || !(scaleY > 0.0f) || colour == 0) return;
  ScopedLock locked(texture);
  if (!locked.ok()) return;
  const int kind = texture->GetKind();
  if (kind != kDcKind1555 && kind != kDcKind4444) return;
  Changed();
  const DcLock& lock = locked.lock();

  const float a = float(colour >> 24) / 255.0f;
  const float tint[3] = {float(colour & 0xFF) * a / 255.0f, float((colour >> 8) & 0xFF) * a / 255.0f,
                         float((colour >> 16) & 0xFF) * a / 255.0f};  // blue, green, red
  const float invX = 1.0f / scaleX, invY = 1.0f / scaleY;
  const int blockWidth = int(float(imageWidth) * scaleX), blockHeight = int(float(imageHeight) * scaleY);
  for (int v = 0; v < blockHeight; ++v) {
    int ry = y + v;
    if (ry < 0 || ry >= regionHeight) continue;
    int sourceRow = int(float(v) * invY);
    if (sourceRow < 0 || sourceRow >= imageHeight) continue;
    for (int u = 0; u < blockWidth; ++u) {
      int rx = x + u;
      if (rx < 0 || rx >= regionWidth) continue;
      int sourceColumn = int(float(u) * invX);
      if (mirror) sourceColumn = imageWidth - 1 - sourceColumn;
      if (sourceColumn < 0 || sourceColumn >= imageWidth) continue;
      uint32_t p;
      if (!ReadTexel(lock, textureX + sourceColumn, textureY + sourceRow, p)) continue;
      uint32_t channels[3];  // blue, green, red
      if (kind == kDcKind4444) {
        if ((p >> 12) == 0) continue;
        channels[0] = (p & 0xF) << 4;
        channels[1] = ((p >> 4) & 0xF) << 4;
        channels[2] = ((p >> 8) & 0xF) << 4;
      } else {
        if (!(p & 0x8000)) continue;
        channels[0] = (p << 3) & 0xFF;
        channels[1] = (p >> 2) & 0xF8;
        channels[2] = (p >> 7) & 0xF8;
      }
      uint32_t& d = At(regionX + rx, regionY + ry);
      uint32_t out = 0xFF000000u;
      for (int k = 0; k < 3; ++k) {
        float dc = float((d >> (8 * k)) & 0xFF);
        out |= uint32_t(ClampByte(int(dc * (1.0f - a) + float(channels[k]) * tint[k]))) << (8 * k);
      }
      d = out;
    }
  }
}

void CDCBitmap::AddBrightness(int x, int y, int width, int height, int delta) {
  if (!HasPixels()) return;
  if (x < 0 || y < 0 || unsigned(x) > width_ || unsigned(y) > height_ || width <= 0 || height <= 0) return;
  Changed();
  int right = int(std::min<int64_t>(int64_t(x) + width, width_));
  int bottom = int(std::min<int64_t>(int64_t(y) + height, height_));
  for (int r = y; r < bottom; ++r)
    for (int c = x; c < right; ++c) {
      uint32_t& p = At(c, r);
      if (p == kDcColourKey) continue;
      uint32_t out = 0xFF000000u;
      for (int shift = 0; shift <= 16; shift += 8)
        out |= uint32_t(ClampByte(int((p >> shift) & 0xFF) + delta)) << shift;
      p = out;
    }
}

void CDCBitmap::UploadToTexture(std::unique_ptr<DcSurface>& slot) {
  if (!HasPixels()) return;
  Materialise();
  size_t count = size_t(width_) * height_;
  for (size_t k = 0; k < count; ++k) pixels_[k] |= 0xFF000000u;
  if (slot) {
    slot->CopyFromMemory(0, 0, int(width_), int(height_), pixels_.get(), false, int(width_));
  } else if (bridge_) {
    slot = bridge_->CreateTexture(int(width_), int(height_), pixels_.get(), kDcKind8888, false, true);
  }
}

void CDCBitmap::AlphaFromLuminance(int divisor) {
  if (!HasPixels() || divisor < 1) return;
  Changed();
  size_t count = size_t(width_) * height_;
  for (size_t k = 0; k < count; ++k) {
    uint32_t p = pixels_[k];
    int average = int(((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3);
    int alpha = ClampByte(int(float(average) / float(divisor) * 255.0f));
    pixels_[k] = (p & 0x00FFFFFFu) | uint32_t(alpha) << 24;
  }
}

// --- CDCSurface --------------------------------------------------------------

CDCSurface::CDCSurface(DcRenderBridge* bridge, unsigned width, unsigned height) {
  if (bridge) surface_ = bridge->CreateSurface(int(width), int(height));
}

CDCSurface::CDCSurface(std::shared_ptr<DcSurface> surface) : surface_(std::move(surface)) {}

void CDCSurface::Resize(unsigned width, unsigned height) {
  if (!surface_) return;
  if (surface_->GetWidth() >= int(width) && surface_->GetHeight() >= int(height)) return;
  surface_->Create(int(width), int(height));
}

bool CDCSurface::GetDC(DcCanvas*& canvas) {
  canvas = nullptr;
  return surface_ && surface_->GetDC(canvas);
}

void CDCSurface::ReleaseDC(DcCanvas* canvas) {
  if (surface_) surface_->ReleaseDC(canvas);
}

void CDCSurface::PutPixels(int x, int y, int width, int height, const uint32_t* pixels, bool keyed) {
  if (surface_) surface_->CopyFromMemory(x, y, width, height, pixels, keyed, 0);
}

void CDCSurface::StretchPixels(int x, int y, int sourceWidth, int sourceHeight, int, int, const uint32_t* pixels) {
  if (surface_) surface_->CopyFromMemory(x, y, sourceWidth, sourceHeight, pixels, false, 0);
}

void CDCSurface::Fill(const DcRect* rect, uint32_t colour) {
  if (surface_) surface_->ColorFill(rect, colour);
}

void CDCSurface::Render(int x, int y, int width, int height, intptr_t argument) {
  if (surface_) surface_->DrawImage(x, y, width, height, argument);
}
