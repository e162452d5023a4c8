/*
 * Walks the format once, copying plain text and handing one conversion at a time to snprintf. The
 * kinds text, not the format, decides which type va_arg reads, so both must advance together: a
 * kind is used up only when a conversion fits it. Kinds left over at the end are simply not read.
 */
#include "script/SafeFormat.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// strchr also finds the terminating zero, so the caller must rule out '\0' before trusting the
// result.
bool Fits(char conversion, char kind) {
  switch (kind) {
    case 'd':
    case 'u': return std::strchr("diuxXoc", conversion) != nullptr;
    case 's': return conversion == 's';
    case 'f': return std::strchr("feEgG", conversion) != nullptr;
    case 'c': return conversion == 'c';
    default: return false;
  }
}

}  // namespace

std::string FormatDataText(const char* format, const char* kinds, ...) {
  std::string out;
  if (!format) return out;
  va_list args;
  va_start(args, kinds);
  const char* nextKind = kinds ? kinds : "";
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      out.push_back(*p++);
      continue;
    }
    if (p[1] == '%') {
      out.push_back('%');
      p += 2;
      continue;
    }
    // %[flags][width][.precision][length]conversion; no '*' and no 'n'.
    const char* q = p + 1;
    while (*q && std::strchr("-+ #0", *q)) ++q;
    int width = 0;
    while (*q >= '0' && *q <= '9' && width < 1000) width = width * 10 + (*q++ - '0');
    if (*q == '.') {
      ++q;
      int precision = 0;
      while (*q >= '0' && *q <= '9' && precision < 1000) precision = precision * 10 + (*q++ - '0');
    }
    while (*q && std::strchr("hlLqjzt", *q)) ++q;
    char conversion = *q;
    // A rejected conversion leaves its kind waiting: with kinds "d" and the value 5, "%s %d" gives
    // "%s 5". A digit here means that a width or precision ran past four digits.
    if (conversion == '\0' || !*nextKind || !Fits(conversion, *nextKind) || (*q >= '0' && *q <= '9')) {
      // Not a conversion the caller supplies: kept as text.
      out.append(p, q + (conversion ? 1 : 0) - p);
      p = q + (conversion ? 1 : 0);
      continue;
    }
    // Rebuild the conversion without length modifiers, with the right one.
    std::string spec(p, q - p);
    while (!spec.empty() && std::strchr("hlLqjzt", spec.back())) spec.pop_back();
    // Longer results are cut to 2047 characters per conversion.
    char buffer[2048];
    switch (*nextKind) {
      case 'd':
      case 'c': {
        // The value is read as int, so a length modifier must not survive: "%5lld" is printed with
        // "%5d".
        int value = va_arg(args, int);
        spec.push_back(conversion);
        std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
        break;
      }
      case 'u': {
        unsigned value = va_arg(args, unsigned);
        // Keeps large values positive: 4000000000 under "%d" prints as 4000000000.
        spec.push_back(conversion == 'd' || conversion == 'i' ? 'u' : conversion);
        std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
        break;
      }
      case 's': {
        const char* value = va_arg(args, const char*);
        spec.push_back('s');
        std::snprintf(buffer, sizeof buffer, spec.c_str(), value ? value : "");
        break;
      }
      case 'f': {
        double value = va_arg(args, double);
        spec.push_back(conversion);
        std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
        break;
      }
    }
    out += buffer;
    ++nextKind;
    p = q + 1;
  }
  va_end(args);
  return out;
}
