// The achievement completion notice in the composed client: a new completion
// (0x0A24) puts one caption balloon at the bottom of the window order, as wide
// as the screen; later completions reuse it, an update of an achievement that
// is not newly completed shows nothing, and the notice leaves after its time.
// Once a map change has deleted the notice, the next completion makes a new
// one and leaves alone whatever window came after it. The character list
// empties the progress and the titles. The achievement window
// opens centred at its size on the overview, its tabs named by the messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/contents/ClientContents.h"
#include "contents/achievements/AchievementMgr.h"
#include "mode/login/LoginMode.h"
#include "shell/MainWindow.h"
#include "ui/achievements/UIAchNoticeBalloon.h"
#include "ui/achievements/UIAchievementWnd.h"
#include "ui/controls/UIButton.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

class ClientAchievementNoticeTest : public roottest::FieldClientTest {
 protected:
  // struct.pack('<HiHii', 0x0A24, 120, 3, 40, 100) + struct.pack('<IB10iiB', id, done, *[0]*10, 1767225600, 0)
  static std::vector<uint8_t> Update(uint32_t id, uint8_t completed) {
    std::vector<uint8_t> p = {0x24, 0x0A, 120, 0, 0, 0, 3, 0, 40, 0, 0, 0, 100, 0, 0, 0};
    for (int i = 0; i < 4; ++i) p.push_back(uint8_t(id >> (8 * i)));
    p.push_back(completed);
    p.insert(p.end(), 40, 0);
    for (uint8_t b : {0x00, 0x8E, 0x55, 0x69}) p.push_back(b);
    p.push_back(0);
    return p;
  }
  std::vector<UIAchNoticeBalloon*> Notices() {
    std::vector<UIAchNoticeBalloon*> out;
    for (UIWindow* w : client.WindowManager().Windows())
      if (auto* n = dynamic_cast<UIAchNoticeBalloon*>(w)) out.push_back(n);
    return out;
  }
};

TEST_F(ClientAchievementNoticeTest, ANewCompletionShowsOneNoticeThatLaterCompletionsReuse) {
  ASSERT_EQ(Update(5, 1).size(), 66u);
  Deliver(Update(5, 0));
  EXPECT_TRUE(Notices().empty());

  Deliver(Update(5, 1));
  std::vector<UIAchNoticeBalloon*> notices = Notices();
  ASSERT_EQ(notices.size(), 1u);
  UIAchNoticeBalloon* notice = notices[0];
  EXPECT_EQ(client.WindowManager().Windows().front(), notice);
  EXPECT_EQ(notice->GetWidth(), client.WindowManager().ScreenWidth());
  EXPECT_EQ(notice->GetHeight(), UIAchNoticeBalloon::kHeight);
  EXPECT_EQ(notice->GetY(), 50);
  EXPECT_TRUE(notice->IsShown());
  EXPECT_FALSE(notice->Lines().empty());

  // Already completed: no second notice, the first one stays hidden once gone.
  clock_.Advance(UIAchNoticeBalloon::kShowMs);
  notice->OnProcess();
  EXPECT_FALSE(notice->IsShown());
  Deliver(Update(5, 1));
  EXPECT_FALSE(notice->IsShown());

  Deliver(Update(6, 1));
  ASSERT_EQ(Notices(), std::vector<UIAchNoticeBalloon*>{notice});
  EXPECT_TRUE(notice->IsShown());
}

TEST_F(ClientAchievementNoticeTest, ACompletionAfterTheNoticeWasDeletedMakesANewOne) {
  UIWindowMgr& windows = client.WindowManager();
  Deliver(Update(5, 1));
  ASSERT_EQ(Notices().size(), 1u);
  const uint32_t first = Notices()[0]->GetSerial();
  windows.RemoveWindowsOnMapChange();
  ASSERT_TRUE(Notices().empty());

  // A window made next (here another balloon) is often given the freed
  // notice's memory; the client must not take it for its notice.
  auto* later = new UIAchNoticeBalloon;
  later->Create(windows.ScreenWidth(), UIAchNoticeBalloon::kHeight);
  windows.AddWindowAtBottom(later);
  ASSERT_TRUE(later->Lines().empty());

  Deliver(Update(6, 1));
  std::vector<UIAchNoticeBalloon*> notices = Notices();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_TRUE(later->Lines().empty()) << "the completion was shown in a window that is not the client's notice";
  UIAchNoticeBalloon* notice = notices[0] == later ? notices[1] : notices[0];
  EXPECT_NE(notice->GetSerial(), first);
  EXPECT_TRUE(notice->IsShown());
  EXPECT_FALSE(notice->Lines().empty());
}

// The titles of rewards: a listed achievement whose reward was received owns
// its title without marking it new; the reward's result owns a title and marks
// it new only when it was not owned yet; a refused result or an achievement
// without a title changes neither list.
TEST_F(ClientAchievementNoticeTest, ARewardResultMarksItsTitleNewAndAListedRewardOwnsIt) {
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_NE(contents, nullptr);
  auto table = std::make_unique<CAchievementMgr>();
  ASSERT_TRUE(table->InsertInfo(5, "First steps", "", "", 10).first);
  ASSERT_TRUE(table->InsertInfo(6, "No title", "", "", 10).first);
  ASSERT_TRUE(table->InsertInfo(7, "Second steps", "", "", 10).first);
  ASSERT_TRUE(table->InsertInfo(8, "Same title", "", "", 10).first);
  ASSERT_TRUE(table->SetReward(5, CAchievementMgr::Reward::kTitle, 1001).first);
  ASSERT_TRUE(table->SetReward(7, CAchievementMgr::Reward::kTitle, 1002).first);
  ASSERT_TRUE(table->SetReward(8, CAchievementMgr::Reward::kTitle, 1002).first);
  contents->SetAchievements(std::move(table));
  // struct.pack('<HHiiHii', 0x0A23, 72, 1, 120, 3, 40, 100) + one entry with its reward received.
  std::vector<uint8_t> list = {0x23, 0x0A, 72, 0, 1, 0, 0, 0, 120, 0, 0, 0, 3, 0, 40, 0, 0, 0, 100, 0, 0, 0};
  list.insert(list.end(), {5, 0, 0, 0, 1});
  list.insert(list.end(), 44, 0);
  list.push_back(1);
  ASSERT_EQ(list.size(), 72u);
  auto reward = [](uint8_t result, uint8_t id) { return std::vector<uint8_t>{0x26, 0x0A, result, id, 0, 0, 0}; };
  const struct {
    const char* what;
    std::vector<uint8_t> packet;
    std::vector<int32_t> owned, fresh;
  } cases[] = {
      {"the list owns the title", list, {1001}, {}},
      {"a refused result", reward(1, 5), {1001}, {}},
      {"the reward of an owned title marks it new, listed once", reward(0, 5), {1001}, {1001}},
      {"an achievement without a title", reward(0, 6), {1001}, {1001}},
      {"the reward's result owns its title and marks it new", reward(0, 7), {1001, 1002}, {1001, 1002}},
      {"the same reward again", reward(0, 7), {1001, 1002}, {1001, 1002}},
      {"another achievement granting that title", reward(0, 8), {1001, 1002}, {1001, 1002}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(c.packet);
    std::vector<int32_t> owned = contents->Progress().OwnedTitles();
    std::sort(owned.begin(), owned.end());  // both titles have the same (empty) text
    EXPECT_EQ(owned, c.owned);
    EXPECT_EQ(contents->Progress().NewTitles(), c.fresh);
  }
}

// Going back to the character list empties the achievement progress, the
// summary values and the titles: the next character starts with none of them.
TEST_F(ClientAchievementNoticeTest, TheCharacterListEmptiesTheAchievementProgress) {
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_NE(contents, nullptr);
  auto table = std::make_unique<CAchievementMgr>();
  ASSERT_TRUE(table->InsertInfo(5, "First steps", "", "", 10).first);
  ASSERT_TRUE(table->InsertInfo(7, "Second steps", "", "", 10).first);
  ASSERT_TRUE(table->InsertInfo(8, "Same title", "", "", 10).first);
  ASSERT_TRUE(table->SetReward(5, CAchievementMgr::Reward::kTitle, 1001).first);
  ASSERT_TRUE(table->SetReward(7, CAchievementMgr::Reward::kTitle, 1002).first);
  ASSERT_TRUE(table->SetReward(8, CAchievementMgr::Reward::kTitle, 1002).first);
  contents->SetAchievements(std::move(table));
  std::vector<uint8_t> list = {0x23, 0x0A, 72, 0, 1, 0, 0, 0, 120, 0, 0, 0, 3, 0, 40, 0, 0, 0, 100, 0, 0, 0};
  list.insert(list.end(), {5, 0, 0, 0, 1});
  list.insert(list.end(), 44, 0);
  list.push_back(1);
  Deliver(list);
  ASSERT_EQ(contents->Progress().points, 120);
  ASSERT_EQ(contents->Progress().OwnedTitles(), std::vector<int32_t>{1001});
  ASSERT_TRUE(contents->Progress().IsCompleted(5));

  CModeRunner& runner = client.GetShell().modes;
  ModeFactory factory = runner.SetModeFactory(nullptr);
  std::unique_ptr<CMode> mode = factory(0, client.GetShell().modeContext);
  runner.SetModeFactory(std::move(factory));
  auto* login = dynamic_cast<CLoginMode*>(mode.get());
  ASSERT_NE(login, nullptr);
  login->OnInit("login.rsw");
  login->OnChangeSubMode(7);
  EXPECT_EQ(contents->Progress().points, 0);
  EXPECT_EQ(contents->Progress().level, 0);
  EXPECT_TRUE(contents->Progress().Progress().empty());
  EXPECT_TRUE(contents->Progress().OwnedTitles().empty());
  EXPECT_FALSE(contents->Progress().IsCompleted(5));
  login->OnExit();
  client.WindowManager().DeleteWindow(WindowId::NewSelectCharacter);
}

// Window 270 opens 750 x 468 on the overview (tab 0, no sub-tab,
// every achievement shown), its tab tree labelled from the message table with
// the sub-tab counts of each tab.
TEST_F(ClientAchievementNoticeTest, TheWindowOpensOnTheOverviewWithItsTabsNamed) {
  roottest::LoadMessageTexts(client, {{2656, "Overview"}, {2657, "General"}, {2658, "Character"}, {2662, "Midgard"},
                                      {2667, "Dungeon"}, {2670, "Training"}, {2678, "Feats"}});
  UIWindowMgr& windows = client.WindowManager();
  auto* window = dynamic_cast<UIAchievementWnd*>(windows.MakeWindow(WindowId::Achievement));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetWidth(), 750);
  EXPECT_EQ(window->GetHeight(), 468);
  EXPECT_EQ(window->Tab(), 0);
  EXPECT_EQ(window->SubTab(), -1);
  EXPECT_EQ(window->Filter(), 0);
  struct Label {
    int32_t tab, subTab;
    const char* text;
  };
  for (const Label& l : {Label{0, -1, "Overview"}, Label{1, -1, "General"}, Label{1, 0, "Character"},
                         Label{2, 0, "Midgard"}, Label{2, 5, "Dungeon"}, Label{3, 1, "Training"}, Label{6, -1, "Feats"},
                         Label{0, 0, ""}, Label{6, 0, ""}}) {
    SCOPED_TRACE(testing::Message() << l.tab << " " << l.subTab);
    EXPECT_EQ(window->TabLabel(l.tab, l.subTab), l.text);
  }
  for (const auto& [tab, count] : {std::pair{0, 0}, {1, 3}, {2, 6}, {3, 2}, {4, 2}, {5, 3}, {6, 0}})
    EXPECT_EQ(window->SubTabCount(tab), count) << tab;
}

}  // namespace

// The achievement window over the composed client's table and progress: the
// tab's list puts completions first by their time, then the others by id; the
// filter keeps the completed ones whose reward is unclaimed; the detail pane's
// reward button claims the shown achievement on the wire (0x0A25).
class ClientAchievementWindowTest : public roottest::OnConnectedFieldMapTest {
 protected:
  static std::vector<uint8_t> Completed(uint32_t id, uint32_t when, uint8_t rewardTaken = 0) {
    std::vector<uint8_t> p = {0x24, 0x0A, 120, 0, 0, 0, 3, 0, 40, 0, 0, 0, 100, 0, 0, 0};
    for (int i = 0; i < 4; ++i) p.push_back(uint8_t(id >> (8 * i)));
    p.push_back(1);
    p.insert(p.end(), 40, 0);
    for (int i = 0; i < 4; ++i) p.push_back(uint8_t(when >> (8 * i)));
    p.push_back(rewardTaken);
    return p;
  }
};

TEST_F(ClientAchievementWindowTest, TheTabListsCompletionsByTimeAndTheRewardIsClaimed) {
  EnterConnected();
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_NE(contents, nullptr);
  auto table = std::make_unique<CAchievementMgr>();
  for (int32_t id : {11, 12, 13, 14, 15}) {
    ASSERT_TRUE(table->InsertInfo(id, "a" + std::to_string(id), "", "", 10).first);
    ASSERT_TRUE(table->SetTab(id, 1, 0).first);
  }
  for (int32_t id : {12, 13, 15}) ASSERT_TRUE(table->SetReward(id, CAchievementMgr::Reward::kItem, 501).first);
  contents->SetAchievements(std::move(table));
  Deliver(Completed(14, 1767225900, 0));
  Deliver(Completed(12, 1767225700, 1));  // its reward taken
  Deliver(Completed(13, 1767225800, 0));
  UIWindowMgr& windows = client.WindowManager();
  auto* window = dynamic_cast<UIAchievementWnd*>(windows.MakeWindow(WindowId::Achievement));
  ASSERT_NE(window, nullptr);
  window->SelectTab(1, 0);
  EXPECT_EQ(window->List()->Ids(), (std::vector<int32_t>{12, 13, 14, 11, 15}));
  window->SetFilter(1);
  // The completed one with its reward unclaimed, then the open ones.
  EXPECT_EQ(window->List()->Ids(), (std::vector<int32_t>{13, 11, 15}));
  UIAchViewWnd* view = window->Detail();
  window->ShowAchievement(13);
  ASSERT_EQ(view->Current(), 13);
  ASSERT_TRUE(view->RewardButton()->IsShown());
  ASSERT_FALSE(view->RewardButton()->IsDisabled());
  view->SendMsg(view->RewardButton(), WindowMsg::Command, UIAchViewWnd::kRewardButtonId);
  EXPECT_EQ(Sent(6), (std::vector<uint8_t>{0x25, 0x0A, 13, 0, 0, 0}));
  // Not completed: shown, disabled, and a press sends nothing.
  window->ShowAchievement(15);
  EXPECT_TRUE(view->RewardButton()->IsShown());
  EXPECT_TRUE(view->RewardButton()->IsDisabled());
  view->SendMsg(view->RewardButton(), WindowMsg::Command, UIAchViewWnd::kRewardButtonId);
  EXPECT_TRUE(Sent(6, 300).empty());
  windows.DeleteWindow(WindowId::Achievement);
}
