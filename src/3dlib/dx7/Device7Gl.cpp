// The DirectDraw-7-shaped interface on the OpenGL core. One driver per display
// (the first one is the primary display driver with the null GUID), one
// hardware 3D device type, a 32-bit screen. Plain surfaces and textures keep
// their pixels in memory; back buffers and 3D off-screen surfaces are render
// targets of the core; the primary surface is the window, and a copy onto it
// shows the picture.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/dx7/Device7Api.h"
#include "platform/gfx/GfxCore.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GfxWindow.h"

namespace gfx7 {

namespace gfx = platform::gfx;

namespace {

// Longest side of a kPlain surface. At 4 bytes a pixel the widest row takes 65536 bytes and the
// largest surface 1 GiB, so the pitch stays well inside an int32_t.
constexpr uint32_t kMaxPlainSide = 16384;

// State common to a draw object and whatever is made from it. Surfaces, devices and the 3D object
// hold it through a shared_ptr, so the core lives on after the draw object is released. The core
// is null until SetCooperativeLevel succeeds with a window.
struct Shared {
  std::unique_ptr<gfx::Core> core;
  void* window = nullptr;
  int display = 0;
  // Set by WaitForVerticalBlank and cleared by the next copy onto the primary surface that shows a
  // frame; a failed copy leaves it set.
  bool vsyncNext = false;
};

// Without the alpha flag and mask, FormatFrom turns this back into X8R8G8B8.
PixelFormat ScreenFormat() {
  PixelFormat f;
  f.flags = kPfRgb;
  f.bitCount = 32;
  f.rMask = 0x00FF0000;
  f.gMask = 0x0000FF00;
  f.bMask = 0x000000FF;
  return f;
}

// The inverse of FormatFrom for the six listed formats: each comes back as itself. Any other
// format yields a bit count of 0 and empty masks, which FormatFrom answers with kFmtUnknown.
PixelFormat FormatOf(gfx::Format format) {
  PixelFormat f;
  f.flags = kPfRgb;
  switch (format) {
    case gfx::kFmtA8R8G8B8:
      f.flags |= kPfAlphaPixels;
      f.bitCount = 32;
      f.aMask = 0xFF000000;
      f.rMask = 0xFF0000;
      f.gMask = 0xFF00;
      f.bMask = 0xFF;
      break;
    case gfx::kFmtX8R8G8B8:
      return ScreenFormat();
    case gfx::kFmtR5G6B5:
      f.bitCount = 16;
      f.rMask = 0xF800;
      f.gMask = 0x07E0;
      f.bMask = 0x001F;
      break;
    case gfx::kFmtA1R5G5B5:
      f.flags |= kPfAlphaPixels;
      f.bitCount = 16;
      f.aMask = 0x8000;
      f.rMask = 0x7C00;
      f.gMask = 0x03E0;
      f.bMask = 0x001F;
      break;
    case gfx::kFmtX1R5G5B5:
      f.bitCount = 16;
      f.rMask = 0x7C00;
      f.gMask = 0x03E0;
      f.bMask = 0x001F;
      break;
    case gfx::kFmtA4R4G4B4:
      f.flags |= kPfAlphaPixels;
      f.bitCount = 16;
      f.aMask = 0xF000;
      f.rMask = 0x0F00;
      f.gMask = 0x00F0;
      f.bMask = 0x000F;
      break;
    default:
      break;
  }
  return f;
}

// Recognises a format by its bit count, red mask and alpha, and does not look at the green and
// blue masks. The red mask is enough to separate the 16-bit layouts, since 0xF800, 0x7C00 and
// 0x0F00 differ.
gfx::Format FormatFrom(const PixelFormat& f) {
  bool alpha = (f.flags & kPfAlphaPixels) != 0;
  // Alpha counts only when both the flag and the full mask are present; any other 32-bit
  // description is taken as X8R8G8B8.
  if (f.bitCount == 32) return alpha && f.aMask == 0xFF000000 ? gfx::kFmtA8R8G8B8 : gfx::kFmtX8R8G8B8;
  if (f.bitCount == 16) {
    if (f.rMask == 0xF800) return gfx::kFmtR5G6B5;
    if (f.rMask == 0x7C00) return alpha && f.aMask == 0x8000 ? gfx::kFmtA1R5G5B5 : gfx::kFmtX1R5G5B5;
    if (f.rMask == 0x0F00) return gfx::kFmtA4R4G4B4;
  }
  return gfx::kFmtUnknown;
}

// The colour bits of a texel without alpha or unused bits, for example 0x7FFF for A1R5G5B5.
// CopyPixels compares colour keys through it.
uint32_t RgbMask(gfx::Format format) {
  PixelFormat f = FormatOf(format);
  return f.rMask | f.gMask | f.bMask;
}

// Gives the raw texel value in the image's own format, a 16-bit one widened with zeros. The
// position is not checked, so callers must have kept the rectangle inside the image. The memcpy
// avoids any demand on the alignment of the row.
uint32_t ReadTexel(const gfx::Image& image, int32_t x, int32_t y) {
  const uint8_t* p = image.Row(y) + static_cast<size_t>(x) * gfx::BytesPerPixel(image.format);
  if (gfx::BytesPerPixel(image.format) == 4) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Counterpart of ReadTexel: the value must already be in the destination format, and for a 2-byte
// texel only the low 16 bits are written.
void WriteTexel(uint8_t* p, int bpp, uint32_t value) {
  if (bpp == 4) {
    std::memcpy(p, &value, 4);
  } else {
    uint16_t v = static_cast<uint16_t>(value);
    std::memcpy(p, &v, 2);
  }
}

gfx::Rect ToRect(const DevRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// One class stands for every sort of surface, and kind_ decides which storage fields mean
// anything: texture_ with level_ for kTarget and kTexture, image_ for kPlain, and just a size for
// kPrimary and kDepth. The fields are public because GlDraw7 fills them after construction and
// GlDevice7 reads them.
class GlSurface7 final : public Surface {
 public:
  enum Kind { kPrimary, kTarget, kTexture, kPlain, kDepth };

  // Leaves the storage unset. The creator has to assign texture_ to a kTarget or kTexture surface
  // before anything asks for its size or format, because those getters dereference it.
  GlSurface7(std::shared_ptr<Shared> shared, Kind kind) : shared_(std::move(shared)), kind_(kind) {}
  // Each attached pointer carries one reference, given up here; a caller that got the surface from
  // GetAttachedSurface still holds its own.
  ~GlSurface7() override {
    SafeRelease(attachedBack_);
    SafeRelease(attachedDepth_);
  }

  HResult Lock(const DevRect* rect, SurfaceDesc* desc, uint32_t flags) override;
  HResult Unlock(const DevRect* rect) override;
  HResult Blt(const DevRect* destRect, Surface* source, const DevRect* sourceRect, uint32_t flags,
              const BltFx* fx) override;
  HResult BltFast(uint32_t x, uint32_t y, Surface* source, const DevRect* sourceRect, uint32_t flags) override;
  HResult GetSurfaceDesc(SurfaceDesc* desc) override;
  HResult GetAttachedSurface(uint32_t caps, Surface** surface) override;
  HResult AddAttachedSurface(Surface* surface) override;
  // Accepted without being kept: Blt consults no clipper.
  HResult SetClipper(Clipper*) override { return kOk; }
  HResult SetColorKey(uint32_t flags, uint32_t low, uint32_t high) override;
  HResult GetDC(PixelView* view) override;
  // Ends the lock that GetDC took, and fails like Unlock if there is none.
  HResult ReleaseDC() override { return Unlock(nullptr); }

  int32_t Width() const;
  int32_t Height() const;
  gfx::Format Format() const;
  // The pixels of a surface kept in memory (render targets are read back).
  const gfx::Image* Pixels();
  // The pixels of a kPlain surface, made (all zero) when first asked for.
  gfx::Image& PlainImage();

  std::shared_ptr<Shared> shared_;
  Kind kind_;
  uint32_t caps_ = 0;
  std::shared_ptr<gfx::Texture> texture_;  // kTarget and kTexture (shared by the levels)
  // Mip level of texture_ that this surface stands for; 0 for a render target.
  uint32_t level_ = 0;
  gfx::Image image_;                       // kPlain: its size at once, its bytes on first use
  int32_t width_ = 0, height_ = 0;         // kPrimary, kDepth
  PixelFormat depthFormat_;
  // Tells whether the key range below has been set. The range is inclusive and holds raw texel
  // values in this surface's format.
  bool keyed_ = false;
  uint32_t keyLow_ = 0, keyHigh_ = 0;
  GlSurface7* attachedBack_ = nullptr;
  GlSurface7* attachedDepth_ = nullptr;
  // Belongs to this surface object, not to the texture: two surfaces standing for the same mip
  // level each have their own flag.
  bool locked_ = false;
};

// Null for a null pointer and for a Surface of another implementation, so callers need one test
// for both. Takes no reference.
GlSurface7* AsSurface(Surface* s) { return dynamic_cast<GlSurface7*>(s); }

int32_t GlSurface7::Width() const {
  switch (kind_) {
    case kTarget:
    case kTexture: return texture_->Width(level_);
    // Known from creation on, even while the bytes of the image have not been made yet.
    case kPlain: return image_.width;
    default: return width_;
  }
}

int32_t GlSurface7::Height() const {
  switch (kind_) {
    case kTarget:
    case kTexture: return texture_->Height(level_);
    case kPlain: return image_.height;
    default: return height_;
  }
}

gfx::Format GlSurface7::Format() const {
  switch (kind_) {
    case kTarget:
    case kTexture: return texture_->GetFormat();
    case kPlain: return image_.format;
    case kPrimary: return gfx::kFmtX8R8G8B8;
    // A depth surface has no colour format; its description comes from depthFormat_ instead.
    default: return gfx::kFmtUnknown;
  }
}

// Null for the primary and depth surfaces, which have no readable pixels; Blt treats that as a
// source it cannot copy. The pointer refers to storage the surface or its texture owns, so it must
// not outlive them.
const gfx::Image* GlSurface7::Pixels() {
  switch (kind_) {
    case kTarget:
    case kTexture: return &texture_->LevelImage(level_);
    case kPlain: return &PlainImage();
    default: return nullptr;
  }
}

gfx::Image& GlSurface7::PlainImage() {
  // Empty bytes are the mark of an image not used so far. Lock and Pixels both come through here,
  // so no pointer is handed out before the bytes exist.
  if (image_.bytes.empty()) image_.bytes.assign(static_cast<size_t>(image_.pitch) * static_cast<size_t>(image_.height), 0);
  return image_;
}

// Hands out a pointer to the first pixel of the rectangle, or of the whole surface for a null one.
// Primary and depth surfaces leave the pointer null and so fail, as does a rectangle outside a
// plain surface.
HResult GlSurface7::Lock(const DevRect* rect, SurfaceDesc* desc, uint32_t flags) {
  // One lock at a time: a second is refused until Unlock, which also makes a Blt into a locked
  // memory surface fail.
  if (!desc || locked_) return kErrInvalidArg;
  gfx::Rect r = rect ? ToRect(*rect) : gfx::Rect{0, 0, Width(), Height()};
  uint8_t* bits = nullptr;
  int32_t pitch = 0;
  if (kind_ == kTarget || kind_ == kTexture) {
    bits = texture_->Lock(level_, &r, &pitch, (flags & kLockReadOnly) != 0);
  } else if (kind_ == kPlain) {
    // Tested before PlainImage, so a rejected rectangle does not cause the pixels to be allocated.
    if (!r.Empty() && r.left >= 0 && r.top >= 0 && r.right <= image_.width && r.bottom <= image_.height) {
      gfx::Image& image = PlainImage();
      // Starts at the row of the top edge and steps in by the left edge: with left at 10, that is
      // 40 bytes for a 32-bit format and 20 for a 16-bit one.
      bits = image.Row(r.top) + static_cast<size_t>(r.left) * gfx::BytesPerPixel(image.format);
      pitch = image.pitch;
    }
  }
  if (!bits) return kErrInvalidArg;
  // Must come before the pointer and pitch are set, because it resets the whole description. Width
  // and height remain those of the full surface even when a smaller rectangle is locked.
  GetSurfaceDesc(desc);
  desc->flags |= kSdLpSurface | kSdPitch;
  desc->surface = bits;
  desc->pitch = pitch;
  locked_ = true;
  return kOk;
}

// The rectangle is not looked at; the one lock that is held ends, whichever part it covered.
HResult GlSurface7::Unlock(const DevRect*) {
  if (!locked_) return kErrInvalidArg;
  locked_ = false;
  if (kind_ == kTarget || kind_ == kTexture) texture_->Unlock(level_);
  return kOk;
}

// Presents the whole surface as a pixel view by locking it. The lock lasts until ReleaseDC, and on
// failure the view is left as it was.
HResult GlSurface7::GetDC(PixelView* view) {
  if (!view) return kErrInvalidArg;
  SurfaceDesc desc;
  HResult hr = Lock(nullptr, &desc, kLockWait);
  if (Failed(hr)) return hr;
  view->bits = static_cast<uint8_t*>(desc.surface);
  view->pitch = desc.pitch;
  view->width = static_cast<int32_t>(desc.width);
  view->height = static_cast<int32_t>(desc.height);
  view->bitsPerPixel = desc.format.bitCount;
  view->format = Format();
  return kOk;
}

HResult GlSurface7::GetSurfaceDesc(SurfaceDesc* desc) {
  if (!desc) return kErrInvalidArg;
  *desc = SurfaceDesc{};
  desc->flags = kSdCaps | kSdWidth | kSdHeight | kSdPixelFormat | kSdPitch;
  desc->width = static_cast<uint32_t>(Width());
  desc->height = static_cast<uint32_t>(Height());
  desc->caps = caps_;
  if (kind_ == kDepth) {
    desc->format = depthFormat_;
  } else {
    desc->format = FormatOf(Format());
    // Length of a tightly packed row. Lock replaces it with the real pitch of the memory it hands
    // out.
    desc->pitch = Width() * gfx::BytesPerPixel(Format());
  }
  if (kind_ == kTexture) {
    desc->flags |= kSdMipMapCount;
    // Counts the levels from this one down: in a texture with 4 levels, the surface of level 1
    // reports 3.
    desc->mipMapCount = texture_->Levels() - level_;
  }
  if (keyed_) {
    desc->flags |= kSdCkSrcBlt;
    desc->colorKeyLow = keyLow_;
    desc->colorKeyHigh = keyHigh_;
  }
  return kOk;
}

// Looks for a back buffer, then a depth surface, then the next mip level, and the first requested
// one that exists wins. A surface handed out carries a reference that the caller must release.
HResult GlSurface7::GetAttachedSurface(uint32_t caps, Surface** surface) {
  if (!surface) return kErrInvalidArg;
  *surface = nullptr;
  if ((caps & kCapsBackBuffer) && attachedBack_) {
    attachedBack_->AddRef();
    *surface = attachedBack_;
    return kOk;
  }
  if ((caps & kCapsZBuffer) && attachedDepth_) {
    attachedDepth_->AddRef();
    *surface = attachedDepth_;
    return kOk;
  }
  // Mip levels have no lasting surface: each call makes a new object over the same texture, and
  // its initial reference belongs to the caller. Asking level after level ends by itself: with 3
  // levels, the surface of level 2 fails the test and gets the not-found answer.
  if ((caps & kCapsMipMap) && kind_ == kTexture && level_ + 1 < texture_->Levels()) {
    auto* next = new GlSurface7(shared_, kTexture);
    next->texture_ = texture_;
    next->level_ = level_ + 1;
    next->caps_ = caps_;
    // The key is copied by value, so a later SetColorKey on this surface does not change the flag
    // or range held by the new one.
    next->keyed_ = keyed_;
    next->keyLow_ = keyLow_;
    next->keyHigh_ = keyHigh_;
    *surface = next;
    return kOk;
  }
  return static_cast<HResult>(0x887600FF);  // not found
}

HResult GlSurface7::AddAttachedSurface(Surface* surface) {
  GlSurface7* s = AsSurface(surface);
  if (!s || s->kind_ != kDepth) return kErrInvalidArg;
  // The reference is taken before the old one is dropped, so attaching the surface that is already
  // attached cannot destroy it.
  s->AddRef();
  SafeRelease(attachedDepth_);
  attachedDepth_ = s;
  return kOk;
}

HResult GlSurface7::SetColorKey(uint32_t flags, uint32_t low, uint32_t high) {
  if (!(flags & kColorKeySrcBlt)) return kErrInvalidArg;
  keyed_ = true;
  keyLow_ = low;
  keyHigh_ = high;
  // The texture gets the key for drawing only when its format has no alpha. Blt works from the
  // fields above in either case. The texture is shared, so this reaches the surfaces of its other
  // levels too.
  if (kind_ == kTexture && !gfx::HasAlpha(texture_->GetFormat())) texture_->SetColorKey(true, low, high);
  return kOk;
}

// Copies a rectangle of pixels into memory pixels, stretching by nearest texel
// and converting the format; keyed source texels are skipped.
void CopyPixels(const gfx::Image& src, const gfx::Rect& sr, uint8_t* dst, int32_t dstPitch, gfx::Format dstFormat,
                int32_t dw, int32_t dh, bool keyed, uint32_t keyLow, uint32_t keyHigh) {
  int dbpp = gfx::BytesPerPixel(dstFormat);
  // Taken from the source format so that unused or alpha bits do not spoil a match: an X8R8G8B8
  // texel 0xFF00FF00 is compared as 0x0000FF00.
  uint32_t keyMask = RgbMask(src.format);
  for (int32_t y = 0; y < dh; ++y) {
    // Rounds down, and the 64-bit product keeps large sizes from overflowing. Stretching 2 source
    // rows over 4 gives rows 0, 0, 1, 1; since y stays below dh, the bottom edge is never reached.
    int32_t sy = sr.top + static_cast<int32_t>(static_cast<int64_t>(y) * sr.Height() / dh);
    uint8_t* row = dst + static_cast<size_t>(y) * dstPitch;
    for (int32_t x = 0; x < dw; ++x) {
      int32_t sx = sr.left + static_cast<int32_t>(static_cast<int64_t>(x) * sr.Width() / dw);
      uint32_t t = ReadTexel(src, sx, sy);
      if (keyed) {
        uint32_t k = t & keyMask;
        // The range is tested on the packed value, not channel by channel. A match leaves the
        // destination pixel as it was.
        if (k >= keyLow && k <= keyHigh) continue;
      }
      // With equal formats the raw value is kept, unused bits included; otherwise it goes through
      // 32-bit ARGB.
      uint32_t out = src.format == dstFormat ? t : gfx::ArgbToTexel(dstFormat, gfx::TexelToArgb(src.format, t));
      WriteTexel(row + static_cast<size_t>(x) * dbpp, dbpp, out);
    }
  }
}

// An unscaled copy expressed through Blt: the destination takes its size from the source
// rectangle. A source 30 pixels wide placed at x 10 fills columns 10 to 39.
HResult GlSurface7::BltFast(uint32_t x, uint32_t y, Surface* source, const DevRect* sourceRect, uint32_t flags) {
  GlSurface7* src = AsSurface(source);
  if (!src) return kErrInvalidArg;
  DevRect sr = sourceRect ? *sourceRect : DevRect{0, 0, src->Width(), src->Height()};
  DevRect dr{static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x) + sr.Width(),
             static_cast<int32_t>(y) + sr.Height()};
  // The key flag has another value in this call than in Blt, so it is translated instead of passed
  // on.
  return Blt(&dr, source, &sr, (flags & kBltFastSrcColorKey) ? (kBltKeySrc | kBltWait) : kBltWait, nullptr);
}

// Handles a colour fill first, then chooses by the destination: the primary surface shows a frame,
// a render target is drawn to by the core, and plain surfaces and textures are written in memory
// unless the core can copy the texels itself. A core must exist even for a copy between two plain
// surfaces.
HResult GlSurface7::Blt(const DevRect* destRect, Surface* source, const DevRect* sourceRect, uint32_t flags,
                        const BltFx* fx) {
  gfx::Core* core = shared_->core.get();
  if (!core) return kErrFail;
  gfx::Rect dr = destRect ? ToRect(*destRect) : gfx::Rect{0, 0, Width(), Height()};
  if (dr.Empty()) return kErrInvalidArg;

  if (flags & kBltColorFill) {
    if (!fx) return kErrInvalidArg;
    // A fill is not clipped: a rectangle reaching past an edge is refused whole.
    if (dr.left < 0 || dr.top < 0 || dr.right > Width() || dr.bottom > Height()) return kErrInvalidArg;
    if (kind_ == kTarget) {
      // The core has one current render target, shared with the device, so it is borrowed here and
      // put back. The viewport is restored last, because setting a render target changes it.
      gfx::Texture* keep = core->GetRenderTarget();
      gfx::Viewport vp = core->GetViewport();
      core->SetRenderTarget(texture_.get());
      // The fill colour arrives as a raw texel of this surface's format, while the core's clear
      // takes ARGB.
      core->Clear(gfx::kClearTarget, gfx::TexelToArgb(Format(), fx->fillColor), 1.0f, 0, &dr, 1);
      core->SetRenderTarget(keep);
      core->SetViewport(vp);
      return kOk;
    }
    SurfaceDesc desc;
    DevRect r{dr.left, dr.top, dr.right, dr.bottom};
    // Memory surfaces are filled through a lock. The primary and depth surfaces have no bits to
    // lock, so a fill of them fails here.
    if (Failed(Lock(&r, &desc, kLockWait | kLockWriteOnly))) return kErrFail;
    int bpp = gfx::BytesPerPixel(Format());
    for (int32_t y = 0; y < dr.Height(); ++y) {
      uint8_t* row = static_cast<uint8_t*>(desc.surface) + static_cast<size_t>(y) * desc.pitch;
      for (int32_t x = 0; x < dr.Width(); ++x) WriteTexel(row + static_cast<size_t>(x) * bpp, bpp, fx->fillColor);
    }
    return Unlock(&r);
  }

  GlSurface7* src = AsSurface(source);
  if (!src) return kErrInvalidArg;
  gfx::Rect sr = sourceRect ? ToRect(*sourceRect) : gfx::Rect{0, 0, src->Width(), src->Height()};
  // The source has to lie inside its surface for every destination. The destination rectangle is
  // checked further down, for memory surfaces alone; otherwise it goes to the core as given.
  if (sr.Empty() || sr.left < 0 || sr.top < 0 || sr.right > src->Width() || sr.bottom > src->Height()) {
    return kErrInvalidArg;
  }
  // A keyed copy from a source that never had a key set is carried out as a plain one.
  bool keyed = (flags & kBltKeySrc) && src->keyed_;

  if (kind_ == kPrimary) {
    // Onto the window: the rectangle is in screen coordinates less the corner of
    // the display; the picture is shown at once.
    int32_t cx = 0, cy = 0;
    platform::WindowClientPosition(shared_->window, &cx, &cy);
    platform::ScreenRect display;
    if (!platform::DisplayBounds(shared_->display, &display)) display = {};
    // Offset of the window's client area within its display. With the client corner at desktop
    // (2020, 100) and a display starting at (1920, 0), the offset is (100, 100), so a destination
    // from x 100 to 740 becomes 0 to 640 in the window.
    int32_t ox = cx - display.x, oy = cy - display.y;
    gfx::Rect local{dr.left - ox, dr.top - oy, dr.right - ox, dr.bottom - oy};
    // A whole render target of the back buffer's size and format is shown
    // straight from its texels: the same picture without a copy into the back
    // buffer first.
    auto covers = [&](const gfx::Rect& r) {
      return r.left == 0 && r.top == 0 && r.right == core->BackBufferWidth() && r.bottom == core->BackBufferHeight();
    };
    gfx::Texture* keep = core->GetRenderTarget();
    // A wait for the vertical blank asked for holds until a frame is shown.
    const int swapInterval = shared_->vsyncNext ? 1 : 0;
    // The direct way needs the exact case: a whole X8R8G8B8 target of back-buffer size, landing on
    // the whole window area. Any offset, scaling or other format takes the copy below.
    if (src->kind_ == kTarget && src->texture_->GetFormat() == gfx::kFmtX8R8G8B8 &&
        src->Width() == core->BackBufferWidth() && src->Height() == core->BackBufferHeight() && covers(sr) &&
        covers(local)) {
      // The render target is left and taken again as around the copy below,
      // which leaves the core's viewport on the whole target.
      core->SetRenderTarget(nullptr);
      core->SetRenderTarget(keep);
      core->SetSwapInterval(swapInterval);
      // A refusal falls through to the copy, with the request for the vertical blank still
      // pending.
      if (core->PresentTexture(*src->texture_)) {
        shared_->vsyncNext = false;
        return kOk;
      }
    }
    // Null selects the core's back buffer, which Present then shows.
    core->SetRenderTarget(nullptr);
    bool ok;
    if (src->kind_ == kTarget) {
      ok = core->BlitTexture(*src->texture_, sr, local, false);
    } else if (const gfx::Image* pixels = src->Pixels()) {
      // Null key pointers ask for a copy without a key.
      ok = core->BlitImage(*pixels, sr, local, false, keyed ? &src->keyLow_ : nullptr, keyed ? &src->keyHigh_ : nullptr);
    } else {
      ok = false;
    }
    // Put back before the result is tested, so the device keeps its render target after a failed
    // copy as well.
    core->SetRenderTarget(keep);
    if (!ok) return kErrFail;
    // Set only once the copy has worked, so a failure uses up no pending wait for the vertical
    // blank.
    core->SetSwapInterval(swapInterval);
    shared_->vsyncNext = false;
    core->Present();
    return kOk;
  }

  if (kind_ == kTarget) {
    // Borrows the current target and viewport in the same way as the colour fill, and restores
    // both before reporting the result.
    gfx::Texture* keep = core->GetRenderTarget();
    gfx::Viewport vp = core->GetViewport();
    core->SetRenderTarget(texture_.get());
    bool ok;
    if (src->kind_ == kTarget) {
      ok = core->BlitTexture(*src->texture_, sr, dr, false);
    } else if (const gfx::Image* pixels = src->Pixels()) {
      ok = core->BlitImage(*pixels, sr, dr, false, keyed ? &src->keyLow_ : nullptr, keyed ? &src->keyHigh_ : nullptr);
    } else {
      ok = false;
    }
    core->SetRenderTarget(keep);
    core->SetViewport(vp);
    return ok ? kOk : kErrFail;
  }

  // What remains is writing through memory, which depth surfaces do not offer.
  if (kind_ != kPlain && kind_ != kTexture) return kErrInvalidArg;
  if (dr.left < 0 || dr.top < 0 || dr.right > Width() || dr.bottom > Height()) return kErrInvalidArg;
  // A drawn picture copied unscaled into a texture stays with OpenGL (no read
  // back and send again) where the core can do that.
  if (src->kind_ == kTarget && !keyed && texture_ && src->texture_ && dr.Width() == sr.Width() &&
      dr.Height() == sr.Height() && core->CopyTexels(*src->texture_, sr, *texture_, dr.left, dr.top)) {
    return kOk;
  }
  const gfx::Image* pixels = src->Pixels();
  if (!pixels) return kErrInvalidArg;
  gfx::Image copy;
  // The second test also catches separate surface objects over one texture. Without the copy,
  // moving a picture down by one row would read row 1 after row 0 had already been written over
  // it, and so smear row 0 downwards.
  if (src == this || (src->texture_ && src->texture_ == texture_)) {
    copy = *pixels;  // copying within one texture reads the texels as they were
    pixels = &copy;
  }
  SurfaceDesc desc;
  DevRect r{dr.left, dr.top, dr.right, dr.bottom};
  if (Failed(Lock(&r, &desc, kLockWait | kLockWriteOnly))) return kErrFail;
  // The locked pointer already stands at the corner of the destination rectangle, so only its size
  // is passed. The key range is ignored when keyed is false.
  CopyPixels(*pixels, sr, static_cast<uint8_t*>(desc.surface), desc.pitch, Format(), dr.Width(), dr.Height(), keyed,
             src->keyLow_, src->keyHigh_);
  return Unlock(&r);
}

// Lets programs that create and attach a clipper succeed; the window given to it is not kept.
class GlClipper7 final : public Clipper {
 public:
  HResult SetHWnd(uint32_t, void*) override { return kOk; }
};

// Translates this shape's states and calls for the core. It keeps its own copy of each state so
// that the getters answer in this shape's numbers, whatever the core was given. It also holds
// references to the target and the bound textures, since the core is handed their bare pointers.
class GlDevice7 final : public Device {
 public:
  // Relies on the checks in CreateDevice: the core exists and the target is a kTarget surface with
  // its texture set.
  GlDevice7(std::shared_ptr<Shared> shared, GlSurface7* target) : shared_(std::move(shared)) {
    // State numbers beyond the core's table have no core default and start at 0.
    for (uint32_t i = 0; i < 256; ++i) renderStates_[i] = i < gfx::kRenderStateCount ? gfx::DefaultRenderState(i) : 0;
    renderStates_[kRs7TexturePerspective] = 1;
    renderStates_[gfx::kRsSpecularEnable] = 0;
    for (uint32_t s = 0; s < 8; ++s) {
      for (uint32_t t = 0; t < 32; ++t) stageStates_[s][t] = t < gfx::kStageStateCount ? gfx::DefaultStageState(s, t) : 0;
      // These slots are written after the loop because the same numbers may carry another meaning
      // in the core's defaults. Only the device's own copy changes here.
      stageStates_[s][kTss7Address] = stageStates_[s][kTss7AddressU] = stageStates_[s][kTss7AddressV] = gfx::kAddrWrap;
      stageStates_[s][kTss7MagFilter] = kTfgPoint;
      stageStates_[s][kTss7MinFilter] = kTfnPoint;
      stageStates_[s][kTss7MipFilter] = kTfpNone;
      stageStates_[s][kTss7MaxAnisotropy] = 1;
    }
    gfx::Core* core = shared_->core.get();
    // The core answers with the other shape's defaults; align what differs here.
    for (uint32_t s = 0; s < 8; ++s) {
      core->SetSamplerState(s, gfx::kSampMipFilter, gfx::kFilterNone);
    }
    // The device's own reference, released in the destructor or when SetRenderTarget replaces the
    // target.
    target->AddRef();
    target_ = target;
    core->SetRenderTarget(target->texture_.get());
  }
  ~GlDevice7() override {
    for (auto& t : bound_) SafeRelease(t);
    // The core's target is cleared only if it is still this device's, so one set by somebody else
    // stays. This has to come before the release below, which may destroy the texture the core
    // points to.
    if (shared_->core && target_ && shared_->core->GetRenderTarget() == target_->texture_.get()) {
      shared_->core->SetRenderTarget(nullptr);
    }
    SafeRelease(target_);
  }

  HResult GetCaps(DeviceDesc* desc) override {
    if (!desc) return kErrInvalidArg;
    *desc = Describe(shared_->core.get());
    return kOk;
  }
  // The core puts pixel centres on whole pixel coordinates, as this shape has
  // them: a texel's centre lies half a texel into it.
  bool KnownTexelOffset(float* u, float* v) override {
    if (u) *u = 0.5f;
    if (v) *v = 0.5f;
    return true;
  }
  // Static, so that EnumDevices can describe the device before one is made.
  static DeviceDesc Describe(gfx::Core* core) {
    DeviceDesc d;
    d.devCaps = kDevCapsHwRasterization;
    d.triRasterCaps = kRasterCapsFogVertex;
    d.triTextureFilterCaps = 0x1 | 0x2 | kFilterCapsLinearMipLinear | 0x100 | 0x200;
    d.minTextureWidth = 1;
    d.minTextureHeight = 1;
    // Devices may be listed before the cooperative level has created the core; 2048 then stands in
    // for the real texture limit.
    uint32_t max = core ? static_cast<uint32_t>(core->MaxTextureSize()) : 2048;
    d.maxTextureWidth = max;
    d.maxTextureHeight = max;
    d.maxTextureAspectRatio = max;
    d.maxTextureBlendStages = 8;
    d.maxSimultaneousTextures = gfx::kShadedStages;
    d.textureOpCaps = 0x00FFFFFF;  // every operation the stages carry out
    d.deviceGuid = HalDeviceGuid();
    return d;
  }
  HResult SetViewport(const Viewport* vp) override {
    if (!vp) return kErrInvalidArg;
    gfx::Viewport v{static_cast<int32_t>(vp->x), static_cast<int32_t>(vp->y), static_cast<int32_t>(vp->width),
                    static_cast<int32_t>(vp->height), vp->minZ, vp->maxZ};
    return shared_->core->SetViewport(v) ? kOk : kErrInvalidArg;
  }
  HResult SetRenderState(uint32_t state, uint32_t value) override {
    if (state >= 256) return kErrInvalidArg;
    renderStates_[state] = value;
    // The value is remembered even when it is not passed on: the core gets neither numbers beyond
    // its table nor the perspective state, which belongs to this shape alone.
    if (state < gfx::kRenderStateCount && state != kRs7TexturePerspective) shared_->core->SetRenderState(state, value);
    return kOk;
  }
  HResult GetRenderState(uint32_t state, uint32_t* value) override {
    if (state >= 256 || !value) return kErrInvalidArg;
    *value = renderStates_[state];
    return kOk;
  }
  // Stores the value, then sends it on under the core's sampler or stage number.
  HResult SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) override {
    if (stage >= 8 || type >= 32) return kErrInvalidArg;
    stageStates_[stage][type] = value;
    gfx::Core* core = shared_->core.get();
    switch (type) {
      // One state sets both directions, so the stored U and V values follow it and read back
      // correctly. Setting U or V alone leaves this combined one unchanged.
      case kTss7Address:
        stageStates_[stage][kTss7AddressU] = stageStates_[stage][kTss7AddressV] = value;
        core->SetSamplerState(stage, gfx::kSampAddressU, value);
        core->SetSamplerState(stage, gfx::kSampAddressV, value);
        break;
      case kTss7AddressU: core->SetSamplerState(stage, gfx::kSampAddressU, value); break;
      case kTss7AddressV: core->SetSamplerState(stage, gfx::kSampAddressV, value); break;
      case kTss7BorderColor: core->SetSamplerState(stage, gfx::kSampBorderColor, value); break;
      case kTss7MagFilter:
        // Magnification values from linear upwards are all treated as linear.
        core->SetSamplerState(stage, gfx::kSampMagFilter, value >= kTfgLinear ? gfx::kFilterLinear : gfx::kFilterPoint);
        break;
      case kTss7MinFilter:
        core->SetSamplerState(stage, gfx::kSampMinFilter, value >= kTfnLinear ? gfx::kFilterLinear : gfx::kFilterPoint);
        break;
      case kTss7MipFilter:
        // The numbers are shifted against the other filters: 1 is none, 2 point and 3 linear. Any
        // other value turns mip mapping off.
        core->SetSamplerState(stage, gfx::kSampMipFilter,
                              value == kTfpLinear ? gfx::kFilterLinear
                              : value == kTfpPoint ? gfx::kFilterPoint
                                                   : gfx::kFilterNone);
        break;
      case kTss7MipMapLodBias: core->SetSamplerState(stage, gfx::kSampMipLodBias, value); break;
      case kTss7MaxMipLevel: core->SetSamplerState(stage, gfx::kSampMaxMipLevel, value); break;
      case kTss7MaxAnisotropy: core->SetSamplerState(stage, gfx::kSampMaxAnisotropy, value); break;
      default:
        // Reached only by numbers without a case above. Those with a case mean sampler states in
        // this shape and must not arrive at the core as stage states.
        if (type < gfx::kStageStateCount) core->SetStageState(stage, type, value);
        break;
    }
    return kOk;
  }
  HResult GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) override {
    if (stage >= 8 || type >= 32 || !value) return kErrInvalidArg;
    *value = stageStates_[stage][type];
    return kOk;
  }
  // Binds the whole texture, whichever mip level the surface stands for; a null texture empties
  // the stage. Plain, depth and primary surfaces are refused.
  HResult SetTexture(uint32_t stage, Surface* texture) override {
    if (stage >= 8) return kErrInvalidArg;
    GlSurface7* t = texture ? AsSurface(texture) : nullptr;
    if (texture && (!t || (t->kind_ != GlSurface7::kTexture && t->kind_ != GlSurface7::kTarget))) {
      return kErrInvalidArg;
    }
    // Asked first, so a refusal leaves the earlier binding and its reference as they were.
    if (!shared_->core->SetTexture(stage, t ? t->texture_.get() : nullptr)) return kErrInvalidArg;
    // Taken before the old reference is dropped, which matters when the same texture is bound
    // again.
    if (t) t->AddRef();
    SafeRelease(bound_[stage]);
    bound_[stage] = t;
    return kOk;
  }
  // Checks only that begin and end come in pairs; the drawing calls do not ask whether a scene is
  // open.
  HResult BeginScene() override {
    if (inScene_) return kErrFail;
    inScene_ = true;
    return kOk;
  }
  HResult EndScene() override {
    if (!inScene_) return kErrFail;
    inScene_ = false;
    shared_->core->Flush();
    return kOk;
  }
  HResult Clear(uint32_t count, const DevRect* rects, uint32_t flags, uint32_t color, float z,
                uint32_t stencil) override {
    std::vector<gfx::Rect> r;
    if (rects) {
      for (uint32_t i = 0; i < count; ++i) r.push_back(ToRect(rects[i]));
    }
    // An empty list becomes null, so a count of 0 asks for the same as passing no rectangles. The
    // flags go through unchanged, which requires the kClear bits to equal the core's.
    return shared_->core->Clear(flags, color, z, stencil, r.empty() ? nullptr : r.data(),
                                static_cast<uint32_t>(r.size()))
               ? kOk
               : kErrFail;
  }
  HResult DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount, uint32_t) override {
    // This shape counts vertices and the core counts primitives: 6 vertices of a triangle list are
    // 2 triangles. A result of 0 means there is nothing to draw.
    uint32_t prims = gfx::PrimitiveCountFor(type, vertexCount);
    if (prims == 0) return kErrInvalidArg;
    // The format is set before each draw, and the stride comes from the same fvf, so the two
    // always agree.
    shared_->core->SetVertexFormat(fvf);
    return shared_->core->DrawPrimitive(type, prims, vertices, gfx::VertexStride(fvf)) ? kOk : kErrFail;
  }
  HResult DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                               const uint16_t* indices, uint32_t indexCount, uint32_t) override {
    // Here the indices determine the number of primitives; the vertex count is handed on
    // unchanged.
    uint32_t prims = gfx::PrimitiveCountFor(type, indexCount);
    if (prims == 0 || !indices) return kErrInvalidArg;
    shared_->core->SetVertexFormat(fvf);
    return shared_->core->DrawIndexedPrimitive(type, vertexCount, prims, indices, vertices, gfx::VertexStride(fvf))
               ? kOk
               : kErrFail;
  }
  std::unique_ptr<gfx::WorldMesh> CreateWorldMesh(const gfx::WorldVertex* vertices, uint32_t count) override {
    return shared_->core->CreateWorldMesh(vertices, count);
  }
  HResult DrawWorldQuads(const gfx::WorldMesh& mesh, const gfx::WorldView& view, const gfx::QuadRange* ranges,
                         uint32_t rangeCount) override {
    return shared_->core->DrawWorldQuads(mesh, view, ranges, rangeCount) ? kOk : kErrFail;
  }
  HResult DrawWaterQuads(const gfx::WorldMesh& mesh, const gfx::WorldView& view, const gfx::WaterWave& wave,
                         const gfx::QuadRange* ranges, uint32_t rangeCount) override {
    return shared_->core->DrawWaterQuads(mesh, view, wave, ranges, rangeCount) ? kOk : kErrFail;
  }
  HResult EnumTextureFormats(const std::function<bool(const PixelFormat&)>& callback) override {
    for (gfx::Format f : {gfx::kFmtX1R5G5B5, gfx::kFmtA1R5G5B5, gfx::kFmtA4R4G4B4, gfx::kFmtR5G6B5,
                          gfx::kFmtX8R8G8B8, gfx::kFmtA8R8G8B8}) {
      // Stopping early is the callback's choice, not an error, so the result is still success.
      if (!callback(FormatOf(f))) break;
    }
    return kOk;
  }
  HResult SetRenderTarget(Surface* target, uint32_t) override {
    GlSurface7* t = AsSurface(target);
    if (!t || t->kind_ != GlSurface7::kTarget) return kErrInvalidArg;
    // The core switches first; if it refuses, the device keeps its old target and reference.
    if (!shared_->core->SetRenderTarget(t->texture_.get())) return kErrFail;
    t->AddRef();
    SafeRelease(target_);
    target_ = t;
    return kOk;
  }
  HResult GetRenderTarget(Surface** target) override {
    if (!target || !target_) return kErrInvalidArg;
    // The reference taken here is the caller's to release.
    target_->AddRef();
    *target = target_;
    return kOk;
  }

 private:
  std::shared_ptr<Shared> shared_;
  uint32_t renderStates_[256] = {};
  uint32_t stageStates_[8][32] = {};
  // One held reference per stage, null where nothing is bound.
  GlSurface7* bound_[8] = {};
  GlSurface7* target_ = nullptr;
  bool inScene_ = false;
};

// Makes and describes devices over the shared state, so it stays usable after the draw object it
// came from is released.
class GlDirect3D7 final : public Direct3D {
 public:
  explicit GlDirect3D7(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

  HResult CreateDevice(const Guid& type, Surface* target, Device** device) override {
    if (!device) return kErrInvalidArg;
    *device = nullptr;
    // Both hardware device types are accepted and lead to the same device.
    if (!(type == HalDeviceGuid()) && !(type == TnLHalDeviceGuid())) return kErrFail;
    GlSurface7* t = AsSurface(target);
    // A back buffer or a 3D off-screen surface will do; the primary surface will not, as it has no
    // texture to draw into.
    if (!t || t->kind_ != GlSurface7::kTarget || !shared_->core) return kErrInvalidArg;
    *device = new GlDevice7(shared_, t);
    return kOk;
  }
  HResult EnumZBufferFormats(const Guid&, const std::function<bool(const PixelFormat&)>& callback) override {
    // Each row holds the flags, the depth bits and the stencil bits, the last of which travels in
    // rMask. The same list is offered for any device type.
    const uint32_t formats[][3] = {{kPfZBuffer, 16, 0}, {kPfZBuffer, 24, 0}, {kPfZBuffer | kPfStencilBuffer, 32, 8},
                                   {kPfZBuffer, 32, 0}};
    for (const auto& f : formats) {
      PixelFormat pf;
      pf.flags = f[0];
      pf.bitCount = f[1];
      pf.rMask = f[2];
      if (!callback(pf)) break;
    }
    return kOk;
  }
  HResult EnumDevices(const std::function<bool(const DeviceInfo&)>& callback) override {
    DeviceInfo info;
    info.description = "OpenGL 3.3 hardware device";
    info.name = "OpenGL HAL";
    info.desc = GlDevice7::Describe(shared_->core.get());
    // There is a single device to offer, so the callback's answer changes nothing.
    callback(info);
    return kOk;
  }

 private:
  std::shared_ptr<Shared> shared_;
};

// One driver per display: the first is the primary display driver (null GUID).
Guid DisplayGuid(int display) {
  static const uint8_t tail[8] = {0x8E, 0x21, 0x5B, 0x90, 0x3C, 0x66, 0x71, 0x00};
  uint8_t t[8];
  std::memcpy(t, tail, 8);
  // The display number goes into the last byte, so the GUIDs differ between displays. They are
  // computed alike on each call, which lets CreateGlDraw recognise one from EnumerateGlDrivers
  // without a stored list.
  t[7] = static_cast<uint8_t>(display);
  return Guid::FromFields(0x2C51D7A0, 0x6E1F, 0x4B0D, t);
}

// The order of calls matters: SetCooperativeLevel with a window creates the core, and primary
// surfaces, textures, render targets and devices fail until then. Plain and depth surfaces can be
// made without it.
class GlDraw7 final : public Draw {
 public:
  GlDraw7(int display, gfx::ProgramStore* programs) : shared_(std::make_shared<Shared>()), programs_(programs) {
    shared_->display = display;
  }
  ~GlDraw7() override = default;

  // Reports the screen as 32-bit. If the bounds of the display cannot be had, width and height
  // stay 0 and the call still succeeds.
  HResult GetDisplayMode(SurfaceDesc* desc) override {
    if (!desc) return kErrInvalidArg;
    *desc = SurfaceDesc{};
    platform::ScreenRect r;
    if (platform::DisplayBounds(shared_->display, &r)) {
      desc->width = static_cast<uint32_t>(r.width);
      desc->height = static_cast<uint32_t>(r.height);
    }
    desc->flags = kSdWidth | kSdHeight | kSdPixelFormat;
    desc->format = ScreenFormat();
    return kOk;
  }
  HResult SetCooperativeLevel(void* window, uint32_t flags) override {
    if (flags & kCoopNormal) {
      // Going back to the normal level leaves full screen first, while the exclusive flag still
      // tells that it may be in use.
      if (exclusive_ && shared_->window) platform::SetWindowFullScreen(shared_->window, false, 0, 0, 0);
      exclusive_ = false;
      // Without a window, or with the core already made, nothing is left to do; otherwise the
      // normal level goes on to create the core.
      if (!window || shared_->core) return kOk;
    }
    if (!window) return kErrInvalidArg;
    // Happens once. The core and the shared window stay with the first window that worked, and
    // later calls change only the level.
    if (!shared_->core) {
      std::string error;
      shared_->core = gfx::Core::Create(window, &error, programs_);
      if (!shared_->core) return kErrFail;
      // A frame that shows what the last one showed is not drawn again.
      shared_->core->SetKeepFrames(true);
      shared_->window = window;
    }
    if (!(flags & kCoopNormal)) exclusive_ = (flags & kCoopExclusive) != 0;
    return kOk;
  }
  HResult SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitCount, uint32_t, uint32_t) override {
    // Changing the mode needs the exclusive level and the core, so SetCooperativeLevel has to come
    // first.
    if (!exclusive_ || !shared_->core || width == 0 || height == 0) return kErrFail;
    if (!platform::SetWindowFullScreen(shared_->window, true, static_cast<int32_t>(width),
                                       static_cast<int32_t>(height), static_cast<int32_t>(bitCount))) {
      return kErrFail;
    }
    // The window changes first, then the back buffer takes the same size.
    return shared_->core->ResizeBackBuffer(static_cast<int32_t>(width), static_cast<int32_t>(height)) ? kOk
                                                                                                       : kErrFail;
  }
  HResult CreateSurface(SurfaceDesc* desc, Surface** surface) override;
  HResult CreateClipper(uint32_t, Clipper** clipper) override {
    if (!clipper) return kErrInvalidArg;
    *clipper = new GlClipper7();
    return kOk;
  }
  HResult GetCaps(DrawCaps* driverCaps, DrawCaps* emulationCaps) override {
    if (driverCaps) driverCaps->caps = kDdCapsBltStretch;
    if (emulationCaps) emulationCaps->caps = kDdCapsBltStretch;
    return kOk;
  }
  HResult WaitForVerticalBlank(uint32_t, void*) override {
    // Does not block: the next shown frame uses a swap interval of 1 in place of a wait here.
    shared_->vsyncNext = true;
    return kOk;
  }
  HResult QueryDirect3D(Direct3D** direct3d) override {
    if (!direct3d) return kErrInvalidArg;
    *direct3d = new GlDirect3D7(shared_);
    return kOk;
  }
  HResult EnumDisplayModes(const std::function<bool(const SurfaceDesc&)>& callback) override {
    for (const auto& m : platform::ListDisplayModes(shared_->display)) {
      // Modes of other depths are skipped, since they could not be described by the two formats
      // below.
      if (m.bitsPerPixel != 16 && m.bitsPerPixel != 32) continue;
      SurfaceDesc d;
      d.flags = kSdWidth | kSdHeight | kSdPixelFormat | kSdRefreshRate;
      d.width = static_cast<uint32_t>(m.width);
      d.height = static_cast<uint32_t>(m.height);
      d.refreshRate = static_cast<uint32_t>(m.refreshRate);
      d.format = m.bitsPerPixel == 16 ? FormatOf(gfx::kFmtR5G6B5) : ScreenFormat();
      if (!callback(d)) break;
    }
    return kOk;
  }

 private:
  std::shared_ptr<Shared> shared_;
  gfx::ProgramStore* programs_;
  bool exclusive_ = false;
};

// The capabilities are tested in a fixed order: primary, depth, texture, 3D target, then plain.
// The first match decides, so a request with both the texture and the 3D device bit becomes a
// texture.
HResult GlDraw7::CreateSurface(SurfaceDesc* desc, Surface** surface) {
  if (!desc || !surface) return kErrInvalidArg;
  *surface = nullptr;
  gfx::Core* core = shared_->core.get();
  // Capabilities count only if the description marks them as filled in.
  uint32_t caps = (desc->flags & kSdCaps) ? desc->caps : 0;
  if (caps & kCapsPrimarySurface) {
    if (!core) return kErrFail;
    auto* primary = new GlSurface7(shared_, GlSurface7::kPrimary);
    primary->caps_ = caps;
    // Taken once from the back buffer; a later change of the display mode does not alter this
    // surface.
    primary->width_ = core->BackBufferWidth();
    primary->height_ = core->BackBufferHeight();
    // One back buffer is made for any count above 0.
    if ((caps & kCapsFlip) && (desc->flags & kSdBackBufferCount) && desc->backBufferCount > 0) {
      auto target = core->CreateTexture(primary->width_, primary->height_, gfx::kFmtX8R8G8B8, 1, true);
      if (!target) {
        // Destroys the half-made primary surface, whose only reference is still held here.
        primary->Release();
        return kDdErrOutOfVideoMemory;
      }
      auto* back = new GlSurface7(shared_, GlSurface7::kTarget);
      back->texture_ = std::move(target);
      back->caps_ = kCapsBackBuffer | kCaps3dDevice | kCapsVideoMemory;
      // The initial reference of the back buffer passes to the primary surface, whose destructor
      // releases it.
      primary->attachedBack_ = back;
    }
    *surface = primary;
    return kOk;
  }
  if (!(desc->flags & kSdWidth) || !(desc->flags & kSdHeight) || desc->width == 0 || desc->height == 0) {
    return kErrInvalidArg;
  }
  // Keeps the conversion to a signed number from turning negative: 0xFFFFFFFF becomes 0x7FFFFFFF.
  int32_t w = static_cast<int32_t>(std::min<uint32_t>(desc->width, 0x7FFFFFFF));
  int32_t h = static_cast<int32_t>(std::min<uint32_t>(desc->height, 0x7FFFFFFF));
  if (caps & kCapsZBuffer) {
    // A depth surface records its size and format and has no pixels, which is why it needs no
    // core.
    auto* depth = new GlSurface7(shared_, GlSurface7::kDepth);
    depth->caps_ = caps;
    depth->width_ = w;
    depth->height_ = h;
    depth->depthFormat_ = desc->format;
    *surface = depth;
    return kOk;
  }
  gfx::Format format = (desc->flags & kSdPixelFormat) ? FormatFrom(desc->format) : gfx::kFmtX8R8G8B8;
  if (format == gfx::kFmtUnknown) return kErrInvalidArg;
  bool keyed = (desc->flags & kSdCkSrcBlt) != 0;
  if (caps & kCapsTexture) {
    if (!core) return kErrFail;
    uint32_t levels = (caps & kCapsMipMap) && (desc->flags & kSdMipMapCount) ? std::max<uint32_t>(desc->mipMapCount, 1)
                                                                               : 1;
    // No more levels than it takes to get down to one pixel: a 256 by 256 texture has at most 9,
    // so a request for 12 gives 9.
    levels = std::min(levels, gfx::Core::FullChainLevels(w, h));
    auto texture = core->CreateTexture(w, h, format, levels, false);
    if (!texture) return kDdErrOutOfVideoMemory;
    auto* s = new GlSurface7(shared_, GlSurface7::kTexture);
    s->texture_ = std::move(texture);
    s->caps_ = caps;
    // Has to follow the assignment of texture_, because SetColorKey uses it.
    if (keyed) s->SetColorKey(kColorKeySrcBlt, desc->colorKeyLow, desc->colorKeyHigh);
    *surface = s;
    return kOk;
  }
  // A request that also names system memory becomes a plain surface instead.
  if ((caps & kCaps3dDevice) && !(caps & kCapsSystemMemory)) {
    if (!core) return kErrFail;
    // Render targets are 32-bit: a 16-bit request yields X8R8G8B8, and GetSurfaceDesc reports that
    // format, not the requested one.
    auto target = core->CreateTexture(w, h, gfx::BytesPerPixel(format) == 4 ? format : gfx::kFmtX8R8G8B8, 1, true);
    if (!target) return kDdErrOutOfVideoMemory;
    auto* s = new GlSurface7(shared_, GlSurface7::kTarget);
    s->texture_ = std::move(target);
    s->caps_ = caps;
    *surface = s;
    return kOk;
  }
  // Checked because the pixels are allocated later, inside calls such as Lock; an oversized
  // request fails here instead.
  if (desc->width > kMaxPlainSide || desc->height > kMaxPlainSide) return kErrOutOfMemory;
  auto* s = new GlSurface7(shared_, GlSurface7::kPlain);
  // A screen-sized work surface is made at start-up and may never be used: its
  // bytes wait for the first use.
  s->image_.width = w;
  s->image_.height = h;
  s->image_.format = format;
  // Rows follow each other without padding: 640 pixels at 16 bits make 1280 bytes.
  s->image_.pitch = w * gfx::BytesPerPixel(format);
  s->caps_ = caps;
  if (keyed) s->SetColorKey(kColorKeySrcBlt, desc->colorKeyLow, desc->colorKeyHigh);
  *surface = s;
  return kOk;
}

}  // namespace

HResult CreateGlDraw(const Guid* driver, Draw** out, gfx::ProgramStore* programs) {
  if (!out) return kErrInvalidArg;
  *out = nullptr;
  int display = 0;
  if (driver && !driver->IsNull()) {
    // At least one display is assumed, so the primary driver can be found when the platform
    // reports none.
    int count = std::max(platform::DisplayCount(), 1);
    display = -1;
    for (int i = 0; i < count; ++i) {
      if (*driver == DisplayGuid(i)) display = i;
    }
    // A GUID that matches no present display is refused; the primary driver is not put in its
    // place.
    if (display < 0) return kErrInvalidArg;
  }
  *out = new GlDraw7(display, programs);
  return kOk;
}

HResult EnumerateGlDrivers(const std::function<bool(const DriverInfo&)>& callback) {
  int count = std::max(platform::DisplayCount(), 1);
  // At most 16 displays are offered, the primary one included.
  for (int i = 0; i < count && i < 16; ++i) {
    DriverInfo info;
    platform::ScreenRect bounds;
    if (platform::DisplayBounds(i, &bounds))
      info.monitor = {bounds.x, bounds.y, bounds.x + bounds.width, bounds.y + bounds.height};
    // Declared outside the branch so that the pointer stored in the description is still valid
    // while the callback runs; the callback must copy the GUID to keep it.
    Guid guid;
    if (i == 0) {
      info.guid = nullptr;
      info.description = "Primary Display Driver";
      info.name = "display";
    } else {
      guid = DisplayGuid(i);
      info.guid = &guid;
      info.description = platform::DisplayName(i);
      // The names count from 1: display index 1 is called \\.\DISPLAY2.
      info.name = "\\\\.\\DISPLAY" + std::to_string(i + 1);
    }
    if (!callback(info)) break;
  }
  return kOk;
}

}  // namespace gfx7
