/*
 * Decodes 8-bit text to UTF-16LE units through iconv converters kept per code page. The cache has
 * no lock and a converter carries state between calls, so calls must not overlap. Each conversion
 * therefore starts with a reset.
 */
#include "platform/text/FontText.h"

#include <iconv.h>

#include <cerrno>
#include <map>

#include "platform/text/CodePage.h"

namespace platform {
namespace {

// Failed opens are stored too, so an unknown code page is looked up once, and the destructor has
// to skip them.
class OpenConverters {
 public:
  ~OpenConverters() {
    for (auto& [codePage, cd] : converters_)
      if (cd != Invalid()) iconv_close(cd);
  }
  iconv_t Get(int codePage) {
    auto it = converters_.find(codePage);
    if (it != converters_.end()) return it->second;
    const char* name = IconvNameOfCodePage(codePage);
    iconv_t cd = name ? iconv_open("UTF-16LE", name) : Invalid();
    converters_.emplace(codePage, cd);
    return cd;
  }
  static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }

 private:
  std::map<int, iconv_t> converters_;
};

OpenConverters& Converters() {
  static OpenConverters converters;
  return converters;
}

}  // namespace

bool DecodeTextForFont(int codePage, std::string_view text, std::u16string& out) {
  out.clear();
  bool ascii = true;
  for (unsigned char c : text)
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  // Fetched even for ASCII text, so an unknown code page fails whatever the text holds.
  iconv_t cd = Converters().Get(codePage);
  if (cd == OpenConverters::Invalid()) return false;
  if (ascii) {
    out.assign(text.begin(), text.end());
    return true;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buffer[1024];
  char* src = const_cast<char*>(text.data());
  size_t srcLeft = text.size();
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof(buffer);
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    size_t produced = sizeof(buffer) - dstLeft;
    for (size_t i = 0; i + 1 < produced; i += 2)
      out.push_back(static_cast<char16_t>(static_cast<uint8_t>(buffer[i]) | (static_cast<uint8_t>(buffer[i + 1]) << 8)));
    // E2BIG only means the buffer is full (512 units); src has advanced, so the loop carries on.
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // An undecodable or cut sequence: one replacement for its first byte.
    out.push_back(char16_t(0xFFFD));
    // Skipping a single byte lets the next one start a character of its own.
    ++src;
    --srcLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}

}  // namespace platform
