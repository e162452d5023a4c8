#pragma once
// The outgoing packets of the client, one typed function per packet id:
//
//   Packet RequestDropItem(uint16_t index, uint16_t count);   // 0x0363
//
// Each function writes its packet's bytes (the id first) in one place; every
// window, mode, state record and adapter that sends something calls one of
// them and hands the bytes to its connection. Nothing else writes a packet id.
//
// A feature's requests live in a folder of their own under src/requests/
// with a table of their ids for the start-up check (RequestChecks.h): a fixed
// id is as long as the packet-length table says, a variable one carries its
// own length in its header.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ByteWriter.h"

namespace requests {

using Packet = std::vector<uint8_t>;

// Writes one packet: the id first, then the fields.
class PacketBuilder {
 public:
  explicit PacketBuilder(uint16_t id) { Out().U16(id); }

  PacketBuilder& U8(uint8_t v) { return Out().U8(v), *this; }
  PacketBuilder& U16(uint16_t v) { return Out().U16(v), *this; }
  PacketBuilder& I16(int16_t v) { return Out().I16(v), *this; }
  PacketBuilder& U32(uint32_t v) { return Out().U32(v), *this; }
  PacketBuilder& I32(int32_t v) { return Out().I32(v), *this; }
  PacketBuilder& I64(int64_t v) { return Out().I64(v), *this; }
  PacketBuilder& F32(float v) { return Out().F32(v), *this; }
  PacketBuilder& Bytes(std::span<const uint8_t> bytes) { return Out().Bytes(bytes), *this; }
  PacketBuilder& Bytes(const void* data, size_t n) { return Out().Bytes(data, n), *this; }
  PacketBuilder& Fill(size_t n, uint8_t value = 0) { return Out().Fill(n, value), *this; }
  // A text of exactly width bytes, always holding its 0 byte.
  PacketBuilder& FixedText(std::string_view text, size_t width) { return Out().FixedText(text, width), *this; }
  // A text of exactly width bytes, cut or padded with 0 bytes (a full-width
  // text keeps no terminator, as some fixed name fields of the servers do).
  PacketBuilder& PaddedText(std::string_view text, size_t width);
  // The text's bytes as they are, with no terminator.
  PacketBuilder& Text(std::string_view text) { return Out().Bytes(text.data(), text.size()), *this; }
  // A 16-bit length slot, filled with the packet's whole length by Variable().
  PacketBuilder& LengthSlot() {
    lengthAt_ = bytes_.size();
    return Out().U16(0), *this;
  }

  size_t Size() const { return bytes_.size(); }
  // The packet as written.
  Packet Fixed() { return std::move(bytes_); }
  // The packet with its length slot (at offset 2 unless LengthSlot() put it
  // elsewhere) holding its whole length.
  Packet Variable();

 private:
  platform::ByteWriter Out() { return platform::ByteWriter(bytes_); }
  Packet bytes_;
  size_t lengthAt_ = 2;
};

// A variable-length packet: the id, its 16-bit length, then the fields.
inline PacketBuilder VariablePacket(uint16_t id) {
  PacketBuilder packet(id);
  packet.LengthSlot();
  return packet;
}

// The id of a packet (0 when it holds fewer than 2 bytes).
inline uint16_t PacketIdOf(std::span<const uint8_t> packet) {
  return packet.size() < 2 ? 0 : static_cast<uint16_t>(packet[0] | packet[1] << 8);
}

}  // namespace requests
