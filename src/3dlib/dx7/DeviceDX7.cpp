/*
 * Sets up DirectDraw and Direct3D 7 for one window, owns the resulting surfaces, and copies
 * finished frames to the screen. Create runs Initialise, which makes the surfaces through
 * CreateBuffers before the 3D device, because the device is built on the render target.
 * CreateRenderer comes after that and uses the screen masks and device limits gathered on the way.
 * The channel masks and shifts stored from the primary surface drive the colour conversions, which
 * texel calibration relies on too. Teardown runs the other way: device, then surfaces, then the
 * DirectDraw object.
 */
#include "3dlib/dx7/DeviceDX7.h"

#include <algorithm>
#include <cstring>

#include "3dlib/DisplaySettings.h"
#include "shell/ErrorBox.h"
#include "3dlib/RenderStateCache.h"
#include "3dlib/Renderer.h"
#include "3dlib/dx7/RendererDX7.h"
#include "3dlib/dx7/SurfaceDX7.h"
#include "3dlib/dx7/Texture7DX7.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GfxWindow.h"
#include "platform/MessageBox.h"

namespace {

namespace g = platform::gfx;

// Position of the lowest set bit, so 0x07E0 gives 5. Zero has to be answered first, since the loop
// would never meet a set bit.
uint32_t LowZeroBits(uint32_t mask) {
  if (mask == 0) return 0;
  uint32_t n = 0;
  while (!(mask & 1u)) {
    mask >>= 1;
    ++n;
  }
  return n;
}

// Counts set bits, which equals the channel's width as long as the mask is one unbroken run:
// 0x07E0 gives 6.
uint32_t MaskWidth(uint32_t mask) {
  uint32_t n = 0;
  while (mask) {
    n += mask & 1u;
    mask >>= 1;
  }
  return n;
}

// Pre-transformed vertex with diffuse, specular and one texture pair.
struct CalibrationVertex {
  float x, y, z, rhw;
  uint32_t diffuse, specular;
  float u, v;
};

}  // namespace

// For each channel, entry 0 is the shift down to bit 0 and entry 1 the shift that widens the value
// to 8 bits. With red mask 0xF800 that is 11 and 3, with green mask 0x07E0 it is 5 and 2. A
// missing channel gets 0 and 8.
void DeviceDX7::ComputeShifts() {
  uint32_t masks[4] = {screenFormat_[1], screenFormat_[2], screenFormat_[3], screenFormat_[4]};
  for (int c = 0; c < 4; ++c) {
    shifts_[c][0] = LowZeroBits(masks[c]);
    uint32_t width = MaskWidth(masks[c]);
    // Channels wider than 8 bits get no widening; the unsigned subtraction would otherwise wrap to
    // a huge shift.
    shifts_[c][1] = width <= 8 ? 8 - width : 0;
  }
}

// A window and a device GUID are required, and a mode as well for full screen; a null driver is
// passed on to DirectDrawCreate. Any failure in Initialise undoes the partial setup here, so
// Initialise itself can return at any step without cleaning up.
HResult DeviceDX7::Create(void* window, const Guid* driver, const Guid* device, const gfx7::SurfaceDesc* mode,
                          uint32_t flags) {
  window_ = window;
  if (!window || !device || ((flags & kDx7FullScreen) && !mode)) return kErrInvalidArg;
  fullScreen_ = flags & kDx7FullScreen;
  HResult hr = Initialise(mode, flags, *device, driver);
  if (Succeeded(hr)) {
    SetDefaultStates();
    return hr;
  }
  // Everything made so far goes.
  if (device_) {
    // Release returns the count still held, so the loop drops every remaining reference, whoever
    // took it. The device goes before the surfaces because it renders into them.
    while (device_->Release() > 0) {
    }
    device_ = nullptr;
  }
  ReleaseObjects(true);
  if (ddraw_) {
    // Normal cooperative level is restored while the DirectDraw object still exists, which gives
    // up exclusive mode.
    ddraw_->SetCooperativeLevel(window_, gfx7::kCoopNormal);
    gfx7::SafeRelease(ddraw_);
  }
  return hr == kErrFail ? kDevErrCaps : hr;
}

// Drops the surfaces and the Direct3D interface but neither the device nor DirectDraw, which the
// callers handle before and after. Passing false only forgets the back buffer pointer without
// giving back a reference.
void DeviceDX7::ReleaseObjects(bool releaseBackBuffer) {
  // In full screen the back buffer came from the flip chain with a reference of
  // its own, which is given back too.
  if (releaseBackBuffer) {
    gfx7::SafeRelease(backBuffer_);
  } else {
    backBuffer_ = nullptr;
  }
  gfx7::SafeRelease(zBuffer_);
  gfx7::SafeRelease(renderTarget_);
  gfx7::SafeRelease(primary_);
  gfx7::SafeRelease(d3d_);
  gfx7::SafeRelease(scratch_);
}

HResult DeviceDX7::Initialise(const gfx7::SurfaceDesc* mode, uint32_t flags, const Guid& deviceGuid,
                              const Guid* driver) {
  // The two hardware devices need their depth buffer in video memory; any other device gets it in
  // system memory.
  zBufferMemory_ = (deviceGuid == TnLHalDeviceGuid() || deviceGuid == HalDeviceGuid()) ? gfx7::kCapsVideoMemory
                                                                                        : gfx7::kCapsSystemMemory;
  if (Failed(gfx7::DirectDrawCreate(makers_, driver, &ddraw_)) || !ddraw_) return kDevErrCreateDraw;
  gfx7::SurfaceDesc display;
  // Must be read before CreateBuffers switches the display mode, or it would record the
  // full-screen depth instead of the desktop's.
  if (Succeeded(ddraw_->GetDisplayMode(&display))) desktopBitDepth_ = display.format.bitCount;
  uint32_t coop = fullScreen_ ? (gfx7::kCoopFullScreen | gfx7::kCoopAllowReboot | gfx7::kCoopExclusive)
                              : gfx7::kCoopNormal;
  coop |= gfx7::kCoopMultithreaded;
  // Unless the caller asks to keep the FPU state, DirectDraw is allowed to set the floating-point
  // unit up for Direct3D.
  if (!(flags & kDx7KeepFpu)) coop |= gfx7::kCoopFpuSetup;
  if (Failed(ddraw_->SetCooperativeLevel(window_, coop))) return kDevErrCooperativeLevel;

  HResult hr = CreateBuffers(mode, flags);
  if (Failed(hr)) return hr;

  if (Failed(ddraw_->QueryDirect3D(&d3d_)) || !d3d_) return kDevErrNo3d;
  if (Failed(d3d_->CreateDevice(deviceGuid, renderTarget_, &device_)) || !device_) return kDevErrCreateDevice;
  gfx7::Viewport viewport{0, 0, width_, height_, 0.0f, 1.0f};
  if (Failed(device_->SetViewport(&viewport))) return kDevErrViewport;

  // The deepest depth format of the wanted kind (a stencil part with flag bit 3).
  uint32_t wanted = (flags & kDx7Stencil) ? (gfx7::kPfZBuffer | gfx7::kPfStencilBuffer) : gfx7::kPfZBuffer;
  bool taken = false;
  // Returning true continues the enumeration. Flags must match exactly, so a stencil format is not
  // taken for a plain depth request. Offered 16, 24 and 32 bits in that order, it takes each in
  // turn and stops at 32, the deepest it looks for.
  d3d_->EnumZBufferFormats(deviceGuid, [&](const gfx7::PixelFormat& f) {
    if (f.flags != wanted || (taken && f.bitCount <= zBufferFormat_.bitCount)) return true;
    zBufferFormat_ = f;
    taken = true;
    return f.bitCount < 32;
  });
  if (!taken) return kDevErrZBuffer;

  if (Failed(device_->GetCaps(&deviceDesc_))) return kDevErrCaps;
  // Such a device removes hidden surfaces without a depth buffer, so setup succeeds here with
  // zBuffer_ left null. Code using zBuffer_ has to allow for that.
  if (deviceDesc_.triRasterCaps & gfx7::kRasterCapsZBufferlessHsr) return kOk;

  gfx7::SurfaceDesc z;
  z.flags = gfx7::kSdCaps | gfx7::kSdWidth | gfx7::kSdHeight | gfx7::kSdPixelFormat;
  z.caps = gfx7::kCapsZBuffer | zBufferMemory_;
  z.width = width_;
  z.height = height_;
  z.format = zBufferFormat_;
  hr = ddraw_->CreateSurface(&z, &zBuffer_);
  // Running out of video memory is passed through unchanged so the caller can tell it from other
  // depth buffer failures.
  if (Failed(hr) || !zBuffer_) return hr == kDdErrOutOfVideoMemory ? hr : kDevErrZBuffer;
  if (Failed(renderTarget_->AddAttachedSurface(zBuffer_))) return kDevErrZBuffer;
  // The device was created before the depth surface was attached; setting the same target again
  // makes it notice the attachment.
  if (Failed(device_->SetRenderTarget(renderTarget_, 0))) return kDevErrZBuffer;
  return kOk;
}

// Builds primary, clipper, back buffer, render target and scratch surface, in that order. Full
// screen changes the display mode and takes the back buffer from a flip chain; windowed mode
// shares the desktop's primary and makes a separate off-screen back buffer. Without the back
// buffer flag, drawing goes straight to the primary.
HResult DeviceDX7::CreateBuffers(const gfx7::SurfaceDesc* mode, uint32_t flags) {
  bool withBack = (flags & kDx7BackBuffer) != 0;
  HResult hr;
  if (fullScreen_) {
    width_ = mode->width;
    height_ = mode->height;
    sourceRect_ = {0, 0, static_cast<int32_t>(width_), static_cast<int32_t>(height_)};
    destRect_ = sourceRect_;
    uint32_t bpp = mode->format.bitCount;
    // 320x200 at 8 bits exists both as standard VGA mode and as Mode X; the flag picks the former.
    uint32_t modeFlags = (width_ == 320 && height_ == 200 && bpp == 8) ? uint32_t{gfx7::kSdmStandardVgaMode} : 0u;
    if (Failed(ddraw_->SetDisplayMode(width_, height_, bpp, mode->refreshRate, modeFlags))) return kDevErrDisplayMode;
    gfx7::SurfaceDesc p;
    p.flags = gfx7::kSdCaps;
    p.caps = gfx7::kCapsPrimarySurface | gfx7::kCaps3dDevice;
    if (withBack) {
      p.flags |= gfx7::kSdBackBufferCount;
      p.caps |= gfx7::kCapsFlip | gfx7::kCapsComplex;
      p.backBufferCount = 1;
    }
    hr = ddraw_->CreateSurface(&p, &primary_);
    if (Failed(hr) || !primary_) return hr == kDdErrOutOfVideoMemory ? hr : kDevErrPrimary;
    if (withBack && (Failed(primary_->GetAttachedSurface(gfx7::kCapsBackBuffer, &backBuffer_)) || !backBuffer_)) {
      return kDevErrBackBuffer;
    }
  } else {
    int32_t w = 0, h = 0;
    platform::WindowClientSize(window_, &w, &h);
    // Negative sizes are raised to 0 before the cast, which would turn -1 into about four billion.
    width_ = static_cast<uint32_t>(std::max(w, 0));
    height_ = static_cast<uint32_t>(std::max(h, 0));
    sourceRect_ = {0, 0, w, h};
    int32_t sx = 0, sy = 0;
    platform::WindowClientPosition(window_, &sx, &sy);
    // Screen coordinates become relative to the chosen monitor: a client area at x = 2020 on a
    // monitor starting at 1920 lands at 100.
    destRect_ = {sx - chosenMonitorRect_.left, sy - chosenMonitorRect_.top, sx + w - chosenMonitorRect_.left,
                 sy + h - chosenMonitorRect_.top};
    gfx7::SurfaceDesc p;
    p.flags = gfx7::kSdCaps;
    // The 3D capability belongs on the surface that will be rendered to, so the primary carries it
    // only when there is no back buffer.
    p.caps = withBack ? gfx7::kCapsPrimarySurface : (gfx7::kCapsPrimarySurface | gfx7::kCaps3dDevice);
    hr = ddraw_->CreateSurface(&p, &primary_);
    if (Failed(hr) || !primary_) return hr == kDdErrOutOfVideoMemory ? hr : kDevErrPrimary;
  }
  gfx7::Clipper* clipper = nullptr;
  if (Failed(ddraw_->CreateClipper(0, &clipper)) || !clipper) return kDevErrClipper;
  bool clipped = Succeeded(clipper->SetHWnd(0, window_)) && Succeeded(primary_->SetClipper(clipper));
  // A successful SetClipper gives the primary its own reference, so the local one is dropped
  // before the result is tested and neither path leaks it.
  clipper->Release();
  if (!clipped) return kDevErrClipper;
  if (!fullScreen_ && withBack) {
    gfx7::SurfaceDesc b;
    b.flags = gfx7::kSdCaps | gfx7::kSdWidth | gfx7::kSdHeight;
    b.caps = gfx7::kCapsOffscreenPlain | gfx7::kCaps3dDevice;
    b.width = width_;
    b.height = height_;
    hr = ddraw_->CreateSurface(&b, &backBuffer_);
    if (Failed(hr) || !backBuffer_) return hr == kDdErrOutOfVideoMemory ? hr : kDevErrBackBuffer;
  }
  if (Failed(primary_->GetSurfaceDesc(&primaryDesc_))) return kDevErrPrimary;
  // Layout relied on elsewhere: entry 0 is bits per pixel, 1 to 4 are the red, green, blue and
  // alpha masks. It has to be filled before ComputeShifts reads it.
  screenFormat_[0] = primaryDesc_.format.bitCount;
  screenFormat_[1] = primaryDesc_.format.rMask;
  screenFormat_[2] = primaryDesc_.format.gMask;
  screenFormat_[3] = primaryDesc_.format.bMask;
  screenFormat_[4] = primaryDesc_.format.aMask;
  ComputeShifts();
  renderTarget_ = withBack ? backBuffer_ : primary_;
  // The render target is a second pointer to the back buffer or primary. Its own reference
  // balances the separate releases in ReleaseObjects.
  renderTarget_->AddRef();
  gfx7::SurfaceDesc s;
  s.flags = gfx7::kSdCaps | gfx7::kSdWidth | gfx7::kSdHeight;
  // System memory keeps CPU access to the copy cheap. With no pixel format given, the surface
  // takes the display's format, so blits to and from the render target need no conversion.
  s.caps = gfx7::kCapsOffscreenPlain | gfx7::kCapsSystemMemory;
  s.width = width_;
  s.height = height_;
  if (Failed(ddraw_->CreateSurface(&s, &scratch_)) || !scratch_) return kErrOutOfMemory;
  return kOk;
}

// Needs a live device, so Create calls it only after Initialise succeeds. Stage 0 multiplies
// texture by vertex colour, stage 1 lays a second texture over the result, and stage 2 is disabled
// to end the chain.
void DeviceDX7::SetDefaultStates() {
  gfx7::Device* d = device_;
  d->SetRenderState(g::kRsCullMode, g::kCullNone);
  d->SetRenderState(g::kRsZFunc, g::kCmpLessEqual);
  d->SetRenderState(gfx7::kRs7TexturePerspective, 1);
  d->SetRenderState(g::kRsAlphaFunc, g::kCmpGreaterEqual);
  // Sets the threshold for when alpha testing is on: alpha 240 and above passes, 239 is rejected.
  d->SetRenderState(g::kRsAlphaRef, 240);
  d->SetRenderState(gfx7::kRs7ColorKeyEnable, 1);
  d->SetRenderState(g::kRsZEnable, 1);
  d->SetRenderState(g::kRsZWriteEnable, 1);
  d->SetRenderState(g::kRsSrcBlend, g::kBlendSrcAlpha);
  d->SetRenderState(g::kRsDestBlend, g::kBlendInvSrcAlpha);
  d->SetTextureStageState(0, g::kTssTexCoordIndex, 0);
  d->SetTextureStageState(0, g::kTssColorOp, g::kTopModulate);
  d->SetTextureStageState(0, g::kTssColorArg1, g::kTaTexture);
  d->SetTextureStageState(0, g::kTssColorArg2, g::kTaDiffuse);
  d->SetTextureStageState(0, g::kTssAlphaOp, g::kTopModulate);
  d->SetTextureStageState(0, g::kTssAlphaArg1, g::kTaTexture);
  d->SetTextureStageState(0, g::kTssAlphaArg2, g::kTaDiffuse);
  d->SetTextureStageState(1, g::kTssTexCoordIndex, 1);
  d->SetTextureStageState(1, g::kTssColorArg1, g::kTaTexture);
  // Result is texture colour plus texture alpha times the stage 0 colour, so the texture's alpha
  // decides how much of the first layer shows through.
  d->SetTextureStageState(1, g::kTssColorOp, g::kTopModulateAlphaAddColor);
  d->SetTextureStageState(1, g::kTssColorArg2, g::kTaCurrent);
  d->SetTextureStageState(1, g::kTssAlphaOp, g::kTopDisable);
  d->SetTextureStageState(2, g::kTssColorOp, g::kTopDisable);
  d->SetTextureStageState(2, g::kTssAlphaOp, g::kTopDisable);
  for (uint32_t s = 0; s < 2; ++s) {
    d->SetTextureStageState(s, gfx7::kTss7MinFilter, gfx7::kTfnLinear);
    d->SetTextureStageState(s, gfx7::kTss7MagFilter, gfx7::kTfgLinear);
  }
  d->SetTextureStageState(0, gfx7::kTss7Address, g::kAddrClamp);
  d->SetTextureStageState(1, gfx7::kTss7Address, g::kAddrBorder);
  // Opaque black outside the second texture leaves the first layer as it was: 0 + 1 × current.
  d->SetTextureStageState(1, gfx7::kTss7BorderColor, 0xFF000000u);
}

// Picks the pixel kind from the screen's red mask, refreshes the device limits and hands the new
// renderer to the caller, who gives it back through DestroyObject. An unsupported format shows a
// message but still yields a renderer, with kind 255.
CRenderer* DeviceDX7::CreateRenderer() {
  int32_t pixelKind;
  if (screenFormat_[1] == 0xF800) {
    pixelKind = 2;
  } else if (screenFormat_[1] == 0x7C00) {
    pixelKind = 3;
  } else if (screenFormat_[1] == 0x001F) {
    ErrorBoxes().Show("BGR 565 MODE. NOT SUPPORTED", platform::kMbOk);
    // Red in the low bits means the channels are swapped; after the message, setup continues with
    // the same kind as mask 0xF800.
    pixelKind = 2;
  } else if (screenFormat_[0] == 32) {
    pixelKind = 4;
  } else {
    ErrorBoxes().Show("NOT SUPPORTED MODE", platform::kMbOk);
    pixelKind = 255;
  }
  gfx7::DrawCaps caps;
  if (ddraw_ && Succeeded(ddraw_->GetCaps(&caps, nullptr))) canStretch_ = (caps.caps & gfx7::kDdCapsBltStretch) ? 1 : 0;
  if (device_ && Succeeded(device_->GetCaps(&deviceDesc_))) {
    textureLimits_[0] = deviceDesc_.minTextureWidth;
    textureLimits_[1] = deviceDesc_.minTextureHeight;
    textureLimits_[2] = deviceDesc_.maxTextureWidth;
    textureLimits_[3] = deviceDesc_.maxTextureHeight;
    textureLimits_[4] = deviceDesc_.maxTextureAspectRatio;
    // The combined operation fills the second stage, so the device must offer both the operation
    // and at least two blend stages.
    canModulateAlphaAddColor_ =
        (deviceDesc_.maxTextureBlendStages >= 2 && (deviceDesc_.textureOpCaps & gfx7::kTexOpCapsModulateAlphaAddColor))
            ? 1
            : 0;
    // Has to follow GetCaps, because it reads the filter capabilities from deviceDesc_.
    UpdateMipFlags();
  }
  largeTextures_ = (textureLimits_[2] >= 1024 && textureLimits_[3] >= 1024) ? 1 : 0;
  CRenderer* renderer = new CRendererDX7(*this);
  renderer->SetPixelKind(pixelKind);
  renderer->SetSize(static_cast<int32_t>(width_), static_cast<int32_t>(height_));
  // Measured by drawing only where the device cannot say.
  float u = 0.0f, v = 0.0f;
  if (device_ && device_->KnownTexelOffset(&u, &v)) {
    texelOffsetU_ = u;
    texelOffsetV_ = v;
  } else {
    // The result is not checked: a failed calibration leaves the stored offsets alone, and those
    // are then passed to the renderer.
    CalibrateTexelOffset();
  }
  renderer->SetTexelOffset(texelOffsetU_, texelOffsetV_);
  return renderer;
}

// Finds the texture shift at which texels land exactly on pixels. It draws a 4x4 pattern at 65536
// offsets, in steps of 1/256 texel per axis, reads the pixels back and keeps the sharpest result.
// It draws over the render target, so earlier contents are lost.
bool DeviceDX7::CalibrateTexelOffset() {
  if (!device_ || !renderTarget_ || width_ < 4 || height_ < 4) return false;
  CSurfaceDX7 surface(this, width_, height_);
  CTextureDX7 texture(this, 4, 4, 4);
  if (!surface.Surface() || !texture.Surface()) return false;
  const uint32_t W = 0xFFFFFFFFu;
  // Four 2x2 blocks, white and black in a checker, eight texels of each. A shift along either axis
  // blends neighbours and greys some pixels.
  const uint32_t pattern[16] = {0, 0, W, W, 0, 0, W, W, W, W, 0, 0, W, W, 0, 0};
  {
    gfx7::SurfaceDesc desc;
    if (Failed(texture.Surface()->Lock(nullptr, &desc, gfx7::kLockWait))) return false;
    for (int row = 0; row < 4; ++row) {
      // Each row is 16 bytes, four 32-bit texels, but rows are placed by pitch because the surface
      // may pad them.
      std::memcpy(static_cast<uint8_t*>(desc.surface) + row * desc.pitch, pattern + row * 4, 16);
    }
    texture.Surface()->Unlock(nullptr);
  }
  device_->SetRenderState(g::kRsAlphaTestEnable, 0);
  device_->SetRenderState(g::kRsAlphaBlendEnable, 0);
  device_->SetRenderState(g::kRsZEnable, 0);
  device_->SetTextureStageState(0, gfx7::kTss7MinFilter, gfx7::kTfnLinear);
  device_->SetTextureStageState(0, gfx7::kTss7MagFilter, gfx7::kTfgLinear);
  device_->SetTexture(0, texture.Surface());

  // One 4x4 cell per offset, as many as fit at once. At 640x480 that is 160 × 120 = 19200 cells,
  // so the offsets take four passes.
  uint32_t columns = width_ / 4, rows = height_ / 4, cells = columns * rows;
  float texW = static_cast<float>(texture.textureWidth), texH = static_cast<float>(texture.textureHeight);
  int64_t bestScore = -1024;
  // Fallback of half a texel on both axes (0x80 / 256 = 0.5), kept if no cell passes the test
  // below.
  uint32_t best = 0x8080;
  bool ok = true;
  for (uint32_t d = 0; d < 0x10000 && ok; d += cells) {
    Clear(0);
    if (Failed(device_->BeginScene())) {
      ok = false;
      break;
    }
    for (uint32_t m = 0; m < cells && d + m <= 0xFFFF; ++m) {
      uint32_t k = d + m;
      // The low byte is the u offset and the high byte the v offset: k = 0x8040 means u 0.25 and v
      // 0.5 texels.
      float ou = static_cast<float>(k % 256) / 256.0f, ov = static_cast<float>(k / 256) / 256.0f;
      float x = static_cast<float>((m % columns) * 4), y = static_cast<float>((m / columns) * 4);
      // Divides by the texture's real size, not by 4. Were it 8 wide, an offset of 0.5 would run u
      // from 0.0625 to 0.5625.
      float uL = ou / texW, uR = (ou + 4.0f) / texW, vT = ov / texH, vB = (ov + 4.0f) / texH;
      CalibrationVertex q[4] = {{x, y, 1e-5f, 0.99999f, W, W, uL, vT},
                                {x, y + 4, 1e-5f, 0.99999f, W, W, uL, vB},
                                {x + 4, y, 1e-5f, 0.99999f, W, W, uR, vT},
                                {x + 4, y + 4, 1e-5f, 0.99999f, W, W, uR, vB}};
      device_->DrawPrimitive(kPrimTriangleStrip, kTLVertexFvf, q, 4, 0);
    }
    device_->EndScene();
    // The pixels are copied to a separate surface, which is then locked for reading in place of
    // the render target.
    surface.Surface()->Blt(nullptr, renderTarget_, nullptr, gfx7::kBltWait, nullptr);
    gfx7::SurfaceDesc desc;
    if (Failed(surface.Surface()->Lock(nullptr, &desc, gfx7::kLockWait))) {
      ok = false;
      break;
    }
    const uint8_t* bits = static_cast<const uint8_t*>(desc.surface);
    bool sixteen = desc.format.bitCount == 16;
    for (uint32_t m = 0; m < cells && d + m <= 0xFFFF; ++m) {
      uint32_t cx = (m % columns) * 4, cy = (m / columns) * 4;
      int64_t white = 0, black = 0;
      for (int i = 0; i < 16; ++i) {
        uint32_t px = cx + i % 4, py = cy + i / 4;
        const uint8_t* p = bits + static_cast<size_t>(py) * desc.pitch + px * (sixteen ? 2 : 4);
        uint32_t pixel = sixteen ? static_cast<uint32_t>(p[0] | p[1] << 8)
                                 : static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24);
        // Channels are widened to 8 bits first, so one set of limits serves different depths. Full
        // white is 248 + 252 + 248 = 748 in 565 and 765 with 8-bit channels.
        int64_t sum = GetRed(pixel) + GetGreen(pixel) + GetBlue(pixel);
        if (pattern[(i / 4) * 4 + i % 4] == W) {
          white += sum;
        } else {
          black += sum;
        }
      }
      // White must average at least 720 over its eight pixels (5760 in total) and black at most 48
      // (384). Perfect 565 white reaches 5984. On equal scores the lowest offset wins, since only
      // a larger score replaces it.
      if (white > 5759 && black <= 384 && white - black > bestScore) {
        bestScore = white - black;
        best = d + m;
      }
    }
    surface.Surface()->Unlock(nullptr);
  }
  if (!ok) return false;
  texelOffsetU_ = static_cast<float>(best % 256) / 256.0f;
  texelOffsetV_ = static_cast<float>(best / 256) / 256.0f;
  device_->SetTextureStageState(0, gfx7::kTss7MinFilter, gfx7::kTfnLinear);
  device_->SetTextureStageState(0, gfx7::kTss7MagFilter, gfx7::kTfgLinear);
  // Unbinds the pattern texture, which is a local object and is destroyed on return.
  device_->SetTexture(0, nullptr);
  return true;
}

// Copies the back buffer to the primary with a blit, in full screen too. Without a back buffer the
// picture is already on the primary, so only its lost state is reported.
HResult DeviceDX7::Present(bool wait) {
  if (!primary_) return kDevErrNoDevice;
  if (!backBuffer_) return primary_->IsLost();
  if (wait && fullScreen_) {
    ddraw_->WaitForVerticalBlank(gfx7::kWaitVbBlockBegin, nullptr);
    return primary_->Blt(nullptr, backBuffer_, nullptr, gfx7::kBltWait, nullptr);
  }
  int32_t sx = 0, sy = 0;
  // The position is read again for each frame because the window may have moved. The size comes
  // from sourceRect_, so the copy is never stretched.
  platform::WindowClientPosition(window_, &sx, &sy);
  int32_t w = sourceRect_.Width(), h = sourceRect_.Height();
  if (wait) {
    destRect_ = {sx - chosenMonitorRect_.left, sy - chosenMonitorRect_.top, sx + w - chosenMonitorRect_.left,
                 sy + h - chosenMonitorRect_.top};
    ddraw_->WaitForVerticalBlank(gfx7::kWaitVbBlockBegin, nullptr);
    return primary_->Blt(&destRect_, backBuffer_, &sourceRect_, gfx7::kBltWait, nullptr);
  }
  destRect_ = {sx, sy, sx + w, sy + h};
  // Without the wait flag the blit returns an error when the hardware is busy, rather than
  // blocking, and the frame may be skipped.
  return primary_->Blt(&destRect_, backBuffer_, &sourceRect_, 0, nullptr);
}

void DeviceDX7::Clear(uint32_t color) {
  if (!device_) return;
  DevRect r{0, 0, static_cast<int32_t>(width_), static_cast<int32_t>(height_)};
  // Depth 1.0 is the far end of the viewport range, so with the less-or-equal test anything drawn
  // next can pass.
  device_->Clear(1, &r, gfx7::kClearTarget | gfx7::kClearZBuffer, color, 1.0f, 0);
}

void DeviceDX7::ClearDepth() {
  if (!device_) return;
  DevRect r{0, 0, static_cast<int32_t>(width_), static_cast<int32_t>(height_)};
  device_->Clear(1, &r, gfx7::kClearZBuffer, 0, 1.0f, 0);
}

// Saves the render target into the scratch surface; WriteFromScratch puts it back. The
// asynchronous blit is tried first, and the blocking one is used only if that is refused.
void DeviceDX7::ReadIntoScratch() {
  if (!scratch_ || !renderTarget_) return;
  if (Failed(scratch_->Blt(nullptr, renderTarget_, nullptr, gfx7::kBltAsync, nullptr))) {
    scratch_->Blt(nullptr, renderTarget_, nullptr, gfx7::kBltWait, nullptr);
  }
}

void DeviceDX7::WriteFromScratch() {
  if (!scratch_ || !renderTarget_) return;
  if (Failed(renderTarget_->Blt(nullptr, scratch_, nullptr, gfx7::kBltAsync, nullptr))) {
    renderTarget_->Blt(nullptr, scratch_, nullptr, gfx7::kBltWait, nullptr);
  }
}

// Returns 0 only if no loss was flagged on entry. The call that restores the surfaces still
// returns 1, so the caller sees 0 from the next call on.
int32_t DeviceDX7::RestoreIfLost() {
  if (!surfacesLost_) return 0;
  bool primaryLost = primary_ && primary_->IsLost() == kDdErrSurfaceLost;
  bool depthLost = zBuffer_ ? zBuffer_->IsLost() == kDdErrSurfaceLost : false;
  if (primaryLost && depthLost) {
    zBuffer_->Restore();
    RestoreAllSurfaces();
    surfacesLost_ = 0;
  }
  return 1;
}

HResult DeviceDX7::RestoreAllSurfaces() { return ddraw_ ? ddraw_->RestoreAllSurfaces() : kDevErrNoDevice; }

// Any lock left on the buffers is ended before the flip; unlocking an unlocked surface merely
// fails, and that result is ignored. The flip then brings the surface GDI draws on to the front,
// so dialogs can be seen.
HResult DeviceDX7::PrepareForGdi() {
  if (!ddraw_) return kOk;
  if (backBuffer_) backBuffer_->Unlock(nullptr);
  if (primary_) primary_->Unlock(nullptr);
  return ddraw_->FlipToGDISurface();
}

// Rounds both sides up to a power of two, clamps them to the device limits, then enlarges the
// shorter side if the shape is too long. The 64-bit arithmetic lets the doubling pass 2^31 without
// wrapping to 0 and looping forever.
void DeviceDX7::GetTextureSize(uint32_t* width, uint32_t* height) const {
  if (!width || !height) return;
  auto pow2 = [](uint32_t v) {
    uint64_t p = 1;
    while (p < v) p <<= 1;
    return p;
  };
  uint64_t w = pow2(*width), h = pow2(*height);
  w = std::min<uint64_t>(textureLimits_[2], std::max<uint64_t>(textureLimits_[0], w));
  h = std::min<uint64_t>(textureLimits_[3], std::max<uint64_t>(textureLimits_[1], h));
  uint64_t r = textureLimits_[4];
  // A side of 0 (no device limits yet) takes no part in the aspect rule.
  if (r != 0 && w != 0 && h != 0) {
    // With a ratio limit of 8, a request for 300x20 becomes 512x32, whose ratio is 16, so the
    // height grows to 512 / 8 = 64.
    if (w / h > r) h = w / r;
    if (h / w > r) w = h / r;
  }
  *width = static_cast<uint32_t>(w);
  *height = static_cast<uint32_t>(h);
}

// Checks the inclusive size range only; power-of-two and aspect rules are left to GetTextureSize.
bool DeviceDX7::IsTextureSizeSupported(uint32_t width, uint32_t height) const {
  return textureLimits_[0] <= width && width <= textureLimits_[2] && textureLimits_[1] <= height &&
         height <= textureLimits_[3];
}

// Mipmaps need both the display setting and a device that filters linearly between levels.
// Otherwise both flag sets are 0.
void DeviceDX7::UpdateMipFlags() {
  bool on = display_ && display_->trilinear != 0 &&
            (deviceDesc_.triTextureFilterCaps & gfx7::kFilterCapsLinearMipLinear) != 0;
  textureMipDescFlags_ = on ? uint32_t{gfx7::kSdMipMapCount} : 0u;
  textureMipCaps_ = on ? uint32_t{gfx7::kCapsMipMap | gfx7::kCapsComplex} : 0u;
}

// Enumeration callback: true asks for the next format, false stops, either on a match or for a
// kind out of range. Kind 3 passes the range check but has no case, so it never matches.
bool DeviceDX7::TakeTextureFormat(const gfx7::PixelFormat& f, int32_t kind) {
  if (kind < 0 || kind > 4) return false;
  bool alpha = (f.flags & gfx7::kPfAlphaPixels) != 0;
  bool match = false;
  switch (kind) {
    case 0: match = alpha && f.bitCount == 16 && f.aMask == 0x8000; break;
    case 1: match = alpha && f.bitCount == 16 && f.aMask == 0xF000; break;
    case 2: match = !alpha && f.bitCount == 16 && f.rMask == 0xF800; break;
    case 4: match = alpha && f.bitCount == 32 && f.aMask == 0xFF000000u; break;
    default: break;
  }
  if (!match) return true;
  textureFormats_[kind] = f;
  textureFormatFound_[kind] = true;
  return false;
}

// Looks a format up on first use and keeps it. A kind the device lacks gives null and is searched
// for again on each call. The pointer refers to a member, so it must not outlive this object.
const gfx7::PixelFormat* DeviceDX7::TextureFormat(int32_t kind) {
  if (kind < 0 || kind > 4) return nullptr;
  if (!textureFormatFound_[kind] && device_) {
    device_->EnumTextureFormats([this, kind](const gfx7::PixelFormat& f) { return TakeTextureFormat(f, kind); });
  }
  return textureFormatFound_[kind] ? &textureFormats_[kind] : nullptr;
}

void DeviceDX7::DestroyObject(CRenderer* object) { delete object; }
void DeviceDX7::DestroyObject(CSurface* object) { delete object; }

// Masks the channel, moves it to bit 0 and widens it to 8 bits. The added low bits stay zero, so
// full 5-bit red gives 31 << 3 = 248, not 255.
uint32_t DeviceDX7::GetRed(uint32_t pixel) const { return ((pixel & screenFormat_[1]) >> shifts_[0][0]) << shifts_[0][1]; }
uint32_t DeviceDX7::GetGreen(uint32_t pixel) const {
  return ((pixel & screenFormat_[2]) >> shifts_[1][0]) << shifts_[1][1];
}
uint32_t DeviceDX7::GetBlue(uint32_t pixel) const { return ((pixel & screenFormat_[3]) >> shifts_[2][0]) << shifts_[2][1]; }

// Reverse of the getters, for channels of 0 to 255; larger values would spill into the
// neighbouring channel. In 565, red 255, green 128, blue 0 gives 0xF800 + 0x0400 = 0xFC00.
uint32_t DeviceDX7::MakeColor16(uint32_t red, uint32_t green, uint32_t blue) const {
  uint32_t v = ((red >> shifts_[0][1]) << shifts_[0][0]) + ((green >> shifts_[1][1]) << shifts_[1][0]) +
               ((blue >> shifts_[2][1]) << shifts_[2][0]);
  return v & 0xFFFF;
}

HResult DeviceDX7::Release() {
  if (device_) {
    while (device_->Release() > 0) {
    }
    device_ = nullptr;
  }
  ReleaseObjects(true);
  HResult result = kOk;
  if (ddraw_) {
    ddraw_->SetCooperativeLevel(window_, gfx7::kCoopNormal);
    // A count above zero means something else still holds DirectDraw. That is reported, but the
    // pointer is cleared regardless.
    if (ddraw_->Release() != 0) result = kDevErrStillReferenced;
    ddraw_ = nullptr;
  }
  return result;
}
