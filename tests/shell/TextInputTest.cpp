// The text-input buffer driven the way a person types: SDL text, editing and
// key events through the event pump and the main window's procedure.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "ShellFakes.h"
#include "platform/Clock.h"
#include "platform/input/Clipboard.h"
#include "platform/input/EventPump.h"
#include "platform/input/WindowMessages.h"
#include "platform/text/CodePage.h"
#include "shell/ClientInfo.h"
#include "shell/Language.h"
#include "shell/MainWindow.h"
#include "shell/Mode.h"
#include "shell/Mouse.h"

namespace {

using namespace platform;
using shelltest::ScopedFakes;

inline const char* U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes.shell.mainWindow.Reset();
    ClearWindowMessages();
    fakes.shell.mouse = CMouse();
    fakes.shell.modes.Reset();
    ASSERT_EQ(fakes.shell.mainWindow.Create(1), 1);
    window = fakes.shell.mainWindow.Window();
    ASSERT_NE(window, nullptr);
    SetActiveCodePage(949);
    language = fakes.services.languages.Current();
    language->codePage = 949;
    language->SetModifierReader([this](uint32_t vk) { return vk == held; });
  }
  void TearDown() override {
    fakes.shell.mainWindow.Reset();
    ClearWindowMessages();
    fakes.shell.modes.Reset();
  }
  void Text(const char* utf8) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    ev.text.windowID = window->Id();
    std::strncpy(ev.text.text, utf8, sizeof(ev.text.text) - 1);
    SDL_PushEvent(&ev);
  }
  void Edit(const char* utf8, int start) {
    SDL_Event ev{};
    ev.type = SDL_TEXTEDITING;
    ev.edit.windowID = window->Id();
    std::strncpy(ev.edit.text, utf8, sizeof(ev.edit.text) - 1);
    ev.edit.start = start;
    SDL_PushEvent(&ev);
  }
  void EditLong(const std::string& utf8, int start) {
    SDL_Event ev{};
    ev.type = SDL_TEXTEDITING_EXT;
    ev.editExt.windowID = window->Id();
    ev.editExt.text = SDL_strdup(utf8.c_str());  // the pump frees it
    ev.editExt.start = start;
    SDL_PushEvent(&ev);
  }
  void Key(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event ev{};
      ev.type = type;
      ev.key.windowID = window->Id();
      ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      ev.key.keysym.scancode = scancode;
      ev.key.keysym.sym = sym;
      ev.key.keysym.mod = mod;
      SDL_PushEvent(&ev);
    }
  }
  void Backspace() { Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE); }
  void Pump() { fakes.shell.mainWindow.ProcessMessages(); }

  ScopedFakes fakes;
  FakeClock clock;
  ScopedClock scopedClock{&clock};
  Window* window = nullptr;
  CLanguage* language = nullptr;
  uint32_t held = 0;  // VK_SHIFT or VK_CONTROL held
};

TEST_F(TextInputTest, CompositionThenCommit) {
  Text("ab");
  Pump();
  language->SetSelection(0, 2);
  Edit(U8(u8"ㅎ"), 1);  // a composition replaces the selection
  Pump();
  EXPECT_EQ(language->text, "");
  EXPECT_EQ(language->compositionText, "\xA4\xBE");
  Edit("", 0);  // given up
  Pump();
  EXPECT_EQ(language->compositionText, "");
  // Keys pressed while the composition is open belong to the input method:
  // Backspace must not delete the text before the composition.
  Text("xy");
  Pump();
  Edit(U8(u8"하"), 1);
  Backspace();
  Key(SDL_SCANCODE_LEFT, SDLK_LEFT);
  Pump();
  EXPECT_EQ(language->text, "xy");
  EXPECT_EQ(language->caret, 2);
  Edit(U8(u8"한"), 1);
  Pump();
  std::string display;
  language->GetDisplayText(&display);
  EXPECT_EQ(display, "xy\xC7\xD1");
  Text(U8(u8"한"));  // the commit
  Pump();
  EXPECT_EQ(language->compositionText, "");
  EXPECT_EQ(language->text, "xy\xC7\xD1");
  EXPECT_EQ(language->caret, 4);
  EXPECT_EQ(language->anchor, 4);
  // With the composition closed, Backspace edits the text again.
  Backspace();
  Pump();
  EXPECT_EQ(language->text, "xy");
  // A composition given up leaves the text as it was.
  Edit(U8(u8"ㄱ"), 1);
  Edit("", 0);
  Pump();
  EXPECT_EQ(language->text, "xy");
  EXPECT_EQ(language->compositionText, "");
}

TEST_F(TextInputTest, StepsOverDoubleByteCharactersWithLowTrailBytes) {
  // 갂 is 81 41 in code page 949: its trail byte is the letter A.
  Text(U8(u8"갂AA"));
  Pump();
  ASSERT_EQ(language->text, "\x81\x41" "AA");
  EXPECT_EQ(language->caret, 4);
  Key(SDL_SCANCODE_LEFT, SDLK_LEFT);
  Key(SDL_SCANCODE_LEFT, SDLK_LEFT);
  Pump();
  EXPECT_EQ(language->caret, 2);
  Key(SDL_SCANCODE_LEFT, SDLK_LEFT);
  Pump();
  EXPECT_EQ(language->caret, 0);
  Key(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
  Pump();
  EXPECT_EQ(language->caret, 2);
  Key(SDL_SCANCODE_END, SDLK_END);
  Backspace();
  Backspace();
  Pump();
  EXPECT_EQ(language->text, "\x81\x41");
  Backspace();
  Pump();
  EXPECT_EQ(language->text, "");
  Backspace();  // at 0: nothing
  Pump();
  EXPECT_EQ(language->text, "");
  Text(U8(u8"갂A"));
  Key(SDL_SCANCODE_HOME, SDLK_HOME);
  Key(SDL_SCANCODE_DELETE, SDLK_DELETE);
  Pump();
  EXPECT_EQ(language->text, "A");
}

TEST_F(TextInputTest, PasswordMaskAndClipboard) {
  Text("secret");
  Pump();
  language->SetMasked(true);
  held = VK_SHIFT;
  Key(SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LSHIFT);
  Pump();
  EXPECT_EQ(language->anchor, 6);
  EXPECT_EQ(language->caret, 0);
  held = VK_CONTROL;
  Key(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
  Pump();
  EXPECT_EQ(GetClipboardText(), "******");  // never the password itself
  Key(SDL_SCANCODE_X, SDLK_x, KMOD_LCTRL);
  Pump();
  EXPECT_EQ(language->text, "");
  EXPECT_EQ(GetClipboardText(), "******");
  language->SetMasked(false);

  // Paste in the buffer's own code page, even when it is not the program's.
  language->codePage = 874;
  ASSERT_TRUE(SetClipboardText(U8(u8"ไป"), kCodePageUtf8));
  Key(SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL);
  Pump();
  EXPECT_EQ(language->text, "\xE4\xBB");
  held = VK_SHIFT;
  Key(SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_LSHIFT);  // Shift+Insert pastes too
  Pump();
  EXPECT_EQ(language->text, "\xE4\xBB\xE4\xBB");
  Key(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LSHIFT);
  Pump();
  held = VK_CONTROL;
  Key(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
  Pump();
  EXPECT_EQ(GetClipboardText(kCodePageUtf8), U8(u8"ป"));
}

TEST_F(TextInputTest, LongCompositions) {
  std::string syllables;
  for (int i = 0; i < 40; ++i) syllables += U8(u8"한");
  EditLong(syllables, 40);  // 120 bytes of UTF-8, past SDL's 32-byte events
  Pump();
  EXPECT_EQ(language->compositionText.size(), 80u);
  EXPECT_EQ(language->compositionCursor, 80);
  std::string tooLong;
  for (int i = 0; i < 130; ++i) tooLong += U8(u8"한");
  EditLong(tooLong, 0);  // 260 bytes in code page 949: does not fit
  Pump();
  EXPECT_EQ(language->compositionText, "");
  Text(U8(u8"한"));
  Pump();
  EXPECT_EQ(language->text, "\xC7\xD1");
}

TEST_F(TextInputTest, PhoneticKeysFollowTheComposition) {
  auto* tc = static_cast<CLanguageTC*>(fakes.services.languages.Object(1));
  fakes.services.languages.SetCurrent(tc);
  tc->codePage = 950;
  Edit(U8(u8"ㄅ"), 1);
  Key(SDL_SCANCODE_1, SDLK_1);
  Key(SDL_SCANCODE_U, SDLK_u);
  Key(SDL_SCANCODE_3, SDLK_3);
  Pump();
  EXPECT_EQ(tc->phonetic.keyList, (std::vector<uint8_t>{'1', 'U', '3'}));
  EXPECT_EQ(tc->GetReadingLength(), 3);
  EXPECT_STREQ(tc->GetReadingText(), "\xA3\x74\xA3\xB8");
  fakes.log.Clear();
  Edit(U8(u8"ㄅㄧ"), 2);  // the composition changed: the last key stays
  Pump();
  EXPECT_EQ(tc->phonetic.keyList, (std::vector<uint8_t>{'3'}));
  EXPECT_TRUE(fakes.log.Has("ShowKeyStrokeWindow"));
  Text(U8(u8"表"));
  Pump();
  EXPECT_TRUE(tc->phonetic.keyList.empty());
  EXPECT_TRUE(fakes.log.Has("DeleteKeyStrokeWindow"));
  EXPECT_EQ(tc->text, "\xAA\xED");
}

}  // namespace
