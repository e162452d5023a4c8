// The window factory: the table's rows at two screen sizes, the notes that
// change the standard steps (kept, new, once, toggle, as is), the recent-window
// list, replay open events, the special rows and window 0's reopening.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "platform/Rand.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowFactory.h"
#include "ui/manager/WindowLayouts.h"
#include "fakes/ui/manager/WindowFactoryFakes.h"

namespace {

// A window of any class: it logs the messages it gets and, given its layout
// record, checks it and moves there as a real window does.
class FactoryProbe : public UIWindow, public FactoryWindowParts {
 public:
  FactoryProbe(std::string cls, int argument) : cls(std::move(cls)), argument(argument) {}
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override {
    messages.push_back({MsgNumber(message), a1, a2});
    (void)sender, (void)a3, (void)a4;
    return 0;
  }
  void SetModeField(int32_t value) override { mode = value; }
  void SetTitle(const std::string& text) override { title = text; }
  void SetStoreIndex(int32_t value) override { storeIndex = value; }
  void SetSecondPassword(int32_t value, int32_t keypadMode) override { password = {value, keypadMode}; }
  bool Got(int message, intptr_t a1) const {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const auto& m) { return m[0] == message && m[1] == a1; });
  }
  std::string cls;
  int argument;
  int32_t mode = -1, storeIndex = -1;
  std::string title;
  std::pair<int32_t, int32_t> password{-1, -1};
  std::vector<std::array<intptr_t, 3>> messages;
};

class TestFacts : public FakeWindowFactoryFacts {
 public:
  int32_t InterfaceMode() override { return interfaceMode; }
  bool GetWindowInfo(int id, int32_t* w, int32_t* h, int32_t* x, int32_t* y) override {
    if (id != 159 && id != 182) return false;
    *w = 77, *h = 34, *x = 512, *y = 384;
    return true;
  }
  int32_t CharacterCount() override { return characters; }
  int32_t PartyMemberCount() override { return partyMembers; }
  int32_t SecondPasswordValue() override { return 4321; }
  int Rand() override { return rand.Next(); }
  std::string MsgString(int number) override { return "msg" + std::to_string(number); }
  void RebuildMiniPartyWindows() override { ++rebuilds; }
  int32_t interfaceMode = 0, characters = 0, partyMembers = 0, rebuilds = 0;
  platform::MsvcRand rand{7};
};

class Factory : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  explicit Factory(int width = 1024, int height = 768) : h(width, height) { RegisterClasses(); }
  void RegisterClasses() {
    m.SetFactoryFacts(&facts);
    for (const ui_factory::FactoryRow& row : ui_factory::FactoryRows()) RegisterClass(row.windowClass);
    for (const char* name : {"UIItemStoreSubWnd", "UIQuikSlotWnd", "UIButtonsOfBasicWnd", "UIHotKeyWnd"})
      RegisterClass(name);
  }
  void RegisterClass(const std::string& name) {
    m.Registry().RegisterClass(name, [name](int argument) { return new FactoryProbe(name, argument); });
  }
  FactoryProbe* Make(int id) { return dynamic_cast<FactoryProbe*>(m.MakeWindow(id)); }

  uiharness::UiHarness h;
  UIWindowMgr& m = h.Mgr();
  TestFacts facts;
};

struct RowCase {
  int id;
  // At 1024 x 768 and at 800 x 600: x, y, width, height.
  std::array<int, 4> large, small;
  bool shown;
};

class FactorySize : public Factory {
 protected:
  FactorySize() : Factory(GetParam().first, GetParam().second) {}
};

TEST_P(FactorySize, TableRowsSizeAndPlaceWindowsOnTheScreen) {
  const bool large = GetParam().first == 1024;
  const RowCase cases[] = {
      {2, {377, 400, 280, 200}, {265, 295, 280, 200}, true},     // 185c, 300s - 80
      {7, {412, 544, 240, 15}, {300, 460, 240, 15}, true},       // W/2 - 100, H/2 + 160
      {21, {401, 695, 63, 57}, {289, 527, 63, 57}, true},        // W/2 - 111, H - 73
      {55, {377, 324, 280, 48}, {265, 240, 280, 48}, true},      // 185c, 180v
      {93, {225, 184, 600, 400}, {113, 100, 600, 400}, true},    // 33c, 40v
      {140, {0, 0, 1024, 768}, {0, 0, 800, 600}, true},          // W x H
      {186, {372, 224, 280, 311}, {260, 140, 280, 311}, true},   // 320c - 140, 240v - 160
      {269, {192, 144, 640, 497}, {80, 60, 640, 497}, true},     // W/2 - 320, H/2 - 240
      {271, {674, 309, 300, 150}, {450, 225, 300, 150}, true},   // W - 350, (H - 150)/2; shown before adding
      {293, {0, 0, 256, 192}, {0, 0, 200, 150}, true},           // W/4 x H/4
      {349, {10, 753, 1004, 15}, {-102, 585, 1004, 15}, true},   // (W - 1004)/2, H - 15
      {130, {0, 0, 300, 95}, {0, 0, 300, 95}, false},            // not moved, hidden
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.id);
    FactoryProbe* w = Make(c.id);
    ASSERT_NE(w, nullptr);
    const auto& want = large ? c.large : c.small;
    EXPECT_EQ((std::array<int, 4>{w->GetX(), w->GetY(), w->GetWidth(), w->GetHeight()}), want);
    EXPECT_EQ(w->IsShown(), c.shown);
    EXPECT_EQ(w->GetId(), c.id);
    EXPECT_EQ(m.GetWindow(c.id), w);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, FactorySize, ::testing::Values(std::pair{1024, 768}, std::pair{800, 600}));

TEST_F(Factory, ConditionalSizesFollowTheProgram) {
  EXPECT_EQ(Make(127)->GetWidth(), 540);
  facts.characters = 13;
  m.RemoveAllWindows();
  EXPECT_EQ(Make(127)->GetWidth(), 783);
  EXPECT_EQ(Make(53)->GetHeight(), 180);
  m.RemoveAllWindows();
  facts.partyMembers = 1;
  EXPECT_EQ(Make(53)->GetHeight(), 245);
}

TEST_F(Factory, KeptRowsReturnTheOpenWindowAndNewRowsBuildAnother) {
  FactoryProbe* item = Make(8);
  item->SetShow(false);
  EXPECT_EQ(Make(8), item);
  EXPECT_TRUE(item->IsShown());
  // A new row overwrites its named pointer with the newer window.
  FactoryProbe* first = Make(3);
  FactoryProbe* second = Make(3);
  EXPECT_NE(first, second);
  EXPECT_EQ(m.NamedWindow(3), second);
  // As is: the open window is not shown again.
  for (int id : {15, 341, 342}) {
    SCOPED_TRACE(id);
    FactoryProbe* open = Make(id);
    ASSERT_NE(open, nullptr);
    open->SetShow(false);
    EXPECT_EQ(Make(id), open);
    EXPECT_FALSE(open->IsShown());
  }
}

TEST_F(Factory, OnceAndToggleRowsAnswerNullWhenOpen) {
  ASSERT_NE(Make(187), nullptr);
  EXPECT_EQ(Make(187), nullptr);
  FactoryProbe* plane = Make(338);
  ASSERT_NE(plane, nullptr);
  EXPECT_TRUE(plane->Got(154, 505));
  EXPECT_EQ(Make(338), nullptr);  // closes it
  h.Frame();
  EXPECT_EQ(m.GetWindow(338), nullptr);
  EXPECT_NE(Make(338), nullptr);
  // 168 toggles, and stays shut while the own advertisement (164) is up.
  EXPECT_NE(Make(168), nullptr);
  EXPECT_EQ(Make(168), nullptr);  // closes it
  h.Frame();
  Make(164);
  EXPECT_EQ(Make(168), nullptr);
  h.Frame();
  EXPECT_EQ(m.GetWindow(168), nullptr);
}

TEST_F(Factory, UnregisteredClassesAndIdsWithoutRowsMakeNothingButEnterTheRecentList) {
  m.Registry().UnregisterClass("UIItemWnd");
  EXPECT_EQ(m.MakeWindow(8), nullptr);
  EXPECT_EQ(m.MakeWindow(13), nullptr);
  EXPECT_EQ(m.MakeWindow(358), nullptr);
  const std::list<int>& recent = m.RecentWindows();
  EXPECT_EQ(std::vector<int>(recent.begin(), recent.end()), (std::vector<int>{358, 13, 8}));
  // 203 goes to the back every time, even when the row refuses.
  Make(203);
  Make(8);
  EXPECT_EQ(Make(203), nullptr);
  EXPECT_EQ(m.RecentWindows().back(), 203);
  EXPECT_TRUE(m.Windows().size() == 1);
}

TEST_F(Factory, RowNotesRunAfterShowing) {
  FactoryProbe* menu = Make(307);
  ASSERT_NE(menu, nullptr);
  FactoryProbe* status = Make(11);  // closes 21, menu 187, SHOW
  EXPECT_TRUE(menu->Got(6, 281));
  EXPECT_EQ(m.GetLayoutValue("STATUSWNDINFO.SHOW"), 1);
  EXPECT_TRUE(status->Got(34, reinterpret_cast<intptr_t>(m.GetLayoutRecord("STATUSWNDINFO"))));
  // Class values re-sort the window list: the level-up icon (class 3) goes beneath the class-4 windows.
  FactoryProbe* levelUp = Make(21);
  EXPECT_EQ(levelUp->GetWindowClass(), 3);
  EXPECT_EQ(m.Windows().front(), levelUp);
  // Then-makes: 23 makes 50 as well.
  Make(23);
  EXPECT_NE(m.GetWindow(50), nullptr);
  // Constructor arguments and mode fields.
  EXPECT_EQ(Make(174)->argument, 1);
  EXPECT_EQ(Make(139)->mode, 1);
}

TEST_F(Factory, ReplayRecordsWindowOpensAsTheRowsSay) {
  h.Replay().recording = true;
  h.Replay().options[0] = h.Replay().options[2] = h.Replay().options[8] = 1;
  Make(8);
  Make(8);  // replay (new): the open window records nothing
  EXPECT_EQ(h.Replay().events.size(), 1u);
  Make(321);
  Make(321);  // replay: every call
  EXPECT_EQ(h.Replay().events.size(), 3u);
  Make(322);  // records the quest window's id
  EXPECT_EQ(h.Replay().events.size(), 4u);
  EXPECT_EQ(h.Replay().events.back().first, h.Replay().events[1].first);
}

TEST_F(Factory, SpecialRows) {
  // 204 builds its window but returns null; the window keeps no id. The
  // edition look puts it in a narrow strip at the right edge.
  facts.interfaceMode = 1;
  EXPECT_EQ(m.MakeWindow(204), nullptr);
  UIWindow* quest = m.NamedWindow(204);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->GetId(), kNoWindowId);
  EXPECT_EQ(quest->GetX(), m.ScreenWidth() - 195);
  EXPECT_EQ(quest->GetWidth(), 190);
  facts.interfaceMode = 0;
  // 59 makes the guild page of the record's tab and answers to 59 and its own id.
  UIWindow* page = m.MakeWindow(59);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(m.GetWindow(59), page);
  EXPECT_EQ(dynamic_cast<FactoryProbe*>(page)->cls, "UIGuildInfoManageWnd");
  // A stored tab past the last one does not fit: the record's default opens
  // the first page.
  m.DeleteWindow(59);
  m.SetLayoutValue("GUILDWNDINFO.CURTAB", 7);
  page = m.MakeWindow(59);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(dynamic_cast<FactoryProbe*>(page)->cls, "UIGuildInfoManageWnd");
  EXPECT_EQ(m.GetLayoutValue("GUILDWNDINFO.CURTAB"), 0);
  // 69 opens the messenger on the saved tab and returns null.
  m.SetLayoutValue("MESSENGERGROUPWNDINFO.RADIO", 1);
  EXPECT_EQ(m.MakeWindow(69), nullptr);
  auto* messenger = dynamic_cast<FactoryProbe*>(m.GetWindow(34));
  ASSERT_NE(messenger, nullptr);
  EXPECT_TRUE(messenger->Got(6, 210));
  EXPECT_EQ(messenger->messages.back()[2], 2);
  // 230 twice leaves one window open; 342 open returns itself.
  Make(230);
  Make(230);
  h.Frame();
  EXPECT_EQ(std::count_if(m.Windows().begin(), m.Windows().end(), [](UIWindow* w) { return w->GetId() == 230; }), 1);
  FactoryProbe* barter = Make(342);
  EXPECT_EQ(Make(342), barter);
  // Storage sub-windows share one array and take their index and title.
  FactoryProbe* sub = Make(150);
  EXPECT_EQ(sub->storeIndex, 4);
  EXPECT_EQ(sub->title, "msg3151");
  EXPECT_TRUE(sub->Got(34, reinterpret_cast<intptr_t>(m.GetLayoutRecord("ITEMSTOREWNDINFO_4"))));
  EXPECT_EQ(Make(150), sub);
  EXPECT_EQ(m.NamedWindow(150), sub);
  m.DeleteWindow(150);
  EXPECT_EQ(m.NamedWindow(150), nullptr);  // closing lets go of the array entry
  h.Frame();
  FactoryProbe* again = Make(150);
  ASSERT_NE(again, nullptr);
  m.ResetWindowPointers();
  EXPECT_EQ(m.NamedWindow(150), nullptr);
}

class MileageFacts : public TestFacts {
 public:
  bool MileageShown() override { return shown; }
  bool shown = false;
};

// The mileage window takes its picture's size and sits left of the
// cash-call window; without the picture it is a fixed box.
TEST_F(Factory, TheMileageWindowFollowsItsPictureAndTheCashCallWindow) {
  MileageFacts mileage;
  m.SetFactoryFacts(&mileage);
  FactoryProbe* plain = Make(267);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ((std::array<int, 4>{plain->GetX(), plain->GetY(), plain->GetWidth(), plain->GetHeight()}),
            (std::array<int, 4>{1024 - 480, 12, 150, 70}));
  EXPECT_FALSE(plain->IsShown());
  mileage.shown = true;
  EXPECT_EQ(Make(267), plain);  // an open one is shown by the flag
  EXPECT_TRUE(plain->IsShown());
  m.DeleteWindow(267);
  h.Frame();
  h.Resources().bitmaps["유저인터페이스\\basic_interface\\mileage_bg1.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(120, 40, [](int, int) { return 0xFFFFFFFFu; });
  FactoryProbe* pictured = Make(267);
  ASSERT_NE(pictured, nullptr);
  EXPECT_EQ((std::array<int, 4>{pictured->GetX(), pictured->GetY(), pictured->GetWidth(), pictured->GetHeight()}),
            (std::array<int, 4>{1024 - 120 - 340, 12, 120, 40}));
  m.DeleteWindow(267);
  h.Frame();
  Make(190);
  FactoryProbe* beside = Make(267);
  ASSERT_NE(beside, nullptr);
  EXPECT_EQ((std::pair{beside->GetX(), beside->GetY()}), (std::pair{1024 - 292, 11}));
  m.SetFactoryFacts(&facts);
}

TEST_F(Factory, RefiningPutsTheItemWindowBesideItAndClosesTheBank) {
  Make(275);
  FactoryProbe* refining = Make(295);
  ASSERT_NE(refining, nullptr);
  EXPECT_EQ((std::pair{refining->GetX(), refining->GetY()}), (std::pair{(1024 - 264) / 2, (768 - 346) / 2}));
  UIWindow* item = m.GetWindow(8);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetX(), refining->GetX() + 264);
  EXPECT_EQ(item->GetY() + item->GetHeight(), refining->GetY() + 346);
  h.Frame();
  EXPECT_EQ(m.GetWindow(275), nullptr);
  EXPECT_EQ(Make(295), refining);
  // The bank refuses while the refining window is open.
  EXPECT_EQ(m.MakeWindow(275), nullptr);
}

TEST_F(Factory, KeypadsLandInTheLowerRightQuarter) {
  for (int round = 0; round < 20; ++round) {
    FactoryProbe* keypad = Make(round % 2 ? 199 : 200);
    ASSERT_NE(keypad, nullptr);
    EXPECT_GE(keypad->GetX(), 243);
    EXPECT_LE(keypad->GetX(), 483);
    EXPECT_GE(keypad->GetY(), 202);
    EXPECT_LE(keypad->GetY(), 402);
    EXPECT_EQ(keypad->password, (std::pair<int32_t, int32_t>{4321, round % 2 ? 0 : 1}));
    m.RemoveAllWindows();
  }
}

TEST_F(Factory, ScriptPlacedWindowsKeepAStoredPlaceOnlyInsideTheScreen) {
  FactoryProbe* slots = Make(159);
  ASSERT_NE(slots, nullptr);
  EXPECT_EQ((std::pair{slots->GetX(), slots->GetY()}), (std::pair{512, 384}));
  EXPECT_TRUE(slots->Got(34, reinterpret_cast<intptr_t>(m.GetLayoutRecord("QUICKSLOTWNDINFO"))));
  for (const auto& [x, stays] : {std::pair{1024 - 77, true}, {1024 - 76, false}}) {
    slots->Move(x, 768 - 34);
    m.DeleteWindow(159);  // stores the place
    h.Frame();
    FactoryProbe* again = Make(159);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetX(), stays ? x : 512) << x;
    slots = again;
  }
  EXPECT_EQ(m.MakeWindow(158), nullptr);  // no class
}

TEST_F(Factory, WindowZeroReopensTheWindowsOfTheLastSession) {
  m.SetLayoutValue("ITEMWNDINFO.SHOW", 1);
  m.SetLayoutValue("OPTIONWNDINFO.SHOW", 1);  // id 13 has no row
  m.SetLayoutValue("SHORTCUTWNDINFO.SHOW", 0);
  FactoryProbe* basic = Make(0);
  ASSERT_NE(basic, nullptr);
  EXPECT_TRUE(basic->Got(14, 0));
  EXPECT_TRUE(m.SnapMgr().IsAnchor(basic));
  EXPECT_NE(m.GetWindow(8), nullptr);
  EXPECT_EQ(facts.rebuilds, 1);
  // Made again: no second window, the same reopening.
  EXPECT_EQ(Make(0), basic);
  EXPECT_EQ(std::count_if(m.Windows().begin(), m.Windows().end(), [](UIWindow* w) { return w->GetId() == 0; }), 1);
}

// The rows: found by binary search, so strictly ascending ids within the
// factory's range; a row that builds no class of its own must have a make step.
TEST(FactoryRows, AscendingIdsAndAMakeStepWhereNoClassIsBuilt) {
  const auto rows = ui_factory::FactoryRows();
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].id, rows[i].id) << rows[i].id;
  EXPECT_GE(rows.front().id, 0);
  EXPECT_LE(rows.back().id, 357);
  for (const ui_factory::FactoryRow& row : rows) {
    EXPECT_NE(row.windowClass, nullptr) << row.id;
    if (row.windowClass && !*row.windowClass) {
      EXPECT_NE(row.make, nullptr) << row.id;
    }
    EXPECT_EQ(ui_factory::FindFactoryRow(row.id), &row) << row.id;
  }
}

// The party settings of id 207 are window 53's: the same window opens under
// both ids, and closing 207 closes it.
TEST_F(Factory, ThePartySettingsOfTheSecondIdAreWindow53s) {
  FactoryProbe* shared = Make(207);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(m.GetWindow(53), shared);
  EXPECT_EQ(Make(207), shared);
  EXPECT_TRUE(m.DeleteWindow(207));
  h.Frame();
  EXPECT_EQ(m.GetWindow(53), nullptr);
  EXPECT_EQ(m.GetWindow(207), nullptr);
}

}  // namespace
