// The window manager on the real renderer: SDL's offscreen window, the
// Direct3D-9-shaped back end on Mesa, the render layer installed, the
// client's screen adapter. A plain panel with a child, a render-primitive
// panel and a half-faded panel are drawn; the back buffer shows them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "NeutralContextPorts.h"
#include "3dlib/RenderObjects.h"
#include "3dlib/Renderer.h"
#include "3dlib/RendererSetup.h"
#include "resource/ResMgr.h"
#include "client/ports/RendererWindowScreen.h"
#include "harness/BoxFont.h"
#include "harness/SceneWindows.h"
#include "platform/Clock.h"
#include "platform/gfx/GlHostWindow.h"
#include "shell/Mouse.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/state/FakeClientState.h"
#include "fakes/ui/manager/WindowFactoryFakes.h"

namespace uitest {
namespace {

// Also passed to SetScreenSize, so window coordinates and back buffer pixels match one to one.
constexpr int kWidth = 320, kHeight = 240;

// Holds the one host window of the process. It stays null until SetUp creates it, and a failed
// Create leaves it null, so the next test's SetUp tries again.
std::unique_ptr<platform::GlHostWindow>& HostWindow() {
  static std::unique_ptr<platform::GlHostWindow> window;
  return window;
}

// The render objects of the test program: the device starts once.
RenderObjects& RealWindowRender() {
  // Never destroyed: the exit handler takes the device down first.
  static RenderObjects* objects = new RenderObjects();
  return *objects;
}

// Splits what lives for the process from what lives for one test. The host window and the started
// render system outlast the fixture, while the render layer installation, the renderer and the
// window manager are made anew for each test.
class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install_ = std::make_unique<RenderLayerInstallation>(render_, images_);
    std::string error;
    if (!HostWindow()) {
      HostWindow() = platform::GlHostWindow::Create(kWidth, kHeight, false, &error);
      if (!HostWindow()) GTEST_SKIP() << "no window: " << error;
      // A skip leaves SetUp at once and the test body does not run, but GoogleTest still calls
      // TearDown, here with renderer_ and manager_ null.
      if (render_.system.Init(2, HostWindow()->Handle()) < 0) GTEST_SKIP() << "the render system did not start";
      // Registered inside the first-start branch, so it runs once. Textures go before the device,
      // and the device before the window whose handle it was started with.
      std::atexit([] {
        RealWindowRender().textures.Clear();
        RealWindowRender().system.Shutdown();
        HostWindow().reset();
      });
    }
    renderer_ = render_.MakeRenderer();
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    // The manager and its windows go first, while the renderer and the installed layer still
    // exist.
    manager_.reset();
    render_.DestroyRenderer();
    render_.textures.Clear();
    install_.reset();
  }
  // Reads one pixel as RRGGBB with the top byte masked off. The row offset uses the locked pitch,
  // which may exceed width * 4. A failed lock also returns 0, the same value as black.
  uint32_t Pixel(int x, int y) {
    uint32_t p = 0;
    if (!renderer_->LockBackBuffer()) return 0;
    std::memcpy(&p, renderer_->LockedBits() + y * renderer_->LockedPitch() + x * 4, 4);
    renderer_->UnlockBackBuffer();
    return p & 0xFFFFFFu;
  }

  RenderObjects& render_ = RealWindowRender();
  CResMgr images_;
  std::unique_ptr<RenderLayerInstallation> install_;
  CRenderer* renderer_ = nullptr;
  // Members initialise in declaration order, so render_ must stay above this line, and everything
  // context_ names must stay above context_.
  RendererWindowScreen screen_{render_};
  uiharness::BoxFontText text_;
  NeutralUiResources resources_;
  ui::FakeCommandSink commands_;
  ui::FakeChatOutput chat_;
  ui::FakeSoundPlayer sound_;
  NeutralModeAccess mode_;
  NeutralReplayStatus replay_;
  NeutralKeyboard keyboard_;
  platform::FakeClock clock_;
  platform::ScopedClock clockInstall_{&clock_};
  FakeClientState state_;
  FakeWindowFactoryFacts factoryFacts_;
  ui::WindowContext context_{resources_, text_, state_, commands_, chat_, sound_, clock_,
                             screen_,  mode_,      replay_, keyboard_};
  std::unique_ptr<UIWindowMgr> manager_;
};

// Compares the three low bytes separately and ignores the top one. With 0x808080 and tolerance 12,
// each channel may lie from 116 to 140.
bool Near(uint32_t actual, uint32_t expected, int tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    int d = int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF);
    if (d < -tolerance || d > tolerance) return false;
  }
  return true;
}

TEST_F(RealWindowTest, WindowsReachTheBackBuffer) {
  manager_ = std::make_unique<UIWindowMgr>(context_);
  manager_->SetFactoryFacts(&factoryFacts_);
  UIWindowMgr& m = *manager_;
  m.SetScreenSize(kWidth, kHeight);
  EXPECT_EQ(screen_.Width(), kWidth);
  auto add = [&](UIWindow* w, int x, int y, int width, int height) {
    m.Adopt(w);
    w->Create(width, height);
    w->Move(x, y);
    m.AddWindow(w);
  };
  // Body colours carry red in the low byte, the reverse of what Pixel returns: 0x000000FF here is
  // expected as 0xFF0000 below.
  auto* plain = new uiharness::PanelWindow("plain", 0x000000FF);  // red body
  add(plain, 10, 10, 100, 80);
  auto* child = plain->NewChild<uiharness::ProbeWindow>("child", nullptr);
  child->body = 0x0000FF00;  // green
  child->Create(30, 20);
  // Relative to the parent: 10 + 20 and 10 + 40 put the child at 30,50 on screen, so it covers the
  // sample at 40,60 but not the one at 15,50.
  child->Move(20, 40);
  plain->AddChild(child);
  auto* rp = new uiharness::PanelWindow("rp", 0x00FF0000, true);  // blue quads
  add(rp, 150, 10, 80, 60);
  auto* rpChild = rp->NewChild<uiharness::ProbeWindow>("rpChild", nullptr);
  rpChild->body = 0x0000FFFF;  // yellow
  rpChild->Create(20, 20);
  rpChild->Move(30, 20);
  rp->AddChild(rpChild);
  auto* faded = new uiharness::PanelWindow("faded", 0x00FFFFFF);  // white, half alpha
  add(faded, 150, 120, 80, 60);
  faded->SetTargetAlpha(128);
  // The alpha set above is a target, so time must pass before OnProcess for the fade to reach it.
  clock_.Advance(16 * 1000);

  renderer_->SetClearColor(0xFF000000u);
  renderer_->ClearBackground();
  CMouse mouse;
  // Outside every window, so the pointer touches none of them.
  mouse.x = mouse.y = -100;
  m.ProcessInput(mouse);
  m.OnProcess();
  m.RenderWallpaper();
  m.Render();
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_TRUE(Near(Pixel(15, 50), 0xFF0000, 8)) << std::hex << Pixel(15, 50);
  EXPECT_TRUE(Near(Pixel(40, 60), 0x00FF00, 8)) << std::hex << Pixel(40, 60);
  EXPECT_TRUE(Near(Pixel(155, 15), 0x0000FF, 8)) << std::hex << Pixel(155, 15);
  EXPECT_TRUE(Near(Pixel(185, 35), 0xFFFF00, 8)) << std::hex << Pixel(185, 35);
  // White at alpha 128 over the black clear colour gives about 128, or 0x80, per channel.
  EXPECT_TRUE(Near(Pixel(190, 160), 0x808080, 12)) << std::hex << Pixel(190, 160);
  // No window reaches this point, so it shows the clear colour.
  EXPECT_TRUE(Near(Pixel(300, 200), 0x000000, 4)) << std::hex << Pixel(300, 200);
}

}  // namespace
}  // namespace uitest
