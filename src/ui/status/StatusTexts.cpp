/*
 * Reads the format by hand and takes the typed values from left to right, so a mismatch is found
 * before a value could be read as the wrong type.
 */
#include "ui/status/StatusTexts.h"

#include <cstdio>
#include <vector>

namespace status_text {

std::string Fill(std::string_view format, std::initializer_list<Arg> args) {
  std::string out;
  const std::vector<Arg> values(args);
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    size_t j = i + 1;
    if (j < format.size() && format[j] == '%') {
      out += '%';
      i = j;
      continue;
    }
    const bool left = j < format.size() && format[j] == '-';
    if (left) ++j;
    size_t width = 0;
    // Reading stops once the width reaches 100, so it never exceeds 999.
    while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 100)
      width = width * 10 + size_t(format[j++] - '0');
    if (j >= format.size() || next >= values.size()) return std::string(format);
    std::string piece;
    const char conversion = format[j];
    if ((conversion == 'd' || conversion == 'u') && std::holds_alternative<int64_t>(values[next]))
      piece = std::to_string(std::get<int64_t>(values[next]));
    else if (conversion == 's' && std::holds_alternative<std::string_view>(values[next]))
      piece = std::string(std::get<std::string_view>(values[next]));
    else
      return std::string(format);
    ++next;
    // With 42, "%5d" puts three spaces in front and "%-5d" puts them behind; a longer piece is
    // never cut.
    if (piece.size() < width) piece.insert(left ? piece.size() : 0, width - piece.size(), ' ');
    out += piece;
    i = j;
  }
  return next == values.size() ? out : std::string(format);
}

std::string Tenths(double ratio) {
  char text[32];
  // The cast drops the rest before printing, so "%.1f" cannot round up: 0.9995 becomes 999.5, then
  // 999, then 99.9.
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(static_cast<int64_t>(ratio * 1000)) * 0.1);
  return text;
}

}  // namespace status_text
