#include "platform/text/CaseFold.h"

#include <locale.h>
#include <wctype.h>

namespace platform {

std::u16string LowerUtf16(std::u16string_view text) {
  // The C library's Unicode tables, from its built-in UTF-8 locale; without
  // it only A-Z fold.
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
  std::u16string out(text);
  for (char16_t& unit : out) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    if (unicode) {
      const wint_t lower = towlower_l(wint_t(unit), unicode);
      if (lower <= 0xFFFF) unit = char16_t(lower);
    } else if (unit >= u'A' && unit <= u'Z') {
      unit = char16_t(unit + 32);
    }
  }
  return out;
}

}  // namespace platform
