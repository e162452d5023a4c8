// Entering a 400 x 400-cell map with 2,000 models spread over it (a third
// within 200 units of the start, the rest left to the model-loader thread):
// the world file, cell attributes and ground are inflated from an archive and
// the world builds its ground, quadtree and models; then the CPU time of one
// drawn frame of that map on the null (counting) render device. The raw read
// and inflate of the same archive entries is measured beside them. Models are
// boxes made by the benchmark's own builder: the model files' reading has its
// own benchmarks.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../tests/resource/FixtureArchive.h"
#include "3dlib/null/RenderSystemNull.h"
#include "3dlib/null/RendererNull.h"
#include "platform/MessageBox.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"
#include "resource/WorldRes.h"
#include "world/view/View.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"

namespace {

constexpr int kSide = 400;
constexpr int kModels = 2000;

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i)));
}
void PutF(std::string& s, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  Put32(s, bits);
}
void PutText(std::string& s, const std::string& text, size_t size) {
  std::string field = text.substr(0, size);
  field.resize(size, '\0');
  s += field;
}
float HeightAt(int x, int y) {
  return std::round(4.0f * (10.0f * std::sin(float(x) * 0.05f) + 5.0f * std::cos(float(y) * 0.07f))) / 4.0f;
}

std::string MakeGat() {
  std::string s = "OZAT";
  s.push_back(1);
  s.push_back(2);
  Put32(s, 2 * kSide);
  Put32(s, 2 * kSide);
  for (int y = 0; y < 2 * kSide; ++y)
    for (int x = 0; x < 2 * kSide; ++x) {
      for (int k = 0; k < 4; ++k) PutF(s, HeightAt(x / 2, y / 2));
      Put32(s, 0);
    }
  return s;
}

std::string MakeGnd() {
  std::string s = "OZGN";
  s.push_back(1);
  s.push_back(7);
  Put32(s, kSide);
  Put32(s, kSide);
  PutF(s, 10.0f);
  Put32(s, 1);
  Put32(s, 80);
  PutText(s, "ground.bmp", 80);
  const int lightmaps = 4096;
  Put32(s, lightmaps);
  Put32(s, 8);
  Put32(s, 8);
  Put32(s, 1);
  for (int i = 0; i < lightmaps; ++i)
    for (int b = 0; b < 256; ++b) s.push_back(char(b < 64 ? 200 : 100 + (i + b) % 50));
  Put32(s, kSide * kSide);
  for (int i = 0; i < kSide * kSide; ++i) {
    for (int k = 0; k < 4; ++k) PutF(s, float(k & 1));
    for (int k = 0; k < 4; ++k) PutF(s, float(k >> 1));
    s.push_back(0);
    s.push_back(0);
    s.push_back(char(i % lightmaps));
    s.push_back(char((i % lightmaps) >> 8));
    Put32(s, 0xFFFFFFFFu);
  }
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      PutF(s, HeightAt(x, y));
      PutF(s, HeightAt(x + 1, y));
      PutF(s, HeightAt(x, y + 1));
      PutF(s, HeightAt(x + 1, y + 1));
      Put32(s, uint32_t(y * kSide + x));
      Put32(s, 0xFFFFFFFFu);
      Put32(s, 0xFFFFFFFFu);
    }
  return s;
}

std::string MakeRsw() {
  std::string s = "OZSW";
  s.push_back(2);
  s.push_back(0);
  PutText(s, "", 40);
  PutText(s, "bench.gnd", 40);
  PutText(s, "bench.gat", 40);
  PutText(s, "", 40);
  PutF(s, 0.0f);    // water level
  Put32(s, 0);      // type
  PutF(s, 1.0f);    // wave height
  PutF(s, 2.0f);    // wave speed
  PutF(s, 50.0f);   // pitch
  Put32(s, 3);      // animation speed
  Put32(s, 45);     // light longitude
  Put32(s, 45);     // latitude
  for (int i = 0; i < 3; ++i) PutF(s, 1.0f);
  for (int i = 0; i < 3; ++i) PutF(s, 0.3f);
  PutF(s, 0.5f);
  const int32_t extent[4] = {-500, 500, -500, 500};
  for (int32_t e : extent) Put32(s, uint32_t(e));
  Put32(s, kModels);
  for (int i = 0; i < kModels; ++i) {
    Put32(s, 1);
    PutText(s, "m" + std::to_string(i), 40);
    Put32(s, 0);
    PutF(s, 1.0f);
    Put32(s, 0);
    PutText(s, "box.rsm", 80);
    PutText(s, "", 80);
    // A third near the centre, the rest anywhere on the 4000 x 4000 map.
    const float spread = i % 3 == 0 ? 150.0f : 1900.0f;
    PutF(s, spread * std::sin(float(i) * 1.7f));
    PutF(s, 0.0f);
    PutF(s, spread * std::cos(float(i) * 2.3f));
    for (int k = 0; k < 3; ++k) PutF(s, 0.0f);
    for (int k = 0; k < 3; ++k) PutF(s, 1.0f);
  }
  return s;
}

class BoxBuilder : public ModelBuilder {
 public:
  std::unique_ptr<C3dActor> BuildModel(const RSW_MODEL& record, const MapLight&, const C3dGround15*) override {
    auto model = std::make_unique<C3dActor>();
    model->box.center = record.position;
    model->box.halfExtent[0] = model->box.halfExtent[1] = model->box.halfExtent[2] = 5.0f;
    model->minY = record.position.y - 5;
    model->maxY = record.position.y + 5;
    return model;
  }
};

struct BenchMap {
  BenchMap() {
    char pattern[] = "/tmp/tirnavel-worldbench-XXXXXX";
    folder = mkdtemp(pattern);
    fixture::Archive archive;
    archive.entries = {{"data\\bench.rsw", MakeRsw()}, {"data\\bench.gat", MakeGat()}, {"data\\bench.gnd", MakeGnd()}};
    std::ofstream(folder + "/bench.ozm", std::ios::binary) << archive.Build();
    files.AddPak(folder + "/bench.ozm");
  }
  ~BenchMap() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  CFileMgr files;
};

BenchMap& TheMap() {
  static BenchMap map;
  return map;
}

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

void BM_RawReadAndInflate(benchmark::State& state) {
  BenchMap& map = TheMap();
  for (auto _ : state) {
    for (const char* name : {"data\\bench.rsw", "data\\bench.gat", "data\\bench.gnd"}) {
      uint32_t size = 0;
      uint8_t* bytes = map.files.LoadFile(name, &size, false);
      benchmark::DoNotOptimize(bytes);
      CFileMgr::FreeBuffer(bytes);
    }
  }
}
BENCHMARK(BM_RawReadAndInflate)->Unit(benchmark::kMillisecond);

void BM_EnterMap(benchmark::State& state) {
  BenchMap& map = TheMap();
  platform::RecordingMessageBoxSink boxes;
  BoxBuilder builder;
  NullPort port;
  StandInWorldServices services;
  ObjectSerials serials;
  CResMgr resources(map.files);
  for (auto _ : state) {
    resources.UnloadAll();
    CWorld world(WorldContext{&resources, &port, &services, &builder, ObjectContext{&serials}});
    world.LoadMap("bench.rsw", kSide, kSide);
    world.JoinModelLoader();
    world.Process();
    if (world.ModelCount() != kModels || !world.ground) {
      state.SkipWithError("the map did not load");
      break;
    }
    state.PauseTiming();
    world.UnloadMap();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EnterMap)->Unit(benchmark::kMillisecond);

void BM_DrawFrame(benchmark::State& state) {
  BenchMap& map = TheMap();
  platform::RecordingMessageBoxSink boxes;
  ScopedNullRenderer null(1024, 768);
  BoxBuilder builder;
  NullPort port;
  port.renderer = &*null;
  StandInWorldServices services;
  ObjectSerials serials;
  CResMgr resources(map.files);
  CWorld world(WorldContext{&resources, &port, &services, &builder, ObjectContext{&serials}});
  world.LoadMap("bench.rsw", kSide, kSide);
  world.JoinModelLoader();
  world.Process();
  CView view;
  view.SetWorld(&world);
  view.SetRenderer(&*null);
  view.ResetCamera();
  view.fixedCamera = true;
  view.Process();
  for (auto _ : state) {
    world.Process();
    world.ground->AnimateWater();
    view.Process();
    view.Render(&*null);
    null->ClearLists();
    null->CountFrame(1);
  }
  world.UnloadMap();
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
