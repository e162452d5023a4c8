// Typing into the client's chat line in a real window of an X server of the
// test's own (Xvfb), with the X server's own key events (xdotool):
// - with an IBus daemon of the test's own (on a private bus address, with a
//   fresh configuration folder that tells the address to the programs of the
//   display) and its Hangul engine, the client speaks to
//   the daemon's input context itself: a syllable typed and its Hanja key
//   open the candidate window (51) with the engine's candidates, the Down key
//   moves its selection and Enter types the chosen character;
// - with a Fcitx 5 daemon of the test's own (alone on a session bus of its
//   own, named by XMODIFIERS as a Fcitx desktop names it) and its Pinyin
//   engine, the client speaks to its input context itself and draws its
//   panel: the syllable's candidates fill the candidate window (51), the
//   engine's next page follows the first in it, Tab moves the selection and
//   Space types the chosen character, once (SDL's own Fcitx support, which
//   XMODIFIERS would start, stays off);
// - without any daemon (the address names no bus), the keys type through
//   SDL's text input as they always did;
// - with the layouts "us" and "ru" (setxkbmap) in a multi-charset edition, a
//   key typed in the Russian group arrives in code page 1251 and one typed in
//   the "us" group after it in the edition's Western European page.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ScopedEnv.h"
#include "FcitxDaemon.h"
#include "IbusDaemon.h"
#include "LocalServerRun.h"
#include "VirtualDisplay.h"
#include "platform/input/EventPump.h"
#include "platform/input/Window.h"
#include "platform/text/CodePage.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/ime/UIImeWnds.h"
#include "ui/manager/WindowId.h"

// Xlib last: its macros (None, Success ...) would rename the project's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;
using localrun::LocalServerRunEnv;
using localrun::LocalServerRunPerson;
using localrun::LocalServerRunSetup;

bool Xdo(const std::string& args) {
  return std::system(("timeout 10 xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

bool Installed(const char* command) {
  return std::system((std::string("command -v ") + command + " >/dev/null 2>&1").c_str()) == 0;
}


struct Typed {
  std::string note;
  bool connected = false;
  std::string chatLine = "(not reached)";
};

// Logs in to the map in a real window, focuses the chat line and hands the
// person to `type`; what the chat line holds afterwards comes back.
Typed TypeIntoTheChatLine(const std::function<std::string(LocalServerRunPerson&, Client&)>& type,
                          std::vector<std::string> serverArgs = {}) {
  Typed typed;
  testsupport::TempDir dir;
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT, std::move(serverArgs));
  if (!run.Started()) {
    typed.note = "the local server did not start";
    return typed;
  }
  LocalServerRunEnv x11("SDL_VIDEODRIVER", "x11");
  LocalServerRunEnv render("TIRNAVEL_RENDER", "none");
  Client client;
  LocalServerRunPerson person(client);
  UIWindowMgr& windows = client.WindowManager();
  std::thread personThread([&] {
    auto done = [&](const std::string& text) {
      typed.note = text;
      platform::RequestTermination();
    };
    if (!person.ReachTheLoginWindow()) return done("no login window");
    if (const char* failed = person.LogInToTheMap()) return done(failed);
    const auto window = person.OnMain([&] { return client.GetShell().mainWindow.Window()->X11Handle(); });
    if (!window || *window == 0) return done("no X window");
    typed.connected = person.OnMain([] { return platform::InputMethodConnected(); }).value_or(false);
    auto chat = [&] { return dynamic_cast<UINewChatWnd*>(windows.GetWindow(WindowId::Chat)); };
    if (!person.WaitFor([&] { return chat() != nullptr; })) return done("no chat window");
    Xdo("windowfocus --sync " + std::to_string(*window));
    person.Frames(10);
    if (!person.OnMain([&] { return windows.chatInput == 1; }).value_or(false)) Xdo("key Return");
    person.Frames(5);
    person.OnMain([&] {
      windows.SetFocusEdit(chat()->ChatEdit());
      return 0;
    });
    person.Frames(5);
    const std::string failed = type(person, client);
    if (!failed.empty()) return done(failed);
    person.Frames(5);
    typed.chatLine = person.OnMain([&] {
      UINewChatWnd* wnd = chat();
      return wnd && wnd->ChatEdit() ? std::string(wnd->ChatEdit()->GetText()) : std::string("(no chat line)");
    }).value_or("(no answer)");
    done("");
  });
  const int code = localrun::RunUntilThePersonEnds(client, personThread);
  if (code != 0 && typed.note.empty()) typed.note = "the client ended with " + std::to_string(code);
  return typed;
}

bool ReadyToType() {
  return Installed("xdotool") && Installed("python3") && testsupport::VirtualDisplay::Shared().Ready();
}

TEST(ClientInputMethodRunTest, TheIbusEnginesCandidatesFillTheCandidateWindowAndTheChosenOneIsTyped) {
  if (!ReadyToType()) GTEST_SKIP() << "xdotool, python3 or Xvfb is missing";
  if (const std::string missing = testsupport::IbusDaemon::Missing(); !missing.empty())
    GTEST_SKIP() << missing << " (scripts/install-deps.sh installs it)";
  ASSERT_FALSE(localrun::SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  testsupport::IbusDaemon daemon(dir);
  if (!daemon.Ready()) GTEST_SKIP() << "the IBus daemon cannot start here: " << daemon.Log();
  // The client finds the daemon as on a desktop, through the address file of
  // its display (SDL's own IBus support would find it there too).
  testsupport::ScopedEnv noAddress("IBUS_ADDRESS", nullptr);
  LocalServerRunEnv config("XDG_CONFIG_HOME", daemon.ConfigHome());
  LocalServerRunEnv session("DBUS_SESSION_BUS_ADDRESS", daemon.SessionBus());

  struct Seen {
    bool engineSet = false;
    std::string firstRows[3];
    ui::CandidatePage firstPage;
    ui::CandidatePage movedPage;
    std::string movedRow;
    bool closedOnCommit = false;
  } seen;
  const Typed typed = TypeIntoTheChatLine([&](LocalServerRunPerson& person, Client& client) -> std::string {
    UIWindowMgr& windows = client.WindowManager();
    auto candidates = [&] { return dynamic_cast<UICandidateWnd*>(windows.GetWindow(WindowId::Candidate)); };
    // The engine for the client's focused input context; it starts in its
    // Latin mode, which Shift+Space leaves.
    seen.engineSet = daemon.UseEngine("hangul");
    if (!seen.engineSet) return "the daemon did not take the Hangul engine (it has \"" + daemon.Engine() + "\")";
    person.Frames(5);
    Xdo("key --delay 50 shift+space");
    person.Frames(5);
    Xdo("type --delay 80 gks");
    person.Frames(5);
    Xdo("key F9");
    if (!person.WaitFor([&] { return candidates() != nullptr; }, 5s)) return "no candidate window";
    person.OnMain([&] {
      seen.firstPage = candidates()->Page();
      for (int i = 0; i < 3; ++i) seen.firstRows[i] = candidates()->Texts()[i];
      return 0;
    });
    Xdo("key Down");
    person.WaitFor([&] { return candidates() && candidates()->Page().selection == 1; }, 3s);
    person.OnMain([&] {
      if (UICandidateWnd* wnd = candidates()) {
        seen.movedPage = wnd->Page();
        seen.movedRow = wnd->Texts()[wnd->Page().selection];
      }
      return 0;
    });
    Xdo("key Return");
    seen.closedOnCommit = person.WaitFor([&] { return candidates() == nullptr; }, 3s);
    return "";
  });

  EXPECT_EQ(typed.note, "");
  EXPECT_TRUE(typed.connected) << "the client did not reach the daemon at " << daemon.Address();
  // The engine's Hanja for the syllable, in the edition's code page (949),
  // nine to a page with more pages after the first.
  const auto cp949 = [](const char16_t* s) { return platform::Utf16ToMultiByte(949, s); };
  EXPECT_EQ(seen.firstRows[0], cp949(u"韓"));
  EXPECT_EQ(seen.firstRows[1], cp949(u"漢"));
  EXPECT_EQ(seen.firstRows[2], cp949(u"寒"));
  EXPECT_EQ(seen.firstPage.selection, 0);
  EXPECT_EQ(seen.firstPage.page, 0);
  EXPECT_EQ(seen.firstPage.count, 9);
  EXPECT_GT(seen.firstPage.lastPage, 0);
  EXPECT_EQ(seen.movedPage.selection, 1) << "Down did not move the candidate window's selection";
  EXPECT_EQ(seen.movedRow, cp949(u"漢"));
  EXPECT_TRUE(seen.closedOnCommit) << "the candidate window stayed after the commit";
  EXPECT_EQ(typed.chatLine, cp949(u"漢"));
}

TEST(ClientInputMethodRunTest, FcitxsPinyinCandidatesFillTheCandidateWindowAndTheChosenOneIsTyped) {
  if (!ReadyToType()) GTEST_SKIP() << "xdotool, python3 or Xvfb is missing";
  if (const std::string missing = testsupport::FcitxDaemon::Missing(); !missing.empty())
    GTEST_SKIP() << missing << " (scripts/install-deps.sh installs it)";
  ASSERT_FALSE(localrun::SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  testsupport::FcitxDaemon daemon(dir);
  if (!daemon.Ready()) GTEST_SKIP() << "the Fcitx 5 daemon cannot start here: " << daemon.Log();
  // A Fcitx desktop's environment, with no IBus daemon to be found.
  LocalServerRunEnv modifiers("XMODIFIERS", "@im=fcitx");
  testsupport::ScopedEnv noSdlModule("SDL_IM_MODULE", nullptr);
  testsupport::ScopedEnv noGtkModule("GTK_IM_MODULE", nullptr);
  LocalServerRunEnv noIbus("IBUS_ADDRESS", "unix:path=" + dir.Join("no-ibus-here"));
  LocalServerRunEnv session("DBUS_SESSION_BUS_ADDRESS", daemon.SessionBus());

  struct Seen {
    std::string method;
    std::string firstRows[5];
    ui::CandidatePage firstPage;
    ui::CandidatePage turnedPage;
    std::string turnedRow;
    ui::CandidatePage movedPage;
    std::string movedRow;
    bool closedOnCommit = false;
  } seen;
  const Typed typed = TypeIntoTheChatLine([&](LocalServerRunPerson& person, Client& client) -> std::string {
    UIWindowMgr& windows = client.WindowManager();
    auto candidates = [&] { return dynamic_cast<UICandidateWnd*>(windows.GetWindow(WindowId::Candidate)); };
    auto page = [&] { return candidates() ? candidates()->Page() : ui::CandidatePage{}; };
    auto selectedRow = [&] {
      UICandidateWnd* wnd = candidates();
      return wnd ? wnd->Texts()[wnd->Page().selection] : std::string("(no window)");
    };
    // The method's trigger key, through the client: from the US keyboard to
    // Pinyin.
    Xdo("key --delay 50 ctrl+space");
    person.Frames(5);
    seen.method = daemon.CurrentInputMethod();
    if (seen.method != "pinyin") return "Ctrl+Space did not switch to Pinyin (the method is \"" + seen.method + "\")";
    Xdo("type --delay 80 ni");
    if (!person.WaitFor([&] { return candidates() != nullptr; }, 5s)) return "no candidate window";
    person.OnMain([&] {
      seen.firstPage = candidates()->Page();
      for (int i = 0; i < 5; ++i) seen.firstRows[i] = candidates()->Texts()[i];
      return 0;
    });
    // The engine's next page, then back to the first.
    Xdo("key equal");
    person.WaitFor([&] { return page().selection == 7; }, 3s);
    person.OnMain([&] {
      seen.turnedPage = page();
      if (UICandidateWnd* wnd = candidates()) seen.turnedRow = wnd->Texts()[8];
      return 0;
    });
    Xdo("key minus");
    person.WaitFor([&] { return page().selection == 0; }, 3s);
    Xdo("key --delay 50 Tab Tab Tab");
    person.WaitFor([&] { return page().selection == 3; }, 3s);
    person.OnMain([&] {
      seen.movedPage = page();
      seen.movedRow = selectedRow();
      return 0;
    });
    Xdo("key space");
    seen.closedOnCommit = person.WaitFor([&] { return candidates() == nullptr; }, 3s);
    return "";
  });

  EXPECT_EQ(typed.note, "");
  EXPECT_TRUE(typed.connected) << "the client did not reach the daemon on " << daemon.SessionBus();
  // The engine's first page of seven for the syllable, in the edition's code
  // page (949, where the simplified characters have none).
  const auto cp949 = [](const char16_t* s) { return platform::Utf16ToMultiByte(949, s); };
  EXPECT_EQ(seen.firstRows[0], cp949(u"你"));
  EXPECT_EQ(seen.firstRows[1], "ni");
  EXPECT_EQ(seen.firstRows[3], cp949(u"泥"));
  EXPECT_EQ(seen.firstRows[4], cp949(u"逆"));
  EXPECT_EQ(seen.firstPage.selection, 0);
  EXPECT_EQ(seen.firstPage.page, 0);
  EXPECT_EQ(seen.firstPage.count, 7);
  EXPECT_EQ(seen.firstPage.lastPage, 0);
  // The next page's candidates follow the first page's seven, its first one
  // selected: the window's nine rows hold the first two of them, and one
  // more page now follows.
  EXPECT_EQ(seen.turnedPage.selection, 7) << "the engine's next page did not reach the candidate window";
  EXPECT_EQ(seen.turnedPage.count, 9);
  EXPECT_EQ(seen.turnedPage.lastPage, 1);
  EXPECT_EQ(seen.turnedRow, cp949(u"尼"));
  EXPECT_EQ(seen.movedPage.selection, 3) << "Tab did not move the candidate window's selection";
  EXPECT_EQ(seen.movedRow, cp949(u"泥"));
  EXPECT_TRUE(seen.closedOnCommit) << "the candidate window stayed after the commit";
  EXPECT_EQ(typed.chatLine, cp949(u"泥"));
}

TEST(ClientInputMethodRunTest, WithoutADaemonTheKeysTypeThroughSdl) {
  if (!ReadyToType()) GTEST_SKIP() << "xdotool, python3 or Xvfb is missing";
  ASSERT_FALSE(localrun::SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  // An address where no daemon listens.
  LocalServerRunEnv address("IBUS_ADDRESS", "unix:path=" + dir.Join("no-daemon-here"));
  bool candidateWindow = true;
  const Typed typed = TypeIntoTheChatLine([&](LocalServerRunPerson& person, Client& client) -> std::string {
    Xdo("type --delay 50 hi42");
    person.Frames(10);
    candidateWindow = client.WindowManager().GetWindow(WindowId::Candidate) != nullptr;
    return "";
  });
  EXPECT_EQ(typed.note, "");
  EXPECT_FALSE(typed.connected);
  EXPECT_FALSE(candidateWindow);
  EXPECT_EQ(typed.chatLine, "hi42");
}

TEST(ClientInputMethodRunTest, TheLayoutGroupsLanguageGivesTheCodePageOfTypedKeys) {
  if (!ReadyToType()) GTEST_SKIP() << "xdotool, python3 or Xvfb is missing";
  if (!Installed("setxkbmap")) GTEST_SKIP() << "setxkbmap is missing (scripts/install-deps.sh installs it)";
  ASSERT_FALSE(localrun::SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  LocalServerRunEnv address("IBUS_ADDRESS", "unix:path=" + dir.Join("no-daemon-here"));
  LocalServerRunEnv locale("LC_ALL", "C");
  const std::string name = testsupport::VirtualDisplay::Shared().Name();
  ASSERT_EQ(std::system(("setxkbmap -display " + name + " -layout us,ru").c_str()), 0);
  Display* x = XOpenDisplay(name.c_str());
  ASSERT_NE(x, nullptr);
  auto group = [x](unsigned g) {
    XkbLockGroup(x, XkbUseCoreKbd, g);
    XSync(x, False);
  };
  const Typed typed = TypeIntoTheChatLine(
      [&](LocalServerRunPerson& person, Client&) -> std::string {
        group(1);
        Xdo("key Cyrillic_zhe");  // the key right of L in the Russian group
        person.Frames(10);
        group(0);
        Xdo("key 47");  // ";" in the "us" group
        Xdo("key 38");  // "a"
        person.Frames(10);
        return "";
      },
      {"--langtype", "10"});
  group(0);
  ASSERT_EQ(std::system(("setxkbmap -display " + name + " -layout us").c_str()), 0);
  XCloseDisplay(x);
  EXPECT_EQ(typed.note, "");
  EXPECT_EQ(typed.chatLine, "\xE6;a");
}

}  // namespace
