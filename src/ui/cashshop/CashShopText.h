#pragma once
// Message-table formats of the cash shop filled with numbers. Each conversion
// must be a number conversion (%d %i %u %x %X, flags and width kept, the
// Windows 64-bit marks "%I64d" and "%I64u" taken as 64-bit); a format holding
// a text conversion, an unknown one, or a count other than the values given
// comes back as it stands, unfilled.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cashshop {

std::string FormatNumbers(std::string_view format, std::initializer_list<int64_t> values);

}  // namespace cashshop
