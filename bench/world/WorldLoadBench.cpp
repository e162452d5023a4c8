// Entering a 400 x 400-cell map with 2,000 models spread over it (a third
// within 200 units of the start, the rest left to the model-loader thread):
// the world file, cell attributes and ground are inflated from an archive and
// the world builds its ground, quadtree and models; then the CPU time of one
// drawn frame of that map on the null (counting) render device, whose ground
// comes from its world mesh as on the GL back ends (the null device makes
// meshes and files their draws), and the first drawn frame, which makes that
// mesh. The raw read and inflate of the same archive entries is measured
// beside them.
//
// The goals load the map as the client does: its 40 kinds of model are read
// from their ".rsm" files and built by the client's model builder, and the
// ground's 16 textures and the models' 40 textures are read and decoded by
// the texture caches over the null render system. BM_EnterMap and
// BM_DrawFrame place boxes made by the benchmark's own builder (the ground
// and the world's own work alone).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "../../tests/resource/FixtureArchive.h"
#include "../../tests/resource/ModelTestSupport.h"
#include "3dlib/RenderObjects.h"
#include "3dlib/RendererSetup.h"
#include "3dlib/null/RenderSystemNull.h"
#include "3dlib/null/RendererNull.h"
#include "platform/MessageBox.h"
#include "resource/FileMgr.h"
#include "resource/GndRes.h"
#include "resource/ResMgr.h"
#include "resource/WorldRes.h"
#include "world/ground/Ground.h"
#include "world/view/Model.h"
#include "world/view/View.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"
#include "fakes/world/view/WorldPortsFakes.h"
#include "BenchFloor.h"

namespace {

// The client's model-loader thread is a std::thread too; no effects, scene or
// map video.
using BenchWorldServices = FakeBareWorldServices;

constexpr int kSide = 400;
constexpr int kModels = 2000;
// The files a map names: ground textures (256 x 256), model files and model
// textures (128 x 128, two to a model).
constexpr int kGroundTextures = 16;
constexpr int kModelKinds = 40;
constexpr int kModelTextures = 40;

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

std::string MakeGat(int side = kSide) {
  std::string s = "OZAT";
  s.push_back(1);
  s.push_back(2);
  Put32(s, 2 * side);
  Put32(s, 2 * side);
  for (int y = 0; y < 2 * side; ++y)
    for (int x = 0; x < 2 * side; ++x) {
      for (int k = 0; k < 4; ++k) PutF(s, HeightAt(x / 2, y / 2));
      Put32(s, 0);
    }
  return s;
}

std::string MakeGnd(int side = kSide) {
  std::string s = "OZGN";
  s.push_back(1);
  s.push_back(7);
  Put32(s, side);
  Put32(s, side);
  PutF(s, 10.0f);
  Put32(s, kGroundTextures);
  Put32(s, 80);
  for (int t = 0; t < kGroundTextures; ++t) PutText(s, "ground" + std::to_string(t) + ".bmp", 80);
  const int lightmaps = 4096;
  Put32(s, lightmaps);
  Put32(s, 8);
  Put32(s, 8);
  Put32(s, 1);
  for (int i = 0; i < lightmaps; ++i)
    for (int b = 0; b < 256; ++b) s.push_back(char(b < 64 ? 200 : 100 + (i + b) % 50));
  Put32(s, side * side);
  for (int i = 0; i < side * side; ++i) {
    for (int k = 0; k < 4; ++k) PutF(s, float(k & 1));
    for (int k = 0; k < 4; ++k) PutF(s, float(k >> 1));
    s.push_back(char(i % kGroundTextures));
    s.push_back(0);
    s.push_back(char(i % lightmaps));
    s.push_back(char((i % lightmaps) >> 8));
    Put32(s, 0xFFFFFFFFu);
  }
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      PutF(s, HeightAt(x, y));
      PutF(s, HeightAt(x + 1, y));
      PutF(s, HeightAt(x, y + 1));
      PutF(s, HeightAt(x + 1, y + 1));
      Put32(s, uint32_t(y * side + x));
      Put32(s, 0xFFFFFFFFu);
      Put32(s, 0xFFFFFFFFu);
    }
  return s;
}

std::string MakeRsw(const std::string& name = "bench", int models = kModels) {
  std::string s = "OZSW";
  s.push_back(2);
  s.push_back(0);
  PutText(s, "", 40);
  PutText(s, name + ".gnd", 40);
  PutText(s, name + ".gat", 40);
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
  Put32(s, uint32_t(models));
  for (int i = 0; i < models; ++i) {
    Put32(s, 1);
    PutText(s, std::string("m").append(std::to_string(i)), 40);
    Put32(s, 0);
    PutF(s, 1.0f);
    Put32(s, 0);
    PutText(s, "m" + std::to_string(i % kModelKinds) + ".rsm", 80);
    PutText(s, "trunk", 80);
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
  std::unique_ptr<C3dActor> BuildModel(const RSW_MODEL& record, const MapLight&, const C3dGround15*,
                                       const ModelVideoClipHook&) override {
    auto model = std::make_unique<C3dActor>();
    model->box.center = record.position;
    model->box.halfExtent[0] = model->box.halfExtent[1] = model->box.halfExtent[2] = 5.0f;
    model->minY = record.position.y - 5;
    model->maxY = record.position.y + 5;
    return model;
  }
};

// A model of one node: a 6 x 6 grid of points bent into a dome, 50
// triangles, half with each of its two textures.
std::string MakeModel(int kind) {
  modeltest::RsmModel m;
  m.textures = {"model" + std::to_string(kind % kModelTextures) + ".bmp",
                "model" + std::to_string((kind + 1) % kModelTextures) + ".bmp"};
  m.root = "trunk";
  modeltest::RsmNode node;
  node.name = "trunk";
  node.texRefs = {0, 1};
  constexpr int kGrid = 6;
  for (int y = 0; y < kGrid; ++y)
    for (int x = 0; x < kGrid; ++x) {
      const float fx = float(x) - 2.5f, fy = float(y) - 2.5f;
      node.vertices.push_back({2.0f * fx, -4.0f + 0.2f * (fx * fx + fy * fy), 2.0f * fy});
      node.texVerts.push_back({0xFFFFFFFFu, float(x) / (kGrid - 1), float(y) / (kGrid - 1)});
    }
  for (int y = 0; y + 1 < kGrid; ++y)
    for (int x = 0; x + 1 < kGrid; ++x) {
      const uint16_t a = uint16_t(y * kGrid + x), b = uint16_t(a + 1), c = uint16_t(a + kGrid), d = uint16_t(c + 1);
      modeltest::Face first, second;
      first.v = first.t = {a, b, c};
      second.v = second.t = {b, d, c};
      first.tex = second.tex = uint16_t((x + y) & 1);
      node.faces.push_back(first);
      node.faces.push_back(second);
    }
  m.nodes = {node};
  const std::vector<uint8_t> bytes = modeltest::MakeRsm(m);
  return std::string(bytes.begin(), bytes.end());
}

// A 24-bit image of size x size with a pattern of its own.
std::string MakeTexture(int size, int seed) {
  std::vector<uint32_t> pixels(size_t(size) * size);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | (uint32_t((i * 2654435761u) >> 8 ^ uint32_t(seed) * 40503u) & 0xFFFFFFu);
  const std::vector<uint8_t> bytes = restest::MakeBmp24(size, size, pixels);
  return std::string(bytes.begin(), bytes.end());
}

struct BenchMap {
  explicit BenchMap(const std::string& name = "bench", int side = kSide, int models = kModels) {
    char pattern[] = "/tmp/tirnavel-worldbench-XXXXXX";
    folder = mkdtemp(pattern);
    fixture::Archive archive;
    archive.entries = {{"data\\" + name + ".rsw", MakeRsw(name, models)},
                       {"data\\" + name + ".gat", MakeGat(side)},
                       {"data\\" + name + ".gnd", MakeGnd(side)}};
    for (int t = 0; t < kGroundTextures; ++t)
      archive.entries.push_back({"data\\texture\\ground" + std::to_string(t) + ".bmp", MakeTexture(256, t)});
    for (int k = 0; k < kModelKinds; ++k)
      archive.entries.push_back({"data\\model\\m" + std::to_string(k) + ".rsm", MakeModel(k)});
    for (int t = 0; t < kModelTextures; ++t)
      archive.entries.push_back({"data\\texture\\model" + std::to_string(t) + ".bmp", MakeTexture(128, 100 + t)});
    for (const auto& entry : archive.entries) {
      bytes += entry.data.size();
      names.push_back(entry.name);
    }
    std::ofstream(folder + "/" + name + ".ozm", std::ios::binary) << archive.Build();
    files.AddPak(folder + "/" + name + ".ozm");
  }
  ~BenchMap() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  size_t bytes = 0;  // the files' inflated bytes
  std::vector<std::string> names;  // every file of the map, in the archive's order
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
  BenchWorldServices services;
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

// The ground's build alone, from the 400 x 400 map's ground file read once:
// its surfaces, cells and corner colours, without textures (no renderer).
void BM_GroundBuild(benchmark::State& state) {
  BenchMap& map = TheMap();
  platform::RecordingMessageBoxSink boxes;
  CResMgr resources(map.files);
  const C3dWorldRes* world = resources.GetAs<C3dWorldRes>("bench.rsw");
  CGndRes* gnd = world ? resources.GetAs<CGndRes>(world->GroundFile().c_str()) : nullptr;
  if (!gnd) {
    state.SkipWithError("the ground file did not load");
    return;
  }
  MapLight light;
  light.direction = world->LightDirection();
  light.diffuse = world->Diffuse();
  light.ambient = world->Ambient();
  for (auto _ : state) {
    C3dGround15 ground(nullptr, &light);
    ground.Build(*gnd, light);
    benchmark::DoNotOptimize(ground.cells.data());
  }
}
BENCHMARK(BM_GroundBuild)->Unit(benchmark::kMillisecond);

// The benchmark map loaded on the null back end with its models, a fixed
// camera over it and one frame processed, then (warm) one frame drawn, which
// makes the ground's world mesh: what a drawn frame starts from.
// filing: whether the back end files each draw it is handed.
struct LoadedFrame {
  explicit LoadedFrame(BenchMap& map, bool filing = true, bool warm = true)
      : null(1024, 768), resources(map.files),
        world(WorldContext{&resources, &port, &services, &builder, ObjectContext{&serials}}) {
    null->SetFiling(filing);
    port.renderer = &*null;
    world.LoadMap("bench.rsw", kSide, kSide);
    world.JoinModelLoader();
    world.Process();
    view.SetWorld(&world);
    view.SetRenderer(&*null);
    view.ResetCamera();
    view.fixedCamera = true;
    view.Process();
    if (!warm) return;
    Queue();
    null->ClearLists();
    null->CountFrame(1);
  }
  ~LoadedFrame() { world.UnloadMap(); }
  // The world's and the view's step and the frame's lists queued.
  void Queue() {
    world.Process();
    world.ground->AnimateWater();
    view.Process();
    view.Render(&*null);
  }

  platform::RecordingMessageBoxSink boxes;
  ScopedNullRenderer null;
  BoxBuilder builder;
  NullPort port;
  BenchWorldServices services;
  ObjectSerials serials;
  CResMgr resources;
  CWorld world;
  CView view;
};

void BM_DrawFrame(benchmark::State& state) {
  LoadedFrame frame(TheMap());
  for (auto _ : state) {
    frame.Queue();
    frame.null->ClearLists();
    frame.null->CountFrame(1);
  }
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the queued lists rendered as the back end renders them
// each frame (sorted by texture and drawn one record at a time, counted on the
// null back end without filing each draw): what the ground's primitives cost
// beyond being queued.
void BM_DrawFrameRendered(benchmark::State& state) {
  LoadedFrame frame(TheMap(), false);
  const uint64_t drawsBefore = frame.null->Counts().draws;
  for (auto _ : state) {
    frame.Queue();
    frame.null->BeginScene();
    frame.null->CountFrame(1);
  }
  state.counters["draws_per_frame"] =
      double(frame.null->Counts().draws - drawsBefore) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_DrawFrameRendered)->Unit(benchmark::kMicrosecond);

// The first frame drawn after the map is loaded: the ground's world mesh is
// made from its faces then (the null back end keeps only its size).
void BM_FirstDrawnFrame(benchmark::State& state) {
  bool fromMesh = false;
  for (auto _ : state) {
    state.PauseTiming();
    auto frame = std::make_unique<LoadedFrame>(TheMap(), true, false);
    state.ResumeTiming();
    frame->Queue();
    state.PauseTiming();
    fromMesh = frame->world.ground->DrawsFromMesh();
    frame.reset();
    state.ResumeTiming();
  }
  if (!fromMesh) state.SkipWithError("the ground was not drawn from a mesh");
}
BENCHMARK(BM_FirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The goals: loading a map, and entering one, against their raw read and
// inflate. The reference is the floor of any client that shows a map: the
// three files' bytes taken out of the archive and inflated
// (CFileMgr::LoadFile, the same reads the world makes), nothing parsed or
// built. Both run in every iteration, timed in the process's CPU time (the
// model-loader thread's work counts; the machine is shared, so wall time is
// not used). The map's load is everything the world does until its models
// stand: LoadMap, the model loader joined, one Process.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Resident bytes (a /proc/self/status field in kB) and their peak since the
// last reset.
size_t StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, length, field) == 0) return size_t(std::strtoull(line.c_str() + length, nullptr, 10)) * 1024;
  return 0;
}

struct LoadTimes {
  double load = 0, raw = 0;
  int64_t runs = 0;
};

// The render side the client loads a map through: the null render system,
// the texture caches of images and of models reading through the resource
// manager, the resources' texture uploads, and the world's renderer port.
class ClientRenderSide {
 public:
  explicit ClientRenderSide(CResMgr& resources) : resources_(resources), objects(&resources) {
    if (Failed(objects.system.InitNull(1024, 768))) return;
    install_ = std::make_unique<RenderLayerInstallation>(objects, resources);
    ok = objects.MakeRenderer() != nullptr;
  }
  ~ClientRenderSide() {
    if (!install_) return;
    objects.DestroyRenderer();
    Empty();
    install_.reset();
    objects.system.Shutdown();
  }
  // Every texture and resource let go: the next load reads all its files.
  void Empty() {
    objects.textures.Clear();
    resources_.UnloadAll();
    objects.modelTextures.Clear();
  }

 private:
  CResMgr& resources_;

 public:
  RenderObjects objects;
  RenderLayerWorldRenderer port{objects};
  bool ok = false;

 private:
  std::unique_ptr<RenderLayerInstallation> install_;
};

// One load of the map with its reference; false when the map did not load.
// The reference reads and inflates every file of the map once (the world,
// attribute and ground files, the model files, the textures); the load is the
// client's: the world's LoadMap with the client's model builder over the
// render side, the model loader joined, one Process and the textures' uploads
// the first frame would run.
bool LoadOnce(BenchMap& map, const std::string& name, int side, int models, CResMgr& resources,
              ClientRenderSide& render, LoadTimes& times, double* iteration) {
  ResourceModelBuilder builder(resources, &render.port);
  BenchWorldServices services;
  ObjectSerials serials;
  render.Empty();
  const double t0 = ProcessSeconds();
  for (const std::string& file : map.names) {
    uint32_t size = 0;
    uint8_t* bytes = map.files.LoadFile(file, &size, false);
    benchmark::DoNotOptimize(bytes);
    CFileMgr::FreeBuffer(bytes);
  }
  const double t1 = ProcessSeconds();
  CWorld world(WorldContext{&resources, &render.port, &services, &builder, ObjectContext{&serials}});
  world.LoadMap((name + ".rsw").c_str(), side, side);
  world.JoinModelLoader();
  world.Process();
  render.objects.uploads.RunFrameUploads();
  const double t2 = ProcessSeconds();
  if (world.ModelCount() != models || !world.ground) return false;
  // Every texture was read and made: the ground's in the image cache, the models' in theirs.
  if (render.objects.textures.Count() < size_t(kGroundTextures) ||
      render.objects.modelTextures.GetCachedCount() < size_t(kModelTextures)) {
    std::fprintf(stderr, "textures made: %zu of the ground, %zu of the models\n", render.objects.textures.Count(),
                 render.objects.modelTextures.GetCachedCount());
    return false;
  }
  times.raw += t1 - t0;
  times.load += t2 - t1;
  ++times.runs;
  if (iteration) *iteration = t2 - t1;
  world.UnloadMap();
  render.Empty();
  return true;
}

void RunLoadGoal(benchmark::State& state, BenchMap& map, const std::string& name, int side, int models) {
  platform::RecordingMessageBoxSink boxes;
  CResMgr resources(map.files);
  ClientRenderSide render(resources);
  if (!render.ok) {
    state.SkipWithError("the null render system did not start");
    return;
  }
  // glibc moves its mmap threshold up to the largest block freed so far, so
  // that the peak would depend on what ran before (blocks above the threshold
  // are handed back at once, smaller ones stay in the heap): the threshold is
  // pinned at its starting value (128 KiB) for every load.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // The peak: what one load holds at its highest above what was resident
  // before it, from a heap handed back to the system.
  LoadTimes first;
  malloc_trim(0);
  const size_t before = StatusBytes("VmRSS:");
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  if (!LoadOnce(map, name, side, models, resources, render, first, nullptr)) {
    state.SkipWithError("the map did not load");
    return;
  }
  const size_t peak = StatusBytes("VmHWM:") - before;
  LoadTimes times;
  for (auto _ : state) {
    double iteration = 0;
    if (!LoadOnce(map, name, side, models, resources, render, times, &iteration)) {
      state.SkipWithError("the map did not load");
      return;
    }
    state.SetIterationTime(iteration);
  }
  state.counters["ratio"] = times.load / times.raw;
  testsupport::CheckFloor(state, times.load / times.raw, "ratio");
  state.counters["ms_load"] = times.load * 1e3 / double(times.runs);
  state.counters["ms_raw"] = times.raw * 1e3 / double(times.runs);
  state.counters["memory_ratio"] = double(peak) / double(map.bytes);
  state.counters["peak_mib"] = double(peak) / (1024.0 * 1024.0);
  state.counters["bytes_mib"] = double(map.bytes) / (1024.0 * 1024.0);
}

// A 512 x 512 ground (1024 x 1024 attribute cells) with 2,000 models: at
// most 2x its raw read and inflate, and a peak of at most 3x its bytes.
void GoalMapLoad(benchmark::State& state) {
  static BenchMap map("goal", 512, kModels);
  RunLoadGoal(state, map, "goal", 512, kModels);
}
BENCHMARK(GoalMapLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

// The 400 x 400 map with 2,000 models entered above: at most 5x.
void GoalEnterMap(benchmark::State& state) { RunLoadGoal(state, TheMap(), "bench", kSide, kModels); }
BENCHMARK(GoalEnterMap)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// The drawn frame's goal: the 400 x 400 map with its water and models, one
// frame queued and rendered on the null back end (not filing its draws) in at
// most 8 ms of the process's CPU time. The ground and its water come from
// their meshes; the draws a frame and the water quads drawn are counted.
void GoalDrawFrame(benchmark::State& state) {
  LoadedFrame frame(TheMap(), false);
  if (!frame.world.ground->DrawsFromMesh() || !frame.world.ground->DrawsWaterFromMesh()) {
    state.SkipWithError("the ground or its water is not drawn from a mesh");
    return;
  }
  const NullRenderCounts before = frame.null->Counts();
  double cpu = 0;
  uint64_t water = 0;
  for (auto _ : state) {
    const double t0 = ProcessSeconds();
    frame.Queue();
    water += frame.null->WaterQuadCount();
    frame.null->BeginScene();
    frame.null->CountFrame(1);
    const double t1 = ProcessSeconds();
    cpu += t1 - t0;
    state.SetIterationTime(t1 - t0);
  }
  const double frames = double(std::max<int64_t>(1, state.iterations()));
  state.counters["cpu_ms_per_frame"] = cpu * 1e3 / frames;
  state.counters["draws_per_frame"] = double(frame.null->Counts().draws - before.draws) / frames;
  state.counters["water_quads_per_frame"] = double(water) / frames;
  if (water == 0) state.SkipWithError("no water was drawn");
}
BENCHMARK(GoalDrawFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

}  // namespace
