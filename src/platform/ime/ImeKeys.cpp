/*
 * Turns an SDL key into the symbol, key code and modifier state an input method reads. The symbol
 * comes from the first source that fits: the keys with fixed symbols, the character typed, then
 * the SDL keycode itself. Key code and modifiers are worked out apart from the symbol, and nothing
 * is kept between calls.
 */
#include "platform/ime/ImeKeys.h"

#include <SDL.h>

namespace platform {
namespace {

// X key symbols of the keys that type nothing.
uint32_t FunctionKeySymbol(int keycode) {
  struct Entry {
    int keycode;
    uint32_t keyval;
  };
  static const Entry kTable[] = {
      {SDLK_BACKSPACE, 0xFF08}, {SDLK_TAB, 0xFF09},      {SDLK_RETURN, 0xFF0D},   {SDLK_ESCAPE, 0xFF1B},
      {SDLK_DELETE, 0xFFFF},    {SDLK_HOME, 0xFF50},     {SDLK_LEFT, 0xFF51},     {SDLK_UP, 0xFF52},
      {SDLK_RIGHT, 0xFF53},     {SDLK_DOWN, 0xFF54},     {SDLK_PAGEUP, 0xFF55},   {SDLK_PAGEDOWN, 0xFF56},
      {SDLK_END, 0xFF57},       {SDLK_INSERT, 0xFF63},   {SDLK_KP_ENTER, 0xFF8D}, {SDLK_LSHIFT, 0xFFE1},
      {SDLK_RSHIFT, 0xFFE2},    {SDLK_LCTRL, 0xFFE3},    {SDLK_RCTRL, 0xFFE4},    {SDLK_CAPSLOCK, 0xFFE5},
      {SDLK_LALT, 0xFFE9},      {SDLK_RALT, 0xFFEA},     {SDLK_LGUI, 0xFFEB},     {SDLK_RGUI, 0xFFEC},
      {SDLK_NUMLOCKCLEAR, 0xFF7F}, {SDLK_SCROLLLOCK, 0xFF14}, {SDLK_PAUSE, 0xFF13}, {SDLK_PRINTSCREEN, 0xFF61},
      {SDLK_APPLICATION, 0xFF67}, {SDLK_MODE, 0xFF7E},
      // The Korean keyboard's Hangul and Hanja keys.
      {SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG1), 0xFF31}, {SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG2), 0xFF34},
  };
  for (const Entry& e : kTable)
    if (e.keycode == keycode) return e.keyval;
  // Both ranges run in sequence, so the offset carries over: F5 gives 0xFFBE + 4 = 0xFFC2.
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return 0xFFBE + static_cast<uint32_t>(keycode - SDLK_F1);
  if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) return 0xFFB1 + static_cast<uint32_t>(keycode - SDLK_KP_1);
  // SDL places keypad 0 after 9 while X places it before 1, so it can't share the range above.
  if (keycode == SDLK_KP_0) return 0xFFB0;
  return 0;
}

// U+00E9 stays 0xE9, while U+D55C becomes 0x0100D55C.
uint32_t CharacterSymbol(char32_t c) {
  // Latin-1 characters are their own symbols; the rest are Unicode symbols.
  if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) return c;
  return 0x01000000u | static_cast<uint32_t>(c);
}

}  // namespace

InputMethodKey KeyForInputMethod(int sdlKeycode, uint16_t sdlMods, uint32_t scanCode, bool extended, bool pressed,
                                 char32_t typed) {
  InputMethodKey key;
  // Looked up before the typed character, so keypad 5 gives 0xFFB5 even when it typed '5'.
  if (uint32_t function = FunctionKeySymbol(sdlKeycode)) {
    key.keyval = function;
  } else if (typed >= 0x20 && typed != 0x7F) {
    key.keyval = CharacterSymbol(typed);
  } else if (sdlKeycode >= 0x20 && sdlKeycode < 0x7F) {
    // No text known (a key typed with Ctrl, a scripted key): the key's own
    // character, a capital with Shift or Caps Lock.
    char32_t c = static_cast<char32_t>(sdlKeycode);
    // Shift and Caps Lock cancel out: either alone turns 'a' into 'A', both together leave 'a'.
    const bool upper = ((sdlMods & KMOD_SHIFT) != 0) != ((sdlMods & KMOD_CAPS) != 0);
    if (upper && c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    key.keyval = c;
  } else if (sdlKeycode & SDLK_SCANCODE_MASK) {
    // Such a keycode is a scan code with a flag bit, not a character, so it must be caught before
    // the branch below makes a symbol of it.
    key.keyval = 0;
  } else if (sdlKeycode > 0x7F) {
    key.keyval = CharacterSymbol(static_cast<char32_t>(sdlKeycode));
  }
  // An extended key shares its set-1 code with a main-block key, as keypad Enter does with Return
  // (0x1C), so the bare code would name the wrong key.
  key.keycode = extended ? 0 : scanCode;
  if (sdlMods & KMOD_SHIFT) key.state |= kImeShiftMask;
  if (sdlMods & KMOD_CAPS) key.state |= kImeLockMask;
  if (sdlMods & KMOD_CTRL) key.state |= kImeControlMask;
  if (sdlMods & KMOD_ALT) key.state |= kImeAltMask;
  if (sdlMods & KMOD_NUM) key.state |= kImeNumLockMask;
  if (!pressed) key.state |= kImeReleaseMask;
  return key;
}

}  // namespace platform
