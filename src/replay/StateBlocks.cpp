/*
 * Turns client state into typed blocks and back. Simple chunks are driven by a layout table:
 * FindStateLayout picks the layout, and WriteStateBlock and ReadStateBlock move values between
 * StateValues and bytes by its tags and widths. Party and item blocks have their own writers and
 * readers, because their records hold lists of nested blocks. The block readers go through
 * WalkBlock and return its offset or -1. Two further functions build whole packets.
 */
#include "replay/StateBlocks.h"


#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "replay/TypedBlock.h"

namespace replay {

namespace {

// A run of consecutive tags with the same width; first and last are both included.
struct Range {
  uint16_t first, last, width;
};

// Expands {1010, 1014, 4} into five fields, 1010 to 1014, of four bytes each. The counter is wider
// than a tag, so a range ending at 65535 would still finish.
std::vector<StateField> Fields(std::initializer_list<Range> ranges) {
  std::vector<StateField> fields;
  for (const Range& r : ranges)
    for (uint32_t tag = r.first; tag <= r.last; ++tag) fields.push_back({uint16_t(tag), r.width});
  return fields;
}

// Field order here is the order on writing, which is why 6516 stands after 6518 in chunk 12;
// reading looks fields up by tag and doesn't depend on it. No field may use baseTag + 1, since the
// walk would take it for the end of the block.
const StateBlockLayout kLayouts[] = {
    {3, 1000,
     Fields({{1010, 1014, 4}, {1015, 1015, 8}, {1016, 1017, 4}, {1018, 1018, 8}, {1019, 1060, 4},
             {1061, 1061, 8}, {1062, 1080, 4}, {1081, 1081, 24}, {1082, 1082, 1}, {1083, 1084, 4},
             {1085, 1085, 1}, {1086, 1096, 4}, {1097, 1097, 0}, {1098, 1098, 1}, {1099, 1101, 4}}),
     true},
    {4, 2000, Fields({{2010, 2023, 4}, {2024, 2028, 48}, {2029, 2037, 4}, {2038, 2038, 0}, {2052, 2052, 4}}), true},
    {9, 5000,
     Fields({{5101, 5101, 4}, {5102, 5102, 32}, {5103, 5118, 4}, {5119, 5120, 8}, {5121, 5134, 4},
             {5201, 5201, 4}, {5202, 5202, 32}, {5203, 5229, 4}, {5301, 5302, 4}, {5303, 5303, 32},
             {5304, 5310, 4}, {5401, 5405, 4}}),
     true},
    {10, 5500, Fields({{5510, 5514, 4}, {5515, 5515, 0}, {5516, 5518, 4}}), true},
    {12, 6500,
     Fields({{6511, 6511, 4}, {6512, 6512, 1}, {6513, 6514, 0}, {6515, 6515, 4}, {6517, 6518, 4}, {6516, 6516, 0}}),
     false},
    {13, 7000, Fields({{7100, 7100, 252}, {7101, 7101, 14}}), true},
};

// The party block's tags.
enum PartyTag : uint16_t {
  kPartyStart = 4000, kPartyEnd = 4001, kParty4010 = 4010, kParty4011 = 4011, kPartyFlag = 4012,
  kPartyName = 4013, kParty4014 = 4014, kPartyMembers = 4015, kPartyFriends = 4016,
};

// Applies the limit before looking for a NUL. Without a NUL, find returns npos and the minimum
// keeps the whole text; the bytes 'a', 'b', 0, 'c' give "ab".
std::string BoundedText(std::span<const uint8_t> data, size_t limit = kTextLimit) {
  const size_t n = std::min(data.size(), limit);
  std::string text(data.begin(), data.begin() + long(n));
  // Cut at an inner NUL, as the fixed buffer the text is read through would.
  text.resize(std::min(text.size(), text.find('\0')));
  return text;
}

// Member blocks lie back to back, and each returned offset is where the next one starts. A block
// cut short is still added with the fields read so far; the rest then doesn't open with a start
// tag, so the next read gives -1 and ends the loop.
void ReadMemberList(std::span<const uint8_t> data, std::vector<MemberInfo>& list) {
  while (!data.empty()) {
    MemberInfo member;
    const long used = ReadMemberBlock(data, member);
    if (used <= 0) break;
    list.push_back(std::move(member));
    data = data.subspan(size_t(used));
  }
}

}  // namespace

// The pointer leads into the static table, so callers don't own it and it stays valid while the
// program runs.
const StateBlockLayout* FindStateLayout(int chunk) {
  for (const StateBlockLayout& layout : kLayouts)
    if (layout.chunk == chunk) return &layout;
  return nullptr;
}

void StateValues::SetU32(uint16_t tag, uint32_t v) {
  std::vector<uint8_t> bytes;
  platform::ByteWriter(bytes).U32(v);
  values_[tag] = std::move(bytes);
}
void StateValues::SetU64(uint16_t tag, uint64_t v) {
  std::vector<uint8_t> bytes;
  platform::ByteWriter(bytes).U64(v);
  values_[tag] = std::move(bytes);
}
// The braces make a vector of one byte holding v. In a four-byte field, 5 is written as 05 00 00
// 00 and so reads back as 5 through U32.
void StateValues::SetU8(uint16_t tag, uint8_t v) { values_[tag] = {v}; }
void StateValues::SetBytes(uint16_t tag, std::span<const uint8_t> bytes) {
  values_[tag].assign(bytes.begin(), bytes.end());
}
void StateValues::SetText(uint16_t tag, std::string_view text) { values_[tag].assign(text.begin(), text.end()); }
// An absent tag gives 0, the same as a stored zero; Has or Bytes tells them apart.
uint32_t StateValues::U32(uint16_t tag) const {
  const auto* bytes = Bytes(tag);
  return bytes ? FieldU32(*bytes) : 0;
}
uint64_t StateValues::U64(uint16_t tag) const {
  const auto* bytes = Bytes(tag);
  return bytes ? FieldU64(*bytes) : 0;
}
std::string StateValues::Text(uint16_t tag) const {
  const auto* bytes = Bytes(tag);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}
// The pointer refers to the stored vector itself, so a later Set call on the same tag changes what
// it shows.
const std::vector<uint8_t>* StateValues::Bytes(uint16_t tag) const {
  const auto it = values_.find(tag);
  return it == values_.end() ? nullptr : &it->second;
}

std::vector<uint8_t> WriteStateBlock(const StateBlockLayout& layout, const StateValues& values) {
  std::vector<uint8_t> out;
  BlockBuilder b(out);
  b.Empty(layout.baseTag);
  for (const StateField& f : layout.fields) {
    const std::vector<uint8_t>* bytes = values.Bytes(f.tag);
    // With writeAll false, an unset value leaves no record at all: chunk 12 with nothing set is
    // just its start and end records, 12 bytes. Chunk 13 with nothing set still takes 6 + 258 + 20
    // + 6 = 290.
    if (!bytes && !layout.writeAll) continue;
    if (f.width == 0) {
      b.Record(f.tag, bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>());
    } else {
      // Starting from zeros pads a short value at its high end, which keeps a little-endian number
      // unchanged; bytes beyond the width are dropped.
      std::vector<uint8_t> field(f.width, 0);
      if (bytes) std::copy_n(bytes->begin(), std::min<size_t>(bytes->size(), f.width), field.begin());
      b.Record(f.tag, field);
    }
  }
  b.Empty(uint16_t(layout.baseTag + 1));
  return out;
}

// Values are replaced tag by tag and not cleared first, so tags missing from the bytes keep what
// they held, and a repeated tag ends with its last record.
long ReadStateBlock(const StateBlockLayout& layout, std::span<const uint8_t> bytes, StateValues& values) {
  return WalkBlock(bytes, layout.baseTag, uint16_t(layout.baseTag + 1), [&](const BlockRecord& r) {
    const auto field = std::find_if(layout.fields.begin(), layout.fields.end(),
                                    [&](const StateField& f) { return f.tag == r.tag; });
    if (field == layout.fields.end()) return;
    if (field->width == 0) {
      values.SetText(r.tag, BoundedText(r.data));
      return;
    }
    // The stored value has the full width whatever the record's length: two bytes in a four-byte
    // field gain two zeros.
    std::vector<uint8_t> value(field->width, 0);
    std::copy_n(r.data.begin(), std::min<size_t>(r.data.size(), field->width), value.begin());
    values.SetBytes(r.tag, value);
  });
}

std::vector<uint8_t> WriteMemberBlock(const MemberInfo& member) { return state::SerializePartyMember(member); }

// Fields without a record keep the value m already has, so ReadMemberList passes a fresh
// MemberInfo for each entry.
long ReadMemberBlock(std::span<const uint8_t> bytes, MemberInfo& m) {
  return WalkBlock(bytes, state::kPartyRecordStart, state::kPartyRecordEnd, [&](const BlockRecord& r) {
    switch (r.tag) {
      case state::kPartyValueA: m.present = int32_t(FieldU32(r.data)); break;
      case state::kPartyValueB: m.accountId = FieldU32(r.data); break;
      case state::kPartyValueC: m.charId = FieldU32(r.data); break;
      case state::kPartyValueD: m.state = int32_t(FieldU32(r.data)); break;
      case state::kPartyValueE: m.offline = int32_t(FieldU32(r.data)); break;
      case state::kPartyValueF: m.color = FieldU32(r.data); break;
      case state::kPartyName: m.charName = BoundedText(r.data); break;
      case state::kPartyText: m.mapName = BoundedText(r.data); break;
      default: break;
    }
  });
}

// Each list is serialized first and stored as the data of a single record, so the tags of its
// members are never met by the walk over the party block.
std::vector<uint8_t> WritePartyBlock(const PartyBlock& p) {
  std::vector<uint8_t> out;
  BlockBuilder b(out);
  b.Empty(kPartyStart);
  b.U8(kParty4010, p.value4010);
  b.I32(kParty4011, p.value4011);
  b.I32(kPartyFlag, p.partyFlag);
  b.Text(kPartyName, p.partyName);
  b.Text(kParty4014, p.text4014);
  b.Record(kPartyMembers, state::SerializePartyList(p.members));
  b.Record(kPartyFriends, state::SerializePartyList(p.friends));
  b.Empty(kPartyEnd);
  return out;
}

// Settings and names are overwritten but the lists grow, so reading twice into the same block
// doubles the entries; start with an empty PartyBlock for an exact copy.
long ReadPartyBlock(std::span<const uint8_t> bytes, PartyBlock& p) {
  return WalkBlock(bytes, kPartyStart, kPartyEnd, [&](const BlockRecord& r) {
    switch (r.tag) {
      case kParty4010: p.value4010 = FieldU8(r.data); break;
      case kParty4011: p.value4011 = int32_t(FieldU32(r.data)); break;
      case kPartyFlag: p.partyFlag = int32_t(FieldU32(r.data)); break;
      case kPartyName: p.partyName = BoundedText(r.data); break;
      case kParty4014: p.text4014 = BoundedText(r.data); break;
      case kPartyMembers: ReadMemberList(r.data, p.members); break;
      case kPartyFriends: ReadMemberList(r.data, p.friends); break;
      default: break;
    }
  });
}

namespace {

// The limit counts entries already in out, which is why ReadItemBlock clears the vector first.
// Bytes left once the limit is reached are ignored.
void ReadItemRecords(std::span<const uint8_t> data, std::vector<ITEM_INSTANCE>& out, size_t limit) {
  while (!data.empty() && out.size() < limit) {
    ITEM_INSTANCE item;
    const int32_t used = item.ReadBlocks(data.data(), data.size());
    // A result of 0 would loop forever and one above the remaining size would make subspan
    // invalid, so both end the list and drop that item.
    if (used <= 0 || size_t(used) > data.size()) break;
    out.push_back(std::move(item));
    data = data.subspan(size_t(used));
  }
}

}  // namespace

std::vector<uint8_t> WriteItemBlock(const ItemBlock& block) {
  std::vector<uint8_t> out;
  BlockBuilder b(out);
  b.Empty(kItemsStart);
  b.I32(kItemsExchangeA, block.exchangeA);
  b.I32(kItemsExchangeB, block.exchangeB);
  // Writes 13 list records, 4510 to 4522, whether or not the map has an entry for the tag.
  for (uint16_t tag = kItemListFirst; tag <= kItemListLast; ++tag) {
    std::vector<uint8_t> records;
    if (auto it = block.lists.find(tag); it != block.lists.end())
      for (const ITEM_INSTANCE& item : it->second) {
        const std::vector<uint8_t> one = item.WriteBlocks();
        records.insert(records.end(), one.begin(), one.end());
      }
    b.Record(tag, records);
  }
  for (uint16_t tag = kItemArrayFirst; tag <= kItemArrayLast; ++tag) {
    std::vector<uint8_t> records;
    const auto it = block.arrays.find(tag);
    // Position matters in an array, so gaps at the end are filled with default items: three stored
    // entries are followed by seven default ones. The end() test must come before it is
    // dereferenced.
    for (size_t i = 0; i < kItemArraySize; ++i) {
      const ITEM_INSTANCE item = it != block.arrays.end() && i < it->second.size() ? it->second[i] : ITEM_INSTANCE{};
      const std::vector<uint8_t> one = item.WriteBlocks();
      records.insert(records.end(), one.begin(), one.end());
    }
    b.Record(tag, records);
  }
  b.Empty(kItemsEnd);
  return out;
}

long ReadItemBlock(std::span<const uint8_t> bytes, ItemBlock& block) {
  return WalkBlock(bytes, kItemsStart, kItemsEnd, [&](const BlockRecord& r) {
    if (r.tag == kItemsExchangeA) {
      block.exchangeA = int32_t(FieldU32(r.data));
    } else if (r.tag == kItemsExchangeB) {
      block.exchangeB = int32_t(FieldU32(r.data));
    } else if (r.tag >= kItemListFirst && r.tag <= kItemListLast) {
      std::vector<ITEM_INSTANCE>& list = block.lists[r.tag];
      // A repeated tag replaces the earlier list here, unlike the party lists, which are appended
      // to.
      list.clear();
      ReadItemRecords(r.data, list, SIZE_MAX);
    } else if (r.tag >= kItemArrayFirst && r.tag <= kItemArrayLast) {
      std::vector<ITEM_INSTANCE>& array = block.arrays[r.tag];
      array.clear();
      ReadItemRecords(r.data, array, kItemArraySize);
    }
  });
}

// The id is checked before anything is serialized. At 4 + 37 bytes a skill, 1771 skills make 65531
// bytes, and one more would pass 65535, the largest 16-bit length.
std::vector<uint8_t> MakeSkillListPacket(uint16_t packetId, std::span<const state::EntryListRecord> skills) {
  if (packetId != 0x010F && packetId != 0x0235 && packetId != 0x029D) return {};
  return state::SerializeEntryList(packetId, skills);
}

// An empty result means there is no packet to store. Otherwise the size is fixed: 2 + 2 + 4 + 1 +
// 5 * 4 = 29 bytes.
std::vector<uint8_t> MakeStatusPacket(uint32_t accountId, uint32_t value) {
  if (value == 0) return {};
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  w.U16(0x0983);
  w.U16(673);
  w.U32(accountId);
  w.U8(1);
  w.U32(9999);
  w.U32(9999);
  w.U32(value);
  w.U32(0);
  w.U32(0);
  return out;
}

}  // namespace replay
