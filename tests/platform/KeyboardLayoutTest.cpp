// The keyboard's language on an X display: the layout of the XKB group in
// force, read from the keymap's symbols name, and the code page typed
// characters come in for it (the test program's own Xvfb with two layouts,
// set by setxkbmap; the group switched as a layout-switching key would).
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "MediaFixtures.h"
#include "ScopedEnv.h"
#include "VirtualDisplay.h"
#include "platform/input/EventPump.h"
#include "platform/input/Input.h"
#include "platform/input/Window.h"
#include "platform/text/CodePage.h"

using namespace platform;

namespace {

TEST(KeyboardLayoutNames, EachGroupHasTheLayoutTheSymbolsNameGivesIt) {
  struct Case {
    const char* symbols;
    int group;
    const char* layout;
  };
  const Case cases[] = {
      {"pc+us+ru:2+inet(evdev)", 0, "us"},
      {"pc+us+ru:2+inet(evdev)", 1, "ru"},
      {"pc+us+ru:2+inet(evdev)", 2, ""},
      {"pc+kr(kr104)+inet(evdev)", 0, "kr"},
      {"pc+us+ru:2+th:3+inet(evdev)+group(alt_shift_toggle)", 2, "th"},
      {"pc+us(dvorak)+gr:2", 0, "us"},
      {"us", 0, "us"},
      // Names no keymap has: nothing, and nothing read past them.
      {"", 0, ""},
      {"+++", 0, ""},
      {"pc", 0, ""},
      {"pc+us+ru:9", 1, ""},
      {"pc+us+ru:", 1, ""},
      {"pc+us+:2", 1, ""},
      {"pc+us+ru:22", 1, ""},
      {"pc+(", 0, ""},
      {"pc+us+ru:2", -1, ""},
      {"pc+us+ru:2", 7, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(XkbGroupLayout(c.symbols, c.group), c.layout) << c.symbols << " " << c.group;

  EXPECT_EQ(LanguageIdOfXkbLayout("us"), 0) << "the input methods' layout: the locale's language";
  EXPECT_EQ(LanguageIdOfXkbLayout("gb"), 0x0809);
  EXPECT_EQ(LanguageIdOfXkbLayout("ru"), 0x0419);
  EXPECT_EQ(LanguageIdOfXkbLayout("kr"), 0x0412);
  EXPECT_EQ(LanguageIdOfXkbLayout("th"), 0x041E);
  EXPECT_EQ(LanguageIdOfXkbLayout("tw"), 0x0404);
  EXPECT_EQ(LanguageIdOfXkbLayout(""), 0);
  EXPECT_EQ(LanguageIdOfXkbLayout("usa"), 0);
}

// Under SDL's x11 driver on the test program's display, with the layouts
// "us" and "ru" and a Korean locale: text typed in each group comes in the
// code page the rule gives the group's language (in "us", the locale's),
// after a WM_INPUTLANGCHANGE when the group changed since the last text.
TEST(KeyboardLayoutGroups, TypedTextComesInTheCodePageOfTheGroupsLanguage) {
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  if (!display.Ready()) GTEST_SKIP() << display.Why();
  testsupport::ScopedEnv x11("SDL_VIDEODRIVER", "x11");
  testsupport::ScopedEnv locale("LC_ALL", "ko_KR.UTF-8");
  QuitVideo();
  ASSERT_TRUE(InitVideo());
  platform::Window::Options options;
  options.titleUtf8 = "layouts";
  options.width = 64;
  options.height = 48;
  options.hidden = true;
  std::unique_ptr<platform::Window> window =
      platform::Window::Create(options, [](platform::Window&, uint32_t, uintptr_t, intptr_t) { return intptr_t(0); });
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(testsupport::RunCommand("setxkbmap -display " + display.Name() + " -layout us,ru"), 0);
  Display* x = XOpenDisplay(display.Name().c_str());
  ASSERT_NE(x, nullptr);
  const TypedTextCodePageRule before =
      SetTypedTextCodePageRule([](uint16_t language) { return language == 0x0419 ? 1251 : 949; });
  auto drain = [&] {
    std::vector<WindowMessage> out;
    WindowMessage m;
    while (PeekWindowMessage(m, window.get()))
      if (m.message == WM_CHAR || m.message == WM_INPUTLANGCHANGE) out.push_back(m);
    return out;
  };
  auto type = [&](const char8_t* utf8) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    ev.text.windowID = window->Id();
    std::snprintf(ev.text.text, sizeof ev.text.text, "%s", reinterpret_cast<const char*>(utf8));
    SDL_PushEvent(&ev);
  };
  // A keymap change tells the language in force first.
  SDL_Event keymap{};
  keymap.type = SDL_KEYMAPCHANGED;
  SDL_PushEvent(&keymap);
  std::vector<WindowMessage> said = drain();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].message, WM_INPUTLANGCHANGE);
  EXPECT_EQ(said[0].lParam, 0x0412);

  struct Step {
    unsigned group;
    const char8_t* text;
    intptr_t switched;  // the language told first, 0: none
    uintptr_t character;
  };
  const Step steps[] = {
      {0, u8"a", 0, 'a'},
      {1, u8"Ж", 0x0419, 0xC6},  // code page 1251
      {1, u8"ж", 0, 0xE6},
      {0, u8"Ж", 0x0412, 0xA8AC},  // 949: lead byte first, in the low byte
      {0, u8"한", 0, 0xD1C7},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(reinterpret_cast<const char*>(s.text));
    ASSERT_TRUE(XkbLockGroup(x, XkbUseCoreKbd, s.group));
    XSync(x, False);
    type(s.text);
    said = drain();
    ASSERT_EQ(said.size(), s.switched ? 2u : 1u);
    if (s.switched) {
      EXPECT_EQ(said[0].message, WM_INPUTLANGCHANGE);
      EXPECT_EQ(said[0].lParam, s.switched);
    }
    EXPECT_EQ(said.back().message, WM_CHAR);
    EXPECT_EQ(said.back().wParam, s.character);
  }
  XkbLockGroup(x, XkbUseCoreKbd, 0);
  XSync(x, False);
  XCloseDisplay(x);
  EXPECT_EQ(testsupport::RunCommand("setxkbmap -display " + display.Name() + " -layout us"), 0);
  SetTypedTextCodePageRule(before);
  window.reset();
  ClearWindowMessages();
  QuitVideo();
}

}  // namespace
