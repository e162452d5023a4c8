// Path finding on a 400 x 400 maze: the navigation's whole-map search from one
// corner to the other, and the game's 149-node search over a short stretch.
#include <benchmark/benchmark.h>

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
std::vector<int32_t> MazeTypes() {
  std::vector<int32_t> types(size_t(kSize) * kSize, 1);
  auto at = [&](int x, int y) -> int32_t& { return types[size_t(y) * kSize + size_t(x)]; };
  std::mt19937 random(20240601u);
  std::vector<std::pair<int, int>> stack = {{1, 1}};
  at(1, 1) = 0;
  const int dx[4] = {2, -2, 0, 0}, dy[4] = {0, 0, 2, -2};
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    int options[4], count = 0;
    for (int d = 0; d < 4; ++d) {
      const int nx = x + dx[d], ny = y + dy[d];
      if (nx > 0 && ny > 0 && nx < kSize - 2 && ny < kSize - 2 && at(nx, ny) == 1) options[count++] = d;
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

std::unique_ptr<C3dAttr> MakeGrid(const std::vector<int32_t>& types) {
  std::vector<uint8_t> bytes = {'O', 'Z', 'A', 'T', 1, 2};
  auto put = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  };
  put(kSize);
  put(kSize);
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

}  // namespace
