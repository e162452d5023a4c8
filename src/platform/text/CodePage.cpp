/*
 * Converts 8-bit text to and from UTF-16, and between two code pages by way of UTF-16. A page
 * number is first turned into an iconv charset name; Decode or Encode then opens a converter for
 * that one call and loops until the input is used up, replacing or refusing what does not convert.
 * The active code page is the only state kept between calls, and no conversion here reads it:
 * callers pass their page.
 */
#include "platform/text/CodePage.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {
namespace {

std::atomic<int> g_activeCodePage{kCodePageKorean};

// Owns one descriptor for the length of a call. Keep it uncopied: the destructor of each copy
// would close the same descriptor.
struct Iconv {
  iconv_t cd;
  Iconv(const char* to, const char* from) : cd(iconv_open(to, from)) {}
  ~Iconv() {
    if (valid()) iconv_close(cd);
  }
  // iconv_open reports failure as -1, not as null.
  bool valid() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

constexpr char16_t kReplacement = 0xFFFD;

// Decodes with iconv into UTF-16LE code units. Undecodable bytes are replaced
// (one U+FFFD per byte) unless strict.
bool Decode(const char* charset, std::string_view in, std::u16string& out, bool strict) {
  Iconv conv("UTF-16LE", charset);
  if (!conv.valid()) return false;
  bool clean = true;
  // The 16 extra bytes keep the buffer usable for an empty text. Its size is no limit on the
  // result, as each round empties it into 'out'.
  std::vector<char> buffer(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  while (true) {
    char* dst = buffer.data();
    size_t dstLeft = buffer.size();
    size_t r = iconv(conv.cd, srcLeft ? &src : nullptr, &srcLeft, &dst, &dstLeft);
    size_t produced = buffer.size() - dstLeft;
    // Emptied before the result is looked at, so text converted ahead of a bad byte stays ahead of
    // its replacement. CP949 bytes B0 A1 arrive here as 00 AC and give 0xAC00.
    for (size_t i = 0; i + 1 < produced; i += 2) {
      out.push_back(static_cast<char16_t>(static_cast<uint8_t>(buffer[i]) |
                                          (static_cast<uint8_t>(buffer[i + 1]) << 8)));
    }
    if (r != static_cast<size_t>(-1)) {
      if (srcLeft == 0) break;
      continue;
    }
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (truncated sequence at the end): replace one byte.
    clean = false;
    // 'out' may already hold the text before the bad byte; the strict caller drops it.
    if (strict) return false;
    out.push_back(kReplacement);
    // iconv leaves src at the start of the sequence it refused, so decoding resumes one byte
    // further on.
    ++src;
    --srcLeft;
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    if (srcLeft == 0) break;
  }
  return clean || !strict;
}

// Encodes UTF-16 code units with iconv. Unencodable characters become '?'
// unless strict.
bool Encode(const char* charset, std::u16string_view in, std::string& out, bool strict, bool& clean) {
  Iconv conv(charset, "UTF-16LE");
  if (!conv.valid()) return false;
  clean = true;
  std::vector<char> bytes(in.size() * 2);
  for (size_t i = 0; i < in.size(); ++i) {
    // Low byte first whatever the machine's byte order, to match the charset name given to iconv.
    bytes[2 * i] = static_cast<char>(in[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(in[i] >> 8);
  }
  std::vector<char> buffer(in.size() * 4 + 16);
  char* src = bytes.data();
  size_t srcLeft = bytes.size();
  while (true) {
    char* dst = buffer.data();
    size_t dstLeft = buffer.size();
    size_t r = iconv(conv.cd, srcLeft ? &src : nullptr, &srcLeft, &dst, &dstLeft);
    out.append(buffer.data(), buffer.size() - dstLeft);
    if (r != static_cast<size_t>(-1)) {
      if (srcLeft == 0) break;
      continue;
    }
    if (errno == E2BIG) continue;
    clean = false;
    if (strict) return false;
    out.push_back('?');
    // Skip one UTF-16 unit, or a whole surrogate pair.
    size_t skip = 2;
    if (srcLeft >= 4) {
      uint16_t unit = static_cast<uint8_t>(src[0]) | (static_cast<uint8_t>(src[1]) << 8);
      // D83D DE00 (U+1F600) into CP949 thus gives one '?', not two.
      if (unit >= 0xD800 && unit < 0xDC00) skip = 4;
    }
    skip = std::min(skip, srcLeft);
    src += skip;
    srcLeft -= skip;
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    if (srcLeft == 0) break;
  }
  return true;
}

}  // namespace

// Callers test for nullptr before they open a converter. CharsetOfCodePage in Font.cpp has its own
// list, where an unlisted page gets kAnsiCharset.
const char* IconvNameOfCodePage(int codePage) {
  switch (codePage) {
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "GBK";
    case 949: return "CP949";
    case 950: return "BIG5";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 20127: return "ASCII";
    case 28591: return "ISO-8859-1";
    case 65001: return "UTF-8";
    default: return nullptr;
  }
}

int GetActiveCodePage() { return g_activeCodePage.load(std::memory_order_relaxed); }
// Takes any number unchecked. Relaxed order makes only the number itself atomic; it publishes no
// other data to other threads.
void SetActiveCodePage(int codePage) { g_activeCodePage.store(codePage, std::memory_order_relaxed); }

bool IsAscii(std::string_view text) {
  // Unsigned, because where char is signed a byte from 0x80 up would compare as negative.
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

std::u16string MultiByteToUtf16(int codePage, std::string_view text, bool* ok) {
  std::u16string out;
  const char* charset = IconvNameOfCodePage(codePage);
  bool good = charset != nullptr;
  if (good) {
    // Strict first, so success proves that nothing was replaced; only a failure costs a second,
    // lenient pass.
    auto strict = MultiByteToUtf16Strict(codePage, text);
    if (strict) {
      out = std::move(*strict);
    } else {
      good = false;
      Decode(charset, text, out, false);
    }
  }
  if (ok) *ok = good;
  return out;
}

std::string Utf16ToMultiByte(int codePage, std::u16string_view text, bool* ok) {
  std::string out;
  // Stays false when no converter opens, so 'ok' reports that too.
  bool clean = false;
  const char* charset = IconvNameOfCodePage(codePage);
  if (charset && !Encode(charset, text, out, false, clean)) out.clear();
  if (ok) *ok = charset != nullptr && clean;
  return out;
}

std::optional<std::u16string> MultiByteToUtf16Strict(int codePage, std::string_view text) {
  const char* charset = IconvNameOfCodePage(codePage);
  if (!charset) return std::nullopt;
  std::u16string out;
  if (!Decode(charset, text, out, true)) return std::nullopt;
  return out;
}

// An empty text gives an empty string, not nullopt, when the page is known and its converter
// opens.
std::optional<std::string> Utf16ToMultiByteStrict(int codePage, std::u16string_view text) {
  const char* charset = IconvNameOfCodePage(codePage);
  if (!charset) return std::nullopt;
  std::string out;
  bool clean = false;
  if (!Encode(charset, text, out, true, clean) || !clean) return std::nullopt;
  return out;
}

std::string ConvertCodePage(std::string_view text, int fromCodePage, int toCodePage) {
  // These texts come back byte for byte, even if invalid in their page or if a page is unknown.
  if (fromCodePage == toCodePage || IsAscii(text)) return std::string(text);
  return Utf16ToMultiByte(toCodePage, MultiByteToUtf16(fromCodePage, text));
}

std::string CodePageToUtf8(std::string_view text, int codePage) {
  return ConvertCodePage(text, codePage, kCodePageUtf8);
}

std::string Utf8ToCodePage(std::string_view text, int codePage) {
  return ConvertCodePage(text, kCodePageUtf8, codePage);
}

}  // namespace platform
