#pragma once
// Number-to-text formatters of the windows.
#include <cstdint>
#include <string>

// The last `digits` characters of the value written with at least ten digits
// ("%.10d"); digits 0: the plain decimal text. 5 with 3 digits gives "005".
std::string IntToStringFixedDigits(int32_t value, int digits);
// The decimal text, with "," before every group of three digits when asked,
// and "+" before a value other than 0 when showPlus is set (commas only).
std::string FormatNumberWithCommas(int64_t value, bool useCommas, bool showPlus);
