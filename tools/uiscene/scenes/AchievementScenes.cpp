// The achievement window on the general tab (a completed achievement with an
// unclaimed title reward selected, a counted one half done, a tracked one),
// the tracking overlay beside it, and the attendance window on its fourth day.
#include <map>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "state/ClientState.h"
#include "ui/achievements/UIAchievementWnd.h"
#include "ui/attendance/UICheckAttendanceWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/ui/achievements/AchievementWindowPortsFakes.h"
#include "fakes/ui/attendance/UICheckAttendanceWndFakes.h"

namespace uiharness {

// Declared by hand instead of through a header, so the signature has to stay the same as the
// definition's or the link fails.
void AddFrameArt(HarnessResources& r);

namespace {

// Stands in for the game's achievement data. The rows are the fixed table built by the
// constructor, and progress is the player's record, which each scene fills before it places its
// windows.
class SceneAchievements : public FakeAchievementWindowData {
 public:
  SceneAchievements() {
    auto add = [this](int32_t id, const char* name, const char* desc, int32_t points, int32_t type,
                      std::vector<ACHIEVEMENT_CONDITION> conditions) {
      // Indexing creates the row, and the reference then fills it in place. The detail text is
      // composed from the other two, as in "About First Steps: Walk into the town."
      ACHIEVEMENT_INFO& row = rows[id];
      row.name = name;
      row.description = desc;
      row.detail = std::string("About ") + name + ": " + desc;
      row.points = points;
      row.displayType = type;
      row.conditions = std::move(conditions);
    };
    add(100001, "First Steps", "Walk into the town.", 10, 0, {{"Enter the town", 1, -1}});
    add(100002, "Hunter", "Hunt the meadow's creatures.", 20, 1, {{"Hunt a squirrel", 5, -1}, {"Hunt a rabbit", 3, -1}});
    add(100003, "Friendly", "Talk with Mira.", 10, 0, {{"Talk with Mira", 1, -1}, {"Say hello to Tomo", 1, -1}});
    // These rows must already have been added, since indexing an unknown id would create a blank
    // one. 100002 is given no reward here, which leaves a row without one beside the two that have
    // one.
    rows[100001].titleReward = 1001;
    rows[100003].itemReward = 501;
  }
  bool TabAchievements(std::map<int32_t, ACHIEVEMENT_INFO>& out, int32_t tab, int32_t) override {
    // Cleared first, so a tab other than 1 reports success with an empty list and not with the
    // caller's old rows.
    out.clear();
    if (tab == 1) out = rows;
    return true;
  }
  // Fixed numbers for tabs 0 and 1, not counted from the rows or the progress. A row added in the
  // constructor does not change them.
  int32_t CountAchievements(int32_t tab, int32_t) override { return tab <= 1 ? 3 : 0; }
  int32_t CountCompleted(int32_t tab, int32_t) override { return tab <= 1 ? 1 : 0; }
  // Places every known id on tab 1, sub-tab 0, the same tab for which TabAchievements returns
  // rows. For an unknown id the two outputs are left untouched.
  bool FindTab(int32_t id, int32_t& tab, int32_t& subTab) override {
    if (!rows.count(id)) return false;
    tab = 1, subTab = 0;
    return true;
  }
  bool HasReward(int32_t id) override {
    auto row = rows.find(id);
    return row != rows.end() && (row->second.titleReward > 0 || row->second.itemReward > 0);
  }
  bool AchievementInfo(int32_t id, ACHIEVEMENT_INFO& out) override {
    auto row = rows.find(id);
    if (row == rows.end()) return false;
    out = row->second;
    return true;
  }
  // Hands out the member itself, so windows given the same data object work on one shared record.
  state::AchievementsRecord* Progress() override { return &progress; }
  std::string TitleText(int32_t) override { return "Pathfinder"; }
  std::map<int32_t, ACHIEVEMENT_INFO> rows;
  state::AchievementsRecord progress;
};

class SceneAttendance : public FakeAttendanceWindowData {
 public:
  bool HasTable() override { return true; }
  int32_t DayCount() override { return 7; }
  int32_t StartDate() override { return 20260301; }
  int32_t EndDate() override { return 20260331; }
  // Every day answers with item 0 and count 0, so the scene needs no item data.
  void Reward(int32_t, int32_t& itemId, int32_t& count) override { itemId = 0, count = 0; }
  int32_t DaysLeft() override { return 12; }
  std::string ServerName() override { return "Tirnavel"; }
};

}  // namespace

void AchievementWindows(UiHarness& h) {
  h.SceneMessages({{2646, "Achievements"}, {2647, "Receive"}, {2651, "Recent achievements"}, {2656, "Overview"},
                   {2657, "General"}, {2658, "Character"}, {2659, "Actions"}, {2660, "Other"},
                   {2661, "Adventure"}, {2668, "Battle"}, {2671, "Quests"}, {2674, "Memorial"}, {2678, "Feats"},
                   {2679, "Achieved"}, {3105, "Next grade"}, {3106, "All"}, {3107, "Not completed"}});
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  static SceneAchievements data;
  // The static object outlives this call and keeps its state between runs in one process. Without
  // this reset, a second run would apply the toggles below to achievements that are already
  // tracked and expanded.
  data.progress = state::AchievementsRecord();
  state::AchievementEntry done;
  // The single condition has a target of 1, so a value of 1 fulfils it.
  done.id = 100001, done.completed = 1, done.completedTime = 1772323200, done.values[0] = 1;
  data.progress.SetAchievementProgress(done);
  state::AchievementEntry half;
  // Against targets of 5 and 3 this is 2 of 5 squirrels and 3 of 3 rabbits: one condition open,
  // one met, and the entry is not marked completed.
  half.id = 100002, half.values[0] = 2, half.values[1] = 3;
  data.progress.SetAchievementProgress(half);
  data.progress.points = 120, data.progress.level = 3, data.progress.gaugeValue = 40, data.progress.gaugeMax = 100;
  // Builds the tracker's description from the table row, turning each condition into an objective
  // with its text and target. It can use data without a capture because data is static.
  const auto describe = [](int32_t id) {
    state::AchievementDescription d;
    ACHIEVEMENT_INFO info;
    data.AchievementInfo(id, info);
    d.title = info.name;
    d.kind = info.displayType;
    for (const auto& c : info.conditions) d.objectives.push_back({c.text, c.target});
    return d;
  };
  // Both open achievements are tracked, but only 100002 is expanded, so the overlay has one entry
  // in each state.
  data.progress.ToggleTrackedAchievement(100002, describe);
  data.progress.ToggleExpanded(100002);
  data.progress.ToggleTrackedAchievement(100003, describe);

  auto* w = Place(m, new UIAchievementWnd(data), 10, 10, 750, 468);
  // The tab is chosen before the achievement: tab 1 is the one with rows, and 100001 is among
  // them.
  w->SelectTab(1, 0);
  w->ShowAchievement(100001);
  Place(m, new UIAchTracingWnd(data), 770, 10, 300, 150);
  h.Frames(2);
}

// The overview with its two recent achievements (the latest on the left)
// beside a window on the adventure tab whose six sub-tabs are scrolled by two.
void AchievementTabs(UiHarness& h) {
  h.SceneMessages({{2646, "Achievements"}, {2651, "Recent achievements"}, {2656, "Overview"}, {2657, "General"},
                   {2661, "Adventure"}, {2662, "Midgard"}, {2663, "North"}, {2664, "East"}, {2665, "Beyond"},
                   {2666, "Local"}, {2667, "Dungeons"}, {2668, "Battle"}, {2671, "Quests"}, {2674, "Memorial"},
                   {2678, "Feats"}, {2679, "Achieved"}, {3105, "Next grade"}, {3106, "All"},
                   {3107, "Not completed"}});
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  static SceneAchievements data;
  data.progress = state::AchievementsRecord();
  const struct {
    int32_t id, time;
  } completions[] = {{100001, 1772323200}, {100003, 1772409600}};
  // The second time is 86400 seconds, one day, after the first, which makes 100003 the more recent
  // of the two.
  for (const auto& c : completions) {
    state::AchievementEntry e;
    e.id = c.id, e.completed = 1, e.completedTime = c.time, e.values[0] = 1;
    data.progress.SetAchievementProgress(e);
  }
  data.progress.points = 20, data.progress.level = 1, data.progress.gaugeValue = 20, data.progress.gaugeMax = 100;
  // No tab is selected on this window, so it stays on the one it opens with.
  Place(m, new UIAchievementWnd(data), 10, 10, 750, 468);
  auto* tabs = Place(m, new UIAchievementWnd(data), 770, 10, 750, 468);
  // The data has no rows for tab 2, so this window shows its tabs over an empty list. The scroll
  // message names the tab bar as its sender and follows the selection.
  tabs->SelectTab(2, 3);
  tabs->SendMsg(tabs->TabBar(), WindowMsg::ScrollBy, 2);
  h.Frames(2);
}

void AttendanceWindow(UiHarness& h) {
  // Message 3466 takes four numbers, the month and day of the start and then of the end, which
  // StartDate and EndDate supply packed into one decimal number each.
  h.SceneMessages({{3045, "Close"}, {3465, "%s attendance rewards"},
                   {3466, "Event period: %02d/%02d ~ %02d/%02d 24:00"}, {3467, "Day %d"},
                   {3468, "Day %d attendance: click here!"}, {3469, "Day %d attended!"}, {3470, "D-day"},
                   {3471, "days"}});
  AddFrameArt(h.Resources());
  // The class declares no fields of its own, so there is no reset here as in the achievement
  // scenes.
  static SceneAttendance data;
  auto* w = Place(h.Mgr(), new UICheckAttendanceWnd(data), 10, 10, 488, 413);
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 30);
  h.Frames(2);
}

}  // namespace uiharness
