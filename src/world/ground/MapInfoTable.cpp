/*
 * Walks the text once, skipping blanks and comments, and stores each remaining run of characters
 * as an integer in the table's next cell, row by row.
 */
#include "world/ground/MapInfoTable.h"

#include <cstdlib>
#include <string>

#include "state/map/MapProperty.h"

namespace map_info_table {

namespace {

bool EndsNumber(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The decimal conversion of the number's text: leading digits with a sign,
// anything else 0, wrapped to 32 bits like the C library's conversion.
int32_t Convert(std::string_view text) {
  // The copy supplies the terminating zero that strtoll needs and a view lacks; 15 characters
  // cannot overflow 64 bits.
  const std::string bounded(text.substr(0, kNumberLength));
  // Keeps the low 32 bits: 4294967297 becomes 1.
  return static_cast<int32_t>(std::strtoll(bounded.c_str(), nullptr, 10));
}

bool IsNumber(std::string_view text) {
  const size_t digit = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  return digit < text.size() && text[digit] >= '0' && text[digit] <= '9';
}

}  // namespace

int Fill(std::string_view text, CMapPropertyMgr& table, int* notNumbers) {
  int row = 0, column = 0, stored = 0;
  if (notNumbers) *notNumbers = 0;
  size_t p = 0;
  while (p < text.size() && row < kRows) {
    const char c = text[p];
    if (EndsNumber(c)) {
      ++p;
    } else if (c == '/') {
      const char next = p + 1 < text.size() ? text[p + 1] : '\0';
      if (next == '/') {
        const size_t end = text.find('\n', p + 2);
        // An unclosed comment swallows the rest of the text.
        p = end == std::string_view::npos ? text.size() : end + 1;
      } else if (next == '*') {
        const size_t end = text.find("*/", p + 2);
        p = end == std::string_view::npos ? text.size() : end + 2;
      } else {
        // A lone slash is dropped, so "/5" stores 5.
        ++p;
      }
    } else {
      // Only blanks end a value: "12//x" is one value, stored as 12.
      const size_t start = p;
      while (p < text.size() && !EndsNumber(text[p])) ++p;
      const std::string_view value = text.substr(start, p - start);
      if (notNumbers && !IsNumber(value)) ++*notNumbers;
      table.SetProperty(row, column, Convert(value));
      ++stored;
      // The 28th value lands in row 1, column 0.
      if (++column == kColumns) ++row, column = 0;
    }
  }
  return stored;
}

}  // namespace map_info_table
