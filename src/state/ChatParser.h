#pragma once
// Chat-line helpers outside the client-state object.
#include <cstdint>
#include <string_view>

// True when any byte of the text (its whole length, 0 bytes inside included) is
// below 0x20 or is 0x7F; bytes from 0x80 (double-byte characters) never count.
bool HasControlCharacter(std::string_view text);
