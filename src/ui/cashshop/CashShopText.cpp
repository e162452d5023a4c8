/*
 * Fills a message format with 64-bit numbers by reading it byte by byte and handing each
 * conversion to snprintf in a rebuilt form. Formats come from a message table and are not fixed at
 * compile time, so nothing is passed on before its kind is checked.
 */
#include "ui/cashshop/CashShopText.h"

#include <cstdio>
#include <cstring>

namespace cashshop {

std::string FormatNumbers(std::string_view format, std::initializer_list<int64_t> values) {
  std::string out;
  const int64_t* next = values.begin();
  size_t at = 0;
  while (at < format.size()) {
    const char c = format[at];
    // A double-byte character's second byte is never a conversion.
    if (static_cast<unsigned char>(c) >= 0x81 && at + 1 < format.size()) {
      out.append(format.substr(at, 2));
      at += 2;
      continue;
    }
    if (c != '%') {
      out += c;
      ++at;
      continue;
    }
    if (at + 1 < format.size() && format[at + 1] == '%') {
      out += '%';
      at += 2;
      continue;
    }
    std::string conversion = "%";
    size_t i = at + 1;
    while (i < format.size() && std::strchr("-+ #0", format[i])) conversion += format[i++];
    // The size limit keeps the width short. A digit left over is no conversion letter, so such a
    // format comes back unfilled.
    while (i < format.size() && format[i] >= '0' && format[i] <= '9' && conversion.size() < 8)
      conversion += format[i++];
    // Length marks: the Windows "I64", "ll", "l", "h".
    if (format.substr(i, 3) == "I64") i += 3;
    else if (format.substr(i, 2) == "ll") i += 2;
    else if (i < format.size() && (format[i] == 'l' || format[i] == 'h')) ++i;
    // One unsuitable conversion, or one more than the values, gives up the whole text, including
    // what was already filled.
    if (i >= format.size() || !std::strchr("diuxX", format[i]) || next == values.end()) return std::string(format);
    // The values are 64 bits wide, so any length mark is replaced by "ll". "%05d", "%05ld" and
    // "%05I64d" all become "%05lld".
    conversion += "ll";
    conversion += format[i];
    char digits[64];
    const char letter = format[i];
    if (letter == 'd' || letter == 'i')
      std::snprintf(digits, sizeof digits, conversion.c_str(), static_cast<long long>(*next));
    else
      std::snprintf(digits, sizeof digits, conversion.c_str(), static_cast<unsigned long long>(*next));
    out += digits;
    ++next;
    at = i + 1;
  }
  // Values left over count as a mismatch too: "%d" with two values is returned as "%d".
  return next == values.end() ? out : std::string(format);
}

}  // namespace cashshop
