// The player's achievement progress: tracked lines cut at their width, the
// three-entry limit, the latest completions and the owned titles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "state/achievements/AchievementsRecord.h"

namespace {

using state::AchievementDescription;
using state::AchievementEntry;
using state::AchievementsRecord;
using state::MakeTrackedLine;

// The value passed as first lands in values[0], the counter that the first objective's line shows.
AchievementEntry Entry(int32_t id, uint8_t completed, int32_t time, int32_t first = 0) {
  AchievementEntry e;
  e.id = id;
  e.completed = completed;
  e.completedTime = time;
  e.values[0] = first;
  return e;
}

TEST(AchievementsRecordTest, TrackedLinesAreCutAtFortyBytes) {
  // Each pair straddles a limit: 40 bytes is the longest plain text kept whole, 34 the longest
  // text kept whole beside a counter.
  const std::string t34(34, 'a'), t35(35, 'b'), t40(40, 'c'), t41(41, 'd');
  // Kind 0 shows no counter and is done at value 2 although its target is 0. Kind 1 appends
  // value/target, and once its text is cut the dots replace the space before the bracket. Kind 2
  // yields an empty line.
  const struct {
    int32_t kind;
    std::string text;
    int32_t target, value;
    std::string line;
    bool done;
  } cases[] = {
      {0, t40, 0, 0, "- " + t40, false},
      {0, t41, 0, 2, "- " + t41.substr(0, 40) + "...", true},
      {1, t34, 10, 3, "- " + t34 + " (3/10)", false},
      {1, t35, 10, 3, "- " + t35.substr(0, 34) + "...(3/10)", false},
      {1, "kill", 4, 4, "- kill (4/4)", true},
      {1, "kill", 4, 5, "- kill (5/4)", false},  // done only at the target itself
      {2, "other", 1, 1, "", false},
  };
  for (const auto& c : cases) {
    const state::TrackedLine line = MakeTrackedLine(c.kind, {c.text, c.target}, c.value);
    EXPECT_EQ(line.text, c.line) << c.kind << " " << c.text;
    EXPECT_EQ(line.done, c.done) << c.kind << " " << c.text;
  }
}

TEST(AchievementsRecordTest, AtMostThreeAreTrackedAndTheLastOneEmptiesTheList) {
  AchievementsRecord r;
  const auto describe = [](int32_t id) {
    AchievementDescription d;
    d.title = "ach" + std::to_string(id);
    d.kind = 1;
    d.objectives = {{"kill", 5}, {"walk", 2}};
    return d;
  };
  // Progress is stored before tracking starts, so the first line opens at 3/5; ids 2 to 4 are
  // tracked with no stored progress.
  r.SetAchievementProgress(Entry(1, 0, 0, 3));
  using T = AchievementsRecord::Toggle;
  EXPECT_EQ(r.ToggleTrackedAchievement(1, describe), T::kTracked);
  EXPECT_EQ(r.ToggleTrackedAchievement(2, describe), T::kTracked);
  EXPECT_EQ(r.ToggleTrackedAchievement(3, describe), T::kTracked);
  EXPECT_EQ(r.ToggleTrackedAchievement(4, describe), T::kFull);
  ASSERT_EQ(r.Tracked().size(), 3u);
  EXPECT_EQ(r.Tracked()[0].title, "ach1");
  EXPECT_EQ(r.Tracked()[0].lines[0].text, "- kill (3/5)");
  // An update rewrites the lines and the completed flag; the shown flag stays.
  EXPECT_TRUE(r.ToggleExpanded(1));
  // The new entry goes in before the refresh, which builds the lines from the stored values: 3/5
  // becomes 5/5.
  r.SetAchievementProgress(Entry(1, 1, 50, 5));
  r.RefreshTrackedAchievement(1, describe);
  EXPECT_EQ(r.Tracked()[0].lines[0].text, "- kill (5/5)");
  EXPECT_TRUE(r.Tracked()[0].lines[0].done);
  EXPECT_EQ(r.Tracked()[0].completed, 1);
  EXPECT_EQ(r.Tracked()[0].expanded, 1);
  EXPECT_FALSE(r.ToggleExpanded(9));
  // Toggling a tracked id removes it, yet the result is still kTracked while others remain.
  // Removing 2 and then 1 leaves only 3, whose removal returns kEmptied.
  EXPECT_EQ(r.ToggleTrackedAchievement(2, describe), T::kTracked);
  EXPECT_EQ(r.ToggleTrackedAchievement(1, describe), T::kTracked);
  EXPECT_EQ(r.ToggleTrackedAchievement(3, describe), T::kEmptied);
  // Unknown descriptions give an entry without title or lines.
  EXPECT_EQ(r.ToggleTrackedAchievement(8, nullptr), T::kTracked);
  EXPECT_TRUE(r.Tracked()[0].lines.empty());
}

TEST(AchievementsRecordTest, LatestCompletionsAndOwnedTitles) {
  AchievementsRecord r;
  int32_t second = 0, latest = 0;
  r.GetLatestAchievements(second, latest);
  EXPECT_EQ(latest, 0);
  r.SetAchievementProgress(Entry(10, 1, 200));
  r.SetAchievementProgress(Entry(11, 1, 100));
  r.SetAchievementProgress(Entry(12, 0, 900));  // not completed
  r.SetAchievementProgress(Entry(13, 1, 150));
  // The older completion comes first in the argument list. Times 200 and 150 win over 100 whatever
  // the order of insertion, and id 12 is passed over despite its time of 900.
  r.GetLatestAchievements(second, latest);
  EXPECT_EQ(latest, 10);
  EXPECT_EQ(second, 13);

  const auto text = [](int32_t t) { return t == 1 ? std::string("zeta") : t == 2 ? "alpha" : "mid"; };
  EXPECT_TRUE(r.AddTitle(1, text));
  EXPECT_TRUE(r.AddTitle(3, text));
  EXPECT_TRUE(r.AddTitle(2, text));
  EXPECT_FALSE(r.AddTitle(3, text));
  // Titles are ordered by their text, not by id or time of adding: alpha (2), mid (3), zeta (1).
  EXPECT_EQ(r.OwnedTitles(), (std::vector<int32_t>{2, 3, 1}));
  r.AddNewTitle(3);
  r.AddNewTitle(3);
  EXPECT_EQ(r.NewTitles().size(), 1u);
}

TEST(AchievementsRecordTest, CompletionDatesAreLocalAndTimeZeroBelow) {
  // The zone must be in place before the states are read: 23:00 UTC is 08:00 the next day in
  // Seoul, which moves the date into the next month.
  setenv("TZ", "Asia/Seoul", 1);
  tzset();
  AchievementsRecord r;
  r.SetAchievementProgress(Entry(1, 1, 1772323200 - 3600));  // 2026-02-28 23:00 UTC
  r.SetAchievementProgress(Entry(2, 1, -5));
  const auto a = r.GetAchievementState(1), b = r.GetAchievementState(2);
  EXPECT_EQ(a.year * 10000 + a.month * 100 + a.day, 20260301);
  EXPECT_EQ(b.year * 10000 + b.month * 100 + b.day, 19700101);
  EXPECT_EQ(r.GetAchievementState(99).present, 0);
  // TZ applies to the whole process, so it is cleared to keep later tests off Seoul time.
  unsetenv("TZ");
  tzset();
}

}  // namespace
