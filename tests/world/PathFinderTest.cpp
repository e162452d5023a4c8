#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GridFixture.h"
#include "TempDir.h"
#include "platform/MessageBox.h"
#include "world/ground/PathFinder.h"

namespace {

using gridtest::MakeGrid;
using gridtest::OpenField;
using Cells = std::vector<std::pair<int, int>>;

Cells StepCells(const CPathInfo& path) {
  Cells out;
  for (const PathStep& s : path.Steps()) out.emplace_back(s.x, s.y);
  return out;
}

Cells ParseCells(const std::string& text) {
  Cells out;
  std::istringstream in(text);
  std::string item;
  while (in >> item) {
    const size_t comma = item.find(',');
    out.emplace_back(std::atoi(item.substr(0, comma).c_str()), std::atoi(item.substr(comma + 1).c_str()));
  }
  return out;
}

struct StraightCase {
  int startX, subX, subY;
  uint32_t firstLeg;  // ms to the first cell
};

class StraightRun : public ::testing::TestWithParam<StraightCase> {};

// Ten cells east at 150 ms per cell: the first leg is measured from the
// walker's place inside its start cell, every later one is 150 ms.
TEST_P(StraightRun, StepsAndTimes) {
  const StraightCase c = GetParam();
  auto grid = MakeGrid(OpenField(14, 3));
  CPathFinder finder;
  finder.SetAttr(grid.get());
  CPathInfo path;
  ASSERT_TRUE(finder.FindPath(5000, c.startX, 1, c.subX, c.subY, c.startX + 10, 1, 150, path, 15));
  ASSERT_EQ(path.StepCount(), 11u);
  uint32_t expected = 5000;
  for (size_t i = 0; i < 11; ++i) {
    const PathStep& s = path.Steps()[i];
    EXPECT_EQ(s.x, c.startX + int(i));
    EXPECT_EQ(s.y, 1);
    EXPECT_EQ(s.dir, 6) << i;  // the start cell faces the first step's way
    if (i == 1) expected += c.firstLeg;
    if (i > 1) expected += 150;
    EXPECT_EQ(s.time, expected) << i;
  }
  EXPECT_EQ(path.GetEndTime(), expected);
  EXPECT_EQ(path.GetDuration(), expected - 5000);
  EXPECT_EQ(path.GetEndDir(), 6);
}

INSTANTIATE_TEST_SUITE_P(
    PathFinder, StraightRun,
    ::testing::Values(StraightCase{1, 8, 8, 150},    // from the centre
                      StraightCase{1, 12, 8, 112},   // 0.75 cells: 112.5 truncated
                      StraightCase{1, 0, 8, 225},    // from the western edge: 1.5 cells
                      StraightCase{1, 8, 0, 167},    // half a cell off the row: sqrt(1.25) x 150
                      StraightCase{0, 8, 8, 75}),    // at x 0 the start is taken as sub / 16 = 0.5
    [](const ::testing::TestParamInfo<StraightCase>& info) {
      const StraightCase& c = info.param;
      return "x" + std::to_string(c.startX) + "_sub" + std::to_string(c.subX) + "_" + std::to_string(c.subY);
    });

TEST(PathFinder, DiagonalTimesUseTheExactFirstLegAndOneRoundedDiagonal) {
  auto grid = MakeGrid(OpenField(6, 6));
  CPathFinder finder;
  finder.SetAttr(grid.get());
  CPathInfo path;
  ASSERT_TRUE(finder.FindPath(100, 1, 1, 8, 8, 4, 4, 7000, path, 15));
  ASSERT_EQ(StepCells(path), (Cells{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
  // 7000 x sqrt(2) = 9899.49 for the first leg; 7000 x 1.414 = 9898 after it.
  EXPECT_EQ(path.Steps()[1].time, 100u + 9899u);
  EXPECT_EQ(path.Steps()[2].time, 100u + 9899u + 9898u);
  EXPECT_EQ(path.GetEndTime(), 100u + 9899u + 2 * 9898u);
  for (const PathStep& s : path.Steps()) EXPECT_EQ(s.dir, 7);
}

struct CornerCase {
  char sideA, sideB;  // cells (from x, to y) and (to x, from y)
  uint8_t mode;
  bool allowed;
};

class DiagonalCorner : public ::testing::TestWithParam<CornerCase> {};

TEST_P(DiagonalCorner, SideCellsOfTypes1And5RefuseTheStep) {
  const CornerCase c = GetParam();
  auto grid = MakeGrid({std::string{'.', c.sideB}, std::string{c.sideA, '.'}});
  CPathFinder finder;
  finder.SetAttr(grid.get());
  EXPECT_EQ(finder.CanStep(0, 0, 1, 1, c.mode), c.allowed);
  EXPECT_EQ(finder.CanStep(1, 1, 0, 0, c.mode), c.allowed);
}

INSTANTIATE_TEST_SUITE_P(PathFinder, DiagonalCorner,
                         ::testing::Values(CornerCase{'.', '.', 15, true}, CornerCase{'3', '7', 15, true},
                                           CornerCase{'#', '.', 15, false}, CornerCase{'.', '#', 15, false},
                                           CornerCase{'5', '.', 15, false}, CornerCase{'.', '5', 12, false},
                                           CornerCase{'5', '5', 12, false}),
                         [](const ::testing::TestParamInfo<CornerCase>& info) {
                           auto side = [](char c) { return c == '.' ? std::string("free") : c == '#' ? std::string("type1") : std::string("type") + c; };
                           return side(info.param.sideA) + "_" + side(info.param.sideB) + "_mode" +
                                  std::to_string(int(info.param.mode));
                         });

TEST(PathFinder, RoutesAroundCornersAndRefusesAClosedDiagonal) {
  CPathFinder finder;
  CPathInfo path;
  auto closed = MakeGrid({".#", "#."});
  finder.SetAttr(closed.get());
  EXPECT_FALSE(finder.FindPath(1, 0, 0, 8, 8, 1, 1, 150, path, 15));
  EXPECT_FALSE(finder.FindPath(1, 0, 0, 8, 8, 1, 1, 150, path, 12));

  // The corner of the blocked cell is walked around, never cut.
  auto pillar = MakeGrid({"...", ".#.", "..."});
  finder.SetAttr(pillar.get());
  ASSERT_TRUE(finder.FindPath(1, 0, 1, 8, 8, 2, 1, 100, path, 15));
  const Cells cells = StepCells(path);
  ASSERT_EQ(cells.size(), 5u);
  for (size_t i = 1; i < cells.size(); ++i)
    EXPECT_TRUE(cells[i].first == cells[i - 1].first || cells[i].second == cells[i - 1].second)
        << "diagonal past the pillar at step " << i;
}

TEST(PathFinder, CellsOfType5AreEnteredOnlyInMode12) {
  CPathFinder finder;
  CPathInfo path;
  auto goal5 = MakeGrid({"...5"});
  finder.SetAttr(goal5.get());
  EXPECT_FALSE(finder.FindPath(1, 0, 0, 8, 8, 3, 0, 150, path, 15));
  EXPECT_FALSE(finder.FindPath(1, 0, 0, 8, 8, 3, 0, 150, path, 13));
  ASSERT_TRUE(finder.FindPath(1, 0, 0, 8, 8, 3, 0, 150, path, 12));
  EXPECT_EQ(StepCells(path), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));

  // Through a type-5 cell in mode 12, but never diagonally past one: the
  // route takes two straight steps instead of the diagonal.
  auto corner = MakeGrid({".5", "5."});
  finder.SetAttr(corner.get());
  EXPECT_FALSE(finder.FindPath(1, 0, 0, 8, 8, 1, 1, 150, path, 15));
  ASSERT_TRUE(finder.FindPath(1, 0, 0, 8, 8, 1, 1, 150, path, 12));
  EXPECT_EQ(StepCells(path), (Cells{{0, 0}, {1, 0}, {1, 1}}));
}

// A corridor that winds through every other row: 221 cells long.
std::vector<std::string> Serpentine() {
  std::vector<std::string> rows;
  for (int y = 0; y < 21; ++y) {
    if (y % 2 == 0) {
      rows.emplace_back(21, '.');
    } else {
      std::string wall(21, '#');
      wall[(y / 2) % 2 == 0 ? 20 : 0] = '.';
      rows.push_back(wall);
    }
  }
  return rows;
}

TEST(PathFinder, LongRoutesNeedTheGrowablePool) {
  auto grid = MakeGrid(Serpentine());
  CPathFinder game;
  game.SetAttr(grid.get());
  CPathInfo path;
  path.Assign({{7, 7, 7, 10}, {8, 8, 7, 20}, {9, 9, 7, 30}}, 7.0f, 7.0f);
  float x, y;
  int dir;
  ASSERT_EQ(path.GetPositionAtTime(25, x, y, dir), 1);
  ASSERT_EQ(path.Cursor(), 1);

  // The game's finder spends its 149 nodes and gives up; the path keeps its
  // steps and only its cursor goes back to 0.
  EXPECT_FALSE(game.FindPath(1000, 0, 0, 8, 8, 0, 20, 150, path, 15));
  EXPECT_EQ(game.NodesUsed(), CPathFinder::kFixedPoolNodes);
  EXPECT_EQ(StepCells(path), (Cells{{7, 7}, {8, 8}, {9, 9}}));
  EXPECT_EQ(path.Cursor(), 0);

  CPathFinder navigation;
  navigation.SetGrowable(true);
  navigation.SetAttr(grid.get());
  for (int round = 0; round < 2; ++round) {  // the pool is made again for every search
    ASSERT_TRUE(navigation.FindPath(1000, 0, 0, 8, 8, 0, 20, 150, path, 15));
    const Cells cells = StepCells(path);
    ASSERT_EQ(cells.size(), 221u);
    EXPECT_EQ(cells.front(), std::make_pair(0, 0));
    EXPECT_EQ(cells.back(), std::make_pair(0, 20));
    for (size_t i = 1; i < cells.size(); ++i) {
      EXPECT_EQ(std::abs(cells[i].first - cells[i - 1].first) + std::abs(cells[i].second - cells[i - 1].second), 1);
      EXPECT_TRUE(grid->IsWalkable(cells[i].first, cells[i].second));
    }
    // From column 0 the walker is taken to stand at sub / 16 = (0.5, 0.5):
    // 0.707 cells to (1, 0) take 106 ms, the other 219 steps 150 ms each.
    EXPECT_EQ(path.GetEndTime(), 1000u + 106u + 219u * 150u);
  }
  EXPECT_GT(navigation.NodesUsed(), CPathFinder::kFixedPoolNodes);
}

TEST(PathFinder, PopOrderFollowsTheHeapRules) {
  CPathFinder finder;
  Cells pops;
  finder.SetPopTrace(&pops);
  CPathInfo path;

  auto open = MakeGrid(OpenField(3, 3));
  finder.SetAttr(open.get());
  ASSERT_TRUE(finder.FindPath(1, 0, 0, 8, 8, 2, 2, 150, path, 15));
  EXPECT_EQ(pops, (Cells{{0, 0}, {1, 1}, {2, 2}}));

  // With the far corner closed every other cell comes off the open list; the
  // ties of f are broken by the heap, not by the order of arrival.
  pops.clear();
  auto closedCorner = MakeGrid({"...", "...", "..#"});
  finder.SetAttr(closedCorner.get());
  EXPECT_FALSE(finder.FindPath(1, 0, 0, 8, 8, 2, 2, 150, path, 15));
  EXPECT_EQ(pops, (Cells{{0, 0}, {1, 1}, {2, 1}, {1, 2}, {1, 0}, {0, 1}, {2, 0}, {0, 2}}));
}

// A field where a closed cell is reached more cheaply twice: after the first
// time it is marked open without being queued, and the second improvement
// finds it in no place of the open list.
TEST(PathFinder, ACellReopenedTwiceIsNotLookedForInTheOpenList) {
  auto grid = MakeGrid({".###....#...", "##.##......#", ".....###...#", "..#.........", ".....#....##",
                        "#.....#.#...", ".....##..#.#", ".......##..#", ".......##.#.", ".#.#........"});
  CPathFinder finder;
  finder.SetAttr(grid.get());
  Cells pops;
  finder.SetPopTrace(&pops);
  CPathInfo path;
  EXPECT_FALSE(finder.FindPath(1, 9, 5, 8, 8, 1, 9, 150, path, 15));
  EXPECT_EQ(pops, ParseCells(
                      "9,5 10,5 9,4 10,6 8,4 10,7 7,4 9,7 7,5 6,4 9,8 7,6 9,9 8,9 7,9 6,9 5,9 4,9 7,3 6,3 4,8 5,8 "
                      "8,3 3,8 5,3 2,8 4,3 3,4 2,5 1,6 1,7 1,8 1,5 2,6 2,7 3,5 2,4 3,6 1,4 3,7 0,8 0,7 0,9 2,9 "
                      "3,3 4,4 4,5 4,6 4,7 0,6 8,6 10,9 11,5 6,8 9,3 1,3 3,2 0,4 2,2 1,2 8,2 5,7 4,2 5,5 6,7 "
                      "11,9 10,3 9,2 0,3 2,1 0,2 10,2 8,1 7,1 6,1 5,1 11,3 9,1 11,8 6,0 5,0 4,0 7,0 10,1 9,0 "
                      "10,0 11,0"));
}

// A finder keeps what it knows of each cell from one search to the next,
// marked with the search that wrote it. Cells of one room left alone for
// any number of searches in the other room are unknown to the next search
// there: it finds what a new finder finds, cell by cell.
TEST(PathFinder, CellsLeftAloneForManySearchesAreNewToTheNextOne) {
  auto grid = MakeGrid({"....#.#....", ".##.#.#..#.", "....#.##.#.", ".#..#......", "...##.#.#.."});
  auto search = [&](CPathFinder& finder, int sx, int sy, int gx, int gy) {
    Cells pops;
    finder.SetPopTrace(&pops);
    CPathInfo path;
    const bool found = finder.FindPath(100, sx, sy, 8, 8, gx, gy, 150, path, 15);
    finder.SetPopTrace(nullptr);
    return std::make_tuple(found, path.Steps(), pops);
  };
  CPathFinder fresh;
  fresh.SetAttr(grid.get());
  const auto want = search(fresh, 2, 4, 0, 0);
  ASSERT_TRUE(std::get<0>(want));
  for (int between = 0; between < 150; ++between) {
    CPathFinder finder;
    finder.SetAttr(grid.get());
    ASSERT_TRUE(std::get<0>(search(finder, 0, 0, 2, 4)));
    for (int k = 0; k < between; ++k) ASSERT_TRUE(std::get<0>(search(finder, 7 + k % 3, 0, 10, 4)));
    EXPECT_EQ(search(finder, 2, 4, 0, 0), want) << between << " searches in the other room";
  }
}

TEST(PathFinder, NoRouteCases) {
  auto grid = MakeGrid(OpenField(4, 4));
  CPathFinder finder;
  CPathInfo path;
  path.Assign({{1, 1, 6, 10}, {2, 1, 6, 160}}, 1.0f, 1.0f);

  // No grid: nothing can be entered.
  EXPECT_EQ(finder.GetWidth(), 0);
  EXPECT_FALSE(finder.CanStep(0, 0, 1, 0, 15));
  EXPECT_FALSE(finder.FindPath(1, 0, 0, 8, 8, 1, 0, 150, path, 15));

  finder.SetAttr(grid.get());
  // Start equal to goal: false before anything is touched.
  EXPECT_FALSE(finder.FindPath(1, 2, 2, 8, 8, 2, 2, 150, path, 15));
  EXPECT_EQ(path.StepCount(), 2u);
  // Goals outside the grid, starts far outside it.
  EXPECT_FALSE(finder.FindPath(1, 0, 0, 8, 8, 4, 0, 150, path, 15));
  EXPECT_FALSE(finder.FindPath(1, 0, 0, 8, 8, -1, 0, 150, path, 15));
  EXPECT_FALSE(finder.FindPath(1, -2147483647 - 1, 0, 8, 8, 3, 3, 150, path, 15));
  EXPECT_FALSE(finder.FindPath(1, 0, 0, 8, 8, 2147483647, 2147483647, 150, path, 15));
  EXPECT_EQ(StepCells(path), (Cells{{1, 1}, {2, 1}}));

  // A start just outside the grid may step in.
  ASSERT_TRUE(finder.FindPath(1, -1, 2, 8, 8, 2, 2, 150, path, 15));
  EXPECT_EQ(StepCells(path), (Cells{{-1, 2}, {0, 2}, {1, 2}, {2, 2}}));
}

TEST(PathFinder, SelectMapLoadsAndKeepsGridsByName) {
  testsupport::TempDir dir;
  const std::vector<uint8_t> bytes = gridtest::GatBytes({"..#", "..."});
  dir.WriteFile("data/field01.gat", std::string(bytes.begin(), bytes.end()));
  testsupport::ScopedCurrentDir inGame(dir.Path());
  platform::RecordingMessageBoxSink boxes;

  CPathFinder finder;
  finder.SetGrowable(true);
  EXPECT_TRUE(finder.SelectMap("field01"));
  const C3dAttr* first = finder.GetAttr();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(finder.GetWidth(), 3);
  EXPECT_EQ(finder.GetHeight(), 2);
  EXPECT_FALSE(finder.IsWalkable(2, 0));
  EXPECT_TRUE(finder.IsWalkable(2, 1));

  // A missing grid is kept empty: nothing can be reached on it.
  EXPECT_TRUE(finder.SelectMap("nowhere"));
  EXPECT_EQ(finder.GetWidth(), 0);
  EXPECT_EQ(boxes.Count(), 1u);
  CPathInfo path;
  EXPECT_FALSE(finder.FindPath(1, 0, 0, 8, 8, 1, 0, 150, path, 15));

  // A name seen before is not read again.
  std::remove(dir.Join("data/field01.gat").c_str());
  EXPECT_TRUE(finder.SelectMap("field01"));
  EXPECT_EQ(finder.GetAttr(), first);
  EXPECT_EQ(finder.CachedMapCount(), 2u);
  EXPECT_TRUE(finder.FindPath(1, 0, 0, 8, 8, 2, 1, 150, path, 15));
}

}  // namespace
