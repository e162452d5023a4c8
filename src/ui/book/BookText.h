#pragma once
// The book file's text: an optional first line "%RRGGBB" giving the page
// colour, then the lines of the book.
#include <cstdint>
#include <string>
#include <string_view>

namespace book {

struct PageColour {
  int red = 0, green = 0, blue = 0;
};

// Whether the text starts with the colour line.
bool HasColourLine(std::string_view text);
// The colour of the "%" line: six characters after "%", each pair a
// hexadecimal number in which other characters count as 0; a line (or file)
// that ends early counts the missing characters as 0 and reads nothing past
// its end.
PageColour ReadColourLine(std::string_view text);
// A line without its colour codes ("^" and six hexadecimal digits).
std::string StripColourCodes(std::string_view line);

constexpr int kLinesPerPage = 19;
constexpr int kMaxLines = 1000;
// Pages of a line count: rounded up.
inline int PageCount(int lines) { return lines <= 0 ? 0 : (lines + kLinesPerPage - 1) / kLinesPerPage; }

}  // namespace book
