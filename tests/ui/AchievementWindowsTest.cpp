// The achievement windows and the attendance window: the reward claim's
// bytes, the list's order and filter, the tracking overlay's order, and the
// attendance window's days, claim and banner links.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/achievements/UIAchNoticeBalloon.h"
#include "ui/achievements/UIAchievementWnd.h"
#include "ui/attendance/UICheckAttendanceWnd.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITextButton.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;

// A table of three achievements in tab 1, sub-tab 0; 7 has a reward.
class FakeAchievements : public AchievementWindowData {
 public:
  FakeAchievements() {
    for (int32_t id : {5, 6, 7}) rows[id].name = "ach" + std::to_string(id);
    rows[7].titleReward = 1001;
    rows[6].conditions = {{"kill", 4, -1}};
    rows[6].displayType = 1;
  }
  bool TabAchievements(std::map<int32_t, ACHIEVEMENT_INFO>& out, int32_t tab, int32_t) override {
    out.clear();
    if (tab == 1) out = rows;
    return true;
  }
  bool FindTab(int32_t id, int32_t& tab, int32_t& subTab) override {
    if (!rows.count(id)) return false;
    tab = 1, subTab = 0;
    return true;
  }
  bool HasReward(int32_t id) override { return rows.count(id) && rows[id].titleReward > 0; }
  std::string TitleText(int32_t title) override { return "title " + std::to_string(title); }
  std::string BuffText(int32_t buff) override { return buff == 61 ? "Blessed for a while" : ""; }
  state::AchievementsRecord* Progress() override { return &progress; }
  void Complete(int32_t id, int32_t time, uint8_t reward = 0) {
    state::AchievementEntry e;
    e.id = id, e.completed = 1, e.completedTime = time, e.rewardReceived = reward;
    progress.SetAchievementProgress(e);
  }
  std::map<int32_t, ACHIEVEMENT_INFO> rows;
  state::AchievementsRecord progress;
};

class AchievementWindowsTest : public UiTest {
 protected:
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
  void TearDown() override { m.RemoveAllWindows(); }
  UIAchievementWnd* Open() { return uiharness::Place(m, new UIAchievementWnd(data), 10, 10, 750, 468); }
  std::vector<Bytes>& Packets() { return h.Commands().packets; }
  FakeAchievements data;
};

}  // namespace

TEST_F(AchievementWindowsTest, TheRewardButtonClaimsWithTheAchievementsIdOnlyWhenCompleted) {
  data.rows[0x01020304] = data.rows[7];
  data.Complete(0x01020304, 10);
  UIAchievementWnd* w = Open();
  EXPECT_EQ(w->Tab(), 0);  // the overview first
  w->ShowAchievement(0x01020304);
  UIAchViewWnd* view = w->Detail();
  ASSERT_EQ(view->Current(), 0x01020304);
  UIBitmapButton* button = view->RewardButton();
  ASSERT_TRUE(button->IsShown());
  ASSERT_FALSE(button->IsDisabled());
  view->SendMsg(button, WindowMsg::Command, UIAchViewWnd::kRewardButtonId);
  ASSERT_EQ(Packets().size(), 1u);
  EXPECT_EQ(Packets()[0], (Bytes{0x25, 0x0A, 0x04, 0x03, 0x02, 0x01}));

  // Not completed: shown but disabled, and a press sends nothing.
  w->ShowAchievement(7);
  EXPECT_TRUE(button->IsShown());
  EXPECT_TRUE(button->IsDisabled());
  view->SendMsg(button, WindowMsg::Command, UIAchViewWnd::kRewardButtonId);
  EXPECT_EQ(Packets().size(), 1u);
  // No reward: no button; a received reward: no button either.
  w->ShowAchievement(5);
  EXPECT_FALSE(button->IsShown());
  data.Complete(7, 20, 1);
  w->ShowAchievement(7);
  EXPECT_FALSE(button->IsShown());
}

TEST_F(AchievementWindowsTest, TheListPutsCompletionsFirstByTimeAndTheFilterKeepsUnclaimedRewards) {
  data.rows[8].name = "ach8";
  data.Complete(5, 300);
  data.Complete(6, 100);
  data.Complete(7, 200);  // reward not received
  UIAchievementWnd* w = Open();
  w->SelectTab(1, 0);
  EXPECT_EQ(w->List()->Ids(), (std::vector<int32_t>{6, 7, 5, 8}));
  w->SetFilter(1);
  EXPECT_EQ(w->List()->Ids(), (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(w->Detail()->Current(), 7);  // the first row is selected
  data.Complete(7, 200, 1);
  w->SelectTab(-1 + 2, 0);
  EXPECT_EQ(w->List()->Ids(), (std::vector<int32_t>{8}));
}

TEST_F(AchievementWindowsTest, TheTabTreeHitsHeadersAndTheSelectedTabsRows) {
  UIAchievementWnd* w = Open();
  w->SelectTab(2, -1);  // six sub-tabs: three rows shown
  const struct {
    int x, y;
    bool hit;
    int32_t tab, subTab;
  } cases[] = {
      {10, 63 + 5, true, 0, -1},
      {10, 63 + 3 * 40 + 5, true, 2, 0},        // first row under tab 2
      {10, 63 + 3 * 40 + 2 * 26 + 5, true, 2, 2},
      {10, 63 + 3 * 40 + 78 + 5, true, 3, -1},  // headers after it move down by 78
      {10, 63 + 7 * 40 + 78 + 5, false, 0, 0},  // past the last header
      {110, 63 + 5, false, 0, 0},
  };
  for (const auto& c : cases) {
    int32_t tab = 0, subTab = 0;
    EXPECT_EQ(w->HitTab(c.x, c.y, tab, subTab), c.hit) << c.y;
    if (!c.hit) continue;
    EXPECT_EQ(tab, c.tab) << c.y;
    EXPECT_EQ(subTab, c.subTab) << c.y;
  }
}

TEST_F(AchievementWindowsTest, TheCompletionNoticeBreaksItsTextAndLeavesAfterItsTime) {
  UIAchNoticeBalloon notice;
  notice.Create(800, UIAchNoticeBalloon::kHeight);
  notice.textColour = 0x123456;
  notice.shadowColour = 0x654321;
  const std::string text = std::string(100, 'a');
  // Shown close to the clock's wrap: the time left still counts across it.
  const uint32_t shown = 0xFFFFF000u;
  notice.ShowNotice(text, shown);
  ASSERT_EQ(notice.Lines().size(), 2u);
  EXPECT_EQ(notice.Lines()[0].size(), 72u);
  EXPECT_EQ(notice.Lines()[0] + notice.Lines()[1], text);
  EXPECT_EQ(notice.GetX(), 0);
  EXPECT_EQ(notice.GetY(), 50);
  EXPECT_EQ(notice.textColour, 0xFFFFFFu);
  EXPECT_EQ(notice.shadowColour, 0u);
  EXPECT_FALSE(notice.AcceptsMouse());

  struct Case { uint32_t after; bool shown; };
  for (const Case& c : {Case{0, true}, Case{4999, true}, Case{5000, false}}) {
    notice.ShowNotice("again", shown);
    notice.Expire(shown + c.after);
    EXPECT_EQ(notice.IsShown(), c.shown) << c.after;
  }
  // A second completion reuses the balloon: its lines replace the first's.
  notice.ShowNotice("second", shown + 9000);
  EXPECT_TRUE(notice.IsShown());
  ASSERT_EQ(notice.Lines().size(), 1u);
  EXPECT_EQ(notice.Lines()[0], "second");
}

TEST(AchievementRewardPictures, TheRowIsCentredAndThePicturesStand70Apart) {
  struct Case {
    std::vector<int> widths;
    std::vector<int> xs;
  };
  // Pane 328 wide: x = (328 - 8 d - sum + 8) / 2, fraction dropped.
  const Case cases[] = {
      {{}, {}},
      {{62}, {133}},
      {{62, 62}, {98, 168}},
      {{62, 62, 62}, {63, 133, 203}},
      {{61}, {133}},  // (328 - 8 - 61 + 8) / 2 = 133.5
  };
  for (const Case& c : cases) EXPECT_EQ(RewardPictureXs(328, c.widths), c.xs) << c.widths.size();
}

TEST_F(AchievementWindowsTest, RewardPicturesShowTheirTextsAboveThemOnHover) {
  data.rows[9].name = "ach9";
  data.rows[9].titleReward = 1001;
  data.rows[9].buffReward = 61;
  data.rows[9].itemReward = 501;
  UIAchievementWnd* w = Open();
  w->ShowAchievement(9);
  UIAchViewWnd* view = w->Detail();
  h.Frames(1);  // the pane places its pictures when it draws
  const std::vector<UIAchViewWnd::RewardPicture>& pictures = view->RewardPictures();
  ASSERT_EQ(pictures.size(), 3u);
  int ax = 0, ay = 0;
  view->GetAbsolutePos(&ax, &ay);
  struct Case {
    size_t picture;
    std::string balloon;  // empty: none
  } cases[] = {{0, "title 1001"}, {1, "Blessed for a while"}, {2, ""}};
  for (const Case& c : cases) {
    const UIAchViewWnd::RewardPicture& p = pictures[c.picture];
    EXPECT_EQ(p.tip, c.balloon) << c.picture;
    h.Mode().balloons.clear();
    view->OnMouseHover(p.x + 1, p.y + 1);
    if (c.balloon.empty()) {
      EXPECT_TRUE(h.Mode().balloons.empty()) << c.picture;
      continue;
    }
    ASSERT_EQ(h.Mode().balloons.size(), 1u) << c.picture;
    EXPECT_EQ(h.Mode().balloons[0].text, c.balloon);
    EXPECT_EQ(h.Mode().balloons[0].x, ax + p.x);
    EXPECT_EQ(h.Mode().balloons[0].y, ay + p.y - 20);
  }
  // Beside the pictures, and after an achievement without rewards is chosen,
  // nothing shows.
  const UIAchViewWnd::RewardPicture title = pictures[0];
  h.Mode().balloons.clear();
  view->OnMouseHover(2, 2);
  w->ShowAchievement(5);
  view->OnMouseHover(title.x + 1, title.y + 1);
  h.Frames(1);
  view->OnMouseHover(title.x + 1, title.y + 1);
  EXPECT_TRUE(view->RewardPictures().empty());
  EXPECT_TRUE(h.Mode().balloons.empty());
}

TEST_F(AchievementWindowsTest, TheTrackingWindowDrawsOpenEntriesFirst) {
  const auto describe = [](int32_t id) {
    state::AchievementDescription d;
    d.title = "t" + std::to_string(id);
    return d;
  };
  data.Complete(5, 10);
  data.progress.ToggleTrackedAchievement(5, describe);
  data.progress.ToggleTrackedAchievement(6, describe);
  auto* w = uiharness::Place(m, new UIAchTracingWnd(data), 10, 10, 300, 150);
  w->OnDraw();
  EXPECT_EQ(w->NameButton(0)->linkValue, 6);
  EXPECT_EQ(w->NameButton(0)->GetY(), 10);
  EXPECT_EQ(w->NameButton(1)->linkValue, 5);
  EXPECT_EQ(w->NameButton(1)->GetY(), 30);  // an entry without lines takes 20 pixels
  EXPECT_FALSE(w->NameButton(2)->IsShown());
  w->SendMsg(w->NameButton(0), WindowMsg::LinkClicked, UIAchTracingWnd::kNameId, 6);
  EXPECT_EQ(data.progress.Tracked()[1].expanded, 1);
}

namespace {

class FakeAttendance : public AttendanceWindowData {
 public:
  bool HasTable() override { return true; }
  int32_t DayCount() override { return days; }
  int32_t StartDate() override { return 20260305; }
  int32_t EndDate() override { return 20260331; }
  void Reward(int32_t day, int32_t& itemId, int32_t& count) override { itemId = 500 + day, count = 1; }
  bool FillBanners(const std::function<void(const CheckAttendanceBannerInfo&)>& add) override {
    for (const CheckAttendanceBannerInfo& b : banners) add(b);
    return true;
  }
  bool OpenLink(const std::string& link) override {
    opened.push_back(link);
    return true;
  }
  int32_t days = 7;
  std::vector<CheckAttendanceBannerInfo> banners;
  std::vector<std::string> opened;
};

class AttendanceWindowTest : public UiTest {
 protected:
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
  void TearDown() override { m.RemoveAllWindows(); }
  UICheckAttendanceWnd* Open() { return uiharness::Place(m, new UICheckAttendanceWnd(data), 10, 10, 488, 413); }
  FakeAttendance data;
};

}  // namespace

TEST_F(AttendanceWindowTest, TheServersStateDecidesWhatCanBeClaimed) {
  const struct {
    intptr_t value;
    int32_t attended;
    bool claimable;
  } cases[] = {{30, 3, true}, {31, 3, false}, {70, 7, false}, {0, 0, true}};
  UICheckAttendanceWnd* w = Open();
  for (const auto& c : cases) {
    w->SendMsg(nullptr, WindowMsg::SetupRecord, c.value);
    EXPECT_EQ(w->Attended(), c.attended) << c.value;
    EXPECT_EQ(w->Claimable(), c.claimable) << c.value;
  }
  // Today's slot (day 4 at slot 3) sends the claim; while not claimable nothing.
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 30);
  w->OnLBtnUp(26 + 62 * 3 + 10, 95 + 10);
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 31);
  w->OnLBtnUp(26 + 62 * 3 + 10, 95 + 10);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0], (Bytes{0xEF, 0x0A}));
}

TEST_F(AttendanceWindowTest, SlotsAreHitInsideTheirCellsOnly) {
  UICheckAttendanceWnd* w = Open();
  const struct {
    int x, y, slot;
  } cases[] = {{26, 95, 0}, {26 + 58, 95 + 60, 0}, {26 + 59, 95, -1}, {26 + 62, 95, 1},
               {26 + 62 * 4, 95 + 64 * 3, 19}, {25, 95, -1}, {26, 95 + 64 * 4, -1}};
  for (const auto& c : cases) EXPECT_EQ(w->HitTestSlot(c.x, c.y), c.slot) << c.x << "," << c.y;
  data.banners = {{"a.bmp", "", 0, 0}};
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 0);
  EXPECT_EQ(w->HitTestSlot(26, 95), -1);  // the grid is 42 lower with banners
  EXPECT_EQ(w->HitTestSlot(26, 95 + 42), 0);
  EXPECT_EQ(w->GetHeight(), 455);
}

TEST_F(AttendanceWindowTest, BannersAreRefilledNotRepeatedAndOpenOnlyWebAddresses) {
  data.banners = {{"a.bmp", "file:///etc/passwd", 0, 0}, {"b.bmp", "https://example.org/event", 0, 0},
                  {"c.bmp", "javascript:alert(1)", 0, 0}};
  UICheckAttendanceWnd* w = Open();
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 10);
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 21);
  EXPECT_EQ(w->Banners().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    w->SelectBanner(i);
    w->ClickBanner();
  }
  EXPECT_EQ(data.opened, (std::vector<std::string>{"https://example.org/event"}));
  EXPECT_TRUE(IsWebAddress("HTTP://x"));
  EXPECT_FALSE(IsWebAddress("httpx://x"));
}
