// The keyboard's layout group and the language rules of the edition on an X
// display (the test program's own Xvfb, layouts "us" and "ru" set by
// setxkbmap): the current language object follows the group in a
// multi-charset edition, and the characters typed without a composition
// arrive in its code page, as the main window hands them to it; a
// single-charset edition keeps its code page whatever the group.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "MediaFixtures.h"
#include "ScopedEnv.h"
#include "ShellFakes.h"
#include "VirtualDisplay.h"
#include "platform/input/EventPump.h"
#include "platform/input/Window.h"
#include "platform/input/WindowMessages.h"
#include "shell/ClientInfo.h"
#include "shell/Language.h"

// Xlib last: its macros (None, Success ...) would rename the project's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

TEST(KeyboardGroupLanguage, TypedTextArrivesInTheCodePageTheEditionGivesTheGroupsLanguage) {
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  if (!display.Ready()) GTEST_SKIP() << display.Why();
  testsupport::ScopedEnv x11("SDL_VIDEODRIVER", "x11");
  testsupport::ScopedEnv locale("LC_ALL", "C");
  shelltest::ScopedFakes fakes;
  platform::QuitVideo();
  ASSERT_TRUE(platform::InitVideo());
  ASSERT_EQ(testsupport::RunCommand("setxkbmap -display " + display.Name() + " -layout us,ru"), 0);
  Display* x = XOpenDisplay(display.Name().c_str());
  ASSERT_NE(x, nullptr);

  struct Case {
    int languageType;
    unsigned group;       // the group the text is typed in
    const char8_t* text;
    int codePage;         // the language object's code page then
    const char* bytes;    // the buffer's text
  };
  const Case cases[] = {
      {10, 1, u8"Жи", 1251, "\xC6\xE8"},  // multi-charset: Russian in 1251
      {10, 0, u8"Жa", 1252, "?a"},        // back in "us": Western European
      {0, 1, u8"Жи", 949, "\xAC\xA8\xAC\xDA"},  // Korean edition: 949 whatever the group
      {14, 1, u8"Жи", 1251, "\xC6\xE8"},        // Russian edition
      {14, 0, u8"Жa", 1251, "\xC6" "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.languageType) + " in group " + std::to_string(c.group));
    ClientInfoSettings info;
    info.languageType = c.languageType;
    LanguageObjects languages;
    languages.Bind(LanguagePorts{.clientInfo = &info});
    SelectLanguage(info, languages);
    CLanguage* language = languages.Current();
    ASSERT_NE(language, nullptr);
    language->ResetInput();
    // The main window's part: the language takes its messages first, then the characters.
    platform::Window::Options options;
    options.titleUtf8 = "group";
    options.width = 64;
    options.height = 48;
    options.hidden = true;
    std::unique_ptr<platform::Window> window = platform::Window::Create(
        options, [language](platform::Window& w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
          int handled = 0;
          language->OnWindowMessage(&w, message, wParam, lParam, &handled);
          if (!handled && message == platform::WM_CHAR) language->OnChar(uint32_t(wParam), lParam);
          return intptr_t(0);
        });
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(XkbLockGroup(x, XkbUseCoreKbd, c.group));
    XSync(x, False);
    const std::string utf8(reinterpret_cast<const char*>(c.text));
    for (size_t at = 0; at < utf8.size();) {
      size_t end = at + 1;
      while (end < utf8.size() && (static_cast<uint8_t>(utf8[end]) & 0xC0) == 0x80) ++end;
      SDL_Event ev{};
      ev.type = SDL_TEXTINPUT;
      ev.text.windowID = window->Id();
      utf8.copy(ev.text.text, end - at, at);
      SDL_PushEvent(&ev);
      at = end;
    }
    platform::WindowMessage m;
    while (platform::PeekWindowMessage(m, window.get())) platform::DispatchWindowMessage(m);
    EXPECT_EQ(language->codePage, c.codePage);
    EXPECT_EQ(language->text, c.bytes);
    window.reset();
    platform::ClearWindowMessages();
  }
  XkbLockGroup(x, XkbUseCoreKbd, 0);
  XSync(x, False);
  XCloseDisplay(x);
  EXPECT_EQ(testsupport::RunCommand("setxkbmap -display " + display.Name() + " -layout us"), 0);
  platform::QuitVideo();
}

}  // namespace
