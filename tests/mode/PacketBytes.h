#pragma once
// A packet written byte by byte for the handler tests: little-endian values
// and texts at given offsets, growing as they are written.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace packettest {

struct Packet {
  std::vector<uint8_t> b;

  explicit Packet(uint16_t id, size_t size = 2) : b(size, 0) { Put(0, id, 2); }
  Packet& Put(size_t at, int64_t value, int width) {
    if (b.size() < at + size_t(width)) b.resize(at + size_t(width), 0);
    for (int i = 0; i < width; ++i) b[at + size_t(i)] = static_cast<uint8_t>(i < 8 ? value >> (8 * i) : 0);
    return *this;
  }
  // The text's bytes at the offset; the packet grows to at least at + width.
  Packet& Text(size_t at, const std::string& text, size_t width = 0) {
    b.resize(std::max(b.size(), at + std::max(width, text.size())), 0);
    std::copy(text.begin(), text.end(), b.begin() + long(at));
    return *this;
  }
  // A variable packet: its length field set to its size.
  std::vector<uint8_t> Sized() {
    Put(2, int64_t(b.size()), 2);
    return b;
  }
};

}  // namespace packettest
