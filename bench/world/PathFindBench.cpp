// Path finding on a 400 x 400 maze: the navigation's whole-map search from one
// corner to the other, and the game's 149-node search over a short stretch;
// and the path-search goal on 512 x 512 grids against a floor: an A* written for speed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "platform/MemoryAdvice.h"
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

// --- The goal: a whole-map search of the navigation's finder within 1.3x of
// its floor on the same grid, every side giving a shortest route.
//
// Every side searches by the same rules (eight-way steps of 10 and 14, 10 x
// Manhattan estimate, cells of type 1 and 5 not entered in mode 15, a
// diagonal step needs both cells beside it free of them) and is written
// apart from the finder, with its own tie-breaking and bookkeeping. The
// floor (FloorAStar, below) is that search written for speed; the A*
// written otherwise (ReferenceAStar) checks it in the same process, as the
// finder does: either one under 0.97 (the finder) or 0.95 (the other) times
// the floor fails the benchmark with "floor not a floor". Before timing,
// every side's route is checked to be a walk of the grid from the start to
// the goal whose cost is the shortest one (an exact Dijkstra search), and
// the floor's to be the same route on every one of its stamps.
// The sides take turns, the first of each round rotating, in the thread's
// CPU time (the machine is shared); each side's figure on a grid is the median
// of its searches (sum_ratio_maze and sum_ratio_open, an aside: the ratios of
// the sums). Free, a search of the open grid takes some 40 us, and one caught
// by a move to another core or an interruption's cache refill counts for much
// in a sum: one run of five free came out at 1.30 on the open grid where the
// other four took 1.12 to 1.23 and the medians of that hour 1.10 to 1.14.
//
// The maze: some 45,000 nodes a search on either side (the floor takes
// 45,065 off its list, the finder hands out 45,074), a route of 19,061 cells;
// the open grid: 512 nodes taken off, 2,554 handed out. Five processes
// pinned to an idle core (load average 5 to 9, other sessions' builds and
// fuzzers beside): ratio_maze 1.22 to 1.28, ratio_open 1.15 to 1.34; five
// free: the finder 1.56 to 1.80 ms on the maze against the floor's 1.26 to
// 1.39 and the other's 1.41 to 1.72 (ratio_maze 1.24 to 1.30), 0.055 to
// 0.069 ms on the open grid against 0.046 to 0.049 and 0.075 to 0.150
// (ratio_open 1.21 to 1.46). The finder loses more than the floor where
// the caches are shared with other loads (its arrays and the grid's walk
// bytes are 2.5 MB for this grid, the floor's words 1 MB), most on the open
// grid, whose search is short and starts on a cold grid at every round.
// Where the finder's time goes on the maze (perf, cpu-clock samples, one
// pinned core), some 35 ns a node: the search's loop 58% (of it: the
// neighbour's walk byte and a diagonal's side cells 30%, a neighbour's
// word and its stamp's test 22%, a first reach's push and estimate 13%,
// asking for the next node's neighbourhood 9%), taking the open list's
// best 18%, moving an entry up the heap 12%, writing the route 8%. The
// walk bytes' tests are branches no processor foresees in a maze (which
// sides of a corridor are open is random), and the floor pays the same
// ones (testing a diagonal's three cells in one branch, tried in the
// finder, changed nothing measurable; nor did leaving out the asking
// ahead, nor inlining the open list's moves). What the floor has that the
// finder cannot: the blocked bit in the word itself (one read a neighbour,
// where the finder reads the grid's walk byte, then its own word: the
// grid's bytes are the map's, which a server may change between
// searches), and a lazy open list of single keys (the finder's list is the
// game's, decrease-key, with each entry's place written into its cell's
// place at every move; the order it takes nodes off is the game's, which
// the finder keeps).
// Before the finder kept its words apart (one slot of 16 bytes a cell, 4 MB
// for this grid, read at every neighbour's test, with the place and the
// parent in it) and found a node's row by a 64-bit division, it took 1.77
// to 2.12 ms on the maze against this floor (ratio_maze 1.28 to 1.40) and
// 0.056 to 0.061 on the open grid (1.13 to 1.19). With the place and the
// parent in a second slot of 8 bytes (the words apart), ratio_maze was 1.22
// to 1.40; with the places apart too, 1.20 to 1.35. Its three arrays in one
// block of large pages made no difference that runs on this machine show,
// so they stay three vectors. The earlier reference
// (now the other) was no floor of the open grid: its cells and slots
// apart, 9 bytes a cell, its pages small and no neighbourhood asked for
// ahead, it took 0.07 to 0.16 ms there, and the finder 0.06.

// The eight steps of both A* searches below, straight steps first, then the
// diagonals (which need their two side cells free).
constexpr int kStep[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Each step's move in cells of a grid whose rows are `stride` cells apart.
void StepOffsets(ptrdiff_t stride, ptrdiff_t (&offset)[8]) {
  for (int d = 0; d < 8; ++d) offset[d] = kStep[d][1] * stride + kStep[d][0];
}

// The A* written otherwise: one byte per cell with a blocked border (no
// neighbour needs a bounds test), each cell's g and the step it was entered
// by in a slot of 8 bytes of its own, stamped per search (nothing cleared
// or allocated), and the same kind of open list as the floor's.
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
    ptrdiff_t offset[8];
    StepOffsets(stride, offset);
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

// The floor: the same search written for speed. One 32-bit word per cell
// (border included) holds all a search reads or writes of it: whether it is
// blocked, the search that reached it (a stamp of 6 bits; every 63 searches
// the stamps are cleared), the step it was entered by and its g, so a
// neighbour's test and its side cells' tests read the one word, and the
// three rows of a cell's neighbourhood are three short runs of 12 bytes. A
// cell's place comes from its index by a multiply (no division). Its open
// list is a binary heap of single 64-bit keys (f, then the larger g first,
// then the cell) with lazy deletion; while a cell is expanded, the
// neighbourhood of the one on top of the heap is asked for.
class FloorAStar {
 public:
  FloorAStar(const std::vector<int32_t>& types, int size)
      : stride_(size_t(size) + 2), count_(stride_ * stride_), words_(NewWords(count_)) {
    std::fill(words_.get(), words_.get() + count_, kBlocked);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const int32_t t = types[size_t(y) * size_t(size) + size_t(x)];
        words_[At(x, y)] = (t == 1 || t == 5) ? kBlocked : 0;
      }
    // (c * rowMagic_) >> 40 is c / stride_ for every cell index below 2^19.
    rowMagic_ = ((uint64_t(1) << 40) + stride_ - 1) / stride_;
    heap_.reserve(count_);
  }

  // Whether every cell's place comes out right and the costs fit the word.
  bool Fits(int size) const {
    for (uint32_t c = 0; c < count_; ++c)
      if (Row(c) != c / stride_) return false;
    return count_ <= (size_t(1) << kCellBits) && int64_t(14) * size * size < (int64_t(1) << kGBits);
  }

  // The route's cells, start first; false when there is none.
  bool Find(int sx, int sy, int gx, int gy, std::vector<std::pair<int, int>>& route) {
    uint32_t* const words = words_.get();
    if (++stamp_ > kStampMax) {
      for (size_t c = 0; c < count_; ++c) words[c] &= kBlocked;
      stamp_ = 1;
    }
    const uint32_t mark = stamp_ << kStampShift;
    heap_.clear();
    const ptrdiff_t stride = ptrdiff_t(stride_);
    ptrdiff_t offset[8];
    StepOffsets(stride, offset);
    const uint32_t start = uint32_t(At(sx, sy)), goal = uint32_t(At(gx, gy));
    const int gxs = gx + 1, gys = gy + 1;
    words[start] = mark;
    Push(10 * (std::abs(sx - gx) + std::abs(sy - gy)), 0, start);
    while (!heap_.empty()) {
      const uint64_t top = heap_.front();
      std::pop_heap(heap_.begin(), heap_.end(), std::greater<uint64_t>());
      heap_.pop_back();
      const uint32_t cur = uint32_t(top & kCellMask);
      const uint32_t g = uint32_t(kMaxG - ((top >> kCellBits) & kGMask));
      if (words[cur] >> kGShift != g) continue;  // a stale entry: the cell was reached more cheaply since
      if (!heap_.empty()) {
        const uint32_t* next = words + (heap_.front() & kCellMask);
        for (const ptrdiff_t row : {-stride, ptrdiff_t(0), stride}) {
          __builtin_prefetch(next + row - 1);
          __builtin_prefetch(next + row + 1);
        }
      }
      if (cur == goal) {
        route.clear();
        // Back from the goal by the steps the cells were entered by.
        int x = gx, y = gy;
        for (uint32_t c = goal; c != start;) {
          route.emplace_back(x, y);
          const uint32_t d = (words[c] >> kDirShift) & 7;
          c = uint32_t(ptrdiff_t(c) - offset[d]);
          x -= kStep[d][0];
          y -= kStep[d][1];
        }
        route.emplace_back(sx, sy);
        std::reverse(route.begin(), route.end());
        return true;
      }
      const uint32_t* here = words + cur;
      const int cy = int(Row(cur)), cx = int(cur - uint32_t(cy) * uint32_t(stride_));
#pragma GCC unroll 8
      for (int d = 0; d < 8; ++d) {
        const uint32_t next = uint32_t(ptrdiff_t(cur) + offset[d]);
        const uint32_t w = words[next];
        if (w & kBlocked) continue;
        if (d >= 4 && ((here[kStep[d][0]] | here[kStep[d][1] * stride]) & kBlocked)) continue;
        const uint32_t ng = g + (d >= 4 ? 14 : 10);
        if ((w & kStampBits) == mark && w >> kGShift <= ng) continue;
        words[next] = ng << kGShift | uint32_t(d) << kDirShift | mark;
        Push(int32_t(ng) + 10 * (std::abs(cx + kStep[d][0] - gxs) + std::abs(cy + kStep[d][1] - gys)), ng, next);
      }
    }
    route.clear();
    return false;
  }

 private:
  // A word: bit 0 blocked, bits 1-6 the stamp, 7-9 the step, 10-31 g.
  static constexpr uint32_t kBlocked = 1, kStampShift = 1, kDirShift = 7, kGShift = 10;
  static constexpr uint32_t kStampMax = 63, kStampBits = kStampMax << kStampShift;
  static constexpr int kCellBits = 19, kGBits = 22;  // 514 x 514 cells; f keeps the 23 bits above
  static constexpr uint64_t kCellMask = (uint64_t(1) << kCellBits) - 1, kGMask = (uint64_t(1) << kGBits) - 1;
  static constexpr uint32_t kMaxG = uint32_t(kGMask);
  size_t At(int x, int y) const { return size_t(y + 1) * stride_ + size_t(x + 1); }
  uint64_t Row(uint32_t c) const { return (uint64_t(c) * rowMagic_) >> 40; }
  void Push(int32_t f, uint32_t g, uint32_t cell) {
    heap_.push_back(uint64_t(f) << (kCellBits + kGBits) | uint64_t(kMaxG - g) << kCellBits | cell);
    std::push_heap(heap_.begin(), heap_.end(), std::greater<uint64_t>());
  }

  // The words in whole large pages of their own (2 MB, aligned): a search
  // reads three rows of a cell's neighbourhood at every step, which in small
  // pages would be an address-translation miss a row on a cold grid.
  struct Free {
    void operator()(uint32_t* p) const { std::free(p); }
  };
  static std::unique_ptr<uint32_t[], Free> NewWords(size_t count) {
    constexpr size_t kLarge = size_t(2) << 20;
    const size_t bytes = (count * sizeof(uint32_t) + kLarge - 1) / kLarge * kLarge;
    auto* words = static_cast<uint32_t*>(std::aligned_alloc(kLarge, bytes));
    if (!words) throw std::bad_alloc();
    platform::AdviseLargePages(words, bytes);
    return std::unique_ptr<uint32_t[], Free>(words);
  }
  size_t stride_;
  size_t count_;
  std::unique_ptr<uint32_t[], Free> words_;
  uint64_t rowMagic_ = 0;
  std::vector<uint64_t> heap_;
  uint32_t stamp_ = 0;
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
  // The sides, timed in turns (the first of each round rotates): the
  // client's finder, the floor, and the A* written otherwise.
  enum Side { kFinder, kFloor, kOther, kSides };
  double spent[2][kSides] = {};
  std::vector<double> times[2][kSides];
  for (auto& grid : times)
    for (auto& side : grid) side.reserve(size_t(state.max_iterations));
  std::unique_ptr<C3dAttr> attrs[2];
  std::unique_ptr<FloorAStar> floors[2];
  std::unique_ptr<ReferenceAStar> others[2];
  CPathFinder finders[2];
  for (int k = 0; k < 2; ++k) {
    const GoalGrid& g = grids[k];
    attrs[k] = MakeGrid(g.types, kGoalSize);
    floors[k] = std::make_unique<FloorAStar>(g.types, kGoalSize);
    others[k] = std::make_unique<ReferenceAStar>(g.types, kGoalSize);
    if (!floors[k]->Fits(kGoalSize)) {
      state.SkipWithError("the floor's word does not hold this grid");
      return;
    }
    finders[k].SetGrowable(true);
    finders[k].SetAttr(attrs[k].get());
    // Every side's route is a walk of the grid of the shortest cost, and the
    // floor's is the same on each of its stamps (a search more than its
    // stamps, so one clearing of them, is among them).
    CPathInfo path;
    std::vector<std::pair<int, int>> ours, floor, other;
    if (!finders[k].FindPath(1000, g.sx, g.sy, 8, 8, g.gx, g.gy, 150, path, 15) ||
        !others[k]->Find(g.sx, g.sy, g.gx, g.gy, other)) {
      state.SkipWithError("a search found no route");
      return;
    }
    for (const PathStep& step : path.Steps()) ours.emplace_back(step.x, step.y);
    const int64_t shortest = ShortestCost(g.types, kGoalSize, g.sx, g.sy, g.gx, g.gy);
    std::vector<std::pair<int, int>> first;
    for (int n = 0; n < 70; ++n) {
      if (!floors[k]->Find(g.sx, g.sy, g.gx, g.gy, floor) || (n > 0 && floor != first)) {
        state.SkipWithError("the floor's route differs from one search to the next");
        return;
      }
      first = floor;
    }
    for (const auto* route : {&ours, &floor, &other}) {
      if (route->front() != std::make_pair(g.sx, g.sy) || route->back() != std::make_pair(g.gx, g.gy) ||
          RouteCost(g.types, kGoalSize, *route) != shortest) {
        state.SkipWithError("a route is not a shortest walk from the start to the goal");
        return;
      }
    }
    state.counters[std::string("steps_") + g.label] = double(ours.size());
  }
  CPathInfo path;
  std::vector<std::pair<int, int>> route;
  int round = 0;
  for (auto _ : state) {
    double iteration = 0;
    for (int k = 0; k < 2; ++k) {
      const GoalGrid& g = grids[k];
      for (int n = 0; n < kSides; ++n) {
        const int side = (round + n) % kSides;
        const double t0 = ThreadSeconds();
        const bool found = side == kFinder ? finders[k].FindPath(1000, g.sx, g.sy, 8, 8, g.gx, g.gy, 150, path, 15)
                           : side == kFloor ? floors[k]->Find(g.sx, g.sy, g.gx, g.gy, route)
                                            : others[k]->Find(g.sx, g.sy, g.gx, g.gy, route);
        benchmark::DoNotOptimize(found);
        const double t = ThreadSeconds() - t0;
        spent[k][side] += t;
        times[k][side].push_back(t);
        if (side == kFinder) iteration += t;
      }
    }
    state.SetIterationTime(iteration);
    ++round;
  }
  auto median = [](std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  };
  double worst = 0;
  std::string error;
  for (int k = 0; k < 2; ++k) {
    const std::string label = grids[k].label;
    double typical[kSides];
    for (int side = 0; side < kSides; ++side) typical[side] = median(times[k][side]);
    const double floor = typical[kFloor];
    const double r = typical[kFinder] / floor;
    state.counters["ratio_" + label] = r;
    state.counters["sum_ratio_" + label] = spent[k][kFinder] / spent[k][kFloor];
    state.counters["other_ratio_" + label] = typical[kOther] / floor;
    state.counters["ms_" + label] = typical[kFinder] * 1e3;
    state.counters["ms_floor_" + label] = floor * 1e3;
    state.counters["ms_other_" + label] = typical[kOther] * 1e3;
    worst = std::max(worst, r);
    // The finder does all the floor does, and the A* written otherwise the
    // same: either under the floor by more than the noise says it is not one.
    if (r < testsupport::kFloorMargin && error.empty())
      error = "floor not a floor: the finder beat it (ratio_" + label + " is " + std::to_string(r) + ")";
    if (typical[kOther] < 0.95 * floor && error.empty())
      error = "floor not a floor: an A* written otherwise beat it (" + label + ", ms a search: floor " +
              std::to_string(floor * 1e3) + ", other " + std::to_string(typical[kOther] * 1e3) + ")";
  }
  if (!error.empty()) state.SkipWithError(error.c_str());
  state.counters["ratio"] = worst;
}
BENCHMARK(GoalPathSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1500);

}  // namespace
