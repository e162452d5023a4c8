#include "ui/book/BookText.h"

namespace book {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

bool HasColourLine(std::string_view text) { return !text.empty() && text[0] == '%'; }

PageColour ReadColourLine(std::string_view text) {
  // The six characters after "%", whatever they are, within the text.
  char digits[6] = {};
  for (size_t i = 0; i < 6; ++i) {
    const size_t at = i + 1;
    if (at >= text.size()) break;
    digits[i] = text[at];
  }
  auto pair = [&](int i) { return HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1]); };
  return {pair(0), pair(2), pair(4)};
}

std::string StripColourCodes(std::string_view line) {
  // A line that starts with a charset mark (a bar and two hexadecimal
  // digits) keeps it in front of each piece between its colour codes.
  std::string_view mark;
  if (line.size() >= 3 && line[0] == '|' && IsHex(line[1]) && IsHex(line[2])) {
    mark = line.substr(0, 3);
    line.remove_prefix(3);
  }
  std::string out;
  bool pieceStarted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '^' && i + 7 <= line.size()) {
      bool code = true;
      for (size_t k = 1; code && k <= 6; ++k) code = IsHex(line[i + k]);
      if (code) {
        i += 6;
        pieceStarted = false;
        continue;
      }
    }
    if (!pieceStarted) out += mark;
    pieceStarted = true;
    out.push_back(line[i]);
  }
  return out;
}

}  // namespace book
