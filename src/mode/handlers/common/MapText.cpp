/*
 * Fills message-table formats with typed values and examines names and fixed-size fields.
 * FormatMessage first splits the format into conversions and checks them against the values, and
 * builds output only when they all agree, so snprintf is not handed an argument of the wrong kind.
 * Number and padded text conversions are then printed one by one, each with a spec rebuilt from
 * the format. The remaining functions are independent of it, and nothing here keeps state between
 * calls.
 */
#include "mode/handlers/common/MapText.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// One conversion of a format: where it starts and ends, its letter.
struct Conversion {
  // begin is the index of the '%', end is one past the letter: "HP %3d" gives begin 3, end 6.
  size_t begin = 0, end = 0;
  char letter = 0;
};

// Splits a format into its conversions; false for a conversion that is not
// supported (or cut off at the end).
bool ParseConversions(std::string_view f, std::vector<Conversion>& out) {
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    const size_t begin = i++;
    while (i < f.size() && std::strchr("-+ #0", f[i])) ++i;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') ++i;
    if (i < f.size() && f[i] == '.') {
      ++i;
      while (i < f.size() && f[i] >= '0' && f[i] <= '9') ++i;
    }
    while (i < f.size() && (f[i] == 'h' || f[i] == 'l')) ++i;
    if (i >= f.size()) return false;
    const char c = f[i];
    if (!std::strchr("diuxXcsfFeEgG%", c)) return false;
    // The count runs from the '%' up to the letter, so at most 15 characters of flags, width,
    // precision and length marks pass.
    if (i - begin > 16) return false;  // widths stay small
    out.push_back({begin, i + 1, c});
  }
  return true;
}

bool IsDoubleConversion(char c) { return std::strchr("fFeEgG", c) != nullptr; }

// Whether a value fits a conversion's kind.
bool Fits(char c, const FormatArg& a) {
  if (c == 's') return std::holds_alternative<std::string_view>(a);
  if (IsDoubleConversion(c)) return std::holds_alternative<FormatDouble>(a);
  return std::holds_alternative<int64_t>(a);
}

// The conversion's spec with any length marks removed and the given ones added.
std::string Spec(std::string_view f, const Conversion& c, const char* length) {
  std::string spec;
  // Stops before the letter, which is added last, after the new length marks: "%05hu" with "ll"
  // becomes "%05llu".
  for (size_t i = c.begin; i + 1 < c.end; ++i)
    if (f[i] != 'h' && f[i] != 'l') spec += f[i];
  spec += length;
  spec += c.letter;
  return spec;
}

}  // namespace

std::string FormatMessage(std::string_view format, std::initializer_list<FormatArg> args) {
  std::vector<Conversion> conversions;
  if (!ParseConversions(format, conversions)) return std::string(format);
  size_t used = 0;
  // The whole format is checked before anything is written, so a mismatch at the last value still
  // returns the format untouched. "%%" uses up no value.
  for (const Conversion& c : conversions) {
    if (c.letter == '%') continue;
    if (used >= args.size()) return std::string(format);
    const FormatArg& a = args.begin()[used++];
    if (!Fits(c.letter, a)) return std::string(format);
  }
  if (used != args.size()) return std::string(format);
  std::string out;
  size_t at = 0, next = 0;
  char piece[128];
  for (const Conversion& c : conversions) {
    // Copies the plain text since the previous conversion; the tail after the last one is added
    // behind the loop.
    out.append(format.substr(at, c.begin - at));
    at = c.end;
    if (c.letter == '%') {
      out += '%';
      continue;
    }
    const FormatArg& a = args.begin()[next++];
    if (c.letter == 's') {
      const std::string_view text = std::get<std::string_view>(a);
      const std::string spec = Spec(format, c, "");
      // Width and precision of a text apply to the text's bytes.
      if (spec == "%s") {
        out.append(text);
      } else {
        // A string_view need not end in a 0 byte, which "%s" relies on, hence the copy. snprintf
        // cuts padding that outgrows the buffer.
        const std::string copy(text);
        std::vector<char> buffer(copy.size() + 64);
        std::snprintf(buffer.data(), buffer.size(), spec.c_str(), copy.c_str());
        out.append(buffer.data());
      }
      continue;
    }
    if (IsDoubleConversion(c.letter)) {
      std::snprintf(piece, sizeof piece, Spec(format, c, "").c_str(), std::get<FormatDouble>(a).value);
      out.append(piece);
      continue;
    }
    const int64_t v = std::get<int64_t>(a);
    // Numbers arrive as 64 bits, so the format's own length marks give way to "ll". %d and %i
    // print the full value, while %u, %x and %X print its low 32 bits: -1 with %x gives ffffffff.
    // %c takes the low byte.
    const std::string spec = Spec(format, c, c.letter == 'c' ? "" : "ll");
    if (c.letter == 'c')
      std::snprintf(piece, sizeof piece, spec.c_str(), static_cast<int>(static_cast<unsigned char>(v)));
    else if (c.letter == 'd' || c.letter == 'i')
      std::snprintf(piece, sizeof piece, spec.c_str(), static_cast<long long>(v));
    else
      std::snprintf(piece, sizeof piece, spec.c_str(), static_cast<unsigned long long>(static_cast<uint32_t>(v)));
    out.append(piece);
  }
  out.append(format.substr(at));
  return out;
}

int CountTextConversions(std::string_view f) {
  int count = 0;
  // Only a bare "%s" counts: in "%5s" the '5' is skipped together with the '%', and the 's' is
  // then plain text.
  for (size_t i = 0; i < f.size(); ++i) {
    const auto b = static_cast<unsigned char>(f[i]);
    if (b >= 0x81) {
      ++i;  // the second byte of a double-byte character is never a '%'
      continue;
    }
    if (b == '%' && i + 1 < f.size()) {
      if (f[i + 1] == 's') ++count;
      ++i;  // "%%" and "%s" are taken whole
    }
  }
  return count;
}

// Bytes from 0x80 up pass, so double-byte names are accepted. Two dots are refused anywhere, also
// inside a name such as "a..b".
bool IsSafeServerName(std::string_view name, size_t maxLength) {
  if (name.empty() || name.size() > maxLength) return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (const char ch : name) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b == 0x7F || ch == '/' || ch == '\\' || ch == ':') return false;
  }
  return true;
}

std::string FieldText(const uint8_t* field, size_t width) {
  // The width is tested before the byte is read, so a field filled to its end needs no 0 byte.
  size_t n = 0;
  while (n < width && field[n]) ++n;
  return std::string(reinterpret_cast<const char*>(field), n);
}
