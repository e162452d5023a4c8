// The Direct3D-9-shaped interface on the OpenGL core: one synthetic hardware
// adapter (with a stable identifier) over the first display, its modes from the
// video system, and a device whose states, draws, surfaces and textures are the
// core's.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/dx9/Device9Api.h"
#include "platform/gfx/GfxCore.h"
#include "platform/gfx/GfxWindow.h"

namespace gfx9 {

namespace gfx = platform::gfx;

namespace {

// The adapter's identifier: the same in every run, so a saved choice matches.
Guid GlAdapterGuid() {
  static const uint8_t tail[8] = {0x9A, 0x41, 0x6E, 0x2D, 0x77, 0x10, 0x33, 0x5C};
  return Guid::FromFields(0x5EC7A3D1, 0x0B1E, 0x4C2A, tail);
}

// Links surfaces and textures to their device's core. The device and its resources share ownership
// of it, so it outlives the device; the device's destructor sets core to null, and a back-buffer
// surface still held after that fails its calls instead of following a dead pointer.
struct DeviceShared {
  gfx::Core* core = nullptr;
};

// The number is cast straight into the core's enum, so both format enums must keep the same
// values. A size of 0 bytes per pixel marks a format that cannot hold an image.
bool ImageFormat(uint32_t format) { return gfx::BytesPerPixel(static_cast<gfx::Format>(format)) != 0; }

gfx::Rect ToRect(const DevRect& r) { return {r.left, r.top, r.right, r.bottom}; }

class GlTexture9;

// A surface: a picture in memory, the device's back buffer, or a level of a texture.
class GlSurface9 final : public Surface {
 public:
  // The kind decides which members count: kPlain uses image_ and pool_, kBackBuffer reaches the
  // core through device_, and kTextureLevel uses texture_ and level_.
  enum Kind { kPlain, kBackBuffer, kTextureLevel };

  // Sets only the device and the kind. The creator fills in the rest: the image for a plain
  // surface, or the texture, its level and a reference on the texture for a level.
  GlSurface9(std::shared_ptr<DeviceShared> device, Kind kind) : device_(std::move(device)), kind_(kind) {}
  ~GlSurface9() override;

  HResult GetDesc(SurfaceDesc* desc) override;
  HResult LockRect(LockedRect* locked, const DevRect* rect, uint32_t flags) override;
  HResult UnlockRect() override;
  HResult GetDC(PixelView* view) override;
  HResult ReleaseDC() override;

  std::shared_ptr<DeviceShared> device_;
  Kind kind_;
  gfx::Image image_;           // kPlain; the back buffer's copy while it is locked
  // Stored and reported by GetDesc for a plain surface; it does not change how the pixels are
  // kept.
  uint32_t pool_ = kPoolSystemMem;
  GlTexture9* texture_ = nullptr;  // kTextureLevel (holds a reference)
  uint32_t level_ = 0;
  // Allows one lock at a time through this object: a second LockRect fails until UnlockRect.
  bool locked_ = false;
  // Remembered for UnlockRect, which skips the write-back after a read-only lock. A texture level
  // leaves it unset, since its flags go to the texture.
  bool lockReadOnly_ = false;
};

// Wraps one core texture in a reference count. Surfaces made by GetSurfaceLevel each hold a
// reference on it, so it lives at least as long as they do.
class GlTexture9 final : public Texture {
 public:
  GlTexture9(std::shared_ptr<DeviceShared> device, std::unique_ptr<gfx::Texture> texture, uint32_t usage,
             uint32_t pool)
      : device_(std::move(device)), texture_(std::move(texture)), usage_(usage), pool_(pool) {}

  uint32_t GetLevelCount() override { return texture_->Levels(); }
  HResult GetLevelDesc(uint32_t level, SurfaceDesc* desc) override {
    if (!desc || level >= texture_->Levels()) return kD3dErrInvalidCall;
    *desc = {};
    desc->format = texture_->GetFormat();
    desc->type = kRtypeSurface;
    // Usage and pool are answered as they were given at creation, and are the same for each level;
    // only the size changes with the level.
    desc->usage = usage_;
    desc->pool = pool_;
    desc->width = static_cast<uint32_t>(texture_->Width(level));
    desc->height = static_cast<uint32_t>(texture_->Height(level));
    return kOk;
  }
  HResult GetSurfaceLevel(uint32_t level, Surface** surface) override {
    if (!surface || level >= texture_->Levels()) return kD3dErrInvalidCall;
    // Each call makes a new surface, even for the same level, and the caller owns its single
    // reference.
    auto* s = new GlSurface9(device_, GlSurface9::kTextureLevel);
    s->texture_ = this;
    s->level_ = level;
    // Balanced by the Release in the surface's destructor; without it the surface could outlive
    // the texture it points to.
    AddRef();
    *surface = s;
    return kOk;
  }
  HResult LockRect(uint32_t level, LockedRect* locked, const DevRect* rect, uint32_t flags) override {
    if (!locked || level >= texture_->Levels()) return kD3dErrInvalidCall;
    gfx::Rect r;
    if (rect) r = ToRect(*rect);
    int32_t pitch = 0;
    // A null rectangle asks for the whole level. Of the lock flags only kLockReadOnly has an
    // effect here.
    uint8_t* bits = texture_->Lock(level, rect ? &r : nullptr, &pitch, (flags & kLockReadOnly) != 0);
    if (!bits) return kD3dErrInvalidCall;
    locked->bits = bits;
    locked->pitch = pitch;
    return kOk;
  }
  HResult UnlockRect(uint32_t level) override {
    if (!texture_->Unlock(level)) return kD3dErrInvalidCall;
    // The lower levels are built from level 0, so only its unlock rebuilds them. Pixels written by
    // hand to a lower level of such a texture last until level 0 is next unlocked.
    if (level == 0 && (usage_ & kUsageAutoGenMipmap)) texture_->GenerateMips();
    return kOk;
  }
  HResult GenerateMipSubLevels() override {
    texture_->GenerateMips();
    return kOk;
  }

  std::shared_ptr<DeviceShared> device_;
  std::unique_ptr<gfx::Texture> texture_;
  uint32_t usage_;
  uint32_t pool_;
};

// Defined down here because GlTexture9 is only forward-declared where the surface class stands.
// This release may be the last one and delete the texture too.
GlSurface9::~GlSurface9() {
  if (texture_) texture_->Release();
}

HResult GlSurface9::GetDesc(SurfaceDesc* desc) {
  if (!desc) return kD3dErrInvalidCall;
  switch (kind_) {
    case kPlain:
      *desc = {};
      desc->format = image_.format;
      desc->type = kRtypeSurface;
      desc->pool = pool_;
      desc->width = static_cast<uint32_t>(image_.width);
      desc->height = static_cast<uint32_t>(image_.height);
      return kOk;
    case kBackBuffer:
      // The core is null once the device is destroyed. While it lives, the size is read afresh on
      // each call, so a surface fetched before ResetEx reports the new size.
      if (!device_->core) return kD3dErrInvalidCall;
      *desc = {};
      desc->format = kFmtX8R8G8B8;
      desc->type = kRtypeSurface;
      desc->usage = kUsageRenderTarget;
      desc->width = static_cast<uint32_t>(device_->core->BackBufferWidth());
      desc->height = static_cast<uint32_t>(device_->core->BackBufferHeight());
      return kOk;
    case kTextureLevel:
      return texture_->GetLevelDesc(level_, desc);
  }
  return kD3dErrInvalidCall;
}

HResult GlSurface9::LockRect(LockedRect* locked, const DevRect* rect, uint32_t flags) {
  if (!locked || locked_) return kD3dErrInvalidCall;
  if (kind_ == kTextureLevel) {
    HResult hr = texture_->LockRect(level_, locked, rect, flags);
    // The texture does the locking; the flag is kept here as well so that UnlockRect on this
    // surface knows there is something to unlock.
    locked_ = Succeeded(hr);
    return hr;
  }
  if (kind_ == kBackBuffer) {
    // The caller works on a copy in image_, not on the back buffer itself. A writable unlock puts
    // the whole copy back, so anything drawn between lock and unlock is overwritten.
    if (!device_->core || !device_->core->ReadBackBuffer(image_)) return kD3dErrInvalidCall;
  }
  gfx::Rect r = rect ? ToRect(*rect) : gfx::Rect{0, 0, image_.width, image_.height};
  // Right and bottom are exclusive: on a 64 x 64 image {0, 0, 64, 64} passes, while {0, 0, 65, 64}
  // fails. An empty image or rectangle fails too.
  if (image_.Empty() || r.left < 0 || r.top < 0 || r.right > image_.width || r.bottom > image_.height || r.Empty()) {
    return kD3dErrInvalidCall;
  }
  // Points at the rectangle's first pixel, but the pitch stays that of the full image. With 4
  // bytes per pixel and a pitch of 256, left 10 and top 2 give 2 * 256 + 10 * 4 = 552 bytes from
  // the start.
  locked->bits = image_.Row(r.top) + static_cast<size_t>(r.left) * gfx::BytesPerPixel(image_.format);
  locked->pitch = image_.pitch;
  locked_ = true;
  lockReadOnly_ = (flags & kLockReadOnly) != 0;
  return kOk;
}

HResult GlSurface9::UnlockRect() {
  if (!locked_) return kD3dErrInvalidCall;
  // Cleared before the steps that can fail, so a failed unlock does not leave the surface locked
  // for good.
  locked_ = false;
  if (kind_ == kTextureLevel) return texture_->UnlockRect(level_);
  if (kind_ == kBackBuffer && !lockReadOnly_) {
    if (!device_->core || !device_->core->WriteBackBuffer(image_)) return kD3dErrInvalidCall;
  }
  // Drops the copy, so its memory is held only during a lock and the next lock reads the buffer
  // again.
  if (kind_ == kBackBuffer) image_ = gfx::Image();
  return kOk;
}

HResult GlSurface9::GetDC(PixelView* view) {
  if (!view) return kD3dErrInvalidCall;
  LockedRect locked;
  // Locks the whole surface for writing, so the matching ReleaseDC on the back buffer also writes
  // the pixels back.
  HResult hr = LockRect(&locked, nullptr, 0);
  if (Failed(hr)) return hr;
  SurfaceDesc desc;
  GetDesc(&desc);
  view->bits = static_cast<uint8_t*>(locked.bits);
  view->pitch = locked.pitch;
  view->width = static_cast<int32_t>(desc.width);
  view->height = static_cast<int32_t>(desc.height);
  view->format = desc.format;
  // Counts stored bits: a 2-byte format answers 16 even where it uses 15 of them, such as
  // X1R5G5B5. The channel layout has to be taken from the format.
  view->bitsPerPixel = static_cast<uint32_t>(gfx::BytesPerPixel(static_cast<gfx::Format>(desc.format)) * 8);
  return kOk;
}

// A drawing context is just a lock, so releasing one that was never taken fails like an unmatched
// UnlockRect.
HResult GlSurface9::ReleaseDC() { return UnlockRect(); }

// The cast answers null both for a null pointer and for a surface of another implementation, such
// as a test's fake, so callers need a single null check. AsTexture does the same for textures.
GlSurface9* AsSurface(Surface* s) { return dynamic_cast<GlSurface9*>(s); }
GlTexture9* AsTexture(Texture* t) { return dynamic_cast<GlTexture9*>(t); }

// Owns the core and turns its true or false answers into result codes. The core is given plain
// texture pointers, so the device holds the references that keep the bound textures and the render
// target alive. One back-buffer surface serves for the device's whole life.
class GlDevice9 final : public Device {
 public:
  GlDevice9(std::unique_ptr<gfx::Core> core, void* window, bool windowed)
      : core_(std::move(core)), shared_(std::make_shared<DeviceShared>()), window_(window), windowed_(windowed) {
    shared_->core = core_.get();
    // The surface's first reference belongs to the device, which gives it up in its destructor.
    backBuffer_ = new GlSurface9(shared_, GlSurface9::kBackBuffer);
    backBuffer_->pool_ = kPoolDefault;
  }
  ~GlDevice9() override {
    // The references go while core_ still exists, as members are destroyed after this body. A
    // texture whose last reference is held here is therefore deleted before the core.
    for (auto& t : bound_) SafeRelease(t);
    SafeRelease(target_);
    backBuffer_->Release();
    // Callers may still hold the back-buffer surface; from here on its description and locks fail.
    shared_->core = nullptr;
    // The window outlives the device, so a full-screen device has to take it out of full screen
    // itself.
    if (!windowed_) platform::SetWindowFullScreen(window_, false, 0, 0, 0);
  }

  HResult SetRenderState(uint32_t state, uint32_t value) override {
    return core_->SetRenderState(state, value) ? kOk : kD3dErrInvalidCall;
  }
  HResult GetRenderState(uint32_t state, uint32_t* value) override {
    // The core's getter answers a plain value and cannot report a bad index, so the range is
    // checked here. The setter leaves that check to the core's result. The stage and sampler pairs
    // below follow the same split.
    if (!value || state >= gfx::kRenderStateCount) return kD3dErrInvalidCall;
    *value = core_->GetRenderState(state);
    return kOk;
  }
  HResult SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) override {
    return core_->SetStageState(stage, type, value) ? kOk : kD3dErrInvalidCall;
  }
  HResult GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) override {
    if (!value || stage >= gfx::kStageCount || type >= gfx::kStageStateCount) return kD3dErrInvalidCall;
    *value = core_->GetStageState(stage, type);
    return kOk;
  }
  HResult SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value) override {
    return core_->SetSamplerState(sampler, type, value) ? kOk : kD3dErrInvalidCall;
  }
  HResult GetSamplerState(uint32_t sampler, uint32_t type, uint32_t* value) override {
    if (!value || sampler >= gfx::kStageCount || type >= gfx::kSamplerStateCount) return kD3dErrInvalidCall;
    *value = core_->GetSamplerState(sampler, type);
    return kOk;
  }
  HResult SetTexture(uint32_t stage, Texture* texture) override {
    if (stage >= gfx::kStageCount) return kD3dErrInvalidCall;
    GlTexture9* t = texture ? AsTexture(texture) : nullptr;
    // Null clears the stage, but a texture that is not a GlTexture9 is refused, since it has no
    // core texture to bind.
    if (texture && !t) return kD3dErrInvalidCall;
    if (!core_->SetTexture(stage, t ? t->texture_.get() : nullptr)) return kD3dErrInvalidCall;
    // The new reference is taken before the old one is dropped. If the same texture is bound again
    // and the device holds its last reference, the count goes 1, 2, 1; the other order would reach
    // 0 and delete it. The core has already switched by now, so it does not point at a texture
    // freed here.
    if (t) t->AddRef();
    SafeRelease(bound_[stage]);
    bound_[stage] = t;
    return kOk;
  }
  HResult SetFVF(uint32_t fvf) override {
    core_->SetVertexFormat(fvf);
    return kOk;
  }
  HResult GetFVF(uint32_t* fvf) override {
    if (!fvf) return kD3dErrInvalidCall;
    *fvf = core_->GetVertexFormat();
    return kOk;
  }

  HResult BeginScene() override {
    // Scenes do not nest, and one can begin only on the core's owner thread. The flag just pairs
    // the two calls; the draw methods here do not test it.
    if (inScene_ || !core_->OnOwnerThread()) return kD3dErrInvalidCall;
    inScene_ = true;
    return kOk;
  }
  HResult EndScene() override {
    if (!inScene_) return kD3dErrInvalidCall;
    inScene_ = false;
    core_->Flush();
    return kOk;
  }
  HResult Present() override {
    if (!core_->OnOwnerThread()) return kD3dErrInvalidCall;
    // A minimized window shows nothing, so the core is not asked to present and the caller gets a
    // code of its own, distinct from failure.
    if (platform::IsWindowMinimized(window_)) return kD3dPresentOccluded;
    core_->Present();
    return kOk;
  }
  HResult CheckDeviceState(void* window) override {
    // A null window stands for the device's own.
    return platform::IsWindowMinimized(window ? window : window_) ? kD3dPresentOccluded : kOk;
  }
  HResult ResetEx(PresentParams* params, DisplayModeEx* mode) override {
    if (!params) return kD3dErrInvalidCall;
    bool windowed = params->windowed != 0;
    // The window is touched only when the device goes between windowed and full screen; otherwise
    // a reset just sizes the back buffer.
    if (windowed != windowed_) {
      platform::SetWindowFullScreen(window_, !windowed, static_cast<int32_t>(params->backBufferWidth),
                                    static_cast<int32_t>(params->backBufferHeight), 32);
      windowed_ = windowed;
    }
    (void)mode;
    int32_t w = static_cast<int32_t>(params->backBufferWidth), h = static_cast<int32_t>(params->backBufferHeight);
    // A zero in either dimension takes both from the window's client area: asking for 800 x 0 in a
    // 1024 x 768 window gives 1024 x 768, not 800 x 768.
    if (w == 0 || h == 0) platform::WindowClientSize(window_, &w, &h);
    return core_->ResizeBackBuffer(w, h) ? kOk : kD3dErrNotAvailable;
  }
  HResult Clear(uint32_t count, const DevRect* rects, uint32_t flags, uint32_t color, float z,
                uint32_t stencil) override {
    std::vector<gfx::Rect> r;
    // Null rectangles and a count of 0 both leave the list empty, and the core then gets a null
    // pointer rather than an empty array.
    if (rects) {
      for (uint32_t i = 0; i < count; ++i) r.push_back(ToRect(rects[i]));
    }
    return core_->Clear(flags, color, z, stencil, r.empty() ? nullptr : r.data(), static_cast<uint32_t>(r.size()))
               ? kOk
               : kD3dErrInvalidCall;
  }
  HResult DrawPrimitiveUP(uint32_t type, uint32_t primCount, const void* vertices, uint32_t stride) override {
    return core_->DrawPrimitive(type, primCount, vertices, stride) ? kOk : kD3dErrInvalidCall;
  }
  HResult DrawIndexedPrimitiveUP(uint32_t type, uint32_t minIndex, uint32_t vertexCount, uint32_t primCount,
                                 const uint16_t* indices, const void* vertices, uint32_t stride) override {
    (void)minIndex;
    return core_->DrawIndexedPrimitive(type, vertexCount, primCount, indices, vertices, stride) ? kOk
                                                                                                 : kD3dErrInvalidCall;
  }

  std::unique_ptr<gfx::WorldMesh> CreateWorldMesh(const gfx::WorldVertex* vertices, uint32_t count) override {
    return core_->CreateWorldMesh(vertices, count);
  }
  HResult DrawWorldQuads(const gfx::WorldMesh& mesh, const gfx::WorldView& view, const gfx::QuadRange* ranges,
                         uint32_t rangeCount) override {
    return core_->DrawWorldQuads(mesh, view, ranges, rangeCount) ? kOk : kD3dErrInvalidCall;
  }
  HResult DrawWaterQuads(const gfx::WorldMesh& mesh, const gfx::WorldView& view, const gfx::WaterWave& wave,
                         const gfx::QuadRange* ranges, uint32_t rangeCount) override {
    return core_->DrawWaterQuads(mesh, view, wave, ranges, rangeCount) ? kOk : kD3dErrInvalidCall;
  }

  HResult GetBackBuffer(uint32_t swapChain, uint32_t index, Surface** surface) override {
    if (!surface || swapChain != 0 || index != 0) return kD3dErrInvalidCall;
    // Callers get the same object each time with a reference they must release. They also share
    // its lock: while one holds it locked, another's LockRect fails.
    backBuffer_->AddRef();
    *surface = backBuffer_;
    return kOk;
  }
  HResult GetDeviceCaps(Caps* caps) override {
    if (!caps) return kD3dErrInvalidCall;
    *caps = {};
    caps->caps2 = kCaps2CanAutoGenMipmap;
    caps->rasterCaps = kRasterCapsFogVertex;
    caps->textureFilterCaps = 0x0100 | 0x0200 | 0x010000 | 0x020000 | 0x01000000 | 0x02000000;
    caps->maxTextureWidth = static_cast<uint32_t>(core_->MaxTextureSize());
    caps->maxTextureHeight = static_cast<uint32_t>(core_->MaxTextureSize());
    // The same value as the largest side, so the ratio adds no limit of its own: if that is 4096,
    // then 4096 x 1 is within it.
    caps->maxTextureAspectRatio = static_cast<uint32_t>(core_->MaxTextureSize());
    caps->maxSimultaneousTextures = gfx::kShadedStages;
    return kOk;
  }
  HResult CreateOffscreenPlainSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t pool,
                                      Surface** surface) override {
    if (!surface || width == 0 || height == 0 || !ImageFormat(format)) return kD3dErrInvalidCall;
    // The cap keeps the casts to signed sizes in range and bounds the memory: 16384 x 16384 at 4
    // bytes is 1,073,741,824 bytes, which still fits in 32 bits.
    if (width > 16384 || height > 16384) return kErrOutOfMemory;
    auto* s = new GlSurface9(shared_, GlSurface9::kPlain);
    s->image_.Reset(static_cast<int32_t>(width), static_cast<int32_t>(height), static_cast<gfx::Format>(format));
    s->pool_ = pool;
    *surface = s;
    return kOk;
  }
  HResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                        uint32_t pool, Texture** texture) override {
    if (!texture) return kD3dErrInvalidCall;
    *texture = nullptr;
    // The output is already null at this point, so a failure below leaves the caller without a
    // stale pointer.
    if (width == 0 || height == 0 || !ImageFormat(format)) return kD3dErrInvalidCall;
    // Only the render-target bit reaches the core. The automatic mipmap bit stays with the
    // wrapper, which acts on it when level 0 is unlocked.
    auto t = core_->CreateTexture(static_cast<int32_t>(width), static_cast<int32_t>(height),
                                  static_cast<gfx::Format>(format), levels, (usage & kUsageRenderTarget) != 0);
    if (!t) return kD3dErrInvalidCall;
    *texture = new GlTexture9(shared_, std::move(t), usage, pool);
    return kOk;
  }
  HResult GetRenderTargetData(Surface* renderTarget, Surface* destination) override {
    GlSurface9* src = AsSurface(renderTarget);
    GlSurface9* dst = AsSurface(destination);
    if (!src || !dst || dst->kind_ != GlSurface9::kPlain) return kD3dErrInvalidCall;
    gfx::Image image;
    if (src->kind_ == GlSurface9::kBackBuffer) {
      if (!core_->ReadBackBuffer(image)) return kD3dErrInvalidCall;
    } else if (src->kind_ == GlSurface9::kTextureLevel && src->texture_->texture_->IsRenderTarget()) {
      image = src->texture_->texture_->LevelImage(0);
    } else {
      return kD3dErrInvalidCall;
    }
    // Nothing is scaled or converted: the sizes must match, and the destination needs 4 bytes per
    // pixel because raw bytes are copied.
    if (image.width != dst->image_.width || image.height != dst->image_.height ||
        gfx::BytesPerPixel(dst->image_.format) != 4) {
      return kD3dErrInvalidCall;
    }
    // The smaller of the two lengths keeps the copy inside both buffers.
    std::memcpy(dst->image_.bytes.data(), image.bytes.data(), std::min(image.bytes.size(), dst->image_.bytes.size()));
    return kOk;
  }
  HResult UpdateSurface(Surface* source, const DevRect* sourceRect, Surface* destination,
                        const DevRect* destinationPoint) override {
    GlSurface9* src = AsSurface(source);
    GlSurface9* dst = AsSurface(destination);
    if (!src || !dst || src->kind_ != GlSurface9::kPlain) return kD3dErrInvalidCall;
    gfx::Rect sr = sourceRect ? ToRect(*sourceRect) : gfx::Rect{0, 0, src->image_.width, src->image_.height};
    // Only the left and top of the destination are used; the size comes from the source. A source
    // of {10, 10, 42, 26} sent to 100, 50 covers {100, 50, 132, 66}.
    int32_t dx = destinationPoint ? destinationPoint->left : 0, dy = destinationPoint ? destinationPoint->top : 0;
    gfx::Rect dr{dx, dy, dx + sr.Width(), dy + sr.Height()};
    if (dst->kind_ == GlSurface9::kBackBuffer) {
      // The back buffer is reached by drawing the image, so no format is compared here. A texture
      // level below receives raw bytes and needs the same format.
      return BlitInto(nullptr, src->image_, sr, dr, false) ? kOk : kD3dErrInvalidCall;
    }
    if (dst->kind_ != GlSurface9::kTextureLevel || dst->texture_->texture_->GetFormat() != src->image_.format) {
      return kD3dErrInvalidCall;
    }
    return CopyIntoLevel(*dst->texture_->texture_, dst->level_, src->image_, sr, dx, dy) ? kOk : kD3dErrInvalidCall;
  }
  HResult UpdateTexture(Texture* source, Texture* destination) override {
    GlTexture9* src = AsTexture(source);
    GlTexture9* dst = AsTexture(destination);
    if (!src || !dst || src->texture_->GetFormat() != dst->texture_->GetFormat()) return kD3dErrInvalidCall;
    // Levels are paired by index from the top, so both textures need the same size at level 0; a
    // larger source is not matched through its smaller levels.
    uint32_t levels = std::min(src->texture_->Levels(), dst->texture_->Levels());
    for (uint32_t level = 0; level < levels; ++level) {
      const gfx::Image& image = src->texture_->LevelImage(level);
      if (image.width != dst->texture_->Width(level) || image.height != dst->texture_->Height(level)) {
        return kD3dErrInvalidCall;
      }
      CopyIntoLevel(*dst->texture_, level, image, {0, 0, image.width, image.height}, 0, 0);
    }
    // Fills the levels the source lacks: from 1 level into 5, the loop copies level 0 and the
    // other four are built from it.
    if (dst->texture_->Levels() > levels) dst->texture_->GenerateMips();
    return kOk;
  }
  HResult StretchRect(Surface* source, const DevRect* sourceRect, Surface* destination, const DevRect* destinationRect,
                      uint32_t filter) override {
    GlSurface9* src = AsSurface(source);
    GlSurface9* dst = AsSurface(destination);
    if (!src || !dst) return kD3dErrInvalidCall;
    // A null target stands for the back buffer, here and in the core's SetRenderTarget, so the
    // size starts out as the back buffer's.
    gfx::Texture* target = nullptr;
    int32_t tw = core_->BackBufferWidth(), th = core_->BackBufferHeight();
    if (dst->kind_ == GlSurface9::kTextureLevel) {
      target = dst->texture_->texture_.get();
      // The copy is made by drawing, so a destination texture must be one that can be drawn to.
      if (!target->IsRenderTarget()) return kD3dErrInvalidCall;
      tw = target->Width();
      th = target->Height();
    } else if (dst->kind_ != GlSurface9::kBackBuffer) {
      return kD3dErrInvalidCall;
    }
    gfx::Rect dr = destinationRect ? ToRect(*destinationRect) : gfx::Rect{0, 0, tw, th};
    // Any filter other than kTexfLinear counts as unfiltered, kTexfNone included.
    bool linear = filter == kTexfLinear;
    if (src->kind_ == GlSurface9::kPlain) {
      gfx::Rect sr = sourceRect ? ToRect(*sourceRect) : gfx::Rect{0, 0, src->image_.width, src->image_.height};
      return BlitInto(target, src->image_, sr, dr, linear) ? kOk : kD3dErrInvalidCall;
    }
    // A texture is drawn from its top level only; lower levels and the back buffer are refused as
    // sources at the end.
    if (src->kind_ == GlSurface9::kTextureLevel && src->level_ == 0) {
      gfx::Texture& t = *src->texture_->texture_;
      gfx::Rect sr = sourceRect ? ToRect(*sourceRect) : gfx::Rect{0, 0, t.Width(), t.Height()};
      // The caller's render target is put back after the draw, whether it worked or not. target_
      // is not touched, so it keeps matching the core.
      gfx::Texture* keep = core_->GetRenderTarget();
      if (!core_->SetRenderTarget(target)) return kD3dErrInvalidCall;
      bool ok = core_->BlitTexture(t, sr, dr, linear);
      core_->SetRenderTarget(keep);
      return ok ? kOk : kD3dErrInvalidCall;
    }
    return kD3dErrInvalidCall;
  }
  HResult ColorFill(Surface* surface, const DevRect* rect, uint32_t color) override {
    GlSurface9* s = AsSurface(surface);
    if (!s) return kD3dErrInvalidCall;
    // What the core can draw to is filled with a clear; plain surfaces and ordinary textures are
    // filled in memory further down.
    if (s->kind_ == GlSurface9::kBackBuffer ||
        (s->kind_ == GlSurface9::kTextureLevel && s->texture_->texture_->IsRenderTarget())) {
      gfx::Texture* keep = core_->GetRenderTarget();
      gfx::Texture* target = s->kind_ == GlSurface9::kBackBuffer ? nullptr : s->texture_->texture_.get();
      if (!core_->SetRenderTarget(target)) return kD3dErrInvalidCall;
      gfx::Viewport vp = core_->GetViewport();
      gfx::Viewport whole{0, 0, target ? target->Width() : core_->BackBufferWidth(),
                          target ? target->Height() : core_->BackBufferHeight(), 0.0f, 1.0f};
      // Opened to the whole target so that a small viewport cannot cut the fill short. It is put
      // back before the earlier target returns.
      core_->SetViewport(whole);
      gfx::Rect r = rect ? ToRect(*rect) : gfx::Rect{0, 0, whole.width, whole.height};
      // The flags name the colour target alone, so the depth of 1 and the stencil of 0 are not
      // written.
      bool ok = core_->Clear(gfx::kClearTarget, color, 1.0f, 0, &r, 1);
      core_->SetViewport(vp);
      core_->SetRenderTarget(keep);
      return ok ? kOk : kD3dErrInvalidCall;
    }
    LockedRect locked;
    // The lock already points at the rectangle's corner, so the loops below count from 0 to its
    // width and height, without its left and top.
    HResult hr = s->LockRect(&locked, rect, 0);
    if (Failed(hr)) return hr;
    SurfaceDesc desc;
    s->GetDesc(&desc);
    gfx::Format f = static_cast<gfx::Format>(desc.format);
    int bpp = gfx::BytesPerPixel(f);
    int32_t w = rect ? rect->Width() : static_cast<int32_t>(desc.width);
    int32_t h = rect ? rect->Height() : static_cast<int32_t>(desc.height);
    // Converted once, then stored per pixel with only the format's byte count. Opaque red in
    // R5G6B5 is 0xF800, held in the low two bytes, which come first in memory on a little-endian
    // machine.
    uint32_t texel = gfx::ArgbToTexel(f, color);
    for (int32_t y = 0; y < h; ++y) {
      uint8_t* row = static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(y) * locked.pitch;
      for (int32_t x = 0; x < w; ++x) std::memcpy(row + x * bpp, &texel, static_cast<size_t>(bpp));
    }
    // The unlock completes the fill: for level 0 of a texture with automatic mipmaps it also
    // rebuilds the lower levels.
    return s->UnlockRect();
  }
  HResult SetRenderTarget(uint32_t index, Surface* surface) override {
    // A null surface ends up as null here too and is refused, so target 0 can be replaced but not
    // removed.
    GlSurface9* s = AsSurface(surface);
    if (index != 0 || !s) return kD3dErrInvalidCall;
    gfx::Texture* target = nullptr;
    if (s->kind_ == GlSurface9::kTextureLevel && s->level_ == 0 && s->texture_->texture_->IsRenderTarget()) {
      target = s->texture_->texture_.get();
    } else if (s->kind_ != GlSurface9::kBackBuffer) {
      return kD3dErrInvalidCall;
    }
    if (!core_->SetRenderTarget(target)) return kD3dErrInvalidCall;
    // Taken before the old reference is dropped, as in SetTexture, so setting the current target
    // again cannot delete it. The surface holds its texture in turn, which keeps the core's plain
    // pointer valid.
    s->AddRef();
    SafeRelease(target_);
    target_ = s;
    return kOk;
  }
  HResult GetRenderTarget(uint32_t index, Surface** surface) override {
    // Until a target has been set the answer is the back buffer. The caller owns the added
    // reference.
    if (index != 0 || !surface) return kD3dErrInvalidCall;
    *surface = target_ ? static_cast<Surface*>(target_) : backBuffer_;
    (*surface)->AddRef();
    return kOk;
  }


 private:
  // Draws the image into a target, null for the back buffer, and then restores the core's earlier
  // target so that callers see no change of state.
  bool BlitInto(gfx::Texture* target, const gfx::Image& image, const gfx::Rect& src, const gfx::Rect& dst,
                bool linear) {
    gfx::Texture* keep = core_->GetRenderTarget();
    if (!core_->SetRenderTarget(target)) return false;
    bool ok = core_->BlitImage(image, src, dst, linear);
    core_->SetRenderTarget(keep);
    return ok;
  }
  // Copies pixels byte for byte. The image's bytes per pixel are used on both sides, so callers
  // must make sure that the formats match. The source rectangle is checked here; a destination the
  // level cannot lock shows as null bits.
  static bool CopyIntoLevel(gfx::Texture& texture, uint32_t level, const gfx::Image& image, const gfx::Rect& src,
                            int32_t dx, int32_t dy) {
    if (src.Empty() || src.left < 0 || src.top < 0 || src.right > image.width || src.bottom > image.height) {
      return false;
    }
    gfx::Rect dr{dx, dy, dx + src.Width(), dy + src.Height()};
    int32_t pitch = 0;
    uint8_t* bits = texture.Lock(level, &dr, &pitch);
    if (!bits) return false;
    int bpp = gfx::BytesPerPixel(image.format);
    for (int32_t y = 0; y < src.Height(); ++y) {
      // Rows are copied one by one because the two pitches can differ, and only the rectangle's
      // bytes move: 32 pixels of 4 bytes copy 128 bytes, whatever the pitch.
      std::memcpy(bits + static_cast<size_t>(y) * pitch, image.Row(src.top + y) + static_cast<size_t>(src.left) * bpp,
                  static_cast<size_t>(src.Width()) * bpp);
    }
    // This unlocks the core texture directly, not through GlTexture9::UnlockRect, so the automatic
    // mipmap step does not run here; UpdateTexture calls GenerateMips itself when levels are left
    // over.
    texture.Unlock(level);
    return true;
  }

  std::unique_ptr<gfx::Core> core_;
  std::shared_ptr<DeviceShared> shared_;
  void* window_;
  bool windowed_;
  bool inScene_ = false;
  GlSurface9* backBuffer_ = nullptr;
  // Null until the first SetRenderTarget, which means the back buffer. Once set, it holds a
  // reference.
  GlSurface9* target_ = nullptr;
  // One owned reference per stage, in step with the plain pointers given to the core.
  GlTexture9* bound_[gfx::kStageCount] = {};
};

// Offers a single adapter, number 0; calls for any other number fail or count no modes.
// CreateDeviceEx makes the window's core and hands it over to a new device.
class GlSystem9 final : public System {
 public:
  explicit GlSystem9(gfx::ProgramStore* programs) : programs_(programs) {}
  uint32_t GetAdapterCount() override { return 1; }
  HResult GetAdapterIdentifier(uint32_t adapter, uint32_t, AdapterIdentifier* id) override {
    if (adapter != 0 || !id) return kD3dErrInvalidCall;
    *id = {};
    // The structure was zeroed and the last byte is left out of the copy, so the text stays
    // terminated at any length. The two copies below rely on the same.
    std::strncpy(id->driver, "opengl", sizeof(id->driver) - 1);
    std::strncpy(id->description, "OpenGL 3.3 hardware device", sizeof(id->description) - 1);
    std::strncpy(id->deviceName, "\\\\.\\DISPLAY1", sizeof(id->deviceName) - 1);
    id->deviceIdentifier = GlAdapterGuid();
    return kOk;
  }
  uint32_t GetAdapterModeCount(uint32_t adapter, uint32_t format) override {
    return adapter == 0 ? static_cast<uint32_t>(Modes(format).size()) : 0;
  }
  HResult EnumAdapterModes(uint32_t adapter, uint32_t format, uint32_t mode, DisplayMode* out) override {
    if (adapter != 0 || !out) return kD3dErrInvalidCall;
    // The list is built anew on each call, so an index from GetAdapterModeCount holds only while
    // the display's modes stay the same; a stale one past the end fails.
    auto modes = Modes(format);
    if (mode >= modes.size()) return kD3dErrInvalidCall;
    *out = modes[mode];
    return kOk;
  }
  HResult CheckDeviceFormat(uint32_t adapter, uint32_t, uint32_t, uint32_t usage, uint32_t resourceType,
                            uint32_t format) override {
    if (adapter != 0) return kD3dErrInvalidCall;
    if (resourceType == kRtypeTexture && ImageFormat(format)) {
      // Render targets need 4 bytes per pixel: R5G6B5 is accepted as an ordinary texture but not
      // as a target.
      if ((usage & kUsageRenderTarget) && gfx::BytesPerPixel(static_cast<gfx::Format>(format)) != 4) {
        return kD3dErrNotAvailable;
      }
      return kOk;
    }
    return kD3dErrNotAvailable;
  }
  HResult CreateDeviceEx(uint32_t adapter, uint32_t, void* window, uint32_t, PresentParams* params,
                         DisplayModeEx* fullScreenMode, Device** device) override {
    if (!device || !params || adapter != 0) return kD3dErrInvalidCall;
    *device = nullptr;
    // The window named in the parameters wins over the argument; one of them must be given.
    void* target = params->deviceWindow ? params->deviceWindow : window;
    if (!target) return kD3dErrInvalidCall;
    bool windowed = params->windowed != 0;
    // Done before the core is created, so the core starts on a window that has already changed
    // over.
    if (!windowed) {
      // The full-screen mode, when given, sets the display size; the back buffer below still takes
      // its size from the parameters.
      uint32_t w = fullScreenMode ? fullScreenMode->width : params->backBufferWidth;
      uint32_t h = fullScreenMode ? fullScreenMode->height : params->backBufferHeight;
      platform::SetWindowFullScreen(target, true, static_cast<int32_t>(w), static_cast<int32_t>(h), 32);
    }
    std::string error;
    auto core = gfx::Core::Create(target, &error, programs_);
    if (!core) return kD3dErrNotAvailable;
    int32_t w = static_cast<int32_t>(params->backBufferWidth), h = static_cast<int32_t>(params->backBufferHeight);
    // A zero in either dimension keeps the size the core chose for the window.
    if (w > 0 && h > 0 && (w != core->BackBufferWidth() || h != core->BackBufferHeight())) {
      if (!core->ResizeBackBuffer(w, h)) return kD3dErrNotAvailable;
    }
    // Only the immediate value turns waiting off. The default of 0 is a different value, so it
    // gives a swap interval of 1 and waits for the display.
    core->SetSwapInterval(params->presentationInterval == kPresentIntervalImmediate ? 0 : 1);
    // A frame that shows what the last one showed is not drawn again.
    core->SetKeepFrames(true);
    *device = new GlDevice9(std::move(core), target, windowed);
    return kOk;
  }

 private:
  static std::vector<DisplayMode> Modes(uint32_t format) {
    std::vector<DisplayMode> out;
    // Only the two display formats have modes: R5G6B5 lists those of 16 bits and X8R8G8B8 those of
    // 32. Any other, A8R8G8B8 included, gives an empty list and so a count of 0.
    int want = format == kFmtR5G6B5 ? 16 : (format == kFmtX8R8G8B8 ? 32 : 0);
    if (want == 0) return out;
    for (const auto& m : platform::ListDisplayModes(0)) {
      if (m.bitsPerPixel != want || m.width <= 0 || m.height <= 0) continue;
      out.push_back({static_cast<uint32_t>(m.width), static_cast<uint32_t>(m.height),
                     static_cast<uint32_t>(m.refreshRate), format});
    }
    return out;
  }

 private:
  // Borrowed and possibly null. It must stay alive as long as this object can create devices.
  gfx::ProgramStore* programs_;
};

}  // namespace

HResult CreateGlSystem(uint32_t sdkVersion, System** out, gfx::ProgramStore* programs) {
  if (!out) return kD3dErrInvalidCall;
  *out = nullptr;
  // Only an exact version match is accepted. The output is already null, so a refused caller is
  // left with no object; on success it owns the one reference.
  if (sdkVersion != kSdkVersion) return kD3dErrNotAvailable;
  *out = new GlSystem9(programs);
  return kOk;
}

}  // namespace gfx9
