#pragma once
// Walking the texts windows draw and measure: the slice a length argument
// names, and the characters of a line with bold marks and colour codes.
#include <cstdint>
#include <string_view>

#include "ui/text/LineCutterLayout.h"
#include "ui/core/UICtrlText.h"

namespace ui {

// The part of a text a length argument names: 0 (or less) the whole text up
// to its first null byte, else at most that many bytes.
inline std::string_view SliceText(std::string_view text, int length) {
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  if (length > 0 && size_t(length) < text.size()) text = text.substr(0, size_t(length));
  return text;
}

inline bool StartsWithAt(std::string_view text, size_t pos, std::string_view what) {
  return pos <= text.size() && text.substr(pos).starts_with(what);
}

// Walks a line of mark-up: "^b" turns bold on, "^/b" back to 'bold', a
// numeric colour code "^RRGGBB" sets the colour, and with skipLineMarks the
// two bytes "\n" are passed over. Every other character goes to
// visit(character, bold, colour), which answers false to stop the walk.
template <class Visit>
void WalkMarkupLine(std::string_view text, bool bold, uint32_t colour, bool skipLineMarks, Visit&& visit) {
  bool current = bold;
  size_t p = 0;
  while (p < text.size()) {
    if (StartsWithAt(text, p, "^b")) {
      current = true;
      p += 2;
    } else if (StartsWithAt(text, p, "^/b")) {
      current = bold;
      p += 3;
    } else if (LineCutter::ReadNumericColourCode(text, p, &colour)) {
      p += 7;
    } else if (skipLineMarks && StartsWithAt(text, p, "\\n")) {
      p += 2;
    } else {
      const size_t next = NextCharPos(text, p);
      if (!visit(text.substr(p, next - p), current, colour)) return;
      p = next;
    }
  }
}

}  // namespace ui
