#pragma once
// The built-in sprite motion tables: for a fixed set of body action files,
// known by file name (name and extension, no folder, in the client's code
// page, byte for byte), the number of motions and the frame delay (in ticks
// of 24 ms) of every action index (action x 8 + direction). Where a table has
// a value above 0 it takes precedence over the action file's own; a name or
// index the table lacks answers 0 and the caller uses the file's value.
//
// One manager is made and filled at start-up by its owner and only read
// afterwards (main thread).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One body action file's rows as the tables take them.
struct SpriteMotionRow {
  std::string name;
  std::vector<int32_t> motionCounts;
  std::vector<float> frameDelays;
};

// The rows in the order in which the tables are filled: 437 insertions of 432
// names (five names come twice with equal rows).
std::vector<SpriteMotionRow> BuildSpriteMotionRows();

class CSpriteDataInfoMgr {
 public:
  CSpriteDataInfoMgr() = default;
  virtual ~CSpriteDataInfoMgr() = default;
  CSpriteDataInfoMgr(const CSpriteDataInfoMgr&) = delete;
  CSpriteDataInfoMgr& operator=(const CSpriteDataInfoMgr&) = delete;

  // Fills the motion-count table, then the frame-delay table. True.
  bool Init();

  // The stored value at an index of a name's row (also when it is 0 or
  // negative); 0 for an unknown name or an index outside the row.
  int32_t GetMotionCount(std::string_view actName, int32_t index) const;
  float GetFrameDelay(std::string_view actName, int32_t index) const;
  // True when the motion-count table has a value there and it differs from
  // the given count.
  bool IsDifferentMotionCount(std::string_view actName, int32_t index, int32_t count) const;

  size_t MotionCountNames() const { return motionCountTable_.size(); }
  size_t FrameDelayNames() const { return frameDelayTable_.size(); }

 private:
  // A name already present keeps its first row.
  void InitMotionCountTable(const std::vector<SpriteMotionRow>& rows);
  void InitFrameDelayTable(const std::vector<SpriteMotionRow>& rows);

  std::map<std::string, std::vector<int32_t>, std::less<>> motionCountTable_;
  std::map<std::string, std::vector<float>, std::less<>> frameDelayTable_;
};
