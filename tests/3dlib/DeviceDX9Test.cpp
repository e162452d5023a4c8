// The Direct3D 9 state cache, error texts and device object, driven with a
// recording fake device: skipped and retried sets, creation failures, the
// default states, the lost-device sequences and texture sizes.
#include <gtest/gtest.h>

#include <memory>

#include "3dlib/dx9/DeviceDX9.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/RenderStateCache.h"
#include "FakeDevices.h"
#include "platform/Clock.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GlHostWindow.h"
#include "platform/MessageBox.h"

namespace g = platform::gfx;
using fakes::Device9;
using fakes::Log9;

namespace {

// Capture copies the device's states into the cache, and a later set reaches the device only when
// it differs from the cached word. The log shows which sets got through.
TEST(RenderStateCacheTest, SkipsUnchangedValuesAndTrustsItselfAfterCapture) {
  Log9 log;
  auto* device = new Device9(&log);
  device->rs[g::kRsZEnable] = 1;
  RenderStateCache cache;
  cache.Capture(device);
  // Drops whatever Capture logged, so the checks below see only the calls made by the sets under
  // test.
  log.Clear();
  EXPECT_EQ(cache.SetRenderState(g::kRsZEnable, 1), kOk);
  EXPECT_TRUE(log.calls.empty());
  // The device changed behind the cache's back: the cache is still trusted.
  device->rs[g::kRsZEnable] = 0;
  EXPECT_EQ(cache.SetRenderState(g::kRsZEnable, 1), kOk);
  EXPECT_TRUE(log.calls.empty());
  // The device already holds 0, but the cache still has 1, so this set counts as a change and is
  // passed on.
  EXPECT_EQ(cache.SetRenderState(g::kRsZEnable, 0), kOk);
  EXPECT_EQ(log.calls, std::vector<std::string>{"rs 7=0"});
  // The fake's GetFVF reports 0x1C4, so a set of that value right after Capture matches the cache
  // and is skipped.
  EXPECT_EQ(cache.SetFVF(0x1C4), kOk);  // captured value
  EXPECT_EQ(log.Count("fvf"), 0);
  device->Release();
}

// A word may enter the cache only after the device has accepted it. If a refused value were
// cached, the retry would look unchanged and never reach the device.
TEST(RenderStateCacheTest, FailedSetIsNotCachedAndIsTriedAgain) {
  Log9 log;
  auto* device = new Device9(&log);
  RenderStateCache cache;
  cache.Capture(device);
  log.Clear();
  device->setResult = kD3dErrInvalidCall;
  EXPECT_EQ(cache.SetTextureStageState(1, g::kTssColorOp, 4), kD3dErrInvalidCall);
  // 99 is a value the cache cannot hold here, so reading 0 proves that the getter wrote the old
  // word.
  uint32_t v = 99;
  EXPECT_EQ(cache.GetTextureStageState(1, g::kTssColorOp, &v), kOk);
  EXPECT_EQ(v, 0u);
  device->setResult = kOk;
  EXPECT_EQ(cache.SetTextureStageState(1, g::kTssColorOp, 4), kOk);
  // The fake logs a set before it returns its result, so the refused call and the successful retry
  // both count.
  EXPECT_EQ(log.Count("tss 1.1=4"), 2);
  device->Release();
}

// Covers the two refusals: a stage index above 1, and a cache that never captured a device. The
// setters report both as codes, and neither changes a cached word.
TEST(RenderStateCacheTest, RefusesStagesAboveOneAndWorksWithoutDevice) {
  Log9 log;
  auto* device = new Device9(&log);
  RenderStateCache none;
  EXPECT_EQ(none.SetRenderState(g::kRsZEnable, 1), kDevErrNoDevice);
  EXPECT_EQ(none.SetSamplerState(0, g::kSampMinFilter, 2), kDevErrNoDevice);
  EXPECT_EQ(none.SetFVF(1), kDevErrNoDevice);
  EXPECT_EQ(none.SetTexture(0, nullptr), kDevErrNoDevice);
  RenderStateBlock block;
  block.renderStates[g::kRsZEnable] = 5;
  none.Apply(block);  // nothing to apply on
  uint32_t v = 0;
  EXPECT_EQ(none.GetRenderState(g::kRsZEnable, &v), kOk);
  // Neither the failed set of 1 nor the block's 5 was stored; reading works without a device and
  // gives the initial 0.
  EXPECT_EQ(v, 0u);

  RenderStateCache cache;
  cache.Capture(device);
  log.Clear();
  EXPECT_EQ(cache.SetTextureStageState(2, g::kTssColorOp, 1), kD3dErrInvalidCall);
  EXPECT_EQ(cache.SetSamplerState(2, g::kSampMinFilter, 1), kD3dErrInvalidCall);
  EXPECT_EQ(cache.SetTexture(2, nullptr), kD3dErrInvalidCall);
  // This cache has no device either, yet the answer is the invalid call code: the stage is checked
  // before the device.
  EXPECT_EQ(none.SetTextureStageState(2, g::kTssColorOp, 1), kD3dErrInvalidCall);
  EXPECT_EQ(cache.GetSamplerState(2, g::kSampMinFilter, &v), kD3dErrInvalidCall);
  EXPECT_EQ(cache.GetRenderState(g::kRsZEnable, nullptr), kD3dErrInvalidCall);
  // The fake logs each set on entry, so an empty log means the cache turned the bad stages away
  // itself. Reads are not logged by the fake.
  EXPECT_TRUE(log.calls.empty());
  device->Release();
}

TEST(RenderStateCacheTest, CaptureKeepsWordsWhoseReadFails) {
  Log9 log;
  auto* device = new Device9(&log);
  // The fake's state getters now return an error without writing their output, so Capture must not
  // store what it passed in for the result.
  device->failReads = true;
  RenderStateCache cache;
  cache.Capture(device);
  // Starts at 1 so that the 0 below can only come from the cache, whose word kept its initial
  // value.
  uint32_t v = 1;
  cache.GetRenderState(g::kRsCullMode, &v);
  EXPECT_EQ(v, 0u);
  device->Release();
}

// Save copies the cached words into a block, and Apply sends back those that differ from the
// cache. The three changes after Save are undone, and nothing else is sent.
TEST(RenderStateCacheTest, SaveAndApplyPutBackOnlyWhatChanged) {
  Log9 log;
  auto* device = new Device9(&log);
  RenderStateCache cache;
  cache.Capture(device);
  cache.SetRenderState(g::kRsAlphaRef, 240);
  cache.SetSamplerState(1, g::kSampAddressU, 4);
  RenderStateBlock block;
  cache.Save(block);
  cache.SetRenderState(g::kRsAlphaRef, 1);
  cache.SetTextureStageState(0, g::kTssColorOp, 7);
  cache.SetSamplerState(1, g::kSampAddressU, 3);
  log.Clear();
  cache.Apply(block);
  // The order is fixed: render states, then texture stage states, then sampler states. The stage
  // state returns to 0 because the fake reports 0 for a state that was never set.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"rs 24=240", "tss 0.1=0", "samp 1.1=4"}));
  log.Clear();
  // The first Apply also brought the cache back in line with the block, so the second finds no
  // difference.
  cache.Apply(block);
  EXPECT_TRUE(log.calls.empty());
  device->Release();
}

// Unbinding bypasses the comparison used for states: two calls in a row each send null for both
// stages. Forgetting touches only the cache's own record, so the device hears nothing.
TEST(RenderStateCacheTest, UnbindCallsTheDeviceAlwaysForgetNever) {
  Log9 log;
  auto* device = new Device9(&log);
  RenderStateCache cache;
  cache.Capture(device);
  log.Clear();
  cache.UnbindTextures();
  cache.UnbindTextures();
  EXPECT_EQ(log.Count("tex 0=null"), 2);
  EXPECT_EQ(log.Count("tex 1=null"), 2);
  log.Clear();
  cache.ForgetTextures();
  EXPECT_TRUE(log.calls.empty());
  device->Release();
}

// Names and texts are compared character for character, including a trailing space. Codes that
// have no entry get the same fallback from both lookups.
TEST(DeviceErrorTextTest, NamesTextsAndTrace) {
  EXPECT_STREQ(GetD3dErrorName(kOk), "D3D_OK");
  EXPECT_STREQ(GetD3dErrorName(kD3dErrDeviceLost), "D3DERR_DEVICELOST");
  EXPECT_STREQ(GetD3dErrorText(kD3dErrDeviceLost), "The device has been lost but cannot be reset at this time. ");
  EXPECT_STREQ(GetD3dErrorText(kD3dPresentOccluded), "Client window is occluded. (minimized or other fullscreen)");
  EXPECT_STREQ(GetD3dErrorText(static_cast<HResult>(0x8876087D)), "Contect protection not available.");
  EXPECT_STREQ(GetD3dErrorName(kErrOutOfMemory), "Unknown error.");
  EXPECT_STREQ(GetD3dErrorText(kErrOutOfMemory), "Unknown error.");
  std::string trace;
  const DebugTraceSink sink = [&](const std::string& t) { trace += t; };
  // The trace function returns the code it was given, so a call can be wrapped in it without
  // losing its result.
  EXPECT_EQ(TraceD3dResult(sink, "dev.cpp", 12, kD3dErrInvalidCall, "SetTexture"), kD3dErrInvalidCall);
  // A failure adds the name and the code in lower-case hexadecimal; the success below prints the
  // message alone. Both end in two line breaks.
  EXPECT_EQ(trace, "dev.cpp(12): SetTexture hr=D3DERR_INVALIDCALL (0x8876086c)\n\n");
  trace.clear();
  TraceD3dResult(sink, "a", 1, kOk, "ok");
  EXPECT_EQ(trace, "a(1): ok\n\n");
}

// Gives each test a fresh log, config, settings and message box record, while one real window
// serves the whole suite. The device under test is real; only the system behind it is fake.
class DeviceDX9Test : public ::testing::Test {
 protected:
  // The 64 by 32 client size is what the creation tests expect back. release() hands ownership to
  // the static pointer, which TearDownTestSuite deletes.
  static void SetUpTestSuite() { window_ = platform::GlHostWindow::Create(64, 32).release(); }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    // Create may yield no window. A fatal failure in SetUp keeps the test body from running, so
    // Window() is not called on null.
    ASSERT_NE(window_, nullptr);
    // Fake devices take their log from the config when they are created and write to it without a
    // null check, so it must be set before any Create.
    config_.log = &log_;
    display_ = DisplaySettings{};
  }
  void* Window() { return window_->Handle(); }

  static platform::GlHostWindow* window_;
  DisplaySettings display_;
  Log9 log_;
  fakes::System9Config config_;
  // Tests read the boxes a device shows from here, although they never hand this object to the
  // device.
  platform::RecordingMessageBoxSink boxes_;
};

platform::GlHostWindow* DeviceDX9Test::window_ = nullptr;

// Follows a windowed creation from the parameters given to the system to the states left on the
// device, then checks that a normal release reports success.
TEST_F(DeviceDX9Test, CreatesWindowedWithTheClientSizeAndDefaultStates) {
  DeviceDX9 device(fakes::FakeSystem9(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(device.Create(Window(), 0), kOk);
  EXPECT_EQ(config_.lastParams.backBufferWidth, 64u);
  EXPECT_EQ(config_.lastParams.backBufferHeight, 32u);
  EXPECT_EQ(config_.lastParams.backBufferFormat, 22u);
  EXPECT_EQ(config_.lastParams.windowed, 1);
  EXPECT_EQ(config_.lastParams.autoDepthStencilFormat, 75u);
  EXPECT_EQ(config_.lastParams.flags, 3u);
  EXPECT_EQ(config_.lastParams.swapEffect, 1u);
  // Windowed creation must pass a null display mode; the fake records whether one was given.
  EXPECT_FALSE(config_.lastHadMode);
  // Default states went through the cache.
  Device9* d = config_.lastDevice;
  // These read the fake's own maps, not the cache. A default that was never sent would read as 0
  // here.
  EXPECT_EQ(d->rs[g::kRsCullMode], g::kCullNone);
  EXPECT_EQ(d->rs[g::kRsAlphaRef], 240u);
  EXPECT_EQ(d->rs[g::kRsAlphaFunc], g::kCmpGreaterEqual);
  EXPECT_EQ(d->tss[0 * 100 + g::kTssColorArg2], g::kTaDiffuse);
  EXPECT_EQ(d->tss[1 * 100 + g::kTssTexCoordIndex], 1u);
  EXPECT_EQ(d->samp[1 * 100 + g::kSampAddressU], g::kAddrBorder);
  EXPECT_EQ(d->samp[1 * 100 + g::kSampBorderColor], 0xFF000000u);
  EXPECT_EQ(d->samp[0 * 100 + g::kSampMipFilter], g::kFilterLinear);
  EXPECT_TRUE(device.Windowed());
  EXPECT_EQ(device.Release(), kOk);
  EXPECT_EQ(device.Device(), nullptr);
}

// Full screen differs from windowed in one argument: a display mode structure must come along,
// filled with the window's client size.
TEST_F(DeviceDX9Test, FullScreenPassesTheModeOfTheClientSize) {
  display_.fullScreen = 1;
  DeviceDX9 device(fakes::FakeSystem9(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(device.Create(Window(), 0), kOk);
  EXPECT_EQ(config_.lastParams.windowed, 0);
  ASSERT_TRUE(config_.lastHadMode);
  // The structure carries its own byte size: six 32-bit members, 6 * 4 = 24.
  EXPECT_EQ(config_.lastMode.size, 24u);
  EXPECT_EQ(config_.lastMode.width, 64u);
  EXPECT_EQ(config_.lastMode.height, 32u);
  EXPECT_EQ(config_.lastMode.refreshRate, 0u);
  device.Release();
}

// Walks through the creation steps, failing one at a time. The same object is used throughout, so
// each failed Create must clean up well enough for the next one to start.
TEST_F(DeviceDX9Test, CreationFailuresReturnTheirCodesAndHoldNothing) {
  DeviceDX9 device(fakes::FakeSystem9(&config_));
  device.SetDisplay(&display_);
  EXPECT_EQ(device.Create(nullptr, 0), kErrInvalidArg);
  config_.createResult = kD3dErrNotAvailable;
  EXPECT_EQ(device.Create(Window(), 0), kDevErrCreateDevice);
  EXPECT_EQ(device.System(), nullptr);
  config_.createResult = kOk;
  // The hook runs inside the fake's CreateDeviceEx, so the new device is already set to fail when
  // Create asks it for the back buffer.
  config_.configureDevice = [](Device9& d) { d.backBufferResult = kD3dErrInvalidCall; };
  EXPECT_EQ(device.Create(Window(), 0), kDevErrBackBuffer);
  EXPECT_EQ(device.Device(), nullptr);
  // Replaces the earlier hook. Now the surface is handed out but cannot be described, which must
  // give the same code.
  config_.configureDevice = [](Device9& d) { d.backBufferDescResult = kD3dErrInvalidCall; };
  EXPECT_EQ(device.Create(Window(), 0), kDevErrBackBuffer);
  config_.configureDevice = [](Device9& d) { d.capsResult = kD3dErrInvalidCall; };
  EXPECT_EQ(device.Create(Window(), 0), kDevErrCaps);
  EXPECT_EQ(device.BackBuffer(), nullptr);
}

// After a present that reports occlusion, BeginScene asks the device for its state first. While
// the window stays hidden it sleeps and returns false, so a caller's loop does not spin.
TEST_F(DeviceDX9Test, OccludedWindowSleepsAndSkipsFramesUntilTheCheckPasses) {
  platform::FakeClock clock;
  // Puts the fake clock in place for this scope, so the sleeps move its time and the test can
  // measure them.
  platform::ScopedClock useClock(&clock);
  DeviceDX9 device(fakes::FakeSystem9(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(device.Create(Window(), 0), kOk);
  Device9* d = config_.lastDevice;
  ASSERT_TRUE(device.BeginScene());
  d->presentResult = kD3dPresentOccluded;
  device.EndScene();
  EXPECT_EQ(device.Present(), kD3dPresentOccluded);
  // One result is used per check: two skipped frames, then the frame that starts.
  d->checkResults = {kD3dPresentOccluded, kD3dPresentOccluded, kOk};
  uint32_t start = clock.TickMs();
  log_.Clear();
  EXPECT_FALSE(device.BeginScene());
  EXPECT_FALSE(device.BeginScene());
  // Two skipped frames of 16 ms each make 32.
  EXPECT_EQ(clock.TickMs() - start, 32u);
  EXPECT_EQ(log_.Count("begin"), 0);
  EXPECT_TRUE(device.BeginScene());
  EXPECT_EQ(log_.Count("check"), 3);
  // Occlusion is an ordinary state, so no message box is shown for it.
  EXPECT_EQ(boxes_.Count(), 0u);
  // A successful scene start unbinds both textures.
  EXPECT_EQ(log_.Count("tex 0=null"), 1);
  EXPECT_EQ(log_.Count("tex 1=null"), 1);
  device.Release();
}

// When the check reports a changed mode, BeginScene resets the device itself, and the reset's own
// result decides whether the frame starts.
TEST_F(DeviceDX9Test, ModeChangeResetsWithTheStoredParameters) {
  DeviceDX9 device(fakes::FakeSystem9(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(device.Create(Window(), 0), kOk);
  Device9* d = config_.lastDevice;
  d->presentResult = kD3dPresentModeChanged;
  device.Present();
  d->checkResults = {kD3dPresentModeChanged};
  d->resetResult = kD3dErrDeviceLost;  // the reset's result is the outcome
  boxes_.Clear();
  EXPECT_FALSE(device.BeginScene());
  // The log line shows a windowed reset, with no display mode, and the width of 64 kept from
  // creation.
  EXPECT_EQ(log_.Count("reset nomode 64"), 1);
  EXPECT_EQ(device.PresentResult(), kD3dErrDeviceLost);
  // The single check result stays in the fake's list, so a new check still reports a changed mode;
  // only the reset now succeeds.
  d->resetResult = kOk;
  EXPECT_TRUE(device.BeginScene());
  device.Release();
}

// Without this memory a lost device would open a box on every frame. Count through the test: lost
// gives 1, hung 2, hung again after clean frames 3, and a second device 4.
TEST_F(DeviceDX9Test, EachNewFailureCodeIsShownOnceUntilAFrameBegins) {
  DeviceDX9 device(fakes::FakeSystem9(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(device.Create(Window(), 0), kOk);
  Device9* d = config_.lastDevice;
  d->presentResult = kD3dErrDeviceLost;
  device.Present();
  d->checkResults = {kD3dErrDeviceLost};
  EXPECT_FALSE(device.BeginScene());
  EXPECT_FALSE(device.BeginScene());
  ASSERT_EQ(boxes_.Count(), 1u);
  // The box text is the error name, a spaced colon and the long text, all taken from the two
  // lookup functions.
  EXPECT_EQ(boxes_.Boxes()[0].text,
            "D3DERR_DEVICELOST : The device has been lost but cannot be reset at this time. ");
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Error");
  d->checkResults = {kD3dErrDeviceHung};
  EXPECT_FALSE(device.BeginScene());
  EXPECT_EQ(boxes_.Count(), 2u);
  // A frame that begins after a clean present forgets the shown code, so the
  // same code is shown again when it comes back.
  d->checkResults = {kOk};
  d->presentResult = kOk;
  EXPECT_TRUE(device.BeginScene());
  device.EndScene();
  device.Present();
  EXPECT_TRUE(device.BeginScene());
  device.EndScene();
  d->presentResult = kD3dErrDeviceHung;
  device.Present();
  d->checkResults = {kD3dErrDeviceHung};
  EXPECT_FALSE(device.BeginScene());
  EXPECT_EQ(boxes_.Count(), 3u);
  // Another device has not shown that code yet.
  DeviceDX9 second(fakes::FakeSystem9(&config_));
  second.SetDisplay(&display_);
  ASSERT_EQ(second.Create(Window(), 0), kOk);
  // lastDevice now points to the second object's fake, while d still points to the first.
  config_.lastDevice->presentResult = kD3dErrDeviceHung;
  second.Present();
  config_.lastDevice->checkResults = {kD3dErrDeviceHung};
  EXPECT_FALSE(second.BeginScene());
  EXPECT_EQ(boxes_.Count(), 4u);
  // The second device's failure left the first one's memory as it was.
  EXPECT_EQ(device.RememberedError(), kD3dErrDeviceHung);
  second.Release();
  device.Release();
}

// Release drops its own references even when someone else keeps the device alive, and tells the
// caller so through its result.
TEST_F(DeviceDX9Test, ReleaseWithAnOutsideReferenceReportsItAndClearsEverything) {
  DeviceDX9 device(fakes::FakeSystem9(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(device.Create(Window(), 0), kOk);
  gfx9::Device* outside = device.Device();
  // This extra reference keeps the fake alive past device.Release(), until the matching
  // outside->Release() below.
  outside->AddRef();
  EXPECT_EQ(device.Release(), kDevErrStillReferenced);
  EXPECT_EQ(device.Device(), nullptr);
  EXPECT_EQ(device.System(), nullptr);
  EXPECT_EQ(device.BackBuffer(), nullptr);
  outside->Release();
  EXPECT_FALSE(device.BeginScene());
  EXPECT_EQ(device.Present(), kDevErrNoDevice);
  EXPECT_EQ(device.Reset(), kDevErrNoDevice);
  // Ending a scene with no device is accepted as a no-op, unlike Present and Reset.
  EXPECT_EQ(device.EndScene(), kOk);
}

// Sizes are rounded up to a power of two, limited to the device's maximum, and the short side is
// then raised to satisfy the aspect ratio.
TEST_F(DeviceDX9Test, TextureSizesAndAutomaticMipmaps) {
  DeviceDX9 device(fakes::FakeSystem9(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(device.Create(Window(), 0), kOk);
  uint32_t w = 0, h = 0;
  // 300 becomes 512 and 20 becomes 32. The default ratio limit is 8, so the height must be at
  // least 512 / 8 = 64.
  device.GetTextureSize(300, 20, &w, &h);
  EXPECT_EQ(w, 512u);
  EXPECT_EQ(h, 64u);
  // The capabilities are read at creation: a device with aspect ratio 4.
  device.Release();
  config_.configureDevice = [](Device9& d) { d.caps.maxTextureAspectRatio = 4; };
  ASSERT_EQ(device.Create(Window(), 0), kOk);
  // With a ratio of 4 the same request needs a height of 512 / 4 = 128.
  device.GetTextureSize(300, 20, &w, &h);
  EXPECT_EQ(w, 512u);
  EXPECT_EQ(h, 128u);
  device.GetTextureSize(256, 256, &w, &h);
  EXPECT_EQ(w, 256u);
  // 5000 is cut to the maximum of 2048, and the height of 1 is raised to 2048 / 4 = 512.
  device.GetTextureSize(5000, 1, &w, &h);
  EXPECT_EQ(w, 2048u);
  EXPECT_EQ(h, 512u);
  // Sizes of 0 stay 0 and divide by nothing.
  device.GetTextureSize(0, 300, &w, &h);
  EXPECT_EQ(w, 0u);
  EXPECT_EQ(h, 512u);
  device.Release();

  config_.configureDevice = [](Device9& d) { d.caps.caps2 = gfx9::kCaps2CanAutoGenMipmap; };
  ASSERT_EQ(device.Create(Window(), 0), kOk);
  config_.checkFormatResult = kOk;
  EXPECT_TRUE(device.CanAutoGenMipmaps(gfx9::kFmtA8R8G8B8));
  // This is a success code too, so testing only for failure would wrongly report support. The
  // answer must be exactly kOk.
  config_.checkFormatResult = kD3dOkNoAutoGen;
  EXPECT_FALSE(device.CanAutoGenMipmaps(gfx9::kFmtA8R8G8B8));
  device.Release();
}

TEST_F(DeviceDX9Test, TrilinearNeedsTheSettingAndTheCapability) {
  config_.configureDevice = [](Device9& d) { d.caps.textureFilterCaps = gfx9::kPtFilterCapsMipFLinear; };
  DeviceDX9 device(fakes::FakeSystem9(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(device.Create(Window(), 0), kOk);
  EXPECT_FALSE(device.Trilinear());
  // The device keeps the pointer given to SetDisplay, so UpdateTrilinear sees the new setting
  // without another SetDisplay.
  display_.trilinear = 1;
  device.UpdateTrilinear();
  EXPECT_TRUE(device.Trilinear());
  device.Release();
}

// Reading back needs an off-screen surface, which is made on the first read and kept. A failed
// read drops it, so a stale picture cannot be written back.
TEST_F(DeviceDX9Test, BackBufferCopyIsDroppedWhenAReadFails) {
  DeviceDX9 device(fakes::FakeSystem9(&config_));
  device.SetDisplay(&display_);
  EXPECT_FALSE(device.ReadBackBuffer());
  EXPECT_FALSE(device.WriteBackBuffer());
  ASSERT_EQ(device.Create(Window(), 0), kOk);
  EXPECT_FALSE(device.WriteBackBuffer());  // no copy yet
  ASSERT_TRUE(device.ReadBackBuffer());
  EXPECT_NE(device.BackBufferCopy(), nullptr);
  EXPECT_TRUE(device.WriteBackBuffer());
  config_.lastDevice->readResult = kD3dErrInvalidCall;
  EXPECT_FALSE(device.ReadBackBuffer());
  EXPECT_EQ(device.BackBufferCopy(), nullptr);
  config_.lastDevice->readResult = kOk;
  EXPECT_TRUE(device.ReadBackBuffer());
  // The first read makes one, the failing read reuses it and drops it, and the last read makes the
  // second.
  EXPECT_EQ(log_.Count("offscreen"), 2);  // made again after the failure
  device.Release();
}

}  // namespace
