// The place of the game window from one start to the next, in a framed window
// of an X server of the test's own (Xvfb) with a window manager (Openbox):
// the client saves where the window stands when it ends and the next start
// makes it there again, so that its client area comes back to the same
// place start after start; a window switched to the whole screen (Alt+Enter)
// when the client ends keeps the place it had before.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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

struct Start {
  const char* name;
  bool wholeScreenAtTheEnd;  // Alt+Enter before the client ends
};

struct Seen {
  std::string note = "(not run)";
  XServerView::Geometry client;  // the client area once the window manager framed it
};

TEST(ClientWindowPlaceRunTest, TheWindowComesBackWhereItStoodStartAfterStart) {
  if (const std::string why = localrun::DesktopRunMissing(); !why.empty()) GTEST_SKIP() << why;
  testsupport::DesktopWindowManager windowManager;
  if (!windowManager.Ready()) GTEST_SKIP() << windowManager.Why();
  ASSERT_FALSE(localrun::SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  // One settings file and one user folder for every start.
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT);
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  LocalServerRunEnv x11("SDL_VIDEODRIVER", "x11");
  LocalServerRunEnv render("TIRNAVEL_RENDER", "none");
  XServerView view;
  ASSERT_TRUE(view.Open());

  const Start starts[] = {
      {"the first start (centred)", false},
      {"the second start", false},
      {"the third start, ended on the whole screen", true},
      {"the fourth start", false},
      {"the fifth start", false},
  };
  std::vector<Seen> seen;
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    Client client;
    LocalServerRunPerson person(client);
    Seen s;
    std::thread personThread([&] {
      auto done = [&](const std::string& text) {
        s.note = text;
        platform::RequestTermination();
      };
      if (!person.ReachTheLoginWindow()) return done("no login window");
      const uint64_t window =
          person.OnMain([&] { return client.GetShell().mainWindow.Window()->X11Handle(); }).value_or(0);
      if (window == 0) return done("no X window");
      // The window manager frames the window: its place settles.
      XServerView::Geometry last = view.Of(window);
      for (int steady = 0, tries = 0; steady < 10 && tries < 300; ++tries) {
        std::this_thread::sleep_for(20ms);
        const XServerView::Geometry now = view.Of(window);
        steady = now.x == last.x && now.y == last.y && now.width > 0 ? steady + 1 : 0;
        last = now;
      }
      person.Frames(5);
      s.client = view.Of(window);
      if (start.wholeScreenAtTheEnd) {
        std::system(("timeout 10 xdotool windowfocus --sync " + std::to_string(window) +
                     " key alt+Return >/dev/null 2>&1").c_str());
        const bool whole = person.WaitFor([&] { return view.Of(window).width == view.ScreenWidth(); }, 10s);
        person.Frames(10);
        if (!whole) return done("the window did not go to the whole screen");
      }
      done("");
    });
    EXPECT_EQ(localrun::RunUntilThePersonEnds(client, personThread), 0);
    seen.push_back(s);
  }

  ASSERT_EQ(seen.size(), std::size(starts));
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(starts[i].name);
    EXPECT_EQ(seen[i].note, "");
    EXPECT_EQ(seen[i].client.width, 1024);
    EXPECT_EQ(seen[i].client.height, 768);
    EXPECT_EQ(seen[i].client.x, seen[0].client.x);
    EXPECT_EQ(seen[i].client.y, seen[0].client.y);
  }
  // The first start stands in the middle of the screen (its frame around it).
  EXPECT_NEAR(seen[0].client.x, (view.ScreenWidth() - 1024) / 2, 40);
  EXPECT_NEAR(seen[0].client.y, (view.ScreenHeight() - 768) / 2, 40);
}

}  // namespace
