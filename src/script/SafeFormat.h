#pragma once
// Formatting with a format text that comes from data (message texts of
// "msgStringTable.txt" and similar). Only the conversions the caller expects are
// honoured, in order; any other conversion is copied as plain text, so a broken
// or hostile text can never make the formatter read an argument that is not there.
#include <string>

// kinds: one letter per argument that follows: 'd' int, 'u' unsigned, 's' text,
// 'f' double, 'c' char (passed as int). A conversion of the format is honoured
// when it fits the next expected kind (d/i/c/x/X/o for 'd' and 'u', s for 's',
// f/e/g/E/G for 'f', c for 'c').
std::string FormatDataText(const char* format, const char* kinds, ...);
