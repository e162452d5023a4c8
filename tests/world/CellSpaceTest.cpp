#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GridFixture.h"
#include "world/ground/CellQueries.h"
#include "world/ground/CellSpace.h"
#include "world/ground/PathFinder.h"

namespace {

using gridtest::MakeGrid;
using gridtest::OpenField;

struct ToCellCase {
  float x, z;
  CellPos cell;
};

TEST(CellSpace, WorldToCellFloorsAlsoBelowZero) {
  auto grid = MakeGrid(OpenField(10, 8));  // W2 5, H2 4, cells of 5
  const CellSpace cells(grid.get());
  for (const ToCellCase& c : {ToCellCase{0.0f, 0.0f, {5, 4}}, ToCellCase{-25.0f, -20.0f, {0, 0}},
                              ToCellCase{-25.001f, -20.0f, {-1, 0}}, ToCellCase{-25.0f, -20.001f, {0, -1}},
                              ToCellCase{-30.5f, -31.0f, {-2, -3}}, ToCellCase{24.999f, 19.999f, {9, 7}},
                              ToCellCase{25.0f, 20.0f, {10, 8}}, ToCellCase{-0.001f, 4.999f, {4, 4}}}) {
    EXPECT_EQ(cells.WorldToCell(c.x, c.z), c.cell) << c.x << " " << c.z;
    const FineCell fine = cells.WorldToCellFine(c.x, c.z);
    EXPECT_EQ((CellPos{fine.x, fine.y}), c.cell);
  }
  // Sixteenths count from the cell's western and southern edges, also in
  // cells below 0.
  EXPECT_EQ(cells.WorldToCellFine(-26.0f, -17.5f), (FineCell{-1, 0, 12, 8}));
  EXPECT_EQ(cells.WorldToCellFine(0.3125f, 4.6875f), (FineCell{5, 4, 1, 15}));
}

TEST(CellSpace, CellCentresAndFinePoints) {
  auto grid = MakeGrid(OpenField(10, 8));
  const CellSpace cells(grid.get());
  WorldPoint p = cells.CellToWorld(5, 4);
  EXPECT_FLOAT_EQ(p.x, 2.5f);
  EXPECT_FLOAT_EQ(p.z, 2.5f);
  p = cells.CellToWorld(-1, 0);
  EXPECT_FLOAT_EQ(p.x, -27.5f);
  EXPECT_FLOAT_EQ(p.z, -17.5f);
  p = cells.CellToWorldFine(5, 4, 0, 0);
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_FLOAT_EQ(p.z, 0.0f);
  p = cells.CellToWorldFine(5, 4, 15, 8);
  EXPECT_FLOAT_EQ(p.x, 4.6875f);
  EXPECT_FLOAT_EQ(p.z, 2.5f);
  // On an even grid every centre converts back to its cell and sixteenths 8.
  for (int y = -1; y <= 8; ++y) {
    for (int x = -1; x <= 10; ++x) {
      const WorldPoint c = cells.CellToWorld(x, y);
      EXPECT_EQ(cells.WorldToCellFine(c.x, c.z), (FineCell{x, y, 8, 8}));
    }
  }
}

TEST(CellSpace, OddSizesPutCentresOnTheCellEdge) {
  auto grid = MakeGrid(OpenField(11, 7));  // W2 5 but Wc x 0.5 = 5.5
  const CellSpace cells(grid.get());
  const WorldPoint centre = cells.CellToWorld(5, 3);
  EXPECT_FLOAT_EQ(centre.x, 0.0f);
  EXPECT_FLOAT_EQ(centre.z, 0.0f);
  EXPECT_EQ(cells.WorldToCellFine(centre.x, centre.z), (FineCell{5, 3, 0, 0}));
  EXPECT_EQ(cells.WorldToCell(centre.x - 0.01f, centre.z - 0.01f), (CellPos{4, 2}));
  const WorldPoint corner = cells.CellToWorld(0, 0);
  EXPECT_FLOAT_EQ(corner.x, -25.0f);
  EXPECT_FLOAT_EQ(corner.z, -15.0f);
  EXPECT_EQ(cells.WorldToCell(corner.x, corner.z), (CellPos{0, 0}));
  EXPECT_EQ(cells.WorldToCell(corner.x - 0.01f, corner.z), (CellPos{-1, 0}));
}

TEST(CellSpace, BlockedCellsAndTheMapSize) {
  auto grid = MakeGrid({".#5", "234"});
  const CellSpace cells(grid.get());
  EXPECT_EQ(cells.GetMapWidth(), 3);
  EXPECT_EQ(cells.GetMapHeight(), 2);
  EXPECT_EQ(cells.GetCellSize(), 5);
  EXPECT_FALSE(cells.IsCellBlocked(0, 0));
  EXPECT_TRUE(cells.IsCellBlocked(1, 0));
  EXPECT_TRUE(cells.IsCellBlocked(2, 0));
  EXPECT_FALSE(cells.IsCellBlocked(0, 1));
  EXPECT_FALSE(cells.IsCellBlocked(2, 1));
  for (CellPos outside : {CellPos{-1, 0}, CellPos{3, 0}, CellPos{0, -1}, CellPos{0, 2}}) {
    EXPECT_TRUE(cells.IsCellBlocked(outside.x, outside.y));
    EXPECT_EQ(cells.GetCellType(outside.x, outside.y), 1);
  }
  const CellSpace none(nullptr);
  EXPECT_EQ(none.GetMapWidth(), 0);
  EXPECT_EQ(none.GetMapHeight(), 0);
  EXPECT_TRUE(none.IsCellBlocked(0, 0));
}

TEST(CellSpace, DirectionFromAngle) {
  const std::map<float, int> expected = {{0.0f, 4},    {179.9f, 7}, {180.0f, 0}, {-180.0f, 0}, {-0.5f, 4},
                                         {44.9f, 4},   {45.0f, 5},  {90.0f, 6},  {-90.0f, 2},  {-135.0f, 1},
                                         {270.0f, 2}};
  for (const auto& [angle, dir] : expected) EXPECT_EQ(GetDirectionFromAngle(angle), dir) << angle;
}

TEST(CellSpace, SmallHelpers) {
  EXPECT_EQ(FormatLocationText("prontera.rsw", {150, 98}), "Location: prontera ( 150 , 98 )");
  EXPECT_EQ(FormatLocationText("abcd", {-1, 2}), "Location: abcd ( -1 , 2 )");
  EXPECT_TRUE(IsWithinRange(3, 3, 5, 1, 2));
  EXPECT_FALSE(IsWithinRange(3, 3, 6, 3, 2));
  EXPECT_FALSE(IsWithinRange(-2147483647 - 1, 0, 2147483647, 0, 5));
}

struct StepCase {
  std::vector<std::string> rows;
  CellPos target, from, result;
};

TEST(CellSpace, StepTowardFreeCell) {
  const StepCase cases[] = {
      {{"...", "...", "..."}, {1, 1}, {1, 1}, {1, 1}},  // already there and walkable
      {{"...", "...", "..."}, {2, 0}, {0, 2}, {1, 1}},  // diagonal move
      {{"...", "...", "..."}, {5, 1}, {0, 1}, {1, 1}},
      {{"...", ".#.", "..."}, {2, 2}, {0, 0}, {1, 0}},  // blocked: first free neighbour, (1,0)
      {{".#.", "##.", "..."}, {2, 2}, {0, 0}, {0, -1}},  // nothing free: the last one tried stays
      {{"#..", "...", "..."}, {0, 0}, {0, 0}, {1, 0}},   // the cell itself blocked
      {{"...", "...", "..#"}, {2, 2}, {2, 1}, {1, 1}},   // neighbours outside are passed over
  };
  for (const StepCase& c : cases) {
    auto grid = MakeGrid(c.rows);
    const CellSpace cells(grid.get());
    int x = c.from.x, y = c.from.y;
    cells.StepTowardFreeCell(c.target.x, c.target.y, x, y);
    EXPECT_EQ((CellPos{x, y}), c.result) << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
  }
}

TEST(CellSpace, FreeCellAtDistance) {
  auto grid = MakeGrid({"......", "......", "...#..", "......"});  // W2 3, H2 2
  const CellSpace cells(grid.get());
  int x = -1, y = -1;
  // Two steps of 5 units east of cell (0, 1)'s centre: cell (2, 1).
  const WorldPoint from = cells.CellToWorld(0, 1);
  cells.GetFreeCellAtDistance({from.x + 100.0f, from.z}, from, x, y, 2);
  EXPECT_EQ((CellPos{x, y}), (CellPos{2, 1}));
  // Landing on the blocked cell (3, 2): its first free neighbour (4, 2).
  const WorldPoint from2 = cells.CellToWorld(3, 0);
  cells.GetFreeCellAtDistance({from2.x, from2.z + 100.0f}, from2, x, y, 2);
  EXPECT_EQ((CellPos{x, y}), (CellPos{4, 2}));
  // No direction between equal points: the point itself.
  cells.GetFreeCellAtDistance(from, from, x, y, 3);
  EXPECT_EQ((CellPos{x, y}), (CellPos{0, 1}));
}

// ---------------------------------------------------------------------------

class FakeActors : public ActorOptions {
 public:
  std::map<uint32_t, uint32_t> options;
  std::optional<uint32_t> FindActorOption(uint32_t gid) const override {
    auto it = options.find(gid);
    if (it == options.end()) return std::nullopt;
    return it->second;
  }
};

class FakePlayer : public PlayerPlacement {
 public:
  WorldPoint position;
  CellPos destination{-1, -1};
  WorldPoint GetPlayerPosition() const override { return position; }
  CellPos GetPlayerDestination() const override { return destination; }
};

class CellQueriesTest : public ::testing::Test {
 protected:
  void Use(const std::vector<std::string>& rows, CellPos player) {
    grid = MakeGrid(rows);
    finder.SetAttr(grid.get());
    queries = std::make_unique<CellQueries>(CellSpace(grid.get()), finder, table, actors, placement);
    placement.position = queries->Cells().CellToWorld(player.x, player.y);
  }
  std::unique_ptr<C3dAttr> grid;
  CPathFinder finder;
  ActorCellTable table;
  FakeActors actors;
  FakePlayer placement;
  std::unique_ptr<CellQueries> queries;
};

TEST_F(CellQueriesTest, HiddenActorsDoNotOccupyTheirCells) {
  Use(OpenField(6, 6), {0, 0});
  table.Set(1, {1, 1});  // not in the world
  table.Set(2, {2, 2});
  actors.options[2] = 0x4;  // another hiding bit: still occupies
  table.Set(3, {3, 3});
  actors.options[3] = 0x2;
  table.Set(4, {4, 4});
  actors.options[4] = 0x2;
  table.Set(5, {4, 4});
  actors.options[5] = 0;
  EXPECT_TRUE(queries->IsCellOccupied(1, 1));
  EXPECT_TRUE(queries->IsCellOccupied(2, 2));
  EXPECT_FALSE(queries->IsCellOccupied(3, 3));
  EXPECT_TRUE(queries->IsCellOccupied(4, 4));
  EXPECT_FALSE(queries->IsCellOccupied(5, 5));
  table.Erase(1);
  EXPECT_FALSE(queries->IsCellOccupied(1, 1));
}

TEST_F(CellQueriesTest, FreeReachableCells) {
  Use({"....#.", "....#.", "5...#.", "......"}, {1, 1});
  EXPECT_EQ(queries->GetPlayerCell(), (CellPos{1, 1}));
  EXPECT_EQ(queries->GetPlayerFineCell(), (FineCell{1, 1, 8, 8}));
  EXPECT_TRUE(queries->IsFreeReachableCell(1000, 5, 0));
  EXPECT_FALSE(queries->IsFreeReachableCell(1000, 4, 0));   // blocked
  EXPECT_FALSE(queries->IsFreeReachableCell(1000, 0, 2));   // type 5 blocks
  EXPECT_FALSE(queries->IsFreeReachableCell(1000, 6, 0));   // outside
  EXPECT_FALSE(queries->IsFreeReachableCell(1000, 1, 1));   // the player's own cell: start equals goal
  placement.destination = {5, 0};
  EXPECT_FALSE(queries->IsFreeReachableCell(1000, 5, 0));
  table.Set(9, {3, 3});
  EXPECT_FALSE(queries->IsFreeReachableCell(1000, 3, 3));
  EXPECT_TRUE(queries->IsFreeReachableCell(1000, 2, 3));
  EXPECT_TRUE(queries->IsReachable(1000, 1, 1, 8, 8, 5, 3));
}

TEST_F(CellQueriesTest, FindReachableCellTowardStopsAtTheFirstCandidate) {
  // The target's pocket beyond the wall is unreachable; the first candidate
  // decides although cells nearer the player could be reached.
  Use({".......#..", ".......#..", ".......#.."}, {1, 1});
  int x = 8, y = 1;
  EXPECT_FALSE(queries->FindReachableCellToward(1000, x, y));
  EXPECT_EQ((CellPos{x, y}), (CellPos{8, 1}));

  // A blocked or occupied point hands over to its neighbours in order.
  Use({"..........", "......#...", ".........."}, {1, 1});
  x = 6, y = 1;
  EXPECT_TRUE(queries->FindReachableCellToward(1000, x, y));
  EXPECT_EQ((CellPos{x, y}), (CellPos{7, 1}));
  table.Set(7, {7, 1});
  x = 6, y = 1;
  EXPECT_TRUE(queries->FindReachableCellToward(1000, x, y));
  EXPECT_EQ((CellPos{x, y}), (CellPos{7, 2}));
  table.Clear();

  // Along the longer axis (here y), the other coordinate following the line.
  Use(OpenField(10, 10), {1, 1});
  x = 2, y = 8;
  EXPECT_TRUE(queries->FindReachableCellToward(1000, x, y));
  EXPECT_EQ((CellPos{x, y}), (CellPos{2, 8}));

  // Nothing to walk: the target is the player's cell.
  x = 1, y = 1;
  EXPECT_FALSE(queries->FindReachableCellToward(1000, x, y));
}

TEST_F(CellQueriesTest, FindReachableCellTowardWalksPastBlockedPoints) {
  // The target in the middle of a block: neither it nor its neighbours are
  // free, so the walk moves one cell toward the player and finds (3, 2) beside
  // the next point.
  Use({"..........", "....###...", "....###...", "....###...", ".........."}, {0, 2});
  int x = 5, y = 2;
  EXPECT_TRUE(queries->FindReachableCellToward(1000, x, y));
  EXPECT_EQ((CellPos{x, y}), (CellPos{3, 2}));
}

}  // namespace
