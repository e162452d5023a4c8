#pragma once
// The keyed ".str" table: named single-clip visuals read at start-up from
// "ContentData\EffectData\EZ2STREffect.bson". Row i (in byte order of the
// keys as written) plays under the effect type id 10000 + i; skill visuals
// look a row up by its key, ignoring ASCII case. The table is read before the
// effect manager is made, which registers one allocator per row id.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CFileMgr;

// One row as kept in memory.
struct EZ2STREffectInfo {
  int32_t index = 0;     // the row's id is 10000 + index
  std::string filePath;  // the clip, in the client's code page
  float posX = 0.0f;     // the clip's offset along the camera's x and y
  float posY = 0.0f;
  int32_t flags = 0;     // kInfinite | kFloor | kSoundLoop
  std::string soundPath;
  int32_t quakeDelay = -1;  // the frame of a screen quake; negative: none
  int32_t startDelay = 0;   // milliseconds

  static constexpr int32_t kInfinite = 0x1;
  static constexpr int32_t kFloor = 0x2;
  static constexpr int32_t kSoundLoop = 0x8;
};

class CEZ2STREffectMgr {
 public:
  static constexpr int32_t kFirstId = 10000;
  static constexpr const char* kFileName = "ContentData\\EffectData\\EZ2STREffect.bson";

  // Reads the table file through the file layer; false (the table as it was)
  // when the file is missing or its content is refused.
  bool Load(CFileMgr& files, int codePage);
  // The same from the file's bytes; never throws.
  bool LoadFromBytes(const uint8_t* data, size_t size, int codePage);

  // The id of a key (ASCII case ignored), -1 when the table has no such row.
  int32_t GetEffectId(std::string_view key) const;
  // 10000 + index of every row, in order of the lower-cased keys.
  std::vector<int32_t> GetAllEffectIds() const;
  // The row of an id, or null.
  const EZ2STREffectInfo* FindById(int32_t id) const;

  size_t Size() const { return rows_.size(); }
  // The text of the last refusal ("" after a good load).
  const std::string& Error() const { return error_; }

 private:
  std::map<std::string, EZ2STREffectInfo> rows_;
  std::string error_;
};

// The ASCII lower case of a text (other bytes unchanged).
std::string AsciiLower(std::string_view text);
