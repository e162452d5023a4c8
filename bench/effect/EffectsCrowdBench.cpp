// A crowded battle on the null back end: 200 live effects of mixed classes
// drawing about 2,000 primitives (quads) a frame. Each frame is what the game asks of
// the effect manager: the logic step (Process), thrown effects that ended
// started again by others (as a battle keeps throwing), and the drawn frame
// (Render, then the null back end's scene, which counts the draws).
//
// GoalEffectsCrowd: the frame costs at most 1 ms of CPU ("ms_per_frame",
// the thread's CPU time: the machine is shared). The same frame is also
// reported for each class family alone, with the same number of its effects
// as in the crowd: "ms_str" (".str" clips), "ms_acid_throw" (the acid throw).
// Further families join the crowd and get their own counter as they land.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BenchEffectPorts.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "effect/particles/ParticlePools.h"

namespace {

using benchfx::BenchPorts;
using benchfx::kOwners;

constexpr int kClipLayers = 9;  // quads of one ".str" clip frame
constexpr int kStrEffects = 160;
constexpr int kThrows = 40;
constexpr int32_t kThrowTypes[4] = {2206, 2214, 2222, 2230};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Battle {
  Battle(int strEffects, int throws) : ports(kClipLayers), throws_(throws) {
    context.owners = &ports;
    context.scene = &ports;
    context.audio = &ports;
    context.settings = &ports;
    context.assets = &ports;
    context.random = &ports;
    pools = CEffectMemoryMgr::Create(context);
    manager = CEffectMgr::Create(context);
    for (int i = 0; i < strEffects; ++i) {
      // 204: a plain clip; the looping flag keeps every effect alive.
      CEffect* e = manager->LaunchEffect(1000 + i % kOwners, 204, 0, 0, 0, 0, -1, false, 0);
      if (e) e->SetRepeatCount(1 << 30);
    }
    strCount_ = manager->RunningCount();
    Throw();
  }

  // Keeps the throws in the air: one ended, another starts, owner and target
  // taken in turn from the crowd.
  void Throw() {
    while (manager->RunningCount() < strCount_ + size_t(throws_)) {
      const int owner = 1000 + (next_ * 7) % kOwners, target = 1000 + (next_ * 11 + 3) % kOwners;
      if (!manager->LaunchEffect(owner, kThrowTypes[next_ % 4], 0, 0, 0, target, 0, false, 0)) {
        failed = true;
        return;
      }
      ++next_;
    }
  }

  void Frame() {
    manager->Process();
    Throw();
    manager->Render();
    ports.renderer.BeginScene();
  }

  BenchPorts ports;
  EffectContext context;
  std::unique_ptr<CEffectMemoryMgr> pools;
  std::unique_ptr<CEffectMgr> manager;
  bool failed = false;

 private:
  int throws_;
  size_t strCount_ = 0;
  int next_ = 0;
};

// CPU time of one frame of the battle, and the primitives it draws.
struct FrameCost {
  double ms = 0;
  double primitives = 0;
  double draws = 0;
  size_t live = 0;
  bool failed = false;
};

FrameCost Measure(int strEffects, int throws, int frames) {
  Battle battle(strEffects, throws);
  for (int warm = 0; warm < 30; ++warm) battle.Frame();  // throws in flight and landing
  const NullRenderCounts before = battle.ports.renderer.Counts();
  const double t0 = ThreadSeconds();
  for (int f = 0; f < frames; ++f) battle.Frame();
  const double t1 = ThreadSeconds();
  const NullRenderCounts& after = battle.ports.renderer.Counts();
  FrameCost cost;
  cost.ms = (t1 - t0) * 1e3 / frames;
  cost.primitives = double(after.primitives - before.primitives) / frames;
  cost.draws = double(after.draws - before.draws) / frames;
  cost.live = battle.manager->RunningCount();
  cost.failed = battle.failed;
  return cost;
}

void GoalEffectsCrowd(benchmark::State& state) {
  constexpr int kFrames = 200;
  double crowd = 0, str = 0, acid = 0, primitives = 0, draws = 0;
  size_t live = 0;
  bool failed = false;
  for (auto _ : state) {
    const FrameCost all = Measure(kStrEffects, kThrows, kFrames);
    const FrameCost clips = Measure(kStrEffects, 0, kFrames);
    const FrameCost thrown = Measure(0, kThrows, kFrames);
    crowd += all.ms;
    str += clips.ms;
    acid += thrown.ms;
    primitives = all.primitives;
    draws = all.draws;
    live = all.live;
    failed |= all.failed || thrown.failed;
    state.SetIterationTime(all.ms * 1e-3);
  }
  if (failed) state.SkipWithError("a throw did not start");
  const double n = double(state.iterations());
  state.counters["ms_per_frame"] = crowd / n;
  state.counters["ms_str"] = str / n;
  state.counters["ms_acid_throw"] = acid / n;
  // Every effect primitive here is one quad, drawn by one draw of two triangles.
  state.counters["primitives"] = draws;
  state.counters["triangles"] = primitives;
  state.counters["live_effects"] = double(live);
}
BENCHMARK(GoalEffectsCrowd)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
