// Archive speed: opening an archive of 100,000 entries (table inflate, parse,
// sort) and 1,000,000 name lookups (key build and binary search), plus whole
// entry loads through the file manager.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "platform/ByteWriter.h"
#include "resource/FileMgr.h"
#include "resource/VPak.h"
#include "resource/VPakWriter.h"

namespace {

constexpr int kEntries = 100000;

std::string EntryName(int i) {
  char name[96];
  // Korean folder name in CP949, mixed case as the data has it.
  std::snprintf(name, sizeof name, "data\\sprite\\\xB8\xF3\xBD\xBA\xC5\xCD\\Monster_%06d.SPR", i);
  return name;
}

// A folder of its own under /tmp, removed with everything in it when the
// process ends.
struct BenchFolder {
  BenchFolder() {
    char dirTemplate[] = "/tmp/tirnavel-bench-XXXXXX";
    const char* made = mkdtemp(dirTemplate);
    if (made) path = made;
  }
  ~BenchFolder() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// Writes an archive of kEntries small compressed entries once per process.
const std::string& ArchivePath() {
  static const BenchFolder folder;
  static const std::string path = [] {
    std::string file = folder.path + "/bench.ozm";
    std::vector<uint8_t> body;
    std::vector<VPAK_ENTRY> entries;
    entries.reserve(kEntries);
    // Every entry holds the same 220 bytes, compressed once.
    const std::string data = "sprite data of an entry" + std::string(197, 'p');
    std::vector<uint8_t> packed;
    vpak_codec::Compress(reinterpret_cast<const uint8_t*>(data.data()), data.size(), packed);
    for (int i = 0; i < kEntries; ++i) {
      VPAK_ENTRY e;
      e.key.Set(EntryName(i));
      e.packedSize = e.storedSize = static_cast<uint32_t>(packed.size());
      e.realSize = static_cast<uint32_t>(data.size());
      e.flags = kVPakCompressed;
      e.offset = static_cast<uint32_t>(body.size());
      body.insert(body.end(), packed.begin(), packed.end());
      entries.push_back(e);
    }
    std::vector<uint8_t> table = myVPack::BuildTableBlock(entries);
    std::vector<uint8_t> packedTable;
    vpak_codec::Compress(table.data(), table.size(), packedTable);
    std::vector<uint8_t> out;
    platform::ByteWriter w(out);
    w.Bytes(kVPakMagic, sizeof kVPakMagic);
    w.Fill(30 - sizeof kVPakMagic);
    w.U32(static_cast<uint32_t>(body.size()));
    w.U32(0);
    w.U32(kEntries + 7);
    w.U32(0x200);
    w.Bytes(body);
    w.U32(static_cast<uint32_t>(packedTable.size()));
    w.U32(static_cast<uint32_t>(table.size()));
    w.Bytes(packedTable);
    FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
    return file;
  }();
  return path;
}

void BM_OpenArchive100k(benchmark::State& state) {
  const std::string& path = ArchivePath();
  for (auto _ : state) {
    CMemMapFile file;
    CVPak pak;
    file.Open(path);
    if (!pak.Open(&file) || pak.Count() != kEntries) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(pak.Entries().data());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_OpenArchive100k)->Unit(benchmark::kMillisecond);

void BM_Lookup1M(benchmark::State& state) {
  CMemMapFile file;
  CVPak pak;
  file.Open(ArchivePath());
  if (!pak.Open(&file)) {
    state.SkipWithError("open failed");
    return;
  }
  // Names as callers pass them: other case, one in ten missing.
  std::vector<std::string> names;
  for (int i = 0; i < 4096; ++i) {
    int n = (i * 7919) % kEntries;
    std::string name = EntryName(n);
    if (i % 10 == 0) name += "x";
    for (char& c : name)
      if (c >= 'a' && c <= 'z' && (n & 1)) c = static_cast<char>(c - 'a' + 'A');
    names.push_back(name);
  }
  int64_t found = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000000; ++i) {
      VPAK_ENTRY e;
      found += pak.Find(names[i & 4095], &e);
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_Lookup1M)->Unit(benchmark::kMillisecond);

void BM_LoadFileFromArchive(benchmark::State& state) {
  CFileMgr mgr;
  mgr.AddPak(ArchivePath());
  int i = 0;
  int64_t bytesRead = 0;
  for (auto _ : state) {
    uint32_t size = 0;
    uint8_t* b = mgr.LoadFile(EntryName((i++ * 7919) % kEntries), &size, false);
    if (!b) state.SkipWithError("load failed");
    bytesRead += size;
    CFileMgr::FreeBuffer(b);
  }
  state.SetBytesProcessed(bytesRead);
}
BENCHMARK(BM_LoadFileFromArchive);

}  // namespace
