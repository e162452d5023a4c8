// Measuring and drawing 10,000 short CP949 strings into a 1024 x 768 bitmap,
// as the chat window and name balloons do every frame. Glyphs are rendered
// once per font: after the first pass no glyph is rendered again.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "3dlib/text/Text.h"

namespace {

std::vector<std::string> MakeStrings() {
  // Korean words (CP949 literals), mixed with Latin letters and digits.
  const char* words[] = {"포링", "용사", "모험가", "검사", "마법사", "상인", "궁수", "성직자",
                         "도둑", "프론테라", "게펜", "알데바란", "처치", "경험치", "획득", "파티"};
  std::vector<std::string> out;
  out.reserve(10000);
  for (int i = 0; i < 10000; ++i) {
    std::string s = words[i % 16];
    s += ' ';
    s += words[(i * 7 + 3) % 16];
    s += " Lv";
    s += std::to_string(i % 99 + 1);
    out.push_back(std::move(s));
  }
  return out;
}

const std::vector<std::string>& Strings() {
  static const std::vector<std::string> strings = MakeStrings();
  return strings;
}

void BM_MeasureAndDraw10000(benchmark::State& state) {
  CDCBitmap bitmap(1024, 768);
  bitmap.Fill(nullptr, 0xFFFFFFFF);
  FontCache cache;
  const auto& strings = Strings();
  size_t renderedBefore = 0;
  for (auto _ : state) {
    DcScope scope(&bitmap, cache);
    scope.SetFont(0, 12, false, false);
    scope.SetTextColor(0);
    int y = 0, x = 0;
    for (const std::string& s : strings) {
      platform::TextSize size;
      scope.GetTextExtent(s.data(), int(s.size()), &size);
      scope.TextOut(x, y, s.data(), int(s.size()));
      y += 14;
      if (y > 750) {
        y = 0;
        x = (x + 160) % 900;
      }
      benchmark::DoNotOptimize(size);
    }
    renderedBefore = cache.GetFont(0, 12, 129, false, false)->GetRenderedGlyphCount();
  }
  state.counters["glyphs_rendered"] = double(renderedBefore);
  state.counters["strings_per_s"] = benchmark::Counter(double(strings.size()) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeasureAndDraw10000)->Unit(benchmark::kMillisecond);

void BM_Measure10000(benchmark::State& state) {
  CDCBitmap bitmap(16, 16);
  FontCache cache;
  const auto& strings = Strings();
  for (auto _ : state) {
    DcScope scope(&bitmap, cache);
    scope.SetFont(0, 12, false, false);
    for (const std::string& s : strings) {
      platform::TextSize size;
      scope.GetTextExtent(s.data(), int(s.size()), &size);
      benchmark::DoNotOptimize(size);
    }
  }
}
BENCHMARK(BM_Measure10000)->Unit(benchmark::kMillisecond);

}  // namespace
