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

static_assert(static_cast<int>(PacketHeaderState::Broken) == static_cast<int>(PacketHeaderState::Complete) + 1);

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
// The header when fewer than 4 bytes are there: the id, if there, and the
// length only of a fixed-length packet.
inline PacketHeader ReadShortPacketHeader(std::span<const uint8_t> bytes, const PacketLengthTable& lengths) {
  if (bytes.size() < 2) return PacketHeader{};
  const uint16_t id = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
  const int32_t code = lengths.LengthCode(id);
  if (code <= 0) return PacketHeader{PacketHeaderState::Incomplete, id, false, 0, 0};
  return PacketHeader{PacketHeaderState::Complete, id, false, static_cast<size_t>(code), 2};
}
// The same from the table's entries (PacketLengthTable::LengthCodes), which a
// framing loop reads once for all its packets.
inline PacketHeader ReadPacketHeader(std::span<const uint8_t> bytes, const PacketLengthTable& lengths,
                                     const int32_t* codes) {
  // Fewer than 4 bytes are the end of what has arrived: rare, and read field
  // by field. Else both forms are worked out and one is picked.
  if (bytes.size() < 4) [[unlikely]]
    return ReadShortPacketHeader(bytes, lengths);
  // The id and the length field are two loads: the id's is the one the
  // framing waits for (the next packet starts where this one's length says),
  // and a load of the id alone gives it sooner than a wider load it is cut from.
  const uint16_t id = platform::LoadLittleEndian<uint16_t>(bytes.data());
  const size_t field = platform::LoadLittleEndian<uint16_t>(bytes.data() + 2);
  const int32_t code = codes[id];
  // A packet carries its length for code 0 or below; the table holds no
  // fixed length below 2. Only the length is a select: the rest is worked
  // out from the flag by arithmetic, since the flag is random in a mixed
  // stream and a branch on it would be guessed wrong a third of the time.
  const bool variable = code <= 0;
  const size_t length = variable ? field : static_cast<size_t>(code);
  const int broken = static_cast<int>(variable) & static_cast<int>(field < 4);
  return PacketHeader{static_cast<PacketHeaderState>(static_cast<int>(PacketHeaderState::Complete) + broken), id,
                      variable, length, size_t{2} + (size_t{variable} << 1)};
}
inline PacketHeader ReadPacketHeader(std::span<const uint8_t> bytes, const PacketLengthTable& lengths) {
  return ReadPacketHeader(bytes, lengths, lengths.LengthCodes());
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
  PacketReader(std::span<const uint8_t> packet, const PacketHeader& header)
      : PacketReader(packet.data(), header, Fits(packet, header)) {}

  // A reader over a packet a receive loop framed whole (length bytes at
  // packet, the id first, then the length field when headerSize is 4; the
  // length covers the header): the framing made every check, so none is
  // made again for each packet. The header follows from the bytes and the
  // two sizes, so nothing more is handed over.
  struct Framed {};
  PacketReader(Framed, const uint8_t* packet, size_t length, size_t headerSize)
      : platform::ByteReader(packet, length, headerSize, platform::ByteReader::Trusted{}),
        header_{PacketHeaderState::Complete, platform::LoadLittleEndian<uint16_t>(packet), headerSize == 4, length,
                headerSize} {}

  uint16_t Id() const { return header_.id; }
  size_t DeclaredLength() const { return header_.length; }
  bool IsVariableLength() const { return header_.variable; }
  const PacketHeader& Header() const { return header_; }

 private:
  // A complete header covers itself (its length is at least its header's)
  // and the bytes hold what it declares.
  static bool Fits(std::span<const uint8_t> packet, const PacketHeader& header) {
    return header.state == PacketHeaderState::Complete && header.length <= packet.size() &&
           header.headerSize <= header.length;
  }
  // The fields are set at once, the position after the header. The header is
  // copied field by field: a receive loop has just written them one by one,
  // and one wide copy of the whole would wait for each of those writes to
  // land before it could read them back.
  PacketReader(const uint8_t* packet, const PacketHeader& header, bool fits)
      : platform::ByteReader(packet, fits ? header.length : 0, fits ? header.headerSize : 0),
        header_{header.state, header.id, header.variable, header.length, header.headerSize} {
    if (!fits) Fail();
  }

  PacketHeader header_;
};
