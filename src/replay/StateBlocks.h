#pragma once
// The client-state chunks of a replay (3-13): each one typed block of value
// records. The values are kept by tag; a table gives each block its tags in
// the order they are written and each value's width (0 for a text). Reading
// copies at most a value's width and at most kTextLimit bytes of a text, so a
// record longer than its field never runs over it.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "state/MemberInfo.h"
#include "state/ReplayRecords.h"

namespace replay {

inline constexpr size_t kTextLimit = 259;

struct StateField {
  uint16_t tag;
  uint16_t width;  // bytes; 0 for a text without terminator
};

struct StateBlockLayout {
  int chunk;
  uint16_t baseTag;  // start; the end is baseTag + 1
  std::vector<StateField> fields;
  bool writeAll;  // false: only the values that are set are written
};

// The layouts of the character (3), status (4), companion (9), dungeon (10),
// entry-queue (12) and shortcut (13) blocks; null for another chunk.
const StateBlockLayout* FindStateLayout(int chunk);

// The values of one block by tag: integers little-endian in their width.
class StateValues {
 public:
  void SetU32(uint16_t tag, uint32_t v);
  void SetU64(uint16_t tag, uint64_t v);
  void SetU8(uint16_t tag, uint8_t v);
  void SetBytes(uint16_t tag, std::span<const uint8_t> bytes);
  void SetText(uint16_t tag, std::string_view text);
  bool Has(uint16_t tag) const { return values_.count(tag) != 0; }
  uint32_t U32(uint16_t tag) const;
  uint64_t U64(uint16_t tag) const;
  std::string Text(uint16_t tag) const;
  const std::vector<uint8_t>* Bytes(uint16_t tag) const;
  size_t Count() const { return values_.size(); }

 private:
  std::map<uint16_t, std::vector<uint8_t>> values_;
};

// The block: every field of the layout in order (absent values written as
// zeros of their width, absent texts as empty records; only the values set
// for a layout that does not write all).
std::vector<uint8_t> WriteStateBlock(const StateBlockLayout& layout, const StateValues& values);
// Reads a block into values: the offset reached, or -1 (nothing changed) for
// empty bytes or a wrong first tag. Unknown tags are skipped.
long ReadStateBlock(const StateBlockLayout& layout, std::span<const uint8_t> bytes, StateValues& values);

// The party block (chunk 7): the settings (the party's flag among them), the
// party's name and a second text, and the party member and friend lists. The
// values whose use no reader gives keep their tag numbers.
struct PartyBlock {
  uint8_t value4010 = 0;
  int32_t value4011 = 0;
  int32_t partyFlag = 0;
  std::string partyName, text4014;
  std::vector<MemberInfo> members, friends;
};
std::vector<uint8_t> WritePartyBlock(const PartyBlock& block);
// Appends the lists' entries to block.members and block.friends.
long ReadPartyBlock(std::span<const uint8_t> bytes, PartyBlock& block);

// The item block (chunk 8): the two exchange values, the item lists (tags
// 4510-4522) and the ten-record arrays (4601-4606), each entry the block an
// item writes of itself.
inline constexpr uint16_t kItemsStart = 4500, kItemsEnd = 4501, kItemsExchangeA = 4701, kItemsExchangeB = 4702,
                          kItemListFirst = 4510, kItemListLast = 4522, kItemArrayFirst = 4601,
                          kItemArrayLast = 4606, kInventoryList = 4510, kStorageList = 4515, kCartList = 4516,
                          kEquipArray = 4601, kSpecialEquipArray = 4603;
inline constexpr size_t kItemArraySize = 10;
struct ItemBlock {
  int32_t exchangeA = 0, exchangeB = 0;
  std::map<uint16_t, std::vector<ITEM_INSTANCE>> lists;
  std::map<uint16_t, std::vector<ITEM_INSTANCE>> arrays;  // ten records each when written
};
// Every list tag is written (empty lists as empty records); an array is
// written as ten records, missing ones empty, extra ones left out.
std::vector<uint8_t> WriteItemBlock(const ItemBlock& block);
// Lists and arrays take the item records in order (an array at most ten);
// bytes that do not start an item block end the list.
long ReadItemBlock(std::span<const uint8_t> bytes, ItemBlock& block);

// One member block read from the start of bytes: the bytes used, or -1.
long ReadMemberBlock(std::span<const uint8_t> bytes, MemberInfo& member);
std::vector<uint8_t> WriteMemberBlock(const MemberInfo& member);

// The rebuilt skill-list packet (0x010F, 0x0235 or 0x029D): 4 + 37 bytes a
// skill; empty for another id or more skills than a 16-bit length holds.
std::vector<uint8_t> MakeSkillListPacket(uint16_t packetId, std::span<const state::EntryListRecord> skills);
// The 29-byte status packet 0x0983 of status 673; empty when value is 0.
std::vector<uint8_t> MakeStatusPacket(uint32_t accountId, uint32_t value);

}  // namespace replay
