#pragma once
// The lowest and highest value of a grid's cells kept per block of 8 x 8
// cells, so that the range of a large rectangle of cells reads one pair per
// whole block inside it and only its border cells one by one. The grid's
// owner widens the blocks while it writes its cells and answers the cells of
// a rectangle's border itself (a row's run of cells at a time).
//
// A value is taken in as std::min and std::max take a second argument: a NaN
// changes nothing, and an answer is the smallest and largest of the other
// values and of the starting pair.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class BlockRanges {
 public:
  static constexpr int kShift = 3;
  static constexpr int kBlock = 1 << kShift;

  struct Range {
    float low, high;
  };

  // Widens a range by a value.
  static void Widen(float& low, float& high, float v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }

  // Widens a range by a block's (or a cell's) range: an empty one changes nothing.
  static void Take(float& low, float& high, const Range& r) {
    low = std::min(low, r.low);
    high = std::max(high, r.high);
  }

  // Blocks for a width x height grid, each empty: (far, -far).
  void Reset(int width, int height, float far) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    across_ = (static_cast<size_t>(width_) + kBlock - 1) >> kShift;
    const size_t down = (static_cast<size_t>(height_) + kBlock - 1) >> kShift;
    blocks_.assign(across_ * down, Range{far, -far});
  }
  void Clear() {
    blocks_.clear();
    width_ = height_ = 0;
    across_ = 0;
  }

  // The blocks of cell row cy, by the cell column shifted by kShift.
  Range* BlockRow(int cy) { return blocks_.data() + static_cast<size_t>(cy >> kShift) * across_; }

  // Widens low and high by the cells of the rectangle from (x0, y0) to (x1,
  // y1), both ends included and inside the grid (nothing when x0 > x1 or y0 >
  // y1). scanRow(cy, from, to, low, high) widens them by the cells from
  // column from to column to of row cy.
  template <typename ScanRow>
  void Widen(int64_t x0, int64_t y0, int64_t x1, int64_t y1, float& low, float& high, ScanRow&& scanRow) const {
    if (x0 > x1 || y0 > y1) return;
    // The whole blocks: columns [bx0, bx1) and rows [by0, by1) of blocks.
    const int64_t bx0 = (x0 + kBlock - 1) >> kShift, bx1 = (x1 + 1) >> kShift;
    const int64_t by0 = (y0 + kBlock - 1) >> kShift, by1 = (y1 + 1) >> kShift;
    if (blocks_.empty() || bx0 >= bx1 || by0 >= by1) {
      for (int64_t cy = y0; cy <= y1; ++cy) scanRow(cy, x0, x1, low, high);
      return;
    }
    for (int64_t cy = y0; cy < by0 * kBlock; ++cy) scanRow(cy, x0, x1, low, high);
    for (int64_t by = by0; by < by1; ++by) {
      const Range* row = blocks_.data() + static_cast<size_t>(by) * across_;
      for (int64_t bx = bx0; bx < bx1; ++bx) Take(low, high, row[bx]);
      for (int64_t cy = by * kBlock; cy < (by + 1) * kBlock; ++cy) {
        if (x0 < bx0 * kBlock) scanRow(cy, x0, bx0 * kBlock - 1, low, high);
        if (bx1 * kBlock <= x1) scanRow(cy, bx1 * kBlock, x1, low, high);
      }
    }
    for (int64_t cy = by1 * kBlock; cy <= y1; ++cy) scanRow(cy, x0, x1, low, high);
  }

 private:
  int width_ = 0, height_ = 0;
  size_t across_ = 0;
  std::vector<Range> blocks_;
};
