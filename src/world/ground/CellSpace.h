#pragma once
// Cells and world coordinates of the current map.
//
// The map is a grid of Wc x Hc attribute cells of cs world units (5 as the
// world sets it), centred on the world origin: with W2 = Wc / 2 and H2 = Hc / 2
// in whole numbers, cell (W2, H2) starts at world (0, 0). World x runs east and
// z north. Cells outside the grid count as type 1; types 1 and 5 block
// walking, every other type is walkable.
//
// Note the one asymmetry, kept as the client has it: the cell centres of
// CellToWorld use the half width Wc x 0.5 as a fraction, so on a grid of odd
// width or height they lie half a cell off the whole-number W2 and H2 that
// WorldToCell uses (the centre is then the western or southern edge of the
// cell that WorldToCell finds there).
#include <cstdint>
#include <string>
#include <string_view>

class C3dAttr;

struct CellPos {
  int x = 0;
  int y = 0;
  bool operator==(const CellPos&) const = default;
};

// A cell and the position inside it in sixteenths (0 to 15 on each axis).
struct FineCell {
  int x = 0;
  int y = 0;
  int subX = 0;
  int subY = 0;
  bool operator==(const FineCell&) const = default;
};

// A point on the ground plane in world units.
struct WorldPoint {
  float x = 0.0f;
  float z = 0.0f;
};

class CellSpace {
 public:
  // The grid may be null: a map of no cells, where everything is blocked.
  explicit CellSpace(const C3dAttr* attr) : attr_(attr) {}

  // Wc and Hc; 0 without a grid.
  int GetMapWidth() const;
  int GetMapHeight() const;
  // cs in world units.
  int GetCellSize() const;

  // The type of a cell; 1 outside the grid.
  int32_t GetCellType(int x, int y) const;
  // True outside the grid and for types 1 and 5.
  bool IsCellBlocked(int x, int y) const;

  // cell = floor(W2 + x / cs), floor(H2 + z / cs) (floor also below 0).
  CellPos WorldToCell(float x, float z) const;
  // The same cell and the sixteenths of the position inside it.
  FineCell WorldToCellFine(float x, float z) const;
  // The centre of a cell: (cell - Wc x 0.5) x cs + cs / 2.
  WorldPoint CellToWorld(int cellX, int cellY) const;
  // A point inside a cell: (cell - Wc x 0.5) x cs + sub x cs / 16.
  WorldPoint CellToWorldFine(int cellX, int cellY, int subX, int subY) const;

  // Free-cell searches. Neighbours are tried in the order (1,0), (1,1),
  // (1,-1), (-1,0), (-1,1), (-1,-1), (0,1), (0,-1).
  //
  // Moves the current cell one cell toward the target on each axis that
  // differs and keeps it when it is inside the grid and walkable; otherwise
  // the first neighbour of the cell before the move that is inside and
  // walkable. When none is, the last neighbour tried, (0,-1), is the result.
  void StepTowardFreeCell(int targetX, int targetY, int& x, int& y) const;
  // The cell of the point `steps` x 5 world units from `from` toward `to`,
  // kept when inside and walkable, else its first walkable neighbour as
  // above. When `to` is `from` the point is `from` itself.
  void GetFreeCellAtDistance(WorldPoint to, WorldPoint from, int& x, int& y, int steps) const;

  // The eight neighbour offsets of the free-cell searches, in order.
  static constexpr int kNeighbourDx[8] = {1, 1, 1, -1, -1, -1, 0, 0};
  static constexpr int kNeighbourDy[8] = {0, 1, -1, 0, 1, -1, 1, -1};

 private:
  // The first walkable neighbour of (x, y) into (outX, outY), or the last one
  // tried.
  void NearestFreeNeighbour(int x, int y, int& outX, int& outY) const;

  const C3dAttr* attr_;
};

// The eight-way direction (0 to 7) of an angle in degrees:
// ((angle truncated) + 180) / 45, then the remainder by 8 (C rules).
int GetDirectionFromAngle(float angle);

// |x1 - x2| <= range and |y1 - y2| <= range.
bool IsWithinRange(int x1, int y1, int x2, int y2, int range);

// "Location: %s ( %d , %d )" with the map's file name less its last four
// characters (when it is longer than four) and a cell.
std::string FormatLocationText(std::string_view mapFileName, CellPos cell);
