// The DirectDraw 7 device object with a recording fake: creation steps and
// their codes, the depth format choice, the screen format and its channel
// shifts, presentation, the lost-surface sequence, texture sizes and release.
#include <gtest/gtest.h>

#include "3dlib/dx7/DeviceDX7.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/Renderer.h"
#include "FakeDevices.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GlHostWindow.h"
#include "platform/MessageBox.h"

namespace g = platform::gfx;

namespace {

// The stencil argument adds only a flag; the bit count is stored as given.
gfx7::PixelFormat Z(uint32_t bits, bool stencil = false) {
  gfx7::PixelFormat f;
  f.flags = gfx7::kPfZBuffer | (stencil ? gfx7::kPfStencilBuffer : 0u);
  f.bitCount = bits;
  return f;
}

// The fake device chain takes its results from config_ and logs its calls there. A test can
// therefore steer a step by changing a field, before or after creation, and then look up what the
// device did. The fake holds a pointer to the config, which has to outlive the device.
class DeviceDX7Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = platform::GlHostWindow::Create(64, 48).release(); }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(window_, nullptr);
    config_.screen = fakes::Format32();
    // The order matters: the 32-bit stencil format comes before the plain one, so a choice by
    // depth alone would take the wrong entry, and the last 24-bit entry shows whether the
    // enumeration stops early.
    config_.zFormats = {Z(16), Z(24), Z(32, true), Z(32), Z(24)};
    config_.desc.maxTextureBlendStages = 2;
    config_.desc.textureOpCaps = gfx7::kTexOpCapsModulateAlphaAddColor;
    config_.desc.minTextureWidth = config_.desc.minTextureHeight = 8;
    config_.desc.maxTextureWidth = config_.desc.maxTextureHeight = 2048;
    config_.desc.maxTextureAspectRatio = 8;
    // This mode differs from the 64 by 48 window, so a test can tell which of the two a device
    // took its size from.
    mode_.width = 320;
    mode_.height = 200;
    mode_.format.bitCount = 8;
    display_ = DisplaySettings{};
  }
  // Flags of 6 create a windowed device; 7 sets the lowest bit as well and makes it full screen.
  HResult Create(DeviceDX7& device, uint32_t flags) {
    Guid hal = HalDeviceGuid();
    return device.Create(window_->Handle(), nullptr, &hal, &mode_, flags);
  }

  static platform::GlHostWindow* window_;
  DisplaySettings display_;
  fakes::Draw7Config config_;
  gfx7::SurfaceDesc mode_;
  platform::RecordingMessageBoxSink boxes_;
};

platform::GlHostWindow* DeviceDX7Test::window_ = nullptr;

TEST_F(DeviceDX7Test, WindowedCreationBuildsTheChainAndSetsDefaultStates) {
  DeviceDX7 device(fakes::FakeDraw7(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(Create(device, 6), kOk);
  // A windowed device takes the window's size and leaves the 320 by 200 of mode_ unused, which is
  // also why no mode call is logged.
  EXPECT_EQ(device.Width(), 64u);
  EXPECT_EQ(device.Height(), 48u);
  EXPECT_FALSE(device.IsFullScreen());
  EXPECT_TRUE(config_.Has("coop " + std::to_string(gfx7::kCoopNormal | gfx7::kCoopMultithreaded |
                                                   gfx7::kCoopFpuSetup)));
  EXPECT_TRUE(config_.Has("createdevice on back"));
  EXPECT_TRUE(config_.Has("viewport 64x48"));
  EXPECT_TRUE(config_.Has("attach z to back"));
  EXPECT_TRUE(config_.Has("rt back"));
  EXPECT_EQ(config_.Count("mode "), 0);
  // The deepest plain depth format, the enumeration stopping at 32 bits.
  EXPECT_EQ(device.ZBufferFormat().bitCount, 32u);
  EXPECT_EQ(device.ZBufferFormat().flags, gfx7::kPfZBuffer);
  // Five formats are on offer, but the plain 32-bit one is fourth, so the last is never reported.
  EXPECT_EQ(config_.Count("zfmt"), 4);
  EXPECT_EQ(device.ZBufferMemory(), gfx7::kCapsVideoMemory);
  // Render states are logged as state=value, and texture stage states as stage.state=value.
  EXPECT_TRUE(config_.Has("rs 41=1"));   // colour keying on
  EXPECT_TRUE(config_.Has("rs 24=240"));  // alpha reference
  EXPECT_TRUE(config_.Has("tss 1.1=18"));  // modulate alpha, add colour
  EXPECT_TRUE(config_.Has("tss 1.12=4"));  // stage 1 border addressing
  EXPECT_EQ(device.Release(), kOk);
  EXPECT_TRUE(config_.Has("coop 8"));
}

TEST_F(DeviceDX7Test, StencilFlagAsksForADepthFormatWithStencil) {
  DeviceDX7 device(fakes::FakeDraw7(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(Create(device, 6 | kDx7Stencil), kOk);
  // Z(32, true) is the only format in the list with a stencil part, so it has to be the one
  // chosen.
  EXPECT_EQ(device.ZBufferFormat().flags, gfx7::kPfZBuffer | gfx7::kPfStencilBuffer);
  device.Release();
  // With a plain 16-bit format alone on offer, creation must fail with the depth buffer code and
  // not settle for a buffer without stencil.
  config_.zFormats = {Z(16)};
  DeviceDX7 other(fakes::FakeDraw7(&config_));
  other.SetDisplay(&display_);
  EXPECT_EQ(Create(other, 6 | kDx7Stencil), kDevErrZBuffer);
}

TEST_F(DeviceDX7Test, FullScreenSetsTheModeAndTakesTheFlipChain) {
  DeviceDX7 device(fakes::FakeDraw7(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(Create(device, 7), kOk);
  // The last number in the log entry is the flag for the standard VGA mode: 1 for 320x200x8 here,
  // and 0 for 800x600x32 below.
  EXPECT_TRUE(config_.Has("mode 320x200x8 1"));  // standard VGA mode
  EXPECT_TRUE(device.IsFullScreen());
  EXPECT_EQ(device.Width(), 320u);
  EXPECT_TRUE(config_.Has("coop " + std::to_string(gfx7::kCoopFullScreen | gfx7::kCoopAllowReboot |
                                                   gfx7::kCoopExclusive | gfx7::kCoopMultithreaded |
                                                   gfx7::kCoopFpuSetup)));
  // The first device is released before the second is made, since both use the same window. The
  // config is shared too, so its log keeps the calls of both.
  device.Release();
  mode_.format.bitCount = 32;
  mode_.width = 800;
  mode_.height = 600;
  DeviceDX7 other(fakes::FakeDraw7(&config_));
  other.SetDisplay(&display_);
  ASSERT_EQ(Create(other, 7 | kDx7KeepFpu), kOk);
  EXPECT_TRUE(config_.Has("mode 800x600x32 0"));
  other.Release();
}

TEST_F(DeviceDX7Test, CreationFailuresGiveTheirCodes) {
  // No fake is given to this device, so the three calls below have to be turned down on their
  // arguments alone.
  DeviceDX7 device;
  device.SetDisplay(&display_);
  Guid hal = HalDeviceGuid();
  EXPECT_EQ(device.Create(nullptr, nullptr, &hal, &mode_, 6), kErrInvalidArg);
  EXPECT_EQ(device.Create(window_->Handle(), nullptr, nullptr, &mode_, 6), kErrInvalidArg);
  EXPECT_EQ(device.Create(window_->Handle(), nullptr, &hal, nullptr, 7), kErrInvalidArg);
  // The member pointer names the config result to replace, so one loop can fail each creation step
  // in turn. A general failure becomes the code of its step, while running out of video memory at
  // the primary, back buffer or depth buffer is passed on unchanged. The scratch surface is
  // different: its general failure is reported as out of memory.
  struct Case {
    HResult fakes::Draw7Config::*step;
    HResult failure;
    HResult expected;
  } cases[] = {
      {&fakes::Draw7Config::createDraw, kErrFail, kDevErrCreateDraw},
      {&fakes::Draw7Config::coop, kErrFail, kDevErrCooperativeLevel},
      {&fakes::Draw7Config::primary, kErrFail, kDevErrPrimary},
      {&fakes::Draw7Config::primary, kDdErrOutOfVideoMemory, kDdErrOutOfVideoMemory},
      {&fakes::Draw7Config::clipper, kErrFail, kDevErrClipper},
      {&fakes::Draw7Config::backBuffer, kErrFail, kDevErrBackBuffer},
      {&fakes::Draw7Config::backBuffer, kDdErrOutOfVideoMemory, kDdErrOutOfVideoMemory},
      {&fakes::Draw7Config::scratch, kErrFail, kErrOutOfMemory},
      {&fakes::Draw7Config::query3d, kErrFail, kDevErrNo3d},
      {&fakes::Draw7Config::createDevice, kErrFail, kDevErrCreateDevice},
      {&fakes::Draw7Config::viewport, kErrFail, kDevErrViewport},
      {&fakes::Draw7Config::zCreate, kErrFail, kDevErrZBuffer},
      {&fakes::Draw7Config::zCreate, kDdErrOutOfVideoMemory, kDdErrOutOfVideoMemory},
  };
  for (const Case& c : cases) {
    // Each case works on its own copy, so a failure set for one step does not carry over to the
    // next. The copy is declared before the device and so is destroyed after it.
    fakes::Draw7Config config = config_;
    config.*(c.step) = c.failure;
    DeviceDX7 d(fakes::FakeDraw7(&config));
    d.SetDisplay(&display_);
    EXPECT_EQ(d.Create(window_->Handle(), nullptr, &hal, &mode_, 6), c.expected) << std::hex << c.failure;
    // Whatever was built before the failing step must be gone again, so the accessors return null
    // even when the last step fails.
    EXPECT_EQ(d.DirectDraw(), nullptr);
    EXPECT_EQ(d.Device3D(), nullptr);
    EXPECT_EQ(d.Primary(), nullptr);
  }
  // The display mode is tested outside the table because the loop creates windowed devices, which
  // never set a mode.
  fakes::Draw7Config full = config_;
  full.displayMode = kErrFail;
  DeviceDX7 d(fakes::FakeDraw7(&full));
  d.SetDisplay(&display_);
  EXPECT_EQ(d.Create(window_->Handle(), nullptr, &hal, &mode_, 7), kDevErrDisplayMode);
}

TEST_F(DeviceDX7Test, DeviceWithoutDepthBufferNeverRestores) {
  // This capability says that the device removes hidden surfaces without a depth buffer, so none
  // is created or attached.
  config_.desc.triRasterCaps = gfx7::kRasterCapsZBufferlessHsr;
  config_.primaryLost = kDdErrSurfaceLost;
  DeviceDX7 device(fakes::FakeDraw7(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(Create(device, 6), kOk);
  EXPECT_EQ(device.ZBuffer(), nullptr);
  EXPECT_EQ(config_.Count("attach"), 0);
  // The primary already counts as lost in the fake, but RestoreIfLost reports nothing until
  // MarkLost has been called.
  EXPECT_EQ(device.RestoreIfLost(), 0);
  device.MarkLost();
  EXPECT_EQ(device.RestoreIfLost(), 1);
  // Restoring waits for a lost depth buffer as well, and there is none here. The state stays lost
  // and each further call returns 1 again.
  EXPECT_EQ(device.RestoreIfLost(), 1);
  EXPECT_TRUE(device.SurfacesLost());
  EXPECT_EQ(config_.Count("restoreall"), 0);
  device.Release();
}

TEST_F(DeviceDX7Test, LostSurfacesAreRestoredWhenPrimaryAndDepthAreLost) {
  DeviceDX7 device(fakes::FakeDraw7(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(Create(device, 6), kOk);
  device.MarkLost();
  config_.primaryLost = kDdErrSurfaceLost;
  EXPECT_EQ(device.RestoreIfLost(), 1);  // the depth buffer is not lost yet
  EXPECT_TRUE(device.SurfacesLost());
  config_.depthLost = kDdErrSurfaceLost;
  // The result is 1 both while waiting and on the call that restores; SurfacesLost tells the two
  // apart. Only the next call returns 0.
  EXPECT_EQ(device.RestoreIfLost(), 1);
  EXPECT_FALSE(device.SurfacesLost());
  EXPECT_TRUE(config_.Has("restore z"));
  EXPECT_TRUE(config_.Has("restoreall"));
  EXPECT_EQ(device.RestoreIfLost(), 0);
  device.Release();
}

TEST_F(DeviceDX7Test, SixteenBitScreenShiftsAndPacking) {
  config_.screen = fakes::Format565();
  DeviceDX7 device(fakes::FakeDraw7(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(Create(device, 6), kOk);
  // The right shift is the position of a channel's lowest bit, and the left shift is 8 minus its
  // width. Red has 5 bits from bit 11, giving 11 and 3; green has 6 bits from bit 5, giving 5 and
  // 2.
  EXPECT_EQ(device.RightShift(0), 11u);
  EXPECT_EQ(device.LeftShift(0), 3u);
  EXPECT_EQ(device.RightShift(1), 5u);
  EXPECT_EQ(device.LeftShift(1), 2u);
  EXPECT_EQ(device.RightShift(2), 0u);
  EXPECT_EQ(device.LeftShift(2), 3u);
  // Unpacking fills the low bits with zeros, so full white does not come back as 255: 31 << 3 is
  // 248 and 63 << 2 is 252.
  EXPECT_EQ(device.GetRed(0xFFFF), 248u);
  EXPECT_EQ(device.GetGreen(0xFFFF), 252u);
  EXPECT_EQ(device.GetBlue(0xFFFF), 248u);
  EXPECT_EQ(device.MakeColor16(255, 0, 255), 0xF81Fu);
  // (250, 2, 252) packs to the same value as magenta.
  EXPECT_EQ(device.MakeColor16(250, 2, 252), 0xF81Fu);
  device.Release();
}

TEST_F(DeviceDX7Test, RendererPixelKindFromTheScreenFormat) {
  // Bit count and red mask are enough to choose the kind. At 16 bits, a red mask of 0xF800 gives 2
  // and 0x7C00 gives 3; red in the lowest bits also gives 2, but with a message box.
  struct Case {
    uint32_t bits, red;
    int32_t kind;
    const char* box;
  } cases[] = {
      {16, 0xF800, 2, nullptr},
      {16, 0x7C00, 3, nullptr},
      {16, 0x001F, 2, "BGR 565 MODE. NOT SUPPORTED"},
      {32, 0xFF0000, 4, nullptr},
      {24, 0xFF0000, 255, "NOT SUPPORTED MODE"},
  };
  for (const Case& c : cases) {
    fakes::Draw7Config config = config_;
    config.screen.bitCount = c.bits;
    config.screen.rMask = c.red;
    DeviceDX7 device(fakes::FakeDraw7(&config));
    device.SetDisplay(&display_);
    ASSERT_EQ(Create(device, 6), kOk);
    // Boxes from the case before are dropped, so the counts below belong to this renderer alone.
    boxes_.Clear();
    CRenderer* renderer = device.CreateRenderer();
    // An unsupported format still yields a renderer; the message box and the kind 255 are the only
    // signs of it.
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->PixelKind(), c.kind);
    EXPECT_EQ(renderer->Width(), 64);
    if (c.box) {
      ASSERT_EQ(boxes_.Count(), 1u);
      EXPECT_EQ(boxes_.Boxes()[0].text, c.box);
    } else {
      EXPECT_EQ(boxes_.Count(), 0u);
    }
    EXPECT_TRUE(device.CanStretch());
    EXPECT_TRUE(device.LargeTextures());
    // The ground's one-pass drawing: the device can and its renderer knows.
    EXPECT_TRUE(device.CanModulateAlphaAddColor());
    EXPECT_TRUE(renderer->CanModulateAlphaAddColor());
    // The renderer goes back to the device that made it, and before that device is released.
    device.DestroyObject(renderer);
    device.Release();
  }
}

TEST_F(DeviceDX7Test, TextureSizesWithinLimitsAndAspectRatio) {
  DeviceDX7 device(fakes::FakeDraw7(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(Create(device, 6), kOk);
  device.DestroyObject(device.CreateRenderer());  // the renderer's making reads the limits
  // 300 rounds up to 512. A width of 3 rises to the minimum of 8, but 512 / 8 is 64, over the
  // allowed ratio of 8, so the width is raised to 512 / 8 = 64.
  uint32_t w = 3, h = 300;
  device.GetTextureSize(&w, &h);
  EXPECT_EQ(w, 64u);
  EXPECT_EQ(h, 512u);
  // Both sides round up to a power of two, and 128 to 64 is well within the ratio, so nothing more
  // changes.
  w = 100;
  h = 60;
  device.GetTextureSize(&w, &h);
  EXPECT_EQ(w, 128u);
  EXPECT_EQ(h, 64u);
  // Zero is lifted to the smallest allowed size.
  w = 0;
  h = 0;
  device.GetTextureSize(&w, &h);
  EXPECT_EQ(w, 8u);
  EXPECT_EQ(h, 8u);
  // 8 by 2048 passes although its ratio is 256: this check looks at the minimum and maximum only,
  // unlike GetTextureSize.
  EXPECT_TRUE(device.IsTextureSizeSupported(8, 2048));
  EXPECT_FALSE(device.IsTextureSizeSupported(4, 64));
  EXPECT_FALSE(device.IsTextureSizeSupported(64, 4096));
  device.Release();
  // Without limits (no renderer made yet) nothing divides by zero.
  DeviceDX7 fresh;
  fresh.SetDisplay(&display_);
  w = 30;
  h = 0;
  fresh.GetTextureSize(&w, &h);
  // With all limits still zero even the requested 30 comes back as 0, so a caller needs a renderer
  // made first to get a usable size.
  EXPECT_EQ(w, 0u);
  EXPECT_EQ(h, 0u);
}

TEST_F(DeviceDX7Test, PresentWaitsOrNotAndCopiesThroughTheScratch) {
  DeviceDX7 device(fakes::FakeDraw7(&config_));
  device.SetDisplay(&display_);
  // Presenting before creation must return an error code, not reach for surfaces that do not
  // exist.
  EXPECT_EQ(device.Present(true), kDevErrNoDevice);
  ASSERT_EQ(Create(device, 6), kOk);
  // The log is emptied so that the counts cover this one call and not the creation before it.
  config_.calls.clear();
  device.Present(true);
  EXPECT_EQ(config_.Count("vblank"), 1);
  EXPECT_EQ(config_.Count("blt primary<-back"), 1);
  // The blit has to be the last call logged, after the wait for the vertical blank. Without
  // waiting, as below, both that wait and the blit's wait flag are missing.
  EXPECT_NE(config_.calls.back().find(" 0,0,64,48 " + std::to_string(gfx7::kBltWait)), std::string::npos);
  config_.calls.clear();
  device.Present(false);
  EXPECT_EQ(config_.Count("vblank"), 0);
  EXPECT_NE(config_.calls.back().find(" 0,0,64,48 0"), std::string::npos);
  config_.calls.clear();
  device.ReadIntoScratch();
  device.WriteFromScratch();
  EXPECT_TRUE(config_.Has("blt scratch<-back all all " + std::to_string(gfx7::kBltAsync)));
  EXPECT_TRUE(config_.Has("blt back<-scratch all all " + std::to_string(gfx7::kBltAsync)));
  device.Clear(0xFF123456u);
  device.ClearDepth();
  // The entry holds the rectangle, the clear flags and the colour. Flags of 3 clear colour and
  // depth together, while ClearDepth passes 2 and leaves the colour alone.
  EXPECT_TRUE(config_.Has("clear 0,0,64,48 3 " + std::to_string(0xFF123456u)));
  EXPECT_TRUE(config_.Has("clear 0,0,64,48 2 0"));
  EXPECT_EQ(device.PrepareForGdi(), kOk);
  EXPECT_TRUE(config_.Has("flipgdi"));
  device.Release();
}

TEST_F(DeviceDX7Test, MipFlagsFollowTheSettingAndTheDevice) {
  // Mipmaps need both this filter capability and the trilinear setting. The capability is present
  // throughout, so the changes below come from the setting.
  config_.desc.triTextureFilterCaps = gfx7::kFilterCapsLinearMipLinear;
  DeviceDX7 device(fakes::FakeDraw7(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(Create(device, 6), kOk);
  device.DestroyObject(device.CreateRenderer());
  EXPECT_EQ(device.TextureMipDescFlags(), 0u);
  display_.trilinear = 1;
  // The flags are worked out by this call, so it follows each change of the setting.
  device.UpdateMipFlags();
  EXPECT_EQ(device.TextureMipDescFlags(), gfx7::kSdMipMapCount);
  EXPECT_EQ(device.TextureMipCaps(), gfx7::kCapsMipMap | gfx7::kCapsComplex);
  display_.trilinear = 0;
  device.UpdateMipFlags();
  EXPECT_EQ(device.TextureMipCaps(), 0u);
  device.Release();
}

TEST_F(DeviceDX7Test, ReleaseReportsAnOutsideReference) {
  // The fake now counts one extra holder of the DirectDraw object, so the device's own release
  // cannot bring the count to zero.
  config_.drawRefsHeldElsewhere = 1;
  DeviceDX7 device(fakes::FakeDraw7(&config_));
  device.SetDisplay(&display_);
  ASSERT_EQ(Create(device, 6), kOk);
  // The pointer is fetched before Release because the device forgets it even when it reports the
  // outside reference.
  gfx7::Draw* draw = device.DirectDraw();
  EXPECT_EQ(device.Release(), kDevErrStillReferenced);
  EXPECT_EQ(device.DirectDraw(), nullptr);
  EXPECT_EQ(device.Device3D(), nullptr);
  // This gives up the reference that was left over after the device let go.
  draw->Release();
}

}  // namespace
