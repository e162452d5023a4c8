// The achievement windows and the attendance window: the reward claim's
// bytes, the list's order and filter, the tracking overlay's order, and the
// attendance window's days, claim and banner links.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "ui/controls/UIStatics.h"
#include "3dlib/text/DC.h"
#include "harness/SceneWindows.h"
#include "state/ClientState.h"
#include "ui/achievements/UIAchNoticeBalloon.h"
#include "ui/achievements/UIAchievementWnd.h"
#include "ui/attendance/UICheckAttendanceWnd.h"
#include "ui/controls/UIButton.h"
#include "script/ItemInstance.h"
#include "ui/controls/UITextButton.h"
#include "fakes/ui/achievements/AchievementWindowPortsFakes.h"
#include "fakes/ui/attendance/UICheckAttendanceWndFakes.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;

// A table of three achievements in tab 1, sub-tab 0; 7 has a reward.
class FakeAchievements : public FakeAchievementWindowData {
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
  bool AchievementInfo(int32_t id, ACHIEVEMENT_INFO& out) override {
    if (!rows.count(id)) return false;
    out = rows[id];
    return true;
  }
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

// With the panes' art installed, an icon or a reward picture whose file is
// missing is not drawn: the row keeps its background where the icon would
// be, and a title reward without its picture writes no name. Without any art
// the panes draw their plain stand-ins.
TEST_F(AchievementWindowsTest, MissingArtIsNotDrawnOverThePanesArt) {
  for (bool art : {true, false}) {
    SCOPED_TRACE(art);
    h.Resources().bitmaps.clear();
    if (art)
      for (const char* name : {"bg_list.bmp", "bg_detail.bmp"})
        h.Resources().bitmaps[std::string("유저인터페이스\\achievement_re\\") + name] =
            std::make_shared<uiharness::SyntheticBitmap>(330, 405, [](int, int) { return 0xFF123456u; });
    UIAchievementWnd* w = Open();
    w->SelectTab(1, 0);
    w->ShowAchievement(7);  // a title reward, no "reward_title.bmp"
    h.KeepTexts();
    w->Invalidate();
    h.Frames(2);
    UIAchListWnd* list = w->List();
    const CDCBitmap* surface = list->GetSurface();
    ASSERT_NE(surface, nullptr);
    const auto at = [&](int x, int y) {
      return surface->GetPixels()[size_t(y) * size_t(list->GetWidth()) + size_t(x)] & 0xFFFFFF;
    };
    // The first row's icon place (8, 3) .. (43, 38): its edge.
    if (art) EXPECT_EQ(at(8, 3), 0x123456u);
    else EXPECT_NE(at(8, 3), 0x123456u);
    bool rewardName = false;
    for (const auto& t : h.ShownTexts())
      if (t.window == w->Detail() && t.drawn.text == "[title 1001]") rewardName = true;
    EXPECT_EQ(rewardName, !art);
    m.RemoveAllWindows();
  }
}

// The filter is two radio buttons of the upper pane: a click on one sets
// the filter and checks it alone; the overview hides them.
TEST_F(AchievementWindowsTest, TheFilterIsTwoRadioButtons) {
  UIAchievementWnd* w = Open();
  w->SelectTab(1, 0);
  std::vector<UIRadioBtn*> buttons;
  for (UIWindow* child : w->GetChildren())
    if (auto* button = dynamic_cast<UIRadioBtn*>(child)) buttons.push_back(button);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(std::make_pair(buttons[0]->GetX(), buttons[0]->GetY()), std::make_pair(150, 27));
  EXPECT_EQ(std::make_pair(buttons[1]->GetX(), buttons[1]->GetY()), std::make_pair(150, 42));
  const struct {
    int clicked, filter;
  } cases[] = {{1, 1}, {0, 0}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clicked);
    buttons[size_t(c.clicked)]->OnLBtnDown(2, 2);
    EXPECT_EQ(w->Filter(), c.filter);
    EXPECT_EQ(buttons[0]->GetState(), c.filter == 0 ? 1 : 0);
    EXPECT_EQ(buttons[1]->GetState(), c.filter == 1 ? 1 : 0);
    EXPECT_TRUE(buttons[0]->IsShown() && buttons[1]->IsShown());
  }
  w->SelectTab(0, -1);
  EXPECT_FALSE(buttons[0]->IsShown() || buttons[1]->IsShown());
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

TEST_F(AchievementWindowsTest, TheTabTreeScrollsTheSubTabsOfTheSelectedTab) {
  UIAchievementWnd* w = Open();
  UIAchScrollBar* bar = w->TabBar();
  w->OnLBtnDown(10, 63 + 2 * 40 + 5);  // the header of tab 2 (six sub-tabs)
  w->OnLBtnUp(10, 63 + 2 * 40 + 5);
  ASSERT_EQ(w->Tab(), 2);
  EXPECT_EQ(bar->range, 3);
  EXPECT_EQ(bar->GetY(), 63 + 3 * 40);
  // Scrolled by the bar, the rows show sub-tabs 3 to 5 and are hit as such.
  EXPECT_EQ(w->SendMsg(bar, WindowMsg::ScrollBy, 5), 3);
  EXPECT_EQ(w->FirstSubRow(), 3);
  int32_t tab = 0, subTab = 0;
  ASSERT_TRUE(w->HitTab(10, 63 + 3 * 40 + 5, tab, subTab));
  EXPECT_EQ(subTab, 3);
  w->OnLBtnDown(10, 63 + 3 * 40 + 2 * 26 + 5);
  EXPECT_EQ(w->SubTab(), 5);
  EXPECT_EQ(w->SendMsg(bar, WindowMsg::ScrollUp), -2);
  // The wheel over the tree moves a row; over tab 1 (three sub-tabs) nothing.
  w->OnMouseMove(10, 100);
  w->OnWheel(120);
  EXPECT_EQ(w->FirstSubRow(), 0);
  w->SelectTab(1, -1);
  EXPECT_EQ(bar->range, 0);
  w->OnWheel(-120);
  EXPECT_EQ(w->FirstSubRow(), 0);
}

TEST_F(AchievementWindowsTest, TheOverviewsRecentButtonsOpenTheirAchievements) {
  UIAchievementWnd* w = Open();
  EXPECT_EQ(w->RecentButton(0)->caption, "");
  EXPECT_EQ(w->RecentButton(1)->caption, "");
  EXPECT_TRUE(w->SummaryGauge(0)->IsShown());
  EXPECT_FALSE(w->TabGauge()->IsShown());
  data.Complete(5, 10);
  data.Complete(6, 20);
  w->Refresh();
  EXPECT_EQ(w->RecentButton(0)->caption, "ach6");  // left: the latest
  EXPECT_EQ(w->RecentButton(1)->caption, "ach5");
  w->SendMsg(w->RecentButton(1), WindowMsg::LinkClicked, w->RecentButton(1)->GetId(), 0);
  EXPECT_EQ(w->Tab(), 1);
  EXPECT_EQ(w->Detail()->Current(), 5);
  EXPECT_FALSE(w->RecentButton(0)->IsShown());
  EXPECT_FALSE(w->SummaryGauge(0)->IsShown());
  EXPECT_TRUE(w->TabGauge()->IsShown());
}

// The sub-tab row under the mouse shows the over art; with the mouse off the
// tree that is the selected tab's first row.
TEST_F(AchievementWindowsTest, TheHoveredSubTabRowShowsTheOverArt) {
  h.Resources().bitmaps[std::string("유저인터페이스\\achievement_re\\tab_sub_over.bmp")] =
      std::make_shared<uiharness::SyntheticBitmap>(102, 26, [](int, int) { return 0xFF123456u; });
  UIAchievementWnd* w = Open();
  w->SelectTab(1, 1);
  const auto at = [&](int x, int y) {
    return w->GetSurface()->GetPixels()[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF;
  };
  const struct {
    const char* what;
    int mouseX, mouseY;
    bool row0Over, row2Over;
  } cases[] = {
      {"off the tree", 500, 300, true, false},
      {"over the third row", 50, 63 + 80 + 2 * 26 + 10, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w->OnMouseMove(c.mouseX, c.mouseY);
    w->Invalidate();
    h.Frames(1);
    ASSERT_NE(w->GetSurface(), nullptr);
    // The sub-tab rows of tab 1 start at 63 + 2 x 40, 26 apart.
    EXPECT_EQ(at(3, 63 + 80 + 2) == 0x123456u, c.row0Over);
    EXPECT_EQ(at(3, 63 + 80 + 2 * 26 + 2) == 0x123456u, c.row2Over);
  }
}

// A full gauge fills up to its right edge, over the frame's right columns.
TEST_F(AchievementWindowsTest, AFullGaugeFillsToItsRightEdge) {
  const struct {
    int32_t current, maximum;
    bool filledAtEdge;
  } cases[] = {{5, 5, true}, {4, 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    auto* gauge = uiharness::Place(m, new UICustomGageBar(), 10, 10, 20, 10);
    gauge->SetValues(c.current, c.maximum);
    gauge->Invalidate();
    h.Frames(1);
    const CDCBitmap* surface = gauge->GetSurface();
    ASSERT_NE(surface, nullptr);
    const auto at = [&](int x) { return surface->GetPixels()[size_t(5) * 20 + size_t(x)] & 0xFFFFFF; };
    for (int x : {18, 19}) EXPECT_EQ(at(x) == at(10), c.filledAtEdge) << x;  // x 10 is filled
    m.RemoveAllWindows();
  }
}

TEST_F(AchievementWindowsTest, GaugesShowTheirValuesAboveThemOnHover) {
  data.progress.gaugeValue = 3;
  data.progress.gaugeMax = 10;
  state::AchievementEntry e;
  e.id = 6, e.values[0] = 2;
  data.progress.SetAchievementProgress(e);
  UIAchievementWnd* w = Open();
  w->GradeGauge()->label = "next";
  w->ShowAchievement(6);
  struct Case {
    UICustomGageBar* gauge;
    std::string text;
  } cases[] = {{w->GradeGauge(), "next( 3 / 10 )"},
               {w->TabGauge(), "( 1 / 3 )"},  // the fake counts the rows, none completed
               {w->Detail()->ConditionGauge(0), "( 2 / 4 )"}};
  data.Complete(7, 1);
  w->Refresh();
  cases[1].text = "( 0 / 0 )";  // the fake window data counts nothing
  for (const Case& c : cases) {
    h.Mode().balloons.clear();
    c.gauge->OnMouseHover(1, 1);
    ASSERT_EQ(h.Mode().balloons.size(), 1u) << c.text;
    int ax = 0, ay = 0;
    c.gauge->GetAbsolutePos(&ax, &ay);
    EXPECT_EQ(h.Mode().balloons[0].text, c.text);
    EXPECT_EQ(h.Mode().balloons[0].x, ax);
    EXPECT_EQ(h.Mode().balloons[0].y, ay - 20);
  }
}

TEST_F(AchievementWindowsTest, ConditionLinesAreWrappedColouredAndLinked) {
  data.rows[6].detail = std::string(120, 'd');
  data.rows[6].conditions = {{"four", 4, -1}, {"none", 4, 5}, {"some", 4, -1}};
  data.rows[8].name = "ach8";
  data.rows[8].conditions = {{"done", 0, -1}, {"open", 0, -1}};
  state::AchievementEntry six;
  six.id = 6, six.values[0] = 4, six.values[2] = 1;
  data.progress.SetAchievementProgress(six);
  state::AchievementEntry eight;
  eight.id = 8, eight.values[0] = 1;
  data.progress.SetAchievementProgress(eight);
  UIAchievementWnd* w = Open();
  UIAchViewWnd* view = w->Detail();
  struct Case {
    int32_t id;
    int n;
    std::string text;
    uint32_t colour;
    bool struck;
    int y;
  } cases[] = {
      {6, 0, "four ( 4 / 4 )", 0xC9977D, true, 105},  // counted: target reached
      {6, 1, "none ( 0 / 4 )", 0x995736, false, 141},
      {6, 2, "some ( 1 / 4 )", 0x4189E6, false, 177},
      {8, 0, "done", 0xC9977D, true, 97},  // check list
      {8, 1, "open", 0x995736, false, 116},
  };
  for (const Case& c : cases) {
    w->ShowAchievement(c.id);
    UIAchTV* line = view->ConditionViewer(c.n);
    ASSERT_TRUE(line->IsShown()) << c.text;
    ASSERT_EQ(line->Rows().size(), 1u) << c.text;
    EXPECT_EQ(line->Rows()[0], c.text);
    EXPECT_EQ(line->colour, c.colour) << c.text;
    EXPECT_EQ(line->strike != 0, c.struck) << c.text;
    EXPECT_EQ(line->GetY(), c.y) << c.text;
    EXPECT_EQ(view->ConditionGauge(c.n)->IsShown(), c.id == 6) << c.text;
  }
  EXPECT_FALSE(view->ConditionViewer(2)->IsShown());
  // The detail text runs over 50-byte lines.
  w->ShowAchievement(6);
  EXPECT_EQ(view->DetailViewer()->Rows().size(), 3u);
  // A condition linked to another achievement shows it.
  view->ConditionViewer(1)->OnLBtnDown(3, 3);
  EXPECT_EQ(view->Current(), 5);
  view->ConditionViewer(0)->OnLBtnDown(3, 3);
  EXPECT_EQ(view->Current(), 5);
}

TEST_F(AchievementWindowsTest, ShowingAnAchievementScrollsTheListToIt) {
  for (int32_t id = 10; id < 18; ++id) data.rows[id].name = "ach" + std::to_string(id);
  UIAchievementWnd* w = Open();
  UIAchListWnd* list = w->List();
  struct Case {
    int32_t id;
    int selected, first;
  } cases[] = {{5, 0, 0}, {10, 3, 0}, {15, 8, 6}, {17, 10, 6}};  // 11 rows: at most 6 down
  for (const Case& c : cases) {
    w->ShowAchievement(c.id);
    EXPECT_EQ(list->Selected(), c.selected) << c.id;
    EXPECT_EQ(list->FirstRow(), c.first) << c.id;
    EXPECT_EQ(list->Bar()->GetPos(), c.first) << c.id;
    EXPECT_EQ(w->Detail()->Current(), c.id) << c.id;
  }
  // The bar and the wheel scroll the list within its rows.
  EXPECT_EQ(list->SendMsg(list->Bar(), WindowMsg::ScrollUp), -4);
  EXPECT_EQ(list->SendMsg(list->Bar(), WindowMsg::ScrollBy, -5), -2);
  list->OnWheel(-120);
  EXPECT_EQ(list->FirstRow(), 3);
  // Filtered out: nothing selected, the detail pane empty.
  data.Complete(5, 1, 1);
  w->SetFilter(1);
  w->ShowAchievement(5);
  EXPECT_EQ(list->Selected(), int(list->Ids().size()));
  EXPECT_EQ(w->Detail()->Current(), -1);
}

TEST_F(AchievementWindowsTest, ARightClickOnTheItemRewardsIconDescribesTheItem) {
  data.rows[9].name = "ach9";
  data.rows[9].itemReward = 501;
  std::vector<int32_t> described;
  uiharness::ProbeWindow* description = UiTest::Open(12);
  description->onMessage = [&described](uiharness::ProbeWindow&, WindowMsg message, intptr_t a1,
                                         intptr_t) -> intptr_t {
    if (message == WindowMsg::ShowItem) {
      const auto* item = reinterpret_cast<const ITEM_INSTANCE*>(a1);
      described.push_back(item->identified ? item->GetItemId() : -item->GetItemId());
    }
    return 0;
  };
  UIAchievementWnd* w = Open();
  w->ShowAchievement(9);
  UIAchViewWnd* view = w->Detail();
  h.Frames(1);
  ASSERT_EQ(view->RewardPictures().size(), 1u);
  const UIAchViewWnd::RewardPicture p = view->RewardPictures()[0];
  EXPECT_EQ(p.iconX, p.x + 20);
  view->OnRBtnDown(p.iconX + 25, p.iconY + 5);  // beside the icon
  EXPECT_TRUE(described.empty());
  view->OnRBtnDown(p.iconX + 24, p.iconY + 24);
  EXPECT_EQ(described, (std::vector<int32_t>{501}));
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
  // Its letters are larger than a speech balloon's, and the balloon keeps its
  // size (the text is not measured again).
  EXPECT_EQ(notice.fontSize, 20);
  EXPECT_EQ(notice.GetWidth(), 800);
  EXPECT_EQ(notice.GetHeight(), 50);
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

// The bullet before a tracked name is the code page's own: the circle of 949
// in the home edition, the single-byte bullet where the texts are Western
// European (949's two bytes would read there as two accented letters).
TEST_F(AchievementWindowsTest, TheTrackedNamesBulletIsTheCodePagesOwn) {
  data.progress.ToggleTrackedAchievement(6, [](int32_t) {
    state::AchievementDescription d;
    d.title = "Hunter";
    return d;
  });
  for (const auto& [languageType, caption] :
       {std::pair<int, std::string>{0, "\xA1\xDC [Hunter]"}, std::pair<int, std::string>{1, "\x95 [Hunter]"}}) {
    h.SetLanguageType(languageType);
    auto* w = uiharness::Place(m, new UIAchTracingWnd(data), 10, 10, 300, 150);
    w->OnDraw();
    EXPECT_EQ(w->NameButton(0)->caption, caption) << "language type " << languageType;
  }
}

namespace {

class FakeAttendance : public FakeAttendanceWindowData {
 public:
  bool HasTable() override { return true; }
  int32_t DayCount() override { return days; }
  int32_t StartDate() override { return 20260305; }
  int32_t EndDate() override { return 20260331; }
  void Reward(int32_t day, int32_t& itemId, int32_t& count) override { itemId = 500 + day, count = 1; }
  std::string ItemName(int32_t itemId) override { return itemId == 503 ? "" : "item " + std::to_string(itemId); }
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

// With three banners the select dots sit just under the strip's right end,
// and a click where a dot is drawn selects its banner.
TEST_F(AttendanceWindowTest, ABannerIsSelectedByTheDotDrawnForIt) {
  data.banners = {{"a.bmp", "https://a.example", 0, 0}, {"b.bmp", "https://b.example", 0, 0},
                  {"c.bmp", "https://c.example", 0, 0}};
  UICheckAttendanceWnd* w = Open();
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 0);
  w->Invalidate();
  h.Frame();
  // Dot 1 of 3: x = 23 + 441 - 24 - 12, at y 85 + 41; its centre is white
  // (not selected) without the dot art.
  const int cx = 428 + 4, cy = 126 + 4;
  EXPECT_EQ(h.Picture().At(w->GetX() + cx, w->GetY() + cy), 0xFFFFFFu);
  w->OnLBtnDown(cx, cy);
  w->ClickBanner();
  EXPECT_EQ(data.opened, (std::vector<std::string>{"https://b.example"}));
}

// On the background art the days' slots are the art's; only today's slot is
// drawn over it. Without the art each slot gets a plain frame.
TEST_F(AttendanceWindowTest, OrdinarySlotsShowTheBackgroundArt) {
  for (bool art : {true, false}) {
    SCOPED_TRACE(art);
    if (art)
      h.Resources().bitmaps[std::string("유저인터페이스\\check_attendance\\attendance_bg.bmp")] =
          std::make_shared<uiharness::SyntheticBitmap>(488, 413, [](int, int) { return 0xFF123456u; });
    else
      h.Resources().bitmaps.clear();
    UICheckAttendanceWnd* w = Open();
    w->SendMsg(nullptr, WindowMsg::SetupRecord, 0);  // day 1 is today
    w->Invalidate();
    h.Frame();
    // The top edge of day 2's slot.
    const uint32_t edge = h.Picture().At(w->GetX() + 26 + 62 + 20, w->GetY() + 95);
    if (art) EXPECT_EQ(edge, 0x123456u);
    else EXPECT_NE(edge, 0x123456u);
    m.RemoveAllWindows();
  }
}

TEST_F(AttendanceWindowTest, ADaysRewardIsNamedOnHoverAndDescribedOnARightClick) {
  std::vector<uint32_t> described;
  uiharness::ProbeWindow* description = UiTest::Open(12);
  description->onMessage = [&described](uiharness::ProbeWindow&, WindowMsg message, intptr_t a1,
                                         intptr_t) -> intptr_t {
    if (message == WindowMsg::ShowItem) {
      const auto* item = reinterpret_cast<const ITEM_INSTANCE*>(a1);
      if (item->identified) described.push_back(item->GetItemId());
    }
    return 0;
  };
  UICheckAttendanceWnd* w = Open();
  int ax = 0, ay = 0;
  w->GetAbsolutePos(&ax, &ay);
  const struct {
    int x, y;
    std::string balloon;  // empty: none
    uint32_t item;        // 0: no description
  } cases[] = {
      {26 + 5, 95 + 5, "item 501", 501},       // day 1
      {26 + 62 * 2 + 5, 95 + 5, "", 503},      // day 3's reward has no name: no balloon
      {26 + 62 * 2 + 5, 95 + 64 + 5, "", 0},   // day 8: past the seven days
      {26 + 59, 95 + 5, "", 0},                // the gap between two days
  };
  data.days = 7;
  for (const auto& c : cases) {
    h.Mode().balloons.clear();
    described.clear();
    w->OnMouseHover(c.x, c.y);
    w->OnRBtnDown(c.x, c.y);
    if (c.balloon.empty()) {
      EXPECT_TRUE(h.Mode().balloons.empty()) << c.x << "," << c.y;
    } else {
      ASSERT_EQ(h.Mode().balloons.size(), 1u);
      EXPECT_EQ(h.Mode().balloons[0].text, c.balloon);
      EXPECT_EQ(h.Mode().balloons[0].x, ax + c.x);
      EXPECT_EQ(h.Mode().balloons[0].y, ay + c.y - 20);
    }
    EXPECT_EQ(described, c.item ? std::vector<uint32_t>{c.item} : std::vector<uint32_t>{}) << c.x << "," << c.y;
  }
}

TEST_F(AttendanceWindowTest, TheStatusIsFittedToItsFieldAndTheCloseButtonFollowsTheBanners) {
  uiharness::LoadSceneMessages(h.State().MsgStrings(),
                               {{3469, "Day %d attended, well done and see you tomorrow again!"}});
  UICheckAttendanceWnd* w = Open();
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 31);
  const std::vector<std::string> lines = w->StatusLines();
  ASSERT_GT(lines.size(), 1u);
  for (const std::string& line : lines) EXPECT_LE(w->GetTextWidth(line, 0, 0, 12, true, false), 112) << line;
  EXPECT_EQ(w->CloseButton()->GetY(), 376);
  data.banners = {{"a.bmp", "", 0, 0}};
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 31);
  EXPECT_EQ(w->CloseButton()->GetY(), 418);
  w->SendMsg(w->CloseButton(), WindowMsg::Command, UICheckAttendanceWnd::kCloseId);
  EXPECT_EQ(m.GetWindow(UICheckAttendanceWnd::kWindowId), nullptr);
}

TEST_F(AttendanceWindowTest, ACashShopBannerAsksTheModeAndOtherBannersOpenTheirWindow) {
  data.banners = {{"a.bmp", "", 318, 7}, {"b.bmp", "", 55, 0}};
  Row(55);
  UICheckAttendanceWnd* w = Open();
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 30);
  h.Mode().messages.clear();
  w->OnLBtnUp(244, 85 + 10);  // released on the banner
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, int(GameModeMsg::OpenCashShop));
  EXPECT_EQ(h.Mode().messages[0].a, 7);
  // The second dot, just under the banner's right end, turns to the second banner.
  const int dot = (488 - 441) / 2 + 441 - 12 * 1 - 12;
  w->OnLBtnDown(dot + 2, 85 + 41 + 2);
  w->OnLBtnUp(dot + 2, 85 + 41 + 2);
  w->ClickBanner();
  EXPECT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_NE(m.GetWindow(55), nullptr);
}
