// The achievement group through the journal: the list bounded by its framed
// length, a new completion's notice shown once, reward and title results.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

void Summary(Writer& w) { w.Int(120, 4).Int(3, 2).Int(40, 4).Int(100, 4); }

// Writes 50 bytes: 4 for the id, 1 for completed, ten 4-byte counters, 4 for the time and 1 for
// the reward flag. The size arithmetic of the tests below rests on this layout.
void Entry(Writer& w, int32_t id, int completed, int reward, int32_t time = 100) {
  w.Int(id, 4).Int(completed, 1);
  for (int i = 0; i < 10; ++i) w.Int(i, 4);
  w.Int(time, 4).Int(reward, 1);
}

// 0x0A23 with a count of its own and the entries given.
Bytes List(int32_t count, const std::vector<std::pair<int32_t, int>>& entries) {
  // The count goes in as given, even when it disagrees with the entries, so that a test can make
  // it lie. The 0 before it holds the place of the 16-bit packet length. Id, length, count and
  // summary take 22 bytes together, so two entries make a packet of 122.
  Writer w(0x0A23);
  w.Int(0, 2).Int(count, 4);
  Summary(w);
  for (const auto& [id, reward] : entries) Entry(w, id, 1, reward);
  return w.Sized();
}

// Carries a single entry right after the summary, with neither length nor count, and the reward
// flag is always 0.
Bytes Update(int32_t id, int completed) {
  Writer w(0x0A24);
  Summary(w);
  Entry(w, id, completed, 0);
  return w.bytes;
}

class AchievementPacketsTest : public journaltest::JournalTest {};

}  // namespace

TEST_F(AchievementPacketsTest, TheListReadsOnlyWholeEntriesInsideThePacket) {
  const struct {
    const char* what;
    Bytes packet;
    int kept;
  } cases[] = {
      {"two entries", List(2, {{1, 0}, {2, 0}}), 2},
      {"a count of 1000 with one entry", List(1000, {{1, 0}}), 1},
      {"a negative count", List(-1, {{1, 0}}), 0},
      {"a count of 0", List(0, {{1, 0}}), 0},
  };
  // The summary and the window refresh are expected in each case, also when no entry is kept.
  for (const auto& c : cases) {
    const Lines lines = Run(c.packet);
    EXPECT_EQ(CountOf(lines, "achievement id="), c.kept) << c.what;
    EXPECT_TRUE(Has(lines, "achievement summary points=120 level=3 gauge=40 max=100")) << c.what;
    EXPECT_TRUE(Has(lines, "achievement window refreshed")) << c.what;
  }
  // A partial entry after a whole one is not read.
  Bytes cut = List(2, {{1, 0}, {2, 0}});
  // 122 - 10 leaves 112 bytes: the 22 in front, one whole entry of 50 and 40 bytes of the second.
  cut.resize(cut.size() - 10);
  // The length has to shrink with the data, so that the cut shows as a partial entry within the
  // frame. 112 fits the low byte, and the high byte is 0 already.
  cut[2] = uint8_t(cut.size());
  EXPECT_EQ(CountOf(Run(cut), "achievement id="), 1);
}

TEST_F(AchievementPacketsTest, ReceivedRewardsOfTheListOwnTheirTitlesWithoutMarkingThemNew) {
  // Maps achievement to title. Only 7 arrives with its reward flag set, so 1001 becomes owned and
  // 1002 does not.
  journal.facts.achievementTitles = {{7, 1001}, {8, 1002}};
  const Lines lines = Run(List(2, {{7, 1}, {8, 0}}));
  EXPECT_EQ(journal.facts.ownedTitles, (std::set<int32_t>{1001}));
  EXPECT_EQ(CountOf(lines, "new title"), 0);
}

TEST_F(AchievementPacketsTest, ANewCompletionIsAnnouncedOnce) {
  Lines first = Run(Update(5, 1));
  EXPECT_TRUE(Has(first, "achievement completed notice 5"));
  EXPECT_TRUE(Has(first, "achievement id=5 completed=1 time=100 reward=0"));
  EXPECT_TRUE(Has(first, "achievement tracking 5"));
  // Relies on the journal keeping achievement 5 as completed from the run above.
  EXPECT_EQ(CountOf(Run(Update(5, 1)), "achievement completed notice"), 0);
  EXPECT_EQ(CountOf(Run(Update(6, 0)), "achievement completed notice"), 0);
}

TEST_F(AchievementPacketsTest, RewardAndTitleResultsCountOnlyOnSuccess) {
  journal.facts.achievementTitles = {{7, 1001}};
  // A 0 in ok means success here; 1 is the refusal that must produce no lines at all, not even a
  // refresh.
  auto result = [](uint16_t id, int ok, int32_t value) {
    Writer w(id);
    w.Int(ok, 1).Int(value, 4);
    return w.bytes;
  };
  Lines granted = Run(result(0x0A26, 0, 7));
  EXPECT_TRUE(Has(granted, "achievement window refreshed"));
  EXPECT_TRUE(Has(granted, "new title 1001"));
  // A title owned already is still the reward's answer: it is marked new again.
  EXPECT_EQ(CountOf(Run(result(0x0A26, 0, 7)), "new title 1001"), 1);
  // An achievement without a title only refreshes.
  EXPECT_EQ(CountOf(Run(result(0x0A26, 0, 9)), "new title"), 0);
  EXPECT_TRUE(Run(result(0x0A26, 1, 7)).empty());
  // This packet carries the title id itself, where 0x0A26 carries an achievement id that is looked
  // up in achievementTitles.
  EXPECT_TRUE(Has(Run(result(0x0A2F, 0, 1001)), "current title 1001"));
  EXPECT_TRUE(Run(result(0x0A2F, 1, 1001)).empty());
}

TEST_F(AchievementPacketsTest, MalformedPacketsAreRefused) {
  EXPECT_EQ(FeedMalformed("achievements", 50, "achievement id=", "achievement id="), 4);
}

TEST_F(AchievementPacketsTest, AttendanceFollowsTheClaim) {
  // A result of 0 reports the day, 1 is a refusal, and 2 yields no line.
  auto result = [](uint32_t r, uint32_t day) { return Writer(0x0AF0).Int(r, 4).Int(day, 4).bytes; };
  EXPECT_TRUE(Has(Run(result(0, 4)), "attendance claimed 4"));
  EXPECT_TRUE(Has(Run(result(1, 4)), "attendance refused"));
  EXPECT_TRUE(Run(result(2, 4)).empty());
  EXPECT_EQ(FeedMalformed("attendance", 0, "attendance", "attendance"), 1);
}

TEST_F(AchievementPacketsTest, ReputationPointsStopAtTheLastWholeEntry) {
  // Five bytes of id, length and last flag come before entries of 16 bytes each. The extra bytes
  // imitate a started entry: 9 of them are too few for a third.
  auto list = [](int last, int entries, int extra) {
    Writer w(0x0B8D);
    w.Int(0, 2).Int(last, 1);
    for (int i = 0; i < entries; ++i) w.Int(i + 1, 8).Int(-100 * (i + 1), 8);
    for (int i = 0; i < extra; ++i) w.Int(0x55, 1);
    return w.Sized();
  };
  const struct {
    const char* what;
    Bytes packet;
    int points;
  } cases[] = {
      {"two entries", list(1, 2, 0), 2},
      {"a partial third", list(0, 2, 9), 2},
      {"none", list(1, 0, 0), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CountOf(Run(c.packet), "repute point"), c.points) << c.what;
  const Lines lines = Run(list(1, 1, 0));
  EXPECT_TRUE(Has(lines, "repute point id=1 point=-100"));
  EXPECT_TRUE(Has(lines, "repute list part last=1"));
  // Shorter than its fixed part: nothing.
  Bytes four = {0x8D, 0x0B, 0x04, 0x00};
  // The frame ends before the last flag, so the bare prefix is counted to rule out the list part
  // line as well as the points.
  EXPECT_EQ(CountOf(Run(four), "repute"), 0);
  EXPECT_TRUE(Has(Run(Writer(0x0B8E).Int(3, 8).Int(9, 8).bytes), "repute notice group=3 id=9"));
  EXPECT_EQ(FeedMalformed("reputation", 16, "repute point", "repute point"), 2);
}
