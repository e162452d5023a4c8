// A window's 1024 x 768 surface (the character selection's size): made anew
// filled with the colour key, from the heap or from the manager's pixel pool
// (BM_SurfaceMake/0, /1) or made and let go before anything read or drew its
// pixels (BM_SurfaceMakeUntouched: a window gone before its first frame), and
// made opaque and digested for its textures once
// its pixels changed (BM_SurfaceUpload), as every drawn frame does with each
// changed window.
#include <benchmark/benchmark.h>

#include <memory>

#include "3dlib/text/DC.h"

namespace {

constexpr unsigned kWidth = 1024, kHeight = 768;

void BM_SurfaceMake(benchmark::State& state) {
  const std::shared_ptr<PixelPool> pool = state.range(0) ? std::make_shared<PixelPool>() : nullptr;
  for (auto _ : state) {
    CDCBitmap surface(kWidth, kHeight, nullptr, kDcColourKey, pool);
    benchmark::DoNotOptimize(surface.GetPixels());
  }
  state.counters["MB_per_s"] = benchmark::Counter(double(kWidth) * kHeight * 4 * double(state.iterations()) / 1e6,
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SurfaceMake)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SurfaceMakeUntouched(benchmark::State& state) {
  const std::shared_ptr<PixelPool> pool = std::make_shared<PixelPool>();
  for (auto _ : state) {
    CDCBitmap surface(kWidth, kHeight, nullptr, kDcColourKey, pool);
    benchmark::DoNotOptimize(&surface);
  }
}
BENCHMARK(BM_SurfaceMakeUntouched)->Unit(benchmark::kMicrosecond);

void BM_SurfaceUpload(benchmark::State& state) {
  CDCBitmap surface(kWidth, kHeight, nullptr, kDcColourKey);
  for (auto _ : state) {
    DcCanvas* canvas = nullptr;
    surface.GetDC(canvas);  // the pixels changed
    surface.ReleaseDC(canvas);
    surface.Render(0, 0, int(kWidth), int(kHeight), 0);
    benchmark::DoNotOptimize(surface.GetPixels());
  }
}
BENCHMARK(BM_SurfaceUpload)->Unit(benchmark::kMicrosecond);

}  // namespace
