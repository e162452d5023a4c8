/*
 * Cuts text fields out of the reader's bytes as views, not copies, so a view is valid only while
 * those bytes are. FixedText moves past the whole width wherever the NUL falls; CText stops just
 * behind the NUL.
 */
#include "platform/ByteReader.h"

#include <algorithm>

namespace platform {

std::string_view ByteReader::FixedText(size_t width, bool* terminated) {
  if (terminated) *terminated = false;
  const uint8_t* p = Take(width);
  if (!p) return {};
  const void* nul = width ? std::memchr(p, 0, width) : nullptr;
  if (terminated) *terminated = nul != nullptr;
  const size_t length = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : width;
  return std::string_view(reinterpret_cast<const char*>(p), length);
}

std::string_view ByteReader::CText(size_t maxWidth) {
  // Remaining() is 0 on a failed reader, which leads into the failure branch.
  const size_t window = std::min(maxWidth, Remaining());
  const uint8_t* p = data_ + pos_;
  const void* nul = window ? std::memchr(p, 0, window) : nullptr;
  if (!nul) {
    Fail();
    return {};
  }
  const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(nul) - p);
  pos_ += length + 1;
  return std::string_view(reinterpret_cast<const char*>(p), length);
}

}  // namespace platform
