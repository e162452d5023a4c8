#pragma once
// Mutations that keep the framing of a packet stream: the input of a client
// target is a few header bytes and then server packets, one after the other,
// as the connection frames them (id, then the total length for a packet that
// carries one). Random byte changes to such a stream mostly break the framing
// before any handler sees a packet; these mutations work on the list of
// packets instead: a field of one packet changed (its length kept, or fixed up
// for a packet that carries its length), a packet of a handled id inserted
// with its right length, packets dropped, repeated and reordered, two streams
// joined at packet bounds. Now and then the bytes are changed as bytes, so
// that broken framing is still tried.
//
// The mutator is plain code over a table of ids and lengths, so that a test
// can run it; libFuzzer's own byte mutator is handed in as a function.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <vector>

#include "FuzzArguments.h"
#include "network/PacketLengthTable.h"
#include "network/PacketReader.h"

namespace fuzz {

// The byte mutator of libFuzzer (LLVMFuzzerMutate): changes size bytes of data
// in place, with room for maxSize; returns the new size.
using ByteMutator = size_t (*)(uint8_t* data, size_t size, size_t maxSize);

// What a stream's packets may be: the ids its handlers take, their lengths,
// and values that mean something to the receiver (the ids of the actors and
// of the player in sight).
struct FramedTable {
  const PacketLengthTable* lengths = nullptr;
  std::vector<uint16_t> ids;
  std::vector<uint32_t> values;
  // Bytes in front of the packets (options of the target; left to the byte
  // mutator), or, when given, the count an input's first bytes say.
  size_t headerSize = 1;
  size_t (*headerOf)(const uint8_t* data, size_t size) = nullptr;
  size_t HeaderOf(const uint8_t* data, size_t size) const { return headerOf ? headerOf(data, size) : headerSize; }
  // Option bits of the first byte that make an input costly (a drawn frame):
  // a mutant has them set one time in rareOdds and cleared otherwise,
  // whatever its parent had, so that the costly inputs stay a few.
  uint8_t rareBits = 0;
  unsigned rareOdds = 4;
  // Ids a new packet takes one time in rareIdOdds of those it would (the
  // ones that end the target's run early: a map change, a return to the
  // login). The packets already in an input keep their ids.
  std::vector<uint16_t> rareIds;
  unsigned rareIdOdds = 8;
  bool IsRareId(uint16_t id) const { return std::find(rareIds.begin(), rareIds.end(), id) != rareIds.end(); }
};

// One framed packet of a stream, or the rest of a stream that does not frame
// (an id or length that runs past the end): kept as bytes.
struct FramedPiece {
  std::vector<uint8_t> bytes;
  bool framed = true;
};

// The stream after the header, cut into packets as the connection frames
// them; whatever does not frame ends the list as one unframed piece.
inline std::vector<FramedPiece> SplitFramed(std::span<const uint8_t> stream, const PacketLengthTable& lengths) {
  std::vector<FramedPiece> pieces;
  size_t at = 0;
  while (at < stream.size()) {
    const std::span<const uint8_t> rest = stream.subspan(at);
    const PacketHeader header = ReadPacketHeader(rest, lengths);
    if (header.state != PacketHeaderState::Complete || header.length > rest.size() || header.length < 2) {
      pieces.push_back({std::vector<uint8_t>(rest.begin(), rest.end()), false});
      break;
    }
    pieces.push_back({std::vector<uint8_t>(rest.begin(), rest.begin() + std::ptrdiff_t(header.length)), true});
    at += header.length;
  }
  return pieces;
}

class FramedMutator {
 public:
  FramedMutator(const FramedTable& table, ByteMutator bytes, unsigned seed)
      : table_(table), bytes_(bytes), random_(seed) {}

  // Mutates the input in place (room for maxSize bytes); the new size.
  size_t Mutate(uint8_t* data, size_t size, size_t maxSize) {
    const size_t header = std::min(table_.HeaderOf(data, size), maxSize);
    std::vector<uint8_t> head(data, data + std::min(size, header));
    head.resize(header, 0);
    std::vector<FramedPiece> pieces =
        size > header ? SplitFramed({data + header, size - header}, *table_.lengths) : std::vector<FramedPiece>{};
    const int steps = 1 + int(Below(3));
    for (int i = 0; i < steps; ++i) Step(head, pieces, maxSize);
    return SetRareBits(data, Join(head, pieces, data, maxSize));
  }

  // The packets of one stream up to a point, then those of the other from a
  // point (the first one's header); the size written to out.
  size_t CrossOver(std::span<const uint8_t> first, std::span<const uint8_t> second, uint8_t* out, size_t maxSize) {
    const size_t header = table_.HeaderOf(first.data(), first.size());
    std::vector<uint8_t> head(first.begin(), first.begin() + std::ptrdiff_t(std::min(first.size(), header)));
    head.resize(header, 0);
    std::vector<FramedPiece> a =
        first.size() > header ? SplitFramed(first.subspan(header), *table_.lengths) : std::vector<FramedPiece>{};
    const size_t secondHeader = table_.HeaderOf(second.data(), second.size());
    std::vector<FramedPiece> b = second.size() > secondHeader ? SplitFramed(second.subspan(secondHeader), *table_.lengths)
                                                              : std::vector<FramedPiece>{};
    a.resize(Below(a.size() + 1));
    const size_t from = Below(b.size() + 1);
    a.insert(a.end(), b.begin() + std::ptrdiff_t(from), b.end());
    return SetRareBits(out, Join(head, a, out, maxSize));
  }

 private:
  size_t SetRareBits(uint8_t* data, size_t size) {
    if (table_.rareBits && size && table_.HeaderOf(data, size) > 0) {
      if (Below(std::max(table_.rareOdds, 1u)) == 0)
        data[0] |= table_.rareBits;
      else
        data[0] &= uint8_t(~table_.rareBits);
    }
    return size;
  }

  uint32_t Next() { return uint32_t(random_()); }
  size_t Below(size_t n) { return n ? size_t(Next()) % n : 0; }

  // A packet of a handled id with its right length: zeros, random bytes or
  // known values in its fields.
  FramedPiece NewPacket() {
    uint16_t id = NewId();
    if (table_.IsRareId(id) && Below(std::max(table_.rareIdOdds, 1u)) != 0)
      for (int tries = 0; tries < 8 && table_.IsRareId(id); ++tries) id = NewId();
    const PacketLengthInfo info = table_.lengths->GetLength(id);
    size_t length = info.kind == kPacketFixed ? size_t(std::max(info.value, 2)) : size_t(std::max(info.value, 4));
    if (info.kind != kPacketFixed) length += Below(4) == 0 ? Below(512) : Below(48);
    FramedPiece piece{std::vector<uint8_t>(length, 0), true};
    const int fill = int(Below(3));
    for (size_t i = 2; i < length; ++i) piece.bytes[i] = fill == 1 ? uint8_t(Next()) : 0;
    if (fill == 2)
      for (size_t at = 2 + (info.kind == kPacketFixed ? 0 : 2); at + 4 <= length; at += 4 + Below(8))
        PutValue(piece.bytes, at, 4);
    piece.bytes[0] = uint8_t(id);
    piece.bytes[1] = uint8_t(id >> 8);
    FixLength(piece);
    return piece;
  }

  uint16_t NewId() { return table_.ids.empty() ? uint16_t(Next()) : table_.ids[Below(table_.ids.size())]; }

  static bool CarriesLength(const FramedPiece& piece, const PacketLengthTable& lengths) {
    return piece.bytes.size() >= 4 && lengths.GetLength(piece.bytes[0] | piece.bytes[1] << 8).kind != kPacketFixed;
  }
  void FixLength(FramedPiece& piece) const {
    if (!CarriesLength(piece, *table_.lengths)) return;
    const size_t length = std::min<size_t>(piece.bytes.size(), 0xFFFF);
    piece.bytes.resize(length);
    piece.bytes[2] = uint8_t(length);
    piece.bytes[3] = uint8_t(length >> 8);
  }

  // A value that means something to the receiver, or one at the edge of its
  // width, little-endian into width bytes at at.
  void PutValue(std::vector<uint8_t>& bytes, size_t at, size_t width) {
    static constexpr uint32_t kEdges[] = {0,          1,          2,          0x7F,       0x80,      0xFF,
                                          0x100,      0x7FFF,     0x8000,     0xFFFF,     0x10000,   0x7FFFFFFF,
                                          0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFF00, 1000000000};
    uint32_t value = kEdges[Below(std::size(kEdges))];
    if (!table_.values.empty() && Below(2) == 0) value = table_.values[Below(table_.values.size())];
    for (size_t i = 0; i < width && at + i < bytes.size(); ++i) bytes[at + i] = uint8_t(value >> (8 * i));
  }

  // One change of a packet's fields; the packet keeps its id and, unless it
  // carries its length, its length.
  void ChangeFields(FramedPiece& piece) {
    if (!piece.framed || piece.bytes.size() < 2) {
      ChangeBytes(piece.bytes, 0, piece.bytes.size() + 64);
      return;
    }
    const bool carries = CarriesLength(piece, *table_.lengths);
    const size_t body = carries ? 4 : 2;
    const size_t size = piece.bytes.size();
    switch (Below(8)) {
      case 0:
      case 1:
      case 2: {
        // libFuzzer's own change of the fields' bytes.
        const size_t room = carries ? size - body + 64 : size - body;
        std::vector<uint8_t> fields(piece.bytes.begin() + std::ptrdiff_t(body), piece.bytes.end());
        ChangeBytes(fields, 0, room);
        if (!carries) fields.resize(size - body, 0);
        piece.bytes.resize(body);
        piece.bytes.insert(piece.bytes.end(), fields.begin(), fields.end());
        FixLength(piece);
        return;
      }
      case 3:
      case 4:
      case 5: {
        // A known or edge value in a field of 1, 2 or 4 bytes.
        if (size <= body) break;
        const size_t width = size_t(1) << Below(3);
        const size_t at = body + Below(size - body);
        PutValue(piece.bytes, at, width);
        return;
      }
      case 6:
        // A text field's end: a byte that is no NUL, or one that is.
        if (size > body) piece.bytes[body + Below(size - body)] = Below(2) ? 0 : uint8_t(0x20 + Below(0x60));
        return;
      default:
        // A packet that carries its length: longer or shorter (its fields cut).
        if (!carries) break;
        if (Below(2) && size > body)
          piece.bytes.resize(body + Below(size - body));
        else
          piece.bytes.resize(size + 1 + Below(Below(4) ? 16 : 1024), uint8_t(Next()));
        FixLength(piece);
        return;
    }
    ChangeBytes(piece.bytes, body, size);
  }

  void ChangeBytes(std::vector<uint8_t>& bytes, size_t from, size_t room) {
    if (bytes.size() <= from) {
      bytes.resize(from + 1, 0);
    }
    std::vector<uint8_t> part(bytes.begin() + std::ptrdiff_t(from), bytes.end());
    const size_t maxSize = std::max(room > from ? room - from : part.size(), part.size());
    part.resize(maxSize);
    const size_t n = bytes_ ? bytes_(part.data(), bytes.size() - from, maxSize) : bytes.size() - from;
    part.resize(std::min(n, maxSize));
    bytes.resize(from);
    bytes.insert(bytes.end(), part.begin(), part.end());
  }

  void Step(std::vector<uint8_t>& head, std::vector<FramedPiece>& pieces, size_t maxSize) {
    const size_t n = pieces.size();
    switch (Below(20)) {
      case 0:
        // The options of the target (the header's size may change with them).
        if (!head.empty()) ChangeBytes(head, 0, head.size());
        head.resize(std::max<size_t>(1, head.size()), 0);
        head.resize(table_.HeaderOf(head.data(), head.size()), 0);
        return;
      case 1: {
        // The stream as bytes (the framing itself may break).
        std::vector<uint8_t> all;
        for (const FramedPiece& piece : pieces) all.insert(all.end(), piece.bytes.begin(), piece.bytes.end());
        ChangeBytes(all, 0, std::max(maxSize, all.size()));
        pieces = SplitFramed(all, *table_.lengths);
        return;
      }
      case 2:
      case 3:
      case 4:
        pieces.insert(pieces.begin() + std::ptrdiff_t(Below(n + 1)), NewPacket());
        return;
      case 5:
      case 6:
        if (n) pieces.erase(pieces.begin() + std::ptrdiff_t(Below(n)));
        return;
      case 7:
      case 8:
        // One packet again, right after itself or elsewhere.
        if (n) {
          const FramedPiece copy = pieces[Below(n)];
          const size_t times = 1 + Below(Below(4) ? 2 : 16);
          const size_t at = Below(2) ? Below(n + 1) : n;
          for (size_t i = 0; i < times; ++i) pieces.insert(pieces.begin() + std::ptrdiff_t(at), copy);
        }
        return;
      case 9:
      case 10:
        if (n >= 2) {
          const size_t a = Below(n), b = Below(n);
          if (Below(2)) {
            std::swap(pieces[a], pieces[b]);
          } else {
            FramedPiece moved = std::move(pieces[a]);
            pieces.erase(pieces.begin() + std::ptrdiff_t(a));
            pieces.insert(pieces.begin() + std::ptrdiff_t(std::min(b, pieces.size())), std::move(moved));
          }
        }
        return;
      default:
        if (n)
          ChangeFields(pieces[Below(n)]);
        else
          pieces.push_back(NewPacket());
        return;
    }
  }

  // The header and the pieces into out; packets that do not fit are left out
  // from the end.
  static size_t Join(const std::vector<uint8_t>& head, std::vector<FramedPiece>& pieces, uint8_t* out,
                     size_t maxSize) {
    size_t total = std::min(head.size(), maxSize);
    std::memcpy(out, head.data(), total);
    for (const FramedPiece& piece : pieces) {
      if (total + piece.bytes.size() > maxSize) break;
      std::memcpy(out + total, piece.bytes.data(), piece.bytes.size());
      total += piece.bytes.size();
    }
    return total;
  }

  const FramedTable& table_;
  ByteMutator bytes_;
  std::minstd_rand random_;
};

}  // namespace fuzz

// libFuzzer's byte mutator, which a framed target hands to its mutations.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzz {

// A target made on first use that lives as long as the process.
template <class Target>
Target& TargetOnce() {
  static Target* const target = new Target;
  return *target;
}

}  // namespace fuzz

// The entry points of a framed target of class TARGET_CLASS, made once per process:
// its RunInput runs one input and its Table() holds the ids and lengths of the
// stream it reads. The arguments' paths are made absolute first (FuzzArguments.h).
#define TIRNAVEL_FRAMED_FUZZ_TARGET(TARGET_CLASS)                                                             \
  extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {                                              \
    fuzz::MakePathArgumentsAbsolute(argc, argv);                                                              \
    return 0;                                                                                                 \
  }                                                                                                           \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                                  \
    fuzz::TargetOnce<TARGET_CLASS>().RunInput(data, size);                                                    \
    return 0;                                                                                                 \
  }                                                                                                           \
  extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) { \
    fuzz::FramedMutator mutator(fuzz::TargetOnce<TARGET_CLASS>().Table(), &LLVMFuzzerMutate, seed);          \
    return mutator.Mutate(data, size, maxSize);                                                               \
  }                                                                                                           \
  extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* data1, size_t size1, const uint8_t* data2,      \
                                              size_t size2, uint8_t* out, size_t maxOutSize, unsigned int seed) { \
    fuzz::FramedMutator mutator(fuzz::TargetOnce<TARGET_CLASS>().Table(), &LLVMFuzzerMutate, seed);          \
    return mutator.CrossOver({data1, size1}, {data2, size2}, out, maxOutSize);                               \
  }
