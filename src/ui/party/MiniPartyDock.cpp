#include "ui/party/MiniPartyDock.h"

#include <algorithm>

namespace party {

MiniPartyDock::MiniPartyDock(int screenWidth, int screenHeight)
    : area_{4, 164, screenWidth - 100, screenHeight - 60} {
  columns_ = std::max(0, (area_.right - area_.left) / kCellWidth);
  rows_ = std::max(0, (area_.bottom - area_.top) / kCellHeight);
  if (columns_ == 0 || rows_ == 0) columns_ = rows_ = 0;
}

std::pair<int, int> MiniPartyDock::SlotPos(int32_t slot) const {
  if (rows_ == 0 || slot < 0) return {area_.left, area_.top - kCellHeight};
  return {area_.left + kCellWidth * (slot / rows_), area_.top + kCellHeight * (slot % rows_)};
}

int32_t MiniPartyDock::SlotAt(int x, int y) const {
  if (CellCount() == 0) return -1;
  // Rounded towards the nearer cell; a point left of or above the grid counts
  // as its first column or row.
  const int dx = std::max(0, x - area_.left), dy = std::max(0, y - area_.top);
  const int column = std::min(dx / kCellWidth + (dx % kCellWidth * 2 > kCellWidth ? 1 : 0), columns_ - 1);
  const int row = std::min(dy / kCellHeight + (dy % kCellHeight * 2 > kCellHeight ? 1 : 0), rows_ - 1);
  return column * rows_ + row;
}

std::vector<int32_t> MiniPartyDock::CellsInside(const DockRect& r) const {
  std::vector<int32_t> cells;
  for (int32_t i = 0; i < CellCount(); ++i) {
    const auto [x, y] = SlotPos(i);
    if (x >= r.left && x + kCellWidth <= r.right && y >= r.top && y + kCellHeight <= r.bottom) cells.push_back(i);
  }
  return cells;
}

int32_t MiniPartyDock::FindFreeSlot(const DockRect& r, const std::function<bool(int32_t)>& held) const {
  for (int32_t cell : CellsInside(r))
    if (!held || !held(cell)) return cell;
  return -1;
}

}  // namespace party
