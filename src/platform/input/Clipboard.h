#pragma once
// The system clipboard for 8-bit texts of the active code page (SDL's clipboard
// holds UTF-8).
#include <string>
#include <string_view>

namespace platform {

// Puts the text (up to its first NUL) on the clipboard. False for an empty
// text, when SDL video is not initialised, or when SDL refuses it.
bool SetClipboardText(std::string_view text);
// The clipboard's text in the active code page; empty when there is none.
std::string GetClipboardText();
// The same for a text in a given code page.
bool SetClipboardText(std::string_view text, int codePage);
std::string GetClipboardText(int codePage);

}  // namespace platform
