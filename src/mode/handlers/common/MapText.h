#pragma once
// Texts of the map-server handlers: message-table formats filled with typed
// values, and the check a server-sent name passes before it becomes part of a
// file path.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// A floating-point value for a %f, %e or %g conversion.
struct FormatDouble {
  double value;
};
// One value for a message format: a number, a text or a floating-point value.
using FormatArg = std::variant<int64_t, std::string_view, FormatDouble>;

// Fills a printf-style message format with the values in order. Every
// conversion must match its value: %d %i %u %x %X %c take a number, %s a text,
// %f %e %g (and their capitals) a FormatDouble, %% is a percent sign; flags, width, precision and the h/l/ll length marks are
// kept. A format whose conversions do not match the values in kind or number
// (or that holds a conversion not listed) comes back unfilled, as it stands.
std::string FormatMessage(std::string_view format, std::initializer_list<FormatArg> args);

// The number of "%s" conversions in a format, skipping the second byte of
// every double-byte (lead byte 0x81 and up) character.
int CountTextConversions(std::string_view format);

// A name the server sent (a map, a picture, a wave or a music file) may become
// part of a path: at most maxLength bytes, not empty, no "..", no '/', '\\' or
// ':', no control bytes.
bool IsSafeServerName(std::string_view name, size_t maxLength = 64);

// The text of a fixed-size field: up to its first 0 byte or its end.
std::string FieldText(const uint8_t* field, size_t width);
