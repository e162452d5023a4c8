// Archive speed: opening an archive of 100,000 entries (table inflate, parse,
// sort) and 1,000,000 name lookups (key build and binary search), plus whole
// entry loads through the file manager, and the entry-read goal.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>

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
#include "BenchFloor.h"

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

// The bytes of an archive holding the given compressed entries (all flagged
// compressed), with its table.
std::vector<uint8_t> BuildArchive(const std::vector<std::string>& names, const std::vector<std::vector<uint8_t>>& packed,
                                  const std::vector<uint32_t>& realSizes, const std::vector<size_t>& which) {
  std::vector<uint8_t> body;
  std::vector<VPAK_ENTRY> entries;
  entries.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const std::vector<uint8_t>& bytes = packed[which[i]];
    VPAK_ENTRY e;
    e.key.Set(names[i]);
    e.packedSize = e.storedSize = static_cast<uint32_t>(bytes.size());
    e.realSize = realSizes[which[i]];
    e.flags = kVPakCompressed;
    e.offset = static_cast<uint32_t>(body.size());
    body.insert(body.end(), bytes.begin(), bytes.end());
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
  w.U32(static_cast<uint32_t>(names.size() + 7));
  w.U32(0x200);
  w.Bytes(body);
  w.U32(static_cast<uint32_t>(packedTable.size()));
  w.U32(static_cast<uint32_t>(table.size()));
  w.Bytes(packedTable);
  return out;
}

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

// --- The goal: reading an entry as the client does (CFileMgr::LoadFile by
// name: key, look-up among 100,000 entries, buffer, inflate) within 1.2x of
// the least any reader of the same bytes must do: allocate the caller's
// buffer and inflate the entry's stored bytes, where they lie in the mapped
// archive, with one zlib stream kept and reset for each read (as the client
// keeps its own; zlib's one-call uncompress sets a stream up and tears it
// down at every read, which made the 64 KB reference slower than the client
// in some runs). Three sizes, each against its own
// reference; `ratio` is the worst. Both sides run in every iteration, in
// turns first (the side that reads second finds the entries' bytes in the
// cache), and are timed in the thread's CPU time (the machine is shared;
// neither side waits for anything). What the reference leaves out is finding
// the entry by its name: at 220 bytes that look-up (a slot of the hash index,
// then the entry, both at random places in tables of megabytes) is most of the
// difference.
// Where the time goes at 220 bytes (1.7 to 1.9 us a read against the
// reference's 1.5 to 1.65): the inflate is zlib's on both sides, each on a
// kept stream reset for the read; the rest is the name's key (lowered,
// hashed), the index's slot (2 MB, on large pages) read at a random place,
// so missing the caches, the entry's lock and checks, and the entry (one of
// 100,000 of some 280 bytes, the name kept in place: 27 MB), whose miss no
// longer stands in front of the read. The 64 KB and 4 MB reads are the
// inflate's alone (ratios 1.00).
// Measured earlier in this process by taking layers away (pinned to one idle
// core, load average about 6, 2,000 reads of 220 bytes a round): the key and
// the look-up 0.41 to 0.46 us of a read, the read itself (buffer, lock,
// checks, inflate) what the reference costs. A table of small entries with
// the names kept apart (an entry of 24 bytes, its name in a pool of its own)
// took 0.62 to 0.66 us for the key and the look-up: the name apart is a third
// read at a random place, so the table stays as it is. Since then:
// - The key is built eight bytes at a time (lowered, checked for a NUL and
//   hashed as one step per word, some 360 instructions for 38 bytes where
//   the byte-by-byte build took 690): 1.22 to 1.23 against 1.27 to 1.28
//   (3 alternating runs, load average about 2).
// - The slot holds its first entry's place and sizes (32 bytes a slot), and
//   a load reads a small first entry by the slot alone, under one hold of
//   the lock, before it compares the entry's name (it gives the buffer back
//   when the name is another's). The side that reads second finds the
//   entries' stored bytes in the cache, and there the entry's miss came
//   whole between the slot and the inflate. A slot that held the sizes
//   while the name was still compared first gave no gain here either (its
//   index then on small pages too): the processor runs only some hundreds of
//   the inflate's instructions ahead of a load it still waits on, and the
//   name's miss stayed in front of the rest. The index, 4 MB now, takes
//   whole large pages. With the key, in alternating runs against the build
//   before both: 1.15 to 1.20 (median 1.18) against 1.27 to 1.30 at load
//   average 8 to 10, and 1.14 to 1.20 (median 1.17) against 1.23 to 1.28 at
//   load average 3 to 5 (5 runs each). So the ratio is now 1.20 at worst,
//   not yet under it in every run; what was left was the slot's miss and
//   the key, neither of which the reference pays.
// - The slot is 16 bytes (the first entry's offset, and its sizes when both
//   are under 32 KB and it is plain or compressed and nothing else; any
//   other first entry is compared by name first and read through the
//   entry), so the index is 2 MB: under perf the slot's miss had been most
//   of the load's own time (4 % of the run's samples at the slot's load,
//   against 2 % now). In 8 alternating runs against the 32-byte slot:
//   1.09 to 1.15 (median 1.14) against 1.17 to 1.21 (median 1.19), load
//   average about 1. What is left is the key (its record's miss is the
//   reference's too), the slot's miss when it is not in the cache, the
//   lock and the name's compare.
// - Left as they were: the slot's place mixed from the hash (fewer probes
//   on these names, but a multiply more in front of the slot's miss; no
//   gain).

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Bytes that deflate about 3:1, like the game's sprites and tables.
std::vector<uint8_t> EntryBytes(size_t size, uint32_t seed) {
  std::vector<uint8_t> bytes(size);
  uint32_t state = seed * 2654435761u + 1;
  for (size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    const uint32_t r = state >> 16;
    bytes[i] = (r & 3) == 0 ? static_cast<uint8_t>(r >> 4) : static_cast<uint8_t>('a' + (r >> 8) % 6);
  }
  return bytes;
}

struct ReadSize {
  const char* label;
  uint32_t size;
  int entries;  // entries of this size in the archive
  int reads;    // reads per iteration
};
constexpr ReadSize kReadSizes[] = {{"220", 220, 100000, 2000}, {"64k", 64 * 1024, 16, 16}, {"4m", 4 * 1024 * 1024, 2, 2}};

// A name as a caller holds it: its bytes in one record of its own.
struct NameRecord {
  char text[72];
  uint8_t length;
  std::string_view View() const { return std::string_view(text, length); }
};

struct GoalArchive {
  BenchFolder folder;
  std::string path;
  std::vector<NameRecord> names[3];
  GoalArchive() {
    std::vector<std::string> allNames;
    std::vector<std::vector<uint8_t>> allPacked;
    std::vector<uint32_t> realSizes;
    std::vector<size_t> which;
    for (int k = 0; k < 3; ++k) {
      const ReadSize& rs = kReadSizes[k];
      // Eight different contents per size, spread over its entries.
      const int variants = std::min(rs.entries, 8);
      const size_t first = allPacked.size();
      for (int v = 0; v < variants; ++v) {
        const std::vector<uint8_t> bytes = EntryBytes(rs.size, uint32_t(k * 100 + v));
        std::vector<uint8_t> out;
        vpak_codec::Compress(bytes.data(), bytes.size(), out);
        allPacked.push_back(out);
        realSizes.push_back(rs.size);
      }
      for (int i = 0; i < rs.entries; ++i) {
        NameRecord record{};
        const int n = std::snprintf(record.text, sizeof record.text, "data\\texture\\goal%s\\Entry_%06d.bmp",
                                    rs.label, i);
        record.length = static_cast<uint8_t>(n);
        allNames.emplace_back(record.View());
        names[k].push_back(record);
        which.push_back(first + size_t(i % variants));
      }
    }
    const std::vector<uint8_t> bytes = BuildArchive(allNames, allPacked, realSizes, which);
    path = folder.path + "/goal.ozm";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
};

// What each side holds of an entry: the client's reader its name (as a
// caller holds it), the reference where the entry's stored bytes lie in the
// mapped file. Both sit in one record, so that finding what it reads costs
// each side the same.
struct StoredBytes {
  const uint8_t* data;
  uint32_t packedSize;
};
struct EntryRecord {
  NameRecord name;
  StoredBytes stored;
};

void GoalArchiveRead(benchmark::State& state) {
  static const GoalArchive archive;
  CFileMgr mgr;
  if (!mgr.AddPak(archive.path)) {
    state.SkipWithError("the archive did not open");
    return;
  }
  // The reference's own view of the same file and of each entry's bytes.
  CMemMapFile file;
  CVPak pak;
  const uint8_t* base = nullptr;
  if (file.Open(archive.path) && pak.Open(&file)) base = file.Read(0, file.GetSize());
  if (!base) {
    state.SkipWithError("the archive did not map");
    return;
  }
  std::vector<EntryRecord> records[3];
  for (int k = 0; k < 3; ++k)
    for (const NameRecord& name : archive.names[k]) {
      VPAK_ENTRY e;
      pak.Find(name.View(), &e);
      records[k].push_back(EntryRecord{name, StoredBytes{base + e.offset + kVPakHeaderSize, e.packedSize}});
    }
  // The reference's one inflate stream, reset for every read as the client
  // resets its own (a stream set up and torn down at each read, as zlib's
  // one-call uncompress does, costs more than the client pays).
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) {
    state.SkipWithError("no inflate stream");
    return;
  }
  double ours[3] = {0, 0, 0}, reference[3] = {0, 0, 0};
  int64_t bytes = 0;
  bool failed = false;
  uint32_t pick = 0;
  bool referenceFirst = false;
  // One round: each size's reads on both sides, adding each side's time
  // into its sums; the time of the client's reads is returned.
  auto round = [&](double* oursSum, double* referenceSum) {
    double iterationTime = 0;
    for (int k = 0; k < 3; ++k) {
      const ReadSize& rs = kReadSizes[k];
      const size_t count = archive.names[k].size();
      const uint32_t start = pick;
      auto readOurs = [&] {
        const double t0 = ThreadSeconds();
        for (int r = 0; r < rs.reads; ++r) {
          const size_t i = (size_t(start) + size_t(r) * 7919u) % count;
          uint32_t size = 0;
          uint8_t* b = mgr.LoadFile(records[k][i].name.View(), &size, false);
          failed |= b == nullptr || size != rs.size;
          benchmark::DoNotOptimize(b);
          CFileMgr::FreeBuffer(b);
        }
        return ThreadSeconds() - t0;
      };
      auto readReference = [&] {
        const double t0 = ThreadSeconds();
        for (int r = 0; r < rs.reads; ++r) {
          const size_t i = (size_t(start) + size_t(r) * 7919u) % count;
          const StoredBytes& in = records[k][i].stored;
          auto* out = static_cast<uint8_t*>(std::malloc(rs.size));
          inflateReset(&stream);
          stream.next_in = const_cast<Bytef*>(in.data);
          stream.avail_in = in.packedSize;
          stream.next_out = out;
          stream.avail_out = rs.size;
          failed |= inflate(&stream, Z_FINISH) != Z_STREAM_END || stream.total_out != rs.size;
          benchmark::DoNotOptimize(out);
          std::free(out);
        }
        return ThreadSeconds() - t0;
      };
      double oursSeconds = 0;
      if (referenceFirst) {
        referenceSum[k] += readReference();
        oursSeconds = readOurs();
      } else {
        oursSeconds = readOurs();
        referenceSum[k] += readReference();
      }
      oursSum[k] += oursSeconds;
      iterationTime += oursSeconds;
    }
    pick += 104729u;
    referenceFirst = !referenceFirst;
    return iterationTime;
  };
  // Two rounds first, not counted, each side first in one of them: a
  // process's first reads of a size pay for what later reads find made (the
  // allocator's first blocks of megabytes, which it then keeps on its heap,
  // and the pages of the large entries' stored bytes mapped), not alike on
  // the two sides: a run of one round once took the client 0.965 times the
  // reference for its two reads of 4 MB.
  double warmOurs[3] = {0, 0, 0}, warmReference[3] = {0, 0, 0};
  for (int warm = 0; warm < 2; ++warm) round(warmOurs, warmReference);
  for (auto _ : state) {
    state.SetIterationTime(round(ours, reference));
    for (const ReadSize& rs : kReadSizes) bytes += int64_t(rs.size) * rs.reads;
  }
  inflateEnd(&stream);
  if (failed) state.SkipWithError("a read failed");
  double worst = 0;
  for (int k = 0; k < 3; ++k) {
    const double r = ours[k] / reference[k];
    state.counters[std::string("ratio_") + kReadSizes[k].label] = r;
    state.counters[std::string("us_") + kReadSizes[k].label] =
        ours[k] * 1e6 / (double(state.iterations()) * kReadSizes[k].reads);
    worst = std::max(worst, r);
    testsupport::CheckFloor(state, r, std::string("ratio_") + kReadSizes[k].label);
  }
  state.counters["ratio"] = worst;
  state.SetBytesProcessed(bytes);
}
BENCHMARK(GoalArchiveRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

}  // namespace
