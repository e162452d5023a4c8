// The quest window in the composed client: quests the map server adds fill
// its active list, a checked quest's deactivation leaves as 0x02B6, and the
// server's answer (0x02B7) moves the quest to the inactive list. The NPC quest
// marks (0x0446) show on the minimap, one button per NPC. A text's quest
// link opens the window.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "SyntheticSprites.h"
#include "client/Client.h"
#include "state/ClientState.h"
#include "navigation/NaviMgr.h"
#include "navigation/NaviGraph.h"
#include "client/navigation/ClientNavigation.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/controls/UITextViewer.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/quests/UIRenewDetailQuestInfoWnd.h"
#include "ui/quests/UINpcSprWnd.h"
#include "ui/quests/DakkQuestView.h"
#include "ui/quests/UIRenewQuestHelpWnd.h"
#include "ui/quests/UIRenewQuestWnd.h"
#include "ui/status/UIMiniMapWnd.h"

namespace {

// 0x09F9: a quest added with no hunting target (the three target slots zero).
std::vector<uint8_t> QuestAdded(uint32_t id) {
  std::vector<uint8_t> p = {0xF9, 0x09, uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24), 1};
  p.resize(143, 0);
  return p;
}

class ClientQuestWindowsTest : public roottest::FieldClientTest {
 protected:
  // A quest the server adds, titled by its number, with its NPC's sprite and
  // navigation target (cell 12,20 of the target map); null when none came.
  state::QuestInfo* AddNavigableQuest(uint32_t quest, const char* sprite, const char* target) {
    Deliver(QuestAdded(quest));
    state::QuestInfo* info = client.State().Quests().book.Find(quest);
    if (!info) return nullptr;
    info->title = "Quest " + std::to_string(quest);
    info->npcSpriteName = sprite;
    info->naviTargetText = target;
    info->naviX = 12, info->naviY = 20;
    return info;
  }
};

TEST_F(ClientQuestWindowsTest, ADeactivatedQuestMovesToTheInactiveList) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  Deliver(QuestAdded(7001));
  Deliver(QuestAdded(7002));

  auto* window = dynamic_cast<UIRenewQuestWnd*>(client.WindowManager().MakeWindow(UIRenewQuestWnd::kWindowId));
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->List(0).size(), 2u);
  window->Row(1)->CheckBox()->SetCheck(1);
  window->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kDeactivate);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("B6 02 5A 1B 00 00 00"))) << server.LastError();

  Deliver({0xB7, 0x02, 0x5A, 0x1B, 0x00, 0x00, 0x00});
  ASSERT_EQ(window->List(0).size(), 1u);
  EXPECT_EQ(window->List(0)[0].quest, 7001u);
  ASSERT_EQ(window->List(2).size(), 1u);
  EXPECT_EQ(window->List(2)[0].quest, 7002u);

  // The help page and the detail window are registered beside it.
  window->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kHelp);
  EXPECT_NE(client.WindowManager().GetWindow(355), nullptr);
  EXPECT_NE(client.WindowManager().MakeWindow(322), nullptr);
}

}  // namespace

namespace {

// 0x0446: an NPC's quest mark (NPC id, cell, mark kind, colour).
std::vector<uint8_t> QuestMark(uint32_t npc, uint16_t x, uint16_t y, uint16_t kind, uint16_t colour) {
  return {0x46, 0x04, uint8_t(npc), uint8_t(npc >> 8), uint8_t(npc >> 16), uint8_t(npc >> 24), uint8_t(x),
          uint8_t(x >> 8), uint8_t(y), uint8_t(y >> 8), uint8_t(kind), uint8_t(kind >> 8), uint8_t(colour),
          uint8_t(colour >> 8)};
}

}  // namespace

TEST_F(ClientQuestWindowsTest, NpcQuestMarksShowOnTheMinimapOnceEach) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  // Marks that arrive before the minimap opens are shown when it is made.
  Deliver(QuestMark(110001, 12, 14, 1, 2));
  auto* minimap = dynamic_cast<UIMiniMapWnd*>(client.WindowManager().MakeWindow(WindowId::MiniMap));
  ASSERT_NE(minimap, nullptr);
  using Places = std::map<int, std::pair<int, int>>;
  EXPECT_EQ(minimap->QuestPlaces(), (Places{{2001, {12, 14}}}));
  // Every mark sends the whole list again: each NPC keeps one button.
  Deliver(QuestMark(110002, 20, 22, 1, 3));
  Deliver(QuestMark(110001, 13, 14, 1, 2));
  EXPECT_EQ(minimap->QuestPlaces(), (Places{{2001, {13, 14}}, {2002, {20, 22}}}));
  // A removed mark (kind 9999, colour 0) leaves the minimap.
  Deliver(QuestMark(110001, 0, 0, 9999, 0));
  EXPECT_EQ(minimap->QuestPlaces(), (Places{{2001, {20, 22}}}));
}

namespace {

// A text's quest link (534) makes the renewed quest window.
TEST_F(ClientQuestWindowsTest, AQuestLinkOpensTheQuestWindow) {
  UIWindowMgr& windows = client.WindowManager();
  UIWindow* tipbox = windows.MakeWindow(WindowId::Tipbox);
  ASSERT_NE(tipbox, nullptr);
  ASSERT_EQ(windows.GetWindow(WindowId::RenewQuest), nullptr);
  OpenTextLink(*tipbox, windows.linkActions, 534, {"7001"});
  EXPECT_NE(windows.GetWindow(WindowId::RenewQuest), nullptr);
}

}  // namespace

namespace {

// 0x09F8 with one quest of one objective whose target is `target`.
std::vector<uint8_t> QuestList(uint32_t quest, int32_t target, const std::string& name) {
  std::vector<uint8_t> p(8 + 15 + 44, 0);
  auto put = [&p](size_t at, uint64_t v, int width) {
    for (int i = 0; i < width; ++i) p[at + i] = uint8_t(v >> (8 * i));
  };
  put(0, 0x09F8, 2), put(2, p.size(), 2), put(4, 1, 4);
  put(8, quest, 4), put(12, 1, 1), put(21, 1, 2);
  put(23 + 8, uint32_t(target), 4);
  for (size_t i = 0; i < name.size(); ++i) p[23 + 20 + i] = uint8_t(name[i]);
  return p;
}

}  // namespace

// A listed quest's target is named by its id: a monster by the packet's
// name, a job by its neutral name (never the one of the player's sex).
TEST_F(ClientQuestWindowsTest, AListedQuestsTargetIsNamedByItsId) {
  CClientState& state = client.State();
  state.m_jobNames.assign(4100, "");
  state.m_jobNames[4008] = "Lord Knight";
  state.m_maleJobNames[4008] = "Lord Knight (m)";
  state.m_femaleJobNames[4008] = "Lord Knight (f)";
  state.Character().sex = 1;
  struct Case {
    uint32_t quest;
    int32_t target;
    std::string name;
  };
  for (const Case& c : {Case{8001, 1002, "Poring"}, Case{8002, 4008, "Lord Knight"}}) {
    SCOPED_TRACE(c.target);
    Deliver(QuestList(c.quest, c.target, "Poring"));
    const state::QuestInfo* quest = state.Quests().book.Find(c.quest);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->targets[0].name, c.name);
  }
}

// The quest window's help button toggles the help page at (100, 100), 310 x
// 387, its nineteen lines in order; the page's own close button takes it away.
TEST_F(ClientQuestWindowsTest, TheHelpButtonTogglesTheHelpPage) {
  std::initializer_list<std::pair<size_t, const char*>> texts = {
      {3923, "Quest help"}, {3924, "L1"},  {3925, "L2"},  {3926, "L3"},  {3927, "L4"},  {3928, "L5"},
      {3929, "L6"},         {3930, "L7"},  {3931, "L8"},  {3932, "L9"},  {3933, "L10"}, {3934, "L11"},
      {3935, "L12"},        {3936, "L13"}, {3937, "L14"}, {3938, "L15"}};
  roottest::LoadMessageTexts(client, texts);
  UIWindowMgr& windows = client.WindowManager();
  UIWindow* quests = windows.MakeWindow(WindowId::RenewQuest);
  ASSERT_NE(quests, nullptr);
  quests->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kHelp);
  auto* help = dynamic_cast<UIRenewQuestHelpWnd*>(windows.GetWindow(WindowId::RenewQuestHelp));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(std::vector<int>({help->GetX(), help->GetY(), help->GetWidth(), help->GetHeight()}),
            std::vector<int>({100, 100, 310, 387}));
  std::vector<std::string> lines;
  for (int row = 0; row < help->Viewer()->RowCount(); ++row) lines.push_back(help->Viewer()->RowText(row));
  EXPECT_EQ(lines, (std::vector<std::string>{"L1", "L2", "L3", "L4", " ", "L5", "L6", "L7", "L8", "L9", " ",
                                             "L10", " ", "L11", " ", "L12", "L13", "L14", "L15"}));
  quests->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kHelp);
  windows.OnProcess();
  EXPECT_EQ(windows.GetWindow(WindowId::RenewQuestHelp), nullptr);
  quests->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kHelp);
  help = dynamic_cast<UIRenewQuestHelpWnd*>(windows.GetWindow(WindowId::RenewQuestHelp));
  ASSERT_NE(help, nullptr);
  help->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestHelpWnd::kClose);
  windows.OnProcess();
  EXPECT_EQ(windows.GetWindow(WindowId::RenewQuestHelp), nullptr);
}

// A double-clicked row of the quest window opens the detail window on that
// quest. Its NPC portrait takes the size of the sprite's first drawn layer
// (the default 75 x 145 when the files are missing) and, when the quest
// names a place, a release of the left button starts the navigation there.
TEST_F(ClientQuestWindowsTest, ADoubleClickedQuestShowsItsDetailWithAnNpcPortraitThatNavigates) {
  roottest::WriteFieldMap(dir_);
  worldtest::WriteWalkerSprite(dir_, "guide", 200, 60, 60, "data/sprite/npc/");
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  CNaviMgr& navi = Handlers().Adapter<ClientNavigation>()->Manager();
  navi.AddMap(std::make_unique<CNavi_Map>(0, "field", "Field", 40, 40, 5001));
  struct Case {
    uint32_t quest;
    const char* sprite;
    const char* target;
    int width, height;
    bool navigates;
  } cases[] = {{7001, "guide", "field", 24, 48, true},
               {7002, "guide", "", 24, 48, false},
               {7003, "nobody", "field", 75, 145, true}};
  for (const Case& c : cases) {
    state::QuestInfo* info = AddNavigableQuest(c.quest, c.sprite, c.target);
    ASSERT_NE(info, nullptr);
  }
  UIWindowMgr& windows = client.WindowManager();
  auto* list = dynamic_cast<UIRenewQuestWnd*>(windows.MakeWindow(UIRenewQuestWnd::kWindowId));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->List(0).size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.quest);
    ASSERT_EQ(list->List(0)[i].quest, c.quest);
    list->Row(int(i))->OnLBtnDblClk(0, 0);
    auto* detail = dynamic_cast<UIRenewDetailQuestInfoWnd*>(windows.GetWindow(WindowId::RenewDetailQuestInfo));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Quest(), c.quest);
    EXPECT_FALSE(detail->Recommended());
    UINpcSprWnd* npc = detail->Ongoing()->Npc();
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->GetWidth(), c.width);
    EXPECT_EQ(npc->GetHeight(), c.height);
    navi.ClearTarget();
    navi.searchText.clear();
    npc->OnLBtnUp(2, 2);
    EXPECT_EQ(navi.GetTarget().kind, c.navigates ? kNaviEntryCell : kNaviEntryEmpty);
    EXPECT_EQ(navi.searchText, c.navigates ? "field" : "");
    if (!c.navigates) continue;
    // Flags 5: transport services and airships, no scrolls; the window is shown.
    EXPECT_TRUE(navi.optionA);
    EXPECT_FALSE(navi.optionB);
    EXPECT_TRUE(navi.optionC);
    EXPECT_FALSE(navi.windowHidden);
  }
}

// A selected row fills the quest window's own detail pane: the NPC button
// takes the sprite's picture beside the rewards and stays hidden when the
// sprite is missing; a quest without a place leaves the button's previous
// target, and a reward without an item id leaves the row's texts as they were.
TEST_F(ClientQuestWindowsTest, TheQuestWindowsPaneShowsTheNpcButtonAndTheRewardRows) {
  roottest::WriteFieldMap(dir_);
  worldtest::WriteWalkerSprite(dir_, "guide", 200, 60, 60, "data/sprite/npc/");
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  roottest::LoadMessageTexts(client, {{182, " %d ea"}});
  CNaviMgr& navi = Handlers().Adapter<ClientNavigation>()->Manager();
  navi.AddMap(std::make_unique<CNavi_Map>(0, "field", "Field", 40, 40, 5001));
  struct Case {
    uint32_t quest;
    const char* sprite;
    const char* target;
    state::QuestReward reward;
    bool buttonShown;
    const char* buttonTarget;
    const char* count;
  } cases[] = {{7001, "guide", "field", {501, 3}, true, "field", " 3 ea"},
               {7002, "guide", "", {0, 5}, true, "field", " 3 ea"},  // no item: the row keeps its texts
               {7003, "nobody", "", {502, 7}, false, "field", " 7 ea"}};
  for (const Case& c : cases) {
    state::QuestInfo* info = AddNavigableQuest(c.quest, c.sprite, c.target);
    ASSERT_NE(info, nullptr);
    info->rewards = {c.reward};
  }
  auto* list = dynamic_cast<UIRenewQuestWnd*>(client.WindowManager().MakeWindow(UIRenewQuestWnd::kWindowId));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->List(0).size(), 3u);
  DakkQuest_OnWnd* pane = list->View()->View()->ongoing;
  for (size_t i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.quest);
    list->Row(int(i))->OnLBtnDown(0, 0);
    EXPECT_EQ(list->View()->Current(), c.quest);
    UINaviBtnWnd* button = pane->NpcButton();
    EXPECT_EQ(button->IsShown(), c.buttonShown);
    EXPECT_EQ(button->Target(), c.buttonTarget);
    ASSERT_EQ(pane->RewardRows().size(), 1u);
    EXPECT_TRUE(pane->RewardRows()[0]->IsShown());
    EXPECT_EQ(pane->RewardRows()[0]->Count(), c.count);
    if (!c.buttonShown) continue;
    EXPECT_EQ(button->GetWidth(), 24);
    EXPECT_EQ(button->GetHeight(), 48);
    EXPECT_EQ(button->GetX(), pane->GetWidth() - 24 - 10);
    EXPECT_EQ(button->GetY(), pane->RewardsTop() + 9);
    navi.ClearTarget();
    navi.searchText.clear();
    button->OnLBtnUp(2, 2);
    EXPECT_EQ(navi.searchText, "field");
    EXPECT_TRUE(navi.optionA && navi.optionC && !navi.optionB);
  }
}
