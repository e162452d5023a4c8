/*
 * Moves 32-bit pictures into system-memory DirectDraw surfaces and blits those onto the device's
 * back buffer. Pixels come in through CopyFromMemory, are stored in the depth the locked surface
 * reports, and go out through DrawImage with magenta keyed out or through DrawImage2 stretched. A
 * failed creation leaves no surface, and the later calls test for that and do nothing. The
 * wallpaper variant changes only the way in: it fills a temporary surface and stretches that over
 * itself.
 */
#include "3dlib/dx7/SurfaceDX7.h"

#include <cstring>

#include "3dlib/dx7/DeviceDX7.h"

namespace {
// Adds 3, then clears the two low bits: 5 becomes 8, 8 stays 8, and 0 stays 0, which Create then
// refuses.
uint32_t RoundUp4(uint32_t v) { return (v + 3u) & ~3u; }
}  // namespace

CSurfaceDX7::CSurfaceDX7(DeviceDX7* device, uint32_t width, uint32_t height) : device_(device) {
  Create(width, height);
}

CSurfaceDX7::CSurfaceDX7(DeviceDX7* device, gfx7::Surface* existing) : device_(device) {
  if (!existing) return;
  gfx7::SurfaceDesc desc;
  if (Failed(existing->GetSurfaceDesc(&desc))) return;
  // The reference is taken only after the description was read, so a failed read leaves nothing
  // for the destructor to release.
  existing->AddRef();
  surface_ = existing;
  width_ = desc.width;
  height_ = desc.height;
}

CSurfaceDX7::~CSurfaceDX7() { gfx7::SafeRelease(surface_); }

bool CSurfaceDX7::Create(uint32_t width, uint32_t height) {
  width_ = RoundUp4(width);
  height_ = RoundUp4(height);
  gfx7::SafeRelease(surface_);
  if (!device_ || !device_->DirectDraw() || width_ == 0 || height_ == 0) return false;
  gfx7::SurfaceDesc desc;
  desc.flags = gfx7::kSdCaps | gfx7::kSdHeight | gfx7::kSdWidth | gfx7::kSdCkSrcBlt;
  desc.caps = gfx7::kCapsOffscreenPlain | gfx7::kCapsSystemMemory;
  desc.width = width_;
  desc.height = height_;
  // Full red and full blue without green is magenta in the screen's own format, for example 0xF800
  // | 0x001F = 0xF81F on a 5-6-5 screen. DrawImage relies on this key.
  desc.colorKeyLow = desc.colorKeyHigh = device_->RedMask() | device_->BlueMask();
  return Succeeded(device_->DirectDraw()->CreateSurface(&desc, &surface_)) && surface_;
}

// On failure the result keeps its default state, so locked must be checked before bits is used.
SurfaceLock CSurfaceDX7::Lock() {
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

void CSurfaceDX7::Unlock() {
  if (surface_) surface_->Unlock(nullptr);
}

bool CSurfaceDX7::GetDC(PixelView* dc) { return surface_ && dc && Succeeded(surface_->GetDC(dc)); }

void CSurfaceDX7::ReleaseDC(const PixelView&) {
  if (surface_) surface_->ReleaseDC();
}

void CSurfaceDX7::CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* pixels, bool,
                                 int32_t pitch) {
  if (!surface_ || !pixels || width <= 0 || height <= 0 || !device_) return;
  DevRect r{x, y, x + width, y + height};
  gfx7::SurfaceDesc desc;
  if (Failed(surface_->Lock(&r, &desc, gfx7::kLockWait | gfx7::kLockWriteOnly))) return;
  // This pitch counts source pixels, with 0 for rows without gaps; desc.pitch counts bytes.
  int32_t srcPitch = pitch == 0 ? width : pitch;
  uint8_t* dst = static_cast<uint8_t*>(desc.surface);
  if (desc.format.bitCount == 16) {
    uint32_t magenta = device_->MakeColor16(255, 0, 255);
    for (int32_t row = 0; row < height; ++row) {
      const uint32_t* s = pixels + static_cast<ptrdiff_t>(row) * srcPitch;
      uint8_t* d = dst + static_cast<ptrdiff_t>(row) * desc.pitch;
      for (int32_t col = 0; col < width; ++col) {
        uint32_t p = s[col];
        uint32_t v = device_->MakeColor16((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        // Compared after packing, so shades that pack to the same value as magenta are skipped
        // too. A skipped pixel leaves what the surface held before.
        if (v == magenta) continue;
        uint16_t v16 = static_cast<uint16_t>(v);
        std::memcpy(d + col * 2, &v16, 2);
      }
    }
  } else {
    for (int32_t row = 0; row < height; ++row) {
      const uint32_t* s = pixels + static_cast<ptrdiff_t>(row) * srcPitch;
      uint8_t* d = dst + static_cast<ptrdiff_t>(row) * desc.pitch;
      for (int32_t col = 0; col < width; ++col) {
        if ((s[col] & 0x00FFFFFF) == 0x00FF00FF) continue;
        std::memcpy(d + col * 4, &s[col], 4);
      }
    }
  }
  surface_->Unlock(&r);
}

void CSurfaceDX7::ColorFill(const DevRect* rect, uint32_t argb) {
  if (!surface_ || !device_) return;
  gfx7::BltFx fx;
  // The colour is packed into the screen's format (16-bit packing on 16-bit
  // screens, the colour itself on deeper ones).
  uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  fx.fillColor = device_->BitCount() == 16 ? device_->MakeColor16(r, g, b) : (argb & 0x00FFFFFF);
  surface_->Blt(rect, nullptr, nullptr, gfx7::kBltColorFill | gfx7::kBltWait, &fx);
}

void CSurfaceDX7::DrawImage(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t) {
  if (!surface_ || !device_ || !device_->BackBuffer()) return;
  int32_t screenW = static_cast<int32_t>(device_->Width()), screenH = static_cast<int32_t>(device_->Height());
  DevRect src;
  // BltFast does not clip, so the part outside the screen is cut off here. With x = -10 and width
  // 100, columns 10 to 99 go to screen column 0; with x = 750 on an 800 wide screen, columns 0 to
  // 49 go to 750. A picture wholly outside gives an empty range and no blit.
  src.left = x < 0 ? -x : 0;
  src.top = y < 0 ? -y : 0;
  src.right = x + width > screenW ? screenW - x : width;
  src.bottom = y + height > screenH ? screenH - y : height;
  int32_t dx = x > 0 ? x : 0, dy = y > 0 ? y : 0;
  if (src.left < src.right && src.top < src.bottom) {
    device_->BackBuffer()->BltFast(static_cast<uint32_t>(dx), static_cast<uint32_t>(dy), surface_, &src,
                                   gfx7::kBltFastSrcColorKey | gfx7::kBltFastWait);
  }
}

void CSurfaceDX7::DrawImage2(int32_t, int32_t, int32_t width, int32_t height) {
  if (!surface_ || !device_ || !device_->BackBuffer() || width <= 0 || height <= 0) return;
  // The position is not used: the whole surface is stretched to this size at the top left corner,
  // without the colour key.
  DevRect dst{0, 0, width, height};
  device_->BackBuffer()->Blt(&dst, surface_, nullptr, gfx7::kBltWait, nullptr);
}

void CSurfaceWallpaperDX7::CopyFromMemory(int32_t, int32_t, int32_t width, int32_t height, const uint32_t* pixels,
                                          bool keyFlag, int32_t pitch) {
  if (!surface_ || !pixels || width <= 0 || height <= 0) return;
  // The stretch needs a surface as its source, so the pixels are first copied unscaled into one
  // that lives only for this call.
  CSurfaceDX7 temporary(device_, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
  if (!temporary.Surface()) return;
  temporary.CSurfaceDX7::CopyFromMemory(0, 0, width, height, pixels, keyFlag, pitch);
  // Only the picture is stretched, not the padding that rounds the temporary surface up.
  DevRect source{0, 0, width, height};
  surface_->Blt(nullptr, temporary.Surface(), &source, gfx7::kBltWait, nullptr);
}
