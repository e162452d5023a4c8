/*
 * Computes two column-by-column grids and converts between cell numbers and screen positions. The
 * dock's size is fixed at construction; SlotPos and SlotAt convert each way. FindFreeSlot matches
 * dock numbers against the list the sort grid built in its constructor.
 */
#include "ui/party/MiniPartyDock.h"

#include <algorithm>

namespace party {

MiniPartyDock::MiniPartyDock(int screenWidth, int screenHeight)
    : area_{4, 164, screenWidth - 100, screenHeight - 60} {
  // A 1024 x 768 screen gives 920 / 156 = 5 columns and 544 / 43 = 12 rows.
  columns_ = std::max(0, (area_.right - area_.left) / kCellWidth);
  rows_ = std::max(0, (area_.bottom - area_.top) / kCellHeight);
  // Zeroing both lets a test of rows_ alone guard the divisions in SlotPos.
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
  // An exact half stays in the lower cell: dx = 78 gives column 0, dx = 79 column 1.
  const int column = std::min(dx / kCellWidth + (dx % kCellWidth * 2 > kCellWidth ? 1 : 0), columns_ - 1);
  const int row = std::min(dy / kCellHeight + (dy % kCellHeight * 2 > kCellHeight ? 1 : 0), rows_ - 1);
  return column * rows_ + row;
}

int32_t MiniPartyDock::FindFreeSlot(const MiniPartySortArea& sort, const std::function<bool(int32_t)>& held) const {
  const std::vector<int32_t>& candidates = sort.Cells();
  // The binary search needs ascending candidates, which the sort grid's constructor guarantees.
  for (int32_t cell = 0; cell < CellCount(); ++cell)
    if (std::binary_search(candidates.begin(), candidates.end(), cell) && (!held || !held(cell))) return cell;
  return -1;
}

MiniPartySortArea::MiniPartySortArea(int screenWidth, int screenHeight, const DockRect& r)
    : rows_(std::max(0, screenHeight / kCellHeight)) {
  const int columns = std::max(0, screenWidth / kCellWidth);
  for (int32_t i = 0; i < columns * rows_; ++i) {
    const auto [x, y] = CellPos(i);
    if (x >= r.left && x + kCellWidth <= r.right && y >= r.top && y + kCellHeight <= r.bottom) cells_.push_back(i);
  }
}

std::pair<int, int> MiniPartySortArea::CellPos(int32_t cell) const {
  if (rows_ == 0) return {0, 0};
  return {kCellWidth * (cell / rows_), kCellHeight * (cell % rows_)};
}

}  // namespace party
