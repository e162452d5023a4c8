// Path finding on a 400 x 400 maze: the navigation's whole-map search from one
// corner to the other, and the game's 149-node search over a short stretch;
// and the path-search goal on 512 x 512 grids against a plain A*.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "resource/AttrRes.h"
#include "world/ground/PathFinder.h"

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

// --- The goal: a whole-map search of the navigation's finder within 1.3x of a
// plain A* on the same grid, with the same route.
//
// The reference is the floor of this search: a compact array of one byte per
// cell (with a blocked border, so that no neighbour needs a bounds test), the
// node data in arrays indexed by cell (g, f, parent direction, state, place
// in the open list), stamped per search so nothing is cleared or allocated,
// and a binary heap of (f, cell) with decrease-key. It follows the same rules
// as the game's finder (eight-way steps of 10 and 14, 10 x Manhattan
// estimate, diagonals need both side cells free of types 1 and 5, a closed
// cell reached more cheaply is marked open but not queued again, the same
// heap moves on ties), so its route is the finder's to the byte: checked
// before timing.
class PlainAStar {
 public:
  explicit PlainAStar(const std::vector<int32_t>& types, int size)
      : size_(size), stride_(size_t(size) + 2), cells_(stride_ * stride_, 1) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const int32_t t = types[size_t(y) * size_t(size) + size_t(x)];
        cells_[At(x, y)] = t == 1 ? 1 : t == 5 ? 2 : 0;
      }
    const size_t n = cells_.size();
    g_.resize(n);
    f_.resize(n);
    pos_.resize(n);
    stamp_.assign(n, 0);
    dir_.resize(n);
    closed_.resize(n);
    heap_.reserve(n);
  }

  // The route's cells and entering directions, start first; empty when none.
  bool Find(int sx, int sy, int gx, int gy, std::vector<PathStep>& route) {
    static constexpr int order[8] = {5, 6, 7, 0, 1, 2, 3, 4};
    ++search_;
    heap_.clear();
    ptrdiff_t offset[8];
    for (int d = 0; d < 8; ++d) offset[d] = PathDirection::kDy[d] * ptrdiff_t(stride_) + PathDirection::kDx[d];
    const size_t start = At(sx, sy), goal = At(gx, gy);
    auto estimate = [&](int x, int y) { return 10 * (std::abs(x - gx) + std::abs(y - gy)); };
    stamp_[start] = search_;
    g_[start] = 0;
    f_[start] = estimate(sx, sy);
    closed_[start] = 0;
    dir_[start] = 0;
    Push(start);
    while (!heap_.empty()) {
      const size_t cur = Pop();
      if (cur == goal) {
        Route(start, goal, route);
        return true;
      }
      const uint8_t* here = &cells_[cur];
      const int x = int(cur % stride_) - 1, y = int(cur / stride_) - 1;
      for (int d : order) {
        const size_t next = size_t(ptrdiff_t(cur) + offset[d]);
        if (cells_[next] == 1 || cells_[next] == 2) continue;  // mode 15: type 5 is not entered
        if ((d & 1) && (here[PathDirection::kDx[d]] != 0 || here[PathDirection::kDy[d] * ptrdiff_t(stride_)] != 0))
          continue;
        const int32_t g = g_[cur] + PathDirection::kCost[d];
        if (stamp_[next] != search_) {
          stamp_[next] = search_;
          closed_[next] = 0;
        } else if (!(g < g_[next])) {
          continue;
        } else {
          g_[next] = g;
          f_[next] = g + estimate(x + PathDirection::kDx[d], y + PathDirection::kDy[d]);
          dir_[next] = uint8_t(d);
          if (closed_[next]) {
            closed_[next] = 0;  // open again, not queued
          } else if (pos_[next] >= 0) {
            Up(pos_[next], Entry{f_[next], uint32_t(next)});
          }
          continue;
        }
        g_[next] = g;
        f_[next] = g + estimate(x + PathDirection::kDx[d], y + PathDirection::kDy[d]);
        dir_[next] = uint8_t(d);
        Push(next);
      }
      closed_[cur] = 1;
    }
    route.clear();
    return false;
  }

 private:
  struct Entry {
    int32_t f;
    uint32_t cell;
  };
  size_t At(int x, int y) const { return size_t(y + 1) * stride_ + size_t(x + 1); }
  void Up(int32_t i, Entry e) {
    while (i > 0) {
      const int32_t p = (i - 1) / 2;
      if (!(heap_[size_t(p)].f > e.f)) break;
      heap_[size_t(i)] = heap_[size_t(p)];
      pos_[heap_[size_t(i)].cell] = i;
      i = p;
    }
    heap_[size_t(i)] = e;
    pos_[e.cell] = i;
  }
  void Push(size_t c) {
    heap_.push_back(Entry{f_[c], uint32_t(c)});
    Up(int32_t(heap_.size() - 1), heap_.back());
  }
  size_t Pop() {
    const uint32_t top = heap_[0].cell;
    pos_[top] = -1;
    const Entry last = heap_.back();
    heap_.pop_back();
    const int32_t len = int32_t(heap_.size());
    if (len == 0) return top;
    int32_t hole = 0, child = 0;
    while (child < (len - 1) / 2) {
      child = 2 * (child + 1);
      if (heap_[size_t(child)].f > heap_[size_t(child - 1)].f) --child;
      heap_[size_t(hole)] = heap_[size_t(child)];
      pos_[heap_[size_t(hole)].cell] = hole;
      hole = child;
    }
    if ((len & 1) == 0 && child == (len - 2) / 2) {
      child = 2 * (child + 1) - 1;
      heap_[size_t(hole)] = heap_[size_t(child)];
      pos_[heap_[size_t(hole)].cell] = hole;
      hole = child;
    }
    Up(hole, last);
    return top;
  }
  void Route(size_t start, size_t goal, std::vector<PathStep>& route) const {
    route.clear();
    for (size_t c = goal;; c = size_t(ptrdiff_t(c) - (PathDirection::kDy[dir_[c]] * ptrdiff_t(stride_) +
                                                       PathDirection::kDx[dir_[c]]))) {
      route.push_back(PathStep{int(c % stride_) - 1, int(c / stride_) - 1, dir_[c], 0});
      if (c == start) break;
    }
    std::reverse(route.begin(), route.end());
    route[0].dir = route[1].dir;
  }

  int size_;
  size_t stride_;
  std::vector<uint8_t> cells_;
  std::vector<int32_t> g_, f_, pos_;
  std::vector<uint32_t> stamp_;
  std::vector<uint8_t> dir_, closed_;
  std::vector<Entry> heap_;
  uint32_t search_ = 0;
};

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
  std::unique_ptr<PlainAStar> plains[2];
  CPathFinder finders[2];
  for (int k = 0; k < 2; ++k) {
    attrs[k] = MakeGrid(grids[k].types, kGoalSize);
    plains[k] = std::make_unique<PlainAStar>(grids[k].types, kGoalSize);
    finders[k].SetGrowable(true);
    finders[k].SetAttr(attrs[k].get());
    // The same route, cell for cell and direction for direction.
    CPathInfo path;
    std::vector<PathStep> route;
    const GoalGrid& g = grids[k];
    if (!finders[k].FindPath(1000, g.sx, g.sy, 8, 8, g.gx, g.gy, 150, path, 15) ||
        !plains[k]->Find(g.sx, g.sy, g.gx, g.gy, route) || route.size() != path.StepCount()) {
      state.SkipWithError("the searches disagree");
      return;
    }
    for (size_t i = 0; i < route.size(); ++i) {
      const PathStep& a = path.Steps()[i];
      if (a.x != route[i].x || a.y != route[i].y || a.dir != route[i].dir) {
        state.SkipWithError("the routes differ");
        return;
      }
    }
    state.counters[std::string("steps_") + g.label] = double(route.size());
  }
  CPathInfo path;
  std::vector<PathStep> route;
  for (auto _ : state) {
    double iteration = 0;
    for (int k = 0; k < 2; ++k) {
      const GoalGrid& g = grids[k];
      const double t0 = ThreadSeconds();
      benchmark::DoNotOptimize(finders[k].FindPath(1000, g.sx, g.sy, 8, 8, g.gx, g.gy, 150, path, 15));
      const double t1 = ThreadSeconds();
      benchmark::DoNotOptimize(plains[k]->Find(g.sx, g.sy, g.gx, g.gy, route));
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
    worst = std::max(worst, r);
  }
  state.counters["ratio"] = worst;
}
BENCHMARK(GoalPathSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace
