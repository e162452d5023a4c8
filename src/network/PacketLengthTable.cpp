#include "network/PacketLengthTable.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/ByteReader.h"

namespace packet_length_data {
extern const char* const kRows[];
extern const int kRowCount;
}  // namespace packet_length_data

namespace {

bool ParseHex(std::string_view text, int32_t& value) {
  if (text.empty() || text.size() > 4) return false;
  int32_t v = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else return false;
    v = v * 16 + digit;
  }
  value = v;
  return true;
}

bool ParseDecimal(std::string_view text, int32_t& value) {
  if (text.empty() || text.size() > 5) return false;
  int32_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

std::vector<std::string> CompiledRows() {
  std::vector<std::string> rows;
  for (int i = 0; i < packet_length_data::kRowCount; ++i) rows.emplace_back(packet_length_data::kRows[i]);
  return rows;
}

}  // namespace

PacketLengthTable PacketLengthTable::BuiltIn() { return PacketLengthTable(CompiledRows()); }

int PacketLengthTable::SendLength(int id) const {
  if (id == 0x02BF) return 12;
  if (id == 0x02C0) return 4;
  const int value = GetLength(id).value;
  return value < 2 ? 2 : value;
}

PacketLengthTable::PacketLengthTable(const std::vector<std::string>& rows) {
  for (const std::string& row : rows) ParseRow(row);
  fastLength_.assign(0x10000, 0);
  for (const auto& [id, entry] : entries_) {
    if (id >= 0 && id <= 0xFFFF) fastLength_[static_cast<size_t>(id)] = entry.length == -1 ? -entry.baseLength : entry.length;
  }
}

void PacketLengthTable::ParseRow(const std::string& row) {
  // The tokens are read in place (the table is built at every start).
  const std::string_view text(row);
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) break;
    size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view token = text.substr(pos, end - pos);
    pos = end;

    size_t colon = token.find(':');
    if (colon == std::string_view::npos) {
      errors_.emplace_back(token);
      continue;
    }
    const std::string_view ids = token.substr(0, colon);
    std::string_view cls = token.substr(colon + 1);
    PacketLengthEntry entry;
    if (!cls.empty() && cls.back() == '*') {
      entry.replayFlag = 1;
      cls.remove_suffix(1);
    }
    bool variable = false;
    if (!cls.empty() && cls.back() == '+') {
      variable = true;
      cls.remove_suffix(1);
    }
    int32_t n = 0;
    int32_t first = 0, last = 0;
    size_t dash = ids.find('-');
    bool ok = ParseDecimal(cls, n);
    if (dash == std::string_view::npos) {
      ok = ok && ParseHex(ids, first);
      last = first;
    } else {
      ok = ok && ParseHex(ids.substr(0, dash), first) && ParseHex(ids.substr(dash + 1), last) && first <= last;
    }
    // No fixed length is below 2 and no variable base below 4.
    ok = ok && (variable ? n >= 4 : n >= 2);
    if (!ok) {
      errors_.emplace_back(token);
      continue;
    }
    entry.length = variable ? -1 : n;
    entry.baseLength = n;
    for (int32_t id = first; id <= last; ++id) Insert(id, entry);
  }
}

void PacketLengthTable::Insert(int32_t id, const PacketLengthEntry& entry) {
  // A repeated id keeps its first entry; the rows mostly go up, so the end is
  // the usual place.
  entries_.emplace_hint(entries_.end(), id, entry);
}

const PacketLengthEntry* PacketLengthTable::Find(int id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

PacketLengthInfo PacketLengthTable::GetLengthOutOfRange(int id) const {
  const PacketLengthEntry* entry = Find(id);
  if (!entry) return {kPacketUnknown, 4};
  if (entry->length == -1) return {kPacketVariable, entry->baseLength};
  return {kPacketFixed, entry->length};
}

int PacketLengthTable::IsReplayRecorded(int id) const {
  const PacketLengthEntry* entry = Find(id);
  return entry ? entry->replayFlag : 0;
}

uint16_t GetPacketId(const void* packet) {
  return platform::LoadLittleEndian<uint16_t>(static_cast<const uint8_t*>(packet));
}
