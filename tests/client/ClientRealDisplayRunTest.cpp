// The whole client in a real window of an X server of the test's own (Xvfb),
// played with the X server's own input events (xdotool, through the XTest
// extension) as a person's mouse and keyboard give them, in the sample world
// against the local server:
// - with the option "keep the mouse in the window" on (its default), the
//   pointer is held in the window on the login road, while the player plays
//   on the map, and in the game menu;
// - a click whose press and release come at once (xdotool's click) walks;
// - Alt+E with the chat line focused opens the items and types nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "LocalServerRun.h"
#include "VirtualDisplay.h"
#include "platform/input/EventPump.h"
#include "platform/input/Window.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/manager/WindowId.h"

namespace {

using namespace std::chrono_literals;
using localrun::LocalServerRunEnv;
using localrun::LocalServerRunPerson;
using localrun::LocalServerRunSetup;

bool Recorded(const std::string& path, const std::string& prefix) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

// Runs xdotool on the test's display (bounded: it never waits long).
bool Xdo(const std::string& args) {
  return std::system(("timeout 10 xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

// Where the X server has the pointer.
std::optional<std::pair<int, int>> PointerOnScreen() {
  FILE* out = popen("timeout 10 xdotool getmouselocation --shell 2>/dev/null", "r");
  if (!out) return std::nullopt;
  int x = -1, y = -1;
  char line[128];
  while (std::fgets(line, sizeof line, out)) {
    std::sscanf(line, "X=%d", &x);
    std::sscanf(line, "Y=%d", &y);
  }
  pclose(out);
  if (x < 0 || y < 0) return std::nullopt;
  return std::pair{x, y};
}

bool Inside(const platform::Rect& r, std::pair<int, int> p) {
  return p.first >= r.left && p.first < r.right && p.second >= r.top && p.second < r.bottom;
}

// What the person met, checked once the client has ended.
struct Seen {
  bool heldAtLogin = false;
  bool heldInPlay = false;
  bool heldInTheGameMenu = false;
  bool clickWalked = false;
  bool altEOpenedTheItems = false;
  std::string chatLineAfterAltE = "(not reached)";
  std::string note;
};

TEST(ClientRealDisplayRunTest, PointerClicksAndAltKeysWithTheXServersOwnEvents) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  if (system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  if (!display.Ready()) GTEST_SKIP() << display.Why();
  ASSERT_FALSE(localrun::SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  const std::string record = dir.Join("record.txt");
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT, {"--record", record});
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  // A real window on the X server (the null back end draws nothing in it).
  LocalServerRunEnv x11("SDL_VIDEODRIVER", "x11");
  LocalServerRunEnv render("TIRNAVEL_RENDER", "none");
  Client client;
  LocalServerRunPerson person(client);
  UIWindowMgr& windows = client.WindowManager();
  Seen seen;

  std::thread personThread([&] {
    auto done = [&](const std::string& text) {
      seen.note = text;
      platform::RequestTermination();
    };
    if (!person.ReachTheLoginWindow()) return done("no login window");
    const auto rect = person.OnMain([&] { return client.GetShell().mainWindow.Window()->GetRect(); });
    const auto window = person.OnMain([&] { return client.GetShell().mainWindow.Window()->X11Handle(); });
    if (!rect || !window || *window == 0) return done("no X window");
    const platform::Rect r = *rect;
    // A point of the screen outside the window, and the window's middle.
    const std::pair<int, int> outside = r.right + 10 < 1280 ? std::pair{r.right + 10, r.top + 10}
                                        : r.bottom + 10 < 1024 ? std::pair{r.left + 10, r.bottom + 10}
                                                               : std::pair{std::max(r.left - 10, 0), std::max(r.top - 10, 0)};
    if (Inside(r, outside)) return done("the window covers the screen");
    const std::pair<int, int> middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    auto moveTo = [&](std::pair<int, int> p) {
      Xdo("mousemove --sync " + std::to_string(p.first) + " " + std::to_string(p.second));
      // A confined pointer never arrives: no --sync wait can end there.
      std::this_thread::sleep_for(100ms);
      person.Frames(5);
    };
    auto pointerGoesOut = [&] {
      moveTo(middle);
      Xdo("mousemove " + std::to_string(outside.first) + " " + std::to_string(outside.second));
      std::this_thread::sleep_for(200ms);
      person.Frames(5);
      const auto at = PointerOnScreen();
      return at && !Inside(r, *at);
    };
    moveTo(middle);
    Xdo("windowfocus --sync " + std::to_string(*window));
    person.Frames(10);

    // The login road: the pointer stays in the window.
    person.WaitFor([&] { return client.GetShell().mainWindow.PointerHeld(); }, 3s);
    seen.heldAtLogin = !pointerGoesOut();

    if (const char* failed = person.EnterTheMap()) return done(failed);
    // The tips window that greets the first entry lies over the map.
    if (!person.CloseTheTipsWindow()) return done("the tips window did not come or did not close");
    moveTo(middle);
    Xdo("windowfocus --sync " + std::to_string(*window));
    person.Frames(20);

    // A click with the X server's own press and release, at once: the walk.
    for (int attempt = 0; attempt < 10 && !seen.clickWalked; ++attempt) {
      const auto cell = person.OnMain([&] { return person.ScreenPointOfCell(24, 27); });
      if (!cell || cell->first < 0 || cell->second < 0) return done("no screen point for the cell");
      Xdo("mousemove --sync " + std::to_string(r.left + cell->first) + " " + std::to_string(r.top + cell->second) +
          " click 1");
      const auto deadline = std::chrono::steady_clock::now() + 3s;
      while (!(seen.clickWalked = Recorded(record, "map 035F")) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    }

    // Playing on the map: the pointer stays in the window.
    person.WaitFor([&] { return client.GetShell().mainWindow.PointerHeld(); }, 3s);
    seen.heldInPlay = !pointerGoesOut();

    // Alt+E with a line typed in the focused chat line.
    auto chat = [&] { return dynamic_cast<UINewChatWnd*>(windows.GetWindow(WindowId::Chat)); };
    if (!person.WaitFor([&] { return chat() != nullptr; })) return done("no chat window");
    if (!person.OnMain([&] { return windows.chatInput == 1; }).value_or(false)) Xdo("key Return");
    person.Frames(5);
    person.OnMain([&] {
      windows.SetFocusEdit(chat()->ChatEdit());
      return 0;
    });
    Xdo("type 42");
    person.Frames(5);
    // Alt, E and their releases sent at once (a desktop that delivers them
    // together): the frame that handles E sees them all.
    Xdo("key --delay 0 alt+e");
    seen.altEOpenedTheItems = person.WaitFor([&] { return windows.GetWindow(WindowId::Item) != nullptr; }, 3s);
    person.Frames(5);
    seen.chatLineAfterAltE = person.OnMain([&] {
      UINewChatWnd* wnd = chat();
      return wnd && wnd->ChatEdit() ? std::string(wnd->ChatEdit()->GetText()) : std::string("(no chat line)");
    }).value_or("(no answer)");
    person.OnMain([&] {
      windows.DeleteWindow(WindowId::Item);
      return 0;
    });

    // The game menu (Escape: the first press may only leave the chat line).
    for (int press = 0; press < 3 && !person.OnMain([&] { return windows.GetWindow(WindowId::EscOption) != nullptr; })
                                          .value_or(false);
         ++press) {
      Xdo("key Escape");
      person.Frames(10);
    }
    if (!person.OnMain([&] { return windows.GetWindow(WindowId::EscOption) != nullptr; }).value_or(false))
      return done("no game menu");
    seen.heldInTheGameMenu = !pointerGoesOut();
    done("");
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);

  EXPECT_EQ(code, 0);
  EXPECT_EQ(seen.note, "");
  EXPECT_TRUE(seen.heldAtLogin) << "the pointer left the window on the login screen";
  EXPECT_TRUE(seen.clickWalked) << "a click of the X server did not walk";
  EXPECT_TRUE(seen.heldInPlay) << "the pointer left the window in play";
  EXPECT_TRUE(seen.altEOpenedTheItems) << "Alt+E with the chat line focused opened no items";
  EXPECT_EQ(seen.chatLineAfterAltE, "42");
  EXPECT_TRUE(seen.heldInTheGameMenu) << "the pointer left the window in the game menu";
}

}  // namespace
