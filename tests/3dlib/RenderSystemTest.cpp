// The render-system facade and both back ends: forwarders without a back end,
// back-end choice and its result codes, device and mode lists (with fake
// enumerators), the configured device, the settings store, and both back ends
// running on OpenGL: a textured image drawn 1:1 reads back identical.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "3dlib/dx7/DeviceDX7.h"
#include "3dlib/dx9/DeviceDX9.h"
#include "3dlib/dx7/DeviceEnumDX7.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/RenderObjects.h"
#include "3dlib/RenderSystem.h"
#include "3dlib/RenderSystemSeam.h"
#include "3dlib/Renderer.h"
#include "3dlib/ScreenDraw.h"
#include "3dlib/Surface.h"
#include "3dlib/dx7/SurfaceDX7.h"
#include "3dlib/dx7/Texture7DX7.h"
#include "3dlib/dx9/RendererDX9.h"
#include "3dlib/dx9/Texture9DX9.h"
#include "FakeDevices.h"
#include "TempDir.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GfxWindow.h"
#include "platform/gfx/GlHostWindow.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "shell/ClientInfo.h"

namespace g = platform::gfx;

namespace {

// Both suites share this fixture. The host window is made once per suite, while display_ is reset
// before each test, so a change such as trilinear or renderSystem does not leak into the next one.
class RenderSystemTest : public ::testing::Test {
 protected:
  // release() turns the owned window into a raw static pointer, so TearDownTestSuite has to delete
  // it. It is set to null there because the derived suite runs this pair again and must start from
  // a fresh window.
  static void SetUpTestSuite() { window_ = platform::GlHostWindow::Create(160, 120).release(); }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  // A fatal failure here keeps the test body from running, so the bodies may use Window() without
  // testing the pointer. The size equals that of the host window, which the size checks below rely
  // on.
  void SetUp() override {
    ASSERT_NE(window_, nullptr);
    display_ = DisplaySettings{};
    display_.width = 160;
    display_.height = 120;
    display_.bitsPerPixel = 32;
  }
  void* Window() { return window_->Handle(); }

  static platform::GlHostWindow* window_;
  // As a member it lives from before SetUp until after TearDown, so boxes shown while a derived
  // fixture starts its back end are counted too.
  platform::RecordingMessageBoxSink boxes_;
  DisplaySettings display_;
};

platform::GlHostWindow* RenderSystemTest::window_ = nullptr;

// The fixed seed gives the same picture on each run, so a pixel mismatch can be reproduced. Alpha
// is forced to 0xFF, as the picture is drawn and then compared with a read-back whose alpha is
// forced the same way.
std::vector<uint32_t> RandomImage(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (auto& p : pixels) {
    p = 0xFF000000u | (rng() & 0xFFFFFF);
    // Magenta is the colour key and would not come back as written. Flipping the lowest bit turns
    // 0xFF00FF into 0xFF00FE, an ordinary colour.
    if ((p & 0xFFFFFF) == 0xFF00FF) p ^= 1;
  }
  return pixels;
}

TEST_F(RenderSystemTest, WithoutABackEndEveryOperationAnswersNeutrally) {
  RenderSystem rs{display_};
  EXPECT_EQ(rs.GetKind(), -1);
  EXPECT_EQ(rs.GetKindName(), "NotInitialized");
  EXPECT_FALSE(rs.IsFullScreen());
  EXPECT_EQ(rs.GetWidth(), 0);
  EXPECT_EQ(rs.GetHeight(), 0);
  // Factories and getters that return objects answer null without a back end, while the calls
  // below that have a result code answer kErrIllegalMethodCall. Callers therefore have to test
  // pointers and codes separately.
  EXPECT_EQ(rs.CreateRenderer(), nullptr);
  EXPECT_EQ(rs.CreateSurface(4, 4), nullptr);
  EXPECT_EQ(rs.CreateTexture(4, 4, 0), nullptr);
  EXPECT_EQ(rs.CreateWallpaperSurface(4, 4), nullptr);
  EXPECT_EQ(rs.GetSharedTexture(), nullptr);
  EXPECT_EQ(rs.GetBackBufferSurface(), nullptr);
  EXPECT_EQ(rs.Shutdown(), kErrIllegalMethodCall);
  EXPECT_EQ(rs.RestoreSurfaces(), kErrIllegalMethodCall);
  EXPECT_EQ(rs.Present(0), kErrIllegalMethodCall);
  // The cast chooses the renderer overload, since a bare nullptr does not name one. This call and
  // the three after it return nothing, so the check is just that they come back.
  rs.DestroyObject(static_cast<CRenderer*>(nullptr));
  rs.ResetDevice();
  rs.FlipToGdi();
  rs.EvictManagedTextures();
  // Kind 0 has a name of its own but is missing from ListKinds, whose first entry is kind 1. Init
  // accepts 0 all the same and starts the DirectX 7 back end, as a later test shows.
  EXPECT_EQ(RenderSystem::KindName(0), "Default");
  EXPECT_EQ(RenderSystem::KindName(1), "DirectX 7");
  EXPECT_EQ(RenderSystem::KindName(2), "DirectX 9");
  EXPECT_EQ(RenderSystem::KindName(7), "");
  auto kinds = RenderSystem::ListKinds();
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[0].kind, 1);
  EXPECT_EQ(kinds[1].name, "DirectX 9");
  // An unknown kind (5) and the default kind (0) both give empty lists here, not an error code.
  EXPECT_TRUE(rs.ListDevices(5).empty());
  EXPECT_TRUE(rs.ListModes(0, 0).empty());
}

TEST_F(RenderSystemTest, UnknownKindsAndASecondInitAreRefused) {
  RenderSystem rs{display_};
  // A refused kind leaves GetKind at -1, so the object can still be initialised afterwards. The
  // Init(1) below gets past this check and fails for another reason.
  EXPECT_EQ(rs.Init(3, Window()), kErrInvalidArg);
  EXPECT_EQ(rs.Init(-1, Window()), kErrInvalidArg);
  EXPECT_EQ(rs.GetKind(), -1);
  // A device selection that fails leaves the back end in place.
  fakes::Draw7Config config;  // no devices at all
  // The maker has to be replaced before Init, which uses it to create the DirectDraw object. The
  // fake holds on to config by pointer, so config is declared ahead of the call and must stay
  // alive while the back end is in use.
  rs.Makers().draw7 = fakes::FakeDraw7(&config);
  EXPECT_EQ(rs.Init(1, Window()), kEnumErrNoCompatibleDevice);
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "No compatible devices");
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Error");
  EXPECT_EQ(rs.GetKind(), 1);
  // After the failed device selection the kind is already 1, so a second Init is refused for the
  // same kind and for another one alike. A caller cannot fall back to DirectX 9 by simply calling
  // Init(2) on this object.
  EXPECT_EQ(rs.Init(1, Window()), kErrIllegalMethodCall);
  EXPECT_EQ(rs.Init(2, Window()), kErrIllegalMethodCall);
}

TEST_F(RenderSystemTest, Direct3D9WithoutAdaptersFails) {
  fakes::Log9 log;
  fakes::System9Config config;
  config.log = &log;
  config.adapters = 0;
  RenderSystem rs{display_};
  // The fake writes what it was asked into config, which is how the test can read lastAdapter
  // afterwards. config and log are declared before rs so that they outlive it.
  rs.Makers().system9 = fakes::FakeSystem9(&config);
  EXPECT_EQ(rs.Init(2, Window()), kD3dErrNotAvailable);
  EXPECT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(config.lastAdapter, 99u);  // no device was made
}

TEST_F(RenderSystemTest, ConfiguredDeviceAndMatching) {
  // Kind 0 is resolved here as well: the descriptor comes back with kind 1 and the GUID from the
  // DirectDraw settings. With kind 2 the adapter fields come from DisplaySettings and the device
  // GUID stays null.
  display_.renderSystem = 0;
  DirectDrawDeviceSettings dd;
  dd.deviceGuid = HalDeviceGuid();
  DeviceDescriptor d = GetConfiguredDevice(display_, dd);
  EXPECT_EQ(d.kind, 1);
  EXPECT_EQ(d.deviceGuid, HalDeviceGuid());
  EXPECT_TRUE(d.adapterIdentifier.IsNull());
  display_.renderSystem = 2;
  display_.dx9DeviceId = fakes::AdapterGuid(1);
  std::strcpy(display_.dx9DeviceName, "\\\\.\\DISPLAY2");
  d = GetConfiguredDevice(display_, dd);
  EXPECT_EQ(d.kind, 2);
  EXPECT_TRUE(d.deviceGuid.IsNull());
  EXPECT_EQ(d.adapterDeviceName, "\\\\.\\DISPLAY2");
  // Matches compares identity, not presentation. A different index or description still matches,
  // because an adapter's place in the list may differ from one enumeration to another, whereas
  // another device name does not match.
  DeviceDescriptor other = d;
  other.index = 7;
  other.description = "x";
  EXPECT_TRUE(d.Matches(other));
  other.adapterDeviceName = "\\\\.\\DISPLAY3";
  EXPECT_FALSE(d.Matches(other));
  // Copying d again restores the device name, so the kind is the one difference left to make the
  // match fail.
  other = d;
  other.kind = 1;
  EXPECT_FALSE(d.Matches(other));
  // A descriptor of a kind that is neither 1 nor 2 does not match even itself, so such a value
  // cannot select a device by accident.
  DeviceDescriptor odd;
  odd.kind = 3;
  EXPECT_FALSE(odd.Matches(odd));
}

TEST_F(RenderSystemTest, Direct3D9ModeListIsFilteredSortedAndUnique) {
  fakes::Log9 log;
  fakes::System9Config config;
  config.log = &log;
  // Seven modes go in and four come out. 1024 x 600 is too low, 0 x 0 is no mode, and 1600 x 900
  // at 60 and at 75 Hz becomes one entry, since the refresh rate is not part of the result.
  config.modes = {{1600, 900, 60, 22}, {1024, 600, 60, 22}, {1280, 720, 60, 22}, {1600, 900, 75, 22},
                  {1024, 664, 60, 22}, {0, 0, 0, 0},       {1280, 1024, 60, 22}};
  RenderSystem lister{display_};
  lister.Makers().system9 = fakes::FakeSystem9(&config);
  auto modes = lister.ListModes(2, 0);
  // The order is numeric, by width and then height: 1280 x 720 comes before 1280 x 1024. Sorting
  // the label texts would put them the other way round, as "1" is less than "7".
  ASSERT_EQ(modes.size(), 4u);
  EXPECT_EQ(modes[0].label, "1024 x 664");
  EXPECT_EQ(modes[1].label, "1280 x 720");
  EXPECT_EQ(modes[2].label, "1280 x 1024");
  EXPECT_EQ(modes[3].label, "1600 x 900");
  EXPECT_EQ(modes[3].bitsPerPixel, 32u);
}

TEST_F(RenderSystemTest, Direct3D9DevicesAndTheAdapterChoice) {
  fakes::Log9 log;
  fakes::System9Config config;
  config.log = &log;
  config.adapters = 3;
  config.adapterNames = {"\\\\.\\DISPLAY1", "\\\\.\\DISPLAY2", "\\\\.\\DISPLAY3"};
  // Adapter 1 cannot be identified and is left out of the list, but the others keep their adapter
  // numbers. The second entry therefore has index 2, the number that a device must be created
  // with.
  config.failIdentifier = {1};
  RenderSystem lister{display_};
  lister.Makers().system9 = fakes::FakeSystem9(&config);
  auto devices = lister.ListDevices(2);
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[1].index, 2u);
  EXPECT_EQ(devices[1].description, "Fake adapter 2");
  display_.renderSystem = 2;
  display_.dx9DeviceId = fakes::AdapterGuid(2);
  std::strcpy(display_.dx9DeviceName, "\\\\.\\DISPLAY3");
  {
    // The inner scope ends this render system before another one is started on the same window
    // below.
    RenderSystem rs{display_};
    rs.Makers().system9 = fakes::FakeSystem9(&config);
    ASSERT_EQ(rs.Init(2, Window()), kOk);
    EXPECT_EQ(config.lastAdapter, 2u);
    EXPECT_EQ(rs.GetKindName(), "DirectX 9");
    EXPECT_EQ(rs.GetWidth(), 160);
    EXPECT_FALSE(rs.IsFullScreen());
    EXPECT_EQ(rs.Shutdown(), kOk);
  }
  // The configured adapter is gone: adapter 0.
  std::strcpy(display_.dx9DeviceName, "\\\\.\\DISPLAY9");
  RenderSystem rs{display_};
  // The stored id still belongs to adapter 2, but no adapter has the name DISPLAY9. Since id and
  // name must both fit, the choice falls back to adapter 0 and Init still succeeds.
  rs.Makers().system9 = fakes::FakeSystem9(&config);
  ASSERT_EQ(rs.Init(2, Window()), kOk);
  EXPECT_EQ(config.lastAdapter, 0u);
  rs.Shutdown();
}

TEST_F(RenderSystemTest, DirectDrawDevicesSkipSoftwareAndModesAreFiltered) {
  fakes::Draw7Config config;
  // No device capability is set here, so the hardware rasterization flag is missing. That, and not
  // the description or the GUID, is what keeps this entry out of ListDevices.
  gfx7::DeviceInfo software;
  software.description = "Software rasteriser with a very long name that does not fit";
  software.desc.deviceGuid = TnLHalDeviceGuid();
  gfx7::DeviceInfo hardware;
  hardware.description = "Hardware";
  hardware.desc.devCaps = gfx7::kDevCapsHwRasterization;
  hardware.desc.deviceGuid = HalDeviceGuid();
  config.devices = {software, hardware};
  auto mode = [](uint32_t w, uint32_t h, uint32_t bpp) {
    gfx7::SurfaceDesc d;
    d.width = w;
    d.height = h;
    d.format.bitCount = bpp;
    return d;
  };
  // Modes 2, 4, 5 and 8 of this list fall out: 16 bits per pixel, 2560 wide, 600 high and 1441
  // high. The first has exactly the greatest height still accepted, 1440.
  config.modes = {mode(1920, 1440, 32), mode(1280, 1024, 16), mode(1280, 1024, 32), mode(2560, 1440, 32),
                  mode(1024, 600, 32),  mode(1600, 900, 32),  mode(1280, 1024, 32), mode(1920, 1441, 32)};
  DirectDrawDeviceList enumerated;
  ASSERT_EQ(EnumerateDirectDrawDevices(fakes::FakeDraw7(&config), enumerated, nullptr), kOk);
  // The raw enumeration with a null filter keeps the software device as entry 0. Its description
  // is longer than the entry can hold and is cut to 38 characters.
  EXPECT_EQ(std::strlen(enumerated.entries[0].description), 38u);
  RenderSystem lister{display_};
  lister.Makers().draw7 = fakes::FakeDraw7(&config);
  auto devices = lister.ListDevices(1);
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].index, 1u);  // the position in the whole enumeration
  EXPECT_EQ(devices[0].deviceGuid, HalDeviceGuid());
  EXPECT_TRUE(devices[0].driverGuid.IsNull());
  // The second argument is the position in the whole enumeration, as given by devices[0].index,
  // and not the position in the filtered list. The hardware device is 1 here although it is the
  // sole entry of the list.
  auto modes = lister.ListModes(1, 1);
  // Sorted by the enumeration, 32-bit only, 664..1440 high and at most 2048 wide, duplicates kept.
  std::vector<std::string> labels;
  for (const auto& m : modes) labels.push_back(m.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"1280 x 1024", "1280 x 1024", "1600 x 900", "1920 x 1440"}));
  EXPECT_TRUE(lister.ListModes(1, 5).empty());
  // The enumeration's own codes.
  fakes::Draw7Config none;
  EXPECT_EQ(EnumerateDirectDrawDevices(fakes::FakeDraw7(&none), enumerated, nullptr), kEnumErrNoDeviceSeen);
  // Devices are found but the filter turns each of them down, which gives a different code from
  // finding no device at all.
  fakes::Draw7Config refused = config;
  EXPECT_EQ(EnumerateDirectDrawDevices(fakes::FakeDraw7(&refused), enumerated,
                                       [](const gfx7::DeviceDesc&, const DirectDrawDeviceInfo&) { return false; }),
            kEnumErrNoDeviceKept);
}

// A windowed DirectDraw picture is put where the window is, in the
// coordinates of the chosen driver's own display: the corner of that display
// on the desktop is taken off the window's place, at every waited present.
TEST_F(RenderSystemTest, AWindowedDirectDrawPictureGoesToTheChosenDriversDisplay) {
  // The window's place is asked for and not assumed, since the window system decides it. The
  // expected rectangles below are computed from these values.
  int32_t x = 0, y = 0, w = 0, h = 0;
  platform::WindowClientPosition(Window(), &x, &y);
  platform::WindowClientSize(Window(), &w, &h);
  const struct {
    bool second;  // the second display's driver chosen
    int32_t cornerX, cornerY;
  } cases[] = {{false, 0, 0}, {true, 1920, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    fakes::Draw7Config config;
    config.screen = fakes::Format32();
    gfx7::PixelFormat depth;
    depth.flags = gfx7::kPfZBuffer;
    depth.bitCount = 24;
    config.zFormats = {depth};
    config.desc.maxTextureBlendStages = 2;
    config.desc.maxTextureWidth = config.desc.maxTextureHeight = 2048;
    config.desc.devCaps = gfx7::kDevCapsHwRasterization;
    config.desc.deviceGuid = HalDeviceGuid();
    gfx7::DeviceInfo hardware;
    hardware.description = "Hardware";
    // The description is copied after its capabilities and GUID are filled in, so the listed
    // device and the one created later agree.
    hardware.desc = config.desc;
    config.devices = {hardware};
    config.drivers = 2;
    // Each monitor is given as left, top, right, bottom. The second starts at x = 1920, the corner
    // that the second case expects to be taken off.
    config.monitors = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
    RenderSystem rs{display_};
    rs.Makers().draw7 = fakes::FakeDraw7(&config);
    rs.DirectDrawDevice().deviceGuid = HalDeviceGuid();
    // A null driver GUID chooses the primary driver.
    rs.DirectDrawDevice().driverGuid = c.second ? HalDeviceGuid() : Guid{};  // the fake's second driver
    ASSERT_EQ(rs.Init(1, Window()), kOk);
    EXPECT_TRUE(config.Has(c.second ? "draw " + HalDeviceGuid().ToString() : std::string("draw primary")));
    // Calls recorded during Init are dropped, so a blit found below comes from this Present.
    config.calls.clear();
    rs.Present(1);
    // With the window at x = 100, the first case expects the left edge at 100 and the second at
    // 100 - 1920 = -1820. Negative coordinates are correct here, as the window then lies left of
    // the chosen display.
    const std::string to = std::to_string(x - c.cornerX) + "," + std::to_string(y - c.cornerY) + "," +
                           std::to_string(x + w - c.cornerX) + "," + std::to_string(y + h - c.cornerY);
    EXPECT_TRUE(config.Has("blt primary<-back " + to + " 0,0," + std::to_string(w) + "," + std::to_string(h) + " " +
                           std::to_string(gfx7::kBltWait)))
        << testing::PrintToString(config.calls);
    rs.Shutdown();
  }
}

TEST_F(RenderSystemTest, ChosenDirectDrawDeviceGoesToTheSettingsStore) {
  testsupport::TempDir dir;
  platform::SettingsStore store(dir.Join("settings.json"));
  RenderSystem rs{display_};
  rs.SetSettingsKey("Software\\Test\\Program");
  const std::string& key = rs.SettingsKey();
  // This is a reference to the render system's own settings, so the assignments below are what
  // WriteRegistry stores.
  DirectDrawDeviceSettings& dd = rs.DirectDrawDevice();
  dd.deviceGuid = HalDeviceGuid();
  dd.driverGuid = TnLHalDeviceGuid();
  std::strcpy(dd.deviceName, "OpenGL 3.3 hardware device");
  rs.WriteRegistry(store);
  auto device = store.GetValue(key, "GUIDDEVICE");
  ASSERT_TRUE(device.has_value());
  EXPECT_EQ(device->type, platform::SettingType::Binary);
  EXPECT_EQ(std::memcmp(device->data.data(), HalDeviceGuid().bytes, 16), 0);
  auto name = store.GetValue(key, "DEVICENAME");
  ASSERT_TRUE(name.has_value());
  // The whole 40-byte field is stored although the text has 26 characters. Reading it as a string
  // gives back just the text.
  EXPECT_EQ(name->data.size(), 40u);
  EXPECT_EQ(name->AsString().value_or(""), "OpenGL 3.3 hardware device");
  // Clearing the live settings before loading shows that the values checked below came from the
  // store and were not simply left over.
  dd = DirectDrawDeviceSettings{};
  LoadDirectDrawDeviceSettings(store, key, dd);
  // The store was written to its file.
  platform::SettingsStore reread(dir.Join("settings.json"));
  EXPECT_TRUE(reread.GetValue(key, "GUIDDRIVER").has_value());
  EXPECT_EQ(dd.driverGuid, TnLHalDeviceGuid());
  EXPECT_STREQ(dd.deviceName, "OpenGL 3.3 hardware device");
}

// ---------------------------------------------------------------- on OpenGL

TEST_F(RenderSystemTest, DirectDrawBackEndDrawsATexturedImageOneToOne) {
  RenderSystem rs{display_};
  // Kind 0 starts the DirectX 7 back end, which is what makes the cast to CRenderSystemDX7 below
  // valid.
  ASSERT_EQ(rs.Init(0, Window()), kOk);
  EXPECT_EQ(rs.GetKindName(), "DirectX 7");
  EXPECT_EQ(rs.GetWidth(), 160);
  EXPECT_EQ(rs.GetHeight(), 120);
  auto devices = rs.ListDevices(1);
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].deviceGuid, HalDeviceGuid());

  CRenderer* renderer = rs.CreateRenderer();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->PixelKind(), 4);
  // The core knows its pixel centres: texel centres fall on them at half a
  // texel, taken without measuring; measuring by drawing finds the same.
  EXPECT_EQ(renderer->TexelOffsetU(), 0.5f);
  EXPECT_EQ(renderer->TexelOffsetV(), 0.5f);
  DeviceDX7* device = static_cast<CRenderSystemDX7*>(rs.Backend())->Device();
  ASSERT_TRUE(device->CalibrateTexelOffset());
  EXPECT_NEAR(device->TexelOffsetU(), 0.5f, 1.0f / 256);
  EXPECT_NEAR(device->TexelOffsetV(), 0.5f, 1.0f / 256);

  auto pixels = RandomImage(100, 60, 7);
  // The allocated size is rounded up to powers of two, 100 x 60 becoming 128 x 64, while GetWidth
  // keeps the requested 100. Texture coordinates depend on the first pair and drawing on the
  // second.
  CTexture* texture = rs.CreateTexture(100, 60, 4);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->textureWidth, 128u);
  EXPECT_EQ(texture->textureHeight, 64u);
  EXPECT_EQ(texture->GetWidth(), 100u);
  // The last argument is the source pitch in pixels. 0 means that the rows follow each other
  // directly, here 100 pixels apart.
  texture->CopyFromMemory(0, 0, 100, 60, pixels.data(), false, 0);
  renderer->SetClearColor(0xFF000000u);
  renderer->ClearBackground();
  texture->DrawImage(17, 23, 100, 60, 0xFFFFFFFFu);
  DrawSolidRect(renderer, 0, 0, 5, 5, 0xFF00FF00u);
  // Queued primitives are rendered in BeginScene, so the back buffer can be read right after it,
  // without EndScene or a present.
  ASSERT_TRUE(renderer->BeginScene());

  std::shared_ptr<CSurface> back = rs.GetBackBufferSurface();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back, rs.GetBackBufferSurface());
  SurfaceLock lock = back->Lock();
  ASSERT_EQ(lock.locked, 1);
  EXPECT_EQ(lock.bitsPerPixel, 32);
  // The alpha byte read back is overwritten with 0xFF, so just the colour is compared. The pitch
  // is in bytes, unlike the one passed to CopyFromMemory, and may exceed width times four.
  auto at = [&](int x, int y) {
    uint32_t v;
    std::memcpy(&v, lock.bits + y * lock.pitch + x * 4, 4);
    return v | 0xFF000000u;
  };
  int wrong = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 100; ++x) wrong += at(17 + x, 23 + y) != pixels[y * 100 + x];
  }
  EXPECT_EQ(wrong, 0);
  // The image covers x 17 to 116 and y 23 to 82. These two pixels lie one column outside it on
  // either side, so a picture shifted or stretched by one pixel is caught.
  EXPECT_EQ(at(16, 23), 0xFF000000u);
  EXPECT_EQ(at(117, 82), 0xFF000000u);
  EXPECT_EQ(at(2, 2), 0xFF00FF00u);
  back->Unlock();
  EXPECT_EQ(renderer->CountFrame(0), kOk);

  CTexture* shared = rs.GetSharedTexture();
  EXPECT_EQ(shared, rs.GetSharedTexture());
  // Texture and renderer go before Shutdown, while the device they were made from is still there.
  rs.DestroyObject(texture);
  rs.DestroyObject(renderer);
  EXPECT_EQ(rs.Shutdown(), kOk);
}

TEST_F(RenderSystemTest, Direct3D9BackEndClearsDrawsAndPresents) {
  RenderSystem rs{display_};
  ASSERT_EQ(rs.Init(2, Window()), kOk);
  auto* backend = static_cast<CRenderSystemDX9*>(rs.Backend());
  DeviceDX9* device = backend->Device();
  EXPECT_EQ(device->ScreenWidth(), 160u);
  EXPECT_EQ(rs.ListDevices(2).size(), 1u);
  // The back end makes its own textures and renderer.
  std::unique_ptr<CTexture> texture(rs.CreateTexture(8, 8, 0));
  EXPECT_NE(dynamic_cast<CTextureDX9*>(texture.get()), nullptr);
  texture.reset();
  CRenderer* renderer = rs.CreateRenderer();
  ASSERT_NE(dynamic_cast<CRendererDX9*>(renderer), nullptr);
  EXPECT_EQ(renderer->Width(), 160);
  renderer->SetClearColor(0xFF204060u);
  renderer->ClearBackground();
  DrawSolidRect(renderer, 10, 10, 20, 5, 0xFFFF0000u);
  // A strip of six vertices: four triangles.
  RenderPrim* strip = renderer->NewPrim();
  TLVertex v[6];
  // Even indices are on the upper edge and odd ones on the lower: (40,40), (40,50), (50,40),
  // (50,50), (60,40), (60,50). The strip thus fills x 40 to 60 and y 40 to 50.
  for (int i = 0; i < 6; ++i) v[i] = {float(40 + (i / 2) * 10), float(40 + (i % 2) * 10), 0.5f, 1.0f, 0xFF0000FFu,
                                      0xFF000000u, 0, 0};
  // The vertex array stays in scope beyond BeginScene, where the strip is drawn.
  strip->vertices = v;
  strip->vertexCount = 6;
  strip->primitiveType = kPrimTriangleStrip;
  renderer->AddPrim(strip, 0x201);
  ASSERT_TRUE(renderer->BeginScene());
  // The picture is first copied into the surface that BackBufferCopy returns, and that copy is
  // locked. Locking it without this call would not show the frame just drawn.
  ASSERT_TRUE(device->ReadBackBuffer());
  gfx9::LockedRect locked;
  ASSERT_EQ(device->BackBufferCopy()->LockRect(&locked, nullptr, gfx9::kLockReadOnly), kOk);
  auto at = [&](int x, int y) {
    uint32_t p;
    std::memcpy(&p, static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 4, 4);
    return p | 0xFF000000u;
  };
  EXPECT_EQ(at(0, 0), 0xFF204060u);
  EXPECT_EQ(at(10, 10), 0xFFFF0000u);
  // The rectangle starts at (10,10) and is 20 x 5, so (29,14) is its last pixel and (30,14)
  // already shows the clear colour.
  EXPECT_EQ(at(29, 14), 0xFFFF0000u);
  EXPECT_EQ(at(30, 14), 0xFF204060u);
  // The fourth triangle has the corners (50,50), (60,40) and (60,50). Its slanted edge is x + y =
  // 100, and 58 + 48 = 106 lies on its side, so this pixel stays blue only if the last triangle is
  // drawn.
  EXPECT_EQ(at(58, 48), 0xFF0000FFu);  // inside the fourth triangle of the strip
  EXPECT_EQ(at(61, 45), 0xFF204060u);
  device->BackBufferCopy()->UnlockRect();
  EXPECT_EQ(renderer->CountFrame(1), kOk);
  rs.DestroyObject(renderer);
  EXPECT_EQ(rs.Shutdown(), kOk);
}

// Starts a DirectDraw back end and its renderer for each test, so the tests can work on textures
// and surfaces straight away and read back what was stored in them.
class DirectDrawObjectsTest : public RenderSystemTest {
 protected:
  void SetUp() override {
    RenderSystemTest::SetUp();
    ASSERT_EQ(rs_.Init(1, Window()), kOk);
    device_ = static_cast<CRenderSystemDX7*>(rs_.Backend())->Device();
    // Texture limits come with the renderer.
    renderer_ = rs_.CreateRenderer();
    ASSERT_NE(renderer_, nullptr);
  }
  // The renderer goes before the back end. renderer_ may be null and the back end may be shut down
  // already, as the last test of this suite does both itself, so the result of Shutdown is not
  // checked.
  void TearDown() override {
    rs_.DestroyObject(renderer_);
    rs_.Shutdown();
    display_.trilinear = 0;
    RenderSystemTest::TearDown();
  }
  // Returns the raw stored texel, two or four bytes according to the surface format; v starts at
  // 0, so the upper half of a 16-bit texel is clear. EXPECT is used because ASSERT cannot be used
  // in a function that returns a value.
  uint32_t Texel(CTexture* t, int x, int y) {
    SurfaceLock lock = t->Lock();
    EXPECT_EQ(lock.locked, 1);
    uint32_t v = 0;
    std::memcpy(&v, lock.bits + y * lock.pitch + x * (lock.bitsPerPixel / 8), lock.bitsPerPixel / 8);
    t->Unlock();
    return v;
  }

  // Members are constructed before SetUp runs, so display_ still has its default values at this
  // point. The back end itself is started in SetUp, after the size has been set.
  RenderSystem rs_{display_};
  DeviceDX7* device_ = nullptr;
  CRenderer* renderer_ = nullptr;
};

TEST_F(DirectDrawObjectsTest, TextureKindsConvertAndKey) {
  const uint32_t magenta = 0xFFFF00FFu, black = 0xFF000000u, halfRed = 0x7FFF0000u, white = 0xFFFFFFFFu;
  const uint32_t source[4] = {magenta, black, halfRed, white};
  // The expected values show each layout. Kind 0 has one alpha bit, so red with alpha 0x7F becomes
  // 0x7C00 and opaque black 0x8000; kind 1 has four bits per channel, giving 0x7F00; kind 2 has no
  // alpha, giving 0xF800; kind 4 stores the pixel unchanged.
  struct Case {
    int32_t kind;
    // For kinds 0 and 1 the key turns opaque black into 0 as well, while magenta becomes 0 with or
    // without it.
    bool key;
    uint32_t expected[4];
  } cases[] = {
      {0, false, {0, 0x8000, 0x7C00, 0xFFFF}},
      {0, true, {0, 0, 0x7C00, 0xFFFF}},
      {1, false, {0, 0xF000, 0x7F00, 0xFFFF}},
      {1, true, {0, 0, 0x7F00, 0xFFFF}},
      {2, false, {0xF81F, 0, 0xF800, 0xFFFF}},
      {4, false, {magenta, black, halfRed, white}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CTexture> t(rs_.CreateTexture(4, 1, c.kind));
    ASSERT_NE(t, nullptr);
    t->CopyFromMemory(0, 0, 4, 1, source, c.key, 0);
    EXPECT_EQ(t->keyFlag, c.key ? 1 : 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Texel(t.get(), i, 0), c.expected[i]) << "kind " << c.kind << " texel " << i;
  }
  // Kind 1: magenta with any alpha is transparent.
  std::unique_ptr<CTexture> t1(rs_.CreateTexture(1, 1, 1));
  uint32_t clearMagenta = 0x10FF00FFu;
  t1->CopyFromMemory(0, 0, 1, 1, &clearMagenta, false, 0);
  EXPECT_EQ(Texel(t1.get(), 0, 0), 0u);
  // Kind 2 with the key flag: magenta leaves the texel as it was.
  std::unique_ptr<CTexture> t2(rs_.CreateTexture(2, 1, 2));
  const uint32_t first[2] = {white, white};
  // The white ground makes the skipped texel visible: after the keyed copy texel 0 is still
  // 0xFFFF, while black in texel 1 is written as 0.
  t2->CopyFromMemory(0, 0, 2, 1, first, false, 0);
  const uint32_t second[2] = {magenta, black};
  t2->CopyFromMemory(0, 0, 2, 1, second, true, 0);
  EXPECT_EQ(Texel(t2.get(), 0, 0), 0xFFFFu);
  EXPECT_EQ(Texel(t2.get(), 1, 0), 0u);
  // Kind 3 is not supported.
  std::unique_ptr<CTexture> t3(rs_.CreateTexture(4, 4, 3));
  // CreateTexture reports the unsupported kind in a message box but still returns an object. It
  // has no surface to lock, so callers must look at locked before using the bits.
  ASSERT_GE(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Boxes().back().text, "Create Texture::Unsupported pixelformat");
  EXPECT_EQ(t3->Lock().locked, 0);
}

// Rows long enough for the vector loops convert each pixel as a copy of that
// pixel alone does (whose rules the test above pins), rows read a pitch apart;
// with the key, kind 2 leaves the texels under magenta as they were.
TEST_F(DirectDrawObjectsTest, LongRowsConvertAsSinglePixelsDo) {
  // 61 is not a multiple of 4 or 8, so a loop working in such groups is left with a remainder to
  // convert singly. The pitch of 64 leaves three filler pixels after each row, which would show up
  // if rows were read as packed.
  constexpr int kWidth = 61, kRows = 3, kPitch = 64;
  std::vector<uint32_t> source(kPitch * kRows, 0xFF123456u);
  const uint32_t specials[] = {0xFFFF00FFu, 0xFF000000u, 0x7FFF0000u, 0xFFFFFFFFu, 0x10FF00FFu, 0x00000000u,
                               0xFF070307u, 0xFFF80CF8u, 0x80FC00FCu};
  uint32_t seed = 7;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      seed = seed * 1103515245u + 12345u;
      source[y * kPitch + x] = (x + y) % 3 == 0 ? specials[(x + y) % 9] : seed;
    }
  }
  const uint32_t before = 0xFF00FF00u;  // what kind 2's texels hold before the keyed copy
  // Kind 3 is left out because it cannot be created with a surface.
  for (int32_t kind : {0, 1, 2, 4}) {
    for (bool key : {false, true}) {
      std::unique_ptr<CTexture> t(rs_.CreateTexture(64, 4, kind));
      ASSERT_NE(t, nullptr);
      std::vector<uint32_t> ground(kPitch * kRows, before);
      t->CopyFromMemory(0, 0, kWidth, kRows, ground.data(), false, kPitch);
      t->CopyFromMemory(0, 0, kWidth, kRows, source.data(), key, kPitch);
      int wrong = 0;
      for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          // The reference is a 1 x 1 texture given the same ground colour and then the single
          // source pixel. Without that ground a skipped magenta pixel of kind 2 would be compared
          // with unknown contents.
          std::unique_ptr<CTexture> one(rs_.CreateTexture(1, 1, kind));
          one->CopyFromMemory(0, 0, 1, 1, &before, false, 0);
          one->CopyFromMemory(0, 0, 1, 1, &source[y * kPitch + x], key, 0);
          wrong += Texel(t.get(), x, y) != Texel(one.get(), 0, 0);
        }
      }
      EXPECT_EQ(wrong, 0) << "kind " << kind << (key ? " keyed" : "");
    }
  }
}

TEST_F(DirectDrawObjectsTest, LargeImagesAreSampledWithAStep) {
  std::unique_ptr<CTexture> t(rs_.CreateTexture(256, 256, 4));
  std::vector<uint32_t> big(512 * 512);
  for (int y = 0; y < 512; ++y) {
    // Each pixel holds its own position, y from bit 12 up and x below it. As x stays under 4096
    // the two cannot overlap, and a wrongly sampled texel tells where it came from.
    for (int x = 0; x < 512; ++x) big[y * 512 + x] = 0xFF000000u | (y << 12) | x;
  }
  t->CopyFromMemory(0, 0, 512, 512, big.data(), false, 0);
  EXPECT_EQ(t->GetWidth(), 256u);
  // The step is 512 / 256 = 2 in both directions, so texel (3,5) is source pixel (6,10). The last
  // texel takes (510,510); pixels in between are skipped and not averaged.
  EXPECT_EQ(Texel(t.get(), 3, 5), big[10 * 512 + 6]);
  EXPECT_EQ(Texel(t.get(), 255, 255), big[510 * 512 + 510]);
}

TEST_F(DirectDrawObjectsTest, MipLevelsFollowTheTopLevel) {
  display_.trilinear = 1;
  // The flags must be updated before the texture is created, since the lower levels are made
  // together with its surface.
  device_->UpdateMipFlags();
  auto* t = static_cast<CTextureDX7*>(rs_.CreateTexture(8, 8, 4));
  std::vector<uint32_t> pixels(64, 0xFF0000FFu);
  pixels[0] = 0xFFFF0000u;
  t->CopyFromMemory(0, 0, 8, 8, pixels.data(), false, 0);
  gfx7::Surface* level1 = nullptr;
  // The attached surface comes back with a reference of its own, which is released below before
  // the texture is deleted.
  ASSERT_EQ(t->Surface()->GetAttachedSurface(gfx7::kCapsTexture | gfx7::kCapsMipMap, &level1), kOk);
  gfx7::SurfaceDesc desc;
  ASSERT_EQ(level1->Lock(nullptr, &desc, gfx7::kLockWait), kOk);
  EXPECT_EQ(desc.width, 4u);
  uint32_t v;
  std::memcpy(&v, desc.surface, 4);
  // The top level has one red pixel in a field of blue. Averaging a 2 x 2 block would give a
  // mixture, so pure red shows that a single pixel was taken.
  EXPECT_EQ(v, 0xFFFF0000u);  // the level is a stretched copy
  level1->Unlock(nullptr);
  // A 1 x 1 rectangle reaches no lower level.
  pixels[0] = 0xFF00FF00u;
  // The new colour is written straight to the surface, bypassing CopyFromMemory, so the lower
  // level can change just through the UpdateMips call that follows.
  t->Surface()->Lock(nullptr, &desc, gfx7::kLockWait);
  std::memcpy(desc.surface, &pixels[0], 4);
  t->Surface()->Unlock(nullptr);
  // Halving a width of 1 gives 0, which leaves nothing to copy to the 4 x 4 level. It keeps the
  // old red although the top level is now green.
  t->UpdateMips(DevRect{0, 0, 1, 1});
  level1->Lock(nullptr, &desc, gfx7::kLockWait);
  std::memcpy(&v, desc.surface, 4);
  EXPECT_EQ(v, 0xFFFF0000u);
  level1->Unlock(nullptr);
  level1->Release();
  delete t;
}

TEST_F(DirectDrawObjectsTest, SpriteImagesAndTextureCopies) {
  std::unique_ptr<CTexture> t(rs_.CreateTexture(4, 4, 0));
  uint32_t palette[256] = {};
  palette[5] = 0x801F;
  // A non-zero byte is a palette index and a 0 is followed by a count of pixels to pass over. In
  // four columns this puts colour at (0,0), passes over two, puts colour at (3,0) and then at
  // (0,1). The final run of 7 is longer than the rest of the row and must end with the image.
  const uint8_t data[] = {5, 0, 2, 5, 5, 0, 7};
  SpriteRleImage image{4, 2, data, sizeof(data)};
  t->CopyRect(0, 0, 4, 4, image, palette);
  EXPECT_EQ(Texel(t.get(), 0, 0), 0x801Fu);
  EXPECT_EQ(Texel(t.get(), 1, 0), 0u);
  EXPECT_EQ(Texel(t.get(), 3, 0), 0x801Fu);
  EXPECT_EQ(Texel(t.get(), 0, 1), 0x801Fu);
  EXPECT_EQ(Texel(t.get(), 2, 3), 0u);
  // A sprite image larger than the rectangle writes only inside it.
  SpriteRleImage wide{64, 64, data, sizeof(data)};
  // The image claims 64 x 64 pixels while the data describes far fewer, and the target is 2 x 2 in
  // the texture's corner. The first pixel lands at the rectangle's origin, (2,2).
  t->CopyRect(2, 2, 2, 2, wide, palette);
  EXPECT_EQ(Texel(t.get(), 2, 2), 0x801Fu);
  std::unique_ptr<CTexture> copy(rs_.CreateTexture(4, 4, 0));
  EXPECT_TRUE(copy->CopyFromTexture(t.get(), 0, 0, 4, 4, 0, 0, 4, 4));
  EXPECT_EQ(Texel(copy.get(), 0, 1), 0x801Fu);
  EXPECT_FALSE(copy->CopyFromTexture(nullptr, 0, 0, 4, 4, 0, 0, 4, 4));
}

TEST_F(DirectDrawObjectsTest, PlainSurfacesKeyMagentaAndBlitOntoTheBackBuffer) {
  std::unique_ptr<CSurface> s(rs_.CreateSurface(30, 17));
  // Plain surfaces round their size up to multiples of four, 30 x 17 becoming 32 x 20, and unlike
  // textures they report the rounded size.
  EXPECT_EQ(s->GetWidth(), 32u);
  EXPECT_EQ(s->GetHeight(), 20u);
  s->ColorFill(nullptr, 0xFFFF0000u);
  SurfaceLock lock = s->Lock();
  ASSERT_EQ(lock.locked, 1);
  uint32_t v;
  std::memcpy(&v, lock.bits, 4);
  EXPECT_EQ(v & 0xFFFFFF, 0xFF0000u);  // red, not blue
  s->Unlock();
  const uint32_t keyed[2] = {0xFFFF00FFu, 0x00FF00FFu};
  // The key argument is false and magenta is skipped all the same: a plain surface treats it as
  // transparent regardless of the flag.
  s->CopyFromMemory(0, 0, 2, 1, keyed, false, 0);
  lock = s->Lock();
  std::memcpy(&v, lock.bits + 4, 4);
  EXPECT_EQ(v & 0xFFFFFF, 0xFF0000u);  // magenta of any alpha is skipped
  s->Unlock();

  // A picture whose columns are numbered, blitted at x = -10: columns 10.. land at 0.
  std::unique_ptr<CSurface> numbered(rs_.CreateSurface(100, 4));
  std::vector<uint32_t> cols(100 * 4);
  for (int i = 0; i < 400; ++i) cols[i] = 0xFF000000u | (i % 100);
  numbered->CopyFromMemory(0, 0, 100, 4, cols.data(), false, 0);
  device_->Clear(0xFF000000u);
  // The surface is blitted at once, without a queue, so no BeginScene is needed before reading.
  // The back buffer was cleared to black to make the uncovered part recognisable.
  numbered->DrawImage(-10, 0, 100, 4, 0);
  std::shared_ptr<CSurface> back = rs_.GetBackBufferSurface();
  lock = back->Lock();
  ASSERT_EQ(lock.locked, 1);
  std::memcpy(&v, lock.bits, 4);
  EXPECT_EQ(v & 0xFFFFFF, 10u);
  // Shifted by -10, the last column, 99, lands at x = 89. x = 90 is past the picture and still
  // shows the clear colour.
  std::memcpy(&v, lock.bits + 89 * 4, 4);
  EXPECT_EQ(v & 0xFFFFFF, 99u);
  std::memcpy(&v, lock.bits + 90 * 4, 4);
  EXPECT_EQ(v & 0xFFFFFF, 0u);
  back->Unlock();
}

TEST_F(DirectDrawObjectsTest, WallpapersStretchOverTheScreen) {
  std::unique_ptr<CSurface> fits(rs_.CreateWallpaperSurface(64, 64));
  EXPECT_NE(dynamic_cast<CTextureDX7*>(fits.get()), nullptr);
  // A size that fits the device's texture limits gives a texture, as above; this width does not.
  // The surface made instead takes the screen size, 160 x 120, and ignores the requested one.
  std::unique_ptr<CSurface> wall(rs_.CreateWallpaperSurface(100000, 8));
  ASSERT_NE(dynamic_cast<CSurfaceWallpaperDX7*>(wall.get()), nullptr);
  EXPECT_EQ(wall->GetWidth(), 160u);
  EXPECT_EQ(wall->GetHeight(), 120u);
  // An 80 x 60 picture: left half red, right half green.
  std::vector<uint32_t> picture(80 * 60);
  for (int i = 0; i < 80 * 60; ++i) picture[i] = (i % 80) < 40 ? 0xFFFF0000u : 0xFF00FF00u;
  // The copy stretches 80 x 60 to 160 x 120, a factor of two, so the colour border moves from
  // column 40 to column 80. Columns 79 and 80 of the bottom row check both the border and that the
  // full height is filled.
  wall->CopyFromMemory(0, 0, 80, 60, picture.data(), false, 0);
  SurfaceLock lock = wall->Lock();
  ASSERT_EQ(lock.locked, 1);
  uint32_t v;
  std::memcpy(&v, lock.bits + 119 * lock.pitch + 79 * 4, 4);
  EXPECT_EQ(v & 0xFFFFFF, 0xFF0000u);
  std::memcpy(&v, lock.bits + 119 * lock.pitch + 80 * 4, 4);
  EXPECT_EQ(v & 0xFFFFFF, 0x00FF00u);
  std::memcpy(&v, lock.bits + 119 * lock.pitch + 159 * 4, 4);
  EXPECT_EQ(v & 0xFFFFFF, 0x00FF00u);
  wall->Unlock();
}

TEST_F(DirectDrawObjectsTest, SharedTextureIsMadeAgainAfterShutdown) {
  CTexture* shared = rs_.GetSharedTexture();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->textureWidth, 1u);
  EXPECT_EQ(shared->kind, 0);
  // The shared texture is a placeholder object of 1 x 1 without a surface, so it can be passed
  // around but not locked.
  EXPECT_EQ(shared->Lock().locked, 0);  // no surface
  EXPECT_EQ(rs_.GetSharedTexture(), shared);
  rs_.DestroyObject(renderer_);
  // Setting the pointer to null keeps TearDown from destroying the renderer a second time.
  renderer_ = nullptr;
  EXPECT_EQ(rs_.Shutdown(), kOk);
  // After Shutdown the call still returns an object, unlike on a render system that was never
  // initialised, where it returns null. The earlier pointer must not be used any more.
  EXPECT_NE(rs_.GetSharedTexture(), nullptr);
}

}  // namespace

namespace {

TEST_F(RenderSystemTest, ShellSeamStartsTheBackEndAndRunsFrames) {
  SetupValues setup;
  std::memcpy(setup.guidDevice, HalDeviceGuid().bytes, 16);
  std::strcpy(setup.deviceName, "chosen");
  RenderObjects objects;
  objects.display = display_;
  RenderSystemSeam seam(objects, &setup);
  display_.renderSystem = 0;
  EXPECT_EQ(seam.ConfiguredKind(), 0);
  ASSERT_EQ(seam.Init(seam.ConfiguredKind(), Window()), kOk);
  // Init has taken the device chosen in the setup values over into the DirectDraw settings, and
  // has also set the key under which they are stored.
  EXPECT_EQ(objects.system.DirectDrawDevice().deviceGuid, HalDeviceGuid());
  EXPECT_STREQ(objects.system.DirectDrawDevice().deviceName, "chosen");
  EXPECT_EQ(objects.system.SettingsKey(), ProgramRegistryKey());
  EXPECT_EQ(seam.GetWidth(), 160);
  EXPECT_FALSE(seam.IsFullScreen());
  // The renderer marks its source places in the crash report's notes.
  platform::CrashNotes notes;
  // The notes are handed over before the renderer is created, and the places it marks are read
  // after BeginScene.
  seam.SetCrashNotes(&notes);
  ASSERT_TRUE(seam.CreateRenderer());
  ASSERT_NE(objects.Renderer(), nullptr);
  // Drawing through the seam adds one primitive to the overlay list. BeginScene renders and
  // empties the lists, so the size goes from 1 to 0 and nothing is carried into the next frame.
  seam.DrawSolidRect(0, 0, 160, 120, 0x80000000u);
  EXPECT_EQ(objects.Renderer()->List(RenderList::Overlay).Size(), 1u);
  EXPECT_TRUE(seam.BeginScene());
  EXPECT_GT(notes.SourceLine(), 0);
  ASSERT_NE(notes.SourceFile(), nullptr);
  EXPECT_STREQ(notes.SourceFile(), "RendererDX7.cpp");
  EXPECT_EQ(objects.Renderer()->List(RenderList::Overlay).Size(), 0u);
  seam.EndScene();
  seam.CountFrame(1);
  seam.PresentFrame();
  EXPECT_EQ(objects.Renderer()->FrameCount(), 1);
  bool released = false;
  // The hook captures a local by reference, so it must not be called after this test has ended.
  seam.SetReleaseAllTexturesHook([&] { released = true; });
  seam.ReleaseAllTextures();
  EXPECT_TRUE(released);
  seam.DestroyRenderer();
  EXPECT_EQ(objects.Renderer(), nullptr);
  // Without a renderer BeginScene answers false, which lets a frame loop go on being called after
  // the renderer is gone.
  EXPECT_FALSE(seam.BeginScene());
  EXPECT_EQ(seam.Shutdown(), kOk);
}

}  // namespace
