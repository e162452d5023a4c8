// Frames shown in a real window of an X server (the test program's own Xvfb,
// through SDL's x11 driver and Mesa's GLX): what the window shows is read
// back from the X server itself, so a frame shown by copying only what
// changed is checked where the player sees it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <memory>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "VirtualDisplay.h"
#include "platform/gfx/GfxCore.h"
#include "platform/gfx/GlHostWindow.h"
#include "platform/input/Window.h"

using namespace platform;
using namespace platform::gfx;

namespace {

constexpr int kW = 160, kH = 120;

struct Vertex {
  float x, y, z, rhw;
  uint32_t diffuse;
};

// A frame: a dark ground, a square of 20 x 20 at x, and a corner mark.
struct Frame {
  float squareX = 20;
  uint32_t squareColour = 0xFFFF0000u;
  uint32_t cornerColour = 0xFF00FF00u;
};

void Fill(Core& core, float x, float y, float w, float h, uint32_t colour) {
  const Vertex q[4] = {{x, y, 0.5f, 1, colour}, {x + w, y, 0.5f, 1, colour},
                       {x, y + h, 0.5f, 1, colour}, {x + w, y + h, 0.5f, 1, colour}};
  core.SetVertexFormat(kFvfXyzRhw | kFvfDiffuse);
  ASSERT_TRUE(core.DrawPrimitive(kPrimTriangleStrip, 2, q, sizeof(Vertex)));
}

void Draw(Core& core, const Frame& f) {
  core.Clear(kClearTarget | kClearZBuffer, 0xFF102030u, 1.0f, 0);
  core.SetRenderState(kRsZEnable, 0);
  core.SetRenderState(kRsAlphaBlendEnable, 0);
  core.SetTexture(0, nullptr);
  Fill(core, f.squareX, 40, 20, 20, f.squareColour);
  Fill(core, 140, 100, 10, 10, f.cornerColour);
}

// The colour the window shows at (x, y), top row 0, as the X server holds it.
class WindowPixels {
 public:
  explicit WindowPixels(void* sdlWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) && info.subsystem == SDL_SYSWM_X11) {
      display_ = info.info.x11.display;
      window_ = info.info.x11.window;
    }
  }
  bool Read(int width = kW, int height = kH) {
    if (!display_) return false;
    XSync(display_, False);
    image_.reset(XGetImage(display_, window_, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                           AllPlanes, ZPixmap));
    return image_ != nullptr;
  }
  uint32_t At(int x, int y) const { return 0xFF000000u | uint32_t(XGetPixel(image_.get(), x, y) & 0xFFFFFF); }

 private:
  struct Destroy {
    void operator()(XImage* image) const { XDestroyImage(image); }
  };
  Display* display_ = nullptr;
  ::Window window_ = 0;
  std::unique_ptr<XImage, Destroy> image_;
};

TEST(GfxWindowCopyTest, OnAnXServerAChangedFrameCopiesOnlyWhatChangedAndTheWindowShowsItWhole) {
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  if (!display.Ready()) GTEST_SKIP() << display.Why();
  testsupport::ScopedEnv x11("SDL_VIDEODRIVER", "x11");
  QuitVideo();
  std::string error;
  auto window = GlHostWindow::Create(kW, kH, true, &error);
  ASSERT_NE(window, nullptr) << error;
  auto core = Core::Create(window->Handle(), &error);
  ASSERT_NE(core, nullptr) << error;
  WindowPixels pixels(window->Handle());
  // Frames are kept from the frame after this one on.
  core->SetKeepFrames(true);
  Draw(*core, Frame{.squareX = 100});
  ASSERT_TRUE(core->Present());

  struct Step {
    const char* name;
    Frame frame;
    bool forget;          // the window lost its picture before this frame
    uint64_t maxCopied;   // pixels copied into the window at most
  };
  const uint64_t whole = uint64_t(kW) * kH;
  const Step steps[] = {
      {"the first frame", {}, false, whole},
      {"the same frame", {}, false, 0},
      {"the square moves", {.squareX = 60}, false, 2 * 30 * 30},
      {"the corner's colour", {.squareX = 60, .cornerColour = 0xFF0000FFu}, false, 20 * 20},
      {"the window lost its picture", {.squareX = 60, .cornerColour = 0xFF0000FFu}, true, whole},
      {"the square moves back", {.cornerColour = 0xFF0000FFu}, false, 2 * 30 * 30},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.forget) core->ForgetKeptFrame();
    const uint64_t before = core->Stats().pixelsShown;
    Draw(*core, s.frame);
    ASSERT_TRUE(core->Present());
    const uint64_t copied = core->Stats().pixelsShown - before;
    EXPECT_LE(copied, s.maxCopied);
    if (s.maxCopied == whole) {
      EXPECT_EQ(copied, whole);
    }
    // What the X server shows is the whole frame: the square where it is
    // now and the ground where it was, the corner in its colour.
    ASSERT_TRUE(pixels.Read());
    const int x = int(s.frame.squareX);
    EXPECT_EQ(pixels.At(x + 10, 50), s.frame.squareColour);
    for (const int other : {20, 60}) {
      if (other != x) {
        EXPECT_EQ(pixels.At(other + 10, 50), 0xFF102030u) << "at x " << other;
      }
    }
    EXPECT_EQ(pixels.At(145, 105), s.frame.cornerColour);
    EXPECT_EQ(pixels.At(5, 5), 0xFF102030u);
  }
}

// The X server's refusals of requests (the default handler ends the program).
std::vector<std::string> g_xErrors;
int RecordXError(Display* display, XErrorEvent* event) {
  char text[256] = {};
  XGetErrorText(display, event->error_code, text, sizeof text);
  g_xErrors.push_back(std::string(text) + " (request " + std::to_string(event->request_code) + "." +
                      std::to_string(event->minor_code) + ")");
  return 0;
}

TEST(GfxWindowCopyTest, AWindowThatGrowsOrShrinksShowsTheWholeFrameAtItsNewSize) {
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  if (!display.Ready()) GTEST_SKIP() << display.Why();
  testsupport::ScopedEnv x11("SDL_VIDEODRIVER", "x11");
  QuitVideo();
  std::string error;
  auto window = GlHostWindow::Create(kW, kH, true, &error);
  ASSERT_NE(window, nullptr) << error;
  auto core = Core::Create(window->Handle(), &error);
  ASSERT_NE(core, nullptr) << error;
  g_xErrors.clear();
  auto* previous = XSetErrorHandler(&RecordXError);
  WindowPixels pixels(window->Handle());
  SDL_Window* sdl = static_cast<SDL_Window*>(window->Handle());
  core->SetKeepFrames(true);
  Draw(*core, Frame{});
  ASSERT_TRUE(core->Present());

  // The frame (of the back buffer's size) is stretched over the window: the
  // square's middle and the corner mark land at the same fraction of it.
  struct Step {
    const char* name;
    int width, height;
    Frame frame;
  };
  const Step steps[] = {
      {"twice as large (a whole screen)", 2 * kW, 2 * kH, {.squareX = 60}},
      {"the same frame again", 2 * kW, 2 * kH, {.squareX = 60}},
      {"back to its own size", kW, kH, {.squareX = 100}},
      {"only wider", kW + 80, kH, {.squareX = 20}},
      {"only lower", kW, kH + 60, {.squareX = 60, .cornerColour = 0xFF0000FFu}},
      {"its own size, a frame that changed little", kW, kH, {.squareX = 60}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    SDL_SetWindowSize(sdl, s.width, s.height);
    int w = 0, h = 0;
    for (int i = 0; i < 200 && (w != s.width || h != s.height); ++i) {
      SDL_PumpEvents();
      SDL_GL_GetDrawableSize(sdl, &w, &h);
      if (w != s.width || h != s.height) SDL_Delay(5);
    }
    ASSERT_EQ(w, s.width);
    ASSERT_EQ(h, s.height);
    Draw(*core, s.frame);
    ASSERT_TRUE(core->Present());
    ASSERT_TRUE(pixels.Read(w, h));
    EXPECT_EQ(g_xErrors, std::vector<std::string>{});
    auto at = [&](float x, float y) { return pixels.At(int(x * w / kW), int(y * h / kH)); };
    EXPECT_EQ(at(s.frame.squareX + 10, 50), s.frame.squareColour);
    for (const float other : {20.0f, 60.0f, 100.0f}) {
      if (other != s.frame.squareX) {
        EXPECT_EQ(at(other + 10, 50), 0xFF102030u) << "at x " << other;
      }
    }
    EXPECT_EQ(at(145, 105), s.frame.cornerColour);
    EXPECT_EQ(at(5, 5), 0xFF102030u);
    EXPECT_EQ(at(5, kH - 5), 0xFF102030u);
    EXPECT_EQ(at(kW - 5, kH - 5), 0xFF102030u);
  }
  XSetErrorHandler(previous);
}

}  // namespace
