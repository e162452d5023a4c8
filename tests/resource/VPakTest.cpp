// Archive format: name keys, table loading, lookups, entry reads and the
// refusal of broken archives. Fixtures come from the tests' own writer.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <memory>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "FixtureArchive.h"
#include "TempDir.h"
#include "resource/VPak.h"
#include "fakes/resource/VPakFakes.h"

using testsupport::TempDir;

namespace {

// An archive source over bytes in memory.
class BytesSource : public FakeCMemFile {
 public:
  explicit BytesSource(std::string bytes) : bytes_(std::move(bytes)) {}
  uint32_t GetSize() override { return static_cast<uint32_t>(bytes_.size()); }
  const uint8_t* Read(uint32_t offset, uint32_t length) override {
    if (static_cast<uint64_t>(offset) + length > bytes_.size()) return nullptr;
    copy_.assign(bytes_.begin() + offset, bytes_.begin() + offset + length);
    copy_.push_back(0);
    return reinterpret_cast<const uint8_t*>(copy_.data());
  }

 private:
  std::string bytes_;
  std::string copy_;  // a fresh copy each read, so ASan sees any overread
};

std::string ReadAll(CVPak& pak, std::string_view name, bool* ok = nullptr) {
  VPAK_ENTRY e;
  if (!pak.Find(name, &e)) {
    if (ok) *ok = false;
    return {};
  }
  std::string out(e.realSize, '\0');
  bool read = pak.ReadEntry(e, reinterpret_cast<uint8_t*>(out.data()), e.realSize);
  if (ok) *ok = read;
  return read ? out : std::string();
}

fixture::Archive ThreeEntries() {
  fixture::Archive a;
  // Deliberately not in key order.
  a.entries = {{"data\\texture\\b.bmp", std::string(300, 'b')},
               {"data\\sprite\\a.spr", "sprite bytes"},
               {"data\\zz.txt", "zz"}};
  return a;
}

}  // namespace

TEST(ResNameKey, HashVectorsAndLowering) {
  EXPECT_EQ(ResNameHash("abc"), 193485963u);
  EXPECT_EQ(ResNameHash("\xB0\xA1"), 5857174u);  // bytes from 0x80 count as negative
  EXPECT_EQ(ResNameHash(""), 5381u);

  RES_NAME_KEY key("Data\\Sprite\\A.SPR");
  EXPECT_STREQ(key.name, "data\\sprite\\a.spr");
  EXPECT_EQ(key.hash, ResNameHash("data\\sprite\\a.spr"));
  // Only 'A'..'Z' are lowered: the second byte of a CP949 character and other
  // bytes stay as they are.
  RES_NAME_KEY korean("\xC4\x41X.BMP");
  EXPECT_STREQ(korean.name, "\xC4\x61x.bmp");
  EXPECT_FALSE(RES_NAME_KEY("\xC0\xAF") == RES_NAME_KEY("\xC0\xCF"));
}

TEST(ResNameKey, EveryByteAtEveryPlaceOfAWordIsLoweredAndHashedAsOne) {
  // Names of every length up to the longest, each byte value at each place
  // (a key is built eight bytes at a time), against a byte-by-byte lowering.
  auto lowered = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  for (size_t length = 1; length <= kResNameMax; length += (length < 24 ? 1 : 13)) {
    for (int value = 1; value < 256; ++value) {
      std::string text(length, 'Q');
      for (size_t i = value % 7; i < length; i += 7) text[i] = static_cast<char>(value);
      const RES_NAME_KEY key(text);
      const std::string expected = lowered(text);
      ASSERT_TRUE(key.valid) << length << " " << value;
      ASSERT_EQ(std::string(key.name), expected) << length << " " << value;
      ASSERT_EQ(key.hash, ResNameHash(expected)) << length << " " << value;
    }
    // A NUL anywhere makes a key that matches nothing.
    for (size_t at : {size_t{0}, length / 2, length - 1}) {
      std::string text(length, 'a');
      text[at] = '\0';
      EXPECT_FALSE(RES_NAME_KEY(text).valid) << length << " " << at;
    }
  }
  EXPECT_TRUE(RES_NAME_KEY("").valid);
  EXPECT_EQ(RES_NAME_KEY("").hash, 5381u);
}

TEST(ResNameKey, OrderIsHashFirstAndLongNamesMatchNothing) {
  RES_NAME_KEY a("a"), b("b"), ab("ab");
  EXPECT_TRUE(a < b);                        // 177670 < 177671
  EXPECT_TRUE(b < ab);                       // hash of "ab" is larger although "ab" < "b"
  EXPECT_FALSE(a < a);
  EXPECT_TRUE(RES_NAME_KEY(std::string(251, 'x')).valid);
  RES_NAME_KEY tooLong(std::string(252, 'x'));
  EXPECT_FALSE(tooLong.valid);
}

TEST(VPak, OpensUnsortedTableAndFindsByCaseButNotBySlash) {
  BytesSource src(ThreeEntries().Build());
  CVPak pak;
  ASSERT_TRUE(pak.Open(&src));
  EXPECT_EQ(pak.Count(), 3u);
  EXPECT_EQ(pak.Version(), 0x200u);
  for (size_t i = 1; i < pak.Entries().size(); ++i) EXPECT_TRUE(pak.Entries()[i - 1].key < pak.Entries()[i].key);

  EXPECT_EQ(ReadAll(pak, "Data\\Sprite\\A.SPR"), "sprite bytes");
  EXPECT_EQ(ReadAll(pak, "DATA\\TEXTURE\\B.BMP"), std::string(300, 'b'));
  EXPECT_EQ(ReadAll(pak, "data\\zz.txt"), "zz");
  EXPECT_FALSE(pak.Find("data/sprite/a.spr", nullptr));
  EXPECT_FALSE(pak.Find("data\\sprite\\a.sp", nullptr));
  EXPECT_FALSE(pak.Find(std::string(300, 'x'), nullptr));
}

TEST(VPak, VersionsBiasAndEmptyArchive) {
  struct Case {
    uint32_t version;
    bool opens;
  } cases[] = {{0x200, true}, {0x2FF, true}, {0x201, true}, {0x100, false}, {0x103, false},
               {0x104, false}, {0x1FF, false}, {0x300, false}, {0, false}};
  for (const Case& c : cases) {
    fixture::Archive a = ThreeEntries();
    a.version = c.version;
    BytesSource src(a.Build());
    CVPak pak;
    EXPECT_EQ(pak.Open(&src), c.opens) << std::hex << c.version;
    EXPECT_EQ(pak.Find("data\\zz.txt", nullptr), c.opens);
  }

  fixture::Archive biased = ThreeEntries();
  biased.countBias = 1000;
  BytesSource biasedSrc(biased.Build());
  CVPak biasedPak;
  ASSERT_TRUE(biasedPak.Open(&biasedSrc));
  EXPECT_EQ(biasedPak.Count(), 3u);

  fixture::Archive empty;
  std::string bytes = empty.Build();
  EXPECT_EQ(fixture::Get32(bytes, 38), 7u);
  BytesSource emptySrc(bytes);
  CVPak emptyPak;
  EXPECT_TRUE(emptyPak.Open(&emptySrc));
  EXPECT_EQ(emptyPak.Count(), 0u);
  EXPECT_FALSE(emptyPak.Find("a.txt", nullptr));
}

TEST(VPak, PlainEntriesEmptyEntriesAndKoreanNames) {
  fixture::Archive a;
  fixture::Entry plain{"data\\plain.txt", "not compressed"};
  plain.flags = 0;
  fixture::Entry longerStore{"data\\padded.txt", "abc"};
  longerStore.flags = 0;
  longerStore.stored = std::string("abcdef");  // stored 6, real 3: the first 3 bytes are the file
  a.entries = {plain, longerStore, {"data\\empty.txt", ""}, {"data\\\xC0\xAF\xC0\xFA.bmp", "korean"}};
  BytesSource src(a.Build());
  CVPak pak;
  ASSERT_TRUE(pak.Open(&src));
  EXPECT_EQ(ReadAll(pak, "data\\PLAIN.TXT"), "not compressed");
  EXPECT_EQ(ReadAll(pak, "data\\padded.txt"), "abc");
  bool ok = false;
  EXPECT_EQ(ReadAll(pak, "data\\empty.txt", &ok), "");
  EXPECT_TRUE(ok);
  EXPECT_EQ(ReadAll(pak, "DATA\\\xC0\xAF\xC0\xFA.BMP"), "korean");
}

TEST(VPak, BrokenArchivesAreNotArchives) {
  std::string good = ThreeEntries().Build();
  struct Case {
    const char* what;
    std::function<std::string()> make;
  } cases[] = {
      {"empty file", [] { return std::string(); }},
      {"short header", [&] { return good.substr(0, 45); }},
      {"bad magic",
       [] {
         fixture::Archive a = ThreeEntries();
         a.magic = std::string("Veroda ze Radar!", 16);
         return a.Build();
       }},
      {"count larger than table",
       [] {
         fixture::Archive a = ThreeEntries();
         a.countField = 7 + 4;
         return a.Build();
       }},
      {"huge count",
       [] {
         fixture::Archive a = ThreeEntries();
         a.countField = 6;  // count wraps to 0xFFFFFFFF
         return a.Build();
       }},
      {"record past end of table",
       [] {
         fixture::Archive a = ThreeEntries();
         std::string block;
         block += "data\\a.txt";
         block.push_back('\0');
         block.append(10, '\x01');  // 17 field bytes are needed
         a.tableBlock = block;
         a.entries.resize(1);
         return a.Build();
       }},
      {"record name without end",
       [] {
         fixture::Archive a = ThreeEntries();
         a.tableBlock = std::string(40, 'n');
         a.entries.resize(1);
         return a.Build();
       }},
      {"name of 252 bytes",
       [] {
         fixture::Archive a;
         a.entries = {{std::string(248, 'n') + ".txt", "x"}};
         return a.Build();
       }},
      {"table inflate fails",
       [] {
         fixture::Archive a = ThreeEntries();
         a.packedTable = std::string("this is not a deflate stream");
         return a.Build();
       }},
      {"table cut short",
       [] {
         fixture::Archive a = ThreeEntries();
         std::string bytes = a.Build();
         return bytes.substr(0, bytes.size() - 5);
       }},
      {"table offset past end",
       [] {
         fixture::Archive a = ThreeEntries();
         a.tableOffsetField = 0xFFFFFFF0u;
         return a.Build();
       }},
      {"packed table size past end",
       [] {
         fixture::Archive a = ThreeEntries();
         a.packedTableSizeField = 0x7FFFFFFFu;
         return a.Build();
       }},
      {"table smaller than declared records",
       [] {
         fixture::Archive a = ThreeEntries();
         a.tableSizeField = 10;  // the inflate does not fit the declared size
         return a.Build();
       }},
  };
  for (const Case& c : cases) {
    BytesSource src(c.make());
    CVPak pak;
    EXPECT_FALSE(pak.Open(&src)) << c.what;
    EXPECT_EQ(pak.Count(), 0u) << c.what;
    EXPECT_FALSE(pak.Find("data\\zz.txt", nullptr)) << c.what;
    EXPECT_EQ(pak.Source(), nullptr) << c.what;
  }
  // A 251-character name is still fine.
  fixture::Archive longest;
  longest.entries = {{std::string(247, 'n') + ".txt", "x"}};
  BytesSource src(longest.Build());
  CVPak pak;
  EXPECT_TRUE(pak.Open(&src));
  EXPECT_EQ(ReadAll(pak, std::string(247, 'N') + ".TXT"), "x");
}

TEST(VPak, BrokenEntriesFailToRead) {
  auto withEntry = [](fixture::Entry e) {
    fixture::Archive a;
    a.entries = {{"data\\good.txt", "good"}, e};
    return a.Build();
  };
  fixture::Entry pastEnd{"data\\e.txt", "hello"};
  pastEnd.offset = 100000;
  fixture::Entry storedPastEnd{"data\\e.txt", "hello"};
  storedPastEnd.storedSize = 100000;
  fixture::Entry garbage{"data\\e.txt", "hello world"};
  garbage.stored = std::string("garbage, no deflate");
  fixture::Entry shortInflate{"data\\e.txt", "hello"};
  shortInflate.realSize = 6;  // the stream gives 5
  fixture::Entry longInflate{"data\\e.txt", "hello"};
  longInflate.realSize = 4;  // the stream gives 5
  fixture::Entry cutStream{"data\\e.txt", std::string(5000, 'q') + "tail"};
  cutStream.stored = fixture::Deflate(cutStream.data).substr(0, 12);
  fixture::Entry full{"data\\e.txt", "hello"};
  full.flags = 1 | 2;
  fixture::Entry head{"data\\e.txt", "hello"};
  head.flags = 1 | 4;
  fixture::Entry packedBeyondStored{"data\\e.txt", "hello"};
  packedBeyondStored.packedSize = 4000;
  fixture::Entry plainShort{"data\\e.txt", "hello"};
  plainShort.flags = 0;
  plainShort.realSize = 50;
  fixture::Entry bomb{"data\\e.txt", "x"};
  bomb.realSize = 0xFFFFFFF0u;

  for (const fixture::Entry& e : {pastEnd, storedPastEnd, garbage, shortInflate, longInflate, cutStream, full,
                                  head, packedBeyondStored, plainShort, bomb}) {
    BytesSource src(withEntry(e));
    CVPak pak;
    ASSERT_TRUE(pak.Open(&src));
    VPAK_ENTRY found;
    ASSERT_TRUE(pak.Find("data\\e.txt", &found));
    if (e.realSize == 0xFFFFFFF0u) {
      EXPECT_FALSE(pak.IsReadable(found));  // no allocation is made for it
    }
    std::vector<uint8_t> buffer(std::min<uint32_t>(found.realSize, 1 << 20) + 8);
    EXPECT_FALSE(pak.ReadEntry(found, buffer.data(), static_cast<uint32_t>(buffer.size()) - 8))
        << "entry with realSize " << found.realSize << " flags " << int(found.flags);
    EXPECT_EQ(ReadAll(pak, "data\\good.txt"), "good");
  }
}

TEST(VPak, StoredNamesKeepTheirCase) {
  fixture::Archive a;
  a.entries = {{"Data\\Sprite\\Big.SPR", "x"}, {"data\\b.txt", "y"}};
  BytesSource src(a.Build());
  CVPak pak;
  ASSERT_TRUE(pak.Open(&src));
  std::vector<std::string> names;
  ASSERT_TRUE(pak.ForEachStoredName([&](std::string_view n) { names.emplace_back(n); }));
  EXPECT_EQ(names, (std::vector<std::string>{"Data\\Sprite\\Big.SPR", "data\\b.txt"}));
}

TEST(MemMapFile, MapsRemapsAndFallsBackToPlainReads) {
  TempDir dir;
  std::string bytes(3 * 65536 + 100, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 256);
  dir.WriteFile("big.bin", bytes);
  CMemMapFile file;
  ASSERT_TRUE(file.Open(dir.Join("big.bin")));
  EXPECT_EQ(file.GetSize(), bytes.size());
  file.SetWindowForTest(2 * 65536);

  auto check = [&](uint32_t offset, uint32_t length) {
    const uint8_t* p = file.Read(offset, length);
    ASSERT_NE(p, nullptr) << offset << "+" << length;
    EXPECT_EQ(std::memcmp(p, bytes.data() + offset, length), 0) << offset << "+" << length;
  };
  check(0, 46);
  check(65536 - 10, 100);          // inside the first window
  check(2 * 65536 + 5, 65536);     // beyond it: remapped
  EXPECT_EQ(file.Window(), 2u * 65536);
  check(3 * 65536, 100);           // the tail of the file
  EXPECT_EQ(file.Read(static_cast<uint32_t>(bytes.size()) - 10, 11), nullptr);  // one byte past the end
  EXPECT_EQ(file.Read(0xFFFFFFF0u, 0x20), nullptr);
  EXPECT_NE(file.Read(static_cast<uint32_t>(bytes.size()), 0), nullptr);
  check(1, 3 * 65536);             // more than the window: plain reads from now on
  EXPECT_EQ(file.Window(), 0u);
  check(5, 10);
  check(100, static_cast<uint32_t>(bytes.size()) - 100);
  EXPECT_EQ(file.Read(static_cast<uint32_t>(bytes.size()) - 1, 2), nullptr);
}

TEST(MemMapFile, MissingAndEmptyFiles) {
  TempDir dir;
  CMemMapFile missing;
  EXPECT_FALSE(missing.Open(dir.Join("none.ozm")));
  EXPECT_EQ(missing.Read(0, 1), nullptr);
  dir.WriteFile("empty.ozm", "");
  CMemMapFile empty;
  EXPECT_FALSE(empty.Open(dir.Join("empty.ozm")));
  EXPECT_EQ(empty.Read(0, 46), nullptr);
  CVPak pak;
  EXPECT_FALSE(pak.Open(&empty));
  EXPECT_FALSE(pak.Open(nullptr));
}

TEST(VPak, ConcurrentReadsOfOneArchive) {
  TempDir dir;
  fixture::Archive a;
  for (int i = 0; i < 40; ++i)
    a.entries.push_back({"data\\f" + std::to_string(i) + ".txt", std::string(1000 + i * 37, static_cast<char>('a' + i % 26))});
  dir.WriteFile("t.ozm", a.Build());
  CMemMapFile file;
  ASSERT_TRUE(file.Open(dir.Join("t.ozm")));
  file.SetWindowForTest(65536);  // small windows force remaps under contention
  CVPak pak;
  ASSERT_TRUE(pak.Open(&file));
  std::atomic<int> bad{0};
  auto work = [&](int start) {
    for (int round = 0; round < 50; ++round)
      for (int i = start; i < 40; i += 2) {
        std::string got = ReadAll(pak, "data\\f" + std::to_string(i) + ".txt");
        if (got != a.entries[i].data) ++bad;
      }
  };
  std::thread t1(work, 0), t2(work, 1);
  t1.join();
  t2.join();
  EXPECT_EQ(bad.load(), 0);
}

// Crafted mutations of a valid archive: flipped bytes anywhere, cut files and
// damaged table records. Opening and reading must never crash or overread (run
// under AddressSanitizer), whatever the outcome.
TEST(VPak, SurvivesMutatedArchives) {
  fixture::Archive a = ThreeEntries();
  fixture::Entry plain{"data\\plain.txt", "plain", 0};
  a.entries.push_back(plain);
  const std::string good = a.Build();
  std::string records;
  for (const fixture::Entry& e : a.entries) {
    records += e.name;
    records.push_back('\0');
    records.append(17, '\0');
  }
  // The rounds' archives differ only in their table: the entries are deflated
  // once, and the damaged tables with a small window (zlib's full-size state
  // costs more to set up and tear down than the whole archive does to read).
  fixture::Archive base = a;
  for (fixture::Entry& e : base.entries) {
    if (e.flags & 1) e.stored = fixture::Deflate(e.data);
  }
  auto smallDeflate = [](const std::string& data) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 9, 1, Z_DEFAULT_STRATEGY) != Z_OK) return std::string();
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
    out.resize(done ? z.total_out : 0);
    deflateEnd(&z);
    return out;
  };
  std::mt19937 rng(12345);
  auto tryAll = [](const std::string& bytes) {
    BytesSource src(bytes);
    CVPak pak;
    if (!pak.Open(&src)) return;
    for (const VPAK_ENTRY& e : pak.Entries()) {
      if (!pak.IsReadable(e)) continue;
      // Left unfilled: a damaged size can ask for megabytes that the failing
      // inflate never touches (and AddressSanitizer still guards the ends).
      std::unique_ptr<uint8_t[]> buffer(new uint8_t[static_cast<size_t>(e.realSize) + 8]);
      pak.ReadEntry(e, buffer.get(), e.realSize);
    }
    pak.ForEachStoredName([](std::string_view) {});
  };
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = good;
    int flips = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < flips; ++i) bytes[rng() % bytes.size()] = static_cast<char>(rng());
    if (round % 3 == 0) bytes.resize(rng() % bytes.size());
    tryAll(bytes);

    // A damaged table block behind a valid compression.
    fixture::Archive t = base;
    std::string block = records;
    for (int i = 0; i < flips; ++i) block[rng() % block.size()] = static_cast<char>(rng());
    if (round % 2 == 0) block.resize(rng() % block.size());
    t.tableBlock = block;
    t.packedTable = smallDeflate(block);
    ASSERT_FALSE(t.packedTable->empty());
    tryAll(t.Build());
  }
}

namespace {

// zlib of count zero bytes, made piece by piece.
std::string DeflateZeros(size_t count) {
  z_stream zs{};
  deflateInit(&zs, 9);
  std::string zeros(1 << 20, '\0'), out;
  char buffer[1 << 16];
  size_t left = count;
  int flush = Z_NO_FLUSH;
  do {
    const size_t piece = std::min(left, zeros.size());
    left -= piece;
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    zs.next_in = reinterpret_cast<Bytef*>(zeros.data());
    zs.avail_in = static_cast<uInt>(piece);
    do {
      zs.next_out = reinterpret_cast<Bytef*>(buffer);
      zs.avail_out = sizeof buffer;
      deflate(&zs, flush);
      out.append(buffer, sizeof buffer - zs.avail_out);
    } while (zs.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&zs);
  return out;
}

}  // namespace

// A small file whose table inflates to a great many zero records: refused
// before anything large is allocated or inflated, with the reason.
TEST(VPak, TableBombsAreRefusedBeforeTheyInflate) {
  const size_t inflated = 64u << 20;
  const std::string zeros = DeflateZeros(inflated);
  ASSERT_LT(zeros.size(), 100u * 1024);

  fixture::Archive bomb;
  bomb.packedTable = zeros;
  bomb.tableSizeField = static_cast<uint32_t>(inflated);
  bomb.countField = static_cast<uint32_t>(inflated / 18 + 7);  // every zero record counted
  BytesSource src(bomb.Build());
  CVPak pak;
  EXPECT_FALSE(pak.Open(&src));
  EXPECT_NE(pak.LastError().find("entries, more than its " + std::to_string(zeros.size()) + " compressed bytes"),
            std::string::npos)
      << pak.LastError();

  // As many entries as compressed bytes passes that test, but the stream may
  // not inflate past what so many records can take.
  bomb.countField = static_cast<uint32_t>(zeros.size() + 7);
  BytesSource src2(bomb.Build());
  EXPECT_FALSE(pak.Open(&src2));
  EXPECT_NE(pak.LastError().find("inflates to more than"), std::string::npos) << pak.LastError();
  EXPECT_EQ(pak.Count(), 0u);
}

#if !defined(__SANITIZE_ADDRESS__)
// Too little memory for a table is a refused archive, not an abort. The
// child runs with a cap on its address space (which AddressSanitizer cannot).
TEST(VPak, TooLittleMemoryForTheTableIsARefusal) {
  fixture::Archive many;
  std::mt19937 rng(7);
  for (int i = 0; i < 40000; ++i) {
    fixture::Entry e{"d\\" + std::to_string(rng()) + std::to_string(i) + ".t", "", 0};
    many.entries.push_back(std::move(e));
  }
  const std::string bytes = many.Build();
  // The child is a fresh run of this test (the thread-safe style): after the
  // earlier tests of a long run, a forked child's allocator would find the
  // table's memory in freed heap that the cap does not see.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        BytesSource src(bytes);
        struct rlimit limit;
        std::ifstream statm("/proc/self/statm");
        unsigned long pages = 0;
        statm >> pages;
        limit.rlim_cur = limit.rlim_max = pages * static_cast<unsigned long>(::sysconf(_SC_PAGESIZE)) + (4u << 20);
        ::setrlimit(RLIMIT_AS, &limit);
        CVPak pak;
        const bool opened = pak.Open(&src);
        ::_exit(!opened && pak.LastError().find("not enough memory") != std::string::npos ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // With memory enough the same archive opens.
  BytesSource src(bytes);
  CVPak pak;
  EXPECT_TRUE(pak.Open(&src)) << pak.LastError();
  EXPECT_EQ(pak.Count(), 40000u);
}
#endif

// The archive file shrinks while it is mapped: reads fail, nothing faults.
TEST(MemMapFile, AnArchiveTruncatedUnderTheReaderGivesFailedReads) {
  TempDir dir;
  fixture::Archive a;
  std::string noise(300000, '\0');
  std::mt19937 rng(3);
  for (char& c : noise) c = static_cast<char>(rng());
  a.entries = {{"data\\first.bin", noise, 0}, {"data\\last.txt", std::string(5000, 'z')}};
  dir.WriteFile("data.ozm", a.Build());
  CMemMapFile file;
  ASSERT_TRUE(file.Open(dir.Join("data.ozm")));
  CVPak pak;
  ASSERT_TRUE(pak.Open(&file));
  EXPECT_EQ(ReadAll(pak, "data\\last.txt"), std::string(5000, 'z'));
  ASSERT_NE(file.Read(0, 46), nullptr);  // the window is mapped now

  ASSERT_EQ(::truncate(dir.Join("data.ozm").c_str(), 4096), 0);
  bool ok = true;
  EXPECT_EQ(ReadAll(pak, "data\\last.txt", &ok), "");
  EXPECT_FALSE(ok);
  EXPECT_TRUE(file.Damaged());
  EXPECT_EQ(file.Read(0, 46), nullptr) << "a file that shrank is not read again";
  std::vector<std::string> names;
  EXPECT_FALSE(pak.ForEachStoredName([&](std::string_view n) { names.emplace_back(n); }));
}

// A FIFO under the archive's name is refused at once; nothing waits for a writer.
TEST(MemMapFile, AFifoNamedLikeTheArchiveIsRefusedAtOnce) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.Join("data.ozm").c_str(), 0600), 0);
  CMemMapFile file;
  EXPECT_FALSE(file.Open(dir.Join("data.ozm")));
  CVPak pak;
  EXPECT_FALSE(pak.Open(&file));
}
