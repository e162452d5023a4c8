// The item-list grid and the inventory window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "script/ItemTables.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UITabControl.h"
#include "ui/items/UIItemBaseWnd.h"
#include "ui/items/UIItemWnd.h"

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

class FakeInventory : public ui::InventoryData {
 public:
  std::vector<ITEM_INSTANCE> Inventory() override { return items; }
  int32_t CarriedCount() override { return int32_t(items.size()); }
  void BeginDrag(const ITEM_INSTANCE& item) override { dragged.push_back(item.index); }
  void NotServed(const char* what) override { notServed.emplace_back(what); }
  bool TakeMoveReady() override { return std::exchange(moveReady, false); }
  std::vector<ITEM_INSTANCE> items;
  bool moveReady = true;
  std::vector<int32_t> dragged;
  std::vector<std::string> notServed;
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
  EXPECT_EQ(grid->SendMsg(nullptr, 10), 1);
  EXPECT_EQ(grid->FirstRow(), 1);
  EXPECT_EQ(grid->SendMsg(nullptr, 10), 0);  // clamped at the last row
  EXPECT_EQ(grid->SendMsg(nullptr, 9), -1);

  grid->Fill(Items(14));
  EXPECT_FALSE(grid->Scrollable());
  EXPECT_EQ(grid->SendMsg(nullptr, 7, 5), 0);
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
    grid->SendMsg(nullptr, 14, 7, c.askW, c.askH);
    EXPECT_EQ(grid->GetWidth(), c.w) << c.askW << "x" << c.askH;
    EXPECT_EQ(grid->GetHeight(), c.h) << c.askW << "x" << c.askH;
    EXPECT_EQ(grid->Columns(), c.columns);
    EXPECT_EQ(grid->Rows(), c.rows);
    EXPECT_EQ(grid->Scrollable(), (15 + c.columns - 1) / c.columns > c.rows);
  }
  Grid* grid = Open(new Grid, 280, 102);
  grid->SendMsg(nullptr, 14, 3, 400, 400);  // only the bottom-right grip resizes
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
  wnd->SendMsg(nullptr, 6, 359);
  EXPECT_EQ(indices(), (std::vector<int32_t>{8, 2, 3, 6}));
  wnd->Tabs()->SelectTab(0);
  wnd->Tabs()->SelectTab(3);
  EXPECT_EQ(indices(), (std::vector<int32_t>{8, 2, 3, 6}));  // the order stays

  const int height = wnd->GetHeight();
  wnd->SendMsg(nullptr, 6, 197);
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

TEST_F(ItemWindowTest, SaleLockTogglesWithANoticeThatClosesItself) {
  FakeInventory data;
  data.items = {Item(2, 601, 2)};
  data.items[0].tabFlag = 1;
  UIItemWnd* wnd = Open(new UIItemWnd(data), 280, 120);
  wnd->Tabs()->SelectTab(3);
  wnd->SendMsg(nullptr, 6, 502);
  EXPECT_TRUE(data.SaleLock());
  ASSERT_NE(wnd->SaleLockNotice(), nullptr);
  EXPECT_TRUE(data.notServed.empty());
  h.Frame();
  // The notice goes after two seconds; the lock stays.
  h.Clock().Advance(UINoticeMessageBox_LockSellItem::kLifeMs + 1);
  wnd->OnProcess();
  EXPECT_EQ(wnd->SaleLockNotice(), nullptr);
  EXPECT_TRUE(data.SaleLock());
  // Off, on (a fresh notice), and off again by the button, which closes the notice.
  wnd->SendMsg(nullptr, 6, 502);
  EXPECT_FALSE(data.SaleLock());
  wnd->SendMsg(nullptr, 6, 502);
  ASSERT_NE(wnd->SaleLockNotice(), nullptr);
  wnd->SendMsg(nullptr, 6, 502);
  EXPECT_EQ(wnd->SaleLockNotice(), nullptr);
  EXPECT_FALSE(data.SaleLock());
  // The notice's close button asks the inventory, which stays open.
  wnd->SendMsg(nullptr, 6, 502);
  wnd->SaleLockNotice()->SendMsg(nullptr, 6, 196);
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
  EXPECT_TRUE(data.notServed.empty());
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
