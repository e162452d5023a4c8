/*
 * Turns the parts of a replay file into bytes and back, without opening a file itself. The info
 * chunk is built as tagged records and parsed by tag, so a record that is absent leaves its field
 * as the caller set it. The chunk table goes out in slot order and comes back by id. Scrambling is
 * a separate step: the caller applies it to a finished body before writing and again after
 * reading, with the same two seed words.
 */
#include "replay/ReplayFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "replay/TypedBlock.h"

namespace replay {

namespace {
// The seed words give the key's base and multiplier through these shifts.
constexpr int kBaseShift = 3;
constexpr int kMultiplierShift = 7;

enum InfoTag : uint16_t {
  kInfoStart = 950,
  kInfoEnd = 951,
  kInfoIdCopy = 960,
  kInfoService = 961,
  kInfoServer = 962,
  kInfoSex = 963,
  kInfoName = 964,
  kInfoMap = 965,
  kInfoMapProperty = 966,
  kInfoCellX = 967,
  kInfoCellY = 968,
  kInfoDirection = 969,
  kInfoTotalTime = 970,
  kInfoRecordCount = 971,
  kInfoEndOffset = 972,
  kInfoOptions = 973,
};

std::string FixedString(std::span<const uint8_t> field) {
  const auto end = std::find(field.begin(), field.end(), uint8_t(0));
  return std::string(field.begin(), end);
}

template <size_t N>
void CopyField(std::array<uint8_t, N>& field, std::span<const uint8_t> data) {
  // Cleared first, so a record shorter than the field leaves no bytes of an earlier value behind
  // it.
  field.fill(0);
  std::copy_n(data.begin(), std::min(N, data.size()), field.begin());
}
}  // namespace

std::string ReplayInfo::Name() const { return FixedString(name); }
std::string ReplayInfo::MapName() const { return FixedString(mapName); }

std::array<uint8_t, kTextHeaderSize> TextHeader() {
  std::array<uint8_t, kTextHeaderSize> header{};
  char first[96];
  std::snprintf(first, sizeof first, "<< Tirnavel Replay File Version 0.%02d >>\r\n \xA1\xD8 Do not modify file! ",
                kFormatVersion);
  // At most 95 bytes of text, so the line end at 95 and 96 does not overlap it; bytes the text
  // does not reach, and 97 to 99, stay zero.
  std::memcpy(header.data(), first, std::min(std::strlen(first), size_t(95)));
  header[95] = '\r';
  header[96] = '\n';
  return header;
}

bool Scramble(std::span<uint8_t> bytes, uint32_t dateWord, uint32_t timeWord) {
  if (bytes.empty()) return false;
  const uint32_t base = dateWord >> kBaseShift;
  const uint32_t multiplier = timeWord >> kMultiplierShift;
  const size_t words = bytes.size() / 4;
  for (size_t i = 0; i < words; ++i) {
    uint8_t* p = bytes.data() + 4 * i;
    // Unsigned arithmetic that wraps at 32 bits. With a date word of 80 and a time word of 1280,
    // base and multiplier are both 10: the first word's key is 110, the second's 120.
    const uint32_t key = (base + static_cast<uint32_t>(i) + 1u) * multiplier;
    const uint32_t word = platform::LoadLittleEndian<uint32_t>(p) ^ key;
    for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(word >> (8 * k));
  }
  return true;
}

// WriteChunk rewrites this chunk only at its old length, so each record must keep a size that does
// not depend on the values.
std::vector<uint8_t> BuildInfoChunk(const ReplayInfo& info) {
  std::vector<uint8_t> out;
  BlockBuilder b(out);
  b.Empty(kInfoStart);
  b.I32(kInfoService, info.serviceType);
  b.I32(kInfoServer, info.serverType);
  b.I32(kInfoSex, info.sex);
  b.Record(kInfoName, info.name);
  std::vector<uint8_t> map(info.mapName.begin(), info.mapName.end());
  platform::ByteWriter(map).I32(info.mapValue);
  b.Record(kInfoMap, map);
  b.I32(kInfoMapProperty, info.mapProperty);
  b.I32(kInfoCellX, info.cellX);
  b.I32(kInfoCellY, info.cellY);
  b.I32(kInfoDirection, info.direction);
  b.I32(kInfoTotalTime, info.totalTime);
  b.I32(kInfoRecordCount, info.recordCount);
  b.I32(kInfoEndOffset, info.endOffset);
  b.Record(kInfoOptions, info.options);
  b.U32(kInfoIdCopy, info.idCopy);
  b.Empty(kInfoEnd);
  return out;
}

long ParseInfoChunk(std::span<const uint8_t> bytes, ReplayInfo& info) {
  return WalkBlock(bytes, kInfoStart, kInfoEnd, [&](const BlockRecord& r) {
    const auto i32 = [&] { return static_cast<int32_t>(FieldU32(r.data)); };
    switch (r.tag) {
      case kInfoService: info.serviceType = i32(); break;
      case kInfoServer: info.serverType = i32(); break;
      case kInfoSex: info.sex = i32(); break;
      case kInfoName: CopyField(info.name, r.data); break;
      case kInfoMap:
        CopyField(info.mapName, r.data);
        info.mapValue = r.data.size() > 16 ? static_cast<int32_t>(FieldU32(r.data.subspan(16))) : 0;
        break;
      case kInfoMapProperty: info.mapProperty = i32(); break;
      case kInfoCellX: info.cellX = i32(); break;
      case kInfoCellY: info.cellY = i32(); break;
      case kInfoDirection: info.direction = i32(); break;
      case kInfoTotalTime: info.totalTime = i32(); break;
      case kInfoRecordCount: info.recordCount = i32(); break;
      case kInfoEndOffset: info.endOffset = i32(); break;
      case kInfoOptions: CopyField(info.options, r.data); break;
      case kInfoIdCopy: info.idCopy = FieldU32(r.data); break;
      default: break;
    }
  });
}

std::vector<uint8_t> WriteChunkTable(const ChunkTable& table) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  // An entry's own id is written, not its slot number, so unused slots go out as zeros and slot 25
  // can carry the end marker 111.
  for (const ChunkEntry& e : table) {
    w.U16(e.id);
    w.I32(e.size);
    w.I32(e.offset);
  }
  return out;
}

ChunkTable ReadChunkTable(std::span<const uint8_t> bytes) {
  ChunkTable table{};
  platform::ByteReader in(bytes);
  for (size_t n = 0; n < kChunkCount; ++n) {
    ChunkEntry e;
    if (!in.U16(e.id) || !in.I32(e.size) || !in.I32(e.offset)) break;
    // The end marker 111 stops the reading here, and the check also keeps the index inside the
    // table. Of two entries with one id the later stays.
    if (e.id > kChunkLast) break;
    table[e.id] = e;
  }
  return table;
}

uint32_t PackTotalTime(uint32_t ms) {
  // 3725999 ms is 3725 s, or 1 h 2 min 5 s, packed as 0x05020001; the part of a second is dropped.
  const uint32_t seconds = ms / 1000;
  return (seconds / 3600 & 0xFFFF) | ((seconds / 60 % 60) << 16) | ((seconds % 60) << 24);
}

}  // namespace replay
