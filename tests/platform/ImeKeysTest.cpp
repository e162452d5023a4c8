// The keys the input method reads: the symbol of the character a key typed
// (the layout's own), of the key where it typed none, the kernel key code of
// the main block's keys, and the modifier state.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/ime/ImeKeys.h"

namespace {

using platform::KeyForInputMethod;

// Table-driven: a row holds one key event and the three values expected for it, so a new case
// needs only a new row, with its values in the order of the fields.
TEST(ImeKeysTest, KeysBecomeTheSymbolsAndStatesAnInputMethodReads) {
  struct Case {
    const char* what;
    int keycode;
    uint16_t mods;
    uint32_t scan;
    bool extended;
    bool pressed;
    // 0 where the key typed nothing; the symbol then comes from keycode, and a letter is a capital
    // when just one of Shift and Caps Lock is on.
    char32_t typed;
    // A typed character up to 0xFF is its own keyval; a later one has 0x01000000 added, so U+D55C
    // gives 0x0100D55C. Enter and the keypad's 1 keep their key symbols although they typed text.
    // xkeycode repeats scan, or is 0 for an extended key. state adds up Shift 1, Caps Lock 2, Ctrl
    // 4, Alt 8, Num Lock 16 and release 1 << 30: Shift with Caps Lock gives 3.
    uint32_t keyval, xkeycode, state;
  };
  const Case cases[] = {
      {"a letter as typed", SDLK_g, KMOD_NONE, 0x22, false, true, U'g', 'g', 0x22, 0},
      {"Shift+letter: the capital the layout typed", SDLK_g, KMOD_LSHIFT, 0x22, false, true, U'G', 'G', 0x22, 1},
      {"a layout's own character beats the key's", SDLK_q, KMOD_NONE, 0x10, false, true, U'a', 'a', 0x10, 0},
      {"Shift+Space (the Hangul toggle)", SDLK_SPACE, KMOD_LSHIFT, 0x39, false, true, U' ', ' ', 0x39, 1},
      {"a letter with Ctrl types nothing", SDLK_c, KMOD_LCTRL, 0x2E, false, true, 0, 'c', 0x2E, 4},
      {"no text, Shift: a capital", SDLK_c, KMOD_LSHIFT, 0x2E, false, true, 0, 'C', 0x2E, 1},
      {"no text, Caps Lock and Shift: small", SDLK_c, KMOD_LSHIFT | KMOD_CAPS, 0x2E, false, true, 0, 'c', 0x2E, 3},
      {"a release", SDLK_g, KMOD_NONE, 0x22, false, false, 0, 'g', 0x22, 1u << 30},
      {"a character beyond Latin-1", SDLK_UNKNOWN, KMOD_NONE, 0, false, true, U'한', 0x0100D55C, 0, 0},
      {"Latin-1 beyond ASCII", SDLK_UNKNOWN, KMOD_NONE, 0, false, true, U'é', 0xE9, 0, 0},
      {"F9 (the Hanja key of the Hangul engine)", SDLK_F9, KMOD_NONE, 0x43, false, true, 0, 0xFFC6, 0x43, 0},
      {"Enter", SDLK_RETURN, KMOD_NONE, 0x1C, false, true, U'\r', 0xFF0D, 0x1C, 0},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, 0x0E, false, true, 0, 0xFF08, 0x0E, 0},
      {"Down: an extended key has no kernel code here", SDLK_DOWN, KMOD_NONE, 0x50, true, true, 0, 0xFF54, 0, 0},
      {"Page Down", SDLK_PAGEDOWN, KMOD_NONE, 0x51, true, true, 0, 0xFF56, 0, 0},
      {"Escape", SDLK_ESCAPE, KMOD_NONE, 0x01, false, true, 0, 0xFF1B, 0x01, 0},
      {"the keypad's 1", SDLK_KP_1, KMOD_NUM, 0x4F, false, true, U'1', 0xFFB1, 0x4F, 16},
      {"Alt", SDLK_LALT, KMOD_LALT, 0x38, false, true, 0, 0xFFE9, 0x38, 8},
      {"the Hangul key", SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG1), KMOD_NONE, 0xF2, false, true, 0, 0xFF31,
       0xF2, 0},
  };
  for (const Case& c : cases) {
    const platform::InputMethodKey key = KeyForInputMethod(c.keycode, c.mods, c.scan, c.extended, c.pressed, c.typed);
    // EXPECT lets the remaining fields and rows run after a mismatch; the label tells which row
    // failed.
    EXPECT_EQ(key.keyval, c.keyval) << c.what;
    EXPECT_EQ(key.keycode, c.xkeycode) << c.what;
    EXPECT_EQ(key.state, c.state) << c.what;
  }
}

}  // namespace
