// The older cash shop (window 184): tabs and pages from the client state's
// lists (the remembered tab clamped, tab 8 without its own marked entries),
// goods dragged into the cart and out of it through the held object and the
// count window, the limited goods' stock, the cart's rows and scroll bar, the
// descriptions on a right click, the tool tips, the saved rectangle, the
// purchase after the confirmation (the request shared with the newer shop),
// the requests of the close and stock buttons, and Enter in the two fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "shell/Language.h"
#include "state/ClientState.h"
#include "state/cashshop/CashShopGoods.h"
#include "state/shops/ShopsRecord.h"
#include "ui/cashshop/UIqCashWnd.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/items/UIItemDropCntWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowLayouts.h"
#include "fakes/ui/cashshop/CashShopWindowDataFakes.h"
#include "fakes/ui/items/UIItemDropCntWndFakes.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;
namespace goods = state::cashshop;

// The object held by the mouse, as the game mode keeps it: the shop starts the
// drags, the count window changes the count.
struct HeldObject {
  ui::HeldItemFacts facts;
};

class FakeShopData : public FakeCashShopWindowData {
 public:
  explicit FakeShopData(HeldObject& held) : held_(held) {}
  state::ShopsRecord* Shops() override { return shops; }
  int SavedTab() override { return saved; }
  void SaveTab(int tab) override { savedTabs.push_back(tab); }
  uint32_t AccountId() override { return 0x01020304; }
  ui::HeldItemFacts Held() override { return held_.facts; }
  void BeginDrag(int kind, const ITEM_INSTANCE& item) override {
    held_.facts = {};
    held_.facts.kind = kind;
    held_.facts.count = item.count;
    held_.facts.itemIdText = item.itemIdText;
  }
  bool ExchangeOpen() override { return exchange; }
  state::ShopsRecord* shops = nullptr;
  int saved = 0;
  bool exchange = false;
  std::vector<int> savedTabs;

 private:
  HeldObject& held_;
};

class FakeCountData : public ui::FakeItemCountData {
 public:
  explicit FakeCountData(HeldObject& held) : held_(held) {}
  ui::HeldItemFacts Held() override { return held_.facts; }
  void SetHeldCount(int32_t count) override { held_.facts.count = count; }
  int32_t Available(int, const ui::HeldItemFacts& held) override { return held.count; }

 private:
  HeldObject& held_;
};

class OldCashShopTest : public UiTest {
 protected:
  void SetUp() override {
    uiharness::RegisterHarnessWindows(m);
    RegisterOldCashShopWindow(m.Registry(), &data);
    RegisterItemCountWindow(m.Registry(), &countData);
    uiharness::LoadSceneMessages(h.State().MsgStrings(), {{1069, "Nothing found"},
                                                          {1254, "Short of cash"},
                                                          {1704, "No more than %d"},
                                                          {1860, "Too much free cash"},
                                                          {2523, "Needs a refresh"},
                                                          {2524, "Only %d left"},
                                                          {3771, "Buy for %d?"},
                                                          {3772, "Buy for %d and %d free?"},
                                                          {1846, "New"},
                                                          {1095, "Search"},
                                                          {1844, "First page"},
                                                          {1845, "Last page"},
                                                          {1842, "Buy"},
                                                          {1843, "Empty cart"},
                                                          {1299, "Close"},
                                                          {2521, "Refresh the stock"}});
    data.shops = &h.State().Shops();
    for (int tab = 0; tab < goods::kTabCount; ++tab) h.State().Shops().CashShopTab(tab)->Clear();
  }
  void TearDown() override { m.RemoveAllWindows(); }
  void Add(int tab, uint32_t id, const std::string& name, uint32_t price = 10) {
    h.State().Shops().CashShopTab(tab)->Append(goods::MakeGood(id, price, tab, name));
  }
  UIqCashWnd* Shop(int32_t cash = 1000, int32_t free = 200) {
    auto* w = dynamic_cast<UIqCashWnd*>(m.MakeWindow(WindowId::CashShopLegacy));
    if (w) w->SendMsg(nullptr, WindowMsg::ShopOpened, cash, free);
    return w;
  }
  UIItemDropCntWnd* CountWindow() { return dynamic_cast<UIItemDropCntWnd*>(m.GetWindow(WindowId::ItemDropCount)); }
  bool CountShown() {
    UIItemDropCntWnd* count = CountWindow();
    return count && count->IsShown();
  }
  // Drags what lies under (x0, y0) to (x1, y1) of the window; when the count
  // window asks, types the count.
  void Drag(UIqCashWnd* w, int x0, int y0, int x1, int y1, const char* typed = "1") {
    w->OnLBtnDown(x0, y0);
    w->OnDropObject(x1, y1, 0);
    if (CountShown()) CountWindow()->Confirm(typed);
  }
  // Puts n pieces of the good at the grid point into the cart.
  void Buy(UIqCashWnd* w, int x, int y, int n) { Drag(w, x, y, 500, 60, std::to_string(n).c_str()); }
  // Answers the next question with the button.
  void Answer(int answer) {
    h.Script([answer](uitest::UiHarness& harness) {
      auto* box = dynamic_cast<uiharness::HarnessMessageBox*>(harness.Mgr().CurrentMessageBox());
      if (!box) return;
      int x = 0, y = 0;
      box->ButtonCentre(answer, &x, &y);
      harness.MoveTo(x, y);
      harness.PressLeft();
    });
    h.Script([](uitest::UiHarness& harness) { harness.ReleaseLeft(); });
  }
  // Reads the next notice box and presses its OK button.
  void Acknowledge() {
    h.Script([this](uitest::UiHarness& harness) {
      auto* box = dynamic_cast<uiharness::HarnessMessageBox*>(harness.Mgr().CurrentMessageBox());
      if (!box) return;
      notices.push_back(box->Spec().text);
      int x = 0, y = 0;
      box->ButtonCentre(kAnswerOk, &x, &y);
      harness.MoveTo(x, y);
      harness.PressLeft();
    });
    h.Script([](uitest::UiHarness& harness) { harness.ReleaseLeft(); });
  }
  std::string LastChatLine() const {
    const auto& lines = m.RecentChatLines();
    return lines.empty() ? std::string() : lines.back().text;
  }
  HeldObject held;
  std::vector<std::string> notices;
  FakeShopData data{held};
  FakeCountData countData{held};
};

}  // namespace

TEST_F(OldCashShopTest, TabsAndPages) {
  for (uint32_t id = 1; id <= 9; ++id) Add(0, id, "Potion " + std::to_string(id));
  // The remembered tab is clamped to 0-10; an empty tab reads page 1 of 1.
  const struct {
    int saved, tab, pages;
  } cases[] = {{0, 0, 2}, {12, 10, 1}, {-1, 0, 2}, {3, 3, 1}};
  for (const auto& c : cases) {
    data.saved = c.saved;
    UIqCashWnd* w = Shop();
    EXPECT_EQ(w->Tab(), c.tab) << c.saved;
    EXPECT_EQ(w->PageCount(), c.pages) << c.saved;
    EXPECT_EQ(w->Page(), 1);
    m.RemoveAllWindows();
  }
  data.saved = 0;
  UIqCashWnd* w = Shop();
  for (int press : {UIqCashWnd::kNextPageId, UIqCashWnd::kNextPageId}) w->SendMsg(nullptr, WindowMsg::Command, press);
  EXPECT_EQ(w->Page(), 2);  // not past the last page
  w->SendMsg(nullptr, WindowMsg::Command, UIqCashWnd::kFirstPageId);
  EXPECT_EQ(w->Page(), 1);
  // The page shows entries 0-3 in the left column and 4-7 in the right one.
  EXPECT_EQ(w->HitTest(100, 60), 0);
  EXPECT_EQ(w->HitTest(300, 60 + 106 * 3), 7);
  EXPECT_EQ(w->HitTest(30, 60), UIqCashWnd::kNoHit);
  w->SendMsg(nullptr, WindowMsg::Command, UIqCashWnd::kLastPageId);
  EXPECT_EQ(w->HitTest(100, 60), 8);
  EXPECT_EQ(w->HitTest(100, 60 + 106), UIqCashWnd::kNoHit);
  // Tab 8 leaves out the entries its list marks as its own; every click is remembered.
  Add(8, 30, "Offer");
  ITEM_INSTANCE other = goods::MakeGood(31, 10, 8, "Offer elsewhere");
  other.extra[3] = 2;
  h.State().Shops().CashShopTab(8)->Append(other);
  w->SendMsg(nullptr, WindowMsg::Command, UIqCashWnd::kFirstTabId + 8);
  ASSERT_EQ(w->Shown().size(), 1u);
  EXPECT_EQ(w->Shown()[0].GetItemId(), 31);
  EXPECT_EQ(data.savedTabs, std::vector<int>{8});
}

TEST_F(OldCashShopTest, GoodsGoThroughTheHeldObjectAndTheCountWindow) {
  for (uint32_t id = 1; id <= 9; ++id) Add(id <= 8 ? 0 : 1, id, "Good " + std::to_string(id), 100 * id);
  UIqCashWnd* w = Shop();
  ASSERT_NE(w, nullptr);
  // A press on a good starts a drag of kind 6 with one piece.
  w->OnLBtnDown(100, 60);
  EXPECT_EQ(held.facts.kind, UIqCashWnd::kGridKind);
  EXPECT_EQ(held.facts.count, 1);
  EXPECT_EQ(held.facts.itemIdText, "1");
  // Let go on the grid: the drag ends, nothing is asked.
  h.Mode().messages.clear();
  w->OnDropObject(200, 60, 0);
  EXPECT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{18});
  EXPECT_FALSE(CountShown());
  EXPECT_TRUE(w->Cart().empty());
  // Let go on the cart: the count window asks (purpose 19) and hands the count back.
  w->OnLBtnDown(100, 60);
  w->OnDropObject(500, 60, 0);
  ASSERT_TRUE(CountShown());
  EXPECT_EQ(CountWindow()->Purpose(), UIqCashWnd::kAddPurpose);
  EXPECT_STREQ(CountWindow()->Field()->GetText(), "1");
  CountWindow()->Confirm("3");
  ASSERT_EQ(w->Cart().size(), 1u);
  EXPECT_EQ(w->Cart()[0].count, 3);
  EXPECT_EQ(w->Total(), 300);
  EXPECT_FALSE(CountShown());
  // 100 or more at once is refused by the count window; 0 puts nothing in.
  for (const char* typed : {"100", "0"}) {
    Drag(w, 100, 60, 500, 60, typed);
    EXPECT_EQ(w->Cart()[0].count, 3) << typed;
  }
  // A cart row of three let go on the grid asks how many come out (purpose
  // 20, the field showing the row's count).
  w->OnLBtnDown(500, 60);
  EXPECT_EQ(held.facts.kind, UIqCashWnd::kCartKind);
  w->OnDropObject(100, 60, 0);
  ASSERT_TRUE(CountShown());
  EXPECT_EQ(CountWindow()->Purpose(), UIqCashWnd::kTakePurpose);
  EXPECT_STREQ(CountWindow()->Field()->GetText(), "3");
  CountWindow()->Confirm("2");
  ASSERT_EQ(w->Cart().size(), 1u);
  EXPECT_EQ(w->Cart()[0].count, 1);
  EXPECT_EQ(w->Total(), 100);
  // A row of one comes out at once; a cart row let go on the cart stays.
  Drag(w, 500, 60, 500, 160);
  EXPECT_EQ(w->Cart().size(), 1u);
  Drag(w, 500, 60, 100, 60);
  EXPECT_TRUE(w->Cart().empty());
  EXPECT_FALSE(CountShown());
  EXPECT_EQ(w->Total(), 0);
  // While the trade window is open a drop only ends the drag.
  data.exchange = true;
  Drag(w, 100, 60, 500, 60);
  EXPECT_FALSE(CountShown());
  EXPECT_TRUE(w->Cart().empty());
  data.exchange = false;
}

TEST_F(OldCashShopTest, TheCartHoldsEightEntriesAndScrollsItsRows) {
  for (uint32_t id = 1; id <= 9; ++id) Add(id <= 8 ? 0 : 1, id, "Good " + std::to_string(id), 100 * id);
  UIqCashWnd* w = Shop();
  ASSERT_NE(w, nullptr);
  Buy(w, 100, 60, 2);
  ASSERT_NE(w->CartBar(), nullptr);
  EXPECT_FALSE(w->CartBar()->IsShown());
  for (int i = 1; i < 8; ++i) Buy(w, i < 4 ? 100 : 300, 60 + 106 * (i % 4), 1);
  ASSERT_EQ(w->Cart().size(), 8u);
  // The last four rows show, the scroll bar with them.
  EXPECT_EQ(w->FirstCartRow(), 4);
  EXPECT_TRUE(w->CartBar()->IsShown());
  EXPECT_EQ(w->CartBar()->GetPos(), 4);
  // A ninth good, even one more of a good in the cart, is refused.
  w->SendMsg(nullptr, WindowMsg::Command, UIqCashWnd::kFirstTabId + 1);
  Buy(w, 100, 60, 1);
  w->SendMsg(nullptr, WindowMsg::Command, UIqCashWnd::kFirstTabId);
  Buy(w, 100, 60, 1);
  EXPECT_EQ(w->Cart().size(), 8u);
  EXPECT_EQ(w->Cart()[0].count, 2);
  EXPECT_EQ(w->Total(), 200 + 200 + 300 + 400 + 500 + 600 + 700 + 800);
  // The rows scroll within the entries: the wheel, the bar's arrows and its track.
  w->SendMsg(nullptr, WindowMsg::ScrollDown);
  EXPECT_EQ(w->FirstCartRow(), 4);
  for (int i = 0; i < 6; ++i) w->SendMsg(nullptr, WindowMsg::ScrollUp);
  EXPECT_EQ(w->FirstCartRow(), 0);
  w->SendMsg(w->CartBar(), WindowMsg::ScrollBy, 1);
  EXPECT_EQ(w->FirstCartRow(), 1);
  w->OnWheel(-1);
  EXPECT_EQ(w->FirstCartRow(), 2);
  EXPECT_EQ(w->CartBar()->GetPos(), 2);
  // The first shown row is the third entry; a double click takes it out whole.
  w->OnLBtnDblClk(500, 60);
  EXPECT_EQ(w->Cart().size(), 7u);
  EXPECT_EQ(w->Total(), 200 + 200 + 400 + 500 + 600 + 700 + 800);
  EXPECT_EQ(w->FirstCartRow(), 2);
  // Down to four entries the first row is cut to the last three entries
  // (a free row under them), and the bar stays; at three it hides.
  for (int i = 0; i < 3; ++i) w->OnLBtnDblClk(500, 60);
  EXPECT_EQ(w->Cart().size(), 4u);
  EXPECT_EQ(w->FirstCartRow(), 1);
  EXPECT_TRUE(w->CartBar()->IsShown());
  w->OnLBtnDblClk(500, 60);
  EXPECT_EQ(w->Cart().size(), 3u);
  EXPECT_EQ(w->FirstCartRow(), 0);
  EXPECT_FALSE(w->CartBar()->IsShown());
  w->SendMsg(nullptr, WindowMsg::Command, UIqCashWnd::kEmptyCartId);
  EXPECT_TRUE(w->Cart().empty());
  EXPECT_EQ(w->Total(), 0);
}

TEST_F(OldCashShopTest, TheCartShowsItsLastThreeEntriesFromTheFourthOn) {
  for (uint32_t id = 1; id <= 8; ++id) Add(0, id, "Good " + std::to_string(id));
  UIqCashWnd* w = Shop();
  ASSERT_NE(w, nullptr);
  // After each good put in: the entries, the first shown row, the bar and
  // its total.
  const struct {
    size_t entries;
    int firstRow;
    bool bar;
    int total;
  } adds[] = {{1, 0, false, 8}, {2, 0, false, 8}, {3, 0, false, 8}, {4, 1, true, 5},
              {5, 2, true, 6},  {6, 3, true, 7},  {7, 4, true, 8},  {8, 4, true, 8}};
  for (int i = 0; i < 8; ++i) {
    Buy(w, i < 4 ? 100 : 300, 60 + 106 * (i % 4), 1);
    const auto& c = adds[i];
    ASSERT_EQ(w->Cart().size(), c.entries);
    EXPECT_EQ(w->FirstCartRow(), c.firstRow) << c.entries;
    EXPECT_EQ(w->CartBar()->IsShown(), c.bar) << c.entries;
    EXPECT_EQ(w->CartBar()->total, c.total) << c.entries;
    EXPECT_EQ(w->CartBar()->GetPos(), c.firstRow) << c.entries;
  }
  // The wheel goes no further than row 4, the bar's arrows no further than
  // the last three entries.
  w->OnWheel(-1);
  EXPECT_EQ(w->FirstCartRow(), 4);
  w->SendMsg(w->CartBar(), WindowMsg::ScrollBy, 1);
  EXPECT_EQ(w->FirstCartRow(), 5);
  w->SendMsg(w->CartBar(), WindowMsg::ScrollBy, 1);
  EXPECT_EQ(w->FirstCartRow(), 5);
  // Taking entries out (from the last row): seven left keep the row, from
  // six on the first row is cut to the last three, the bar hides at three.
  const struct {
    size_t entries;
    int firstRow;
    bool bar;
    int total;
  } takes[] = {{7, 5, true, 8}, {6, 3, true, 7}, {5, 2, true, 6}, {4, 1, true, 5}, {3, 0, false, 4}};
  for (const auto& c : takes) {
    const int row = int(w->Cart().size()) - 1 - w->FirstCartRow();
    w->OnLBtnDblClk(500, 60 + 106 * std::min(row, 3));
    ASSERT_EQ(w->Cart().size(), c.entries);
    EXPECT_EQ(w->FirstCartRow(), c.firstRow) << c.entries;
    EXPECT_EQ(w->CartBar()->IsShown(), c.bar) << c.entries;
    EXPECT_EQ(w->CartBar()->total, c.total) << c.entries;
  }
  // With three entries neither the wheel nor the bar moves the rows.
  w->OnWheel(-1);
  w->SendMsg(w->CartBar(), WindowMsg::ScrollBy, 1);
  EXPECT_EQ(w->FirstCartRow(), 0);
}

TEST_F(OldCashShopTest, LimitedGoodsKeepToTheirStock) {
  const struct {
    uint32_t id;
    int32_t stock;
  } offers[] = {{40, 0}, {41, 2}};
  for (const auto& o : offers) {
    ITEM_INSTANCE good = goods::MakeGood(o.id, 50, 8, "Offer " + std::to_string(o.id));
    good.extra[3] = 3;
    good.count = o.stock;
    h.State().Shops().CashShopTab(8)->Append(good);
  }
  UIqCashWnd* w = Shop();
  w->SendMsg(nullptr, WindowMsg::Command, UIqCashWnd::kFirstTabId + 8);
  ASSERT_EQ(w->Shown().size(), 2u);
  // Sold out: the stock needs a refresh, nothing goes in.
  Acknowledge();
  Buy(w, 100, 60, 1);
  EXPECT_TRUE(w->Cart().empty());
  // Three of a stock of two: two go in, and the player is told.
  Acknowledge();
  Buy(w, 100, 166, 3);
  ASSERT_EQ(w->Cart().size(), 1u);
  EXPECT_EQ(w->Cart()[0].count, 2);
  EXPECT_EQ(w->Total(), 100);
  // An offer is bought under the tab number of its shown entry (3 here),
  // never under the -1 that hides an entry from this tab.
  EXPECT_EQ(goods::SaleTab(w->Cart()[0]), 3);
  EXPECT_EQ(notices, (std::vector<std::string>{"Needs a refresh", "Only 2 left"}));
}

TEST_F(OldCashShopTest, RightClickDescribesAGoodOfTheGridButNotACartRow) {
  Add(0, 501, "Potion");
  Add(0, 502, "Box");
  UIqCashWnd* w = Shop();
  Buy(w, 100, 166, 1);
  std::vector<std::string> described;
  uiharness::ProbeWindow* description = UiTest::Open(WindowId::ItemCollection);
  ASSERT_NE(description, nullptr);
  description->onMessage = [&described](uiharness::ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t) -> intptr_t {
    if (message == WindowMsg::ShowItem && a1)
      described.push_back(reinterpret_cast<const ITEM_INSTANCE*>(a1)->itemIdText);
    return 0;
  };
  w->OnRBtnDown(100, 60);
  w->OnRBtnDown(500, 60);  // the cart's row (the box): nothing
  w->OnRBtnDown(300, 60);  // an empty cell: nothing
  EXPECT_EQ(described, (std::vector<std::string>{"501"}));
}

TEST_F(OldCashShopTest, ButtonsCarryTheirToolTipsAndTheCartBarMovesToTheTopRightOnTheOffersTab) {
  UIqCashWnd* w = Shop();
  const struct {
    int id;
    const char* tip;
  } tips[] = {{UIqCashWnd::kFirstTabId, "New"},       {UIqCashWnd::kFirstTabId + 9, "Search"},
              {UIqCashWnd::kFirstPageId, "First page"}, {UIqCashWnd::kPrevPageId, "<="},
              {UIqCashWnd::kNextPageId, "=>"},          {UIqCashWnd::kLastPageId, "Last page"},
              {UIqCashWnd::kBuyId, "Buy"},              {UIqCashWnd::kEmptyCartId, "Empty cart"},
              {UIqCashWnd::kCloseId, "Close"},          {UIqCashWnd::kSearchId, "Search"},
              {UIqCashWnd::kStockId, "Refresh the stock"}};
  for (const auto& t : tips) {
    UIBitmapButton* button = w->Button(t.id);
    ASSERT_NE(button, nullptr) << t.id;
    EXPECT_EQ(button->toolTip, t.tip) << t.id;
  }
  // The offers tab brings the cart scroll bar to the top right; the other
  // tabs put it out of sight. The stock button stays out of sight on every tab
  // (it used to be the control that moved).
  UIScrollBar* bar = w->CartBar();
  UIBitmapButton* stock = w->Button(UIqCashWnd::kStockId);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(stock, nullptr);
  const struct {
    int tab, x, y;
  } places[] = {{0, -100, -100}, {8, UIqCashWnd::kWidth - bar->GetWidth() - 10, 22}, {2, -100, -100}};
  for (const auto& p : places) {
    w->SendMsg(nullptr, WindowMsg::Command, UIqCashWnd::kFirstTabId + p.tab);
    EXPECT_EQ(bar->GetX(), p.x) << p.tab;
    EXPECT_EQ(bar->GetY(), p.y) << p.tab;
    EXPECT_EQ(stock->GetX(), -100) << p.tab;
    EXPECT_EQ(stock->GetY(), -100) << p.tab;
  }
  // Opening on a remembered offers tab places it too.
  m.RemoveAllWindows();
  data.saved = 8;
  w = Shop();
  EXPECT_EQ(w->CartBar()->GetX(), UIqCashWnd::kWidth - w->CartBar()->GetWidth() - 10);
  EXPECT_EQ(w->CartBar()->GetY(), 22);
}

TEST_F(OldCashShopTest, TheSavedRectangleIsCheckedAndFollowed) {
  UIqCashWnd* w = Shop();
  LayoutRecord* record = m.GetLayoutRecord("QCASHWNDINFO");
  ASSERT_NE(record, nullptr);
  record->SetRect(12, 40, 300, 200);
  w->SendMsg(nullptr, WindowMsg::Layout, reinterpret_cast<intptr_t>(record));
  EXPECT_EQ(w->GetX(), 12);
  EXPECT_EQ(w->GetY(), 40);
  // A rectangle off the screen gives way to the default.
  record->SetRect(-5000, -5000, 0, 0);
  w->SendMsg(nullptr, WindowMsg::Layout, reinterpret_cast<intptr_t>(record));
  EXPECT_EQ(w->GetX(), 0);
  EXPECT_EQ(w->GetY(), 30);
  EXPECT_EQ(record->Rect().width, 640);
  EXPECT_EQ(record->Rect().height, 508);
  w->Move(20, 50);
  w->StoreLayout();
  EXPECT_EQ(record->Rect().x, 20);
  EXPECT_EQ(record->Rect().y, 50);
}

TEST_F(OldCashShopTest, BuyingAsksAndSendsTheSharedRequest) {
  Add(0, 501, "Potion", 30);
  Add(0, 12345, "Box", 100);
  UIqCashWnd* w = Shop(1000, 50);
  w->SendMsg(nullptr, WindowMsg::Command, UIqCashWnd::kBuyId);  // an empty cart asks nothing
  Buy(w, 100, 60, 2);
  Buy(w, 100, 166, 1);
  EXPECT_EQ(w->Total(), 160);
  // Refusals: chat lines, nothing sent.
  const struct {
    const char* use;
    const char* line;
  } refusals[] = {{"60", "Short of cash"}};
  for (const auto& r : refusals) {
    w->FreeCashField()->SetText(r.use);
    w->Buy();
    EXPECT_EQ(LastChatLine(), r.line) << r.use;
  }
  EXPECT_TRUE(h.Commands().packets.empty());
  w->FreeCashField()->SetText("50");
  Answer(kAnswerNo);
  w->Buy();
  EXPECT_TRUE(h.Commands().packets.empty());
  Answer(kAnswerYes);
  w->Buy();
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  // struct.pack('<HHHi', 0x0848, 30, 2, 50) + pack('<IIH', 501, 2, 0) + pack('<IIH', 12345, 1, 0)
  EXPECT_EQ(h.Commands().packets[0],
            (Bytes{0x48, 0x08, 0x1E, 0x00, 0x02, 0x00, 0x32, 0x00, 0x00, 0x00, 0xF5, 0x01, 0x00, 0x00, 0x02,
                   0x00, 0x00, 0x00, 0x00, 0x00, 0x39, 0x30, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
  // The answer after the purchase sets the amounts and empties the cart.
  w->SendMsg(nullptr, WindowMsg::Bought, 840, 0);
  EXPECT_EQ(w->Cash(), 840);
  EXPECT_TRUE(w->Cart().empty());
  EXPECT_STREQ(w->FreeCashField()->GetText(), "0");
}

TEST_F(OldCashShopTest, StockQueryAndClose) {
  Add(0, 501, "Potion");
  Add(0, 0x0A0B0C0D, "Box");
  UIqCashWnd* w = Shop();
  w->SendMsg(nullptr, WindowMsg::Command, UIqCashWnd::kStockId);
  // struct.pack('<HII', 0x09C3, 0x01020304, item id) for each shown good
  ASSERT_EQ(h.Commands().packets.size(), 2u);
  EXPECT_EQ(h.Commands().packets[0], (Bytes{0xC3, 0x09, 0x04, 0x03, 0x02, 0x01, 0xF5, 0x01, 0x00, 0x00}));
  EXPECT_EQ(h.Commands().packets[1], (Bytes{0xC3, 0x09, 0x04, 0x03, 0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A}));
  w->SendMsg(nullptr, WindowMsg::Command, UIqCashWnd::kCloseId);
  ASSERT_EQ(h.Commands().packets.size(), 3u);
  EXPECT_EQ(h.Commands().packets[2], (Bytes{0x4A, 0x08}));
}

TEST_F(OldCashShopTest, APurchaseNamesTheTabNumberOfTheGoodsEntry) {
  // Each row: the tab the good is shown on and the tab number its entry
  // carries; the purchase's first entry holds that number at offset 18.
  const struct {
    int tab;
    uint16_t entryTab;
  } cases[] = {{0, 0}, {3, 3}, {8, 5}, {8, 0}};
  for (const auto& c : cases) {
    for (int tab = 0; tab < goods::kTabCount; ++tab) h.State().Shops().CashShopTab(tab)->Clear();
    ITEM_INSTANCE good = goods::MakeGood(700, 40, c.tab, "Good");
    good.extra[3] = c.entryTab;
    good.count = 10;  // the stock of an offer
    h.State().Shops().CashShopTab(c.tab)->Append(good);
    h.Commands().packets.clear();
    UIqCashWnd* w = Shop(1000, 0);
    w->SendMsg(nullptr, WindowMsg::Command, UIqCashWnd::kFirstTabId + c.tab);
    ASSERT_EQ(w->Shown().size(), 1u) << c.tab;
    Buy(w, 100, 60, 2);
    ASSERT_EQ(w->Cart().size(), 1u) << c.tab;
    Answer(kAnswerYes);
    w->Buy();
    ASSERT_EQ(h.Commands().packets.size(), 1u) << c.tab;
    const Bytes& out = h.Commands().packets[0];
    ASSERT_EQ(out.size(), 20u);
    EXPECT_EQ(out[10] | out[11] << 8, 700) << c.tab;
    EXPECT_EQ(out[14] | out[15] << 8, 2) << c.tab;
    EXPECT_EQ(out[18] | out[19] << 8, c.entryTab) << c.tab << "/" << c.entryTab;
    m.RemoveAllWindows();
  }
}

TEST_F(OldCashShopTest, ASearchIsRememberedAsTheSearchTab) {
  Add(0, 501, "Red Potion");
  Add(3, 502, "Blue Potion");
  UIqCashWnd* w = Shop();
  w->SearchField()->SetText("Potion");
  w->SendMsg(nullptr, WindowMsg::Command, UIqCashWnd::kSearchId);
  EXPECT_EQ(w->Tab(), goods::kSearchTab);
  ASSERT_EQ(w->Shown().size(), 2u);
  // As a press of the search tab's button, the tab is written for the next opening.
  EXPECT_EQ(data.savedTabs, std::vector<int>{goods::kSearchTab});
}

// Enter in either field keeps what was typed and hands the focus to the other
// one, as Tab would: the search text stays for the search button, the amount
// of free cash for the purchase.
TEST_F(OldCashShopTest, EnterInTheSearchAndFreeCashFieldsKeepsTheTextAndMovesTheFocusOn) {
  UIqCashWnd* w = Shop();
  CLanguage& language = h.Keyboard().language;
  m.SetFocusEdit(w->SearchField());
  language.ResetInput();
  language.InsertText("Potion");
  m.OnKeyInput(13, 1, true);
  EXPECT_STREQ(w->SearchField()->GetText(), "Potion");
  EXPECT_EQ(m.GetFocusEdit(), w->FreeCashField());
  language.ResetInput();
  language.InsertText("50");
  m.OnKeyInput(13, 1, true);
  EXPECT_STREQ(w->FreeCashField()->GetText(), "50");
  EXPECT_EQ(m.GetFocusEdit(), w->SearchField());
  EXPECT_STREQ(w->SearchField()->GetText(), "Potion");
  // Nothing was searched on the way.
  EXPECT_TRUE(data.savedTabs.empty());
}
