// A crowd of walking actors whose health-state bits (curse, silence and bit
// 0x20) each make three message sprites that follow them: one logic step of
// the world (the actors' walks and every sprite's owner look-up and
// placement) with 1,000, 3,000 and 10,000 actors.
//
// GoalMsgEffectCrowd: how the step grows from 1,000 to 10,000 actors against
// its floor, a visit of every object of the same world (one virtual call
// each): "growth" is the step's growth over the floor's. The objects of ten
// thousand actors and their sprites (some 50 MB) no longer fit the caches, so
// any pass over them costs more per object there (the floor's own growth is
// "floor_growth", the step's "step_growth"); a step that grows linearly grows
// as its floor (growth near 1), one that looks each sprite's owner up by
// walking the actors grows tenfold more. And the step at 3,000 actors fits a
// frame of 60 a second ("ms_3000" <= 16.7).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "WalkerWorld.h"
#include "platform/Clock.h"
#include "resource/AttrRes.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorPorts.h"
#include "world/ground/CellSpace.h"
#include "world/sprites/MsgEffect.h"
#include "world/view/World.h"
#include "fakes/world/actors/ActorPortsFakes.h"
#include "fakes/world/actors/ActorVisualPortsFakes.h"

namespace {

constexpr int kSize = 400;
// The health-state bits that show the curse, silence and 0x20 marks.
constexpr uint32_t kMarkedHealth = 0x2 | 0x4 | 0x20;

std::unique_ptr<C3dAttr> OpenGrid() { return benchworld::OpenGrid(kSize); }
using Sprites = benchworld::WalkerSprites;

class BenchClient : public FakeActorClient {
 public:
  uint32_t ServerTime() const override { return platform::GetTickMs(); }
  uint32_t PlayerAccountId() const override { return 1; }
};

class BenchMode : public FakeActorMode {
 public:
  void SendModeMsg(int32_t, intptr_t, intptr_t, intptr_t) override {}
};

// Message sprites made as the game mode makes them: listed in the world,
// told their owner and kind, then set up at the owner's position.
class BenchVisuals : public FakeActorVisuals {
 public:
  CRenderObject* MakeMsgEffect(int kind, C3dVector* position, uint32_t ownerId, uint8_t flag) override {
    if (!world) return nullptr;
    auto made = std::make_unique<CMsgEffect>(world->ObjectsContext());
    CMsgEffect* raw = made.get();
    world->AddObject(std::move(made));
    // The kinds of the three marks and the placement each has.
    const int type = kind == 6 ? 7 : kind == 9 ? 10 : kind == 10 ? 11 : 1;
    raw->SendMsg(nullptr, ActorMsg::SetOwner, ownerId, type, flag, 0);
    MsgEffectNames names{"walker.spr", "walker.act"};
    raw->SendMsg(nullptr, ActorMsg::SetUp, RecordParam(position), RecordParam(&names), 0, 0);
    raw->isDisplayed = flag;
    ++made_;
    return raw;
  }
  CWorld* world = nullptr;
  int made_ = 0;
};

class Walker : public CGameActor {
 public:
  using CGameActor::CGameActor;
  bool OnProcess() override {
    const bool keep = ProcessState();
    if (state == 0) {
      const CellPos cell = CellSpace(Context().world->attr).WorldToCell(pos.x, pos.z);
      pathTime = platform::GetTickMs();
      const int to = cell.x > kSize / 2 ? cell.x - 20 : cell.x + 20;
      if (SetPath(cell.x, cell.y, 8, 8, to, cell.y, 150)) ChangeState(1, 0);
    }
    return keep;
  }
};

struct Crowd {
  explicit Crowd(int count) : scoped(&clock) {
    static Sprites sprites;
    services.client = &client;
    services.mode = &mode;
    services.visuals = &visuals;
    ObjectContext objects{&serials, &sprites.resources, nullptr, nullptr, nullptr, &services};
    world = std::make_unique<CWorld>(WorldContext{nullptr, nullptr, nullptr, nullptr, objects});
    world->attr = grid.get();
    visuals.world = world.get();
    const CellSpace cells(grid.get());
    for (int i = 0; i < count; ++i) {
      auto actor = std::make_unique<Walker>(world->ObjectsContext());
      actor->gid = 100000 + i;
      actor->job = 1002;
      actor->SetActRes("walker.act");
      actor->SetSprRes("walker.spr");
      const int cx = kSize / 2 - 100 + (i * 37) % 200, cy = kSize / 2 - 100 + (i * 91) % 200;
      const WorldPoint p = cells.CellToWorld(cx, cy);
      actor->pos = {p.x, 0.0f, p.z};
      actor->lastServerTime = platform::GetTickMs();
      actor->ChangeState(0, 0);
      CGameActor* listed = world->AddActor(std::move(actor));
      listed->SetOptions(0, 0, kMarkedHealth, 0);
    }
    marks = visuals.made_;
    // The walks start and the marks settle.
    for (int k = 0; k < 3; ++k) Step();
  }
  ~Crowd() {
    world->ClearObjects();
    world->attr = nullptr;
  }
  void Step() {
    clock.Advance(16);
    world->Process();
  }
  platform::FakeClock clock;
  platform::ScopedClock scoped;
  BenchClient client;
  BenchMode mode;
  BenchVisuals visuals;
  ActorServices services;
  ObjectSerials serials;
  std::unique_ptr<C3dAttr> grid = OpenGrid();
  std::unique_ptr<CWorld> world;
  int marks = 0;
};

void BM_MsgEffectCrowdStep(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) crowd.Step();
  state.counters["marks"] = crowd.marks;
  state.counters["objects"] = static_cast<double>(crowd.world->objects.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MsgEffectCrowdStep)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The median of a number of runs of a pass, in milliseconds.
template <class F>
double MedianMs(int runs, F pass) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return ms[ms.size() / 2];
}

// The step and its floor, in the same world, taken in turns.
struct Timing {
  double stepMs = 0, floorMs = 0;
  int marks = 0;
};

Timing TimeCrowd(int count, int runs) {
  Crowd crowd(count);
  Timing t;
  t.marks = crowd.marks;
  uint64_t seen = 0;
  t.stepMs = MedianMs(runs, [&] { crowd.Step(); });
  t.floorMs = MedianMs(runs, [&] {
    for (CGameObject* object : crowd.world->objects) seen += static_cast<uint64_t>(object->GetDirection(0.0f));
    benchmark::DoNotOptimize(seen);
  });
  return t;
}

void GoalMsgEffectCrowd(benchmark::State& state) {
  Timing small, middle, large;
  for (auto _ : state) {
    small = TimeCrowd(1000, 40);
    middle = TimeCrowd(3000, 20);
    large = TimeCrowd(10000, 10);
  }
  if (middle.marks < 3 * 3000) state.SkipWithError("the health-state bits made no marks");
  const double stepGrowth = (large.stepMs / 10000.0) / (small.stepMs / 1000.0);
  const double floorGrowth = (large.floorMs / 10000.0) / (small.floorMs / 1000.0);
  // No floor check here: growth compares how two costs grow with the crowd,
  // not the costs themselves, and a step with a fixed part at 1,000 actors
  // grows less than a floor without one.
  state.counters["growth"] = stepGrowth / floorGrowth;
  state.counters["step_growth"] = stepGrowth;
  state.counters["floor_growth"] = floorGrowth;
  state.counters["ms_1000"] = small.stepMs;
  state.counters["ms_3000"] = middle.stepMs;
  state.counters["ms_10000"] = large.stepMs;
  state.counters["marks_3000"] = middle.marks;
}
BENCHMARK(GoalMsgEffectCrowd)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
