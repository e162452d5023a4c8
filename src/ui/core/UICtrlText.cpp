#include "ui/core/UICtrlText.h"

#include "platform/text/CodePage.h"
#include "shell/Language.h"

namespace ui {

size_t NextCharPos(std::string_view text, size_t pos) {
  if (pos >= text.size()) return text.size();
  // Every language object steps by the characters of the active code page.
  size_t next = CharNextInCodePage(platform::GetActiveCodePage(), text, pos);
  if (next <= pos) next = pos + 1;
  return next > text.size() ? text.size() : next;
}

size_t CutAtCharBoundary(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  size_t p = 0;
  for (;;) {
    size_t next = NextCharPos(text, p);
    if (next > maxBytes || next == p) return p;
    p = next;
  }
}

}  // namespace ui
