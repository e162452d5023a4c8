// A window's worth of bitmap look-ups by name: the character-select window
// asks for some hundred bitmap names each time it is made, most of them the
// same names as the last time, a part of them pictures the game folder lacks.
// Every name is loaded (or found missing) before the timing starts: what is
// timed is CResMgr::Get on names it has seen, as a window being made again
// asks for them. Reports look-ups a second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../tests/resource/FixtureArchive.h"
#include "platform/MessageBox.h"
#include "resource/BitmapRes.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"

namespace {

// An 8 x 8 picture of 24 bits a pixel.
std::string SmallBitmap() {
  constexpr int kSide = 8, kRow = kSide * 3;
  std::string s = "BM";
  fixture::Put32(s, 54 + kRow * kSide);
  fixture::Put32(s, 0);
  fixture::Put32(s, 54);
  fixture::Put32(s, 40);
  fixture::Put32(s, kSide);
  fixture::Put32(s, kSide);
  s += std::string("\x01\x00\x18\x00", 4);
  for (int i = 0; i < 6; ++i) fixture::Put32(s, 0);
  for (int i = 0; i < kRow * kSide; ++i) s.push_back(char(i * 7));
  return s;
}

// The window's names as it asks for them (its own folder of art, mixed case),
// and the archive that holds the first 60 of them.
struct WindowArt {
  WindowArt() {
    char pattern[] = "/tmp/tirnavel-bench-XXXXXX";
    folder = mkdtemp(pattern);
    const std::string art = "유저인터페이스\\select_character_ver3\\";
    static const char* const kStems[] = {"img_slot2", "img_slot", "bt_info", "bt_gameStart", "bt_left",
                                         "bt_right",  "bt_close2", "btn_make", "btn_del",     "img_info"};
    static const char* const kLooks[] = {"_normal.bmp", "_over.bmp", "_press.bmp", "_off.bmp", "_on.bmp",
                                         "_lock.bmp",   "_a.BMP",    "_b.BMP",     ".bmp",     "_select0.bmp"};
    for (const char* stem : kStems)
      for (const char* look : kLooks) names.push_back(art + stem + look);
    fixture::Archive archive;
    const std::string picture = SmallBitmap();
    for (size_t i = 0; i < 60; ++i) archive.entries.push_back({"data\\texture\\" + names[i], picture});
    const std::string path = folder + "/art.ozm";
    std::ofstream(path, std::ios::binary) << archive.Build();
    files.AddPak(path);
  }
  ~WindowArt() {
    files.RemoveAll();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  std::vector<std::string> names;
  CFileMgr files;
};

void BM_WindowBitmapLookUps(benchmark::State& state) {
  WindowArt art;
  platform::RecordingMessageBoxSink boxes;
  CResMgr mgr(art.files);
  size_t found = 0;
  for (const std::string& name : art.names) found += mgr.GetAs<CBitmapRes>(name.c_str()) != nullptr;
  if (found != 60) {
    state.SkipWithError("the window's pictures did not load");
    return;
  }
  for (auto _ : state)
    for (const std::string& name : art.names) benchmark::DoNotOptimize(mgr.Get(name.c_str()));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(art.names.size()));
  state.counters["names"] = double(art.names.size());
}

BENCHMARK(BM_WindowBitmapLookUps)->Unit(benchmark::kMicrosecond);

}  // namespace
