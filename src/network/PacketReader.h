#pragma once
// Reading received packets: the header that frames a packet in the stream,
// and a field reader bounded by the packet's declared length.
//
// A packet starts with its 16-bit id. A fixed-length packet's total length
// comes from the packet-length table; every other packet (variable-length, or
// an id the table does not know) carries its total length, header included,
// as the 16-bit field after the id.
#include <cstddef>
#include <cstdint>
#include <span>

#include "network/PacketLengthTable.h"
#include "platform/ByteReader.h"

enum class PacketHeaderState {
  Incomplete,  // the bytes end before the header (or, for framing, before the packet) does
  Complete,    // id and declared length are known
  Broken,      // a length field below 4: it cannot even cover its own header
};

struct PacketHeader {
  PacketHeaderState state = PacketHeaderState::Incomplete;
  uint16_t id = 0;
  bool variable = false;  // the length came from the field after the id
  size_t length = 0;      // the declared total length, header included
  size_t headerSize = 0;  // 2, or 4 with the length field
};

// The header of the packet at the start of bytes. Incomplete when fewer than
// its 2 (or 4) header bytes are there; the bytes may hold less than the
// declared length (framing asks for the header before the body has arrived).
inline PacketHeader ReadPacketHeader(std::span<const uint8_t> bytes, const PacketLengthTable& lengths) {
  PacketHeader h;
  platform::ByteReader in(bytes);
  if (!in.U16(h.id)) return h;
  const PacketLengthInfo info = lengths.GetLength(h.id);
  if (info.kind == kPacketFixed) {
    h.length = info.value < 2 ? 2 : static_cast<size_t>(info.value);
    h.headerSize = 2;
  } else {
    uint16_t length = 0;
    if (!in.U16(length)) return h;
    h.variable = true;
    h.length = length;
    h.headerSize = 4;
    if (length < 4) {
      h.state = PacketHeaderState::Broken;
      return h;
    }
  }
  h.state = PacketHeaderState::Complete;
  return h;
}

// A field reader over one received packet. Positions count from the packet's
// first byte; the reader starts after the header (at 2, or 4 for a packet with
// a length field) and ends at the declared length. Ok() is false, and every
// field reads as 0, when the header is incomplete or broken, when the declared
// length exceeds the bytes given, or once a field read runs past the declared
// length.
class PacketReader : public platform::ByteReader {
 public:
  PacketReader(std::span<const uint8_t> packet, const PacketLengthTable& lengths)
      : PacketReader(packet, ReadPacketHeader(packet, lengths)) {}
  // With the table the connection frames received packets by.
  explicit PacketReader(std::span<const uint8_t> packet) : PacketReader(packet, PacketLengthTable::Instance()) {}

  uint16_t Id() const { return header_.id; }
  size_t DeclaredLength() const { return header_.length; }
  bool IsVariableLength() const { return header_.variable; }
  const PacketHeader& Header() const { return header_; }

 private:
  PacketReader(std::span<const uint8_t> packet, const PacketHeader& header)
      : platform::ByteReader(packet.first(Fits(packet, header) ? header.length : 0)), header_(header) {
    if (Fits(packet, header))
      Skip(header.headerSize);
    else
      Fail();
  }
  static bool Fits(std::span<const uint8_t> packet, const PacketHeader& header) {
    return header.state == PacketHeaderState::Complete && header.length <= packet.size();
  }

  PacketHeader header_;
};
