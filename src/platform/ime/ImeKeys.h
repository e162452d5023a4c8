#pragma once
// The key an input method reads for a key of SDL's: its X key symbol from
// the character the key types (the layout's own, when the desktop gave one)
// or from the key itself, and the modifier state.
#include <cstdint>

#include "platform/ime/InputMethod.h"

namespace platform {

// sdlKeycode and sdlMods as in SDL_Keysym; scanCode is the key's set-1 scan
// code (with extended set for the extended keys): for the keys of the main
// block it is the kernel's key code, which the input method takes (an engine
// that maps keys by their place reads it); typed is the character the desktop
// made of the press (0: none known).
InputMethodKey KeyForInputMethod(int sdlKeycode, uint16_t sdlMods, uint32_t scanCode, bool extended, bool pressed,
                                 char32_t typed);

}  // namespace platform
