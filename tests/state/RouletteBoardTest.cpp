// The roulette's sweep on a fake clock: the intervals of the seven laps and
// the last one, the stop on the won column, the box's placement, and what a
// reset keeps.
#include <gtest/gtest.h>

#include <vector>

#include "state/roulette/RouletteBoard.h"

namespace {

using state::RouletteBoard;

constexpr uint32_t kStart = 1u << 20;

struct Sweep {
  std::vector<uint32_t> stepTimes;  // every step's time
  std::vector<int> lapLengths;      // steps per lap
  uint32_t stoppedAt = 0;
};

// Runs the sweep one millisecond at a time until it stops.
Sweep Spin(RouletteBoard& board, int stage, int column) {
  board.SetStage(stage);
  board.SetResult(column, false, false);
  board.StartSpin(461, 341 - 40 * stage, 80, 60, false, kStart);
  Sweep s;
  int steps = 0;
  for (uint32_t now = kStart; now < kStart + 60'000; ++now) {
    const RouletteBoard::Advance a = board.Step(now);
    if (a == RouletteBoard::Advance::kStep) s.stepTimes.push_back(now), ++steps;
    if (a == RouletteBoard::Advance::kLapDone) s.lapLengths.push_back(steps), steps = 0;
    if (a == RouletteBoard::Advance::kStopped) {
      s.lapLengths.push_back(steps);
      s.stoppedAt = now;
      break;
    }
  }
  return s;
}

}  // namespace

TEST(RouletteBoardTest, SevenLapsSlowDownAndTheLastStopsOnTheWonColumn) {
  RouletteBoard board;
  const Sweep s = Spin(board, 0, 3);
  // 7 laps of 8 steps, then 5 steps to column 3 (8 - 0 - 3).
  EXPECT_EQ(s.lapLengths, (std::vector<int>{8, 8, 8, 8, 8, 8, 8, 5}));
  std::vector<uint32_t> gaps;
  uint32_t last = kStart;
  for (uint32_t t : s.stepTimes) gaps.push_back(t - last), last = t;
  // Each lap's gaps, the first of a lap measured from the previous lap's last step.
  const uint32_t intervals[] = {35, 46, 61, 81, 108, 144, 192, 257};
  size_t at = 0;
  for (size_t lap = 0; lap < 8; ++lap)
    for (int i = 0; i < s.lapLengths[lap]; ++i, ++at) EXPECT_EQ(gaps[at], intervals[lap]) << lap << " " << i;
  EXPECT_FALSE(board.Spinning());
  EXPECT_TRUE(board.ResultShown());
  EXPECT_EQ(board.Interval(), 257u);
  // Placed on the won cell: centre x (0 + 3) x 36 + 173 + offset 80.
  EXPECT_FLOAT_EQ(board.Box()[0].x, 173 + 3 * 36 + 80 - 18);
}

TEST(RouletteBoardTest, LapLengthsFollowTheStage) {
  const struct {
    int stage, column;
    int lap, last;
  } cases[] = {
      {6, 0, 2, 2},  // the top stage: 2 steps a lap
      {0, 0, 8, 8},
      {0, 8, 8, 0},  // the rightmost column stops without a step
      {4, 2, 4, 2},
  };
  for (const auto& c : cases) {
    RouletteBoard board;
    const Sweep s = Spin(board, c.stage, c.column);
    ASSERT_EQ(s.lapLengths.size(), 8u) << c.stage;
    EXPECT_EQ(s.lapLengths[0], c.lap) << c.stage;
    EXPECT_EQ(s.lapLengths[7], c.last) << c.stage << " " << c.column;
  }
}

TEST(RouletteBoardTest, TheBoxSitsLowerOnAnEightHundredScreenAndResetsEmpty) {
  RouletteBoard board;
  board.PlaceBox(173, 341, 80, 60, false);
  const float y = board.Box()[0].y;
  EXPECT_FLOAT_EQ(y, 341 + 18 + 60 + 17);
  EXPECT_EQ(board.Box()[0].colour, 0x44FFFFFFu);
  board.PlaceBox(173, 341, 80, 60, true);
  EXPECT_FLOAT_EQ(board.Box()[0].y, y + 6);

  board.AddPrize(2, 1, 501, 3);
  board.AddPrize(0, 4, 502, 1);
  board.points = {7, 8, 9};
  board.SetStage(2);
  board.SetBonusItem(501);
  board.SetResult(1, true, false);
  EXPECT_EQ(board.WonPrize().itemIdText, "501");
  EXPECT_EQ(board.WonPrize().count, 3);
  EXPECT_EQ(board.BonusItem().itemIdText, "501");
  board.Reset();
  EXPECT_EQ(board.Stage(), 0);
  EXPECT_EQ(board.Box()[0].x, 0.0f);
  EXPECT_TRUE(board.ResultShown());
  EXPECT_EQ(board.points[2], 9u);
  EXPECT_EQ(board.Prizes().size(), 2u);
  board.SetBonusItem(-1);
  EXPECT_EQ(board.BonusItem().itemIdText, "");
}
