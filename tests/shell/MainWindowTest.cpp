#include <gtest/gtest.h>

#include <SDL.h>

#include "ShellFakes.h"
#include <cstring>
#include <optional>

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/text/CodePage.h"
#include "platform/input/EventPump.h"
#include "platform/input/WindowMessages.h"
#include "shell/ClientInfo.h"
#include "shell/FrameTimer.h"
#include "shell/Language.h"
#include "shell/MainWindow.h"
#include "shell/Mode.h"
#include "shell/Mouse.h"

namespace {

// UTF-8 text as bytes.
inline const char* U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

using namespace platform;
using shelltest::ScopedFakes;

Point g_cursor;
bool g_leftDown = false;
Point FakeCursor() { return g_cursor; }
bool FakeLeftDown() { return g_leftDown; }

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes.shell.mainWindow.Reset();
    ClearWindowMessages();
    fakes.shell.mouse = CMouse();
    fakes.shell.modes.Reset();
    ASSERT_EQ(fakes.shell.mainWindow.Create(1), 1);
    window = fakes.shell.mainWindow.Window();
    ASSERT_NE(window, nullptr);
    fakes.log.Clear();
    language = fakes.services.languages.Current();
  }
  void TearDown() override {
    fakes.shell.mainWindow.Reset();
    ClearWindowMessages();
    fakes.shell.mainWindow.SetDesktopPointer({});
    fakes.shell.modes.Reset();
  }
  intptr_t Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    return window->Dispatch(message, wParam, lParam);
  }
  ScopedFakes fakes;
  FakeClock clock;
  ScopedClock scopedClock{&clock};
  Window* window = nullptr;
  CLanguage* language = nullptr;
};

TEST_F(MainWindowTest, CreationUsesTheSettings) {
  EXPECT_EQ(fakes.shell.mainWindow.windowRect.Width(), 320);
  EXPECT_EQ(fakes.shell.mainWindow.windowRect.Height(), 240);
  EXPECT_FALSE(fakes.shell.mainWindow.startFolder.empty());
  EXPECT_NE(window->NativeHandle(), nullptr);
}

TEST_F(MainWindowTest, KeyDownRouting) {
  const intptr_t first = MakeKeyData(0x4B, true, false, false, false);
  const intptr_t repeat = MakeKeyData(0x4B, true, false, true, false);
  // The video window takes every key.
  fakes.services.videoOpen = true;
  Send(WM_KEYDOWN, VK_LEFT, first);
  EXPECT_TRUE(fakes.log.Has("VideoKey:37"));
  EXPECT_FALSE(fakes.log.Has("OnKeyInput:37:1"));
  fakes.services.videoOpen = false;
  // A window takes it.
  fakes.log.Clear();
  fakes.services.keyTaken = true;
  Send(WM_KEYDOWN, VK_LEFT, repeat);
  EXPECT_TRUE(fakes.log.Has("OnKeyInput:37:0"));
  EXPECT_FALSE(fakes.log.Has("FocusEditKey:37"));
  fakes.services.keyTaken = false;
  // No pass-on: the chat input is reset.
  fakes.log.Clear();
  fakes.services.passOn = false;
  Send(WM_KEYDOWN, VK_LEFT, first);
  EXPECT_TRUE(fakes.log.Has("ResetChatInput"));
  EXPECT_FALSE(fakes.log.Has("FocusEditKey:37"));
  fakes.services.passOn = true;
  // The focused edit used it (3): the text buffer does not move.
  language->text = "abc";
  language->SetSelection(3, 3);
  fakes.services.focusEditAnswer = 3;
  Send(WM_KEYDOWN, VK_HOME, first);
  EXPECT_EQ(language->caret, 3);
  // Otherwise the text buffer handles it.
  fakes.services.focusEditAnswer = 0;
  Send(WM_KEYDOWN, VK_HOME, first);
  EXPECT_EQ(language->caret, 0);
}

TEST_F(MainWindowTest, CharKeyUpAndSysKeys) {
  Send(WM_CHAR, 'x', 1);
  EXPECT_EQ(language->text, "x");
  fakes.services.videoOpen = true;
  Send(WM_CHAR, 'y', 1);
  fakes.services.videoOpen = false;
  fakes.services.passOn = false;
  Send(WM_CHAR, 'z', 1);
  EXPECT_EQ(language->text, "x");
  fakes.services.passOn = true;

  // Print Screen reaches the window manager once a press: with its key-up.
  Send(WM_KEYDOWN, VK_SNAPSHOT, MakeKeyData(0x37, true, false, false, false));
  EXPECT_FALSE(fakes.log.Has("OnKeyInput:44:1"));
  Send(WM_KEYUP, VK_SNAPSHOT, MakeKeyData(0x37, true, false, true, true));
  EXPECT_TRUE(fakes.log.Has("SendPendingRequest"));
  EXPECT_EQ(fakes.log.Count("OnKeyInput:44:1"), 1);

  // Alt+F4 reaches the default handling and closes; a key a window takes does not.
  fakes.services.keyTaken = true;
  Send(WM_SYSKEYDOWN, VK_F4, MakeKeyData(0x3E, false, true, false, false));
  EXPECT_FALSE(fakes.shell.mainWindow.closeRequested);
  fakes.services.keyTaken = false;
  Send(WM_SYSKEYDOWN, VK_F4, MakeKeyData(0x3E, false, true, false, false));
  EXPECT_TRUE(fakes.shell.mainWindow.closeRequested);
}

TEST_F(MainWindowTest, SystemCommands) {
  EXPECT_EQ(Send(WM_SYSCOMMAND, SC_KEYMENU, 'f'), 0);  // Alt+letter: no system menu
  EXPECT_EQ(Send(WM_SYSCOMMAND, 0xF200, 0), 0);
  EXPECT_FALSE(fakes.shell.mainWindow.closeRequested);
  // Dragging through the pump.
  fakes.shell.mainWindow.SetDesktopPointer({FakeCursor, FakeLeftDown});
  g_cursor = {100, 100};
  g_leftDown = true;
  Rect before = window->GetRect();
  Send(WM_SYSCOMMAND, SC_MOVE | 2, 0);
  EXPECT_TRUE(fakes.shell.mainWindow.dragging);
  g_cursor = {130, 90};
  fakes.shell.mainWindow.ProcessMessages();
  EXPECT_TRUE(fakes.shell.mainWindow.dragging);
  g_leftDown = false;
  fakes.shell.mainWindow.ProcessMessages();
  EXPECT_FALSE(fakes.shell.mainWindow.dragging);
  // (Where the window ends up is the desktop's choice; the offscreen desktop keeps it.)
  (void)before;
  // Full screen: no drag, no minimise.
  fakes.render.fullScreen = true;
  Send(WM_SYSCOMMAND, SC_MOVE, 0);
  EXPECT_FALSE(fakes.shell.mainWindow.dragging);
  EXPECT_EQ(Send(WM_SYSCOMMAND, SC_MINIMIZE, 0), 0);
  fakes.render.fullScreen = false;
  // The close command ends in WM_CLOSE.
  Send(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(fakes.shell.mainWindow.closeRequested);
  EXPECT_TRUE(fakes.log.Has("SaveAccountLinkedUserData"));
}

TEST_F(MainWindowTest, CloseDuringTheGameModeSavesCharacterData) {
  CMode game(fakes.shell.modeContext);
  fakes.shell.modes.modeType = 1;
  fakes.shell.modes.currentMode = &game;
  Send(WM_CLOSE);
  fakes.shell.modes.currentMode = nullptr;
  EXPECT_TRUE(fakes.shell.mainWindow.closeRequested);
  for (const char* call : {"SaveAccountLinkedUserData", "SaveCharacterLinkedUserData", "StopRecruiting",
                           "PostDisplayLog"})
    EXPECT_TRUE(fakes.log.Has(call)) << call;
}

TEST_F(MainWindowTest, CandidateAndKeyStrokeWindows) {
  for (int i = 0; i <= 20; ++i) language->candidates.push_back(u"c" + std::u16string(1, char16_t(u'a' + i)));
  language->candidateCount = 21;
  language->candidateSelection = 13;
  int handled = 0;
  // Any message the language object takes refreshes the two windows.
  Send(WM_IME_NOTIFY, 1, 0);
  (void)handled;
  ASSERT_TRUE(fakes.log.Has("ShowCandidateWindow"));
  ASSERT_EQ(fakes.services.lastCandidatePage.size(), 9u);
  EXPECT_EQ(fakes.services.lastCandidatePage.front(), "cj");  // candidate 9
  EXPECT_EQ(fakes.services.lastCandidatePage.back(), "cr");   // candidate 17
  EXPECT_EQ(fakes.services.lastCandidateRecord[0], 4);
  EXPECT_EQ(fakes.services.lastCandidateRecord[1], 1);  // the page of candidate 13
  EXPECT_EQ(fakes.services.lastCandidateRecord[2], 2);  // the last of three pages
  EXPECT_EQ(fakes.services.lastCandidateRecord[3], 9);
  EXPECT_TRUE(fakes.log.Has("DeleteKeyStrokeWindow"));
  // The last page holds the rest.
  language->candidateSelection = 19;
  Send(WM_IME_NOTIFY, 1, 0);
  EXPECT_EQ(fakes.services.lastCandidatePage.size(), 3u);
  fakes.log.Clear();
  language->readingText = "r";
  Send(WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 0);
  EXPECT_TRUE(fakes.log.Has("DeleteCandidateWindow"));
  EXPECT_TRUE(fakes.log.Has("ShowKeyStrokeWindow"));
}

TEST_F(MainWindowTest, CursorOverTheFrameAndTheClientArea) {
  const auto systemCursorShown = [] { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; };
  fakes.shell.mouse.SetX(10);
  fakes.shell.mouse.SetY(20);
  Send(WM_SETCURSOR, 0, MakeLParam(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(fakes.shell.mouse.x, 10);
  EXPECT_FALSE(systemCursorShown());
  Send(WM_SETCURSOR, 0, MakeLParam(HTCAPTION, WM_MOUSEMOVE));
  EXPECT_EQ(fakes.shell.mouse.x, -100);
  EXPECT_EQ(fakes.shell.mouse.y, -100);
  EXPECT_TRUE(systemCursorShown());
  // With the option "keep the mouse in the window" on, the frame shows no
  // arrow either, and the pointer stays where it was for the client area.
  fakes.services.windowSettings.confineCursor = true;
  fakes.shell.mouse.SetX(10);
  fakes.shell.mouse.SetY(20);
  Send(WM_SETCURSOR, 0, MakeLParam(HTCAPTION, WM_MOUSEMOVE));
  EXPECT_EQ(fakes.shell.mouse.x, 10);
  EXPECT_EQ(fakes.shell.mouse.y, 20);
  EXPECT_FALSE(systemCursorShown());
  fakes.services.windowSettings.confineCursor = false;
  // Full screen: nothing.
  fakes.render.fullScreen = true;
  fakes.shell.mouse.SetX(5);
  Send(WM_SETCURSOR, 0, MakeLParam(HTCAPTION, WM_MOUSEMOVE));
  EXPECT_EQ(fakes.shell.mouse.x, 5);
}

TEST_F(MainWindowTest, MouseMessagesReachTheMouse) {
  Send(WM_MOUSEMOVE, 0, MakeLParam(40, 50));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(40, 50));
  fakes.shell.mouse.Update();
  EXPECT_EQ(fakes.shell.mouse.x, 40);
  EXPECT_EQ(fakes.shell.mouse.y, 50);
  EXPECT_EQ(fakes.shell.mouse.leftState, 1);
  Send(WM_LBUTTONUP, 0, MakeLParam(40, 50));
}

TEST_F(MainWindowTest, Activation) {
  // Deactivation: the mouse is cleared and inactive; the pending request goes out.
  fakes.shell.mouse.curLeft = 1;
  Send(WM_NCACTIVATE, 0, 0);
  EXPECT_FALSE(fakes.shell.mainWindow.IsAppActive());
  EXPECT_TRUE(fakes.log.Has("SendPendingRequest"));
  Send(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(fakes.shell.mouse.active, 0);
  EXPECT_EQ(fakes.shell.mouse.curLeft, 0);
  // A move while inactive and windowed presents the last frame again.
  Send(WM_MOVE, 0, 0);
  EXPECT_TRUE(fakes.log.Has("Render.Present"));
  // Activation resets the logic-frame timer and asks for a device reset.
  fakes.shell.frameTimer.Init(60);
  clock.Advance(1000);
  Send(WM_NCACTIVATE, 1, 0);
  EXPECT_TRUE(fakes.shell.mainWindow.IsAppActive());
  EXPECT_EQ(fakes.shell.frameTimer.DueFrames(), 0u);
  Send(WM_ACTIVATE, WA_CLICKACTIVE, 0);
  EXPECT_EQ(fakes.shell.mouse.active, 1);
  EXPECT_EQ(fakes.shell.mainWindow.deviceReset, 1);
}

TEST_F(MainWindowTest, FullScreenDeactivationMinimisesUnlessABrowserTookOver) {
  fakes.render.fullScreen = true;
  fakes.shell.mainWindow.appActive = 0;
  fakes.services.webBrowserWindow = true;
  Send(WM_ACTIVATE, WA_INACTIVE, 1234);
  EXPECT_TRUE(fakes.shell.mainWindow.IsAppActive());  // the browser window counts as the program
  fakes.shell.mainWindow.appActive = 0;
  fakes.services.webBrowserWindow = false;
  Send(WM_ACTIVATE, WA_INACTIVE, 1234);
  EXPECT_FALSE(fakes.shell.mainWindow.IsAppActive());
  fakes.shell.mainWindow.appActive = 1;
  fakes.shell.mainWindow.deviceReset = 0;
  Send(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(fakes.shell.mainWindow.deviceReset, 1);
}

TEST_F(MainWindowTest, OtherMessages) {
  EXPECT_EQ(Send(WM_ERASEBKGND), 1);
  EXPECT_EQ(Send(WM_PAINT), 0);
  EXPECT_EQ(Send(WM_GETMINMAXINFO), 0);
  EXPECT_EQ(Send(WM_IME_SETCONTEXT, 0, 0xC000000F), 0);
  Send(WM_ENTERSIZEMOVE);
  EXPECT_FALSE(fakes.shell.mainWindow.IsAppActive());
  Send(WM_EXITSIZEMOVE);
  EXPECT_TRUE(fakes.shell.mainWindow.IsAppActive());
}

// The whole road: SDL events through the pump and the window procedure into
// the text buffer.
TEST_F(MainWindowTest, TypedTextAndImeCompositionThroughThePump) {
  platform::SetActiveCodePage(949);
  language->codePage = 949;
  SDL_Event ev{};
  ev.type = SDL_TEXTINPUT;
  ev.text.windowID = window->Id();
  std::strcpy(ev.text.text, U8(u8"a가"));
  SDL_PushEvent(&ev);
  fakes.shell.mainWindow.ProcessMessages();
  EXPECT_EQ(language->text, "a\xB0\xA1");

  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  edit.edit.windowID = window->Id();
  std::strcpy(edit.edit.text, U8(u8"한"));
  edit.edit.start = 1;
  SDL_PushEvent(&edit);
  fakes.shell.mainWindow.ProcessMessages();
  EXPECT_EQ(language->compositionText, "\xC7\xD1");
  EXPECT_EQ(language->compositionCursor, 2);
  std::string display;
  language->GetDisplayText(&display);
  EXPECT_EQ(display, "a\xB0\xA1\xC7\xD1");

  SDL_Event commit{};
  commit.type = SDL_TEXTINPUT;
  commit.text.windowID = window->Id();
  std::strcpy(commit.text.text, U8(u8"한"));
  SDL_PushEvent(&commit);
  fakes.shell.mainWindow.ProcessMessages();
  EXPECT_EQ(language->compositionText, "");
  EXPECT_EQ(language->text, "a\xB0\xA1\xC7\xD1");
  EXPECT_EQ(language->caret, 5);

  // Backspace arrives as a key and its control character.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = window->Id();
  key.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
  key.key.keysym.sym = SDLK_BACKSPACE;
  SDL_PushEvent(&key);
  fakes.shell.mainWindow.ProcessMessages();
  EXPECT_EQ(language->text, "a\xB0\xA1");
}

}  // namespace

namespace {

// The pointer is held whenever the option is on and the program active, in
// every mode; a system box or a hosted page's window of its own frees it
// while it is up.
TEST_F(MainWindowTest, ThePointerIsHeldWhileTheOptionIsOnAndTheProgramActive) {
  CMainWindow& main = fakes.shell.mainWindow;
  // What the window asked of the desktop (a window without the input focus,
  // as the test's is, holds the pointer once it has the focus).
  auto grabbed = [&] {
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window->NativeHandle())) & SDL_WINDOW_MOUSE_GRABBED) != 0;
  };
  struct Case {
    const char* name;
    bool option, active, page;
    bool held;
  };
  const Case cases[] = {
      {"the option on, the program active", true, true, false, true},
      {"the option off", false, true, false, false},
      {"another program active", true, false, false, false},
      {"a hosted page's window up", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes.services.windowSettings.confineCursor = c.option;
    fakes.services.webBrowserShown = c.page;
    Send(WM_NCACTIVATE, c.active ? 1 : 0, 0);
    main.ProcessMessages();
    EXPECT_EQ(main.PointerHeld(), c.held);
    EXPECT_EQ(grabbed(), c.held);
    // Activation alone holds or frees it, without a frame.
    Send(WM_NCACTIVATE, 0, 0);
    EXPECT_FALSE(grabbed());
    Send(WM_NCACTIVATE, c.active ? 1 : 0, 0);
    EXPECT_EQ(grabbed(), c.held);
  }
  fakes.services.webBrowserShown = false;
  // The option turned off in the settings frees the pointer at the next frame.
  fakes.services.windowSettings.confineCursor = true;
  Send(WM_NCACTIVATE, 1, 0);
  ASSERT_TRUE(grabbed());
  fakes.services.windowSettings.confineCursor = false;
  main.ProcessMessages();
  EXPECT_FALSE(grabbed());
  // A system box that comes up while the frames go on (a box of another
  // thread) frees the pointer at the next frame; once it is answered the
  // window has the pointer again.
  fakes.services.windowSettings.confineCursor = true;
  main.ProcessMessages();
  ASSERT_TRUE(grabbed());
  std::optional<bool> heldUnderTheBox;
  platform::MessageBoxSink previous = platform::SetMessageBoxSink([&](const platform::MessageBoxRequest&) {
    main.ProcessMessages();
    heldUnderTheBox = grabbed();
    return platform::kIdOk;
  });
  platform::ShowMessageBox("a box", "caption");
  platform::SetMessageBoxSink(previous);
  EXPECT_EQ(heldUnderTheBox, std::optional<bool>(false));
  main.ProcessMessages();
  EXPECT_TRUE(grabbed());
  Send(WM_NCACTIVATE, 0, 0);
}

}  // namespace
