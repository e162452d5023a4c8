#pragma once
// Text helpers the command-line tools share: names from archives and data files
// are outside bytes, so what reaches the terminal has its control bytes escaped.
#include <cstdint>
#include <string>
#include <string_view>

namespace tooltext {

// The text with every control byte (0x00-0x1F, 0x7F) written as \xNN, so that
// no name can move the cursor or send the terminal a command. With utf8 set,
// the C1 controls (U+0080-U+009F, written C2 80 to C2 9F) are escaped too, as
// are bytes that are not part of well-formed UTF-8.
inline std::string EscapeControls(std::string_view text, bool utf8) {
  static const char* const kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  auto escape = [&](uint8_t b) {
    out += "\\x";
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    if (b < 0x20 || b == 0x7F) {
      escape(b);
      continue;
    }
    if (!utf8 || b < 0x80) {
      out += static_cast<char>(b);
      continue;
    }
    // One UTF-8 sequence, checked whole.
    size_t length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    bool good = length != 0 && i + length <= text.size();
    for (size_t k = 1; good && k < length; ++k) good = (static_cast<uint8_t>(text[i + k]) & 0xC0) == 0x80;
    if (good && length == 2 && b == 0xC2 && static_cast<uint8_t>(text[i + 1]) < 0xA0) good = false;  // C1
    if (!good) {
      escape(b);
      continue;
    }
    out.append(text.substr(i, length));
    i += length - 1;
  }
  return out;
}

}  // namespace tooltext
