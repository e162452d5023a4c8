/*
 * Creates a Direct3D 9 device for one window and keeps it usable from frame to frame. Present
 * stores its result and the next BeginScene or CheckDevice reads it: while it is kOk the frame
 * goes straight on, otherwise the device state is queried and, after a mode change, the device is
 * reset. Render states pass through the state cache, which has to capture the device before the
 * defaults are sent. Release has to be called explicitly, as the destructor does not do it.
 */
#include "3dlib/dx9/DeviceDX9.h"

#include <algorithm>
#include <string>

#include "3dlib/DisplaySettings.h"
#include "shell/ErrorBox.h"
#include "platform/Clock.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GfxWindow.h"
#include "platform/MessageBox.h"

namespace {

// Doubles p until it reaches v, so 256 stays 256 and 300 becomes 512. Sizes above 2^31 give 2^32,
// which needs the 64-bit type.
uint64_t NextPowerOfTwo(uint64_t v) {
  if (v == 0) return 0;
  uint64_t p = 1;
  while (p < v) p <<= 1;
  return p;
}

}  // namespace

// Undoes a partly finished Create on its error exits. The surfaces go before the device, and the
// device before the system object that made it.
void DeviceDX9::ReleaseAll() {
  gfx9::SafeRelease(backBuffer_);
  gfx9::SafeRelease(backBufferCopy_);
  gfx9::SafeRelease(device_);
  gfx9::SafeRelease(d3d_);
}

HResult DeviceDX9::Create(void* window, uint32_t adapter) {
  if (!window) return kErrInvalidArg;
  window_ = window;
  HResult hr = gfx9::CreateSystem(makeSystem_, gfx9::kSdkVersion, &d3d_);
  if (Failed(hr) || !d3d_) {
    ReleaseAll();
    return Failed(hr) ? hr : kErrFail;
  }
  adapter_ = adapter;
  int32_t clientWidth = 0, clientHeight = 0;
  platform::WindowClientSize(window, &clientWidth, &clientHeight);

  presentParams_ = {};
  // A negative size would turn into a huge unsigned number, hence the clamp to 0.
  presentParams_.backBufferWidth = static_cast<uint32_t>(std::max(clientWidth, 0));
  presentParams_.backBufferHeight = static_cast<uint32_t>(std::max(clientHeight, 0));
  presentParams_.backBufferFormat = gfx9::kFmtX8R8G8B8;
  presentParams_.backBufferCount = 1;
  presentParams_.swapEffect = gfx9::kSwapEffectDiscard;
  presentParams_.deviceWindow = window;
  // Without display settings the device is windowed.
  presentParams_.windowed = !display_ || display_->fullScreen == 0 ? 1 : 0;
  presentParams_.enableAutoDepthStencil = 1;
  presentParams_.autoDepthStencilFormat = gfx9::kFmtD24S8;
  // CRendererDX9::LockBackBuffer needs the lockable flag for its LockRect. The discard flag leaves
  // depth values undefined after a present, so a frame has to clear depth before testing against
  // it.
  presentParams_.flags = gfx9::kPresentFlagLockableBackBuffer | gfx9::kPresentFlagDiscardDepthStencil;

  fullScreenMode_ = {};
  fullScreenMode_.size = 24;
  fullScreenMode_.width = presentParams_.backBufferWidth;
  fullScreenMode_.height = presentParams_.backBufferHeight;
  fullScreenMode_.format = gfx9::kFmtX8R8G8B8;

  bool windowed = presentParams_.windowed != 0;
  // A display mode may be passed for full screen only; a windowed device needs null here, and
  // Reset keeps the same rule.
  hr = d3d_->CreateDeviceEx(adapter, gfx9::kDevTypeHal, window,
                            gfx9::kCreateHardwareVertexProcessing | gfx9::kCreateMultithreaded, &presentParams_,
                            windowed ? nullptr : &fullScreenMode_, &device_);
  if (Failed(hr) || !device_) {
    ReleaseAll();
    return kDevErrCreateDevice;
  }
  if (Failed(device_->GetBackBuffer(0, 0, &backBuffer_)) || !backBuffer_ ||
      Failed(backBuffer_->GetDesc(&backBufferDesc_))) {
    ReleaseAll();
    return kDevErrBackBuffer;
  }
  if (Failed(device_->GetDeviceCaps(&caps_))) {
    ReleaseAll();
    return kDevErrCaps;
  }
  // The order counts: the defaults go through the cache, so it needs the device first, and
  // UpdateTrilinear reads the caps fetched just above.
  cache_.Capture(device_);
  SetDefaultStates();
  UpdateTrilinear();
  if (!windowed) ClipCursorToWindow();
  presentResult_ = kOk;
  return kOk;
}

void DeviceDX9::SetDefaultStates() {
  namespace g = platform::gfx;
  cache_.SetRenderState(g::kRsCullMode, g::kCullNone);
  cache_.SetRenderState(g::kRsZFunc, g::kCmpLessEqual);
  cache_.SetRenderState(g::kRsAlphaTestEnable, 1);
  cache_.SetRenderState(g::kRsAlphaFunc, g::kCmpGreaterEqual);
  // With the greater-or-equal test, alpha 239 is dropped and 240 is drawn. Passes in
  // CRendererDX9::EnterPass lower the threshold to 207 or 1.
  cache_.SetRenderState(g::kRsAlphaRef, 240);
  cache_.SetRenderState(g::kRsZEnable, 1);
  cache_.SetRenderState(g::kRsZWriteEnable, 1);
  cache_.SetRenderState(g::kRsSrcBlend, g::kBlendSrcAlpha);
  cache_.SetRenderState(g::kRsDestBlend, g::kBlendInvSrcAlpha);

  cache_.SetTextureStageState(0, g::kTssTexCoordIndex, 0);
  cache_.SetTextureStageState(0, g::kTssColorOp, g::kTopModulate);
  cache_.SetTextureStageState(0, g::kTssColorArg1, g::kTaTexture);
  cache_.SetTextureStageState(0, g::kTssColorArg2, g::kTaDiffuse);
  cache_.SetTextureStageState(0, g::kTssAlphaOp, g::kTopModulate);
  cache_.SetTextureStageState(0, g::kTssAlphaArg1, g::kTaTexture);
  cache_.SetTextureStageState(0, g::kTssAlphaArg2, g::kTaDiffuse);

  // Stage 1 is prepared but switched off. The GroundOnePass pass changes only its colour operation
  // and relies on the arguments set here: the texture first, the result of stage 0 second.
  cache_.SetTextureStageState(1, g::kTssTexCoordIndex, 1);
  cache_.SetTextureStageState(1, g::kTssColorArg1, g::kTaTexture);
  cache_.SetTextureStageState(1, g::kTssColorOp, g::kTopDisable);
  cache_.SetTextureStageState(1, g::kTssColorArg2, g::kTaCurrent);
  cache_.SetTextureStageState(1, g::kTssAlphaOp, g::kTopDisable);

  for (uint32_t s = 0; s < 2; ++s) {
    cache_.SetSamplerState(s, g::kSampMinFilter, g::kFilterLinear);
    cache_.SetSamplerState(s, g::kSampMagFilter, g::kFilterLinear);
    cache_.SetSamplerState(s, g::kSampMipFilter, g::kFilterLinear);
  }
  cache_.SetSamplerState(0, g::kSampAddressU, g::kAddrClamp);
  cache_.SetSamplerState(0, g::kSampAddressV, g::kAddrClamp);
  // Outside 0 to 1 the second texture reads as the border colour, opaque black, instead of
  // repeating its edge texels.
  cache_.SetSamplerState(1, g::kSampAddressU, g::kAddrBorder);
  cache_.SetSamplerState(1, g::kSampAddressV, g::kAddrBorder);
  cache_.SetSamplerState(1, g::kSampBorderColor, 0xFF000000u);
}

HResult DeviceDX9::Release() {
  HResult result = kOk;
  gfx9::SafeRelease(backBuffer_);
  gfx9::SafeRelease(backBufferCopy_);
  if (device_) {
    // Release returns the number of references left. Above 0, some other object still holds the
    // device; the surfaces go first so that they are not counted.
    if (device_->Release() != 0) result = kDevErrStillReferenced;
    device_ = nullptr;
  }
  gfx9::SafeRelease(d3d_);
  cache_.Capture(nullptr);
  return result;
}

// Callers check device_ first. For an occluded window the short sleep keeps a loop that retries at
// once from spinning, and after a mode change the outcome of the reset becomes the answer.
HResult DeviceDX9::CheckDeviceState() {
  HResult code = device_->CheckDeviceState(window_);
  if (code == kD3dPresentOccluded) {
    platform::SleepMs(16);
    return code;
  }
  if (code == kD3dPresentModeChanged) return Reset();
  // Only the last code is remembered: failures A, A, B, A show three boxes, for the first A, for B
  // and for the last A.
  if (Failed(code) && code != RememberedError()) {
    std::string text = std::string(GetD3dErrorName(code)) + " : " + GetD3dErrorText(code);
    ErrorBoxes().Show(text.c_str(), platform::kMbOk);
    SetRememberedError(code);
  }
  return code;
}

bool DeviceDX9::BeginScene() {
  if (!device_) return false;
  if (presentResult_ == kOk) {
    SetRememberedError(kOk);
  } else {
    presentResult_ = CheckDeviceState();
    // The occluded code is a success code in Direct3D 9, so testing with Failed would let a hidden
    // window draw; only kOk may go on.
    if (presentResult_ != kOk) return false;
  }
  if (Failed(device_->BeginScene())) return false;
  cache_.UnbindTextures();
  return true;
}

HResult DeviceDX9::CheckDevice() {
  if (!device_) return kDevErrNoDevice;
  if (presentResult_ == kOk) {
    SetRememberedError(kOk);
    return kOk;
  }
  presentResult_ = CheckDeviceState();
  return presentResult_;
}

HResult DeviceDX9::EndScene() {
  if (!device_) return kOk;
  cache_.ForgetTextures();
  return device_->EndScene();
}

HResult DeviceDX9::Present() {
  if (!device_) return kDevErrNoDevice;
  presentResult_ = device_->Present();
  return presentResult_;
}

// Reuses the parameters filled in by Create; the client size of the window is not read again.
HResult DeviceDX9::Reset() {
  if (!device_) return kDevErrNoDevice;
  return device_->ResetEx(&presentParams_, presentParams_.windowed ? nullptr : &fullScreenMode_);
}

bool DeviceDX9::ReadBackBuffer() {
  if (!device_) return false;
  if (!backBufferCopy_) {
    if (Failed(device_->CreateOffscreenPlainSurface(backBufferDesc_.width, backBufferDesc_.height,
                                                    backBufferDesc_.format, gfx9::kPoolSystemMem,
                                                    &backBufferCopy_)) ||
        !backBufferCopy_) {
      backBufferCopy_ = nullptr;
      return false;
    }
  }
  if (Failed(device_->GetRenderTargetData(backBuffer_, backBufferCopy_))) {
    // Dropping the copy makes a later WriteBackBuffer return false instead of restoring an older
    // picture.
    gfx9::SafeRelease(backBufferCopy_);
    return false;
  }
  return true;
}

bool DeviceDX9::WriteBackBuffer() {
  if (!device_ || !backBufferCopy_) return false;
  if (Failed(device_->UpdateSurface(backBufferCopy_, nullptr, backBuffer_, nullptr))) {
    gfx9::SafeRelease(backBufferCopy_);
    return false;
  }
  return true;
}

// Rounds up, cuts to the device limits, then enlarges the shorter side if the shape is too long.
// With limits of 4096 and a ratio of 8, 1000 x 3 becomes 1024 x 4, and as 1024 / 4 = 256 exceeds
// 8, the height grows to 1024 / 8 = 128. A ratio of 0 means no such rule, and either output
// pointer may be null.
void DeviceDX9::GetTextureSize(uint32_t width, uint32_t height, uint32_t* outWidth, uint32_t* outHeight) const {
  uint64_t w = NextPowerOfTwo(width), h = NextPowerOfTwo(height);
  w = std::min<uint64_t>(w, caps_.maxTextureWidth);
  h = std::min<uint64_t>(h, caps_.maxTextureHeight);
  uint64_t r = caps_.maxTextureAspectRatio;
  // A side of 0 stays 0 and takes no part in the aspect rule (it would divide by 0).
  if (r != 0 && w != 0 && h != 0) {
    if (w / h > r) h = w / r;
    if (h / w > r) w = h / r;
  }
  if (outWidth) *outWidth = static_cast<uint32_t>(w);
  if (outHeight) *outHeight = static_cast<uint32_t>(h);
}

bool DeviceDX9::CanAutoGenMipmaps(uint32_t format) const {
  if (!d3d_ || !(caps_.caps2 & gfx9::kCaps2CanAutoGenMipmap)) return false;
  // Direct3D 9 has a second success code here, for a format that is usable but gets no generated
  // mip levels, so the comparison is with kOk.
  return d3d_->CheckDeviceFormat(adapter_, gfx9::kDevTypeHal, backBufferDesc_.format, gfx9::kUsageAutoGenMipmap,
                                 gfx9::kRtypeTexture, format) == kOk;
}

// The answer is stored, so a changed setting takes effect only after another call. AutoMipmaps
// depends on it too.
void DeviceDX9::UpdateTrilinear() {
  trilinear_ = (caps_.textureFilterCaps & gfx9::kPtFilterCapsMipFLinear) != 0 && display_ && display_->trilinear != 0;
}

HResult DeviceDX9::ClipCursorToWindow() {
  if (!Windowed()) platform::ConfineCursor(window_, true);
  return kOk;
}
