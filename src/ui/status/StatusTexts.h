#pragma once
// The texts of the status windows: message-table formats filled with typed
// values (a table's format never reaches printf), the comma-grouped money
// and the truncated percentages.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace status_text {

using Arg = std::variant<int64_t, std::string_view>;

// Fills %d/%u (a number) and %s (a text) with an optional width, and %%; a
// format whose conversions do not match the values comes back as it stands.
std::string Fill(std::string_view format, std::initializer_list<Arg> args);

// The tenths of a percentage, truncated: 0.9995 gives "99.9".
std::string Tenths(double ratio);

}  // namespace status_text
