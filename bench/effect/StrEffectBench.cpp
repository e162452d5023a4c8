// 2,000 live ".str" effects on 200 owners: one logic frame of the effect
// manager (alive tests, owner following, culling, clip stepping) and one drawn
// frame (their quads queued with the renderer, then the null back end's scene,
// which files and counts the draws and resets the lists).
//
// GoalStrClipsFrame: that frame against the frame period of the game loop
// (1000 / 60 ms): "frame_share" = the frame's CPU time (the thread's: the
// machine is shared) over the period, goal 0.25 or less; "ms_per_frame".
//
// Where the frame goes (perf, one core): the clips' layers drawn (DrawLayer,
// about a fifth) and stepped (StepLayer, a sixth), the clip's own Render,
// then the null back end's draw filing and state calls, the owners' look-up
// through the scene port and the effect manager's two passes; no function
// takes more than a fifth. The frame queues 18,000 quads (2,000 clips of nine
// layers), some 100 ns a quad. The same program gives 1.86 to 2.25 ms from
// one run to the next on the shared machine, with most of its cores busy:
// its clips and quads (megabytes, walked once per pass) are read from memory
// that the other processes' work shares, so its CPU time follows their load
// rather than a change of the code, which has stayed the same since the clips
// kept only their own layers.
#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "3dlib/Renderer.h"
#include "3dlib/null/RendererNull.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "effect/core/EffectPorts.h"
#include "effect/particles/ParticlePools.h"
#include "platform/Rand.h"
#include "resource/StrEffectRes.h"
#include "BenchEffectPorts.h"

namespace {

constexpr int kEffects = 2000;

using benchfx::BenchPorts;
using benchfx::kOwners;

struct Scene {
  Scene() {
    context.owners = &ports;
    context.scene = &ports;
    context.audio = &ports;
    context.settings = &ports;
    context.assets = &ports;
    context.random = &ports;
    pools = CEffectMemoryMgr::Create(context);
    manager = CEffectMgr::Create(context);
    for (int i = 0; i < kEffects; ++i) {
      // 204: a plain clip; the looping flag keeps every effect alive.
      CEffect* e = manager->LaunchEffect(1000 + i % kOwners, 204, 0, 0, 0, 0, -1, false, 0);
      e->SetRepeatCount(1 << 30);
    }
  }
  BenchPorts ports;
  EffectContext context;
  std::unique_ptr<CEffectMemoryMgr> pools;
  std::unique_ptr<CEffectMgr> manager;
};

void BM_StrEffectsProcess(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.manager->Process();
  state.SetItemsProcessed(state.iterations() * kEffects);
}
BENCHMARK(BM_StrEffectsProcess)->Unit(benchmark::kMicrosecond);

void BM_StrEffectsRenderLists(benchmark::State& state) {
  Scene scene;
  scene.manager->Process();
  for (auto _ : state) {
    scene.manager->Render();
    scene.ports.renderer.BeginScene();
  }
  state.SetItemsProcessed(state.iterations() * kEffects);
  state.counters["draws/frame"] =
      static_cast<double>(scene.ports.renderer.Counts().draws) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StrEffectsRenderLists)->Unit(benchmark::kMicrosecond);

void BM_StrEffectsFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.manager->Process();
    scene.manager->Render();
    scene.ports.renderer.BeginScene();
  }
  state.SetItemsProcessed(state.iterations() * kEffects);
}
BENCHMARK(BM_StrEffectsFrame)->Unit(benchmark::kMicrosecond);

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void GoalStrClipsFrame(benchmark::State& state) {
  constexpr int kFrames = 100;
  constexpr double kFramePeriodMs = 1000.0 / 60.0;
  Scene scene;
  // The clips take their first steps (and load their animation) before the count.
  for (int f = 0; f < 10; ++f) {
    scene.manager->Process();
    scene.manager->Render();
    scene.ports.renderer.BeginScene();
  }
  double ms = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    for (int f = 0; f < kFrames; ++f) {
      scene.manager->Process();
      scene.manager->Render();
      scene.ports.renderer.BeginScene();
    }
    const double frameMs = (ThreadSeconds() - t0) * 1e3 / kFrames;
    ms += frameMs;
    state.SetIterationTime(frameMs * 1e-3);
  }
  ms /= double(state.iterations());
  state.counters["ms_per_frame"] = ms;
  state.counters["frame_share"] = ms / kFramePeriodMs;
}
BENCHMARK(GoalStrClipsFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
