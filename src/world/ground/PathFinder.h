#pragma once
// Walking routes over a map's cell attribute grid.
//
// CPathFinder runs an A* search with eight-way steps from one cell to another
// and writes the route into a CPathInfo: the cells in order with the time at
// which a walker that leaves at a given moment arrives at each. Straight steps
// cost 10 and diagonal ones 14; the estimate is 10 x the Manhattan distance.
// Cells of type 1 are never entered, cells of type 5 only in mode 12 (actors
// pass their object type, everyone else 15), and a diagonal step needs both
// cells beside it free of types 1 and 5.
//
// The game's finder keeps its search nodes in a fixed pool of 149 and gives up
// on routes that need more; the navigation's finder is switched to a growable
// pool of one node per cell and may load grids by map name into a cache of
// its own.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class C3dAttr;

// One cell of a route: the cell, the direction by which it was entered (0 to
// 7, odd values diagonal; see PathDirection) and the arrival time in ms.
struct PathStep {
  int32_t x = 0;
  int32_t y = 0;
  int32_t dir = 0;
  uint32_t time = 0;

  bool operator==(const PathStep&) const = default;
};

// The eight step directions: code d moves by (kDx[d], kDy[d]).
namespace PathDirection {
inline constexpr int kDx[8] = {0, -1, -1, -1, 0, 1, 1, 1};
inline constexpr int kDy[8] = {1, 1, 0, -1, -1, -1, 0, 1};
inline constexpr int kCost[8] = {10, 14, 10, 14, 10, 14, 10, 14};
inline constexpr bool IsDiagonal(int dir) { return (dir & 1) != 0; }
}  // namespace PathDirection

// A walker's route and where the last position query found it.
class CPathInfo {
 public:
  const std::vector<PathStep>& Steps() const { return steps_; }
  size_t StepCount() const { return steps_.size(); }
  bool IsEmpty() const { return steps_.empty(); }
  int32_t Cursor() const { return cursor_; }
  // The walker's start in cells, with its offset inside the start cell.
  float StartX() const { return startX_; }
  float StartY() const { return startY_; }

  // Replaces the route (records read back and tests); the cursor goes to 0.
  void Assign(std::vector<PathStep> steps, float startX, float startY);
  // The cursor goes back to 0; the steps stay.
  void Clear() { cursor_ = 0; }

  // The cell of a step; false for a negative index or one past the end.
  bool GetStepCell(int index, int& x, int& y) const;
  // Arrival time of the last step (0 when empty).
  uint32_t GetEndTime() const;
  // Direction of the last step; -1 when empty.
  int GetEndDir() const;
  // Last arrival time minus the first (0 when empty).
  uint32_t GetDuration() const;

  // The step being walked at a time: answers i when step i's time <= time <
  // step i+1's time and gives step i+1's time and cell; answers 0 with step
  // 1's time and cell before the route starts; answers -1 with the last
  // step's time and cell past the end, and -1 without touching the outputs
  // when the route is empty or its first time is 0. Times compare unsigned.
  int FindStepAtTime(uint32_t time, uint32_t& nextTime, int& nextX, int& nextY) const;
  // The walker's position in cells at a time, interpolated along the segment
  // being walked (searched from the cursor on), and the direction it faces:
  // the segment's first step's in its first half, the second's after. Answers
  // the segment index and stores it as the cursor; 0 before the start (at
  // step 0's cell); -1 past the end (at the last cell) or when empty.
  int GetPositionAtTime(uint32_t time, float& x, float& y, int& dir);

 private:
  friend class CPathFinder;

  std::vector<PathStep> steps_;
  int32_t cursor_ = 0;
  float startX_ = 0.0f;
  float startY_ = 0.0f;
};

class CPathFinder {
 public:
  // Nodes of the fixed pool that a search may use.
  static constexpr int kFixedPoolNodes = 149;
  // The mode in which cells of type 5 may be entered, and the mode of every
  // caller that is not an actor.
  static constexpr uint8_t kModeEnterType5 = 12;
  static constexpr uint8_t kModeDefault = 15;
  // Cost of a straight step; the estimate is this per cell of Manhattan
  // distance.
  static constexpr int kStraightCost = 10;

  CPathFinder();
  ~CPathFinder();
  CPathFinder(const CPathFinder&) = delete;
  CPathFinder& operator=(const CPathFinder&) = delete;

  // Fixed pool (the default) or one node per cell of the grid.
  void SetGrowable(bool growable) { growable_ = growable; }

  // Makes a grid current; not owned, may be null.
  void SetAttr(const C3dAttr* attr) { attr_ = attr; }
  const C3dAttr* GetAttr() const { return attr_; }
  // Makes the grid of a map current: the finder's own copy, read from the map
  // name + ".gat" on first use and kept until the finder goes. A file that
  // cannot be read leaves an empty grid (nothing is walkable). True.
  bool SelectMap(const std::string& mapName);
  size_t CachedMapCount() const { return cache_.size(); }

  // Size of the current grid in cells (0 without one).
  int GetWidth() const;
  int GetHeight() const;
  // Whether a cell of the current grid is inside it and neither type 1 nor 5.
  bool IsWalkable(int x, int y) const;
  // Whether a walker may step from one cell to a neighbouring one.
  bool CanStep(int fromX, int fromY, int toX, int toY, uint8_t mode) const;

  // Searches a route from a start cell (with the walker's offset inside it in
  // sixteenths, 8 and 8 for its centre) to a goal cell, leaving at startTime
  // and taking msPerCell per straight step. True when a route was written
  // into the path. False when start and goal are the same cell (the path is
  // left untouched), when no route exists or when the node pool ran out (the
  // path keeps its steps; its cursor went to 0).
  bool FindPath(uint32_t startTime, int startX, int startY, int subX, int subY, int goalX, int goalY, int msPerCell,
                CPathInfo& path, uint8_t mode);
  // Forgets the nodes of the last search.
  void Reset();

  // Nodes handed out by the last search.
  int NodesUsed() const { return nodesUsed_; }
  // When set, every node taken off the open list appends its cell (tests).
  void SetPopTrace(std::vector<std::pair<int, int>>* trace) { popTrace_ = trace; }

 private:
  // What the current search knows of a cell of the grid (border included),
  // in three arrays of one entry per cell. A cell's word is what a
  // neighbour's test reads: the search that reached it (a stamp of
  // kStampBits bits; a word stamped otherwise is a cell the search has not
  // reached) and its g above the stamp, 4 bytes. Its place in the open list
  // (or kClosed / kReopened), 4 bytes, is written at every move of its entry
  // there. Its step (the direction it was entered by, which leads back to
  // its parent), 1 byte, is written when it is reached and read back for
  // the route. Kept apart and small, a big grid's words stay near the
  // processor, and the open list's moves write into a compact array of
  // places. The game's finder keeps its nodes in a pool and each cell's node
  // apart from it; here the cell's entries are the node.
  static constexpr uint32_t kStampBits = 6;
  static constexpr uint32_t kStampMask = (1u << kStampBits) - 1;
  // Taken off the open list; and closed, then reached more cheaply: open
  // again but not queued, so it is not expanded a second time.
  static constexpr int32_t kClosed = -1;
  static constexpr int32_t kReopened = -2;
  // An entry of the open list: a cell and its f.
  struct OpenEntry {
    int32_t f;
    uint32_t cell;
  };

  // The search itself over the walk bytes; false as FindPath answers false.
  bool Search(int startX, int startY, int goalX, int goalY, uint8_t mode, uint32_t& startCell, uint32_t& goalCell);
  void WritePath(uint32_t startCell, uint32_t goalCell, uint32_t startTime, int startX, int startY, int subX, int subY,
                 int msPerCell, CPathInfo& path) const;
  void PushOpen(uint32_t cell, int32_t f);
  uint32_t PopOpen();
  void SiftUp(int32_t index, OpenEntry entry);

  const C3dAttr* attr_ = nullptr;
  int nodesUsed_ = 0;
  bool growable_ = false;
  std::map<std::string, std::unique_ptr<C3dAttr>> cache_;
  std::vector<uint32_t> words_;
  std::vector<int32_t> places_;
  std::vector<uint8_t> entered_;
  uint32_t search_ = 0;  // the stamp of the current search, 1 to kStampMask
  std::vector<OpenEntry> open_;
  size_t stride_ = 0;  // walk bytes of one row
  std::vector<std::pair<int, int>>* popTrace_ = nullptr;
};
