#pragma once
// The docking grid of the mini party windows: one grid of 156 x 43 cells laid
// over the screen between the menu band at the top, the chat band at the
// bottom and a 100-pixel band at the right. Cells are numbered down each
// column, then column by column. Dropping and placing use this grid; free
// cells and sorting are chosen on the sort grid, a grid of the same cells over
// the whole screen whose cell numbers are taken as docking cell numbers (the
// two grids have different origins and row counts, so one number stands at
// two places).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace party {

inline constexpr int kMiniWidth = 153, kMiniHeight = 40;
inline constexpr int kCellWidth = kMiniWidth + 3, kCellHeight = kMiniHeight + 3;

struct DockRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class MiniPartySortArea;

class MiniPartyDock {
 public:
  // The grid of a screen of the size: (4, 164) to (width - 100, height - 60).
  MiniPartyDock(int screenWidth, int screenHeight);

  int CellCount() const { return columns_ * rows_; }

  // Where a window of the cell stands; slot -1 (no cell) stands one cell
  // above the grid's top-left cell.
  std::pair<int, int> SlotPos(int32_t slot) const;
  // The cell nearest a window standing at (x, y): the column and row round to
  // the nearer cell and are clamped to the grid; -1 for an empty grid.
  int32_t SlotAt(int x, int y) const;
  // The first docking cell whose number is one of the sort grid's cells and
  // that no window holds; -1 when none.
  int32_t FindFreeSlot(const MiniPartySortArea& sort, const std::function<bool(int32_t)>& held) const;

 private:
  DockRect area_;
  int columns_ = 0, rows_ = 0;
};

// The sort grid: the screen from its top-left corner in 156 x 43 cells,
// numbered like the docking grid, keeping the cells that lie wholly inside a
// rectangle.
class MiniPartySortArea {
 public:
  MiniPartySortArea(int screenWidth, int screenHeight, const DockRect& r);

  // The kept cells, ascending.
  const std::vector<int32_t>& Cells() const { return cells_; }
  // Where the cell stands on the screen.
  std::pair<int, int> CellPos(int32_t cell) const;

 private:
  int rows_ = 0;
  std::vector<int32_t> cells_;
};

}  // namespace party
