#pragma once
// Character steps of the controls over 8-bit texts in the code page of the
// current language: a double-byte character is never split.
#include <cstddef>
#include <string_view>

namespace ui {

// The position after the character at pos (at least pos + 1, at most the
// length; a lead byte at the very end counts as one byte).
size_t NextCharPos(std::string_view text, size_t pos);
// The longest length not above maxBytes that ends on a character boundary.
size_t CutAtCharBoundary(std::string_view text, size_t maxBytes);

}  // namespace ui
