// The manager's render pass: every shown top-level window as one quad in
// z-order tinted by its alpha, fill rectangles, overlays and sprite quads in
// their places, the wallpaper, and the login mode's notice art and footer.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "harness/SceneWindows.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "shell/Mouse.h"

namespace uitest {
namespace {

using RenderPassTest = UiTest;

struct Decorated : ProbeWindow, WindowDrawParts {
  Decorated(SlotLog* log) : ProbeWindow("decorated", log) {}
  bool GetFillRect(WindowFillRect* out) override {
    if (!fill) return false;
    *out = {1, 2, 3, 4, 0x80FF0000u};
    return true;
  }
  bool GetOverlayRect(WindowRect* out) override {
    *out = {0, 0, 1, 1};
    return true;
  }
  void DrawOverlay() override { Log("DrawOverlay"); }
  void DrawBeforeScreen() override { Log("DrawBeforeScreen"); }
  bool DrawComposite() override {
    Log("DrawComposite");
    return composite;
  }
  void DrawAfterQuads() override { Log("DrawAfterQuads"); }
  void PostRender() override { Log("PostRender"); }
  bool fill = false, composite = false;
};

TEST_F(RenderPassTest, ShownWindowsInZOrderHiddenOnesNotAtAll) {
  ProbeWindow* a = Top("a", 10, 10, 20, 20);
  ProbeWindow* hidden = Top("hidden", 40, 10, 20, 20);
  ProbeWindow* b = Top("b", 70, 10, 20, 20);
  hidden->SetShow(false);
  b->SetTargetAlpha(0);
  h.Clock().Advance(16 * 300);
  h.Frame();
  EXPECT_EQ(h.DrawList(),
            "surface 10,10 20x20 colour=FFFFFFFF surface\n"
            "surface 70,10 20x20 colour=00FFFFFF surface\n");
  EXPECT_EQ(hidden->draws, 0);
  m.BringToTop(a);
  h.Frame();
  EXPECT_EQ(h.DrawList(),
            "surface 70,10 20x20 colour=00FFFFFF surface\n"
            "surface 10,10 20x20 colour=FFFFFFFF surface\n");
}

TEST_F(RenderPassTest, FillRectOverlayAndTheWindowsOwnDrawingInTheirOrder) {
  auto* w = new Decorated(&log);
  m.Adopt(w);
  w->Create(20, 20);
  m.AddWindow(w);
  h.Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"decorated.DrawOverlay", "decorated.DrawBeforeScreen",
                                              "decorated.DrawComposite", "decorated.DrawAfterQuads",
                                              "decorated.PostRender"}));
  EXPECT_EQ(h.DrawList(), "surface 0,0 20x20 colour=FFFFFFFF surface\n");
  // A fill rectangle replaces the overlay; a window that draws itself gets no quad.
  w->fill = w->composite = true;
  h.Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"decorated.DrawBeforeScreen", "decorated.DrawComposite",
                                              "decorated.DrawAfterQuads", "decorated.PostRender"}));
  EXPECT_EQ(h.DrawList(), "solid 1,2 3x4 colour=80FF0000\n");
  // Hidden: nothing of it runs.
  w->SetShow(false);
  h.Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(RenderPassTest, SpriteQuadsFollowTheirWindow) {
  ProbeWindow* a = Top("a", 10, 10, 20, 20);
  Top("b", 40, 10, 20, 20);
  SprImage image;
  image.width = 4;
  image.height = 4;
  ActClip clip;
  a->AddSpriteQuad(0, 0, &image, clip, 1.0f, 0.0f, 0xFF123456u, nullptr, 1.0f);
  EXPECT_EQ(a->QueuedSpriteQuads(), 1u);
  h.Frame();
  EXPECT_EQ(h.DrawList(),
            "surface 10,10 20x20 colour=FFFFFFFF surface\n"
            "prim 10.5,10.5 3x3 colour=FF123456 sprite\n"
            "surface 40,10 20x20 colour=FFFFFFFF surface\n");
  EXPECT_EQ(a->QueuedSpriteQuads(), 0u);
}

TEST_F(RenderPassTest, WallpaperIsMadeOnceAndDrawnCentred) {
  uiharness::SyntheticBitmap big(64, 48, [](int, int) { return 0xFF00FF00u; });
  uiharness::SyntheticBitmap small(8, 8, [](int, int) { return 0xFFFF0000u; });
  m.SetScreenSize(600, 440);
  m.SetWallpaper(&big);
  ASSERT_TRUE(m.HasWallpaper());
  m.SetWallpaper(&small);  // copied into the same surface
  h.Frame();
  EXPECT_EQ(h.DrawList(), "wallpaper 20,20 600x440 colour=FFFFFFFF wallpaper\n");
  EXPECT_EQ(h.Picture().At(30, 30) & 0xFFFFFF, 0xFF0000u);   // the small picture's corner
  EXPECT_EQ(h.Picture().At(300, 200) & 0xFFFFFF, 0x00FF00u);  // the first picture beyond it
  // A picture larger than the surface fills it with its top-left part.
  uiharness::SyntheticBitmap larger(100, 100, [](int, int) { return 0xFF0000FFu; });
  m.SetWallpaper(&larger);
  h.Frame();
  EXPECT_EQ(h.Picture().At(300, 200) & 0xFFFFFF, 0x0000FFu);
  m.SetWallpaper(nullptr);
  EXPECT_FALSE(m.HasWallpaper());
  h.Frame();
  EXPECT_EQ(h.DrawList(), "");
}

TEST_F(RenderPassTest, NoticeArtPartsAreSelectedAndDragged) {
  const std::string ui = "유저인터페이스\\";
  h.Screen().AddImage(ui + "T_GameGrade.tga", 100, 50, std::vector<uint32_t>(5000, 0xFFFFFFFFu));
  for (int k = 1; k <= 4; ++k)
    h.Screen().AddImage(ui + "T_테입" + std::to_string(k) + ".tga", 4, 4, std::vector<uint32_t>(16, 0xFF0000FFu));
  m.SetScreenSize(800, 600);  // quarter width q = 200, third height t = 200
  CMouse mouse;
  auto frame = [&](int x, int y, int state, int dx = 0, int dy = 0) {
    mouse.x = x, mouse.y = y, mouse.leftState = state, mouse.dx = dx, mouse.dy = dy;
    h.Screen().BeginFrame();
    m.DrawGameGradeNotice(mouse);
  };
  auto footerShown = [&] {
    h.Screen().BeginFrame();
    m.DrawLoginFooterText();
    return !h.DrawList().empty();
  };
  // The grade image sits at the top right: 800 - 100 - 10, 10.
  frame(0, 0, CMouse::kUp);
  EXPECT_NE(h.DrawList().find("image 690,10 100x50"), std::string::npos) << h.DrawList();
  // A press on the grade image selects it; dragging moves it.
  frame(720, 30, CMouse::kPressed);
  frame(730, 40, CMouse::kHeld, 10, 10);
  frame(730, 40, CMouse::kUp);
  EXPECT_NE(h.DrawList().find("image 700,20 100x50"), std::string::npos) << h.DrawList();
  // The tape strip (rows 2.7t to 3t) is tested last and wins; it moves only
  // while its offset stays 0 or more. Its top decides the footer: shown when
  // top + 80 reaches the screen height.
  EXPECT_FALSE(footerShown());  // top 500
  frame(700, 560, CMouse::kPressed);
  frame(700, 550, CMouse::kHeld, 0, -10);
  EXPECT_NE(h.DrawList().find("image 0,500 200x100"), std::string::npos) << h.DrawList();
  frame(700, 569, CMouse::kHeld, 0, 19);
  EXPECT_NE(h.DrawList().find("image 0,519 200x100"), std::string::npos) << h.DrawList();
  EXPECT_FALSE(footerShown());  // top 519
  frame(700, 570, CMouse::kHeld, 0, 1);
  EXPECT_NE(h.DrawList().find("image 0,520 200x100"), std::string::npos) << h.DrawList();
  EXPECT_TRUE(footerShown());  // top 520
}

}  // namespace
}  // namespace uitest
