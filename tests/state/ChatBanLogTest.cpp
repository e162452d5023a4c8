// The chat-ban log: the file's layout (struct.pack bytes), a restart that
// reads back what was given, lifting a ban (only the actor's last record,
// never for fewer minutes; the file keeps it, and a later ban is appended to
// what the file holds), loading that empties the list first, the folder above
// the current directory's "data" part, and files whose count or lengths
// claim more than they hold.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"
#include "state/chatban/ChatBanLog.h"

namespace {

using state::ChatBanLog;
using state::ChatBanRecord;
using Bytes = std::vector<uint8_t>;

ChatBanRecord Ban(int32_t actor, int32_t minutes, const std::string& target = "Bob") {
  ChatBanRecord r;
  r.actorId = actor, r.charId = 150000 + actor, r.minutes = minutes;
  r.date = ChatBanLog::PackDate(2024, 3, 5), r.time = ChatBanLog::PackTime(13, 4, 9);
  r.target = target, r.server = "Ann";
  return r;
}

Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// struct.pack('<iI4sI4siiiII', 1, 4, b'Bob\0', 4, b'Ann\0', 7, 150007, 10, 2024<<16|3<<8|5, 13<<16|4<<8|9)
const Bytes kOneBan = {0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x42, 0x6f, 0x62, 0x00, 0x04, 0x00,
                       0x00, 0x00, 0x41, 0x6e, 0x6e, 0x00, 0x07, 0x00, 0x00, 0x00, 0xf7, 0x49, 0x02, 0x00,
                       0x0a, 0x00, 0x00, 0x00, 0x05, 0x03, 0xe8, 0x07, 0x09, 0x04, 0x0d, 0x00};

class ChatBanLogTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
};

}  // namespace

TEST_F(ChatBanLogTest, GivenBansPersistInTheFilesLayout) {
  EXPECT_EQ(ChatBanLog::PackDate(2024, 3, 5), 0x07E80305u);
  ChatBanLog log;
  EXPECT_TRUE(log.Load());  // no file yet: empty
  ASSERT_TRUE(log.Add(Ban(7, 10)));
  EXPECT_EQ(FileBytes(dir_.Join(ChatBanLog::kFile)), kOneBan);

  // A long name keeps 31 bytes; a restart reads both bans back.
  ASSERT_TRUE(log.Add(Ban(8, 30, std::string(40, 'x'))));
  ChatBanLog after;
  ASSERT_TRUE(after.Load());
  ASSERT_EQ(after.Records().size(), 2u);
  EXPECT_EQ(after.Records()[0], Ban(7, 10));
  EXPECT_EQ(after.Records()[1].target, std::string(31, 'x'));
  EXPECT_EQ(after.CountOfName("Ann", "Bob"), 1);
  EXPECT_EQ(after.CountOfCharacter("Ann", 150008), 1);
  EXPECT_EQ(after.CountOfCharacter("Cid", 150008), 0);  // logged on another server
  // Loading again empties the list first.
  ASSERT_TRUE(after.Load());
  EXPECT_EQ(after.Records().size(), 2u);

  // The readable copy.
  ASSERT_TRUE(after.Save());
  std::ifstream text(dir_.Join(ChatBanLog::kTextFile), std::ios::binary);
  std::string first;
  std::getline(text, first);
  EXPECT_EQ(first.rfind("Bob - Ann - 7 - 150007 - 10", 0), 0u) << first;
}

TEST_F(ChatBanLogTest, LiftingLooksAtTheLastBanAndLeavesTheFile) {
  ChatBanLog log;
  log.Add(Ban(7, 10));
  log.Add(Ban(7, 30));
  EXPECT_EQ(log.Remove(9, 100), ChatBanLog::RemoveResult::NoRecord);
  EXPECT_EQ(log.Remove(7, 20), ChatBanLog::RemoveResult::ShorterThanBan);  // the 30-minute one
  EXPECT_EQ(log.Records().size(), 2u);
  EXPECT_EQ(log.Remove(7, 30), ChatBanLog::RemoveResult::Removed);
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(log.Records()[0].minutes, 10);
  // The file still holds the lifted ban: a restart brings it back.
  ChatBanLog after;
  ASSERT_TRUE(after.Load());
  EXPECT_EQ(after.Records(), (std::vector<ChatBanRecord>{Ban(7, 10), Ban(7, 30)}));
  // A new ban is appended to what the file holds, not to the list.
  ASSERT_TRUE(log.Add(Ban(8, 5)));
  ASSERT_TRUE(after.Load());
  EXPECT_EQ(after.Records(), (std::vector<ChatBanRecord>{Ban(7, 10), Ban(7, 30), Ban(8, 5)}));
  EXPECT_EQ(log.Records(), (std::vector<ChatBanRecord>{Ban(7, 10), Ban(8, 5)}));
}

TEST(ChatBanLogFolder, TheLogLiesAboveTheCurrentDirectorysDataPart) {
  const struct {
    const char* directory;
    const char* folder;
  } cases[] = {
      {"/g/data/x", "/g"}, {"/g/data", "/g"}, {"/g", "/g"}, {"/g/x/data/data/y", "/g/x"}, {"/data/x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ChatBanLog::GameFolder(c.directory), c.folder) << c.directory;
}

TEST_F(ChatBanLogTest, StartedInsideTheDataFolderTheLogIsWrittenAboveIt) {
  const std::string inner = dir_.Join("data/sprite");
  dir_.WriteFile("data/sprite/keep", "");
  testsupport::ScopedCurrentDir inside(inner);
  ChatBanLog log;
  ASSERT_TRUE(log.Add(Ban(7, 10)));
  EXPECT_EQ(FileBytes(dir_.Join(ChatBanLog::kFile)), kOneBan);
  EXPECT_TRUE(FileBytes(dir_.Join(std::string("data/sprite/") + ChatBanLog::kFile)).empty());
}

TEST_F(ChatBanLogTest, MalformedFilesKeepTheWholeBansBeforeTheFault) {
  auto withCount = [](int32_t count) {
    Bytes b = kOneBan;
    for (int i = 0; i < 4; ++i) b[size_t(i)] = uint8_t(uint32_t(count) >> (8 * i));
    return b;
  };
  Bytes longName = kOneBan;
  longName[4] = 0xFF, longName[5] = 0xFF, longName[6] = 0xFF, longName[7] = 0x7F;
  Bytes secondCut = withCount(2);
  secondCut.insert(secondCut.end(), kOneBan.begin() + 4, kOneBan.end());
  secondCut.resize(secondCut.size() - 3);
  struct Case {
    const char* what;
    Bytes bytes;
    bool ok;
    size_t kept;
  };
  const Case cases[] = {
      {"whole", kOneBan, true, 1},
      {"empty file", {}, false, 0},
      {"negative count", withCount(-1), false, 0},
      {"count past the bytes", withCount(1000000), false, 0},
      {"name length past the end", longName, false, 0},
      {"second ban cut short", secondCut, false, 1},
      {"values cut short", Bytes(kOneBan.begin(), kOneBan.end() - 1), false, 0},
  };
  for (const Case& c : cases) {
    std::vector<ChatBanRecord> records;
    std::string error;
    EXPECT_EQ(ChatBanLog::Parse(c.bytes, records, &error), c.ok) << c.what;
    EXPECT_EQ(records.size(), c.kept) << c.what;
    EXPECT_EQ(error.empty(), c.ok) << c.what << ": " << error;
  }
  // Through the file: a broken log loads its whole bans and says why.
  dir_.WriteFile(ChatBanLog::kFile, std::string(secondCut.begin(), secondCut.end()));
  ChatBanLog log;
  std::string error;
  EXPECT_FALSE(log.Load(&error));
  EXPECT_EQ(log.Records().size(), 1u);
  EXPECT_FALSE(error.empty());
}
