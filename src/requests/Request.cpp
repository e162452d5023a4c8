/*
 * Handles the two builder steps that need arithmetic: cutting or padding a text, and writing the
 * packet's total size into its reserved slot once all fields are in.
 */
#include "requests/Request.h"

#include <algorithm>

namespace requests {

PacketBuilder& PacketBuilder::PaddedText(std::string_view text, size_t width) {
  const size_t n = std::min(text.size(), width);
  platform::ByteWriter out(bytes_);
  out.Bytes(text.data(), n);
  out.Fill(width - n);
  return *this;
}

Packet PacketBuilder::Variable() {
  if (lengthAt_ + 2 <= bytes_.size()) {
    // 300 bytes (0x012C) are stored as 2C 01, low byte first; a size past 65535 is stored as
    // 65535.
    const size_t length = std::min<size_t>(bytes_.size(), 0xFFFF);
    bytes_[lengthAt_] = static_cast<uint8_t>(length);
    bytes_[lengthAt_ + 1] = static_cast<uint8_t>(length >> 8);
  }
  return std::move(bytes_);
}

}  // namespace requests
