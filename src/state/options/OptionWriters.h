#pragma once
// The lines of the options file "SaveData\OptionInfo.lua". The file runs as a
// Lua chunk at the next start, so every text written into it (the option name
// and a text value) is a quoted Lua string whose special bytes are escaped:
// whatever a skin or device name holds, it comes back as the same bytes and
// never as code. Real numbers are written with '.' whatever the C locale says.
//
// Each line is at most kOptionLineMax bytes (the line buffer is 200 bytes with
// its terminator); a longer line is dropped whole: the writer writes nothing for
// that option and the option takes its default at the next start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct GUID;

namespace state {

inline constexpr size_t kOptionLineMax = 199;

// The text as a double-quoted Lua string: backslash and quote are escaped, CR
// and LF become \r and \n, every other byte below 0x20 and 0x7F becomes a
// three-digit decimal escape; all other bytes (the two bytes of a double-byte
// character too) are kept, a trail byte 0x5C doubled like any backslash.
std::string QuoteLuaString(std::string_view text);

// The complete line with its "\r\n", or an empty text when it is too long.
std::string MakeOptionIntLine(std::string_view key, int32_t value);
// Six decimals of the value widened to double ("1.500000"). A value that is not
// finite is written as nil, so that the option takes its default.
std::string MakeOptionFloatLine(std::string_view key, float value);
std::string MakeOptionTextLine(std::string_view key, std::string_view value);
// The identifier in braces, upper-case hex, as a text value.
std::string MakeOptionGuidLine(std::string_view key, const GUID& value);

}  // namespace state
