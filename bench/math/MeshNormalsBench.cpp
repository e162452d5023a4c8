// Normal smoothing of a model-sized mesh: a bumpy grid of 2 x n x n faces in
// one smoothing group, the case that every corner sums six neighbours.
#include <benchmark/benchmark.h>

#include <cmath>

#include "math/MeshNormals.h"

namespace {

C3dMesh Grid(int n) {
  C3dMesh m;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      m.vertices.push_back({float(x), std::sin(x * 0.3f) * std::cos(z * 0.2f), float(z)});
  auto at = [n](int x, int z) { return static_cast<uint16_t>(z * (n + 1) + x); };
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      C3dFace a, b;
      a.vertIdx[0] = at(x, z), a.vertIdx[1] = at(x + 1, z), a.vertIdx[2] = at(x, z + 1);
      b.vertIdx[0] = at(x + 1, z), b.vertIdx[1] = at(x + 1, z + 1), b.vertIdx[2] = at(x, z + 1);
      a.smoothGroups = b.smoothGroups = {1};
      m.faces.push_back(a);
      m.faces.push_back(b);
    }
  }
  return m;
}

void BM_ComputeNormals(benchmark::State& state) {
  C3dMesh m = Grid(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    m.ComputeNormals();
    benchmark::DoNotOptimize(m.cornerNormals.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(m.faces.size()));
}
BENCHMARK(BM_ComputeNormals)->Arg(16)->Arg(100);

}  // namespace
