// The pump with the desktop's input method spoken to directly, in a real
// window of an X server of the test's own (Xvfb) with the X server's own key
// events (xdotool):
// - an IBus daemon of the test's own with its Hangul engine, found as on a
//   desktop, through the address file of the display, with a session bus
//   beside it: there SDL's own IBus support would find it too, and the keys
//   would reach the method twice;
// - a Fcitx 5 daemon of the test's own with its Pinyin engine, alone on a
//   session bus, with nothing in the environment naming it: the method that
//   answers is the one spoken to.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ScopedEnv.h"
#include "FcitxDaemon.h"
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

// A real window whose procedure records what it sees, pumped for a while
// after each xdotool command.
class TypingWindow {
 public:
  TypingWindow() {
    Window::Options options;
    options.titleUtf8 = "ime";
    options.width = 200;
    options.height = 100;
    options.openGl = false;
    window_ = Window::Create(options, [this](Window&, uint32_t message, uintptr_t wParam, intptr_t lParam) {
      seen.messages.push_back({nullptr, message, wParam, lParam});
      if (message == WM_IME_COMPOSITION && (lParam & GCS_COMPSTR)) seen.lastComposition = ImeCompositionString();
      if (message == WM_IME_COMPOSITION && (lParam & GCS_RESULTSTR)) seen.result = ImeResultString();
      if (message == WM_IME_NOTIFY && wParam == IMN_OPENCANDIDATE) seen.opened = ImeCandidateList();
      if (message == WM_IME_NOTIFY && wParam == IMN_CHANGECANDIDATE) seen.changed = ImeCandidateList();
      if (message == WM_IME_NOTIFY && wParam == IMN_CLOSECANDIDATE) seen.closed = ImeCandidateList().items.empty();
      return intptr_t(0);
    });
  }
  ~TypingWindow() {
    window_.reset();
    QuitVideo();
    ClearWindowMessages();
  }
  bool Open() const { return window_ != nullptr; }
  void Pump(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
      WindowMessage m;
      while (PeekWindowMessage(m, window_.get())) {
        seen.peeked.push_back(m);
        DispatchWindowMessage(m);
      }
      std::this_thread::sleep_for(5ms);
    }
  }
  void Keys(const std::string& args) {
    Xdo(args);
    Pump(300ms);
  }
  void Focus() { Keys("windowfocus --sync " + std::to_string(window_->X11Handle())); }
  // The keys pressed since message `from` of the queue that the method took
  // (the real key of each VK_PROCESSKEY), whether one of them typed a
  // character, and whether a composition started before the first of them.
  struct Typing {
    std::vector<uint32_t> processed;
    bool typedChars = false;
    bool startBeforeKey = false;
  };
  Typing TypedSince(size_t from) const {
    Typing t;
    for (size_t i = from; i < seen.peeked.size(); ++i) {
      const WindowMessage& m = seen.peeked[i];
      if (m.message == WM_KEYDOWN && m.wParam == VK_PROCESSKEY) t.processed.push_back(m.imeVirtualKey);
      if (m.message == WM_IME_STARTCOMPOSITION && t.processed.empty()) t.startBeforeKey = true;
      if (m.message == WM_CHAR) t.typedChars = true;
    }
    return t;
  }
  // The characters the procedure got since its message `from`.
  std::vector<uintptr_t> CharsSince(size_t from) const {
    std::vector<uintptr_t> chars;
    for (size_t i = from; i < seen.messages.size(); ++i)
      if (seen.messages[i].message == WM_CHAR) chars.push_back(seen.messages[i].wParam);
    return chars;
  }

  Seen seen;

 private:
  std::unique_ptr<Window> window_;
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

  TypingWindow typing;
  ASSERT_TRUE(typing.Open());
  Seen& seen = typing.seen;
  auto keys = [&](const std::string& args) { typing.Keys(args); };
  typing.Focus();
  ASSERT_TRUE(daemon.UseEngine("hangul")) << "the daemon did not take the Hangul engine";
  typing.Pump(200ms);

  keys("key shift+space");
  const size_t typingStarts = seen.peeked.size();
  keys("type --delay 80 gks");
  // Each letter is the method's: a VK_PROCESSKEY with the real key, no
  // character of its own.
  // The key comes before the composition it starts.
  const TypingWindow::Typing typed = typing.TypedSince(typingStarts);
  EXPECT_FALSE(typed.startBeforeKey) << "the composition started before the key that starts it";
  EXPECT_EQ(typed.processed, (std::vector<uint32_t>{'G', 'K', 'S'}));
  EXPECT_FALSE(typed.typedChars);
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
  EXPECT_EQ(typing.CharsSince(latinStarts), std::vector<uintptr_t>{'a'});
}

TEST(InputMethodTest, FcitxsPinyinPagesAndCandidatesComeAsImeMessages) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  if (const std::string missing = testsupport::FcitxDaemon::Missing(); !missing.empty())
    GTEST_SKIP() << missing << " (scripts/install-deps.sh installs it)";
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  if (!display.Ready()) GTEST_SKIP() << display.Why();
  testsupport::TempDir dir;
  testsupport::FcitxDaemon daemon(dir);
  if (!daemon.Ready()) GTEST_SKIP() << "the Fcitx 5 daemon cannot start here: " << daemon.Log();
  // No IBus daemon answers; nothing names a method.
  const std::string noIbus = "unix:path=" + dir.Join("no-ibus-here");
  ScopedEnv noAddress("IBUS_ADDRESS", noIbus.c_str());
  ScopedEnv noSdlModule("SDL_IM_MODULE", nullptr);
  ScopedEnv noGtkModule("GTK_IM_MODULE", nullptr);
  ScopedEnv noModifiers("XMODIFIERS", nullptr);
  ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", daemon.SessionBus().c_str());
  ScopedEnv x11("SDL_VIDEODRIVER", "x11");
  QuitVideo();
  ASSERT_TRUE(InitVideo());
  ASSERT_TRUE(InputMethodConnected()) << "the pump did not reach the daemon";
  EXPECT_EQ(InputMethodIbusAddress(), "") << "the method spoken to is not Fcitx";

  TypingWindow typing;
  ASSERT_TRUE(typing.Open());
  Seen& seen = typing.seen;
  auto keys = [&](const std::string& args) { typing.Keys(args); };
  typing.Focus();
  // The method's trigger key: from the US keyboard to Pinyin.
  keys("key ctrl+space");
  ASSERT_EQ(daemon.CurrentInputMethod(), "pinyin") << "Ctrl+Space did not reach the method";

  const size_t typingStarts = seen.peeked.size();
  keys("type --delay 80 ni");
  const TypingWindow::Typing typed = typing.TypedSince(typingStarts);
  EXPECT_FALSE(typed.startBeforeKey) << "the composition started before the key that starts it";
  EXPECT_EQ(typed.processed, (std::vector<uint32_t>{'N', 'I'}));
  EXPECT_FALSE(typed.typedChars);
  EXPECT_EQ(seen.lastComposition, u"ni");
  // The engine's first page of seven for the syllable.
  ASSERT_EQ(seen.opened.items.size(), 7u) << "no candidate list opened";
  EXPECT_EQ(seen.opened.items[0], u"你");
  EXPECT_EQ(seen.opened.items[2], u"拟");
  EXPECT_EQ(seen.opened.items[3], u"泥");
  EXPECT_EQ(seen.opened.selection, 0);
  EXPECT_EQ(seen.opened.pageSize, 7);
  // Its next page follows the first; back again, the list keeps both.
  keys("key equal");
  ASSERT_EQ(seen.changed.items.size(), 14u) << "the next page did not come";
  EXPECT_EQ(seen.changed.items[7], u"腻");
  EXPECT_EQ(seen.changed.selection, 7);
  keys("key minus");
  EXPECT_EQ(seen.changed.items.size(), 14u);
  EXPECT_EQ(seen.changed.selection, 0);
  // Tab moves the selection; Space types the selected candidate.
  keys("key Tab");
  keys("key Tab");
  EXPECT_EQ(seen.changed.selection, 2);
  keys("key space");
  EXPECT_EQ(seen.result, u"拟");
  EXPECT_TRUE(seen.closed) << "the candidate list did not close with the commit";
  EXPECT_EQ(ImeCompositionString(), u"") << "the composition stayed after the commit";

  // Back on the US keyboard, a letter is the program's again.
  keys("key ctrl+space");
  const size_t latinStarts = seen.messages.size();
  keys("type a");
  EXPECT_EQ(typing.CharsSince(latinStarts), std::vector<uintptr_t>{'a'});

  // The method quits: the pump learns it, and the keys type through SDL.
  daemon.Exit();
  for (int i = 0; i < 30 && InputMethodConnected(); ++i) typing.Pump(100ms);
  EXPECT_FALSE(InputMethodConnected()) << "the pump did not learn that the method went away";
  const size_t goneStarts = seen.messages.size();
  keys("type b");
  EXPECT_EQ(typing.CharsSince(goneStarts), std::vector<uintptr_t>{'b'});
}

}  // namespace
