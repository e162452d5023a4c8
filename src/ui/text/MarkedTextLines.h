#pragma once
// Cutting a marked-up text into display lines of at most a number of bytes
// (never inside a character): colour codes take no room, a bracketed group
// moves whole to the next line when it is shorter than a line, and an item
// marker "^nItemID^" with an id ends the line before it and adds the item's
// name as a line of its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class ItemNames;
}

// Whether a colour code ("^" and six hexadecimal digits) starts at pos.
bool IsColorCode(std::string_view text, size_t pos);

// Whether an item marker with 1 to 9 digit characters (0-9, a-f, A-F) starts
// at pos: its length (the marker and the run of such characters) and the item
// id (the run's leading decimal digits, as atoi reads them). A longer run is
// plain text.
bool ParseItemTag(std::string_view text, size_t pos, size_t* length, int32_t* itemId);

// When marks is on and the text holds a charset mark ("|" and two hex
// digits), puts a copy of its first mark at the front of lines[first + 1] and
// every line after it, so that each line keeps its character set; with
// afterColourCode a line that begins with a colour code gets it after the code.
void CopyCharsetMark(std::string_view text, std::vector<std::string>& lines, size_t first, bool marks,
                     bool afterColourCode);

// Appends the lines of a marked-up text of at most maxBytes bytes each (colour
// codes not counted). A line ends after the line feed that closes it, and by
// preference after a run of blanks or "]"; with breakAtReturn a carriage
// return ends a line too and the line feeds after it are skipped. An item
// marker with an id other than 0 adds the item's name (from names; no line
// without them) as a line of its own. With charsetMarks the lines after the
// first carry the text's first charset mark (after a leading colour code).
void SplitMarkedTextIntoLines(std::string_view text, std::vector<std::string>& lines, size_t maxBytes,
                              bool breakAtReturn, ui::ItemNames* names = nullptr, bool charsetMarks = false);
