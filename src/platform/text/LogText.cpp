#include "platform/text/LogText.h"

#include <cstdint>

#include "platform/text/CodePage.h"

namespace platform {

namespace {

void Escape(std::string& out, uint8_t b) {
  static const char* const kDigits = "0123456789abcdef";
  out += "\\x";
  out += kDigits[b >> 4];
  out += kDigits[b & 15];
}

}  // namespace

std::string LogText(std::string_view text, int codePage) {
  if (codePage == 0) codePage = GetActiveCodePage();
  const std::string utf8 =
      codePage == kCodePageUtf8 || IsAscii(text) ? std::string(text) : CodePageToUtf8(text, codePage);
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(utf8[i]);
    if (b < 0x20 || b == 0x7F) {
      Escape(out, b);
      continue;
    }
    if (b < 0x80) {
      out += static_cast<char>(b);
      continue;
    }
    // One UTF-8 sequence, checked whole; a C1 control (C2 80 to C2 9F) is
    // escaped as its code point, a byte outside a well-formed sequence as itself.
    const size_t length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
    bool good = length != 0 && i + length <= utf8.size();
    for (size_t k = 1; good && k < length; ++k) good = (static_cast<uint8_t>(utf8[i + k]) & 0xC0) == 0x80;
    if (good && length > 2) {
      // No overlong forms, surrogates or code points past U+10FFFF.
      const uint8_t second = static_cast<uint8_t>(utf8[i + 1]);
      if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second > 0x9F) || (b == 0xF0 && second < 0x90) ||
          (b == 0xF4 && second > 0x8F))
        good = false;
    }
    if (good && length == 2 && b == 0xC2 && static_cast<uint8_t>(utf8[i + 1]) < 0xA0) {
      Escape(out, static_cast<uint8_t>(utf8[i + 1]));
      ++i;
      continue;
    }
    if (!good) {
      Escape(out, b);
      continue;
    }
    out.append(utf8, i, length);
    i += length - 1;
  }
  return out;
}

}  // namespace platform
