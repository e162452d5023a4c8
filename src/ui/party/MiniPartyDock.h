#pragma once
// The docking grid of the mini party windows: one grid of 156 x 43 cells laid
// over the screen between the menu band at the top, the chat band at the
// bottom and a 100-pixel band at the right. Cells are numbered down each
// column, then column by column. Dropping, placing, finding a free cell and
// sorting all use this one grid, so a cell index always means one place.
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

class MiniPartyDock {
 public:
  // The grid of a screen of the size: (4, 164) to (width - 100, height - 60).
  MiniPartyDock(int screenWidth, int screenHeight);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int CellCount() const { return columns_ * rows_; }
  const DockRect& Area() const { return area_; }

  // Where a window of the cell stands; slot -1 (no cell) stands one cell
  // above the grid's top-left cell.
  std::pair<int, int> SlotPos(int32_t slot) const;
  // The cell nearest a window standing at (x, y): the column and row round to
  // the nearer cell and are clamped to the grid; -1 for an empty grid.
  int32_t SlotAt(int x, int y) const;
  // The cells lying wholly inside the rectangle, ascending.
  std::vector<int32_t> CellsInside(const DockRect& r) const;
  // The first cell inside the rectangle that no window holds; -1 when none.
  int32_t FindFreeSlot(const DockRect& r, const std::function<bool(int32_t)>& held) const;

 private:
  DockRect area_;
  int columns_ = 0, rows_ = 0;
};

}  // namespace party
