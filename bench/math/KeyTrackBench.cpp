// Per-frame evaluation of a version-2 node: scale, rotation and position tracks.
#include <benchmark/benchmark.h>

#include "math/KeyTrack.h"

namespace {

// Fills three tracks with a key every 10 frames, then times composing one fresh local matrix per
// iteration, scale first, then rotation, then translation, while the frame moves on.
void BM_V2NodeLocalMatrix(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  C3dVecTrack scale, pos;
  C3dRotTrack rot;
  for (int k = 0; k < keys; ++k) {
    scale.Append({k * 10, 1.0f + k * 0.01f, 1, 1, 0});
    pos.Append({k * 10, float(k), 0, float(-k), 0});
    rot.AddRotKeyFromAxisAngle(k * 10, 0, 1, 0, k * 0.1f);
  }
  const C3dMatrix base;
  float frame = 0;
  for (auto _ : state) {
    C3dMatrix local;
    scale.ApplyScale(frame, local);
    rot.ApplyRotation(frame, base, local);
    pos.ApplyTranslation(frame, base, local);
    benchmark::DoNotOptimize(local);
    frame += 3.7f;
    // With 4 keys the last sits at frame 30, so frames 33.3 and 37.0 are evaluated past it before
    // 40.7 wraps to 0.
    if (frame > keys * 10) frame = 0;
  }
}
BENCHMARK(BM_V2NodeLocalMatrix)->Arg(4)->Arg(64);

}  // namespace
