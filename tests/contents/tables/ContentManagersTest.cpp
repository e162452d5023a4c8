// The script-fed managers: their row functions' refusals and what they keep.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "contents/achievements/AchievementMgr.h"
#include "contents/airship/PrivateAirplaneMgr.h"
#include "contents/attendance/CheckAttendanceMgr.h"
#include "platform/MessageBox.h"

namespace {

// Runs rows as main's body; each call's text is collected and main answers
// false with them joined by '|', so that the one box shows every answer.
std::string RunRows(script::ContentTableFile table, const std::string& calls) {
  // The sink must exist before the load, because the answers come back only as the text of the box
  // that the load shows.
  platform::RecordingMessageBoxSink boxes;
  // With the prefix emptied, the box text is exactly the joined answers. The table was passed by
  // value, so the caller's copy keeps its own prefix.
  table.falsePrefix = "";
  // The helper c takes the two results of a row function, drops the flag and appends the text, so
  // the answers stand in the order of the calls.
  const std::string script = "function main() local out = {} local function c(f, ...) local ok, t = f(...) "
                             "out[#out + 1] = t end " + calls + " return false, table.concat(out, '|') end";
  EXPECT_FALSE(script::LoadContentTableBytes(script, "rows", table));
  return boxes.Count() == 1 ? boxes.Boxes()[0].text : "no box";
}

TEST(AchievementMgrTest, RowFunctionsRefuseDuplicatesAndUnknownIds) {
  CAchievementMgr m;
  // The row functions write into m while main runs. The load itself is made to fail, yet the
  // accepted rows stay in m and are examined below.
  const std::string answers = RunRows(m.Table(), R"(
    c(InsertAchieveInfo, 5, 'First steps', 'Walk', 'Walk far', 10)
    c(InsertAchieveInfo, 5, 'Again', '', '', 1)
    c(InsertAchieveResource, 5, 'Walk 10 cells', 10, 0)
    c(InsertAchieveResource, 5, 'Walk 10 cells', 20, 0)
    c(InsertAchieveResource, 6, 'Walk 10 cells', 20, 0)
    c(InsertAchieveRewardTitle, 6, 1000)
    c(InsertAchieveRewardItem, 5, 501)
    c(InsertAchieveUIType, 5, 1, 'walk')
    c(SetAchieveIDByTab, 5, 2, 3)
    c(SetAchieveIDByTab, 5, 2, 3)
    c(InsertAchieveInfo, 'x', 'a', 'b', 'c', 1)
    c(InsertAchieveInfo, 7, 'a', 'b', 'c', 'many'))");
  // The second resource row repeats the text with 20 in place of 10 and is still refused, so the
  // condition keeps its target of 10. The answers are compared letter for letter, spelling
  // included.
  EXPECT_EQ(answers,
            "good|InsertAchieveInfo : duplicate achievement info [5]|good|"
            "InsertAchieveResource : achievement info [5] - resource info already exist|"
            "InsertAchieveResource : achievement info [6] cannot be find|"
            "InsertAchieveRewardTitle : achievement info [6] cannot be find|good|good|good|"
            "SetAchieveTab : duplicate achievement tab number info [5]|argment 1nd is must number|"
            "argment 5th is must number");
  ACHIEVEMENT_INFO row;
  ASSERT_TRUE(m.GetAchievementInfo(5, row));
  EXPECT_EQ(row.name, "First steps");
  EXPECT_EQ(row.points, 10);
  ASSERT_EQ(row.conditions.size(), 1u);
  EXPECT_EQ(row.conditions[0].target, 10);
  EXPECT_EQ(row.displayType, 1);
  EXPECT_EQ(row.iconName, "walk");
  EXPECT_TRUE(m.HasReward(5));
  // An id without a row gives -1 points and an empty name, so a caller can tell it from an
  // achievement worth 0 points.
  EXPECT_EQ(m.GetPoints(99), -1);
  EXPECT_EQ(m.GetName(99), "");
  int32_t tab = 0, sub = 0;
  ASSERT_TRUE(m.FindTab(5, tab, sub));
  EXPECT_EQ(tab, 2);
  EXPECT_EQ(sub, 3);
}

TEST(AchievementMgrTest, TabSelectionsCountAndCopy) {
  CAchievementMgr m;
  // The rows get the points 1, 2 and 3 from their ids. SetTab takes the id first, then the tab and
  // the sub-tab.
  for (int32_t id : {1, 2, 3}) m.InsertInfo(id, "a" + std::to_string(id), "", "", id);
  m.SetReward(2, CAchievementMgr::Reward::kTitle, 0);  // 0 is no reward
  m.SetTab(1, 1, 0);
  m.SetTab(2, 1, 2);
  m.SetTab(1, 1, 1);  // listed twice in tab 1
  m.SetTab(9, 2, 0);  // listed without a row
  EXPECT_FALSE(m.HasReward(2));
  // Tab 0 counts the rows of the table, here ids 1, 2 and 3. Another tab counts its listings, and
  // -1 takes in all its sub-tabs: tab 1 lists 1, 2 and 1 again, which also makes 3. Sub-tab 2
  // holds id 2 alone.
  EXPECT_EQ(m.CountAchievements(0, -1), 3);
  EXPECT_EQ(m.CountAchievements(1, -1), 3);
  EXPECT_EQ(m.CountAchievements(1, 2), 1);
  auto completed = [](int32_t id) { return id == 1; };
  // The predicate accepts id 1 alone. Tab 1 lists that id twice and so counts 2, while tab 0 goes
  // by rows and counts 1.
  EXPECT_EQ(m.CountCompleted(1, -1, completed), 2);
  EXPECT_EQ(m.CountCompleted(0, -1, completed), 1);

  std::map<int32_t, ACHIEVEMENT_INFO> out;
  EXPECT_FALSE(m.GetTabAchievements(out, 1, -1));  // id 1 twice: stops there
  EXPECT_TRUE(m.GetTabAchievements(out, 1, 2));
  // The same map is used for several calls. A size of 1 means that nothing from the stopped walk
  // is left beside id 2.
  EXPECT_EQ(out.size(), 1u);
  EXPECT_TRUE(m.GetTabAchievements(out, 2, 0));
  ASSERT_EQ(out.count(9), 1u);
  EXPECT_EQ(out[9].titleReward, -1);
  EXPECT_EQ(m.Count(), 4u);  // browsing added the empty row of id 9 to the table
  EXPECT_EQ(m.CountAchievements(0, -1), 4);
  EXPECT_TRUE(m.GetTabAchievements(out, 2, 0));
  EXPECT_EQ(m.Count(), 4u);  // once
}

TEST(CheckAttendanceMgrTest, RewardRowsAndTheirRefusals) {
  CCheckAttendanceMgr m;
  // Days are truncated toward 0, so 2.9 becomes day 2 and -0.5 becomes day 0. The later row for
  // day 2 is therefore a duplicate. Items may come as text or number: '501' is read as 501, while
  // 'abc' becomes 0 and is refused.
  const std::string answers = RunRows(m.Table(), R"(
    c(InsertCheckAttendanceConfig, 20260301, 20260331)
    c(InsertCheckAttendanceReward, 1, '501', 2)
    c(InsertCheckAttendanceReward, 2.9, 502, 1)
    c(InsertCheckAttendanceReward, -0.5, 503, 1)
    c(InsertCheckAttendanceReward, 4, 'abc', 2)
    c(InsertCheckAttendanceReward, 3, 501, 0)
    c(InsertCheckAttendanceReward, 2, 601, 1)
    c(InsertCheckAttendanceReward, 5, {}, 1)
    c(InsertCheckAttendanceConfig, 1, 'x'))");
  EXPECT_EQ(answers,
            "good|good|good|good|[InsertCheckAttendanceReward] Check ItemID : 0|"
            "[InsertCheckAttendanceReward] Check ItemCnt : [501] 0|"
            "[InsertCheckAttendanceReward] Check RewardInfo : 2 [601] 1|"
            "[InsertCheckAttendanceReward] argument 2nd is must string|"
            "[InsertCheckAttendanceConfig] argument 2nd is must number");
  EXPECT_EQ(m.GetReward(1).itemId, 501);
  EXPECT_EQ(m.GetReward(1).count, 2);
  EXPECT_EQ(m.GetReward(2).itemId, 502);
  EXPECT_EQ(m.GetReward(0).itemId, 503);
  // A day without a reward gives an item id of 0, which no stored row can have because such rows
  // are refused.
  EXPECT_EQ(m.GetReward(9).itemId, 0);
  // The three accepted rows are days 1, 2 and 0; the refused ones add nothing to the count.
  EXPECT_EQ(m.DayCount(), 3);
  // Both the first and the last date belong to the period. The refused second config row left it
  // alone: a stored start of 1 would have put 20260228 inside.
  EXPECT_TRUE(m.IsInPeriod(20260301));
  EXPECT_TRUE(m.IsInPeriod(20260331));
  EXPECT_FALSE(m.IsInPeriod(20260228));
}

// Sets the zone for one scope.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    // The old value is copied into a string because the buffer returned by getenv may change with
    // the next setenv. The flag is kept apart from the text, since an empty TZ is not the same as
    // none.
    if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
    setenv("TZ", zone, 1);
    // The C library takes the new zone into its local time conversion here, and the destructor
    // repeats the call after restoring the variable.
    tzset();
  }
  ~ZoneScope() {
    if (hadOld_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

TEST(CheckAttendanceMgrTest, DaysLeftCountToMidnightOfTheLastDayInEveryZone) {
  // The last day counts in full, up to the midnight that ends it, and a remainder below 24 hours
  // is dropped. For 20260331 the same instant leaves 30 days and 15 hours in Seoul, hence 30, but
  // 31 full days in UTC.
  struct Case {
    const char* zone;
    int64_t now;
    int32_t endDate;
    int32_t days;
  };
  // 1772323200 is 2026-03-01 00:00 UTC (09:00 in Seoul).
  const Case cases[] = {
      {"Asia/Seoul", 1772323200, 20260301, 0},    // 15 hours left: no whole day
      {"Asia/Seoul", 1772323200, 20260302, 1},
      {"Asia/Seoul", 1772323200, 20260331, 30},
      {"Asia/Seoul", 1772323200, 20260228, 0},    // past
      {"UTC", 1772323200, 20260301, 1},           // exactly 24 hours left
      {"UTC", 1772323200 + 1, 20260302, 1},       // a second short of two days
      {"UTC", 1772323200, 20260331, 31},
      {"UTC", 1772323200, 20250101, 0},
      {"UTC", 1772323200, 0, 0},                  // no event dates
  };
  for (const Case& c : cases) {
    // The zone has to be set before the days are computed. It lasts for one pass of the loop, so a
    // row does not inherit the zone of the row before.
    ZoneScope zone(c.zone);
    EXPECT_EQ(AttendanceDaysLeft(c.endDate, c.now), c.days) << c.zone << " " << c.endDate;
  }
}

TEST(PrivateAirplaneMgrTest, RoutesItemsAndFreePass) {
  CPrivateAirplaneMgr m;
  const std::string answers = RunRows(m.Table(), R"(
    c(InsertStartableMap, 'prontera')
    c(InsertEndableMap, 'geffen')
    c(InsertEndableMap, {})
    c(InsertNeedItem, 7000, 'ticket')
    c(InsertNeedItem, 6000, 6000)
    c(InsertNeedItem, 6500, {})
    c(InsertNeedItem, 6500, 'b')
    c(InsertFreepassNeedItemAndDurationTime, 1, 'pass', 2, 3600)
    c(InsertFreepassNeedItemAndDurationTime, 9, 'pass', 1, 7200)
    c(InsertFreepassNeedItemAndDurationTime, 9, 'pass', 'x', 7200))");
  EXPECT_EQ(answers,
            "good|good|[InsertEndableMap] argument 1st is must string|good|good|"
            "[InsertNeedItem] argument 1st is must string|good|good|good|"
            "[InsertNeedItem] argument 3nd is must number");
  // Maps are stored with ".gat" added to the script's name, so the bare name is not found.
  EXPECT_TRUE(m.IsStartableMap("prontera.gat"));
  EXPECT_FALSE(m.IsStartableMap("prontera"));
  EXPECT_TRUE(m.IsEndableMap("geffen.gat"));
  // The items come out in ascending order of id, although the script gave 7000, 6000 and 6500. An
  // index past the last one gives 0.
  EXPECT_EQ(m.GetNeedItemAt(0), 6000);
  EXPECT_EQ(m.GetNeedItemAt(1), 6500);
  EXPECT_EQ(m.GetNeedItemAt(2), 7000);
  EXPECT_EQ(m.GetNeedItemAt(3), 0);
  // There is one free pass, and a later accepted row replaces the earlier one: 9, 1 and 7200 take
  // the place of 1, 2 and 3600. The refused third row changes none of the values.
  EXPECT_EQ(m.freePassItem, 9);
  EXPECT_EQ(m.freePassCount, 1);
  EXPECT_EQ(m.freePassSeconds, 7200);
}

}  // namespace
