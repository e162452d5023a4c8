#pragma once
// The replay file: a 100-byte text header, a 12-byte header block (file id and
// two seed words), a table of 26 chunk entries, the chunk bodies and, as chunk
// 1, the packet records. Every chunk body and every recorded packet is
// scrambled with a word key made from the seed words.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace replay {

inline constexpr size_t kTextHeaderSize = 100;
inline constexpr size_t kHeaderBlockOffset = 100;
inline constexpr size_t kChunkTableOffset = 112;
inline constexpr size_t kChunkEntrySize = 10;
inline constexpr size_t kChunkCount = 26;
inline constexpr size_t kFirstChunkOffset = 372;
inline constexpr size_t kRecordHeaderSize = 10;
inline constexpr uint16_t kTableEndMarker = 111;
inline constexpr int kFormatVersion = 5;

// The file id: 05 56 4F 54 in file order; the unfinished-recording id has
// each letter lowered by one (05 55 4E 53).
inline constexpr uint32_t kFileId = 0x544F5605u;
inline constexpr uint32_t kUnfinishedFileId = 0x534E5505u;

// The client's own event packet that replays carry.
inline constexpr uint16_t kReplayEventPacket = 0x08AE;

enum Chunk : uint16_t {
  kChunkPackets = 1,
  kChunkInfo = 2,
  kChunkCharacter = 3,
  kChunkStatus = 4,
  kChunkQuest = 6,
  kChunkParty = 7,
  kChunkItems = 8,
  kChunkCompanions = 9,
  kChunkDungeon = 10,
  kChunkEmpty = 11,
  kChunkEntryQueue = 12,
  kChunkShortcuts = 13,
  kChunkWindowStates = 19,
  kChunkWindowBlock20 = 20,
  kChunkWindowBlock21 = 21,
  kChunkNavigation = 24,
  kChunkLast = 25,
};

struct ChunkEntry {
  uint16_t id = 0;
  int32_t size = 0;
  int32_t offset = 0;
};
using ChunkTable = std::array<ChunkEntry, kChunkCount>;

inline constexpr size_t kOptionCount = 30;
inline constexpr size_t kInfoChunkSize = 254;

// What the info chunk (chunk 2) holds.
struct ReplayInfo {
  int32_t serviceType = 0;
  int32_t serverType = 0;  // 10000 + the server type
  int32_t sex = 0;
  std::array<uint8_t, 64> name{};
  std::array<uint8_t, 16> mapName{};
  int32_t mapValue = 0;
  int32_t mapProperty = 0;
  int32_t cellX = 0, cellY = 0, direction = 0;
  int32_t totalTime = 0;
  int32_t recordCount = 0;
  int32_t endOffset = 0;
  std::array<uint8_t, kOptionCount> options{};
  uint32_t idCopy = kFileId;

  std::string Name() const;
  std::string MapName() const;
};

// The 100 bytes of the text header.
std::array<uint8_t, kTextHeaderSize> TextHeader();

// The word key of the two seed words; applying it twice gives the bytes back.
// Whole 32-bit words are changed (the counter starts at 1 for every buffer),
// the last length mod 4 bytes are left. False for an empty buffer.
bool Scramble(std::span<uint8_t> bytes, uint32_t dateWord, uint32_t timeWord);

// The info chunk's 16 records (always kInfoChunkSize bytes).
std::vector<uint8_t> BuildInfoChunk(const ReplayInfo& info);
// Reads the info chunk: the offset reached, or -1 when it is empty or does
// not start with the start record. Each value takes at most its width.
long ParseInfoChunk(std::span<const uint8_t> bytes, ReplayInfo& info);

// The 260 bytes of the chunk table and their reading: entries go to the slot
// their id names, reading stops at an id above 25 and after 26 entries.
std::vector<uint8_t> WriteChunkTable(const ChunkTable& table);
ChunkTable ReadChunkTable(std::span<const uint8_t> bytes);

// Packed total time: hours in bits 0-15, minutes 16-23, seconds 24-31.
uint32_t PackTotalTime(uint32_t ms);

}  // namespace replay
