// The developer trace writers: lines are appended (never rewritten), located
// by a shortened source name, and player texts stay plain text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TempDir.h"
#include "journal/MapJournal.h"
#include "mode/game/TraceLog.h"
#include "platform/WallClock.h"

namespace {

// Runs the trace writers in a temporary current directory and under a fake wall clock, then reads
// the files back as raw bytes, so line endings are compared exactly. The chat variants write no
// file here; their output is read from a journal's lines. Members are built in order and destroyed
// in reverse, so the directory outlives the scope that enters it, and the clock outlives the scope
// that points to it.
class TraceLogTest : public ::testing::Test {
 protected:
  std::string Read(const std::string& name) {
    const std::vector<uint8_t> bytes = dir.ReadFile(name);
    return std::string(bytes.begin(), bytes.end());
  }
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::FakeWallClock wall{1700000000};
  platform::ScopedWallClock scopedWall{&wall};
};

TEST_F(TraceLogTest, LocatedLinesAppendToTheBuildsFile) {
  WriteMyLog("C:\\work\\src\\GameMode.cpp", 42, "player %s has %d", "%s%n%x", 7);
  WriteMyLog("Npc.cpp", 7, "second");
  const std::string text = Read("mylog(Sep 22 2023).txt");
  const size_t firstEnd = text.find('\n');
  // Stops the test here, because npos + 1 wraps to 0 and the second line would then be the whole
  // text.
  ASSERT_NE(firstEnd, std::string::npos);
  const std::string first = text.substr(0, firstEnd), second = text.substr(firstEnd + 1);
  // "\GameMode.cpp" padded to 30 columns, then the line in four digits.
  EXPECT_EQ(first.substr(0, 36), "\\GameMode.cpp                 (0042)");
  // The name holds format specifiers of its own; they must come out as typed, not be expanded a
  // second time.
  EXPECT_NE(first.find(" player %s%n%x has 7"), std::string::npos) << first;
  EXPECT_EQ(second.substr(0, 36), "Npc.cpp                       (0007)");
  EXPECT_EQ(second.back(), '\n');
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);

  WriteEnterTraceLog("a.cpp", 1, "enter");
  EXPECT_NE(Read("EnterTraceLog(Sep 22 2023).txt").find("enter\n"), std::string::npos);
}

TEST_F(TraceLogTest, LinesAddedToAFileKeepWhatWasThere) {
  EXPECT_TRUE(AppendLineToFile("", "notes.txt", "first", false));
  EXPECT_EQ(Read("notes.txt"), "first\r\n");  // a missing file is made with just the line
  EXPECT_TRUE(AppendLineToFile("", "notes.txt", "second", true));
  const std::string text = Read("notes.txt");
  // Searching backwards from position 0 makes this a prefix test; the text inside the brackets is
  // left open.
  EXPECT_EQ(text.rfind("first\r\nsecond [", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 4), "] \r\n");
}

TEST_F(TraceLogTest, DebugLinesGoToTheChatWindow) {
  MapJournal journal{PacketLengthTable::BuiltIn()};
  PrintDebugLine(journal.Port<WindowsPort>(), "hp %d of %s", 5, "%s");
  PrintTimedDebugLine(journal.Port<WindowsPort>(), "tick");
  // Fatal, since the checks below index both lines.
  ASSERT_EQ(journal.lines.size(), 2u);
  EXPECT_EQ(journal.lines[0], "chat 1 \"hp 5 of %s\" colour=6E96FF kind=0");
  EXPECT_EQ(journal.lines[1].rfind("chat 1 \"00:0000 ", 0), 0u) << journal.lines[1];
  EXPECT_NE(journal.lines[1].find(" tick\" colour=0000FF"), std::string::npos) << journal.lines[1];
}

}  // namespace
