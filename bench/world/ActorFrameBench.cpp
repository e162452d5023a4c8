// 1,000 actors walking on a 400 x 400-cell open map: one logic frame of
// theirs (state machine, path walking, animation) and one drawn frame of
// theirs (their shadows and sprites turned into quads on the null, counting
// render device). Each actor's sprite has two clips.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "WalkerWorld.h"
#include "3dlib/null/RendererNull.h"
#include "platform/Clock.h"
#include "resource/AttrRes.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorPorts.h"
#include "world/ground/CellSpace.h"
#include "world/view/View.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"
#include "fakes/world/actors/ActorPortsFakes.h"

namespace {

constexpr int kSize = 400;
constexpr int kActors = 1000;

std::unique_ptr<C3dAttr> OpenGrid() { return benchworld::OpenGrid(kSize); }
using Sprites = benchworld::WalkerSprites;

// Each texture request gets null, so only the renderer pointer matters here; it starts null, and
// Scene has to set it before anything draws.
class NullPort : public WorldRenderer {
 public:
  CRenderer* Renderer() override { return renderer; }
  CTexture* GetTexture(const char*) override { return nullptr; }
  CTexture* CreateTexture(int, int, const uint32_t*) override { return nullptr; }
  void DeleteTexture(CTexture*) override {}
  CTexture* ModelTextureOf(ModelTexture*) override { return nullptr; }
  void PurgeTextures() override {}
  CRenderer* renderer = nullptr;
};

class BenchClient : public FakeActorClient {
 public:
  // Walks, path start times and this server time read one clock, so they move on only when a
  // benchmark advances the fake one.
  uint32_t ServerTime() const override { return platform::GetTickMs(); }
  uint32_t PlayerAccountId() const override { return 1; }
};

class BenchMode : public FakeActorMode {
 public:
  void SendModeMsg(int32_t, intptr_t, intptr_t, intptr_t) override {}
  void AddPickBox(const PickBox&) override { ++picks; }
  int picks = 0;
};

class Walker : public CGameActor {
 public:
  using CGameActor::CGameActor;
  // The result of ProcessState is kept aside and returned unchanged, so starting a new leg never
  // alters it. If SetPath fails, the state stays 0 and the next call tries again.
  bool OnProcess() override {
    const bool keep = ProcessState();
    if (state == 0) {
      // Walk on: a new leg of 20 cells east or west.
      const CellPos cell = CellSpace(Context().world->attr).WorldToCell(pos.x, pos.z);
      pathTime = platform::GetTickMs();
      // The turn at the middle keeps walkers on the map: from column 200 the goal is 220, and from
      // 220 it is 200 again.
      const int to = cell.x > kSize / 2 ? cell.x - 20 : cell.x + 20;
      if (SetPath(cell.x, cell.y, 8, 8, to, cell.y, 150)) ChangeState(1, 0);
    }
    PlayFrameSounds();
    return keep;
  }
};

// Member order matters: scoped takes the address of clock, so clock comes first, and world comes
// last so that it is destroyed before the grid, view and services it points to.
struct Scene {
  Scene() : scoped(&clock) {
    // Static, so the sprites are set up once and shared by every Scene, however often the
    // benchmark functions are run.
    static Sprites sprites;
    renderer.SetSize(1024, 768);
    port.renderer = &renderer;
    services.renderer = &port;
    services.client = &client;
    services.mode = &mode;
    ObjectContext objects{&serials, &sprites.resources, nullptr, nullptr, &view, &services};
    world = std::make_unique<CWorld>(WorldContext{nullptr, nullptr, nullptr, nullptr, objects});
    world->attr = grid.get();
    view.SetWorld(world.get());
    view.SetRenderer(&renderer);
    view.ResetCamera();
    view.targetDistance = view.distance = 600.0f;
    view.Process();
    const CellSpace cells(grid.get());
    for (int i = 0; i < kActors; ++i) {
      auto actor = std::make_unique<Walker>(world->ObjectsContext());
      actor->gid = 10000 + i;
      actor->job = 1002;
      actor->SetActRes("walker.act");
      actor->SetSprRes("walker.spr");
      // Spread over the 100 x 100 cells around the centre, the camera's view.
      const int cx = kSize / 2 - 50 + (i * 37) % 100, cy = kSize / 2 - 50 + (i * 91) % 100;
      // Both offsets depend only on i modulo 100, so the actors share 100 distinct cells, ten on
      // each: i = 0 and i = 100 both give (150, 150), i = 1 gives (187, 241).
      const WorldPoint p = cells.CellToWorld(cx, cy);
      actor->pos = {p.x, 0.0f, p.z};
      actor->lastServerTime = platform::GetTickMs();
      // State 0 is what OnProcess looks for to start a first leg.
      actor->ChangeState(0, 0);
      world->AddActor(std::move(actor));
    }
  }
  ~Scene() {
    world->ClearObjects();
    world->attr = nullptr;
  }
  platform::FakeClock clock;
  platform::ScopedClock scoped;
  CRendererNull renderer;
  NullPort port;
  BenchClient client;
  BenchMode mode;
  ActorServices services;
  ObjectSerials serials;
  CView view;
  std::unique_ptr<C3dAttr> grid = OpenGrid();
  std::unique_ptr<CWorld> world;
};

void BM_ActorsLogicFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.clock.Advance(16);
    scene.world->Process();
  }
  state.SetItemsProcessed(state.iterations() * kActors);
}
BENCHMARK(BM_ActorsLogicFrame)->Unit(benchmark::kMicrosecond);

void BM_ActorsDrawnFrame(benchmark::State& state) {
  Scene scene;
  // Ten steps, 160 ms of fake time, get the walks going before timing; the timed loop never
  // advances the clock.
  for (int k = 0; k < 10; ++k) {
    scene.clock.Advance(16);
    scene.world->Process();
  }
  size_t quads = 0;
  for (auto _ : state) {
    for (CGameObject* object : scene.world->objects) object->Render(scene.view.view);
    // Restarted on each pass, so the counter reports the last frame's quads and not a sum.
    quads = 0;
    for (int l = 1; l <= CRenderer::kListCount; ++l) quads += scene.renderer.List(static_cast<RenderList>(l)).Size();
    // Without this the lists would keep growing from one iteration to the next, and so would the
    // count.
    scene.renderer.ClearLists();
  }
  state.counters["quads"] = static_cast<double>(quads);
  // Unlike quads, picks adds up over the whole run, so it is divided by the iterations.
  state.counters["picks"] = benchmark::Counter(scene.mode.picks, benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * kActors);
}
BENCHMARK(BM_ActorsDrawnFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
