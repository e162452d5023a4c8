// The program binaries kept between runs: the file of the user folder (round
// trip, eviction, damaged files) and the core's use of a store (binaries
// taken, refused binaries replaced, the same picture either way).
#include <gtest/gtest.h>

#include <sched.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "platform/FileSystem.h"
#include "platform/gfx/GfxCore.h"
#include "platform/gfx/GlHostWindow.h"
#include "platform/gfx/ProgramStore.h"

using namespace platform;
using namespace platform::gfx;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

ProgramBinary Binary(uint32_t format, std::initializer_list<uint8_t> bytes) { return {format, bytes}; }

TEST(ProgramStoreFileTest, KeptProgramsComeBackFromTheFileOfTheNextRun) {
  TempDir dir;
  ScopedCurrentDir cd(dir.Path());
  ScopedUserFolder user(dir.Join("user"));
  {
    ProgramFile file("glprograms.cache");
    EXPECT_FALSE(file.Find(1, nullptr));
    file.Keep(1, Binary(7, {1, 2, 3}));
    file.Keep(2, Binary(8, {4}));
    file.Keep(1, Binary(9, {5, 6}));  // replaced: one program under the key
    file.Keep(3, ProgramBinary{});     // nothing to keep
  }  // written at the end
  ProgramFile again("glprograms.cache");
  ProgramBinary found;
  ASSERT_TRUE(again.Find(1, &found));
  EXPECT_EQ(found.format, 9u);
  EXPECT_EQ(found.bytes, (std::vector<uint8_t>{5, 6}));
  ASSERT_TRUE(again.Find(2, &found));
  EXPECT_EQ(found.bytes, (std::vector<uint8_t>{4}));
  EXPECT_FALSE(again.Find(3, nullptr));
  // It is the user folder's file.
  EXPECT_FALSE(dir.ReadFile("user/glprograms.cache").empty());
}

TEST(ProgramStoreFileTest, WhenThereAreTooManyTheProgramsThisRunDidNotUseAreLeftOut) {
  TempDir dir;
  ScopedCurrentDir cd(dir.Path());
  const uint64_t n = ProgramFile::kMaxPrograms;
  {
    ProgramFile file("glprograms.cache");
    for (uint64_t key = 0; key < n; ++key) file.Keep(key, Binary(1, {uint8_t(key)}));
  }
  {
    // This run uses program 5 and makes two new ones: two of the others go.
    ProgramFile file("glprograms.cache");
    EXPECT_TRUE(file.Find(5, nullptr));
    file.Keep(n, Binary(1, {1}));
    file.Keep(n + 1, Binary(1, {2}));
  }
  ProgramFile file("glprograms.cache");
  for (uint64_t key : {uint64_t{5}, n, n + 1, uint64_t{0}, n - 3}) EXPECT_TRUE(file.Find(key, nullptr)) << key;
  EXPECT_FALSE(file.Find(n - 2, nullptr));
  EXPECT_FALSE(file.Find(n - 1, nullptr));
}

TEST(ProgramStoreFileTest, DamagedFilesCountAsEmptyAndAreReplaced) {
  ProgramBinary first = Binary(7, {1, 2, 3, 4}), second = Binary(8, {9, 9});
  const std::vector<uint8_t> good = ProgramFile::Encode({{11, &first}, {12, &second}});
  std::vector<ProgramFile::Entry> entries;
  ASSERT_TRUE(ProgramFile::Index(good, &entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].key, 12u);
  ProgramBinary taken;
  ASSERT_TRUE(ProgramFile::Take(good, entries[1], &taken));
  EXPECT_EQ(taken.format, 8u);
  EXPECT_EQ(taken.bytes, second.bytes);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  for (size_t cut : {size_t(0), size_t(3), size_t(12), size_t(20), good.size() - 1})
    cases.push_back({"cut short", std::vector<uint8_t>(good.begin(), good.begin() + cut)});
  std::vector<uint8_t> bytes = good;
  bytes[0] ^= 1;
  cases.push_back({"another magic", bytes});
  bytes = good;
  bytes[4] = 2;
  cases.push_back({"another layout", bytes});
  bytes = good;
  bytes[8] = 3;  // more programs than there are
  cases.push_back({"count past the end", bytes});
  bytes = good;
  std::memset(&bytes[8], 0xFF, 4);
  cases.push_back({"huge count", bytes});
  bytes = good;
  std::memset(&bytes[24], 0xFF, 4);  // the first program's byte count
  cases.push_back({"huge program", bytes});
  bytes = good;
  std::memset(&bytes[24], 0, 4);
  cases.push_back({"empty program", bytes});
  bytes = good;
  bytes.push_back(0);
  cases.push_back({"bytes after the last program", bytes});
  for (const Case& c : cases) {
    EXPECT_FALSE(ProgramFile::Index(c.bytes, &entries)) << c.what;
    EXPECT_TRUE(entries.empty()) << c.what;
  }
  // A changed byte of a program fails that program only, when it is taken.
  std::vector<uint8_t> oneBad = good;
  oneBad.back() ^= 0x40;
  ASSERT_TRUE(ProgramFile::Index(oneBad, &entries));
  EXPECT_TRUE(ProgramFile::Take(oneBad, entries[0], &taken));
  EXPECT_FALSE(ProgramFile::Take(oneBad, entries[1], &taken));

  // A damaged file gives no program and is written anew at the end.
  TempDir dir;
  ScopedCurrentDir cd(dir.Path());
  dir.WriteFile("glprograms.cache", cases[6].bytes);
  {
    ProgramFile file("glprograms.cache");
    EXPECT_FALSE(file.Find(11, nullptr));
  }
  auto rewritten = ReadWholeFile("glprograms.cache");
  ASSERT_TRUE(rewritten);
  ASSERT_TRUE(ProgramFile::Index(*rewritten, &entries));
  EXPECT_TRUE(entries.empty());
  // A file with one damaged program gives the other and leaves that one out.
  dir.WriteFile("glprograms.cache", oneBad);
  {
    ProgramFile file("glprograms.cache");
    EXPECT_FALSE(file.Find(12, nullptr));
    EXPECT_TRUE(file.Find(11, nullptr));
  }
  rewritten = ReadWholeFile("glprograms.cache");
  ASSERT_TRUE(rewritten);
  ASSERT_TRUE(ProgramFile::Index(*rewritten, &entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].key, 11u);
}

// The file stays within what is read back: a file over the limit is not read
// (it counts as damaged and is replaced), and a save leaves out the programs
// that would take it over the limit, the ones this run used coming first.
TEST(ProgramStoreFileTest, TheFileStaysWithinItsSizeLimit) {
  TempDir dir;
  ScopedCurrentDir cd(dir.Path());
  {
    FileHandle big;
    ASSERT_TRUE(big.Open("glprograms.cache", FileHandle::Mode::CreateTruncate));
    const uint8_t last = 1;
    ASSERT_TRUE(big.WriteAt(ProgramFile::kMaxFileBytes, &last, 1));  // sparse: nothing real to read
  }
  constexpr size_t kProgramBytes = 4u << 20;
  {
    ProgramFile file("glprograms.cache");
    EXPECT_FALSE(file.Find(1, nullptr));
    for (uint64_t key = 1; key <= 9; ++key)
      file.Keep(key, ProgramBinary{1, std::vector<uint8_t>(kProgramBytes, static_cast<uint8_t>(key))});
  }
  auto written = ReadWholeFile("glprograms.cache");
  ASSERT_TRUE(written);
  EXPECT_LE(written->size(), ProgramFile::kMaxFileBytes);
  std::vector<ProgramFile::Entry> entries;
  ASSERT_TRUE(ProgramFile::Index(*written, &entries));
  ASSERT_EQ(entries.size(), ProgramFile::kMaxFileBytes / (kProgramBytes + 24));
  EXPECT_EQ(entries.front().key, 1u);
  ProgramFile again("glprograms.cache");
  ProgramBinary taken;
  ASSERT_TRUE(again.Find(1, &taken));
  EXPECT_EQ(taken.bytes.size(), kProgramBytes);
}

TEST(ProgramStoreFileTest, KeysTellDriversAndSourcesApart) {
  const uint64_t key = ProgramKey("llvmpipe / 4.5", "vertex", "fragment");
  EXPECT_EQ(key, ProgramKey("llvmpipe / 4.5", "vertex", "fragment"));
  EXPECT_NE(key, ProgramKey("llvmpipe / 4.6", "vertex", "fragment"));
  EXPECT_NE(key, ProgramKey("llvmpipe / 4.5", "vertex", "fragment2"));
  EXPECT_NE(ProgramKey("a", "bc", ""), ProgramKey("ab", "c", ""));
}

// The software rasterizer refuses a binary made with another thread count, so
// the driver a binary is kept for names the processors the process may use
// and the rasterizer's thread setting: a start on one core and a start on
// two keep their binaries side by side instead of replacing each other's.
TEST(ProgramStoreFileTest, TheDriverNamesTheProcessorsAndTheRasterizersThreads) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one processor";
  auto driverOn = [](std::vector<int> cpus, const char* threads) {
    std::string driver;
    std::thread([&] {
      cpu_set_t set;
      CPU_ZERO(&set);
      for (int cpu : cpus) CPU_SET(cpu, &set);
      if (sched_setaffinity(0, sizeof set, &set) != 0) return;
      if (threads) setenv("LP_NUM_THREADS", threads, 1);
      driver = ProgramDriver("llvmpipe / 4.5");
      if (threads) unsetenv("LP_NUM_THREADS");
    }).join();
    return driver;
  };
  cpu_set_t mine;
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE && allowed.size() < 2; ++cpu)
    if (CPU_ISSET(cpu, &mine)) allowed.push_back(cpu);
  if (allowed.size() < 2) GTEST_SKIP() << "this process may use one processor";
  const std::string one = driverOn({allowed[0]}, nullptr);
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(one.rfind("llvmpipe / 4.5", 0), 0u);
  EXPECT_EQ(driverOn({allowed[1]}, nullptr), one);  // another core, the same count
  EXPECT_NE(driverOn(allowed, nullptr), one);
  EXPECT_NE(driverOn({allowed[0]}, "3"), one);
  EXPECT_NE(ProgramKey(driverOn(allowed, nullptr), "vertex", "fragment"), ProgramKey(one, "vertex", "fragment"));
}

// A store in memory that counts what the core asks of it.
class ProgramStoreCounting final : public ProgramStore {
 public:
  bool Find(uint64_t key, ProgramBinary* out) override {
    ++finds;
    auto it = kept.find(key);
    if (it == kept.end()) return false;
    *out = it->second;
    return true;
  }
  void Keep(uint64_t key, ProgramBinary binary) override {
    ++keeps;
    kept[key] = std::move(binary);
  }
  std::unordered_map<uint64_t, ProgramBinary> kept;
  int finds = 0, keeps = 0;
};

struct ProgramStoreVertex {
  float x, y, z, rhw;
  uint32_t diffuse;
};

// Clears the back buffer black and draws a quad of the colour over (2, 2)-(6, 6)
// with a fresh core using the store; the back buffer's texels.
std::vector<uint32_t> ProgramStoreDrawQuad(GlHostWindow& window, ProgramStore* store, uint32_t colour) {
  std::string error;
  auto core = Core::Create(window.Handle(), &error, store);
  EXPECT_NE(core, nullptr) << error;
  if (!core) return {};
  core->SetRenderState(kRsZEnable, 0);
  core->SetTexture(0, nullptr);
  core->SetStageState(0, kTssColorOp, kTopSelectArg2);
  core->SetStageState(0, kTssAlphaOp, kTopSelectArg2);
  core->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
  ProgramStoreVertex q[4] = {{1.5f, 1.5f, 0, 1, colour}, {5.5f, 1.5f, 0, 1, colour}, {1.5f, 5.5f, 0, 1, colour},
                             {5.5f, 5.5f, 0, 1, colour}};
  core->SetVertexFormat(kFvfXyzRhw | kFvfDiffuse);
  EXPECT_TRUE(core->DrawPrimitive(kPrimTriangleStrip, 2, q, sizeof(ProgramStoreVertex)));
  Image image;
  EXPECT_TRUE(core->ReadBackBuffer(image));
  // Whatever the store gave, the core goes on working (a refused binary leaves
  // no error behind for the calls after it).
  EXPECT_NE(core->CreateTexture(16, 16, kFmtA8R8G8B8, 1, false), nullptr);
  std::vector<uint32_t> texels;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) texels.push_back(image.ReadArgb(x, y));
  return texels;
}

TEST(ProgramStoreCoreTest, KeptBinariesDrawTheSamePictureAndRefusedOnesAreReplaced) {
  std::string error;
  auto window = GlHostWindow::Create(32, 32, false, &error);
  ASSERT_NE(window, nullptr) << error;
  const std::vector<uint32_t> compiled = ProgramStoreDrawQuad(*window, nullptr, 0xFF20C040);
  ASSERT_EQ(compiled.size(), 64u);
  EXPECT_EQ(compiled[0], 0xFF000000u);
  EXPECT_EQ(compiled[2 * 8 + 2], 0xFF20C040u);
  EXPECT_EQ(compiled[5 * 8 + 5], 0xFF20C040u);
  EXPECT_EQ(compiled[6 * 8 + 6], 0xFF000000u);

  // The first run builds its program from the sources and keeps its binary;
  // a driver that gives none keeps nothing (and draws all the same).
  ProgramStoreCounting store;
  EXPECT_EQ(ProgramStoreDrawQuad(*window, &store, 0xFF20C040), compiled);
  if (store.kept.empty()) GTEST_SKIP() << "the driver keeps no program binaries";
  EXPECT_EQ(store.keeps, 1);
  // The next one takes it: nothing new to keep, the same picture.
  EXPECT_EQ(ProgramStoreDrawQuad(*window, &store, 0xFF20C040), compiled);
  EXPECT_EQ(store.keeps, 1);
  EXPECT_EQ(store.finds, 2);
  // A binary the driver refuses (damaged, or another driver's) is built
  // again from the sources and replaced.
  for (auto& [key, binary] : store.kept) std::fill(binary.bytes.begin(), binary.bytes.end(), uint8_t{0x5A});
  EXPECT_EQ(ProgramStoreDrawQuad(*window, &store, 0xFF20C040), compiled);
  EXPECT_EQ(store.keeps, 2);
  EXPECT_EQ(ProgramStoreDrawQuad(*window, &store, 0xFF20C040), compiled);
  EXPECT_EQ(store.keeps, 2);
  // So is one in a format the driver does not know.
  for (auto& [key, binary] : store.kept) binary.format ^= 0x5A5A;
  EXPECT_EQ(ProgramStoreDrawQuad(*window, &store, 0xFF20C040), compiled);
  EXPECT_EQ(store.keeps, 3);
}

}  // namespace
