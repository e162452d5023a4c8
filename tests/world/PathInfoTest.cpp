#include <gtest/gtest.h>

#include "world/ground/PathFinder.h"

namespace {

// East one cell, south-east one, south one; the walker starts a quarter cell
// west of its start cell's centre.
CPathInfo Route() {
  CPathInfo path;
  path.Assign({{2, 2, 6, 1000}, {3, 2, 6, 1100}, {4, 3, 7, 1241}, {4, 4, 0, 1341}}, 1.75f, 2.0f);
  return path;
}

struct StepQuery {
  uint32_t time;
  int index;
  uint32_t nextTime;
  int nextX, nextY;
};

TEST(PathInfo, FindStepAtTimeInAndPastTheRoute) {
  const CPathInfo path = Route();
  for (const StepQuery& q : {StepQuery{999, 0, 1100, 3, 2}, StepQuery{1000, 0, 1100, 3, 2},
                             StepQuery{1099, 0, 1100, 3, 2}, StepQuery{1100, 1, 1241, 4, 3},
                             StepQuery{1340, 2, 1341, 4, 4}, StepQuery{1341, -1, 1341, 4, 4},
                             StepQuery{0xFFFFFFFFu, -1, 1341, 4, 4}}) {
    uint32_t next = 0;
    int x = -9, y = -9;
    EXPECT_EQ(path.FindStepAtTime(q.time, next, x, y), q.index) << q.time;
    EXPECT_EQ(next, q.nextTime) << q.time;
    EXPECT_EQ(x, q.nextX) << q.time;
    EXPECT_EQ(y, q.nextY) << q.time;
  }
}

TEST(PathInfo, FindStepAtTimeOnEmptyUnstartedAndOneStepRoutes) {
  uint32_t next = 77;
  int x = 7, y = 7;
  CPathInfo empty;
  EXPECT_EQ(empty.FindStepAtTime(50, next, x, y), -1);
  CPathInfo unstarted;
  unstarted.Assign({{1, 1, 6, 0}, {2, 1, 6, 150}}, 1.0f, 1.0f);
  EXPECT_EQ(unstarted.FindStepAtTime(50, next, x, y), -1);
  EXPECT_EQ(next, 77u);
  EXPECT_EQ(x, 7);

  // A route of a single step has no step 1: before it the walker heads for
  // the step itself.
  CPathInfo single;
  single.Assign({{5, 6, 2, 400}}, 5.0f, 6.0f);
  EXPECT_EQ(single.FindStepAtTime(100, next, x, y), 0);
  EXPECT_EQ(next, 400u);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  float fx, fy;
  int dir = -5;
  EXPECT_EQ(single.GetPositionAtTime(100, fx, fy, dir), 0);
  EXPECT_EQ(dir, 2);
  EXPECT_EQ(single.GetPositionAtTime(500, fx, fy, dir), -1);
  EXPECT_FLOAT_EQ(fx, 5.0f);
}

TEST(PathInfo, PositionAtTimeInterpolatesFromTheSubCellStart) {
  CPathInfo path = Route();
  float x = 0, y = 0;
  int dir = -1;
  EXPECT_EQ(path.GetPositionAtTime(999, x, y, dir), 0);
  EXPECT_FLOAT_EQ(x, 2.0f);
  EXPECT_FLOAT_EQ(y, 2.0f);
  EXPECT_EQ(dir, 6);

  // The first segment starts at the walker's own place, not the cell.
  EXPECT_EQ(path.GetPositionAtTime(1025, x, y, dir), 0);
  EXPECT_FLOAT_EQ(x, 1.75f + 1.25f * 0.25f);
  EXPECT_FLOAT_EQ(y, 2.0f);

  // The direction turns half-way along a segment.
  EXPECT_EQ(path.GetPositionAtTime(1170, x, y, dir), 1);
  EXPECT_FLOAT_EQ(x, 3.0f + 70.0f / 141.0f);
  EXPECT_FLOAT_EQ(y, 2.0f + 70.0f / 141.0f);
  EXPECT_EQ(dir, 6);
  EXPECT_EQ(path.GetPositionAtTime(1171, x, y, dir), 1);
  EXPECT_EQ(dir, 7);
  EXPECT_EQ(path.Cursor(), 1);

  // The search goes on from the cursor: an earlier time finds no segment
  // until the cursor is cleared.
  EXPECT_EQ(path.GetPositionAtTime(1050, x, y, dir), -1);
  EXPECT_FLOAT_EQ(x, 4.0f);
  EXPECT_FLOAT_EQ(y, 4.0f);
  EXPECT_EQ(dir, 0);
  path.Clear();
  EXPECT_EQ(path.Cursor(), 0);
  EXPECT_EQ(path.StepCount(), 4u);
  EXPECT_EQ(path.GetPositionAtTime(1050, x, y, dir), 0);
  EXPECT_FLOAT_EQ(x, 1.75f + 1.25f * 0.5f);

  EXPECT_EQ(path.GetPositionAtTime(1341, x, y, dir), -1);
  EXPECT_FLOAT_EQ(x, 4.0f);
  EXPECT_FLOAT_EQ(y, 4.0f);

  CPathInfo empty;
  EXPECT_EQ(empty.GetPositionAtTime(5, x, y, dir), -1);
}

TEST(PathInfo, SmallQueries) {
  const CPathInfo path = Route();
  int x = -1, y = -1;
  EXPECT_FALSE(path.GetStepCell(-1, x, y));
  EXPECT_FALSE(path.GetStepCell(4, x, y));
  EXPECT_TRUE(path.GetStepCell(2, x, y));
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(path.GetEndTime(), 1341u);
  EXPECT_EQ(path.GetEndDir(), 0);
  EXPECT_EQ(path.GetDuration(), 341u);

  const CPathInfo empty;
  EXPECT_EQ(empty.GetEndDir(), -1);
  EXPECT_EQ(empty.GetEndTime(), 0u);
  EXPECT_EQ(empty.GetDuration(), 0u);
}

}  // namespace
