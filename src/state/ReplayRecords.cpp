// Replay record serialisers: party members as typed blocks, skill-style entry
// lists as one fixed-layout block.
#include "state/ReplayRecords.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/ByteWriter.h"
#include "script/ItemInstance.h"

namespace state {
namespace {

// The block is built in a vector of its own and then appended, so the blocks already in out keep
// their place whatever MakeTypedBlock does with its target.
void AppendBlock(std::vector<uint8_t>& out, uint16_t type, const void* data, uint32_t length) {
  std::vector<uint8_t> block;
  MakeTypedBlock(block, type, data, length);
  out.insert(out.end(), block.begin(), block.end());
}

void AppendValue(std::vector<uint8_t>& out, uint16_t type, uint32_t value) {
  uint8_t bytes[4];
  platform::ByteWriter(bytes, sizeof bytes).U32(value);
  AppendBlock(out, type, bytes, 4);
}

}  // namespace

// Job, level and dead are not written. With the 6 bytes of type and length per block, a record
// takes 84 bytes plus its texts: a 5-byte name and a 12-byte map name give 101.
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
  // At the limit of 1771 entries the size is 4 + 37 * 1771 = 65531; one more would make 65568,
  // beyond 16 bits.
  if (entries.size() > kEntryListMaxEntries) return {};
  size_t total = kEntryListHeaderSize + kEntryListEntrySize * entries.size();
  std::vector<uint8_t> out;
  out.reserve(total);
  platform::ByteWriter w(out);
  w.U16(listType);
  w.U16(static_cast<uint16_t>(total));
  for (const EntryListRecord& e : entries) {
    // The widths must add up to kEntryListEntrySize: 2 + 4 + 2 + 2 + 2 + 24 + 1 = 37. A changed
    // field needs a changed constant, or the size in the header no longer fits the data.
    w.U16(e.first);
    w.U32(e.second);
    w.U16(e.third);
    w.U16(e.fourth);
    w.U16(e.fifth);
    w.FixedText(e.name, 24);
    w.U8(e.flag ? 1 : 0);
  }
  return out;
}

}  // namespace state
