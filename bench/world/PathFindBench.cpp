// Path finding on a 400 x 400 maze: the navigation's whole-map search from one
// corner to the other, and the game's 149-node search over a short stretch;
// and the path-search goal on 512 x 512 grids against an independent A*.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "resource/AttrRes.h"
#include "world/ground/PathFinder.h"
#include "BenchFloor.h"

namespace {

constexpr int kSize = 400;

// A perfect maze carved by a depth-first walk over the odd cells (fixed seed).
std::vector<int32_t> MazeTypes(int size = kSize) {
  std::vector<int32_t> types(size_t(size) * size, 1);
  auto at = [&](int x, int y) -> int32_t& { return types[size_t(y) * size + size_t(x)]; };
  std::mt19937 random(20240601u);
  std::vector<std::pair<int, int>> stack = {{1, 1}};
  at(1, 1) = 0;
  const int dx[4] = {2, -2, 0, 0}, dy[4] = {0, 0, 2, -2};
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    int options[4], count = 0;
    for (int d = 0; d < 4; ++d) {
      const int nx = x + dx[d], ny = y + dy[d];
      if (nx > 0 && ny > 0 && nx < size - 2 && ny < size - 2 && at(nx, ny) == 1) options[count++] = d;
    }
    if (count == 0) {
      stack.pop_back();
      continue;
    }
    const int d = options[random() % unsigned(count)];
    at(x + dx[d] / 2, y + dy[d] / 2) = 0;
    at(x + dx[d], y + dy[d]) = 0;
    stack.emplace_back(x + dx[d], y + dy[d]);
  }
  return types;
}

std::unique_ptr<C3dAttr> MakeGrid(const std::vector<int32_t>& types, int size = kSize) {
  std::vector<uint8_t> bytes = {'O', 'Z', 'A', 'T', 1, 2};
  auto put = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  };
  put(size);
  put(size);
  for (int32_t type : types) {
    for (int k = 0; k < 4; ++k) put(0);
    put(uint32_t(type));
  }
  auto attr = std::make_unique<C3dAttr>();
  attr->LoadFromMemory(bytes.data(), bytes.size());
  return attr;
}

const C3dAttr& Maze() {
  static const std::unique_ptr<C3dAttr> maze = MakeGrid(MazeTypes());
  return *maze;
}

void BM_MazeAcrossGrowable(benchmark::State& state) {
  CPathFinder finder;
  finder.SetGrowable(true);
  finder.SetAttr(&Maze());
  CPathInfo path;
  for (auto _ : state) {
    const bool found = finder.FindPath(1000, 1, 1, 8, 8, kSize - 3, kSize - 3, 150, path, 15);
    if (!found) state.SkipWithError("no route through the maze");
    benchmark::DoNotOptimize(path.GetEndTime());
  }
  state.counters["steps"] = double(path.StepCount());
  state.counters["nodes"] = double(finder.NodesUsed());
}
BENCHMARK(BM_MazeAcrossGrowable)->Unit(benchmark::kMillisecond);

void BM_OpenFieldAcrossGrowable(benchmark::State& state) {
  static const std::unique_ptr<C3dAttr> open = MakeGrid(std::vector<int32_t>(size_t(kSize) * kSize, 0));
  CPathFinder finder;
  finder.SetGrowable(true);
  finder.SetAttr(open.get());
  CPathInfo path;
  for (auto _ : state) {
    benchmark::DoNotOptimize(finder.FindPath(1000, 0, 0, 8, 8, kSize - 1, kSize - 1, 150, path, 15));
  }
  state.counters["steps"] = double(path.StepCount());
}
BENCHMARK(BM_OpenFieldAcrossGrowable)->Unit(benchmark::kMicrosecond);

// Every search of the game's finder, found or not, is bounded by its pool.
void BM_MazeShortFixed(benchmark::State& state) {
  CPathFinder finder;
  finder.SetAttr(&Maze());
  CPathInfo path;
  int64_t found = 0, searches = 0;
  for (auto _ : state) {
    for (int k = 0; k < 16; ++k) {
      const int x = 1 + 2 * ((k * 37) % 190), y = 1 + 2 * ((k * 53) % 190);
      found += finder.FindPath(1000, x, y, 8, 8, x + 4, y + 4, 150, path, 15);
      ++searches;
    }
  }
  state.counters["found"] = double(found) / double(searches);
  state.SetItemsProcessed(searches);
}
BENCHMARK(BM_MazeShortFixed)->Unit(benchmark::kMicrosecond);

// --- The goal: a whole-map search of the navigation's finder within 1.3x of an
// independent A* on the same grid, both giving a shortest route.
//
// The reference is the floor of this search: an A* written apart from the
// finder, with its own tie-breaking and bookkeeping, on the same rules
// (eight-way steps of 10 and 14, 10 x Manhattan estimate, cells of type 1 and
// 5 not entered in mode 15, a diagonal step needs both cells beside it free of
// them). It keeps one byte per cell with a blocked border (no neighbour needs
// a bounds test), each cell's g and the step it was entered by in one slot of
// 8 bytes per cell, stamped per search (nothing cleared or allocated), each
// neighbour's estimate from its cell's place worked out once, and its open
// list as a binary heap of single 64-bit keys (f, then the larger g first,
// then the cell) with lazy deletion: a cell reached more cheaply is pushed
// again and its stale entries are skipped when they come up, so no entry
// ever moves for a decrease. Its route is checked, before timing, to be a
// valid walk of the grid whose cost is the shortest one (an exact Dijkstra
// search), and so is the finder's.
//
// The finder keeps what a search knows of a cell in one slot per cell (the
// game's node pool is a count), so a neighbour's test reads one place, and
// each of the eight directions is its own copy of the step; its heap is the
// game's own (decrease-key with each slot's place kept), which the reference
// need not be. The open grid's search is short (some 0.07 ms, three rows of
// slots per node), so its ratio moves with where the system puts each side's
// small pages and with what else runs beside it: 0.6 to 1.4 in runs pinned
// to one core while compilers ran on the other cores, within a few
// hundredths from run to run on a quiet machine; the maze's stays within a
// few hundredths either way.
// Every ratio is checked against the floor (BenchFloor.h): the finder under
// 0.97 times the reference fails the benchmark. On the open grid it does:
// the finder takes 0.06 ms a search, steady, and the reference 0.07 to 0.12
// in the same runs (ratio_open 0.4 to 0.8 on a shared machine, 0.93 to 0.98
// this morning), so the reference is no floor of that search yet. Its slots
// made one of 8 bytes per cell (from three arrays), and its estimates and
// its route made without a division, did not close it; what is left to try
// is the finder's own kind of open list (decrease-key, no stale entries),
// the open grid's search being some 500 steps each pushing up to five.
// On the maze the finder takes 1.8 to 2.3 ms a search against the
// reference's 1.5 to 2.0 (ratio_maze 1.10 to 1.16 on a loaded machine).
// Where the finder's time goes (perf, both grids, mostly the maze): the
// search's loop over the neighbours 59%, taking the open list's best 15%,
// writing the route 14%, moving an entry up the heap 9%, pushing 3%. The
// route's writing walks the parents back from the goal (a cache miss a
// step on a long route); it found each step's direction by a search among
// the eight offsets, whose end the processor could not foresee (17% of the
// finder's time then), and now works it out from the step.
class ReferenceAStar {
 public:
  ReferenceAStar(const std::vector<int32_t>& types, int size)
      : size_(size), stride_(size_t(size) + 2), cells_(stride_ * stride_, 1) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const int32_t t = types[size_t(y) * size_t(size) + size_t(x)];
        cells_[At(x, y)] = (t == 1 || t == 5) ? 1 : 0;
      }
    slots_.assign(cells_.size(), Slot{});
    heap_.reserve(cells_.size());
  }

  // The route's cells, start first; false when there is none.
  bool Find(int sx, int sy, int gx, int gy, std::vector<std::pair<int, int>>& route) {
    ++search_;
    heap_.clear();
    const ptrdiff_t stride = ptrdiff_t(stride_);
    // Straight steps first, then the diagonals with their two side cells.
    static constexpr int kStep[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    ptrdiff_t offset[8];
    for (int d = 0; d < 8; ++d) offset[d] = kStep[d][1] * stride + kStep[d][0];
    const uint32_t start = uint32_t(At(sx, sy)), goal = uint32_t(At(gx, gy));
    const int gxs = gx + 1, gys = gy + 1;
    auto estimate = [&](uint32_t c) {
      const int x = int(c % stride_), y = int(c / stride_);
      return 10 * (std::abs(x - gxs) + std::abs(y - gys));
    };
    slots_[start] = {search_, 0, 0};
    Push(estimate(start), 0, start);
    while (!heap_.empty()) {
      const uint64_t top = heap_.front();
      std::pop_heap(heap_.begin(), heap_.end(), std::greater<uint64_t>());
      heap_.pop_back();
      const uint32_t cur = uint32_t(top & kCellMask);
      const int32_t g = int32_t(kMaxG - ((top >> kCellBits) & kGMask));
      if (g != slots_[cur].g) continue;  // a stale entry: the cell was reached more cheaply since
      if (cur == goal) {
        route.clear();
        // Back from the goal by the steps the cells were entered by.
        int x = gx, y = gy;
        for (uint32_t c = goal;; ) {
          route.emplace_back(x, y);
          if (c == start) break;
          const uint32_t d = slots_[c].from;
          c = uint32_t(ptrdiff_t(c) - offset[d]);
          x -= kStep[d][0];
          y -= kStep[d][1];
        }
        std::reverse(route.begin(), route.end());
        return true;
      }
      const uint8_t* here = &cells_[cur];
      // The cell's place once for its eight neighbours: each one's estimate
      // follows from it by the step.
      const int cx = int(cur % stride_), cy = int(cur / stride_);
      for (int d = 0; d < 8; ++d) {
        const uint32_t next = uint32_t(ptrdiff_t(cur) + offset[d]);
        if (cells_[next]) continue;
        if (d >= 4 && (here[kStep[d][0]] | here[kStep[d][1] * stride])) continue;
        const int32_t ng = g + (d >= 4 ? 14 : 10);
        Slot& slot = slots_[next];
        if (slot.stamp == search_ && !(ng < slot.g)) continue;
        slot = {search_, ng, uint32_t(d)};
        Push(ng + 10 * (std::abs(cx + kStep[d][0] - gxs) + std::abs(cy + kStep[d][1] - gys)), ng, next);
      }
    }
    route.clear();
    return false;
  }

 private:
  static constexpr int kCellBits = 19, kGBits = 22;  // 514 x 514 cells; f keeps the 23 bits above
  static constexpr uint64_t kCellMask = (uint64_t(1) << kCellBits) - 1, kGMask = (uint64_t(1) << kGBits) - 1;
  static constexpr int32_t kMaxG = int32_t(kGMask);
  size_t At(int x, int y) const { return size_t(y + 1) * stride_ + size_t(x + 1); }
  void Push(int32_t f, int32_t g, uint32_t cell) {
    heap_.push_back(uint64_t(f) << (kCellBits + kGBits) | uint64_t(kMaxG - g) << kCellBits | cell);
    std::push_heap(heap_.begin(), heap_.end(), std::greater<uint64_t>());
  }

  int size_;
  size_t stride_;
  std::vector<uint8_t> cells_;
  // What a search knows of a cell, in 8 bytes: the search that reached it
  // (stamped, so nothing is cleared between searches), its cost and the
  // step it was entered by.
  struct Slot {
    uint32_t stamp = 0;
    int32_t g : 29 = 0;
    uint32_t from : 3 = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint64_t> heap_;
  uint32_t search_ = 0;
};

// The cost of a route given as cells, start first; -1 when a step is not a
// legal one (not a neighbour, a blocked cell, a diagonal past a blocked one).
int64_t RouteCost(const std::vector<int32_t>& types, int size, const std::vector<std::pair<int, int>>& route) {
  auto blocked = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= size || y >= size) return true;
    const int32_t t = types[size_t(y) * size_t(size) + size_t(x)];
    return t == 1 || t == 5;
  };
  int64_t cost = 0;
  for (size_t i = 1; i < route.size(); ++i) {
    const auto [ax, ay] = route[i - 1];
    const auto [bx, by] = route[i];
    const int dx = bx - ax, dy = by - ay;
    if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0) || blocked(bx, by)) return -1;
    if (dx != 0 && dy != 0 && (blocked(ax + dx, ay) || blocked(ax, ay + dy))) return -1;
    cost += (dx != 0 && dy != 0) ? 14 : 10;
  }
  return cost;
}

// The shortest route's cost by an exact search (Dijkstra); -1 when none.
int64_t ShortestCost(const std::vector<int32_t>& types, int size, int sx, int sy, int gx, int gy) {
  auto blocked = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= size || y >= size) return true;
    const int32_t t = types[size_t(y) * size_t(size) + size_t(x)];
    return t == 1 || t == 5;
  };
  std::vector<int64_t> best(size_t(size) * size_t(size), std::numeric_limits<int64_t>::max());
  using Item = std::pair<int64_t, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  best[size_t(sy) * size_t(size) + size_t(sx)] = 0;
  open.emplace(0, sy * size + sx);
  while (!open.empty()) {
    const auto [cost, cell] = open.top();
    open.pop();
    if (cost != best[size_t(cell)]) continue;
    const int x = cell % size, y = cell / size;
    if (x == gx && y == gy) return cost;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dy == 0) || blocked(x + dx, y + dy)) continue;
        if (dx != 0 && dy != 0 && (blocked(x + dx, y) || blocked(x, y + dy))) continue;
        const int64_t next = cost + ((dx != 0 && dy != 0) ? 14 : 10);
        const size_t at = size_t(y + dy) * size_t(size) + size_t(x + dx);
        if (next < best[at]) {
          best[at] = next;
          open.emplace(next, int(at));
        }
      }
  }
  return -1;
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct GoalGrid {
  const char* label;
  std::vector<int32_t> types;
  int sx, sy, gx, gy;
};

void GoalPathSearch(benchmark::State& state) {
  constexpr int kGoalSize = 512;
  static const GoalGrid grids[2] = {
      {"maze", MazeTypes(kGoalSize), 1, 1, kGoalSize - 3, kGoalSize - 3},
      {"open", std::vector<int32_t>(size_t(kGoalSize) * kGoalSize, 0), 0, 0, kGoalSize - 1, kGoalSize - 1}};
  double ours[2] = {0, 0}, reference[2] = {0, 0};
  std::unique_ptr<C3dAttr> attrs[2];
  std::unique_ptr<ReferenceAStar> references[2];
  CPathFinder finders[2];
  for (int k = 0; k < 2; ++k) {
    attrs[k] = MakeGrid(grids[k].types, kGoalSize);
    references[k] = std::make_unique<ReferenceAStar>(grids[k].types, kGoalSize);
    finders[k].SetGrowable(true);
    finders[k].SetAttr(attrs[k].get());
    // Both routes are walks of the grid of the shortest cost.
    CPathInfo path;
    std::vector<std::pair<int, int>> route, ours;
    const GoalGrid& g = grids[k];
    if (!finders[k].FindPath(1000, g.sx, g.sy, 8, 8, g.gx, g.gy, 150, path, 15) ||
        !references[k]->Find(g.sx, g.sy, g.gx, g.gy, route)) {
      state.SkipWithError("a search found no route");
      return;
    }
    for (const PathStep& step : path.Steps()) ours.emplace_back(step.x, step.y);
    const int64_t shortest = ShortestCost(g.types, kGoalSize, g.sx, g.sy, g.gx, g.gy);
    const int64_t oursCost = RouteCost(g.types, kGoalSize, ours), referenceCost = RouteCost(g.types, kGoalSize, route);
    if (route.front() != ours.front() || route.back() != ours.back() || oursCost != shortest ||
        referenceCost != shortest) {
      state.SkipWithError("a route is not a shortest walk from the start to the goal");
      return;
    }
    state.counters[std::string("steps_") + g.label] = double(route.size());
  }
  CPathInfo path;
  std::vector<std::pair<int, int>> route;
  for (auto _ : state) {
    double iteration = 0;
    for (int k = 0; k < 2; ++k) {
      const GoalGrid& g = grids[k];
      const double t0 = ThreadSeconds();
      benchmark::DoNotOptimize(finders[k].FindPath(1000, g.sx, g.sy, 8, 8, g.gx, g.gy, 150, path, 15));
      const double t1 = ThreadSeconds();
      benchmark::DoNotOptimize(references[k]->Find(g.sx, g.sy, g.gx, g.gy, route));
      const double t2 = ThreadSeconds();
      ours[k] += t1 - t0;
      reference[k] += t2 - t1;
      iteration += t1 - t0;
    }
    state.SetIterationTime(iteration);
  }
  double worst = 0;
  for (int k = 0; k < 2; ++k) {
    const double r = ours[k] / reference[k];
    state.counters[std::string("ratio_") + grids[k].label] = r;
    state.counters[std::string("ms_") + grids[k].label] = ours[k] * 1e3 / double(state.iterations());
    state.counters[std::string("ms_reference_") + grids[k].label] = reference[k] * 1e3 / double(state.iterations());
    worst = std::max(worst, r);
    testsupport::CheckFloor(state, r, std::string("ratio_") + grids[k].label);
  }
  state.counters["ratio"] = worst;
}
BENCHMARK(GoalPathSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace
