#pragma once
// Packet lengths by id. A fixed-length packet's total length comes from this
// table; a variable-length packet carries its total length (header included) as
// an unsigned 16-bit number at offset 2. The same table tells the replay
// recorder which received packets it stores.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PacketLengthEntry {
  int32_t length = 0;      // total length of a fixed-length packet; -1 for a variable-length one
  int32_t baseLength = 0;  // fixed part of a variable-length packet (at least 4); = length otherwise
  int32_t replayFlag = 0;  // not 0: received packets of this id are stored in replays
};

// Kind of a GetLength answer.
enum PacketLengthKind : int {
  kPacketUnknown = -1,  // id absent from the table (value 4)
  kPacketVariable = 0,  // value = base length
  kPacketFixed = 1,     // value = total length
};

struct PacketLengthInfo {
  int kind = kPacketUnknown;
  int value = 4;
};

class PacketLengthTable {
 public:
  // A new table built from the compiled-in data. Whoever frames or sends packets
  // owns one (the connection keeps its own unless it is handed one).
  static PacketLengthTable BuiltIn();

  // Builds a table from rows of "id:class" tokens (see PacketLengthData.cpp).
  // Malformed tokens are skipped and listed in Errors().
  explicit PacketLengthTable(const std::vector<std::string>& rows);

  PacketLengthInfo GetLength(int id) const {
    if (id >= 0 && id <= 0xFFFF) {
      const int32_t code = fastLength_[static_cast<size_t>(id)];
      if (code > 0) return {kPacketFixed, code};
      if (code < 0) return {kPacketVariable, -code};
      return {kPacketUnknown, 4};
    }
    return GetLengthOutOfRange(id);
  }
  // The raw entry of a 16-bit id: n > 0 fixed total length n, n < 0 variable
  // with base length -n, 0 absent. For framing loops that pick the length
  // without branching on the kind.
  int32_t LengthCode(uint16_t id) const { return fastLength_[id]; }
  // Every id's entry (LengthCode), all 65536 of them, for a loop that frames
  // many packets: the table is read where it lies.
  const int32_t* LengthCodes() const { return fastLength_.data(); }
  // The length a sender passes for a packet id: 12 for 0x02BF and 4 for 0x02C0
  // (sent only, absent from the table); otherwise the fixed length, or the base
  // length of a variable-length id, or 4 for an unknown id; at least 2.
  int SendLength(int id) const;
  // The replay flag of the id; 0 when absent.
  int IsReplayRecorded(int id) const;
  const PacketLengthEntry* Find(int id) const;

  size_t Size() const { return entries_.size(); }
  const std::map<int32_t, PacketLengthEntry>& Entries() const { return entries_; }
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  PacketLengthInfo GetLengthOutOfRange(int id) const;
  void ParseRow(const std::string& row);
  void Insert(int32_t id, const PacketLengthEntry& entry);

  std::map<int32_t, PacketLengthEntry> entries_;
  // The same lengths indexed directly by 16-bit id, for the receive loop:
  // 0 absent, n > 0 fixed length n, n < 0 variable with base length -n.
  // Always 65536 entries.
  std::vector<int32_t> fastLength_;
  std::vector<std::string> errors_;
};

// The id at offset 0 of a packet (little-endian).
uint16_t GetPacketId(const void* packet);
