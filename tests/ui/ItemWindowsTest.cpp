// The item-list grid and the inventory window.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ScopedOverride.h"
#include "UiFixture.h"
#include "script/ItemTables.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UITabControl.h"
#include "ui/items/UIItemBaseWnd.h"
#include "ui/items/UIItemWnd.h"
#include "state/ClientState.h"
#include "fakes/ui/items/ItemWindowPortsFakes.h"

namespace {

using uitest::UiTest;

ITEM_INSTANCE Item(int32_t index, int32_t id, int32_t type, int32_t count = 1) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.type = type;
  item.count = count;
  item.identified = 1;
  return item;
}

// A plain item list with the grid's grip and scroll bar.
class Grid : public UIItemBaseWnd {
 public:
  void OnCreate(int width, int height) override {
    MakeGripAndBar();
    columns_ = (width - 40) / 32;
    rows_ = (height - 38) / 32;
  }
  void Fill(const std::vector<ITEM_INSTANCE>& items) {
    entries_ = items;
    UpdateScroll();
  }
};

class FakeInventory : public ui::FakeInventoryData {
 public:
  std::vector<ITEM_INSTANCE> Inventory() override { return items; }
  int32_t CarriedCount() override { return int32_t(items.size()); }
  int32_t CarryLimit() override { return limit; }
  void BeginDrag(const ITEM_INSTANCE& item) override { dragged.push_back(item.index); }
  bool TakeMoveReady() override { return std::exchange(moveReady, false); }
  ui::HeldItem Held() override { return held; }
  bool AskCount(int purpose) override {
    asked.push_back(purpose);
    return true;
  }
  bool IsPetAccessory(int32_t itemId) override { return itemId == 10001; }
  void ClearNewMarks() override { ++marksCleared; }
  int marksCleared = 0;
  std::vector<ITEM_INSTANCE> items;
  ui::HeldItem held;
  std::vector<int> asked;
  bool moveReady = true;
  std::vector<int32_t> dragged;
  int32_t limit = 100;
};

class ItemWindowTest : public UiTest {
 protected:
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
  std::vector<ITEM_INSTANCE> Items(int n) {
    std::vector<ITEM_INSTANCE> items;
    for (int i = 0; i < n; ++i) items.push_back(Item(i + 2, 501 + i, 0));
    return items;
  }
};

TEST_F(ItemWindowTest, GridScrollsByWholeRows) {
  Grid* grid = Open(new Grid, 280, 102);  // 7 x 2
  ASSERT_EQ(grid->Columns(), 7);
  ASSERT_EQ(grid->Rows(), 2);
  grid->Fill(Items(15));
  EXPECT_TRUE(grid->Scrollable());
  EXPECT_EQ(grid->SendMsg(nullptr, WindowMsg::ScrollDown), 1);
  EXPECT_EQ(grid->FirstRow(), 1);
  EXPECT_EQ(grid->SendMsg(nullptr, WindowMsg::ScrollDown), 0);  // clamped at the last row
  EXPECT_EQ(grid->SendMsg(nullptr, WindowMsg::ScrollUp), -1);

  grid->Fill(Items(14));
  EXPECT_FALSE(grid->Scrollable());
  EXPECT_EQ(grid->SendMsg(nullptr, WindowMsg::ScrollBy, 5), 0);
  EXPECT_EQ(grid->FirstRow(), 0);
  grid->OnWheel(-120);
  EXPECT_EQ(grid->FirstRow(), 0);

  // Six rows shown scroll by three a wheel step, two rows by one.
  Grid* tall = Open(new Grid, 280, 230);
  tall->Fill(Items(70));
  tall->OnWheel(-120);
  EXPECT_EQ(tall->FirstRow(), 3);
  grid->Fill(Items(40));
  grid->OnWheel(-120);
  EXPECT_EQ(grid->FirstRow(), 1);
}

TEST_F(ItemWindowTest, GridResizesInWholeCells) {
  const struct {
    int askW, askH, w, h, columns, rows;
  } cases[] = {
      {300, 200, 280, 198, 7, 5}, {250, 101, 280, 102, 7, 2}, {400, 400, 312, 230, 8, 6}, {100, 150, 248, 134, 6, 3}};
  for (const auto& c : cases) {
    Grid* grid = Open(new Grid, 280, 102);
    grid->Fill(Items(15));
    grid->SendMsg(nullptr, WindowMsg::Resize, 7, c.askW, c.askH);
    EXPECT_EQ(grid->GetWidth(), c.w) << c.askW << "x" << c.askH;
    EXPECT_EQ(grid->GetHeight(), c.h) << c.askW << "x" << c.askH;
    EXPECT_EQ(grid->Columns(), c.columns);
    EXPECT_EQ(grid->Rows(), c.rows);
    EXPECT_EQ(grid->Scrollable(), (15 + c.columns - 1) / c.columns > c.rows);
  }
  Grid* grid = Open(new Grid, 280, 102);
  grid->SendMsg(nullptr, WindowMsg::Resize, 3, 400, 400);  // only the bottom-right grip resizes
  EXPECT_EQ(grid->GetWidth(), 280);
}

TEST_F(ItemWindowTest, HiddenDamagedEggLeavesNoGap) {
  Grid* grid = Open(new Grid, 280, 102);
  ITEM_INSTANCE egg = Item(3, 9001, 7);
  egg.damaged = 1;
  grid->Fill({Item(2, 501, 0), egg, Item(4, 502, 0)});
  EXPECT_EQ(grid->IndexAtPoint(41, 18), 0);
  EXPECT_EQ(grid->IndexAtPoint(73, 18), 2);  // the cell after the first item holds the third entry
  EXPECT_EQ(grid->ItemAtPoint(73, 18).index, 4);
  EXPECT_EQ(grid->IndexAtPoint(105, 18), -1);
  EXPECT_EQ(grid->ItemAt(1).index, 3);  // hidden entries keep their list position
  EXPECT_EQ(grid->IndexAtPoint(39, 18), -1);
  EXPECT_EQ(grid->IndexAtPoint(41, 16), -1);
  // The right margin: the last column for the index, no hit for the record.
  grid->Fill(Items(14));
  EXPECT_EQ(grid->IndexAtPoint(270, 50), 13);
  EXPECT_EQ(grid->ItemAtPoint(270, 50).index, 0);
}

TEST_F(ItemWindowTest, InventoryTabsSortAndFold) {
  FakeInventory data;
  auto& table = h.State().m_itemTables.Items();
  table[601].identifiedName = "Wing";
  table[1101].identifiedName = "Sword";
  table[2301].identifiedName = "Shirt";
  table[4001].identifiedName = "Card";
  table[512].identifiedName = "Apple";
  table[909].identifiedName = "Jellopy";
  table[1750].identifiedName = "Arrow";
  data.items = {Item(2, 601, 2), Item(3, 1101, 5), Item(4, 2301, 4), Item(5, 4001, 6), Item(6, 909, 3),
                Item(7, 1750, 10), Item(8, 512, 0)};
  for (int32_t favourite : {6, 3, 8, 2}) data.items[size_t(favourite - 2)].tabFlag = 1;
  UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 120);
  auto indices = [&] {
    std::vector<int32_t> out;
    for (const ITEM_INSTANCE& item : wnd->Entries()) out.push_back(item.index);
    return out;
  };
  const struct {
    int tab;
    std::vector<int32_t> shown;
  } tabs[] = {{0, {}}, {1, {4}}, {2, {5, 7}}, {3, {2, 3, 6, 8}}};
  for (const auto& t : tabs) {
    wnd->Tabs()->SelectTab(t.tab);
    EXPECT_EQ(wnd->CurrentTab(), t.tab);
    EXPECT_EQ(indices(), t.shown) << "tab " << t.tab;
  }
  // Sorted by kind (consumables before weapons before the loot), then name.
  wnd->SendMsg(nullptr, WindowMsg::Command, 359);
  EXPECT_EQ(indices(), (std::vector<int32_t>{8, 2, 3, 6}));
  wnd->Tabs()->SelectTab(0);
  wnd->Tabs()->SelectTab(3);
  EXPECT_EQ(indices(), (std::vector<int32_t>{8, 2, 3, 6}));  // the order stays

  const int height = wnd->GetHeight();
  wnd->SendMsg(nullptr, WindowMsg::Command, 197);
  EXPECT_EQ(wnd->GetHeight(), 17);
  EXPECT_EQ(wnd->UnfoldedHeight(), height);
  wnd->OnLBtnDblClk(50, 5);  // a double click on the title unfolds
  EXPECT_EQ(wnd->GetHeight(), height);
}

TEST_F(ItemWindowTest, InventoryUsesEquipsAndDrags) {
  FakeInventory data;
  ITEM_INSTANCE sword = Item(3, 1101, 5);
  sword.location = 2;
  ITEM_INSTANCE arrows = Item(4, 1750, 10, 300);
  arrows.location = 0x8000;
  ITEM_INSTANCE pending = Item(5, 1102, 5);
  pending.sourceFlag = 1;
  data.items = {Item(2, 501, 0, 5), sword, arrows, pending};
  UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 120);
  h.Mode().messages.clear();
  wnd->OnLBtnDblClk(41, 18);  // the potion
  wnd->Tabs()->SelectTab(1);
  wnd->OnLBtnDblClk(41, 18);  // the sword
  wnd->OnLBtnDown(41, 18);
  wnd->OnLBtnDown(73, 18);  // its move is pending: no drag
  wnd->Tabs()->SelectTab(2);
  wnd->OnLBtnDblClk(41, 18);  // the arrows
  ASSERT_EQ(h.Mode().messages.size(), 3u);
  EXPECT_EQ(h.Mode().messages[0].message, 27);
  EXPECT_EQ(h.Mode().messages[0].a, 2);
  EXPECT_EQ(h.Mode().messages[1].message, 19);
  EXPECT_EQ(h.Mode().messages[1].b, 2);
  EXPECT_EQ(h.Mode().messages[2].message, 87);
  EXPECT_EQ(h.Mode().messages[2].a, 4);
  EXPECT_EQ(data.dragged, std::vector<int32_t>{3});
}

}  // namespace

// What a double click does by the item: 12802 and boxes ask first (a box not
// at all while items are banned), a card asks for the gear it fits, a pet's
// accessory is worn as gear is, and nothing happens with Shift held.
TEST_F(ItemWindowTest, DoubleClicksThatAskOrInsert) {
  FakeInventory data;
  std::vector<std::string> asked;
  int answer = kAnswerNo;
  AnswerBoxes(asked, answer);
  struct Case {
    const char* what;
    ITEM_INSTANCE item;
    int tab, answer;
    int32_t manner;
    bool shift;
    size_t asked;
    std::vector<intptr_t> mode;
  };
  const Case cases[] = {
      {"12802 answered no", Item(2, 12802, 0), 0, kAnswerNo, 0, false, 1, {}},
      {"12802 answered yes", Item(2, 12802, 0), 0, kAnswerYes, 0, false, 1, {27}},
      {"a box answered yes", Item(2, 617, 18), 0, kAnswerYes, 0, false, 1, {27}},
      {"a box answered no", Item(2, 617, 18), 0, kAnswerNo, 0, false, 1, {}},
      {"a box while banned", Item(2, 617, 18), 0, kAnswerYes, -10, false, 0, {}},
      {"a potion with Shift", Item(2, 501, 0), 0, kAnswerYes, 0, true, 0, {}},
      {"a card", Item(2, 4001, 6), 2, kAnswerYes, 0, false, 0, {123}},
      {"a pet's accessory", Item(2, 10001, 4), 1, kAnswerYes, 0, false, 0, {19}},
      {"gear without a place", Item(2, 2301, 4), 1, kAnswerYes, 0, false, 0, {}},
  };
  UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 120);
  for (const Case& c : cases) {
    data.items = {c.item};
    wnd->Tabs()->SelectTab(c.tab);
    wnd->SendMsg(nullptr, WindowMsg::Rebuild);
    h.State().Status().manner = c.manner;
    answer = c.answer;
    if (c.shift) h.Keyboard().held.insert(16);
    asked.clear();
    h.Mode().messages.clear();
    wnd->OnLBtnDblClk(41, 18);
    h.Keyboard().held.clear();
    EXPECT_EQ(asked.size(), c.asked) << c.what;
    EXPECT_EQ(ModeMessageNumbers(), c.mode) << c.what;
  }
}

// The bottom controls (the drop lock, the comparison, the expansion request),
// the entry's balloon, and the new-item marks cleared when the window closes.
TEST_F(ItemWindowTest, BottomControlsBalloonAndNewMarks) {
  FakeInventory data;
  data.items = {Item(2, 501, 0, 5)};
  data.items[0].newFlag = 1;
  RegisterItemWindowClasses(m.Registry(), &data);
  auto* wnd = dynamic_cast<UIItemWnd*>(m.MakeWindow(WindowId::Item));
  ASSERT_NE(wnd, nullptr);
  wnd->SendMsg(nullptr, WindowMsg::Command, 208);
  EXPECT_TRUE(data.DropLock());
  wnd->SendMsg(nullptr, WindowMsg::Command, 208);
  EXPECT_FALSE(data.DropLock());
  wnd->SendMsg(nullptr, WindowMsg::Command, 451, 1);
  EXPECT_EQ(m.itemComparison, 1);
  h.Mode().messages.clear();
  wnd->SendMsg(nullptr, WindowMsg::Command, 540);
  EXPECT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{310});
  h.Mode().balloons.clear();
  wnd->OnMouseHover(45, 20);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].x, wnd->GetX() + 40);
  EXPECT_EQ(h.Mode().balloons[0].y, wnd->GetY() + 1);
  EXPECT_NE(h.Mode().balloons[0].text.find("5"), std::string::npos);
  m.DeleteWindow(WindowId::Item);
  EXPECT_EQ(data.marksCleared, 1);
}

// Ctrl + right click sends an unidentified item of the equipment tab to be
// identified (0x0A35) and tells in the chat when no magnifier is carried.
TEST_F(ItemWindowTest, CtrlRightClickIdentifiesWithAMagnifier) {
  FakeInventory data;
  ITEM_INSTANCE helm = Item(3, 2301, 4);
  helm.identified = 0;
  UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 120);
  wnd->Tabs()->SelectTab(1);
  h.Keyboard().held.insert(17);
  struct Case {
    bool magnifier;
    bool identified;
    bool sent;
    bool said;
  };
  for (const Case& c : {Case{true, false, true, false}, Case{false, false, true, true}, Case{true, true, false, false}}) {
    helm.identified = c.identified ? 1 : 0;
    data.items = {helm};
    if (c.magnifier) data.items.push_back(Item(4, 611, 0, 3));
    wnd->SendMsg(nullptr, WindowMsg::Rebuild);
    h.Commands().packets.clear();
    const size_t lines = m.RecentChatLines().size();
    wnd->OnRBtnDown(41, 18);
    const std::vector<std::vector<uint8_t>> sent =
        c.sent ? std::vector<std::vector<uint8_t>>{{0x35, 0x0A, 3, 0}} : std::vector<std::vector<uint8_t>>{};
    EXPECT_EQ(h.Commands().packets, sent) << c.magnifier << c.identified;
    EXPECT_EQ(m.RecentChatLines().size() > lines, c.said) << c.magnifier << c.identified;
  }
  h.Keyboard().held.clear();
}

// Drops from the other item windows: which come back at once, which ask their
// count first, and what taking back sends for each source.
TEST_F(ItemWindowTest, DropsFromOtherWindowsComeBack) {
  FakeInventory data;
  UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 120);
  struct Case {
    ui::HeldItem held;
    bool asks;
    std::vector<std::vector<intptr_t>> mode;  // message, a, b
  };
  const Case cases[] = {
      {{2, 7, 1, 4, ""}, false, {{20, 4, 0}, {18, 0, 0}}},
      {{24, 7, 1, 3, ""}, false, {{20, 3, 1}, {18, 0, 0}}},
      {{17, 7, 1, 5, ""}, false, {{303, 5, 0}, {18, 0, 0}}},
      {{18, 7, 1, 5, ""}, false, {{303, 5, 1}, {18, 0, 0}}},
      {{6, 7, 1, -1, ""}, false, {{56, 7, 1}, {18, 0, 0}}},
      {{9, 7, 3, -1, ""}, true, {}},
      {{15, 7, 3, -1, ""}, true, {}},
      {{15, 7, 1, -1, ""}, false, {{18, 0, 0}}},  // no mail being written: only the drag ends
      {{14, 7, 1, -1, "501"}, false, {{18, 0, 0}}},
  };
  for (const Case& c : cases) {
    data.held = c.held;
    data.asked.clear();
    h.Mode().messages.clear();
    wnd->OnDropObject(60, 40, 0);
    std::vector<std::vector<intptr_t>> sent;
    for (const auto& message : h.Mode().messages) sent.push_back({message.message, message.a, message.b});
    EXPECT_EQ(sent, c.mode) << c.held.kind;
    EXPECT_EQ(data.asked, c.asks ? std::vector<int>{6} : std::vector<int>{}) << c.held.kind;
  }
}

TEST_F(ItemWindowTest, SaleLockTogglesWithANoticeThatClosesItself) {
  FakeInventory data;
  data.items = {Item(2, 601, 2)};
  data.items[0].tabFlag = 1;
  UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 120);
  wnd->Tabs()->SelectTab(3);
  wnd->SendMsg(nullptr, WindowMsg::Command, 502);
  EXPECT_TRUE(data.SaleLock());
  ASSERT_NE(wnd->SaleLockNotice(), nullptr);
  h.Frame();
  // The notice goes after two seconds; the lock stays.
  h.Clock().Advance(UINoticeMessageBox_LockSellItem::kLifeMs + 1);
  wnd->OnProcess();
  EXPECT_EQ(wnd->SaleLockNotice(), nullptr);
  EXPECT_TRUE(data.SaleLock());
  // Off, on (a fresh notice), and off again by the button, which closes the notice.
  wnd->SendMsg(nullptr, WindowMsg::Command, 502);
  EXPECT_FALSE(data.SaleLock());
  wnd->SendMsg(nullptr, WindowMsg::Command, 502);
  ASSERT_NE(wnd->SaleLockNotice(), nullptr);
  wnd->SendMsg(nullptr, WindowMsg::Command, 502);
  EXPECT_EQ(wnd->SaleLockNotice(), nullptr);
  EXPECT_FALSE(data.SaleLock());
  // The notice's close button asks the inventory, which stays open.
  wnd->SendMsg(nullptr, WindowMsg::Command, 502);
  wnd->SaleLockNotice()->SendMsg(nullptr, WindowMsg::Command, 196);
  EXPECT_EQ(wnd->SaleLockNotice(), nullptr);
  h.Frame();
}

// Shift + click puts a link into the focused chat line (only an identified
// item, only a line that takes links); a line with the NPC prompt's id takes
// none while the prompt is not open.
TEST_F(ItemWindowTest, ShiftClickLinksTheItemIntoTheFocusedChatLine) {
  FakeInventory data;
  ITEM_INSTANCE unknown = Item(3, 1101, 5);
  unknown.identified = 0;
  data.items = {Item(2, 501, 0, 5), unknown};
  UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 120);
  UIWindow* host = Top("chat", 0, 300, 300, 40);
  auto* line = host->NewChild<UIChatEditCtrl>();
  line->Create(200, 16);
  line->SetId(489);  // a chat room's line
  line->maxLength = 70;
  host->AddChild(line);
  m.SetFocusEdit(line);
  wnd->OnLBtnDown(41, 18);
  EXPECT_EQ(std::string(line->GetText()), "") << "no Shift: only a drag";
  h.Keyboard().held.insert(16);
  wnd->OnLBtnDown(73, 18);
  EXPECT_EQ(std::string(line->GetText()), "") << "an unidentified item gives no link";
  wnd->OnLBtnDown(41, 18);
  line->OnDraw();
  EXPECT_NE(line->ItemLinkSendText().find("<ITEML>"), std::string::npos) << line->GetText();
  const std::string linked = line->GetText();
  for (int id : {487, 1}) {
    line->SetId(id);
    wnd->OnLBtnDown(41, 18);
    EXPECT_EQ(line->GetText(), linked) << id;
  }
  h.Keyboard().held.clear();
}

// Alt + right click moves the item at once to the open storage, else the
// trade, else the cart, only while the last move was answered, and never
// while the NPC talks.
TEST_F(ItemWindowTest, AltRightClickMovesToTheOpenContainer) {
  FakeInventory data;
  data.items = {Item(2, 501, 0, 5)};
  UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 120);
  struct Case {
    std::vector<int> open;
    bool ready;
    int message;  // 0: none
  };
  const Case cases[] = {
      {{WindowId::ItemStore, WindowId::Exchange, WindowId::MerchantItem}, true, 55},
      {{WindowId::Exchange, WindowId::MerchantItem}, true, 51},
      {{WindowId::MerchantItem}, true, 76},
      {{WindowId::MerchantItem}, false, 0},
      {{}, true, 0},
      {{WindowId::SayDialog, WindowId::ItemStore}, true, 0},
  };
  h.Keyboard().held.insert(18);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case with " << c.open.size() << " windows, message " << c.message);
    for (int id : c.open) Open(id);
    data.moveReady = c.ready;
    h.Mode().messages.clear();
    data.dragged.clear();
    wnd->OnRBtnDown(41, 18);
    if (c.message == 0) {
      EXPECT_TRUE(h.Mode().messages.empty());
    } else {
      ASSERT_EQ(h.Mode().messages.size(), 1u);
      EXPECT_EQ(h.Mode().messages[0].message, c.message);
      EXPECT_EQ(h.Mode().messages[0].a, 2);
      EXPECT_EQ(h.Mode().messages[0].b, 5);
      EXPECT_FALSE(data.moveReady) << "the move waits for its answer";
    }
    const bool blocked = !c.open.empty() && c.open[0] == WindowId::SayDialog;
    EXPECT_EQ(data.dragged.size(), blocked ? 0u : 1u);
    for (int id : c.open) m.DeleteWindow(id);
  }
  h.Keyboard().held.clear();
}

// The new-interface option gives the inventory its renewal layout: 5 to 7
// columns and 4 to 7 rows with room under the grid for the Reze and weight;
// without it the classic rule of whole cells under the tab strip holds.
TEST_F(ItemWindowTest, TheRenewalLayoutResizesByItsOwnRule) {
  FakeInventory data;
  const struct {
    bool renewal;
    int askW, askH, w, h, columns, rows;
  } cases[] = {
      {true, 300, 300, 280, 270, 7, 6}, {true, 100, 100, 216, 206, 5, 4}, {true, 500, 500, 280, 302, 7, 7},
      {true, 260, 180, 248, 206, 6, 4},
      // Classic: the tab strip (133 high) plus 38 plus whole rows.
      {false, 300, 240, 280, 235, 7, 6}, {false, 100, 100, 248, 171, 6, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.renewal << " " << c.askW << " x " << c.askH);
    h.State().Options().saved.newUiDakk = c.renewal ? 1 : 0;
    UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 120);
    wnd->SendMsg(nullptr, WindowMsg::Resize, 7, c.askW, c.askH);
    EXPECT_EQ(wnd->GetWidth(), c.w);
    EXPECT_EQ(wnd->GetHeight(), c.h);
    EXPECT_EQ(wnd->Columns(), c.columns);
    EXPECT_EQ(wnd->Rows(), c.rows);
    EXPECT_EQ(wnd->UnfoldedHeight(), c.h);
    m.RemoveWindow(wnd);
  }
  // A drag that keeps the columns and rows changes nothing, not even the size
  // a classic creation gave.
  h.State().Options().saved.newUiDakk = 1;
  UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 166);  // 7 x 4 cells
  wnd->SendMsg(nullptr, WindowMsg::Resize, 7, 290, 200);
  EXPECT_EQ(wnd->GetHeight(), 166);
}

// The renewal panel: Reze with commas and the weight against its maximum,
// red once the bag reaches the overweight mark; the balloon over the weight
// line tells the percentage.
TEST_F(ItemWindowTest, TheRenewalPanelShowsRezeAndWeight) {
  h.Resources().bitmaps["유저인터페이스\\UIRenewal\\itemui\\bg_reze.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(200, 40, [](int, int) { return 0xFF3456AAu; });
  h.State().Options().saved.newUiDakk = 1;
  h.State().Status().money = 1234567;
  h.State().Status().weightMax = 100;
  h.State().Status().overweightThreshold = 90;
  FakeInventory data;
  UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 206);
  wnd->Move(0, 0);
  h.KeepTexts();
  const struct {
    int32_t weight;
    uint32_t rgb;
  } cases[] = {{90, 0xFF0000}, {89, 0x000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    h.State().Status().weight = c.weight;
    wnd->Invalidate();
    h.Frame();
    EXPECT_EQ(h.Picture().At(280 - 200 - 20 + 1, 206 - 40 - 23 + 1), 0x3456AAu) << "the panel's back";
    std::map<std::string, std::pair<int, int>> ends;  // text -> right end, y
    std::set<uint32_t> weightInk;
    for (const auto& t : h.ShownTexts()) {
      if (t.window != wnd) continue;
      ends[t.drawn.text] = {t.drawn.x + t.drawn.width, t.drawn.y};
      if (t.drawn.text == " " + std::to_string(c.weight) + " / 100")
        for (const auto& pixel : t.drawn.solid) weightInk.insert(pixel.rgb);
    }
    EXPECT_EQ(ends["1,234,567"], std::make_pair(280 - 25, 206 - 40 - 18));
    EXPECT_EQ(ends[" " + std::to_string(c.weight) + " / 100"], std::make_pair(280 - 25, 206 - 40 - 3));
    EXPECT_EQ(weightInk, std::set<uint32_t>{c.rgb});
  }
  h.Mode().balloons.clear();
  wnd->OnMouseHover(280 - 100, 206 - 33);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, "Weight 89%");
  EXPECT_EQ(std::make_pair(h.Mode().balloons[0].x, h.Mode().balloons[0].y), std::make_pair(280 - 137, 206 - 60));
  // Without the option the same place is no balloon.
  h.State().Options().saved.newUiDakk = 0;
  h.Mode().balloons.clear();
  wnd->OnMouseHover(280 - 100, 206 - 33);
  EXPECT_TRUE(h.Mode().balloons.empty());
}

// The item count and its "/limit" share one ink: dark below the limit, red
// once the bag holds as many as the limit.
TEST_F(ItemWindowTest, TheItemCountTurnsRedWithItsLimitWhenTheBagIsFull) {
  FakeInventory data;
  UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 206);
  wnd->Move(0, 0);
  h.KeepTexts();
  const struct {
    int carried;
    int32_t limit;
    uint32_t rgb;
  } cases[] = {{99, 100, 0x232323}, {100, 100, 0xFF0000}, {100, 110, 0x232323}, {111, 110, 0xFF0000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.carried) + "/" + std::to_string(c.limit));
    data.items = Items(c.carried);
    data.limit = c.limit;
    wnd->Invalidate();
    h.Frame();
    std::map<std::string, std::set<uint32_t>> ink;
    std::map<std::string, int> left;
    for (const auto& t : h.ShownTexts()) {
      if (t.window != wnd || t.drawn.y != 206 - 15) continue;
      left[t.drawn.text] = t.drawn.x;
      for (const auto& pixel : t.drawn.solid) ink[t.drawn.text].insert(pixel.rgb);
    }
    const std::string count = std::to_string(c.carried), limit = "/" + std::to_string(c.limit);
    ASSERT_TRUE(left.count(count) && left.count(limit));
    EXPECT_EQ(left[count], 35);
    EXPECT_GT(left[limit], 35);
    EXPECT_EQ(ink[count], std::set<uint32_t>{c.rgb});
    EXPECT_EQ(ink[limit], std::set<uint32_t>{c.rgb});
  }
}

// An item of an equipment swap set is marked over its icon: a faint square
// and the swap icon; the items beside it are not.
TEST_F(ItemWindowTest, SwapSetItemsAreMarkedOverTheirIcons) {
  h.Resources().bitmaps["유저인터페이스\\swap_equipment\\bg_change.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(24, 24, [](int, int) { return 0xFF0000FFu; });
  h.Resources().bitmaps["유저인터페이스\\swap_equipment\\ico_change.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(8, 8, [](int, int) { return 0xFF12AB34u; });
  FakeInventory data;
  data.items = {Item(2, 501, 0), Item(5, 1101, 0), Item(7, 502, 0)};
  h.State().Items().swapSet[2].index = 5;
  UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 120);
  wnd->Move(0, 0);
  h.Frame();
  // Cell 0 (index 2) is the unmarked reference for the slot back.
  const uint32_t plainBack = h.Picture().At(44 + 20, 21 + 20);
  for (int cell : {0, 1, 2}) {
    SCOPED_TRACE(cell);
    const int x = 44 + 32 * cell, y = 21;
    const bool marked = cell == 1;
    EXPECT_EQ(h.Picture().At(x + 2, y + 2) == 0x12AB34u, marked) << "the swap icon";
    EXPECT_EQ(h.Picture().At(x + 20, y + 20) != plainBack, marked) << "the faint square tints the slot back";
  }
}

// The sale lock outlives the inventory: reopened while it is on, the button
// shows it on.
TEST_F(ItemWindowTest, TheSaleLockButtonShowsTheLockItOpensWith) {
  for (const char* look : {"bt_itemdeal_lock_on.bmp", "bt_itemDeal_lock_off.bmp"})
    h.Resources().bitmaps[std::string("유저인터페이스\\inventory\\") + look] =
        std::make_shared<uiharness::SyntheticBitmap>(30, 14, [](int, int) { return 0xFF808080u; });
  FakeInventory data;
  for (bool on : {true, false}) {
    data.SetSaleLock(on);
    UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 120);
    const UIBitmapButton* button = nullptr;
    for (UIWindow* child : wnd->GetChildren())
      if (child->GetId() == 502) button = dynamic_cast<UIBitmapButton*>(child);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->BitmapName(0), on ? "유저인터페이스\\inventory\\bt_itemdeal_lock_on.bmp"
                                        : "유저인터페이스\\inventory\\bt_itemDeal_lock_off.bmp");
    m.RemoveWindow(wnd);
  }
}
