/*
 * Moves 32-bit ARGB pixels, palette sprites and plain fills into Direct3D 9 surfaces and textures,
 * and draws the surfaces onto the back buffer. A texture keeps its device texture together with a
 * reference to level 0, and description_ caches that level's size and format, which pick the
 * conversion. CopyFromMemory writes a dynamic texture directly and then rebuilds its mip levels,
 * while a static one is filled through a temporary system-memory texture that brings its own
 * levels. Failed creation leaves null pointers instead of raising an error, so the methods test
 * them before use.
 */
#include "3dlib/dx9/Texture9DX9.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "3dlib/dx9/DeviceDX9.h"
#include "platform/gfx/GfxTypes.h"

namespace g = platform::gfx;

// A kind without a format gives kFmtUnknown, which CTextureDX9::Create takes as the sign to
// refuse.
uint32_t FormatOfTextureKind(int32_t kind) {
  switch (kind) {
    case kTexKind1555: return gfx9::kFmtA1R5G5B5;
    case kTexKind4444: return gfx9::kFmtA4R4G4B4;
    case kTexKind565: return gfx9::kFmtR5G6B5;
    case kTexKindX555: return gfx9::kFmtX1R5G5B5;
    case kTexKind8888: return gfx9::kFmtA8R8G8B8;
    default: return gfx9::kFmtUnknown;
  }
}

// X8R8G8B8 has a pixel size below but no kind, so a wrapped texture of that format gets
// kTexKindNone.
int32_t TextureKindOfFormat(uint32_t format) {
  switch (format) {
    case gfx9::kFmtA1R5G5B5: return kTexKind1555;
    case gfx9::kFmtA4R4G4B4: return kTexKind4444;
    case gfx9::kFmtR5G6B5: return kTexKind565;
    case gfx9::kFmtX1R5G5B5: return kTexKindX555;
    case gfx9::kFmtA8R8G8B8: return kTexKind8888;
    default: return kTexKindNone;
  }
}

// Callers divide the result by 8 to get bytes per texel, and the texture methods treat 0 as a
// format they cannot write or read.
int32_t BitsPerPixelOfFormat(uint32_t format) {
  switch (format) {
    case gfx9::kFmtA8R8G8B8:
    case gfx9::kFmtX8R8G8B8: return 32;
    case gfx9::kFmtR5G6B5:
    case gfx9::kFmtX1R5G5B5:
    case gfx9::kFmtA1R5G5B5:
    case gfx9::kFmtA4R4G4B4: return 16;
    default: return 0;
  }
}

// Each channel keeps its top bits and alpha is dropped: 0xFFFF8040 has red 31, green 32 and blue
// 8, which gives 0xFC08.
uint16_t ArgbTo565(uint32_t p) {
  return static_cast<uint16_t>(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
}

// Alpha shrinks to its top bit, so 0x80 and above is opaque and 0x7F and below is transparent.
// 0xFFFF8040 gives 0xFE08.
uint16_t ArgbTo1555(uint32_t p) {
  return static_cast<uint16_t>(((p >> 16) & 0x8000) | ((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x001F));
}

// The high four bits of each channel are kept, so 0xFFFF8040 gives 0xFF84.
uint16_t ArgbTo4444(uint32_t p) {
  return static_cast<uint16_t>(((p >> 16) & 0xF000) | ((p >> 12) & 0x0F00) | ((p >> 8) & 0x00F0) | ((p >> 4) & 0x000F));
}

// The key is tested after the reduction and without the alpha bit, so near-magenta matches too:
// 0xFFF807F8 reduces to 0x7C1F and becomes 0. Likewise, with blackIsTransparent, a colour whose
// channels are all below 8 counts as black.
uint16_t ArgbTo1555Keyed(uint32_t p, bool blackIsTransparent) {
  uint16_t v = ArgbTo1555(p);
  uint16_t rgb = v & 0x7FFF;
  if (rgb == 0x7C1F || (blackIsTransparent && rgb == 0)) return 0;
  return v;
}

// With four bits a channel the key catches a wider range than in 1-5-5-5: 0xFFF00FF0 already
// reduces to 0x0F0F, and channels below 16 count as black.
uint16_t ArgbTo4444Keyed(uint32_t p, bool blackIsTransparent) {
  uint16_t v = ArgbTo4444(p);
  uint16_t rgb = v & 0x0FFF;
  if (rgb == 0x0F0F || (blackIsTransparent && rgb == 0)) return 0;
  return v;
}

namespace {

// These helpers go through memcpy because the addresses are computed from byte pointers; it needs
// no alignment and breaks no aliasing rule.
void Put16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }
void Put32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
uint32_t Get32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t Get16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Clamps a rectangle to an image of w x h.
DevRect ClampRect(DevRect r, int32_t w, int32_t h) {
  // Both edges are clamped separately, so a rectangle wholly outside collapses to no width: 700 to
  // 800 in an image 640 wide becomes 640 to 640. Callers must therefore test for an empty result.
  r.left = std::max(std::min(r.left, w), 0);
  r.right = std::max(std::min(r.right, w), 0);
  r.top = std::max(std::min(r.top, h), 0);
  r.bottom = std::max(std::min(r.bottom, h), 0);
  return r;
}

// The smallest step from 2 upwards that fits 'extent' into 'limit' (1 when it fits).
int32_t ShrinkStep(int64_t extent, uint32_t limit) {
  if (extent <= static_cast<int64_t>(limit)) return 1;
  // The division rounds down, so 513 into 256 takes step 2 (256), while 600 into 256 needs step 3
  // (200).
  int64_t s = 2;
  while (extent / s > static_cast<int64_t>(limit)) ++s;
  return static_cast<int32_t>(s);
}

}  // namespace

// ------------------------------------------------------------------ CSurfaceDX9

CSurfaceDX9::CSurfaceDX9(DeviceDX9* device, uint32_t width, uint32_t height) : device_(device) {
  Make(width, height);
}

CSurfaceDX9::CSurfaceDX9(DeviceDX9* device, gfx9::Surface* existing) : device_(device) {
  gfx9::SurfaceDesc desc;
  // On failure surface_ stays null and both sizes stay 0, and the other methods then do nothing.
  if (!existing || Failed(existing->GetDesc(&desc))) return;
  // This reference is balanced by the release in the destructor; the caller keeps its own.
  existing->AddRef();
  surface_ = existing;
  width_ = desc.width;
  height_ = desc.height;
}

CSurfaceDX9::~CSurfaceDX9() { gfx9::SafeRelease(surface_); }

void CSurfaceDX9::Make(uint32_t width, uint32_t height) {
  // Adding 3 and clearing the low two bits rounds up: 101 becomes 104 and 100 stays 100. The sizes
  // are recorded even if no surface can be made, so they do not prove that one exists.
  width_ = (width + 3) & ~3u;
  height_ = (height + 3) & ~3u;
  gfx9::SafeRelease(surface_);
  if (!device_ || !device_->Device()) return;
  // StretchRect in DrawImage and DrawImage2 needs a default-pool source, and sharing the back
  // buffer's format means no conversion is needed there.
  if (Failed(device_->Device()->CreateOffscreenPlainSurface(width_, height_, device_->BackBufferDesc().format,
                                                            gfx9::kPoolDefault, &surface_))) {
    surface_ = nullptr;
  }
}

bool CSurfaceDX9::Create(uint32_t width, uint32_t height) {
  Make(width, height);
  return surface_ != nullptr;
}

SurfaceLock CSurfaceDX9::Lock() {
  SurfaceLock lock;
  // Callers must test the locked field, which is set to 1 only once the surface is really locked.
  // Each successful lock needs an Unlock.
  if (!surface_) return lock;
  gfx9::SurfaceDesc desc;
  gfx9::LockedRect locked;
  if (Failed(surface_->GetDesc(&desc)) || Failed(surface_->LockRect(&locked, nullptr, 0))) return lock;
  lock.locked = 1;
  lock.bits = static_cast<uint8_t*>(locked.bits);
  lock.pitch = locked.pitch;
  lock.width = static_cast<int32_t>(desc.width);
  lock.height = static_cast<int32_t>(desc.height);
  lock.bitsPerPixel = BitsPerPixelOfFormat(desc.format);
  return lock;
}

void CSurfaceDX9::Unlock() {
  if (surface_) surface_->UnlockRect();
}

bool CSurfaceDX9::GetDC(PixelView* dc) { return surface_ && dc && Succeeded(surface_->GetDC(dc)); }

void CSurfaceDX9::ReleaseDC(const PixelView&) {
  if (surface_) surface_->ReleaseDC();
}

// The unnamed flag is ignored: magenta is always keyed here. The pitch counts pixels, not bytes,
// and 0 means the rows follow each other without a gap.
void CSurfaceDX9::CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels, bool,
                                 int32_t pitch) {
  if (!surface_ || !pixels || width <= 0 || height <= 0) return;
  gfx9::SurfaceDesc desc;
  if (Failed(surface_->GetDesc(&desc))) return;
  DevRect r{x, y, x + width, y + height};
  gfx9::LockedRect locked;
  // With a rectangle given, the returned pointer is at its top-left corner, so the loops below
  // count from 0 and do not add x and y again.
  if (Failed(surface_->LockRect(&locked, &r, 0))) return;
  int32_t rowLength = pitch ? pitch : width;
  auto* base = static_cast<uint8_t*>(locked.bits);
  for (int32_t j = 0; j < height; ++j) {
    const uint32_t* src = pixels + static_cast<ptrdiff_t>(j) * rowLength;
    uint8_t* dst = base + static_cast<ptrdiff_t>(j) * locked.pitch;
    for (int32_t i = 0; i < width; ++i) {
      uint32_t p = src[i];
      // Unlike in the textures, the key is compared before reduction and must match exactly,
      // whatever the alpha: 0x00FF00FF is keyed, 0xFFFF00FE is not.
      bool key = (p & 0xFFFFFF) == 0xFF00FF;
      switch (desc.format) {
        case gfx9::kFmtA8R8G8B8:
        case gfx9::kFmtX8R8G8B8: Put32(dst + i * 4, key ? 0 : p); break;
        case gfx9::kFmtR5G6B5: Put16(dst + i * 2, key ? 0 : ArgbTo565(p)); break;
        case gfx9::kFmtA1R5G5B5:
        case gfx9::kFmtX1R5G5B5: Put16(dst + i * 2, key ? 0 : ArgbTo1555(p)); break;
        case gfx9::kFmtA4R4G4B4: Put16(dst + i * 2, key ? 0 : ArgbTo4444(p)); break;
        // In any other format the pixels keep what they held.
        default: break;
      }
    }
  }
  surface_->UnlockRect();
}

void CSurfaceDX9::ColorFill(const DevRect* rect, uint32_t argb) {
  if (surface_ && device_ && device_->Device()) device_->Device()->ColorFill(surface_, rect, argb);
}

void CSurfaceDX9::DrawImage(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t) {
  if (!surface_ || !device_ || !device_->Device() || !device_->BackBuffer()) return;
  int32_t bw = static_cast<int32_t>(device_->ScreenWidth()), bh = static_cast<int32_t>(device_->ScreenHeight());
  DevRect dst = ClampRect({x, y, x + width, y + height}, bw, bh);
  // The source takes its size from the clipped destination: 100 pixels drawn at x 600 on a screen
  // 640 wide copy only columns 0 to 39 of the picture.
  DevRect src = ClampRect({0, 0, dst.Width(), dst.Height()}, static_cast<int32_t>(width_),
                          static_cast<int32_t>(height_));
  if (dst.Width() <= 0 || dst.Height() <= 0 || src.Width() <= 0 || src.Height() <= 0) return;
  device_->Device()->StretchRect(surface_, &src, device_->BackBuffer(), &dst, gfx9::kTexfNone);
}

void CSurfaceDX9::DrawImage2(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!surface_ || !device_ || !device_->Device() || !device_->BackBuffer()) return;
  int32_t bw = static_cast<int32_t>(device_->ScreenWidth()), bh = static_cast<int32_t>(device_->ScreenHeight());
  DevRect dst = ClampRect({x, y, x + width, y + height}, bw, bh);
  if (dst.Width() <= 0 || dst.Height() <= 0 || width_ == 0 || height_ == 0) return;
  // The null source rectangle means the whole surface, so when the destination is clipped the full
  // picture is squeezed into the part that remains.
  device_->Device()->StretchRect(surface_, nullptr, device_->BackBuffer(), &dst, gfx9::kTexfLinear);
}

// ------------------------------------------------------------------ CTextureDX9

CTextureDX9::CTextureDX9(DeviceDX9* device) : device_(device) {
  // No device texture is made here, so D3dTextureOf gives null for this object and the drawing and
  // filling methods return early.
  textureWidth = textureHeight = imageWidth = imageHeight = 1;
  kind = kTexKind1555;
}

CTextureDX9::CTextureDX9(DeviceDX9* device, uint32_t width, uint32_t height, int32_t newKind, bool wantMips,
                         bool staticUpload)
    : device_(device), wantMips_(wantMips ? 1 : 0), staticUpload_(staticUpload ? 1 : 0) {
  // Create reads wantMips_ and staticUpload_, so both must be set in the initialiser list first.
  // Its result is dropped here; a caller finds out about failure through a null Texture9().
  Create(width, height, newKind);
  SetImageSize(width, height);
}

CTextureDX9::CTextureDX9(DeviceDX9* device, gfx9::Texture* existing) : device_(device) {
  if (!existing) return;
  // There is no AddRef because the caller's reference passes to this object, and ReleaseTexture
  // gives it up, also after the failure below.
  texture_ = existing;
  if (Failed(texture_->GetSurfaceLevel(0, &level0_)) || !level0_ || Failed(level0_->GetDesc(&description_))) {
    // Without level0_ the methods that write level 0 do nothing, though Texture9() still returns
    // the texture.
    gfx9::SafeRelease(level0_);
    description_ = {};
    return;
  }
  isRenderTarget_ = (description_.usage & gfx9::kUsageRenderTarget) ? 1 : 0;
  // A texture made with this usage has its lower levels filled by the device, so RegenerateMips
  // must leave it alone.
  autoMips_ = (description_.usage & gfx9::kUsageAutoGenMipmap) ? 1 : 0;
  textureWidth = imageWidth = description_.width;
  textureHeight = imageHeight = description_.height;
  kind = TextureKindOfFormat(description_.format);
}

CTextureDX9::~CTextureDX9() { ReleaseTexture(); }

void CTextureDX9::ReleaseTexture() {
  // GetSurfaceLevel added a reference of its own, so level0_ has to be released as well as the
  // texture, or the texture would stay alive.
  gfx9::SafeRelease(level0_);
  gfx9::SafeRelease(texture_);
  description_ = {};
}

// The old texture goes first, and the new sizes and kind are stored before anything can fail.
// After a false result they describe the request, not an existing texture.
bool CTextureDX9::Create(uint32_t width, uint32_t height, int32_t newKind) {
  ReleaseTexture();
  textureWidth = width;
  textureHeight = height;
  // The device may choose another size than the one asked for; textureWidth and textureHeight hold
  // its choice.
  if (device_) device_->GetTextureSize(width, height, &textureWidth, &textureHeight);
  kind = newKind;
  if (!device_ || !device_->Device()) return false;
  uint32_t format = FormatOfTextureKind(newKind);
  if (format == gfx9::kFmtUnknown) return false;
  // Direct3D 9 lets a default-pool texture be locked only if it is dynamic. Static ones lack the
  // flag and are filled with UpdateTexture instead.
  uint32_t usage = staticUpload_ ? 0u : static_cast<uint32_t>(gfx9::kUsageDynamic);
  uint32_t levels = 1;
  autoMips_ = 0;
  if (wantMips_ && device_->AutoMipmaps()) {
    // Where the device cannot generate levels for this format, the chain is still allocated and
    // has to be filled by RegenerateMips or by the static upload.
    autoMips_ = device_->CanAutoGenMipmaps(format) ? 1 : 0;
    if (autoMips_) usage |= gfx9::kUsageAutoGenMipmap;
    levels = 0;  // the whole chain
  }
  if (Failed(device_->Device()->CreateTexture(textureWidth, textureHeight, levels, usage, format, gfx9::kPoolDefault,
                                              &texture_)) ||
      !texture_) {
    texture_ = nullptr;
    return false;
  }
  if (Failed(texture_->GetSurfaceLevel(0, &level0_)) || !level0_ || Failed(level0_->GetDesc(&description_))) {
    // Releasing both pointers here keeps a half-made texture from being taken for a usable one.
    ReleaseTexture();
    return false;
  }
  // Every level starts transparent black as the device makes it: nothing is
  // written (and no copy in memory made) until the texture is filled.
  return true;
}

SurfaceLock CTextureDX9::Lock() {
  SurfaceLock lock;
  if (!texture_ || !level0_) return lock;
  gfx9::LockedRect locked;
  if (Failed(level0_->LockRect(&locked, nullptr, 0))) return lock;
  lock.locked = 1;
  lock.bits = static_cast<uint8_t*>(locked.bits);
  lock.pitch = locked.pitch;
  // The size and format come from the description read at creation, so it must be refreshed
  // whenever the texture is replaced, as Create does.
  lock.width = static_cast<int32_t>(description_.width);
  lock.height = static_cast<int32_t>(description_.height);
  lock.bitsPerPixel = BitsPerPixelOfFormat(description_.format);
  return lock;
}

void CTextureDX9::Unlock() {
  // The lower levels are built from level 0, so they are rebuilt only once it has been unlocked.
  if (level0_ && Succeeded(level0_->UnlockRect())) RegenerateMips();
}

bool CTextureDX9::GetDC(PixelView* dc) { return level0_ && dc && Succeeded(level0_->GetDC(dc)); }

void CTextureDX9::ReleaseDC(const PixelView&) {
  if (!level0_) return;
  level0_->ReleaseDC();
  RegenerateMips();
}

void CTextureDX9::RegenerateMips() {
  // Nothing is done for textures whose levels the device generates, for static ones, which receive
  // their levels with the upload, or for those with a single level.
  if (!texture_ || autoMips_ || staticUpload_ || texture_->GetLevelCount() <= 1) return;
  texture_->GenerateMipSubLevels();
}

// The rectangle is ignored and the whole chain is rebuilt.
void CTextureDX9::UpdateMips(const DevRect&) { RegenerateMips(); }

void CTextureDX9::CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels,
                                 bool blackIsTransparent, int32_t pitch) {
  // This must come before ConvertInto, which compares the picture with imageWidth and imageHeight
  // to choose its shrink steps. The size and key flag are recorded even when there are no pixels
  // or no texture to fill.
  SetImageSize(static_cast<uint32_t>(std::max(width, 0)), static_cast<uint32_t>(std::max(height, 0)));
  keyFlag = blackIsTransparent ? 1 : 0;
  if (!pixels || !texture_ || !device_ || !device_->Device()) return;
  if (!staticUpload_) {
    ConvertInto(texture_, x, y, width, height, pixels, blackIsTransparent, pitch);
    RegenerateMips();
    return;
  }
  // Textures filled once go through a copy in system memory.
  gfx9::Texture* temporary = nullptr;
  uint32_t levels = device_->AutoMipmaps() ? 0u : 1u;
  // UpdateTexture requires the same format and matching level sizes on both sides, hence the size
  // and format of the existing texture.
  if (Failed(device_->Device()->CreateTexture(textureWidth, textureHeight, levels, 0, description_.format,
                                              gfx9::kPoolSystemMem, &temporary)) ||
      !temporary) {
    return;
  }
  gfx9::LockedRect locked;
  // The upload replaces the whole texture, so texels the image does not cover must be set to 0
  // first. Rows are cleared one by one because the pitch may be larger than the row's bytes.
  if (Succeeded(temporary->LockRect(0, &locked, nullptr, 0))) {
    size_t rowBytes = static_cast<size_t>(textureWidth) * static_cast<size_t>(BitsPerPixelOfFormat(description_.format) / 8);
    for (uint32_t row = 0; row < textureHeight; ++row) {
      std::memset(static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(row) * locked.pitch, 0, rowBytes);
    }
    temporary->UnlockRect(0);
  }
  ConvertInto(temporary, x, y, width, height, pixels, blackIsTransparent, pitch);
  // UpdateTexture copies the lower levels too, so they must be ready before it is called.
  if (temporary->GetLevelCount() > 1) temporary->GenerateMipSubLevels();
  device_->Device()->UpdateTexture(temporary, texture_);
  temporary->Release();
}

void CTextureDX9::ConvertInto(gfx9::Texture* target, int32_t x, int32_t y, int32_t width, int32_t height,
                              const uint32_t* pixels, bool blackIsTransparent, int32_t rowLength) {
  if (x < 0 || y < 0 || width <= 0 || height <= 0) return;
  if (rowLength == 0) rowLength = width;
  // An image larger than the texture is shrunk by taking every sx-th pixel of
  // every sy-th row.
  int32_t sx = ShrinkStep(int64_t{x} + width, imageWidth);
  int32_t sy = ShrinkStep(int64_t{y} + height, imageHeight);
  // Position and size are divided separately and rounded down. With step 3, x 10 and width 600
  // give columns 3 to 202, and the last pixel read is 199 * 3 = 597, still inside the source row.
  DevRect r{x / sx, y / sy, x / sx + width / sx, y / sy + height / sy};
  // An image narrower or lower than its step shrinks to nothing and is skipped.
  if (r.Width() <= 0 || r.Height() <= 0) return;
  uint32_t format = description_.format;
  if (format != gfx9::kFmtA8R8G8B8 && format != gfx9::kFmtR5G6B5 && format != gfx9::kFmtA1R5G5B5 &&
      format != gfx9::kFmtA4R4G4B4) {
    return;  // no conversion is defined for other formats
  }
  gfx9::LockedRect locked;
  if (Failed(target->LockRect(0, &locked, &r, 0))) return;
  auto* base = static_cast<uint8_t*>(locked.bits);
  for (int32_t j = 0; j < r.Height(); ++j) {
    // The source advances sy whole rows for each row written; rowLength is in pixels, while the
    // locked pitch is in bytes.
    const uint32_t* src = pixels + static_cast<ptrdiff_t>(j) * sy * rowLength;
    uint8_t* dst = base + static_cast<ptrdiff_t>(j) * locked.pitch;
    switch (format) {
      case gfx9::kFmtA8R8G8B8:
        // The colour key applies only to the two 16-bit formats with alpha. Here and in 5-6-5
        // magenta is kept and blackIsTransparent has no effect.
        for (int32_t i = 0; i < r.Width(); ++i) Put32(dst + i * 4, src[static_cast<ptrdiff_t>(i) * sx]);
        break;
      case gfx9::kFmtR5G6B5:
        for (int32_t i = 0; i < r.Width(); ++i) Put16(dst + i * 2, ArgbTo565(src[static_cast<ptrdiff_t>(i) * sx]));
        break;
      case gfx9::kFmtA1R5G5B5:
        for (int32_t i = 0; i < r.Width(); ++i) {
          Put16(dst + i * 2, ArgbTo1555Keyed(src[static_cast<ptrdiff_t>(i) * sx], blackIsTransparent));
        }
        break;
      case gfx9::kFmtA4R4G4B4:
        for (int32_t i = 0; i < r.Width(); ++i) {
          Put16(dst + i * 2, ArgbTo4444Keyed(src[static_cast<ptrdiff_t>(i) * sx], blackIsTransparent));
        }
        break;
      default: break;
    }
  }
  target->UnlockRect(0);
}

void CTextureDX9::ColorFill(const DevRect* rect, uint32_t argb) {
  if (!level0_) return;
  DevRect whole{0, 0, static_cast<int32_t>(description_.width), static_cast<int32_t>(description_.height)};
  DevRect r = rect ? *rect : whole;
  int32_t bpp = BitsPerPixelOfFormat(description_.format) / 8;
  if (bpp == 0 || r.Width() <= 0 || r.Height() <= 0) return;
  gfx9::LockedRect locked;
  if (Failed(level0_->LockRect(&locked, &r, 0))) return;
  // The device's format number is cast directly to the graphics layer's enum, so the two must use
  // the same values. The colour is converted once for the whole fill.
  uint32_t texel = g::ArgbToTexel(static_cast<g::Format>(description_.format), argb);
  for (int32_t j = 0; j < r.Height(); ++j) {
    uint8_t* row = static_cast<uint8_t*>(locked.bits) + static_cast<ptrdiff_t>(j) * locked.pitch;
    if (bpp == 4) {
      for (int32_t i = 0; i < r.Width(); ++i) Put32(row + i * 4, texel);
    } else if (texel == 0) {
      // Only two-byte texels reach this branch, hence the factor 2; a zero texel allows a plain
      // memory clear.
      std::memset(row, 0, static_cast<size_t>(r.Width()) * 2);
    } else {
      for (int32_t i = 0; i < r.Width(); ++i) Put16(row + i * 2, static_cast<uint16_t>(texel));
    }
  }
  level0_->UnlockRect();
  RegenerateMips();
}

void CTextureDX9::CopyRect(int32_t x, int32_t y, int32_t width, int32_t height, const SpriteRleImage& image,
                           const uint32_t* palette) {
  // The palette holds 1-5-5-5 values: other formats have no defined result.
  if (!level0_ || description_.format != gfx9::kFmtA1R5G5B5 || width <= 0 || height <= 0) return;
  DevRect r{x, y, x + width, y + height};
  gfx9::LockedRect locked;
  if (Failed(level0_->LockRect(&locked, &r, 0))) return;
  auto* base = static_cast<uint8_t*>(locked.bits);
  // Clearing first lets the decoder skip transparent texels. Only the rectangle's own bytes in
  // each row are cleared, since the rest of the pitch belongs to neighbouring texels.
  for (int32_t j = 0; j < height; ++j) std::memset(base + static_cast<ptrdiff_t>(j) * locked.pitch, 0, width * 2u);
  // Decoded row by row; columns beyond the rectangle are read (runs go on
  // across rows) but not written, rows beyond it are not decoded.
  size_t pos = 0;
  // Counts the transparent texels a run still owes; it lives outside the row loop because a run
  // may continue into the next row.
  uint32_t pending = 0;
  int32_t iw = std::max(image.width, 0), rows = std::min(std::max(image.height, 0), height);
  for (int32_t j = 0; j < rows; ++j) {
    uint8_t* row = base + static_cast<ptrdiff_t>(j) * locked.pitch;
    for (int32_t i = 0; i < iw; ++i) {
      uint16_t texel = 0;
      if (pending > 0) {
        --pending;
      } else if (image.data && pos < image.size) {
        // A nonzero byte is a palette index, and a zero byte is followed by the length of a
        // transparent run. In an image 4 wide, the bytes 5 0 3 7 give colour 5 and three
        // transparent texels, and colour 7 then starts the second row.
        uint8_t b = image.data[pos++];
        if (b != 0) {
          texel = palette ? static_cast<uint16_t>(palette[b]) : 0;
        } else {
          // The current texel is the first of the run, so one less is left pending. A length of 0,
          // or data ending right after the zero byte, still uses up this one texel.
          uint8_t n = pos < image.size ? image.data[pos++] : 1;
          pending = n > 0 ? n - 1u : 0u;
        }
      }
      // A palette entry of 0 is not written either, so it looks the same as a transparent run.
      if (i < width && texel != 0) Put16(row + i * 2, texel);
    }
  }
  level0_->UnlockRect();
  RegenerateMips();
}

bool CTextureDX9::CopyFromTexture(CTexture* source, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx,
                                  int32_t dy, int32_t dw, int32_t dh) {
  // The cast gives null for a null source or a texture of another back end, and both are refused
  // below.
  auto* src = dynamic_cast<CTextureDX9*>(source);
  if (!texture_ || !level0_ || !src || !src->texture_ || src == this) return false;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return false;
  g::Format sf = static_cast<g::Format>(src->description_.format);
  g::Format df = static_cast<g::Format>(description_.format);
  int32_t sb = BitsPerPixelOfFormat(sf) / 8, db = BitsPerPixelOfFormat(df) / 8;
  if (sb == 0 || db == 0) return false;
  // The sums are made in 64 bits so that a large offset plus size cannot wrap around and pass the
  // test.
  if (sx < 0 || sy < 0 || int64_t{sx} + sw > src->description_.width || int64_t{sy} + sh > src->description_.height) {
    return false;
  }
  DevRect s{sx, sy, sx + sw, sy + sh};
  DevRect d{dx, dy, dx + dw, dy + dh};
  gfx9::LockedRect in;
  // The source is copied to memory and unlocked before the destination is locked, so the two locks
  // never overlap.
  if (Failed(src->texture_->LockRect(0, &in, &s, gfx9::kLockReadOnly))) return false;
  // The source rectangle widened to 32 bits.
  std::vector<uint32_t> argb(static_cast<size_t>(sw) * sh);
  for (int32_t j = 0; j < sh; ++j) {
    const uint8_t* row = static_cast<const uint8_t*>(in.bits) + static_cast<ptrdiff_t>(j) * in.pitch;
    for (int32_t i = 0; i < sw; ++i) {
      uint32_t t = sb == 4 ? Get32(row + i * 4) : Get16(row + i * 2);
      argb[static_cast<size_t>(j) * sw + i] = g::TexelToArgb(sf, t);
    }
  }
  src->texture_->UnlockRect(0);
  gfx9::LockedRect out;
  if (Failed(level0_->LockRect(&out, &d, 0))) return false;
  auto sample = [&](int32_t i, int32_t j) -> uint32_t {
    // Equal sizes take the texel as it is, without filtering.
    if (dw == sw && dh == sh) return argb[static_cast<size_t>(j) * sw + i];
    // Linear filtering between the four nearest source texels.
    float fx = (static_cast<float>(i) + 0.5f) * static_cast<float>(sw) / static_cast<float>(dw) - 0.5f;
    float fy = (static_cast<float>(j) + 0.5f) * static_cast<float>(sh) / static_cast<float>(dh) - 0.5f;
    // Positions are measured between texel centres. Stretching 2 columns to 4 gives -0.25, 0.25,
    // 0.75 and 1.25; clamping turns the outer two into 0 and 1, so the edges repeat instead of
    // reading outside the source.
    fx = std::clamp(fx, 0.0f, static_cast<float>(sw - 1));
    fy = std::clamp(fy, 0.0f, static_cast<float>(sh - 1));
    // The clamp has removed negative values, so the cast rounds down. The right and lower
    // neighbours stop at the last column and row.
    int32_t x0 = static_cast<int32_t>(fx), y0 = static_cast<int32_t>(fy);
    int32_t x1 = std::min(x0 + 1, sw - 1), y1 = std::min(y0 + 1, sh - 1);
    float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
    uint32_t c00 = argb[static_cast<size_t>(y0) * sw + x0], c10 = argb[static_cast<size_t>(y0) * sw + x1];
    uint32_t c01 = argb[static_cast<size_t>(y1) * sw + x0], c11 = argb[static_cast<size_t>(y1) * sw + x1];
    uint32_t result = 0;
    // The four 8-bit channels, alpha included, are blended separately. Adding 0.5 rounds to the
    // nearest value: a quarter of the way from 0 to 255 is 63.75, stored as 64.
    for (int shift = 0; shift < 32; shift += 8) {
      float top = static_cast<float>((c00 >> shift) & 0xFF) * (1 - ax) + static_cast<float>((c10 >> shift) & 0xFF) * ax;
      float bottom =
          static_cast<float>((c01 >> shift) & 0xFF) * (1 - ax) + static_cast<float>((c11 >> shift) & 0xFF) * ax;
      auto v = static_cast<uint32_t>(top * (1 - ay) + bottom * ay + 0.5f);
      result |= std::min(v, 255u) << shift;
    }
    return result;
  };
  for (int32_t j = 0; j < dh; ++j) {
    uint8_t* row = static_cast<uint8_t*>(out.bits) + static_cast<ptrdiff_t>(j) * out.pitch;
    for (int32_t i = 0; i < dw; ++i) {
      // The blended colour is reduced to this texture's format without consulting keyFlag.
      uint32_t t = g::ArgbToTexel(df, sample(i, j));
      if (db == 4) {
        Put32(row + i * 4, t);
      } else {
        Put16(row + i * 2, static_cast<uint16_t>(t));
      }
    }
  }
  level0_->UnlockRect();
  RegenerateMips();
  return true;
}
