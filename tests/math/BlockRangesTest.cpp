// Ranges read through the blocks against a plain scan of every cell: every
// rectangle of a grid whose sides are not multiples of the block, with NaNs,
// values beyond the far value and a block of NaNs only.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "math/BlockRanges.h"

namespace {

constexpr float kFar = 999999.0f;

TEST(BlockRangesTest, EveryRectangleReadsAsItsCells) {
  const int w = 21, h = 19;
  // Values spread wide: a rectangle's lowest and highest are single cells.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-10000.0f, 10000.0f);
  std::vector<float> values(size_t(w) * h);
  for (float& v : values) v = spread(random);
  // Each block's first cell its lowest, its last its highest: a block read
  // whole that the rectangle covers only in part shows.
  for (int y = 0; y + 7 < h; y += 8)
    for (int x = 0; x + 7 < w; x += 8) {
      values[size_t(y) * w + x] = -20000.0f - float(x + y);
      values[size_t(y + 7) * w + x + 7] = 20000.0f + float(x + y);
    }
  values[5 * w + 3] = std::nanf("");
  values[12 * w + 17] = 2e6f;
  values[3 * w + 20] = -2e6f;
  for (int y = 8; y < 16; ++y)
    for (int x = 8; x < 16; ++x) values[size_t(y) * w + x] = std::nanf("");  // one whole block
  values[9 * w + 18] = -100.0f;
  BlockRanges ranges;
  ranges.Reset(w, h, kFar);
  for (int y = 0; y < h; ++y) {
    BlockRanges::Range* row = ranges.BlockRow(y);
    for (int x = 0; x < w; ++x) {
      BlockRanges::Range& b = row[x >> BlockRanges::kShift];
      BlockRanges::Widen(b.low, b.high, values[size_t(y) * w + x]);
    }
  }
  auto scan = [&](int64_t y, int64_t from, int64_t to, float& lo, float& hi) {
    for (int64_t x = from; x <= to; ++x) BlockRanges::Widen(lo, hi, values[size_t(y) * w + size_t(x)]);
  };
  int compared = 0;
  for (int y0 = 0; y0 < h; ++y0)
    for (int y1 = y0 - 1; y1 < h; ++y1)
      for (int x0 = 0; x0 < w; ++x0)
        for (int x1 = x0 - 1; x1 < w; ++x1) {
          float wantLow = kFar, wantHigh = -kFar;
          for (int y = y0; y <= y1; ++y) scan(y, x0, x1, wantLow, wantHigh);
          float low = kFar, high = -kFar;
          ranges.Widen(x0, y0, x1, y1, low, high, scan);
          if (low != wantLow || high != wantHigh) {
            ADD_FAILURE() << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << "): " << low << " .. "
                          << high << ", cells " << wantLow << " .. " << wantHigh;
            return;
          }
          ++compared;
        }
  EXPECT_GT(compared, 40000);
  // Without blocks every cell is scanned.
  BlockRanges none;
  float low = kFar, high = -kFar;
  none.Widen(0, 0, w - 1, h - 1, low, high, scan);
  EXPECT_EQ(low, -2e6f);
  EXPECT_EQ(high, 2e6f);
}

}  // namespace
