#pragma once
// Mouse, keyboard and clipboard queries of the desktop on SDL2.
#include <cstdint>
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
// English...) and of the user's language, from the locale settings
// (LC_ALL, LC_CTYPE or LANG; LC_ALL, LC_MESSAGES or LANG for the user's).
uint16_t GetKeyboardLanguageId();
uint16_t GetUserLanguageId();
// The language id of a locale name such as "ko_KR.UTF-8" (0x0409 when unknown).
uint16_t LanguageIdOfLocale(std::string_view locale);

// Opens an http or https address in the desktop's browser (xdg-open, started
// without a shell). Any other kind of address is refused (false).
bool OpenWebPage(std::string_view url);

}  // namespace platform
