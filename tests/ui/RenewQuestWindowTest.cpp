// The quest window (321) over a quest book: which quests each tab lists (state,
// kind filter, search across title and summary), the checked entries' 0x02B6
// requests, scrolling and selecting, the tab switch's filter controls, and
// the detail pane's objective lines and layout.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CharacterFixtures.h"
#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "ui/controls/UIScrollBar.h"
#include "3dlib/text/DC.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "state/quests/QuestBook.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/itemdesc/UIItemCollectionWnd.h"
#include "ui/quests/DakkQuestView.h"
#include "ui/quests/UINpcSprWnd.h"
#include "ui/quests/UIRenewDetailQuestInfoWnd.h"
#include "ui/quests/UIRenewQuestHelpWnd.h"
#include "ui/quests/UIRenewQuestWnd.h"
#include "fakes/ui/itemdesc/ItemDescriptionPortsFakes.h"
#include "fakes/ui/quests/QuestWindowPortsFakes.h"

namespace {

using uiharness::UiHarness;

class FakeQuests : public ui::FakeQuestData {
 public:
  const state::QuestBook* Book() override { return &book; }
  std::string Msg(int number) override { return number == 2030 ? "done" : number == 182 ? " %d ea" : "#" + std::to_string(number); }
  void SendQuestActive(uint32_t quest, bool active) override { sent.emplace_back(quest, active); }
  void SetSimpleView(uint32_t quest, bool shown) override { book.SetSimpleView(quest, shown); }
  std::string ItemName(int32_t itemId) override { return "item" + std::to_string(itemId); }
  state::QuestBook book;
  std::vector<std::pair<uint32_t, bool>> sent;
};

state::QuestInfo Quest(const std::string& title, int active = 1, const std::string& icon = "",
                       const std::string& summary = "") {
  state::QuestInfo q;
  q.title = title;
  q.state = active;
  q.iconName = icon;
  q.summary = summary;
  return q;
}

struct QuestsHolder {
  FakeQuests quests;
};

class RenewQuestWindowTest : protected QuestsHolder, public ::testing::Test {
 protected:
  RenewQuestWindowTest() {
    RegisterRenewQuestWindow(h.Mgr().Registry(), &quests);
    RegisterQuestDetailWindow(h.Mgr().Registry(), &quests);
  }
  UIRenewQuestWnd* Open() { return dynamic_cast<UIRenewQuestWnd*>(h.Mgr().MakeWindow(UIRenewQuestWnd::kWindowId)); }
  static std::vector<uint32_t> Ids(const std::vector<UIRenewQuestWnd::Entry>& list) {
    std::vector<uint32_t> out;
    for (const auto& e : list) out.push_back(e.quest);
    return out;
  }
  UiHarness h{1024, 768};
};

TEST_F(RenewQuestWindowTest, TabsListQuestsByStateAndTheFilterAndSearchNarrowThem) {
  quests.book.Store(10, Quest("Plain", 1, ""));
  quests.book.Store(11, Quest("Odd icon", 1, "ico_xx.bmp"));
  quests.book.Store(12, Quest("Daily", 1, "ico_dq.bmp"));
  quests.book.Store(13, Quest("Resting daily", 0, "ico_dq.bmp"));
  quests.book.Store(14, Quest("Wolf H", 1, "ico_mq.bmp", "unt in the north"));
  quests.book.RecommendedEntry(900).title = "News";
  UIRenewQuestWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Ids(w->List(0)), (std::vector<uint32_t>{10, 11, 12, 14}));
  EXPECT_EQ(Ids(w->List(1)), std::vector<uint32_t>{900});
  EXPECT_EQ(Ids(w->List(2)), std::vector<uint32_t>{13});

  const struct {
    int kind;
    std::vector<uint32_t> active, inactive;
  } kinds[] = {{1, {10, 11}, {}}, {4, {12}, {13}}, {2, {14}, {}}, {0, {10, 11, 12, 14}, {13}}};
  for (const auto& c : kinds) {
    w->KindCombo()->selection = c.kind;
    w->SendMsg(w->KindCombo(), WindowMsg::ChooseListRow, c.kind);
    EXPECT_EQ(Ids(w->List(0)), c.active) << c.kind;
    EXPECT_EQ(Ids(w->List(2)), c.inactive) << c.kind;
  }
  // "Hunt" spans the end of a title and the start of its summary.
  w->SearchEdit()->SetText("Hunt");
  w->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kSearch);
  EXPECT_EQ(Ids(w->List(0)), std::vector<uint32_t>{14});
  EXPECT_EQ(w->SearchEdit()->Entries(), std::vector<std::string>{"Hunt"});
  EXPECT_EQ(Ids(w->List(1)), std::vector<uint32_t>{900});
}

TEST_F(RenewQuestWindowTest, CheckedEntriesAskForTheirStateInListOrder) {
  for (uint32_t id : {21u, 22u, 23u, 24u}) quests.book.Store(id, Quest("q" + std::to_string(id)));
  quests.book.Store(30, Quest("resting", 0));
  UIRenewQuestWnd* w = Open();
  w->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kDeactivate, 0);
  EXPECT_TRUE(quests.sent.empty());  // nothing checked, nothing sent
  for (int row : {3, 0, 2}) w->Row(row)->CheckBox()->SetCheck(1);
  w->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kDeactivate, 0);
  EXPECT_EQ(quests.sent, (std::vector<std::pair<uint32_t, bool>>{{21, false}, {23, false}, {24, false}}));
  for (const auto& e : w->List(0)) EXPECT_EQ(e.checked, 0);

  // Select-all on the inactive tab, then activate.
  quests.sent.clear();
  w->SendMsg(nullptr, WindowMsg::TabChanged, 2);
  w->SelectAll()->SetCheck(1);
  w->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kActivate, 0);
  EXPECT_EQ(quests.sent, (std::vector<std::pair<uint32_t, bool>>{{30, true}}));
  EXPECT_EQ(w->SelectAll()->GetState(), 0);
}

TEST_F(RenewQuestWindowTest, ScrollingKeepsTheSelectionInView) {
  for (uint32_t id = 1; id <= 12; ++id) quests.book.Store(id, Quest("quest " + std::to_string(id)));
  UIRenewQuestWnd* w = Open();
  EXPECT_TRUE(w->ScrollBar()->IsShown());
  // The quest windows' own bar, 9 wide, at the rows' right.
  EXPECT_NE(dynamic_cast<UIDakkQuestScrollBar*>(w->ScrollBar()), nullptr);
  EXPECT_EQ(w->ScrollBar()->GetWidth(), 9);
  EXPECT_EQ(w->ScrollBar()->GetX(), 303);
  // The tracker asks for the 11th quest: it shows in the last row.
  w->SendMsg(nullptr, WindowMsg::SelectQuest, 11);
  EXPECT_EQ(w->SelectedIndex(0), 10u);
  EXPECT_EQ(w->Top(0), 2u);
  EXPECT_TRUE(w->Row(8)->Selected());
  EXPECT_EQ(w->View()->Current(), 11u);
  // A refresh puts the end of the list at the last row, the quest in the eighth.
  w->SendMsg(nullptr, WindowMsg::Rebuild, 1);
  EXPECT_EQ(w->Top(0), 3u);
  EXPECT_TRUE(w->Row(7)->Selected());
  EXPECT_EQ(w->Row(7)->Quest(), 11u);
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollDown), 0);  // already at the end
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollBy, -5), -3);
  EXPECT_EQ(w->Row(0)->Quest(), 1u);

  // A click on a row selects the quest it shows.
  w->SendMsg(w->Row(4), WindowMsg::QuestRowSelected, 5, 0);
  EXPECT_EQ(w->SelectedIndex(0), 4u);
  EXPECT_EQ(w->View()->Current(), 5u);
}

TEST_F(RenewQuestWindowTest, FewQuestsHideTheBarAndAnEmptyListRefusesASelection) {
  quests.book.Store(1, Quest("only"));
  UIRenewQuestWnd* w = Open();
  EXPECT_FALSE(w->ScrollBar()->IsShown());
  w->OnWheel(-120);
  EXPECT_EQ(w->Top(0), 0u);
  EXPECT_TRUE(w->Row(0)->IsShown());
  EXPECT_FALSE(w->Row(1)->IsShown());

  quests.book.ClearOngoing();
  w->SendMsg(nullptr, WindowMsg::Rebuild, 1);
  EXPECT_TRUE(w->List(0).empty());
  EXPECT_FALSE(w->Row(0)->IsShown());
  EXPECT_EQ(w->View()->Current(), 0u);
  w->SendMsg(nullptr, WindowMsg::SelectQuest, 1);
  EXPECT_EQ(w->CurrentTab(), 0);
}

TEST_F(RenewQuestWindowTest, TheRecommendedTabHidesTheFilterControlsAndKeepsTheirState) {
  quests.book.Store(1, Quest("one"));
  quests.book.RecommendedEntry(900).title = "News";
  UIRenewQuestWnd* w = Open();
  w->SearchEdit()->SetText("one");
  w->KindCombo()->selection = 1;
  w->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kNextTab);
  EXPECT_EQ(w->CurrentTab(), 1);
  EXPECT_FALSE(w->KindCombo()->IsShown());
  EXPECT_FALSE(w->SearchEdit()->IsShown());
  EXPECT_FALSE(w->Button(UIRenewQuestWnd::kActivate)->IsShown());
  EXPECT_FALSE(w->Button(UIRenewQuestWnd::kDeactivate)->IsShown());
  EXPECT_EQ(w->View()->Current(), 900u);
  EXPECT_FALSE(w->Row(0)->CheckBox()->IsShown());
  w->SendMsg(nullptr, WindowMsg::TabChanged, 0);
  EXPECT_TRUE(w->KindCombo()->IsShown());
  EXPECT_EQ(w->KindCombo()->selection, 1);
  EXPECT_EQ(std::string(w->SearchEdit()->GetText()), "one");
  EXPECT_TRUE(w->Button(UIRenewQuestWnd::kDeactivate)->IsShown());
}

TEST_F(RenewQuestWindowTest, DeadlineShowsForOngoingQuestsWithAnEnd) {
  state::QuestInfo q = Quest("timed");
  q.endYear = 2026, q.endMonth = 5, q.endDay = 1, q.endHour = 9, q.endMinute = 7;
  quests.book.Store(1, q);
  UIRenewQuestWnd* w = Open();
  EXPECT_TRUE(w->DeadlineText()->IsShown());
  EXPECT_EQ(w->DeadlineText()->Text(), "[2026/05/01 09:07]");
}

TEST(QuestObjectiveLine, LevelLimitsAndCounts) {
  FakeQuests data;
  auto target = [](int minLevel, int maxLevel, int current, int goal) {
    state::QuestTarget t;
    t.mobId = 1002, t.name = "Poring", t.minLevel = int16_t(minLevel), t.maxLevel = int16_t(maxLevel);
    t.current = int16_t(current), t.goal = int16_t(goal);
    return t;
  };
  const struct {
    state::QuestTarget t;
    std::string line;
  } cases[] = {
      {target(0, 0, 0, 0), "Poring"},
      {target(-1, 50, 0, 0), "Poring"},
      {target(0, 50, 3, 10), "Poring Lv.50▼ ( 3 / 10 )"},
      {target(20, 0, 0, 0), "Poring Lv.20▲"},
      {target(20, 50, 10, 10), "Poring Lv.20~Lv.50 ( done )"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuestObjectiveLine(c.t, data), c.line);
}

// Two objectives, three rewards and a content text of two lines: the pane's
// sections follow the text's fitted height h (28 + h + 6, then 18 per
// objective + 41, then 40 per reward + 82), the view's rows and its bar.
TEST_F(RenewQuestWindowTest, TheDetailPaneLaysOutObjectivesAndRewards) {
  state::QuestInfo q = Quest("Hunter");
  q.descriptionLines = {"Go north.", "Then east."};
  q.huntCount = 2;
  q.targets[0].name = "Poring", q.targets[0].mobId = 1002, q.targets[0].goal = 5;
  q.targets[1].name = "Lunatic", q.targets[1].mobId = 1063, q.targets[1].goal = 5;
  q.rewards = {{501, 2}, {502, 1}, {0, 3}};
  quests.book.Store(1, q);
  UIRenewQuestWnd* w = Open();
  DakkQuest_ViewWnd* view = w->View();
  DakkQuest_OnWnd* pane = view->View()->ongoing;
  const int h = pane->Content()->GetHeight();
  ASSERT_GT(h, 21) << "two lines are higher than one";
  EXPECT_EQ(pane->ObjectivesTop(), 34 + h);
  EXPECT_EQ(pane->RewardsTop(), 34 + h + 77);
  EXPECT_EQ(pane->ContentHeight(), 34 + h + 77 + 202);
  EXPECT_EQ(pane->GetHeight(), 34 + h + 77 + 202);
  EXPECT_EQ(view->View()->visibleRows, 13);
  EXPECT_EQ(view->View()->totalRows, pane->GetHeight() / 25 + 1);
  EXPECT_TRUE(view->Bar()->IsShown());
  EXPECT_EQ(pane->ObjectiveLines(), (std::vector<std::string>{"Poring ( 0 / 5 )", "Lunatic ( 0 / 5 )"}));
  ASSERT_EQ(pane->RewardRows().size(), 3u);
  const UIDakkQuest_RewarditemWnd* potion = pane->RewardRows()[0];
  EXPECT_EQ(potion->Name(), "item501");
  EXPECT_EQ(potion->Count(), " 2 ea");
  EXPECT_EQ(potion->GetY(), pane->RewardsTop() + 84);
  EXPECT_NE(potion->Icon().find("\\item\\사과.bmp"), std::string::npos);  // no resource name
  EXPECT_EQ(pane->RewardRows()[2]->ItemId(), 0);  // below 1: the row keeps its (empty) texts
  EXPECT_EQ(pane->RewardRows()[2]->Count(), "");

  // Scrolled, the same quest again changes nothing; forced, it refills at row 0.
  EXPECT_EQ(view->SendMsg(nullptr, WindowMsg::ScrollDown), 1);
  view->ShowQuest(1, false, false);
  EXPECT_EQ(view->View()->scrollPos, 1);
  view->ShowQuest(1, false, true);
  EXPECT_EQ(view->View()->scrollPos, 0);
}

// The detail window beside the quest window: a row's double click fills it
// with the row's quest (hunting lines, deadline, the recommended banner);
// an unknown ongoing quest only raises the error box.
TEST_F(RenewQuestWindowTest, ADoubleClickedRowOpensItsQuestInTheDetailWindow) {
  state::QuestInfo q = Quest("Hunter");
  q.huntCount = 1;
  q.targets[0].name = "Poring", q.targets[0].mobId = 1002, q.targets[0].minLevel = 10, q.targets[0].maxLevel = 0, q.targets[0].goal = 3;
  q.targets[0].current = 3;
  q.endYear = 2027, q.endMonth = 1, q.endDay = 2, q.endHour = 3, q.endMinute = 4;
  quests.book.Store(5, q);
  state::RecommendedQuest& news = quests.book.RecommendedEntry(900);
  news.title = "News", news.imageName = "banner.bmp", news.descriptionLines[1] = {"Story"};
  UIRenewQuestWnd* w = Open();
  w->Row(0)->OnLBtnDblClk(5, 5);
  auto* detail = dynamic_cast<UIRenewDetailQuestInfoWnd*>(h.Mgr().GetWindow(322));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->GetX(), w->GetX() + w->GetWidth());
  EXPECT_EQ(detail->Quest(), 5u);
  EXPECT_TRUE(detail->Ongoing()->IsShown());
  EXPECT_EQ(detail->Ongoing()->HuntLines(), std::vector<std::string>{"Poring Lv.10▲ ( done )"});
  EXPECT_EQ(detail->Deadline(), "#2195 [2027/01/02 03:04]");

  detail->SendMsg(nullptr, WindowMsg::ShowItem, 900, 1);
  EXPECT_TRUE(detail->Recommended());
  EXPECT_FALSE(detail->Ongoing()->IsShown());
  EXPECT_EQ(detail->News()->Block(1)->lines, std::vector<std::string>{"Story"});
  EXPECT_NE(detail->Banner().find("banner.bmp"), std::string::npos);

  // An unknown ongoing quest: its id is taken, the panes keep what they showed.
  detail->SendMsg(nullptr, WindowMsg::ShowItem, 77, 0);
  EXPECT_EQ(detail->Quest(), 77u);
  EXPECT_TRUE(detail->News()->IsShown());
  detail->SendMsg(nullptr, WindowMsg::Command, UIRenewDetailQuestInfoWnd::kClose);
  EXPECT_EQ(h.Mgr().GetWindow(322), nullptr);
}

using Bytes = uitest::ActBytes;

// An action of one motion whose clips name these images (-1: none); the clip
// of index mirrored (if any) is mirrored.
std::shared_ptr<CActRes> NpcAction(const std::vector<int>& images, int mirrored = -1) {
  Bytes b;
  b.Raw("AC").U16(0x200).U16(1);
  for (int i = 0; i < 10; ++i) b.U8(0);
  b.I32(1);
  for (int i = 0; i < 8; ++i) b.I32(0);
  b.I32(int32_t(images.size()));
  for (size_t i = 0; i < images.size(); ++i)
    b.I32(0).I32(0).I32(images[i]).I32(int(i) == mirrored ? 1 : 0).U8(255).U8(255).U8(255).U8(255).F32(1.0f).I32(0).I32(0);
  b.I32(-1);
  auto act = std::make_shared<CActRes>();
  EXPECT_TRUE(act->LoadFromMemory("npc.act", b.data.data(), b.data.size()));
  return act;
}

// One indexed image of 60 x 110.
std::shared_ptr<CSprRes> NpcSprite() {
  Bytes b;
  b.Raw("SP").U16(0x101).U16(1).U16(60).U16(110);
  for (int i = 0; i < 60 * 110; ++i) b.U8(1);
  for (int i = 0; i < 256; ++i) b.U8(uint8_t(i)).U8(0).U8(0).U8(0);
  auto spr = std::make_shared<CSprRes>();
  EXPECT_TRUE(spr->LoadFromMemory("npc.spr", b.data.data(), b.data.size()));
  return spr;
}

// The NPC picture of a quest: missing files leave it hidden; a drawn one takes
// the first image's size and a click asks the navigation for the quest's
// target (kind 0, flags 5, id 1002), once per release; no target, no request.
TEST_F(RenewQuestWindowTest, TheNpcPictureLeadsTheNavigation) {
  auto& r = h.Resources();
  r.existing.insert("npc\\guide.act");
  r.actions["npc\\guide.act"] = NpcAction({-1, 0});
  r.sprites["npc\\guide.spr"] = NpcSprite();
  r.existing.insert("npc\\lonely.act");
  r.actions["npc\\lonely.act"] = NpcAction({0});
  const struct {
    const char* sprite;
    const char* target;
    bool shown;
    std::vector<std::string> navigations;
  } cases[] = {
      {"guide", "prontera", true, {"prontera 0 5 0 150 180 1002"}},
      {"guide", "", true, {}},
      {"lonely", "prontera", false, {}},  // only the .act exists
      {"", "prontera", false, {}},
  };
  uint32_t id = 1;
  for (const auto& c : cases) {
    state::QuestInfo q = Quest("with a picture");
    q.npcSpriteName = c.sprite, q.naviTargetText = c.target, q.naviX = 150, q.naviY = 180;
    quests.book.ClearOngoing();
    quests.book.Store(id, q);
    UIRenewQuestWnd* w = Open();
    w->SendMsg(nullptr, WindowMsg::Rebuild, 0);
    UINaviBtnWnd* npc = w->View()->View()->ongoing->NpcButton();
    EXPECT_EQ(npc->IsShown(), c.shown) << c.sprite << " " << c.target;
    if (c.shown) {
      EXPECT_EQ(npc->GetWidth(), 60);
      EXPECT_EQ(npc->GetHeight(), 110);
    }
    h.Mode().navigations.clear();
    npc->OnLBtnUp(5, 5);
    EXPECT_EQ(h.Mode().navigations, c.navigations) << c.sprite << " " << c.target;
    h.Mgr().DeleteWindow(UIRenewQuestWnd::kWindowId);
    ++id;
  }
}

// Indexed images of the given sizes; image i's pixel (x, y) is x + 1 (the
// palette maps index n to red 40 n).
std::shared_ptr<CSprRes> NpcSprites(const std::vector<std::pair<int, int>>& sizes) {
  Bytes b;
  b.Raw("SP").U16(0x101).U16(uint16_t(sizes.size()));
  for (const auto& [width, height] : sizes) {
    b.U16(uint16_t(width)).U16(uint16_t(height));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) b.U8(uint8_t(x + 1));
  }
  for (int i = 0; i < 256; ++i) b.U8(uint8_t(i * 40)).U8(0).U8(0).U8(0);
  auto spr = std::make_shared<CSprRes>();
  EXPECT_TRUE(spr->LoadFromMemory("npc.spr", b.data.data(), b.data.size()));
  return spr;
}

// The detail window's NPC portrait: missing files give a transparent 75 x 145
// portrait that still leads the navigation; a picture takes its first image's
// size, draws every layer at its origin (the window ends each draw at the
// last layer's size) and a mirrored layer mirrored; no sprite name, no portrait.
TEST_F(RenewQuestWindowTest, TheDetailWindowsPortraitDrawsEveryLayerAtItsOrigin) {
  auto& r = h.Resources();
  r.existing.insert("npc\\lonely.act");
  r.actions["npc\\lonely.act"] = NpcAction({0});
  r.existing.insert("npc\\pair.act");
  r.existing.insert("npc\\pair.spr");
  r.actions["npc\\pair.act"] = NpcAction({-1, 0, 1});
  r.sprites["npc\\pair.spr"] = NpcSprites({{60, 110}, {4, 2}});
  quests.book.Store(1, Quest("with a portrait"));
  auto* detail = dynamic_cast<UIRenewDetailQuestInfoWnd*>(h.Mgr().MakeWindow(322));
  ASSERT_NE(detail, nullptr);
  UIOngoingQuestScrollWnd* pane = detail->Ongoing();
  const struct {
    const char* sprite;
    const char* target;
    int createdWidth, createdHeight, drawnWidth, drawnHeight;
    std::vector<std::string> navigations;
  } cases[] = {
      {"lonely", "prontera", 75, 145, 75, 145, {"prontera 0 5 0 150 180 1002"}},  // only the .act exists
      {"pair", "", 60, 110, 4, 2, {}},
      {"", "prontera", 0, 0, 0, 0, {}},
  };
  for (const auto& c : cases) {
    state::QuestInfo q = Quest("with a portrait");
    q.npcSpriteName = c.sprite, q.naviTargetText = c.target, q.naviX = 150, q.naviY = 180;
    quests.book.Store(1, q);
    detail->SendMsg(nullptr, WindowMsg::ShowItem, 1, 0);
    UINpcSprWnd* npc = pane->Npc();
    if (!c.createdWidth) {
      EXPECT_EQ(npc, nullptr) << c.sprite;
      continue;
    }
    ASSERT_NE(npc, nullptr) << c.sprite;
    EXPECT_EQ(npc->GetParent(), pane);
    EXPECT_EQ(npc->GetWidth(), c.createdWidth) << c.sprite;
    EXPECT_EQ(npc->GetHeight(), c.createdHeight) << c.sprite;
    EXPECT_EQ(npc->GetX(), pane->GetWidth() - 30 - c.createdWidth) << c.sprite;
    npc->OnDraw();
    EXPECT_EQ(npc->GetWidth(), c.drawnWidth) << c.sprite;
    EXPECT_EQ(npc->GetHeight(), c.drawnHeight) << c.sprite;
    h.Mode().navigations.clear();
    npc->OnLBtnUp(5, 5);
    EXPECT_EQ(h.Mode().navigations, c.navigations) << c.sprite;
  }

  // The last layer lies at the origin; mirrored it reads right to left.
  std::vector<uint32_t> rows[2];
  for (int mirrored = 0; mirrored < 2; ++mirrored) {
    r.actions["npc\\pair.act"] = NpcAction({0, 1}, mirrored ? 1 : -1);
    state::QuestInfo q = Quest("pair");
    q.npcSpriteName = "pair";
    quests.book.Store(1, q);
    detail->SendMsg(nullptr, WindowMsg::ShowItem, 1, 0);
    UINpcSprWnd* npc = pane->Npc();
    ASSERT_NE(npc, nullptr);
    npc->OnDraw();
    ASSERT_EQ(npc->GetWidth(), 4);
    const uint32_t* pixels = npc->GetSurface()->GetPixels();
    rows[mirrored].assign(pixels, pixels + 4);
  }
  EXPECT_NE(rows[0][0], rows[0][3]);
  EXPECT_EQ(rows[1], (std::vector<uint32_t>{rows[0][3], rows[0][2], rows[0][1], rows[0][0]}));
}

// The news pane's frames behind its first and third blocks: the top image at
// the block's top, the centre image's first row down to the bottom image at
// the block's bottom, all at x 5; a frame with a missing image is left out.
TEST_F(RenewQuestWindowTest, TheNewsPaneDrawsFramesBehindItsFirstAndThirdBlocks) {
  auto& r = h.Resources();
  const std::string art = "유저인터페이스\\UIRenewal\\questui\\news_quest\\";
  auto solid = [](uint32_t colour, int height) {
    return std::make_shared<uiharness::SyntheticBitmap>(20, height, [colour](int, int y) {
      return y == 0 ? colour : 0xFF202020u;  // only a centre's first row is repeated
    });
  };
  r.bitmaps[art + "bg_quest01_top.tga"] = solid(0xFF0000C0u, 1);
  r.bitmaps[art + "bg_quest01_center.tga"] = solid(0xFF00C000u, 3);
  r.bitmaps[art + "bg_quest01_bottom.tga"] = solid(0xFFC00000u, 1);
  r.bitmaps[art + "bg_quest02_top.tga"] = solid(0xFF0000C0u, 1);
  r.bitmaps[art + "bg_quest02_bottom.tga"] = solid(0xFFC00000u, 1);  // no centre: no frame
  state::RecommendedQuest& news = quests.book.RecommendedEntry(900);
  news.title = "News", news.descriptionLines[0] = {"Story"};
  UIRenewQuestWnd* w = Open();
  w->View()->ShowQuest(900, true, true);
  DakkQuest_View* view = w->View()->View();
  view->OnDraw();
  const uint32_t* pixels = view->GetSurface()->GetPixels();
  auto at = [&](int x, int y) { return pixels[size_t(y) * size_t(view->GetWidth()) + size_t(x)]; };
  const int y0 = view->news->GetY() + view->news->Block(0)->GetY();
  const int y1 = y0 + view->news->Block(0)->GetHeight();
  const uint32_t key = at(view->GetWidth() - 1, 0);
  EXPECT_NE(at(6, y0), key);
  EXPECT_NE(at(6, y0 + 1), at(6, y0));
  EXPECT_EQ(at(6, y0 + 1), at(6, y1 - 2));  // the centre row all the way down
  EXPECT_NE(at(6, y1 - 1), at(6, y1 - 2));
  EXPECT_EQ(at(4, y0 + 1), key);
  const int third = view->news->GetY() + view->news->Block(2)->GetY();
  EXPECT_EQ(at(6, third), key);
}

class NoDescriptions : public ui::FakeItemDescriptionData {};

// Reward rows grow to the most rewards seen and hide the rest; a click shows
// the row's item in the item window, a second click on the same item closes it.
TEST_F(RenewQuestWindowTest, RewardRowsShowTheirItem) {
  NoDescriptions descriptions;
  RegisterItemDescriptionWindows(h.Mgr().Registry(), &descriptions);
  state::QuestInfo many = Quest("many");
  many.rewards = {{501, 1}, {502, 1}, {503, 1}};
  state::QuestInfo one = Quest("one");
  one.rewards = {{909, 4}};
  quests.book.Store(1, many);
  quests.book.Store(2, one);
  UIRenewQuestWnd* w = Open();
  DakkQuest_OnWnd* pane = w->View()->View()->ongoing;
  w->SendMsg(w->Row(1), WindowMsg::QuestRowSelected, 2, 0);
  ASSERT_EQ(pane->RewardRows().size(), 3u);
  EXPECT_TRUE(pane->RewardRows()[0]->IsShown());
  EXPECT_FALSE(pane->RewardRows()[1]->IsShown());
  EXPECT_EQ(pane->RewardRows()[0]->Name(), "item909");

  pane->RewardRows()[0]->OnLBtnUp(3, 3);
  auto* items = dynamic_cast<UIItemCollectionWnd*>(h.Mgr().GetWindow(12));
  ASSERT_NE(items, nullptr);
  ITEM_INSTANCE shown;
  shown.SetItemId(909);
  EXPECT_TRUE(items->IsShowingItem(shown));
  pane->RewardRows()[0]->OnLBtnUp(3, 3);
  EXPECT_EQ(h.Mgr().GetWindow(12), nullptr);
}

// A click on another reward while the item window shows an item refreshes
// the window with the new item: a card shown that way keeps its view button
// hidden, as it is when the click opens the window.
TEST_F(RenewQuestWindowTest, AnotherRewardRefreshesTheOpenItemWindow) {
  struct Cards : ui::FakeItemDescriptionData {
    bool IsCard(int32_t itemId) override { return itemId == 4001; }
  } descriptions;
  RegisterItemDescriptionWindows(h.Mgr().Registry(), &descriptions);
  state::QuestInfo q = Quest("cards");
  q.rewards = {{909, 1}, {4001, 1}};
  quests.book.Store(1, q);
  UIRenewQuestWnd* w = Open();
  DakkQuest_OnWnd* pane = w->View()->View()->ongoing;
  w->SendMsg(w->Row(0), WindowMsg::QuestRowSelected, 1, 0);
  ASSERT_EQ(pane->RewardRows().size(), 2u);
  struct Case {
    const char* what;
    bool openFirst;  // the item window already shows the other reward
  };
  const Case cases[] = {{"the window opened by the click", false}, {"the window open on another item", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.Mgr().DeleteWindow(12);
    if (c.openFirst) pane->RewardRows()[0]->OnLBtnUp(3, 3);
    pane->RewardRows()[1]->OnLBtnUp(3, 3);
    auto* items = dynamic_cast<UIItemCollectionWnd*>(h.Mgr().GetWindow(12));
    ASSERT_NE(items, nullptr);
    ITEM_INSTANCE card;
    card.SetItemId(4001);
    EXPECT_TRUE(items->IsShowingItem(card));
    EXPECT_FALSE(items->ViewButtonShown());
  }
}

// The small and large layouts, the help page's toggle and the tab strip.
TEST_F(RenewQuestWindowTest, LayoutsHelpAndTabStrip) {
  RegisterQuestHelpWindow(h.Mgr().Registry());
  for (uint32_t id = 1; id <= 7; ++id) quests.book.Store(id, Quest("q"));
  UIRenewQuestWnd* w = Open();
  const struct {
    int button, width, height, viewY, viewHeight, rows;
    bool barShown;
  } layouts[] = {{UIRenewQuestWnd::kSmall, 312, 459, 258, 162, 5, true},
                 {UIRenewQuestWnd::kLarge, 592, 435, 25, 373, 9, false}};
  for (const auto& l : layouts) {
    w->SendMsg(nullptr, WindowMsg::Command, l.button);
    EXPECT_EQ(w->GetWidth(), l.width);
    EXPECT_EQ(w->GetHeight(), l.height);
    EXPECT_EQ(w->View()->GetY(), l.viewY);
    EXPECT_EQ(w->View()->GetHeight(), l.viewHeight);
    EXPECT_EQ(w->RowMode(), l.rows);
    EXPECT_EQ(w->ScrollBar()->IsShown(), l.barShown) << l.rows;
    EXPECT_FALSE(w->Button(l.button)->IsShown()) << "the pressed button gives way to the other";
  }
  w->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kHelp);
  EXPECT_NE(h.Mgr().GetWindow(355), nullptr);
  w->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestWnd::kHelp);
  EXPECT_EQ(h.Mgr().GetWindow(355), nullptr);

  const struct {
    int y, tab;
  } clicks[] = {{121, 1}, {241, 2}, {120, 0}};
  for (const auto& c : clicks) {
    auto* strip = dynamic_cast<UIDakkQuest_Tab*>(w->GetChildren().front());
    ASSERT_NE(strip, nullptr);
    strip->OnLBtnDown(5, c.y);
    EXPECT_EQ(w->CurrentTab(), c.tab) << c.y;
  }
}

}  // namespace

namespace {

// The detail panes scroll: 9-pixel bar steps, 15 pixels a wheel turn, the
// quest art's vertical bar; the recommended look lays its two story
// backgrounds over the body at half opacity.
TEST_F(RenewQuestWindowTest, TheDetailPanesScrollAndTheStoryBackgroundsAreHalfTransparent) {
  state::QuestInfo q = Quest("Supply Run");
  for (int i = 0; i < 12; ++i) q.rewards.push_back({501, i + 1});
  quests.book.Store(8000, q);
  state::RecommendedQuest& news = quests.book.RecommendedEntry(900);
  news.title = "News";
  auto& bitmaps = h.Resources().bitmaps;
  bitmaps["유저인터페이스\\renew_questui\\bg_questSub2.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(342, 412, [](int, int) { return 0xFF000000u; });
  bitmaps["유저인터페이스\\renew_questui\\bg_quest01.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(4, 4, [](int, int) { return 0xFFFFFFFFu; });
  auto* detail = dynamic_cast<UIRenewDetailQuestInfoWnd*>(h.Mgr().MakeWindow(322));
  ASSERT_NE(detail, nullptr);
  detail->SendMsg(nullptr, WindowMsg::ShowItem, 8000, 0);
  UIOngoingQuestScrollWnd* pane = detail->Ongoing();
  ASSERT_TRUE(pane->VerticalNeeded());
  EXPECT_NE(dynamic_cast<UIRenewQuestScrollBar*>(pane->VerticalBar()), nullptr);
  EXPECT_EQ(pane->VerticalBar()->verticalStep, 9);
  pane->OnWheel(-120);
  EXPECT_EQ(pane->ScrollY(), 15);
  pane->OnWheel(120);
  EXPECT_EQ(pane->ScrollY(), 0);
  // A pane that fits does not scroll.
  quests.book.Store(8001, Quest("Short"));
  detail->SendMsg(nullptr, WindowMsg::ShowItem, 8001, 0);
  EXPECT_FALSE(pane->VerticalNeeded());
  pane->OnWheel(-120);
  EXPECT_EQ(pane->ScrollY(), 0);

  detail->SendMsg(nullptr, WindowMsg::ShowItem, 900, 1);
  detail->OnDraw();
  const CDCBitmap* surface = detail->GetSurface();
  ASSERT_NE(surface, nullptr);
  const auto pixel = [&](int x, int y) { return surface->GetPixels()[size_t(y) * size_t(detail->GetWidth()) + size_t(x)]; };
  // White at half opacity over black inside the rectangle, the body outside it.
  const uint32_t inside = pixel(20, 100) & 0xFF, outside = pixel(20, 240) & 0xFF;
  EXPECT_GT(inside, 0x70u);
  EXPECT_LT(inside, 0x90u);
  EXPECT_EQ(outside, 0u);
}

}  // namespace
