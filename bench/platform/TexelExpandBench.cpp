// A texture's changed texels go to OpenGL widened to 0xAARRGGBB words: every
// window's picture made or changed (and a server that opens hundreds of
// windows a second makes hundreds of them) is widened so once per upload.
// BM_ExpandToArgb widens a 256 x 256 rectangle of each format, keyed or not;
// GoalTexelExpand sets the widening of keyed A1R5G5B5 texels (the windows'
// own format) against the widening by a call per texel it replaced
// (reference_ratio: widening time over that time), and against the floor of
// copying the same number of 32-bit words (ratio).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/gfx/TexelExpand.h"
#include "BenchFloor.h"

namespace {

using namespace platform::gfx;

constexpr int32_t kSide = 256;

Image Picture(Format format) {
  Image image(kSide, kSide, format);
  uint32_t seed = 12345;
  for (uint8_t& b : image.bytes) {
    seed = seed * 1103515245u + 12345u;
    b = uint8_t(seed >> 16);
  }
  return image;
}

const Rect kWhole{0, 0, kSide, kSide};

void BM_ExpandToArgb(benchmark::State& state) {
  const Format format = Format(state.range(0));
  const bool keyed = state.range(1) != 0;
  const Image image = Picture(format);
  std::vector<uint32_t> out;
  for (auto _ : state) {
    ExpandToArgb(image, kWhole, keyed, 0x7C1F, 0x7C1F, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["Mtexels_per_s"] =
      benchmark::Counter(double(kSide) * kSide * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExpandToArgb)
    ->Args({kFmtA1R5G5B5, 1})
    ->Args({kFmtA1R5G5B5, 0})
    ->Args({kFmtR5G6B5, 0})
    ->Args({kFmtA4R4G4B4, 0})
    ->Args({kFmtA8R8G8B8, 1})
    ->Args({kFmtA8R8G8B8, 0})
    ->Unit(benchmark::kMicrosecond);

// The widening as it was done before: each texel read and widened by a call
// that looks at the format (the reference the row loops are set against).
void ExpandPerTexel(const Image& image, const Rect& r, bool keyed, uint32_t keyLow, uint32_t keyHigh,
                    std::vector<uint32_t>& out) {
  out.resize(static_cast<size_t>(r.Width()) * r.Height());
  const int bpp = BytesPerPixel(image.format);
  size_t k = 0;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    const uint8_t* row = image.Row(y);
    for (int32_t x = r.left; x < r.right; ++x) {
      uint32_t t = 0;
      std::memcpy(&t, row + size_t(x) * bpp, size_t(bpp));
      uint32_t argb = TexelToArgb(image.format, t);
      if (keyed) {
        const uint32_t cmp = bpp == 4 ? (t & 0x00FFFFFF) : t;
        argb = (cmp >= keyLow && cmp <= keyHigh) ? (argb & 0x00FFFFFF) : (argb | 0xFF000000u);
      }
      out[k++] = argb;
    }
  }
}

// The best of a few timed rounds of an action, in nanoseconds per round.
template <class F>
double BestNs(F action) {
  double best = 1e30;
  for (int round = 0; round < 7; ++round) {
    constexpr int kRepeats = 40;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRepeats; ++i) action();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, ns / kRepeats);
  }
  return best;
}

void GoalTexelExpand(benchmark::State& state) {
  const Image image = Picture(kFmtA1R5G5B5);
  std::vector<uint32_t> out, source(size_t(kSide) * kSide, 0x12345678u), copy(source.size());
  double widen = 0, plain = 0, reference = 0;
  for (auto _ : state) {
    widen = BestNs([&] {
      ExpandToArgb(image, kWhole, true, 0x7C1F, 0x7C1F, out);
      benchmark::DoNotOptimize(out.data());
      benchmark::ClobberMemory();
    });
    reference = BestNs([&] {
      ExpandPerTexel(image, kWhole, true, 0x7C1F, 0x7C1F, out);
      benchmark::DoNotOptimize(out.data());
      benchmark::ClobberMemory();
    });
    plain = BestNs([&] {
      std::memcpy(copy.data(), source.data(), source.size() * sizeof(uint32_t));
      benchmark::DoNotOptimize(copy.data());
      benchmark::ClobberMemory();
    });
  }
  state.counters["ratio"] = widen / plain;
  // The plain copy of the words is the floor; the call per texel is not one
  // (the goal is to beat it five times over).
  testsupport::CheckFloor(state, widen / plain, "ratio");
  state.counters["us_widen"] = widen / 1e3;
  state.counters["us_copy"] = plain / 1e3;
  state.counters["us_per_texel_calls"] = reference / 1e3;
  state.counters["reference_ratio"] = widen / reference;
}
BENCHMARK(GoalTexelExpand)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
