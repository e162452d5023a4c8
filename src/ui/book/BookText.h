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
// A line without its colour codes ("^" and six hexadecimal digits); a
// charset mark the line starts with goes in front of each piece left.
std::string StripColourCodes(std::string_view line);

constexpr int kLinesPerPage = 19;
constexpr int kMaxLines = 1000;
// Pages of a line count: rounded up.
inline int PageCount(int lines) { return lines <= 0 ? 0 : (lines + kLinesPerPage - 1) / kLinesPerPage; }

// The file of a book (its decimal id text): "book\<id>.txt", on language
// type 10 with the language folder ("english\") in front.
inline std::string BookFileName(std::string_view idText, int languageType, std::string_view languageFolder) {
  std::string name = languageType == 10 ? std::string(languageFolder) : std::string();
  name.append("book\\").append(idText).append(".txt");
  return name;
}

}  // namespace book
