// The memorial group through the journal: the window opens only when the
// news is worth it, and every id survives short, id-only and inflated
// packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "journal/MapJournal.h"
#include "mode/router/MapDispatcher.h"

namespace {

using Lines = std::vector<std::string>;
using journaltest::Writer;

class MemorialHandlersTest : public journaltest::JournalTest {};

}  // namespace

TEST_F(MemorialHandlersTest, ARunningDungeonsWindowOpensOnlyOnNews) {
  journal.facts.messages[1346] = "destroyed by its time limit";
  auto info = [](uint32_t enter) { return Writer(0x02CD).Name("Shrine", 61).Int(1900000000u, 4).Int(enter, 4).bytes; };
  // Already running, the window put away: nothing opens.
  journal.Answer("memorial state", [] { return int32_t{2}; });
  journal.Answer("memorial shown", [] { return false; });
  Lines lines = Run(info(0));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "window 137 made"), 0) << lines.size();
  // A deadline always shows it.
  lines = Run(info(1800000000u));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "window 137 made"), 1);
  // The end: the record empties and the chat says why.
  lines = Run(Writer(0x02CE).Int(1, 4).Int(0, 4).bytes);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "memorial cleared"), lines.end());
  EXPECT_NE(lines.back().find("destroyed by its time limit"), std::string::npos) << lines.back();
}

TEST_F(MemorialHandlersTest, EveryMemorialIdSurvivesShortAndIdOnlyPackets) {
  EXPECT_EQ(FeedMalformed("memorial", 0, "memorial name", "memorial name"), 4);
}
