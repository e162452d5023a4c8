// The replay file: its bytes as an independent struct reader sees them, the
// word scramble, the checkpoint, and the reading of hostile files.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "ReplayTestFiles.h"
#include "TempDir.h"
#include "ToolRun.h"
#include "replay/NaviReplayBlock.h"
#include "replay/ReplayFormat.h"
#include "replay/ReplayMgr.h"

namespace {

using replaytest::Packet0080;
using replaytest::RecordSample;

// Exit status 0 means that python3 started and could import struct. Tests that need the struct
// tool skip where this gives false, so a machine without Python reports no failure.
bool HavePython() { return std::system("python3 -c 'import struct' >/dev/null 2>&1") == 0; }

// Runs the struct tool with a mode and its arguments and splits its output into lines. A failing
// run marks the calling test as failed, with the tool's error text, but still returns, because
// gtest's ASSERT macros need a void function. The write modes are called for the file they leave
// behind and their lines are ignored.
std::vector<std::string> StructLines(const testsupport::TempDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> all = {REPLAY_STRUCT_TOOL};
  all.insert(all.end(), args.begin(), args.end());
  const testsupport::ToolRun run = testsupport::RunTool("python3", all, dir);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> lines;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares whole lines, so "info 971 1" is not satisfied by "info 971 10".
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Member order matters: scoped_ points at clock_ and cwd_ takes the path of dir_, so each is
// declared after what it uses and destroyed before it. With cwd_ in place the recorder is given
// bare names such as a.trf, while the Python tool gets full paths from dir_.Join.
class ReplayFileTest : public ::testing::Test {
 protected:
  PacketLengthTable lengths_ = PacketLengthTable::BuiltIn();
  platform::FakeClock clock_;
  platform::ScopedClock scoped_{&clock_};
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
};

TEST_F(ReplayFileTest, RecordedFileReadsByteForByteWithAStructReader) {
  if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
  RecordSample(lengths_, clock_, "a.trf");
  const auto lines = StructLines(dir_, {"read", dir_.Join("a.trf")});
  // The text header: the first line, CR LF, a blank, the mark as A1 D8, the
  // warning with its trailing blank; bytes 95 and 96 are CR LF.
  std::string text = "<< Tirnavel Replay File Version 0.05 >>\r\n \xA1\xD8 Do not modify file! ";
  std::string header(100, '\0');
  header.replace(0, text.size(), text);
  header[95] = '\r';
  header[96] = '\n';
  std::string hex;
  // c has to be unsigned: as a negative char, A1 would be widened to int and print as ffffffa1.
  for (unsigned char c : header) {
    char b[3];
    std::snprintf(b, sizeof b, "%02x", c);
    hex += b;
  }
  EXPECT_TRUE(Has(lines, "text " + hex));
  EXPECT_TRUE(Has(lines, "id 05564f54"));
  // Year in the low 16 bits, month above it, day in the top byte: 2026 + 12 * 65536 + 16 *
  // 16777216 = 269223914.
  EXPECT_TRUE(Has(lines, "date " + std::to_string(2026 | (12 << 16) | (16 << 24))));
  EXPECT_TRUE(Has(lines, "marker 25 111"));
  // The chunks lie back to back. The table starts at 112 with 26 entries of 10 bytes, so data
  // starts at 372; then 372 + 7 = 379, 379 + 12 = 391 and 391 + 254 = 645. Chunk 1 holds the
  // packets and is listed with size 0 although three records follow.
  EXPECT_TRUE(Has(lines, "chunk 24 7 372"));
  EXPECT_TRUE(Has(lines, "chunk 3 12 379"));
  EXPECT_TRUE(Has(lines, "chunk 2 254 391"));
  EXPECT_TRUE(Has(lines, "chunk 1 0 645"));
  EXPECT_TRUE(Has(lines, "info 964 Ayla"));
  EXPECT_TRUE(Has(lines, "info 965 prontera 0"));
  EXPECT_TRUE(Has(lines, "info 962 10002"));
  EXPECT_TRUE(Has(lines, "info 967 150"));
  // The clock moves 400 + 1100 + 500 ms before the file is closed, so the total lies 500 ms after
  // the last record.
  EXPECT_TRUE(Has(lines, "info 970 2000"));
  EXPECT_TRUE(Has(lines, "info 971 3"));
  EXPECT_TRUE(Has(lines, "info 972 696"));
  EXPECT_TRUE(Has(lines, "info 960 1414485509"));  // 05 56 4F 54: a closed recording
  EXPECT_TRUE(Has(lines, "body 3 e80300000000e90300000000"));
  EXPECT_TRUE(Has(lines, "body 24 01020304050607"));
  // A record is 10 bytes of its own and then the packet, here 7 bytes, so three of them fill 645
  // to 696.
  EXPECT_TRUE(Has(lines, "record 0 0 7 80000700000001"));
  EXPECT_TRUE(Has(lines, "record 0 400 7 80000800000002"));
  EXPECT_TRUE(Has(lines, "record 0 1500 7 80000900000003"));
}

TEST_F(ReplayFileTest, FilesWrittenByTheStructWriterOpenWithEitherId) {
  if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
  for (const char* id : {"05564f54", "05554e53"}) {
    SCOPED_TRACE(id);
    StructLines(dir_, {"write", dir_.Join("b.trf"), id});
    replay::ReplayMgr mgr(lengths_);
    ASSERT_TRUE(mgr.OpenForReading("b.trf"));
    EXPECT_EQ(mgr.Info().Name(), "Ayla");
    EXPECT_EQ(mgr.Info().MapName(), "prontera");
    EXPECT_EQ(mgr.Info().recordCount, 2);
    // Closed: the stored total; unfinished: the last record's time.
    EXPECT_EQ(mgr.TotalTimeMs(), std::string(id) == "05564f54" ? 2500u : 2000u);
  }
  // The last byte is one bit away from the closed id; the id has to match in full.
  StructLines(dir_, {"write", dir_.Join("c.trf"), "05564f55"});
  replay::ReplayMgr mgr(lengths_);
  EXPECT_FALSE(mgr.OpenForReading("c.trf"));
}

// A navigation chunk written by the struct writer (scrambled like every
// chunk): the block after the map cell's entry, of a type the navigation
// block does not have, is passed over and the entry keeps its map.
TEST_F(ReplayFileTest, ANavigationChunkOfTheStructWriterReadsPastABlockItDoesNotKnow) {
  if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
  StructLines(dir_, {"write-navigation", dir_.Join("n.trf"), "05564f54"});
  replay::ReplayMgr mgr(lengths_);
  ASSERT_TRUE(mgr.OpenForReading("n.trf"));
  const std::vector<uint8_t> chunk = mgr.ReadChunk(replay::kChunkNavigation);
  replay::NaviReplayBlock block;
  // The return value is the number of bytes read, so equality with the chunk's size shows that the
  // unknown block was stepped over and did not end the reading.
  ASSERT_EQ(replay::ReadNaviReplayBlock(chunk, block), long(chunk.size()));
  ASSERT_EQ(block.results.size(), 1u);
  EXPECT_EQ(block.results[0].mapName, "payon");
  ASSERT_TRUE(block.target && block.target->object);
  EXPECT_EQ(block.target->object->name, "Kafra");
  EXPECT_EQ(block.searchText, "Kafra");
  EXPECT_EQ(block.state, 2);
  EXPECT_EQ(mgr.Info().recordCount, 2) << "the packet records before the chunk stay whole";
}

TEST_F(ReplayFileTest, CheckpointIsWrittenOnEvery1200thCallOnly) {
  if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
  replay::ReplayMgr mgr(lengths_);
  mgr.SetInfo({});
  ASSERT_TRUE(mgr.OpenForWriting("d.trf"));
  // The call with 11 writes the info chunk at once and does not count towards the 1200. The 1199
  // calls with 12 below leave the file as it is, so 960 still reads as first written.
  ASSERT_TRUE(mgr.WriteInfo(11));
  mgr.BeginPacketChunk();
  for (int i = 0; i < 1199; ++i) ASSERT_TRUE(mgr.WriteInfo(12));
  EXPECT_TRUE(Has(StructLines(dir_, {"read", dir_.Join("d.trf")}), "info 960 1414485509"));
  mgr.RecordPacket(Packet0080(1, 1), replay::kTimeNow);
  ASSERT_TRUE(mgr.WriteInfo(12));
  auto lines = StructLines(dir_, {"read", dir_.Join("d.trf")});
  EXPECT_TRUE(Has(lines, "info 960 1397642501"));  // 05 55 4E 53: unfinished
  EXPECT_TRUE(Has(lines, "info 971 1"));
  // Counting starts again after a checkpoint: 1199 more calls leave 971 at 1 although a second
  // packet is recorded, and the next call brings it to 2.
  for (int i = 0; i < 1199; ++i) mgr.WriteInfo(12);
  mgr.RecordPacket(Packet0080(2, 1), replay::kTimeNow);
  EXPECT_TRUE(Has(StructLines(dir_, {"read", dir_.Join("d.trf")}), "info 971 1"));
  mgr.WriteInfo(12);
  EXPECT_TRUE(Has(StructLines(dir_, {"read", dir_.Join("d.trf")}), "info 971 2"));
}

TEST(ReplayScramble, IsItsOwnInverseOverWholeWordsAndRestartsPerBuffer) {
  const uint32_t date = replay::MakeDateWord(2026, 12, 16), time = replay::MakeTimeWord(17, 5, 30);
  std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7};
  std::vector<uint8_t> scrambled = bytes;
  // Seven bytes are one whole word and a tail of three. Only the word changes; 5, 6 and 7 are
  // stored plain.
  ASSERT_TRUE(replay::Scramble(scrambled, date, time));
  EXPECT_NE(std::vector<uint8_t>(scrambled.begin(), scrambled.begin() + 4),
            std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4));
  EXPECT_EQ(std::vector<uint8_t>(scrambled.begin() + 4, scrambled.end()), std::vector<uint8_t>({5, 6, 7}));
  replay::Scramble(scrambled, date, time);
  EXPECT_EQ(scrambled, bytes);
  // Two buffers of the same bytes come out the same: the counter starts at 1 each time.
  std::vector<uint8_t> a(8, 0), b(8, 0);
  replay::Scramble(a, date, time);
  replay::Scramble(b, date, time);
  EXPECT_EQ(a, b);
  // Equal words at different places in one buffer come out different, since the counter moves on
  // with each word.
  EXPECT_NE(std::vector<uint8_t>(a.begin(), a.begin() + 4), std::vector<uint8_t>(a.begin() + 4, a.end()));
  std::vector<uint8_t> empty;
  EXPECT_FALSE(replay::Scramble(empty, date, time));
}

// --- hostile files: mutations of a recorded file

void PutU32(std::vector<uint8_t>& f, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) f[at + size_t(i)] = uint8_t(v >> (8 * i));
}
void PutU16(std::vector<uint8_t>& f, size_t at, uint16_t v) {
  f[at] = uint8_t(v);
  f[at + 1] = uint8_t(v >> 8);
}
// The table entry of chunk n.
size_t Entry(int n) { return 112 + 10 * size_t(n); }
// The sample's layout: chunk 24 at 372 (7), chunk 3 at 379 (12), info at 391,
// records at 645, 662 and 679, the file ends at 696.
constexpr size_t kInfo = 391, kRecords = 645;

// How a case must end. kRefused means that OpenForReading fails; with the others it succeeds. The
// kPlays values tell how many packets come out before reading stops, and kChunk24Empty means that
// the navigation chunk reads as empty while all three packets still play.
enum class Outcome { kRefused, kChunk24Empty, kPlaysNone, kPlaysOne, kPlaysTwo, kPlaysAll };

// mutate is a plain function pointer, so the lambdas in the table cannot capture. The date and
// time words that key the scramble therefore come in as arguments.
struct Hostile {
  const char* name;
  void (*mutate)(std::vector<uint8_t>&, uint32_t date, uint32_t time);
  Outcome outcome;
};

// Rewrites an info record's bytes in place (the info chunk is scrambled).
void InfoField(std::vector<uint8_t>& f, uint32_t date, uint32_t time, size_t at, const std::vector<uint8_t>& bytes) {
  // at counts from the start of the info chunk, not of the file. Scrambling twice with the same
  // two words leaves the other fields as they were, so a case changes one field alone. Bytes
  // written straight into f would read back as different values.
  std::vector<uint8_t> info(f.begin() + long(kInfo), f.begin() + long(kInfo + 254));
  replay::Scramble(info, date, time);
  std::copy(bytes.begin(), bytes.end(), info.begin() + long(at));
  replay::Scramble(info, date, time);
  std::copy(info.begin(), info.end(), f.begin() + long(kInfo));
}

// In a table entry the size is at +2 and the offset at +6; in a packet record the length is at +8
// and the packet at +10. An info record is a 2-byte tag, a 4-byte length and the value, so 6 + 3 *
// 10 + 2 = 38 passes one empty record and three with 4-byte values to reach the length of 964.
// With id 200 in entry 3, entries 1 and 2 have been read already, so the file still opens and
// plays.
const Hostile kHostile[] = {
    {"intact", [](auto&, uint32_t, uint32_t) {}, Outcome::kPlaysAll},
    {"garbage file id", [](auto& f, uint32_t, uint32_t) { f[101] = 'X'; }, Outcome::kRefused},
    {"cut inside the header", [](auto& f, uint32_t, uint32_t) { f.resize(200); }, Outcome::kRefused},
    {"info offset negative", [](auto& f, uint32_t, uint32_t) { PutU32(f, Entry(2) + 6, 0xFFFFFF00u); },
     Outcome::kRefused},
    {"info past the end", [](auto& f, uint32_t, uint32_t) { PutU32(f, Entry(2) + 6, 690); }, Outcome::kRefused},
    {"info size negative", [](auto& f, uint32_t, uint32_t) { PutU32(f, Entry(2) + 2, 0x80000000u); },
     Outcome::kRefused},
    {"oversize info record",  // tag 950's length runs past the chunk
     [](auto& f, uint32_t d, uint32_t t) { InfoField(f, d, t, 2, {0xFF, 0xFF, 0xFF, 0x7F}); }, Outcome::kRefused},
    {"oversize name record is cut to the chunk",  // 964's length past the chunk: the walk stops there
     [](auto& f, uint32_t d, uint32_t t) { InfoField(f, d, t, 6 + 3 * 10 + 2, {0xFF, 0xFF, 0, 0}); },
     Outcome::kPlaysNone},
    {"chunk 24 past the end", [](auto& f, uint32_t, uint32_t) { PutU32(f, Entry(24) + 2, 4000); },
     Outcome::kChunk24Empty},
    {"chunk 24 in the header", [](auto& f, uint32_t, uint32_t) { PutU32(f, Entry(24) + 6, 20); },
     Outcome::kChunk24Empty},
    {"table id above 25 ends the table early", [](auto& f, uint32_t, uint32_t) { PutU16(f, Entry(3), 200); },
     Outcome::kChunk24Empty},
    {"record shorter than an id", [](auto& f, uint32_t, uint32_t) { PutU16(f, kRecords + 8, 1); },
     Outcome::kPlaysNone},
    {"record running past the file", [](auto& f, uint32_t, uint32_t) { PutU16(f, kRecords + 17 + 8, 60000); },
     Outcome::kPlaysOne},
    {"record length the table disagrees with", [](auto& f, uint32_t, uint32_t) { PutU16(f, kRecords + 8, 6); },
     Outcome::kPlaysNone},
    {"file cut inside the last record", [](auto& f, uint32_t, uint32_t) { f.resize(f.size() - 1); },
     Outcome::kPlaysTwo},
    {"garbage packet id",
     [](auto& f, uint32_t, uint32_t) {
       // Byte 645 + 17 + 10 = 672. XOR with a nonzero value changes it whatever it holds, so no
       // unscrambling is needed. The first record is untouched and plays.
       f[kRecords + 17 + 10] ^= 0x5A;  // the second record's id, scrambled or not
     },
     Outcome::kPlaysOne},
    {"record count far above the records", [](auto& f, uint32_t d, uint32_t t) {
       // The stored count becomes 2147483647 while three records exist. Reading must end with the
       // data, not with this number.
       InfoField(f, d, t, 188, {0xFF, 0xFF, 0xFF, 0x7F});  // tag 971's value
     }, Outcome::kPlaysAll},
};

TEST_F(ReplayFileTest, HostileFilesAreRefusedOrStopAtTheFirstBadRecord) {
  RecordSample(lengths_, clock_, "good.trf");
  const std::vector<uint8_t> good = dir_.ReadFile("good.trf");
  // The fixed offsets used by the cases hold only for this layout, so a sample of another size
  // stops the test here.
  ASSERT_EQ(good.size(), 696u);
  // These have to be the words RecordSample stores, or InfoField would unscramble with the wrong
  // key.
  const uint32_t date = replay::MakeDateWord(2026, 12, 16), time = replay::MakeTimeWord(17, 5, 30);
  for (const Hostile& c : kHostile) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = good;
    c.mutate(bytes, date, time);
    dir_.WriteFile("bad.trf", bytes);
    replay::ReplayMgr mgr(lengths_);
    const bool opened = mgr.OpenForReading("bad.trf");
    ASSERT_EQ(opened, c.outcome != Outcome::kRefused);
    if (!opened) {
      EXPECT_EQ(mgr.Info().recordCount, 0);
      EXPECT_EQ(mgr.Table()[replay::kChunkNavigation].id, 0);
      continue;
    }
    EXPECT_EQ(mgr.ReadChunk(replay::kChunkNavigation).empty(), c.outcome == Outcome::kChunk24Empty);
    mgr.SetState(replay::kPlaying);
    // Run the clock far past every record.
    clock_.Advance(10000);
    // TickClock pauses playback when the clock reaches the recording's total, so playing is set
    // again before packets are read.
    mgr.TickClock();
    mgr.SetState(replay::kPlaying);
    int played = 0;
    std::vector<uint8_t> packet;
    uint16_t id = 0;
    while (mgr.ReadNextPacket(packet, id)) {
      EXPECT_EQ(id, 0x0080);
      EXPECT_EQ(packet.size(), 7u);
      ++played;
    }
    const int expected = c.outcome == Outcome::kPlaysNone ? 0
                         : c.outcome == Outcome::kPlaysOne ? 1
                         : c.outcome == Outcome::kPlaysTwo ? 2
                                                            : 3;
    // Damage to the navigation chunk does not reach the packet records, so all three are expected.
    EXPECT_EQ(played, c.outcome == Outcome::kChunk24Empty ? 3 : expected);
  }
}

TEST_F(ReplayFileTest, OpeningFileBKeepsNoneOfFileAsChunks) {
  RecordSample(lengths_, clock_, "a.trf");
  RecordSample(lengths_, clock_, "b.trf", {});
  replay::ReplayMgr mgr(lengths_);
  ASSERT_TRUE(mgr.OpenForReading("a.trf"));
  EXPECT_EQ(mgr.ReadChunk(replay::kChunkNavigation).size(), 7u);
  ASSERT_TRUE(mgr.OpenForReading("b.trf"));
  EXPECT_TRUE(mgr.ReadChunk(replay::kChunkNavigation).empty());
  EXPECT_EQ(mgr.Table()[replay::kChunkNavigation].id, 0);
  // A file that fails leaves nothing of the one before either.
  dir_.WriteFile("junk.trf", std::string(400, 'x'));
  // a.trf is opened again so that there is a name and a chunk 3 to lose. The 400 bytes of junk.trf
  // exceed the 372 of header and table, so it is not simply too short.
  ASSERT_TRUE(mgr.OpenForReading("a.trf"));
  EXPECT_FALSE(mgr.OpenForReading("junk.trf"));
  EXPECT_TRUE(mgr.ReadChunk(replay::kChunkCharacter).empty());
  EXPECT_EQ(mgr.Info().Name(), "");
}

TEST_F(ReplayFileTest, UnfinishedRecordingTakesItsTotalFromTheRecordsWithinTheFile) {
  replay::ReplayMgr mgr(lengths_);
  mgr.SetInfo({});
  ASSERT_TRUE(mgr.OpenForWriting("u.trf"));
  mgr.WriteInfo(11);
  mgr.BeginPacketChunk();
  mgr.StartClock();
  for (int i = 0; i < 4; ++i) {
    clock_.Advance(250);
    mgr.RecordPacket(Packet0080(uint32_t(i), 0), replay::kTimeNow);
  }
  for (int i = 0; i < 1200; ++i) mgr.WriteInfo(12);  // checkpoint: 4 records
  // Read while the recorder still has the file open: CloseFile has not run, so the checkpoint's
  // unfinished mark stands.
  std::vector<uint8_t> bytes = dir_.ReadFile("u.trf");
  // The process ends without closing; the last record is cut short.
  bytes.resize(bytes.size() - 3);
  dir_.WriteFile("cut.trf", bytes);
  replay::ReplayMgr reader(lengths_);
  ASSERT_TRUE(reader.OpenForReading("cut.trf"));
  // The records lie at 250, 500, 750 and 1000 ms. The last one lacks 3 of its 17 bytes, so the
  // total is 750 although the checkpoint counted 4 records.
  EXPECT_EQ(reader.TotalTimeMs(), 750u);
}

}  // namespace
