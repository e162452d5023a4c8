#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "platform/text/CodePage.h"
#include "platform/input/EventPump.h"
#include "platform/input/Input.h"
#include "platform/input/Window.h"

namespace {

// UTF-8 text as bytes.
inline const char* U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

using namespace platform;

class EventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitVideo());
    Window::Options options;
    options.titleUtf8 = "pump";
    options.width = 64;
    options.height = 48;
    options.hidden = true;
    window = Window::Create(options, [this](Window&, uint32_t message, uintptr_t wParam, intptr_t lParam) {
      received.push_back({nullptr, message, wParam, lParam});
      return intptr_t(0);
    });
    ASSERT_NE(window, nullptr);
    Drain();
    SetActiveCodePage(949);
  }
  void TearDown() override {
    window.reset();
    ClearWindowMessages();
  }
  // Every message waiting now, with the test's window as the main window.
  std::vector<WindowMessage> Drain() {
    std::vector<WindowMessage> out;
    WindowMessage m;
    while (PeekWindowMessage(m, window.get())) out.push_back(m);
    return out;
  }
  std::vector<WindowMessage> Only(const std::vector<WindowMessage>& all, std::initializer_list<uint32_t> kinds) {
    std::vector<WindowMessage> out;
    for (const auto& m : all)
      for (uint32_t k : kinds)
        if (m.message == k) out.push_back(m);
    return out;
  }
  void Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.windowID = window->Id();
    ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.key.repeat = repeat;
    ev.key.keysym.scancode = scancode;
    ev.key.keysym.sym = sym;
    ev.key.keysym.mod = mod;
    SDL_PushEvent(&ev);
  }
  std::unique_ptr<Window> window;
  std::vector<WindowMessage> received;
};

TEST_F(EventPumpTest, KeysWithVirtualCodesAndKeyData) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a);
  Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0, 1);
  Key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a);
  Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT);
  auto keys = Only(Drain(), {WM_KEYDOWN, WM_KEYUP});
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].wParam, uintptr_t('A'));
  uint32_t d0 = static_cast<uint32_t>(keys[0].lParam);
  EXPECT_EQ(d0 & 0xFFFF, 1u);
  EXPECT_EQ((d0 >> 16) & 0xFF, 0x1Eu);
  EXPECT_EQ(d0 >> 30, 0u);
  EXPECT_EQ((static_cast<uint32_t>(keys[1].lParam) >> 30) & 1, 1u);  // repeat: was down
  EXPECT_EQ(keys[2].message, WM_KEYUP);
  EXPECT_EQ(static_cast<uint32_t>(keys[2].lParam) >> 30, 3u);
  EXPECT_EQ(keys[3].wParam, uintptr_t(VK_LEFT));
  EXPECT_EQ((static_cast<uint32_t>(keys[3].lParam) >> 24) & 1, 1u);  // extended key
}

TEST_F(EventPumpTest, SystemKeysAndControlCharacters) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_X, SDLK_x, KMOD_LALT);
  Key(SDL_KEYDOWN, SDL_SCANCODE_F10, SDLK_F10);
  Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
  Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
  Key(SDL_KEYDOWN, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
  Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  auto all = Drain();
  auto sys = Only(all, {WM_SYSKEYDOWN});
  ASSERT_EQ(sys.size(), 3u);
  EXPECT_EQ(sys[0].wParam, uintptr_t('X'));
  EXPECT_EQ((static_cast<uint32_t>(sys[0].lParam) >> 29) & 1, 1u);  // Alt held
  EXPECT_EQ(sys[1].wParam, uintptr_t(VK_F10));
  EXPECT_EQ((static_cast<uint32_t>(sys[1].lParam) >> 29) & 1, 0u);
  EXPECT_EQ(sys[2].wParam, uintptr_t(VK_MENU));
  auto chars = Only(all, {WM_CHAR});
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].wParam, 13u);
  EXPECT_EQ(chars[1].wParam, 3u);  // Ctrl+C
  EXPECT_EQ(chars[2].wParam, 8u);
}

// The text a desktop makes of an Alt combination is never typed: Alt+E gives
// the system key and no character; the next plain key types again.
TEST_F(EventPumpTest, AnAltCombinationTypesNoText) {
  const auto text = [this](const char* utf8) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    ev.text.windowID = window->Id();
    std::snprintf(ev.text.text, sizeof ev.text.text, "%s", utf8);
    SDL_PushEvent(&ev);
  };
  Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
  Key(SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e, KMOD_LALT);
  text("e");
  Key(SDL_KEYDOWN, SDL_SCANCODE_S, SDLK_s, KMOD_LALT);
  text("s");
  Key(SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT);
  Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a);
  text("a");
  const auto all = Drain();
  const auto chars = Only(all, {WM_CHAR});
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].wParam, uintptr_t('a'));
  EXPECT_EQ(Only(all, {WM_SYSKEYDOWN}).size(), 3u);
}

// Alt+Enter switches the window to the whole desktop and back without
// reaching the program; mouse positions on the stretched picture come back in
// the window's own client size.
TEST_F(EventPumpTest, AltEnterSwitchesToTheDesktopAndBack) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 1);  // held: no second switch
  Key(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  auto all = Drain();
  EXPECT_TRUE(Only(all, {WM_SYSKEYDOWN, WM_SYSKEYUP, WM_KEYDOWN, WM_KEYUP, WM_CHAR}).empty());
  ASSERT_TRUE(window->IsDesktopFullScreen());
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window->NativeHandle()), &w, &h);
  ASSERT_GT(w, 0);
  SDL_Event ev{};
  ev.type = SDL_MOUSEMOTION;
  ev.motion.windowID = window->Id();
  ev.motion.x = w / 2;
  ev.motion.y = h / 4;
  SDL_PushEvent(&ev);
  auto moves = Only(Drain(), {WM_MOUSEMOVE});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(GetXParam(moves[0].lParam), 32);
  EXPECT_EQ(GetYParam(moves[0].lParam), 12);
  Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT);
  Drain();
  EXPECT_FALSE(window->IsDesktopFullScreen());
  // Enter alone is the program's.
  Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
  EXPECT_EQ(Only(Drain(), {WM_KEYDOWN}).size(), 1u);
}

TEST_F(EventPumpTest, TextInputSwitchesOnAndOff) {
  SetTextInputEnabled(false);
  EXPECT_FALSE(SDL_IsTextInputActive());
  SetTextInputEnabled(false);  // already off: nothing
  EXPECT_FALSE(SDL_IsTextInputActive());
  SetTextInputRect(10, 20, 30, 40);
  SetTextInputEnabled(true);
  EXPECT_TRUE(SDL_IsTextInputActive());
  // No key is held in a window that received none.
  EXPECT_FALSE(IsKeyDown(VK_TAB));
  EXPECT_FALSE(IsKeyDown(VK_SHIFT));
}

TEST_F(EventPumpTest, NumericPad) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NUM);
  Key(SDL_KEYDOWN, SDL_SCANCODE_KP_1, SDLK_KP_1, 0);
  Key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0);
  auto keys = Only(Drain(), {WM_KEYDOWN});
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].wParam, uintptr_t(VK_NUMPAD0 + 1));
  EXPECT_EQ(keys[1].wParam, uintptr_t(VK_END));
  EXPECT_EQ(keys[2].wParam, uintptr_t(VK_RETURN));
  EXPECT_EQ((static_cast<uint32_t>(keys[2].lParam) >> 24) & 1, 1u);
}

TEST_F(EventPumpTest, TranslateScancodeTable) {
  EXPECT_EQ(TranslateScancode(SDL_SCANCODE_Q, SDLK_a).virtualKey, uint32_t('A'));  // the layout's letter
  EXPECT_EQ(TranslateScancode(SDL_SCANCODE_LANG1, 0).virtualKey, uint32_t(VK_HANGUL));
  EXPECT_EQ(TranslateScancode(SDL_SCANCODE_LANG2, 0).virtualKey, uint32_t(VK_HANJA));
  EXPECT_EQ(TranslateScancode(SDL_SCANCODE_PRINTSCREEN, 0).virtualKey, uint32_t(VK_SNAPSHOT));
  EXPECT_EQ(TranslateScancode(SDL_SCANCODE_F12, SDLK_F12).virtualKey, uint32_t(VK_F12));
  EXPECT_EQ(TranslateScancode(SDL_SCANCODE_F24, SDLK_F24).virtualKey, uint32_t(VK_F24));
  EXPECT_EQ(TranslateScancode(SDL_SCANCODE_1, SDLK_1).virtualKey, uint32_t('1'));
  EXPECT_EQ(TranslateScancode(SDL_SCANCODE_RCTRL, SDLK_RCTRL).virtualKey, uint32_t(VK_CONTROL));
  EXPECT_TRUE(TranslateScancode(SDL_SCANCODE_RCTRL, SDLK_RCTRL).extended);
  EXPECT_EQ(TranslateScancode(SDL_SCANCODE_MUTE, 0).virtualKey, 0u);
}

TEST_F(EventPumpTest, TextInTheActiveCodePage) {
  SDL_Event ev{};
  ev.type = SDL_TEXTINPUT;
  ev.text.windowID = window->Id();
  std::strcpy(ev.text.text, U8(u8"a가€"));
  SDL_PushEvent(&ev);
  auto chars = Only(Drain(), {WM_CHAR});
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].wParam, uintptr_t('a'));
  EXPECT_EQ(chars[1].wParam, uintptr_t(0xA1B0));  // lead byte 0xB0 in the low byte
  EXPECT_EQ(chars[2].wParam & 0xFF, uintptr_t(0xA2));  // the euro sign of CP949 (A2 E6)
}

TEST_F(EventPumpTest, ImeComposition) {
  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  edit.edit.windowID = window->Id();
  std::strcpy(edit.edit.text, U8(u8"하"));
  edit.edit.start = 1;
  SDL_PushEvent(&edit);
  std::strcpy(edit.edit.text, U8(u8"한"));
  SDL_PushEvent(&edit);
  auto first = Drain();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].message, WM_IME_STARTCOMPOSITION);
  EXPECT_EQ(first[1].message, WM_IME_COMPOSITION);
  EXPECT_EQ(first[1].lParam, intptr_t(GCS_COMPSTR | GCS_CURSORPOS));
  EXPECT_EQ(ImeCompositionString(), u"한");
  EXPECT_EQ(ImeCursorPos(), 1);
  SDL_Event commit{};
  commit.type = SDL_TEXTINPUT;
  commit.text.windowID = window->Id();
  std::strcpy(commit.text.text, U8(u8"한"));
  SDL_PushEvent(&commit);
  auto second = Drain();
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].message, WM_IME_COMPOSITION);
  EXPECT_EQ(second[0].lParam, intptr_t(GCS_RESULTSTR));
  EXPECT_EQ(second[1].message, WM_IME_ENDCOMPOSITION);
  EXPECT_EQ(ImeResultString(), u"한");
  EXPECT_EQ(ImeCompositionString(), u"");
  // A composition given up (empty editing text) ends without a result.
  SDL_PushEvent(&edit);
  edit.edit.text[0] = '\0';
  SDL_PushEvent(&edit);
  auto third = Drain();
  ASSERT_EQ(third.size(), 4u);
  EXPECT_EQ(third[3].message, WM_IME_ENDCOMPOSITION);
  EXPECT_EQ(ImeCompositionString(), u"");
}

TEST_F(EventPumpTest, MouseMessages) {
  SDL_Event ev{};
  ev.type = SDL_MOUSEMOTION;
  ev.motion.windowID = window->Id();
  ev.motion.x = 12;
  ev.motion.y = 34;
  SDL_PushEvent(&ev);
  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.windowID = window->Id();
  button.button.button = SDL_BUTTON_RIGHT;
  button.button.clicks = 2;  // no double-click messages
  SDL_PushEvent(&button);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = window->Id();
  wheel.wheel.y = -2;
  SDL_PushEvent(&wheel);
  auto all = Drain();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].message, WM_SETCURSOR);
  EXPECT_EQ(LoWord(static_cast<uintptr_t>(all[0].lParam)), HTCLIENT);
  EXPECT_EQ(all[1].message, WM_MOUSEMOVE);
  EXPECT_EQ(GetXParam(all[1].lParam), 12);
  EXPECT_EQ(GetYParam(all[1].lParam), 34);
  EXPECT_EQ(all[2].message, WM_RBUTTONDOWN);
  EXPECT_EQ(all[3].message, WM_MOUSEWHEEL);
  EXPECT_EQ(static_cast<int16_t>(HiWord(all[3].wParam)), -240);
}

TEST_F(EventPumpTest, WindowEventsAndDefaultClose) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.windowID = window->Id();
  ev.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&ev);
  ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&ev);
  ev.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&ev);
  auto all = Drain();
  std::vector<uint32_t> kinds;
  for (const auto& m : all) kinds.push_back(m.message);
  EXPECT_EQ(kinds, (std::vector<uint32_t>{WM_NCACTIVATE, WM_ACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_SYSCOMMAND}));
  EXPECT_EQ(all[0].wParam, 1u);
  EXPECT_EQ(all[1].wParam, uintptr_t(WA_ACTIVE));
  EXPECT_EQ(all[3].wParam, uintptr_t(WA_INACTIVE));
  EXPECT_EQ(all[4].wParam, uintptr_t(SC_CLOSE));
  // The default handling of the close command sends WM_CLOSE to the procedure.
  DispatchWindowMessage(all[4]);
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received.back().message, WM_SYSCOMMAND);
  received.clear();
  window->DefaultProcedure(WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].message, WM_CLOSE);
}

TEST_F(EventPumpTest, TerminationSignalBecomesOneClose) {
  InstallTerminationHandler();
  std::raise(SIGTERM);
  EXPECT_TRUE(TerminationRequested());
  auto all = Only(Drain(), {WM_CLOSE});
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].window, window.get());
  std::raise(SIGTERM);
  EXPECT_TRUE(Only(Drain(), {WM_CLOSE}).empty());
  RemoveTerminationHandler();
  ClearTerminationRequest();
}

// Work that never returns to the main loop cannot hold a termination signal
// back: after the grace the process ends with the signal's status and a line
// saying so. A loop that takes the request in time shuts down at its pace.
TEST(TerminationGrace, ABusyProcessEndsAfterTheGraceATakenRequestDoesNot) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallTerminationHandler();
        std::raise(SIGTERM);
        std::atomic<uint64_t> spin{0};
        for (;;) spin.fetch_add(1, std::memory_order_relaxed);
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "still busy a second after the termination signal");
  EXPECT_EXIT(
      {
        InstallTerminationHandler();
        std::raise(SIGINT);
        while (!TerminationRequested()) {
        }
        TerminationTaken();
        // A slow shutdown past the grace is not cut.
        std::this_thread::sleep_for(std::chrono::milliseconds(kTerminationGraceMs + 500));
        std::fputs("shut down\n", stderr);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "shut down");
  // A request taken and forgotten at once (a program run ends and the next
  // one starts in the same process) is not judged anew by the watch, which
  // may not have looked yet: the process lives on past the grace.
  EXPECT_EXIT(
      {
        InstallTerminationHandler();
        std::raise(SIGTERM);
        while (!TerminationRequested()) {
        }
        TerminationTaken();
        ClearTerminationRequest();
        RemoveTerminationHandler();
        InstallTerminationHandler();
        std::this_thread::sleep_for(std::chrono::milliseconds(kTerminationGraceMs + 500));
        std::fputs("lived on\n", stderr);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "lived on");
}

TEST_F(EventPumpTest, QuitGoesToTheMainWindowHandedToThePeek) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  std::vector<WindowMessage> withoutMain;
  WindowMessage m;
  while (PeekWindowMessage(m, nullptr)) withoutMain.push_back(m);
  EXPECT_TRUE(Only(withoutMain, {WM_CLOSE}).empty()) << "no main window: nobody to close";
  SDL_PushEvent(&quit);
  auto all = Only(Drain(), {WM_CLOSE});
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].window, window.get());
}

TEST(LocaleTest, LanguageIds) {
  EXPECT_EQ(LanguageIdOfLocale("ko_KR.UTF-8"), 0x0412);
  EXPECT_EQ(LanguageIdOfLocale("zh_TW.UTF-8"), 0x0404);
  EXPECT_EQ(LanguageIdOfLocale("zh_CN"), 0x0804);
  EXPECT_EQ(LanguageIdOfLocale("pt_BR.UTF-8"), 0x0416);
  EXPECT_EQ(LanguageIdOfLocale("C"), 0x0409);
  EXPECT_EQ(LanguageIdOfLocale("ido"), 0x0409);
  EXPECT_EQ(LanguageIdOfLocale("id_ID"), 0x0421);
}

TEST(OpenWebPageTest, OnlyWebAddresses) {
  // Headless runs only print the address; other kinds are refused either way.
  EXPECT_TRUE(OpenWebPage("https://example.invalid/"));
  EXPECT_TRUE(OpenWebPage("HTTP://example.invalid/a?b=c"));
  EXPECT_FALSE(OpenWebPage("file:///etc/passwd"));
  EXPECT_FALSE(OpenWebPage("javascript:alert(1)"));
  EXPECT_FALSE(OpenWebPage("https://example.invalid/\n--x"));
  EXPECT_FALSE(OpenWebPage(""));
}

}  // namespace

// Scripted input goes the way of the desktop's own: keys by virtual key with
// their control characters, text in the code page, a click as move, down, up.
TEST_F(EventPumpTest, ScriptedInputComesAsTheDesktopsOwn) {
  ASSERT_TRUE(PushScriptedKey(*window, VK_RETURN, true));
  ASSERT_TRUE(PushScriptedKey(*window, VK_RETURN, false));
  EXPECT_FALSE(PushScriptedKey(*window, 0xFF, true));  // no key has it
  PushScriptedText(*window, U8(u8"a가"));
  PushScriptedMouse(*window, 12, 34, 1, true);
  PushScriptedMouse(*window, 12, 34, 1, false);
  const auto all = Drain();
  const auto keys = Only(all, {WM_KEYDOWN, WM_KEYUP, WM_CHAR});
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0].message, uint32_t(WM_KEYDOWN));
  EXPECT_EQ(keys[0].wParam, uintptr_t(VK_RETURN));
  EXPECT_EQ(keys[1].message, uint32_t(WM_CHAR));
  EXPECT_EQ(keys[1].wParam, uintptr_t('\r'));
  EXPECT_EQ(keys[2].message, uint32_t(WM_KEYUP));
  EXPECT_EQ(keys[3].wParam, uintptr_t('a'));
  EXPECT_EQ(keys[4].wParam, uintptr_t(0xA1B0));
  const auto mouse = Only(all, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
  ASSERT_EQ(mouse.size(), 4u);
  EXPECT_EQ(mouse[1].message, uint32_t(WM_LBUTTONDOWN));
  EXPECT_EQ(GetXParam(mouse[1].lParam), 12);
  EXPECT_EQ(GetYParam(mouse[1].lParam), 34);
  EXPECT_EQ(mouse[3].message, uint32_t(WM_LBUTTONUP));
}

// A scripted Alt is held from its press to its release: the key between comes
// as a system key (its text is not typed) and the modifier reads as down; the
// key after the release is plain again.
TEST_F(EventPumpTest, ScriptedAltIsHeldForTheKeysBetween) {
  ASSERT_TRUE(PushScriptedKey(*window, VK_MENU, true));
  ASSERT_TRUE(PushScriptedKey(*window, 'E', true));
  PushScriptedText(*window, "e");
  auto all = Drain();
  EXPECT_TRUE(IsModifierDown(VK_MENU));
  ASSERT_TRUE(PushScriptedKey(*window, 'E', false));
  ASSERT_TRUE(PushScriptedKey(*window, VK_MENU, false));
  ASSERT_TRUE(PushScriptedKey(*window, 'A', true));
  PushScriptedText(*window, "a");
  const auto after = Drain();
  EXPECT_FALSE(IsModifierDown(VK_MENU));
  all.insert(all.end(), after.begin(), after.end());
  const auto system = Only(all, {WM_SYSKEYDOWN});
  ASSERT_EQ(system.size(), 2u);
  EXPECT_EQ(system[0].wParam, uintptr_t(VK_MENU));
  EXPECT_EQ(system[1].wParam, uintptr_t('E'));
  const auto plain = Only(all, {WM_KEYDOWN});
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].wParam, uintptr_t('A'));
  const auto chars = Only(all, {WM_CHAR});
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].wParam, uintptr_t('a'));
}

// Keys that all arrive before the program handles any of them (a key-sender's
// Alt+E, a fast typist): while each message is handled the keys read as down
// are those its own time held, not those of the keyboard after the last event.
TEST_F(EventPumpTest, KeysReadAsDownFollowTheMessageBeingHandled) {
  struct Step {
    Uint32 type;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
  };
  struct Case {
    const char* name;
    std::vector<Step> events;
    uint32_t key;             // the message whose handling is looked at (its first press)
    uint32_t held;            // a key asked for while it is handled
    bool heldThen;            // what the question answers then
  };
  const Case cases[] = {
      {"Alt+E in one frame",
       {{SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT},
        {SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e, KMOD_LALT},
        {SDL_KEYUP, SDL_SCANCODE_E, SDLK_e, KMOD_LALT},
        {SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT, 0}},
       'E', VK_MENU, true},
      {"E after Alt let go, in one frame",
       {{SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT},
        {SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT, 0},
        {SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e, 0}},
       'E', VK_MENU, false},
      {"Shift+Tab with the right Shift",
       {{SDL_KEYDOWN, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT},
        {SDL_KEYDOWN, SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RSHIFT},
        {SDL_KEYUP, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0}},
       VK_TAB, VK_SHIFT, true},
      {"the left Shift let go while the right one is held",
       {{SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT},
        {SDL_KEYDOWN, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_SHIFT},
        {SDL_KEYUP, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_RSHIFT},
        {SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_RSHIFT}},
       'A', VK_SHIFT, true},
      {"a letter held under the next key",
       {{SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w, 0},
        {SDL_KEYDOWN, SDL_SCANCODE_D, SDLK_d, 0},
        {SDL_KEYUP, SDL_SCANCODE_W, SDLK_w, 0}},
       'D', 'W', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearWindowMessages();
    for (const Step& s : c.events) Key(s.type, s.scancode, s.sym, s.mod);
    std::optional<bool> seen;
    WindowMessage m;
    while (PeekWindowMessage(m, window.get())) {
      if ((m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) && m.wParam == c.key && !seen)
        seen = c.held == VK_MENU || c.held == VK_SHIFT ? IsModifierDown(c.held) : IsKeyDown(c.held);
    }
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, c.heldThen);
  }
  // Once every message is handled the keys read as the keyboard left them;
  // a focus loss lets every key go.
  ClearWindowMessages();
  Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL);
  Drain();
  EXPECT_TRUE(IsModifierDown(VK_CONTROL));
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.windowID = window->Id();
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&lost);
  Drain();
  EXPECT_FALSE(IsModifierDown(VK_CONTROL));
}

// The key flags of a mouse message are those of its own time: a Shift-click
// whose Shift was let go before the program handled it is still one.
TEST_F(EventPumpTest, MouseKeyFlagsAreThoseOfTheMessagesTime) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = window->Id();
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  SDL_PushEvent(&press);
  SDL_Event release = press;
  release.type = SDL_MOUSEBUTTONUP;
  release.button.state = SDL_RELEASED;
  SDL_PushEvent(&release);
  Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0);
  const auto buttons = Only(Drain(), {WM_LBUTTONDOWN, WM_LBUTTONUP});
  ASSERT_EQ(buttons.size(), 2u);
  const uintptr_t looked = MK_LBUTTON | MK_SHIFT;
  EXPECT_EQ(buttons[0].wParam & looked, uintptr_t(MK_LBUTTON | MK_SHIFT));
  EXPECT_EQ(buttons[1].wParam & looked, uintptr_t(MK_SHIFT));
}

