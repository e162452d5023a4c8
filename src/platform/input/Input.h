#pragma once
// Mouse, keyboard and clipboard queries of the desktop on SDL2.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/input/Window.h"

namespace platform {

// Shows or hides the system cursor over the program's windows.
void ShowSystemCursor(bool show);
// The system's arrow cursor, shown.
void ShowArrowCursor();

// The cursor position in desktop coordinates.
Point GetGlobalCursorPos();
// Whether a mouse button (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON) is down right now.
bool IsMouseButtonDown(uint32_t virtualKey);
// Whether a modifier key (VK_SHIFT, VK_CONTROL, VK_MENU) is held, and
// whether a key (a virtual-key code) is, as of the key messages handled so
// far (the state of the message being handled: see MessageKeyDown).
bool IsModifierDown(uint32_t virtualKey);
bool IsKeyDown(uint32_t virtualKey);
// Switches the program's text input (and with it the input method) on or off;
// nothing when it is already so.
void SetTextInputEnabled(bool on);
// The screen rectangle of the text being typed: the input method's boxes open below it.
void SetTextInputRect(int x, int y, int width, int height);
// Keeps mouse events coming while a button is held outside the window.
void CaptureMouse(bool capture);

// The Windows language id of the keyboard layout (0x0412 Korean, 0x0409 US
// English...): on an X display (SDL's video on X11) the language of the
// layout of the XKB group in force; elsewhere, and for a layout not known,
// the locale's (GetLocaleKeyboardLanguageId).
uint16_t GetKeyboardLanguageId();
// The language ids of the keyboard and of the user's language from the locale
// settings (LC_ALL, LC_CTYPE or LANG; LC_ALL, LC_MESSAGES or LANG for the user's).
uint16_t GetLocaleKeyboardLanguageId();
uint16_t GetUserLanguageId();
// The layout the XKB keymap's symbols name gives a group (0 to 3):
// "pc+us+ru:2+inet(evdev)" gives "us" to group 0 and "ru" to group 1; empty
// when it names none for the group.
std::string XkbGroupLayout(std::string_view symbols, int group);
// The language id of an XKB layout name ("ru" 0x0419); 0 when not known and
// for "us", which input methods of other languages type through.
uint16_t LanguageIdOfXkbLayout(std::string_view layout);

// The code page characters typed without a composition are given in (WM_CHAR)
// for a keyboard language id: the edition's language rules set it; without a
// rule they come in the active code page. Returns the rule it replaces.
using TypedTextCodePageRule = std::function<int(uint16_t keyboardLanguage)>;
TypedTextCodePageRule SetTypedTextCodePageRule(TypedTextCodePageRule rule);
// The language id of a locale name such as "ko_KR.UTF-8" (0x0409 when unknown).
uint16_t LanguageIdOfLocale(std::string_view locale);

// Opens an http or https address in the desktop's browser (xdg-open, started
// without a shell). Any other kind of address is refused (false).
bool OpenWebPage(std::string_view url);

}  // namespace platform
