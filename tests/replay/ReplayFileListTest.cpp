// The replay file list: the files it shows, the next generated number, and
// the names a player may give a recording.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "network/PacketLengthTable.h"
#include "replay/ReplayFileList.h"
#include "replay/ReplayMgr.h"

namespace {

class ReplayFileListTest : public ::testing::Test {
 protected:
  void Files(std::initializer_list<const char*> names) {
    for (const char* name : names) dir_.WriteFile(std::string("Replay/") + name, "x");
  }
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  PacketLengthTable lengths_ = PacketLengthTable::BuiltIn();
  replay::ReplayMgr mgr_{lengths_};
  replay::ReplayFileList list_;
};

TEST_F(ReplayFileListTest, NextNumberIsTheLowestFreeWhateverTheListingOrder) {
  struct Case {
    std::vector<int> numbers;
    int next;
  };
  for (const Case& c : {Case{{}, 1}, Case{{1, 2, 4}, 3}, Case{{2, 1}, 3}, Case{{4, 2, 1, 3}, 5}, Case{{2, 3}, 1}}) {
    std::vector<replay::ReplayFileEntry> entries;
    for (int n : c.numbers) entries.push_back({n, replay::GeneratedName(n)});
    EXPECT_EQ(replay::NextFreeNumber(entries), c.next);
  }
}

TEST_F(ReplayFileListTest, RecordingWithoutANameTakesTheFreeNumberAndNeverAnExistingFile) {
  Files({"TirnavelReplay_0002.trf", "TirnavelReplay_0001.trf", "TirnavelReplay_0004.trf", "mine.trf",
         "Upper.TRF", "TirnavelReplay_0003.trf.bak"});
  ASSERT_TRUE(list_.SetReplay(&mgr_));
  list_.useGivenName = false;
  ASSERT_EQ(list_.OpenReplayFile(31), 1);
  EXPECT_EQ(list_.Path(), "Replay/TirnavelReplay_0003.trf");
  mgr_.CloseFile();
  list_.Refresh();
  EXPECT_EQ(list_.Entries().size(), 5u);  // the capital extension and ".bak" are not listed
  for (const auto& e : list_.Entries()) EXPECT_TRUE(replay::IsReplayFileName(e.name)) << e.name;
  ASSERT_EQ(list_.OpenReplayFile(31), 1);
  EXPECT_EQ(list_.Path(), "Replay/TirnavelReplay_0005.trf");
}

TEST_F(ReplayFileListTest, GivenNamesStayPlainNamesInTheFolder) {
  for (const char* bad : {"", "a/b", "a\\b", "..", "x..y", "../evil", "C:name", "tab\there", "bell\x07", "del\x7F"}) {
    EXPECT_FALSE(replay::IsAcceptableGivenName(bad)) << bad;
  }
  EXPECT_FALSE(replay::IsAcceptableGivenName(std::string(201, 'a')));
  for (const char* good : {"boss fight", "\xB1\xBC\xB8\xB2 raid", "v1.2"}) EXPECT_TRUE(replay::IsAcceptableGivenName(good));

  ASSERT_TRUE(list_.SetReplay(&mgr_));
  // No name given yet: the next generated one.
  ASSERT_EQ(list_.OpenReplayFile(31), 1);
  mgr_.CloseFile();
  EXPECT_EQ(list_.Path(), "Replay/TirnavelReplay_0001.trf");
  EXPECT_FALSE(list_.SetGivenName("../../etc/passwd"));
  EXPECT_EQ(list_.OpenReplayFile(31), 0);
  EXPECT_FALSE(mgr_.IsOpen());
  ASSERT_TRUE(list_.SetGivenName("boss fight"));
  ASSERT_EQ(list_.OpenReplayFile(31), 1);
  mgr_.CloseFile();
  EXPECT_EQ(list_.Path(), "Replay/boss fight.trf");
  // The same name again: refused while existing names are refused...
  EXPECT_EQ(list_.OpenReplayFile(31), -2);
  EXPECT_TRUE(list_.Path().empty());
  // ...and replaces the file when they are not.
  list_.refuseExistingName = false;
  EXPECT_EQ(list_.OpenReplayFile(31), 1);
}

TEST_F(ReplayFileListTest, SelectionClampsAndPlaybackNeedsAnEntry) {
  EXPECT_EQ(list_.OpenReplayFile(32), 0);  // no replay object
  ASSERT_TRUE(list_.SetReplay(&mgr_));
  list_.Refresh();
  EXPECT_TRUE(list_.Select(99));
  EXPECT_EQ(list_.Selected(), -1);
  EXPECT_EQ(list_.OpenReplayFile(32), 0);
  Files({"a.trf", "b.trf", "c.trf", "d.trf", "e.trf"});
  list_.Refresh();
  EXPECT_FALSE(list_.Select(-1));
  EXPECT_TRUE(list_.Select(99));
  EXPECT_EQ(list_.Selected(), 4);
  EXPECT_EQ(list_.OpenReplayFile(32), 0);  // not a replay file
  EXPECT_FALSE(list_.SetReplay(nullptr));
  EXPECT_EQ(replay::GeneratedNumber("TirnavelReplay_12ab.trf"), 12);
  EXPECT_EQ(replay::GeneratedNumber("TirnavelReplay_0007.trfx"), 0);
}

}  // namespace
