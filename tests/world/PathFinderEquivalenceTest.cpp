// The path finder reads a compact copy of the grid's cell types and keeps its
// nodes by cell index. This holds it to a straightforward finder written over
// C3dAttr::GetCell, with the same rules and the same open-list moves, on many
// random grids: the same answer, the same route (cells, directions, times),
// the same number of nodes and the same order of cells taken off the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "GridFixture.h"
#include "world/ground/PathFinder.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// The plain finder: nodes made on request, looked up by cell in a map of
// cell slots, cells read through GetCell with its bounds tests.
class PlainFinder {
 public:
  // The grid is held by reference and read afresh at each step, so it must outlive the finder, and
  // cell changes between searches take effect without another call.
  PlainFinder(const C3dAttr& attr, bool growable) : attr_(attr), growable_(growable) {}

  struct Result {
    bool found = false;
    std::vector<PathStep> steps;
    float startX = 0, startY = 0;
    int nodesUsed = 0;
    Cells pops;
  };

  // A best-first search on f = cost so far + estimate. A start equal to the goal or out of range
  // returns at once with no nodes and no pops.
  Result Find(uint32_t startTime, int sx, int sy, int subX, int subY, int gx, int gy, int msPerCell, uint8_t mode) {
    Result r;
    gx_ = gx;
    gy_ = gy;
    nodes_.clear();
    open_.clear();
    slot_.assign(size_t(attr_.Width()) * size_t(attr_.Height()), -1);
    outside_ = -1;
    if (sx == gx && sy == gy) return r;
    const int w = attr_.Width(), h = attr_.Height();
    // The start may lie one cell outside the grid on any side (-1 to w, -1 to h), but the goal
    // must be inside.
    if (gx < 0 || gy < 0 || gx >= w || gy >= h || sx < -1 || sy < -1 || sx > w || sy > h) return r;
    const int start = Node(sx, sy);
    nodes_[size_t(start)].state = 1;
    nodes_[size_t(start)].f = Estimate(sx, sy);
    Push(start);
    // The order in which neighbours are tried decides the order of pushes, and so which of two
    // cells with equal f comes off first. Another order could give a different route of the same
    // cost.
    constexpr int order[8] = {5, 6, 7, 0, 1, 2, 3, 4};
    while (!open_.empty()) {
      const int cur = Pop();
      const int x = nodes_[size_t(cur)].x, y = nodes_[size_t(cur)].y;
      r.pops.emplace_back(x, y);
      if (x == gx && y == gy) {
        r.found = true;
        Write(r, cur, startTime, sx, sy, subX, subY, msPerCell);
        break;
      }
      bool spent = false;
      for (int dir : order) {
        const int nx = x + PathDirection::kDx[dir], ny = y + PathDirection::kDy[dir];
        if (!CanStep(x, y, nx, ny, mode)) continue;
        const int n = Node(nx, ny);
        if (n < 0) {
          // A full node pool ends the whole search as not found, even if cells are still waiting
          // on the open list.
          spent = true;
          break;
        }
        const int64_t g64 = int64_t(nodes_[size_t(cur)].g) + PathDirection::kCost[dir];
        const int32_t g = Clamp(g64);
        // Taken only after Node(), which may grow nodes_ and would leave an earlier reference
        // dangling.
        N& node = nodes_[size_t(n)];
        if (node.state == 0 || g < node.g) {
          const int oldState = node.state;
          node.parent = cur;
          node.g = g;
          node.f = Clamp(int64_t(g) + Estimate(nx, ny));
          node.dir = dir;
          if (oldState == 0) {
            node.state = 1;
            Push(n);
          } else if (oldState == 2) {
            // A cell already taken off the list gets the better parent and cost but is not pushed
            // again, so it is not expanded a second time.
            node.state = 1;
          } else if (node.heap > 0) {
            // f can only have dropped here, since the estimate for a cell is fixed, so moving up
            // is enough. An entry at place 0 is already on top and needs no move.
            Up(node.heap, n);
          }
        }
      }
      if (spent) break;
      nodes_[size_t(cur)].state = 2;
    }
    r.nodesUsed = int(nodes_.size());
    return r;
  }

 private:
  // state is 0 for a new node, 1 once pushed and 2 once expanded. parent is a node index, -1 for
  // the start; heap is the node's place in open_, -1 while it is not there.
  struct N {
    int x, y, parent = -1, g = 0, f = 0, state = 0, dir = 0, heap = -1;
  };
  static int32_t Clamp(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  }
  int32_t Estimate(int x, int y) const {
    // Ten per cell along each axis: from (0, 0) to (3, 4) the estimate is 70.
    return Clamp(10 * (std::llabs(int64_t(x) - gx_) + std::llabs(int64_t(y) - gy_)));
  }
  static bool Blocks(const AttrCell* c) { return !c || c->type == 1 || c->type == 5; }
  // Only the target and, on a diagonal, the two cells beside it are tested, not the cell being
  // left. (0, 0) to (1, 1) needs (1, 0) and (0, 1) clear, and type 5 blocks there even in mode 12.
  // Cells off the grid block too, so a start outside can enter only by a straight step.
  bool CanStep(int fx, int fy, int tx, int ty, uint8_t mode) const {
    const AttrCell* t = attr_.GetCell(tx, ty);
    if (!t || t->type == 1 || (t->type == 5 && mode != 12)) return false;
    if (fx == tx || fy == ty) return true;
    return !Blocks(attr_.GetCell(fx, ty)) && !Blocks(attr_.GetCell(tx, fy));
  }
  // Returns the cell's node, making it on first use, or -1 when the pool is full. One outside_
  // slot is enough because CanStep refuses targets off the grid, which leaves the start as the
  // only possible outside node.
  int Node(int x, int y) {
    const bool inside = x >= 0 && y >= 0 && x < attr_.Width() && y < attr_.Height();
    if (inside && slot_[size_t(y) * size_t(attr_.Width()) + size_t(x)] >= 0)
      return slot_[size_t(y) * size_t(attr_.Width()) + size_t(x)];
    if (!inside && outside_ >= 0 && nodes_[size_t(outside_)].x == x && nodes_[size_t(outside_)].y == y)
      return outside_;
    // The growable limit is one node per cell plus one for an outside start: 109 for a 12 by 9
    // grid.
    const size_t limit = growable_ ? size_t(attr_.Width()) * size_t(attr_.Height()) + 1 : 149;
    if (nodes_.size() >= limit) return -1;
    nodes_.push_back(N{x, y});
    const int index = int(nodes_.size() - 1);
    (inside ? slot_[size_t(y) * size_t(attr_.Width()) + size_t(x)] : outside_) = index;
    return index;
  }
  // Shifts larger parents down and writes n once at the end. The strict comparison leaves n below
  // a parent with equal f, which is part of the pop order under test.
  void Up(int i, int n) {
    while (i > 0 && nodes_[size_t(open_[size_t((i - 1) / 2)])].f > nodes_[size_t(n)].f) {
      open_[size_t(i)] = open_[size_t((i - 1) / 2)];
      nodes_[size_t(open_[size_t(i)])].heap = i;
      i = (i - 1) / 2;
    }
    open_[size_t(i)] = n;
    nodes_[size_t(n)].heap = i;
  }
  void Push(int n) {
    open_.push_back(n);
    Up(int(open_.size()) - 1, n);
  }
  // The hole goes down to the bottom by the smaller child (the right one on a
  // tie); the last entry then moves up from there.
  int Pop() {
    const int top = open_[0];
    nodes_[size_t(top)].heap = -1;
    const int last = open_.back();
    open_.pop_back();
    const int len = int(open_.size());
    if (len == 0) return top;
    int hole = 0, child = 0;
    auto move = [&](int from) {
      open_[size_t(hole)] = open_[size_t(from)];
      nodes_[size_t(open_[size_t(hole)])].heap = hole;
      hole = from;
    };
    while (child < (len - 1) / 2) {
      child = 2 * (child + 1);
      if (nodes_[size_t(open_[size_t(child)])].f > nodes_[size_t(open_[size_t(child - 1)])].f) --child;
      move(child);
    }
    // With an even count the last parent has a left child only. For len = 4, a hole at 1 takes the
    // entry at 3.
    if ((len & 1) == 0 && child == (len - 2) / 2) {
      child = 2 * (child + 1);
      move(child - 1);
    }
    Up(hole, last);
    return top;
  }
  // Needs at least two steps, which holds because Find returns early when start equals goal.
  void Write(Result& r, int goal, uint32_t t0, int sx, int sy, int subX, int subY, int ms) const {
    // Sub-cell offsets are sixteenths, with 8 as the cell's middle: sx = 3, subX = 8 gives 3.0.
    // The test compares these floats exactly, so the arithmetic matters as well as the formula.
    r.startX = sx <= 0 ? float(subX) / 16.0f : float(sx) - 0.5f + float(subX) / 16.0f;
    r.startY = sy <= 0 ? float(subY) / 16.0f : float(sy) - 0.5f + float(subY) / 16.0f;
    for (int n = goal; n >= 0; n = nodes_[size_t(n)].parent)
      r.steps.insert(r.steps.begin(), PathStep{nodes_[size_t(n)].x, nodes_[size_t(n)].y, nodes_[size_t(n)].dir, 0});
    // No step leads into the start, so it takes the direction of the first move.
    r.steps[0].dir = r.steps[1].dir;
    r.steps[0].time = t0;
    const float dx = float(r.steps[1].x) - r.startX, dy = float(r.steps[1].y) - r.startY;
    // The first step is timed from the exact start point, not from the cell's middle. At 150 ms
    // per cell, going from x = 2.5 to 4 with no change in y takes 225 ms.
    r.steps[1].time = t0 + uint32_t(int64_t(float(ms) * std::sqrt(dx * dx + dy * dy)));
    for (size_t k = 2; k < r.steps.size(); ++k)
      r.steps[k].time = r.steps[k - 1].time + ((r.steps[k].dir & 1) ? uint32_t(int64_t(double(ms) * 1.414)) : uint32_t(ms));
  }

  const C3dAttr& attr_;
  bool growable_;
  int gx_ = 0, gy_ = 0;
  std::vector<N> nodes_;
  // Binary heap of node indices, smallest f on top; each move must also update the node's heap
  // field, or a later Up would start from the wrong place.
  std::vector<int> open_;
  std::vector<int> slot_;
  int outside_ = -1;
};

struct GridCase {
  const char* name;
  int width, height;
  double blocked, type5, otherType;  // shares of cells of type 1, 5 and 3
};

std::vector<std::string> RandomRows(const GridCase& c, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<std::string> rows(size_t(c.height), std::string(size_t(c.width), '.'));
  for (std::string& row : rows)
    for (char& cell : row) {
      const double v = u(rng);
      // One draw per cell is cut into bands: with blocked 0.1 and type5 0.3, values below 0.1 are
      // walls and those from 0.1 to below 0.4 are type 5.
      cell = v < c.blocked ? '#' : v < c.blocked + c.type5 ? '5' : v < c.blocked + c.type5 + c.otherType ? '3' : '.';
    }
  return rows;
}

class PathFinderEquivalence : public ::testing::TestWithParam<GridCase> {};

TEST_P(PathFinderEquivalence, SameRoutesNodesAndPopOrderAsAPlainFinder) {
  const GridCase& c = GetParam();
  // Seeded from the grid size, so a failing case comes back on the next run; 12 by 9 gives 1581.
  std::mt19937 rng(uint32_t(c.width * 131 + c.height));
  int found = 0, spent = 0;
  for (int grid = 0; grid < 6; ++grid) {
    auto attr = gridtest::MakeGrid(RandomRows(c, rng));
    ASSERT_NE(attr, nullptr);
    for (bool growable : {false, true}) {
      // One finder serves all 40 searches on a grid, so state left over from an earlier search
      // would show up as a difference.
      CPathFinder finder;
      finder.SetGrowable(growable);
      finder.SetAttr(attr.get());
      Cells pops;
      finder.SetPopTrace(&pops);
      PlainFinder plain(*attr, growable);
      std::uniform_int_distribution<int> px(-1, c.width), py(-1, c.height);
      for (int k = 0; k < 40; ++k) {
        // Starts one cell outside the grid included; goals now and then too.
        const int sx = px(rng), sy = py(rng), gx = px(rng), gy = py(rng);
        const uint8_t mode = (k & 1) ? CPathFinder::kModeEnterType5 : CPathFinder::kModeDefault;
        const int subX = int(rng() % 16), subY = int(rng() % 16);
        // The change comes after SetAttr, so the finder's compact copy has to follow it, while the
        // plain finder reads the grid directly.
        if (k == 20) attr->SetCellType(gx, gy, (k & 2) ? 1 : 0);  // the server changes a cell
        CPathInfo path;
        path.Assign({{9, 9, 3, 77}}, 1.0f, 2.0f);
        pops.clear();
        const bool ok = finder.FindPath(5000, sx, sy, subX, subY, gx, gy, 150, path, mode);
        const PlainFinder::Result want = plain.Find(5000, sx, sy, subX, subY, gx, gy, 150, mode);
        SCOPED_TRACE(::testing::Message() << c.name << " grid " << grid << (growable ? " growable" : " fixed")
                                          << " from " << sx << "," << sy << " to " << gx << "," << gy
                                          << " mode " << int(mode));
        ASSERT_EQ(ok, want.found);
        // With start equal to goal only the answer and the untouched route are compared, not the
        // pops or node count.
        if (sx != gx || sy != gy) {
          ASSERT_EQ(pops, want.pops);
          ASSERT_EQ(finder.NodesUsed(), want.nodesUsed);
        }
        if (ok) {
          ++found;
          ASSERT_EQ(path.Steps(), want.steps);
          EXPECT_EQ(path.StartX(), want.startX);
          EXPECT_EQ(path.StartY(), want.startY);
        } else {
          spent += finder.NodesUsed() == CPathFinder::kFixedPoolNodes;
          EXPECT_EQ(path.Steps(), (std::vector<PathStep>{{9, 9, 3, 77}}));  // a failed search leaves the route
        }
      }
    }
  }
  // The cases reach both ends: routes found, and fixed pools spent.
  EXPECT_GT(found, 0);
  // Smaller grids cannot fill the fixed pool: the largest of them, 12 by 9, needs at most 109 of
  // its 149 nodes.
  if (c.width * c.height > 400) {
    EXPECT_GT(spent, 0);
  }
}

// The one-cell-wide grids leave no diagonal steps, since a cell beside each would be off the grid.
// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(PathFinder, PathFinderEquivalence,
                         ::testing::Values(GridCase{"open", 12, 9, 0.0, 0.0, 0.1},
                                           GridCase{"sparse", 40, 30, 0.15, 0.05, 0.05},
                                           GridCase{"dense", 30, 40, 0.35, 0.1, 0.0},
                                           GridCase{"type5", 25, 25, 0.1, 0.3, 0.0},
                                           GridCase{"line", 60, 1, 0.05, 0.05, 0.0},
                                           GridCase{"column", 1, 50, 0.0, 0.0, 0.0}),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

}  // namespace
