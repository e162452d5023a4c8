// The whole client on its real renderer (OpenGL on Mesa, GLX) in a framed
// window of an X server of the test's own (Xvfb) with a window manager
// (Openbox), as a person plays it on a desktop: Alt+Enter, pressed with the X
// server's own key events (xdotool), switches the 1024 x 768 window to the
// whole screen and back, on the login window and on the map, and after each
// switch the client goes on drawing frames that fill the window at its new
// size.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DesktopWindowManager.h"
#include "LocalServerRun.h"
#include "VirtualDisplay.h"
#include "XServerView.h"

namespace {

using namespace std::chrono_literals;
using localrun::LocalServerRunEnv;
using localrun::LocalServerRunPerson;
using localrun::LocalServerRunSetup;
using testsupport::XServerView;

bool Xdo(const std::string& args) {
  return std::system(("timeout 10 xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

// A frame fills the window when each of its sixteen tiles holds the picture:
// pixels that are not all of one colour (a window the frame did not reach
// keeps the one colour the X server cleared it to, or nothing).
std::string TilesNotDrawn(const std::vector<uint32_t>& pixels, int width, int height) {
  std::string missing;
  for (int ty = 0; ty < 4; ++ty) {
    for (int tx = 0; tx < 4; ++tx) {
      const int x0 = tx * width / 4, y0 = ty * height / 4;
      const uint32_t first = pixels[static_cast<size_t>(y0) * static_cast<size_t>(width) + static_cast<size_t>(x0)];
      bool varied = false;
      for (int y = y0; y < (ty + 1) * height / 4 && !varied; y += 3)
        for (int x = x0; x < (tx + 1) * width / 4 && !varied; x += 3)
          varied = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != first;
      if (!varied) missing += " (" + std::to_string(tx) + "," + std::to_string(ty) + ")";
    }
  }
  return missing;
}

struct Switch {
  std::string where;          // "login window, full screen", ...
  XServerView::Geometry geometry;   // the window after the switch
  int framesAfter = 0;        // frames the client drew after the window took its size
  std::string tilesNotDrawn = "(not read)";
};

TEST(ClientFullScreenSwitchRunTest, AltEnterSwitchesToTheWholeScreenAndBackAndFramesGoOn) {
  if (const std::string why = localrun::DesktopRunMissing(); !why.empty()) GTEST_SKIP() << why;
  testsupport::DesktopWindowManager windowManager;
  if (!windowManager.Ready()) GTEST_SKIP() << windowManager.Why();
  ASSERT_FALSE(localrun::SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT);
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  // A real window on the X server, drawn by the real renderer.
  LocalServerRunEnv x11("SDL_VIDEODRIVER", "x11");
  LocalServerRunEnv render("TIRNAVEL_RENDER", nullptr);
  XServerView view;
  ASSERT_TRUE(view.Open());
  const XServerView::Geometry screen{0, 0, view.ScreenWidth(), view.ScreenHeight()};
  ASSERT_GT(screen.width, 1024);
  ASSERT_GT(screen.height, 768);
  XServerView::StartRecordingErrors();
  Client client;
  LocalServerRunPerson person(client);
  std::vector<Switch> switches;
  std::string note;

  std::thread personThread([&] {
    auto done = [&](const std::string& text) {
      note = text;
      platform::RequestTermination();
    };
    if (!person.ReachTheLoginWindow()) return done("no login window");
    const auto handle = person.OnMain([&] { return client.GetShell().mainWindow.Window()->X11Handle(); });
    if (!handle || *handle == 0) return done("no X window");
    const uint64_t window = *handle;
    auto frames = [&] {
      return person.OnMain([&] {
               CRenderer* r = client.Render().Renderer();
               return r ? r->FrameCount() : -1;
             })
          .value_or(-1);
    };
    // Alt+Enter, then the wait for the window to take the size, and for
    // frames drawn at it.
    auto press = [&](const std::string& where, const XServerView::Geometry& wanted) {
      Switch s;
      s.where = where;
      Xdo("windowfocus --sync " + std::to_string(window));
      person.Frames(3);
      Xdo("key alt+Return");
      const auto deadline = std::chrono::steady_clock::now() + 10s;
      while (std::chrono::steady_clock::now() < deadline) {
        s.geometry = view.Of(window);
        if (s.geometry.width == wanted.width && s.geometry.height == wanted.height) break;
        std::this_thread::sleep_for(20ms);
      }
      const int before = frames();
      person.Frames(30);
      std::this_thread::sleep_for(300ms);
      person.Frames(10);
      const int after = frames();
      s.framesAfter = before >= 0 && after >= 0 ? after - before : -1;
      if (s.geometry.width > 0 && s.geometry.height > 0) {
        const std::vector<uint32_t> pixels = view.Pixels(window, s.geometry.width, s.geometry.height);
        if (!pixels.empty()) s.tilesNotDrawn = TilesNotDrawn(pixels, s.geometry.width, s.geometry.height);
      }
      switches.push_back(s);
    };
    const XServerView::Geometry windowed{0, 0, 1024, 768};
    press("the login window, to the whole screen", screen);
    press("the login window, back", windowed);
    press("the login window, to the whole screen again", screen);
    press("the login window, back again", windowed);
    if (const char* failed = person.EnterTheMap()) return done(failed);
    person.Frames(20);
    press("the map, to the whole screen", screen);
    press("the map, back", windowed);
    done("");
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);
  const std::vector<std::string> refused = XServerView::StopRecordingErrors();

  EXPECT_EQ(code, 0);
  EXPECT_EQ(note, "");
  EXPECT_EQ(refused.size(), 0u) << "requests the X server refused, the first: " << (refused.empty() ? "" : refused[0]);
  ASSERT_EQ(switches.size(), 6u);
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.where);
    const bool whole = s.where.find("whole screen") != std::string::npos;
    if (whole) {
      EXPECT_EQ(s.geometry.x, 0);
      EXPECT_EQ(s.geometry.y, 0);
      EXPECT_EQ(s.geometry.width, screen.width);
      EXPECT_EQ(s.geometry.height, screen.height);
    } else {
      EXPECT_EQ(s.geometry.width, 1024);
      EXPECT_EQ(s.geometry.height, 768);
    }
    EXPECT_GT(s.framesAfter, 20);
    EXPECT_EQ(s.tilesNotDrawn, "") << "tiles of the window no frame reached";
  }
}

}  // namespace
