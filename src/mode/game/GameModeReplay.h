#pragma once
// The game mode's replay records: the chunks that describe the state of play
// when recording began (blocks {u16 tag, u32 length, bytes} between a start
// and an end block), the actor records of chunk 15 and the emblem block of
// chunk 22. Replay files are outside input: the readers check every block
// against its chunk and its record size and never read past the bytes given.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gamereplay {

// Chunk numbers and their start and end tags.
struct ChunkTags {
  int chunk;
  uint16_t start, end;
};
constexpr ChunkTags kActorsChunk{15, 10000, 10001};
constexpr ChunkTags kGroundItemsChunk{16, 15000, 15001};
constexpr ChunkTags kSkillUnitsChunk{17, 17000, 17001};
constexpr ChunkTags kCooldownsChunk{18, 19000, 19001};
constexpr ChunkTags kCachesChunk{22, 13000, 13001};
constexpr ChunkTags kDialogFlagChunk{23, 14000, 14001};

// A chunk being written: the start block first, Finish() adds the end block.
class ChunkWriter {
 public:
  explicit ChunkWriter(const ChunkTags& tags);
  void Block(uint16_t tag, std::span<const uint8_t> body);
  std::vector<uint8_t> Finish();

 private:
  ChunkTags tags_;
  std::vector<uint8_t> bytes_;
};

// Walks a chunk: the first block must carry the start tag, the walk stops at
// the end tag. Every block between goes to visit. False when the chunk is
// refused (no start block, a block longer than what remains, or no end block);
// blocks before the fault have been visited then.
bool WalkChunk(std::span<const uint8_t> bytes, const ChunkTags& tags,
               const std::function<void(uint16_t tag, std::span<const uint8_t> body)>& visit);

// A cooldown record (20 bytes): the id and four values.
struct CooldownRecord {
  uint32_t id = 0;
  int32_t values[4] = {};
};

// The fields of an actor record (images of the appear packets 0x09FD walking
// and 0x09FF standing, followed by the name). Fields marked (p) are written
// only for player characters (objectType 0).
struct ActorRecordFields {
  uint8_t objectType = 0;
  uint32_t gid = 0;
  uint32_t charId = 0;  // (p)
  uint16_t moveSpeed = 0, bodyState = 0, healthState = 0;
  uint32_t option = 0;
  uint16_t displayJob = 0, headValue = 0;
  int32_t markExtra = 0;  // (p) written as 64 and as 32 bits
  uint16_t headgear1 = 0, headgear2 = 0, headgear3 = 0, headPalette = 0;  // (p)
  uint32_t pathTime = 0;  // walking only
  uint16_t bodyPalette = 0;
  uint16_t headDirection = 0, robe = 0;  // (p)
  uint32_t guildId = 0;
  uint16_t emblemVersion = 0;
  uint16_t markValue = 0;  // (p)
  bool pickPriority = false;
  uint8_t sex = 0;
  // Walking: the point on the path now (cells, floats) and the target cell;
  // standing: the cell and the facing angle.
  float fromX = 0, fromY = 0;
  int32_t cellX = 0, cellY = 0;
  float angle = 0;
  uint8_t xSize = 0, ySize = 0;
  int32_t state = 0;
  uint16_t level = 0, font = 0;
  int32_t gaugeMaxHp = -1, gaugeHp = -1;
  uint8_t bossKind = 0;
  uint16_t lastLookValue = 0;  // (p)
  std::string name;
};

// The record of packet 0x09FD (walking) or 0x09FF (standing).
std::vector<uint8_t> BuildActorRecord(const ActorRecordFields& actor, uint16_t packetId);

// The body of an emblem block: u32 n, the name's n bytes, the file's bytes.
std::vector<uint8_t> EmblemBlock(std::string_view name, std::span<const uint8_t> file);
// An emblem file name from a replay is used only when it is a plain file
// name: not empty, at most 64 bytes, no path separators, drive colons, ".."
// or control bytes.
bool IsPlainEmblemName(std::string_view name);

// The amount shown at the end of a ground item's name (atoi of what follows
// the last space; 0 without one).
int32_t AmountOfShownName(std::string_view name);

// The actor packet an actor block of chunk 15 holds (0: none this client reads).
uint16_t ActorPacketOfTag(uint16_t tag);

}  // namespace gamereplay
