// The pump with the desktop's input method spoken to directly: an IBus daemon
// of the test's own with its Hangul engine, a real window of an X server of
// the test's own (Xvfb) and the X server's own key events (xdotool). The
// daemon is found as on a desktop, through the address file of the display,
// with a session bus beside it: there SDL's own IBus support would find it
// too, and the keys would reach the method twice.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ScopedEnv.h"
#include "IbusDaemon.h"
#include "TempDir.h"
#include "VirtualDisplay.h"
#include "platform/input/EventPump.h"
#include "platform/input/Window.h"
#include "platform/text/CodePage.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;

bool Xdo(const std::string& args) {
  return std::system(("timeout 10 xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

using testsupport::ScopedEnv;

// What the window's procedure saw, with the input method's strings as they
// were when each message was handled.
struct Seen {
  // As taken off the queue (with the real key of a VK_PROCESSKEY), and as
  // the procedure got them.
  std::vector<WindowMessage> peeked;
  std::vector<WindowMessage> messages;
  std::u16string lastComposition;
  std::u16string result;
  ImeCandidates opened;
  ImeCandidates changed;
  bool closed = false;
};

TEST(InputMethodTest, TheEnginesCompositionCandidatesAndCommitComeAsImeMessages) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  if (const std::string missing = testsupport::IbusDaemon::Missing(); !missing.empty())
    GTEST_SKIP() << missing << " (scripts/install-deps.sh installs it)";
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  if (!display.Ready()) GTEST_SKIP() << display.Why();
  testsupport::TempDir dir;
  testsupport::IbusDaemon daemon(dir);
  if (!daemon.Ready()) GTEST_SKIP() << "the IBus daemon cannot start here: " << daemon.Log();
  ScopedEnv noAddress("IBUS_ADDRESS", nullptr);
  ScopedEnv config("XDG_CONFIG_HOME", daemon.ConfigHome().c_str());
  // A session bus as a desktop's programs have: SDL's own IBus support needs
  // one to start.
  ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", daemon.SessionBus().c_str());
  ScopedEnv x11("SDL_VIDEODRIVER", "x11");
  QuitVideo();
  ASSERT_TRUE(InitVideo());
  ASSERT_TRUE(InputMethodConnected()) << "the pump did not reach the daemon";

  Seen seen;
  Window::Options options;
  options.titleUtf8 = "ime";
  options.width = 200;
  options.height = 100;
  options.openGl = false;
  auto window = Window::Create(options, [&](Window&, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    seen.messages.push_back({nullptr, message, wParam, lParam});
    if (message == WM_IME_COMPOSITION && (lParam & GCS_COMPSTR)) seen.lastComposition = ImeCompositionString();
    if (message == WM_IME_COMPOSITION && (lParam & GCS_RESULTSTR)) seen.result = ImeResultString();
    if (message == WM_IME_NOTIFY && wParam == IMN_OPENCANDIDATE) seen.opened = ImeCandidateList();
    if (message == WM_IME_NOTIFY && wParam == IMN_CHANGECANDIDATE) seen.changed = ImeCandidateList();
    if (message == WM_IME_NOTIFY && wParam == IMN_CLOSECANDIDATE) seen.closed = ImeCandidateList().items.empty();
    return intptr_t(0);
  });
  ASSERT_NE(window, nullptr);
  auto pump = [&](std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
      WindowMessage m;
      while (PeekWindowMessage(m, window.get())) {
        seen.peeked.push_back(m);
        DispatchWindowMessage(m);
      }
      std::this_thread::sleep_for(5ms);
    }
  };
  auto keys = [&](const std::string& args) {
    Xdo(args);
    pump(300ms);
  };
  keys("windowfocus --sync " + std::to_string(window->X11Handle()));
  ASSERT_TRUE(daemon.UseEngine("hangul")) << "the daemon did not take the Hangul engine";
  pump(200ms);

  keys("key shift+space");
  const size_t typingStarts = seen.peeked.size();
  keys("type --delay 80 gks");
  // Each letter is the method's: a VK_PROCESSKEY with the real key, no
  // character of its own.
  // The key comes before the composition it starts.
  std::vector<uint32_t> processed;
  bool typedChars = false;
  bool startBeforeKey = false;
  for (size_t i = typingStarts; i < seen.peeked.size(); ++i) {
    const WindowMessage& m = seen.peeked[i];
    if (m.message == WM_KEYDOWN && m.wParam == VK_PROCESSKEY) processed.push_back(m.imeVirtualKey);
    if (m.message == WM_IME_STARTCOMPOSITION && processed.empty()) startBeforeKey = true;
    if (m.message == WM_CHAR) typedChars = true;
  }
  EXPECT_FALSE(startBeforeKey) << "the composition started before the key that starts it";
  EXPECT_EQ(processed, (std::vector<uint32_t>{'G', 'K', 'S'}));
  EXPECT_FALSE(typedChars);
  EXPECT_EQ(seen.lastComposition, u"한");
  keys("key F9");
  ASSERT_GT(seen.opened.items.size(), 9u) << "no candidate list opened";
  EXPECT_EQ(seen.opened.items[0], u"韓");
  EXPECT_EQ(seen.opened.items[1], u"漢");
  EXPECT_EQ(seen.opened.selection, 0);
  EXPECT_EQ(seen.opened.pageSize, 9);
  keys("key Down");
  EXPECT_EQ(seen.changed.selection, 1);
  keys("key Return");
  EXPECT_EQ(seen.result, u"漢");
  EXPECT_TRUE(seen.closed) << "the candidate list did not close with the commit";

  // With the method's Latin mode back, a letter is the program's again.
  keys("key shift+space");
  const size_t latinStarts = seen.messages.size();
  keys("type a");
  std::vector<uintptr_t> chars;
  for (size_t i = latinStarts; i < seen.messages.size(); ++i)
    if (seen.messages[i].message == WM_CHAR) chars.push_back(seen.messages[i].wParam);
  EXPECT_EQ(chars, std::vector<uintptr_t>{'a'});

  window.reset();
  QuitVideo();
  ClearWindowMessages();
}

}  // namespace
