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
  platform::ByteReader in(bytes);
  uint16_t id = 0;
  if (!in.U16(id)) return PacketHeader{};
  // Both forms are worked out and one is picked with a mask, so that a stream
  // mixing fixed and variable packets is framed without a guess per packet.
  const int32_t code = lengths.LengthCode(id);
  uint16_t field = 0;
  const bool hasField = in.U16(field);  // read, but only used when the packet carries one
  // All ones for a packet that carries its length (code 0 or below), else 0;
  // the table holds no fixed length below 2.
  const size_t variableMask = static_cast<size_t>(static_cast<int64_t>(code - 1) >> 63);
  const bool variable = variableMask != 0;
  if (variable & !hasField) return PacketHeader{PacketHeaderState::Incomplete, id, false, 0, 0};
  const size_t length = (static_cast<size_t>(code) & ~variableMask) | (size_t{field} & variableMask);
  const PacketHeaderState state =
      (variable & (field < 4)) ? PacketHeaderState::Broken : PacketHeaderState::Complete;
  return PacketHeader{state, id, variable, length, 2 + (variableMask & 2)};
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

  // A reader over a packet whose header the caller read already (a receive
  // loop that framed the packet by it): the same checks, without a second
  // look-up of the length.
  // The header is copied field by field: a receive loop has just written
  // them one by one, and one wide copy of the whole would wait for each of
  // those writes to land before it could read them back.
  PacketReader(std::span<const uint8_t> packet, const PacketHeader& header)
      : platform::ByteReader(packet.first(Fits(packet, header) ? header.length : 0)),
        header_{header.state, header.id, header.variable, header.length, header.headerSize} {
    if (Fits(packet, header))
      Skip(header.headerSize);
    else
      Fail();
  }

  uint16_t Id() const { return header_.id; }
  size_t DeclaredLength() const { return header_.length; }
  bool IsVariableLength() const { return header_.variable; }
  const PacketHeader& Header() const { return header_; }

 private:
  static bool Fits(std::span<const uint8_t> packet, const PacketHeader& header) {
    return header.state == PacketHeaderState::Complete && header.length <= packet.size();
  }

  PacketHeader header_;
};
