// Replay record serialisers: party members as typed blocks, skill-style entry
// lists as one fixed-layout block.
#include "state/ReplayRecords.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "script/ItemInstance.h"

namespace state {
namespace {

void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void AppendBlock(std::vector<uint8_t>& out, uint16_t type, const void* data, uint32_t length) {
  std::vector<uint8_t> block;
  MakeTypedBlock(block, type, data, length);
  out.insert(out.end(), block.begin(), block.end());
}

void AppendValue(std::vector<uint8_t>& out, uint16_t type, uint32_t value) {
  uint8_t bytes[4];
  PutU32(bytes, value);
  AppendBlock(out, type, bytes, 4);
}

}  // namespace

std::vector<uint8_t> SerializePartyMember(const MemberInfo& record) {
  constexpr size_t kMaxText = std::numeric_limits<uint32_t>::max();
  if (record.charName.size() > kMaxText || record.mapName.size() > kMaxText) return {};
  std::vector<uint8_t> out;
  AppendBlock(out, kPartyRecordStart, "", 0);
  AppendValue(out, kPartyValueA, static_cast<uint32_t>(record.present));
  AppendValue(out, kPartyValueB, record.accountId);
  AppendValue(out, kPartyValueC, record.charId);
  AppendValue(out, kPartyValueD, static_cast<uint32_t>(record.state));
  AppendValue(out, kPartyValueE, static_cast<uint32_t>(record.offline));
  AppendValue(out, kPartyValueF, record.color);
  AppendBlock(out, kPartyName, record.charName.data(), static_cast<uint32_t>(record.charName.size()));
  AppendBlock(out, kPartyText, record.mapName.data(), static_cast<uint32_t>(record.mapName.size()));
  AppendBlock(out, kPartyRecordEnd, "", 0);
  return out;
}

std::vector<uint8_t> SerializeEntryList(uint16_t listType, std::span<const EntryListRecord> entries) {
  if (entries.size() > kEntryListMaxEntries) return {};
  size_t total = kEntryListHeaderSize + kEntryListEntrySize * entries.size();
  std::vector<uint8_t> out(total, 0);
  PutU16(&out[0], listType);
  PutU16(&out[2], static_cast<uint16_t>(total));
  uint8_t* p = out.data() + kEntryListHeaderSize;
  for (const EntryListRecord& e : entries) {
    PutU16(p + 0, e.first);
    PutU32(p + 2, e.second);
    PutU16(p + 6, e.third);
    PutU16(p + 8, e.fourth);
    PutU16(p + 10, e.fifth);
    std::memcpy(p + 12, e.name.data(), std::min<size_t>(e.name.size(), 24));
    p[12 + 23] = 0;
    p[36] = e.flag ? 1 : 0;
    p += kEntryListEntrySize;
  }
  return out;
}

}  // namespace state
