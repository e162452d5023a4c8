// Loading a 400 x 400-cell map from an archive: the cell attribute file
// (160,000 cells, 3.2 MB) and the ground file (160,000 cells, 180,000 surfaces,
// 40,000 lightmaps, about 22 MB) are inflated from the archive and read
// through CResMgr::Get each iteration. Reports MB/s of file bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../tests/resource/FixtureArchive.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "resource/AttrRes.h"
#include "resource/FileMgr.h"
#include "resource/GndRes.h"
#include "resource/ResMgr.h"

namespace {

// The map generators and the width check in LoadMap share this side, so files and expectations
// change together.
constexpr int kSide = 400;
// One surface for each of the 160,000 cells plus one for each eighth cell: 160,000 + 20,000.
// MakeGnd hands out surface indices up to this sum, so a larger kSide needs a larger count.
constexpr int kSurfaces = 180000;
constexpr int kLightmaps = 40000;

// Writes the least significant byte first whatever the host's byte order: 400 (0x190) becomes 90
// 01 00 00.
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i)));
}
void PutF(std::string& s, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  Put32(s, bits);
}

// Rolling hills, as ground heights are, in steps of a quarter unit.
float HeightAt(int x, int y) {
  // Cells that meet compute their shared corners from the same arguments, so the heights agree
  // there. Scaling by 4 before rounding gives the quarter steps: 7.3 becomes 29.2, then 29, then
  // 7.25.
  return std::round(4.0f * (20.0f * std::sin(float(x) * 0.05f) + 15.0f * std::cos(float(y) * 0.07f))) / 4.0f;
}

std::string MakeGat() {
  std::string s = "OZAT";
  s.push_back(1);
  s.push_back(2);
  Put32(s, kSide);
  Put32(s, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      PutF(s, HeightAt(x, y));
      PutF(s, HeightAt(x + 1, y));
      PutF(s, HeightAt(x, y + 1));
      PutF(s, HeightAt(x + 1, y + 1));
      Put32(s, (x * 7 + y * 13) % 23 == 0 ? 1 : 0);
    }
  return s;
}

std::string MakeGnd() {
  std::string s = "OZGN";
  s.push_back(1);
  s.push_back(8);
  Put32(s, kSide);
  Put32(s, kSide);
  PutF(s, 10.0f);
  Put32(s, 40);
  Put32(s, 80);
  for (int i = 0; i < 40; ++i) {
    std::string name = "\xC0\xAF\xC0\xFA\\ground\\tile_" + std::to_string(i) + ".bmp";
    // Zeros fill the name, at most 23 bytes long, up to the record length of 80 written before the
    // loop.
    name.resize(80, '\0');
    s += name;
  }
  Put32(s, kLightmaps);
  Put32(s, 8);
  Put32(s, 8);
  Put32(s, 1);
  // 256 bytes a lightmap: 64 (8 x 8) in the range 160 to 223, then 192 (8 x 8 x 3) in the range 90
  // to 129.
  for (int i = 0; i < kLightmaps; ++i)
    for (int b = 0; b < 256; ++b) s.push_back(char(b < 64 ? 160 + (i + b) % 64 : 90 + (i * 3 + b) % 40));
  Put32(s, kSurfaces);
  for (int i = 0; i < kSurfaces; ++i) {
    // Each surface covers a quarter-by-quarter piece of its texture, chosen by i. For i = 6
    // (column 2, row 1) the first four values are 0.5, 0.75, 0.5, 0.75 and the next four 0.25,
    // 0.25, 0.5, 0.5.
    for (int k = 0; k < 4; ++k) PutF(s, float(k & 1) * 0.25f + float(i % 4) * 0.25f);
    for (int k = 0; k < 4; ++k) PutF(s, float(k >> 1) * 0.25f + float((i / 4) % 4) * 0.25f);
    s.push_back(char(i % 40));
    s.push_back(0);
    // The lightmap index takes two bytes, low one first; the largest, 39,999 (0x9C3F), still fits.
    s.push_back(char(i % kLightmaps));
    s.push_back(char((i % kLightmaps) >> 8));
    Put32(s, 0xFFFFFFFFu);
  }
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      PutF(s, HeightAt(x, y));
      PutF(s, HeightAt(x + 1, y));
      PutF(s, HeightAt(x, y + 1));
      PutF(s, HeightAt(x + 1, y + 1));
      int cell = y * kSide + x;
      Put32(s, uint32_t(cell));
      // Each eighth cell takes an extra surface after the first 160,000: cell 159,992 gets
      // 179,999, the last in the table.
      Put32(s, cell % 8 == 0 ? uint32_t(kSide * kSide + cell / 8) : 0xFFFFFFFFu);
      Put32(s, 0xFFFFFFFFu);
    }
  // Water: one level per 8 x 8 cells.
  PutF(s, 1.0f);
  Put32(s, 0);
  PutF(s, 1.0f);
  PutF(s, 2.0f);
  PutF(s, 50.0f);
  Put32(s, 3);
  Put32(s, kSide / 8);
  Put32(s, kSide / 8);
  for (int i = 0; i < (kSide / 8) * (kSide / 8); ++i) PutF(s, 1.0f);
  return s;
}

struct MapGame {
  MapGame() {
    char pattern[] = "/tmp/tirnavel-mapbench-XXXXXX";
    folder = mkdtemp(pattern);
    gat = MakeGat();
    gnd = MakeGnd();
    fixture::Archive archive;
    archive.entries = {{"data\\maps\\mapbench.gat", gat}, {"data\\maps\\mapbench.gnd", gnd}};
    // The temporary stream closes at the end of this statement, so the archive is complete on disk
    // before AddPak gets its path.
    std::ofstream(folder + "/maps.ozm", std::ios::binary) << archive.Build();
    files.AddPak(folder + "/maps.ozm");
  }
  ~MapGame() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder, gat, gnd;
  CFileMgr files;
};

// Built on the first call and shared by the three benchmarks, so the files are generated once,
// before LoadMap's timed loop.
MapGame& TheMap() {
  static MapGame game;
  return game;
}

void LoadMap(benchmark::State& state, bool withGat, bool withGnd) {
  MapGame& game = TheMap();
  platform::RecordingMessageBoxSink boxes;
  CResMgr mgr(game.files);
  for (auto _ : state) {
    // Drops the previous iteration's resources so that Get has to load again; that release is part
    // of the measured time.
    mgr.UnloadAll();
    if (withGat) {
      auto* attr = mgr.GetAs<C3dAttr>("maps\\mapbench.gat");
      if (!attr || attr->Width() != kSide) {
        state.SkipWithError("gat load failed");
        // SkipWithError does not leave the loop by itself, so the break is needed to keep a null
        // attr from being used.
        break;
      }
      benchmark::DoNotOptimize(attr->GetHeight(12.5f, -40.0f));
    }
    if (withGnd) {
      auto* gnd = mgr.GetAs<CGndRes>("maps\\mapbench.gnd");
      GND_CUBE cube;
      // Asks for the last cell, (399, 399); cube is read only after GetCube has reported success.
      if (!gnd || !gnd->GetCube(kSide - 1, kSide - 1, cube)) {
        state.SkipWithError("gnd load failed");
        break;
      }
      benchmark::DoNotOptimize(cube.h[3]);
    }
  }
  mgr.UnloadAll();
  // Counts the files' sizes before compression: 3,200,014 bytes for the gat and 21,933,278 for the
  // gnd.
  size_t bytes = (withGat ? game.gat.size() : 0) + (withGnd ? game.gnd.size() : 0);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.counters["cells"] = kSide * kSide;
}

void BM_MapGatAndGndFromArchive(benchmark::State& state) { LoadMap(state, true, true); }
void BM_MapGatFromArchive(benchmark::State& state) { LoadMap(state, true, false); }
void BM_MapGndFromArchive(benchmark::State& state) { LoadMap(state, false, true); }

BENCHMARK(BM_MapGatAndGndFromArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapGatFromArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapGndFromArchive)->Unit(benchmark::kMillisecond);

}  // namespace
