#pragma once
// Byte forms of client-state lists that the replay writer stores as typed
// chunks. All numbers little-endian. A typed block is a 16-bit type, a 32-bit
// length and that many bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "state/MemberInfo.h"

namespace state {

// Block types of a serialised party member.
enum PartyMemberBlock : uint16_t {
  kPartyRecordStart = 251,
  kPartyRecordEnd = 252,
  kPartyValueA = 253,   // present flag
  kPartyValueB = 254,   // account id
  kPartyValueC = 255,   // character id
  kPartyName = 256,     // character name
  kPartyText = 257,     // map name
  kPartyValueD = 258,   // role
  kPartyValueE = 259,   // state (offline mark)
  kPartyValueF = 260,   // colour
};

// One entry of an entry-list block (the skill lists are kept this way: skill
// id, type, level, SP cost, range, name, upgradable flag).
struct EntryListRecord {
  uint16_t first = 0;
  uint32_t second = 0;
  uint16_t third = 0;
  uint16_t fourth = 0;
  uint16_t fifth = 0;
  std::string name;   // at most 23 bytes are kept
  bool flag = false;
};

inline constexpr size_t kEntryListHeaderSize = 4;
inline constexpr size_t kEntryListEntrySize = 37;
// The most entries whose block size still fits the 16-bit size field.
inline constexpr size_t kEntryListMaxEntries = (0xFFFF - kEntryListHeaderSize) / kEntryListEntrySize;  // 1771

// The list types the replay writer uses.
inline constexpr uint16_t kEntryListSkills = 271;
inline constexpr uint16_t kEntryListHomunSkills = 565;
inline constexpr uint16_t kEntryListMercSkills = 669;

// The record start, the six values, the two texts and the record end. Empty
// when a text is too long for a block's 32-bit length.
std::vector<uint8_t> SerializePartyMember(const MemberInfo& record);

// The serialisations of the records, concatenated in list order (empty for an
// empty list).
template <class List>
std::vector<uint8_t> SerializePartyList(const List& list) {
  std::vector<uint8_t> out;
  for (const MemberInfo& record : list) {
    std::vector<uint8_t> bytes = SerializePartyMember(record);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

// The same for records that serialise themselves (record.Serialize() gives
// their bytes).
template <class List>
std::vector<uint8_t> SerializeRecordList(const List& list) {
  std::vector<uint8_t> out;
  for (const auto& record : list) {
    std::vector<uint8_t> bytes = record.Serialize();
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

// A 4-byte header {16-bit list type, 16-bit total size 4 + 37 n} and the n
// entries. Refused (empty, not even the header) when n is above
// kEntryListMaxEntries: the size field would wrap.
std::vector<uint8_t> SerializeEntryList(uint16_t listType, std::span<const EntryListRecord> entries);

}  // namespace state
