// The macro-check group through the journal: the check's result closing the
// window or ending the connection, pieces only for an open window, and the
// reporter's candidates read in whole ids.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using journaltest::Writer;

class MacroCheckPacketsTest : public journaltest::JournalTest {};

}  // namespace

TEST_F(MacroCheckPacketsTest, TheResultClosesTheWindowOrEndsTheConnection) {
  journal.facts.messages = {{2869, "Time out"}, {2871, "Right"}};
  journal.facts.openWindows.insert(285);
  Writer right(0x0A5D), late(0x0A5D), other(0x0A5D);
  right.Int(2, 4);
  late.Int(0, 4);
  other.Int(3, 4);
  const Lines closed = Run(right.bytes);
  EXPECT_EQ(closed, (Lines{"window 285 closed", "message box \"Right\""}));
  // The box says why first; the link is dropped after it, and the program
  // ends last.
  const Lines ended = Run(late.bytes);
  ASSERT_GE(ended.size(), 3u);
  EXPECT_EQ(ended[0], "message box \"Time out\"");
  EXPECT_EQ(ended[1], "disconnect");
  EXPECT_EQ(CountOf(ended, "game message 2 "), 1);
  EXPECT_EQ(ended.back().rfind("game message 2 ", 0), 0u);
  EXPECT_TRUE(Run(other.bytes).empty());
}

TEST_F(MacroCheckPacketsTest, PiecesAndRoundsNeedTheOpenWindow) {
  Writer start(0x0A58), piece(0x0A59), round(0x0A5B);
  start.Int(300, 2).Name("K1", 4);
  piece.Int(0, 2).Name("K1", 4).Int(0x1234, 2);
  round.Int(3, 1).Int(60000, 4);
  EXPECT_EQ(Run(start.bytes), Lines{"check picture key=\"4B310000\" size=300"});
  EXPECT_TRUE(Run(piece.Sized()).empty());
  EXPECT_TRUE(Run(round.bytes).empty());
  journal.facts.openWindows.insert(285);
  EXPECT_EQ(Run(piece.Sized()), Lines{"check piece key=\"4B310000\" bytes=2"});
  EXPECT_EQ(CountOf(Run(round.bytes), "check round chances=3 limit=60000"), 1);
}

TEST_F(MacroCheckPacketsTest, CandidatesAreWholeIdsOfAnOpenReporter) {
  journal.facts.openWindows.insert(286);
  Writer none(0x0A6D), two(0x0A6D);
  none.Int(0, 2);
  two.Int(0, 2).Int(7, 4).Int(9, 4).Int(1, 2);
  EXPECT_TRUE(Run(none.Sized()).empty());
  EXPECT_EQ(CountOf(Run(two.Sized()), "report candidate"), 2);
  EXPECT_EQ(FeedMalformed("macro checks", 16, "check piece", "report candidate"), 9);
}
