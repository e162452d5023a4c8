/*
 * Writes texts and numbers as printable ASCII, so that journal lines stay readable and comparable
 * whatever bytes a packet held.
 */
#include "journal/PortCalls.h"

#include <cstdio>

std::string JournalQuote(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    // Unsigned, so that byte 0xE9 prints as \xE9 and is not sign-extended.
    const auto b = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (b >= 0x20 && b < 0x7F) {
      out += ch;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

namespace journal {

// The width pads but does not cut: 0x12345 at width 4 stays 12345.
std::string HexText(uint64_t value, int width) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*llX", width, static_cast<unsigned long long>(value));
  return text;
}

void AppendJournal(std::string& line, Hex h) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*llX", h.width, static_cast<unsigned long long>(h.value));
  line += text;
}

}  // namespace journal
