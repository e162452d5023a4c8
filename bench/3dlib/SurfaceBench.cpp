// A window's 1024 x 768 surface (the character selection's size): made anew
// filled with the colour key, from the heap or from the manager's pixel pool
// (BM_SurfaceMake/0, /1) or made and let go before anything read or drew its
// pixels (BM_SurfaceMakeUntouched: a window gone before its first frame), and
// made opaque and digested for its textures once
// its pixels changed (BM_SurfaceUpload), as every drawn frame does with each
// changed window. A drawn character selection also takes its fifteen slots
// (161 x 197 each, their pictures keyed around the edges and inside) into its
// surface (BM_SurfaceBlendSlots), and each slot's picture is put keyed
// (BM_SurfacePutKeyed).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

constexpr unsigned kSlotWidth = 161, kSlotHeight = 197;

// A slot's picture: keyed in a frame around its edge, in its middle and in
// every ninth pixel, opaque colours elsewhere.
std::vector<uint32_t> SlotPicture() {
  std::vector<uint32_t> pixels(size_t(kSlotWidth) * kSlotHeight);
  for (unsigned y = 0; y < kSlotHeight; ++y)
    for (unsigned x = 0; x < kSlotWidth; ++x) {
      const bool edge = x < 3 || y < 3 || x + 3 >= kSlotWidth || y + 3 >= kSlotHeight;
      const bool middle = x > 40 && x < 120 && y > 40 && y < 150;
      const size_t at = size_t(y) * kSlotWidth + x;
      pixels[at] = edge || middle || at % 9 == 0 ? kDcColourKey : 0xFF000000u | uint32_t(at * 2654435761u) >> 8;
    }
  return pixels;
}

void BM_SurfaceBlendSlots(benchmark::State& state) {
  CDCBitmap window(kWidth, kHeight, nullptr, kDcColourKey);
  CDCBitmap slot(kSlotWidth, kSlotHeight, nullptr, kDcColourKey);
  const std::vector<uint32_t> picture = SlotPicture();
  slot.PutPixels(0, 0, int(kSlotWidth), int(kSlotHeight), picture.data(), false);
  for (auto _ : state) {
    for (int i = 0; i < 15; ++i) window.BlendFrom(i % 5 * 157 + 10, i / 5 * 195 + 21, 0, int(kSlotHeight), slot);
    benchmark::DoNotOptimize(window.GetPixels());
  }
  state.counters["Mpixels_per_s"] = benchmark::Counter(15.0 * kSlotWidth * kSlotHeight * double(state.iterations()) / 1e6,
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SurfaceBlendSlots)->Unit(benchmark::kMicrosecond);

void BM_SurfacePutKeyed(benchmark::State& state) {
  CDCBitmap slot(kSlotWidth, kSlotHeight, nullptr, kDcColourKey);
  const std::vector<uint32_t> picture = SlotPicture();
  for (auto _ : state) {
    slot.PutPixels(0, 0, int(kSlotWidth), int(kSlotHeight), picture.data(), true);
    benchmark::DoNotOptimize(slot.GetPixels());
  }
  state.counters["Mpixels_per_s"] = benchmark::Counter(double(kSlotWidth) * kSlotHeight * double(state.iterations()) / 1e6,
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SurfacePutKeyed)->Unit(benchmark::kMicrosecond);

}  // namespace
