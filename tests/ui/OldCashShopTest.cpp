// The older cash shop (window 184): tabs and pages from the client state's
// lists (the remembered tab clamped, tab 8 without its own marked entries),
// goods carried into the cart and out of it, the purchase after the
// confirmation (the request shared with the newer shop), and the requests of
// the close and stock buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "state/cashshop/CashShopGoods.h"
#include "state/shops/ShopsRecord.h"
#include "ui/cashshop/UIqCashWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/dialogs/UIMessageBox.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;
namespace goods = state::cashshop;

class FakeShopData : public CashShopWindowData {
 public:
  state::ShopsRecord* Shops() override { return shops; }
  int SavedTab() override { return saved; }
  void SaveTab(int tab) override { savedTabs.push_back(tab); }
  uint32_t AccountId() override { return 0x01020304; }
  state::ShopsRecord* shops = nullptr;
  int saved = 0;
  std::vector<int> savedTabs;
};

class OldCashShopTest : public UiTest {
 protected:
  void SetUp() override {
    uiharness::RegisterHarnessWindows(m);
    uiharness::LoadSceneMessages(h.State().MsgStrings(), {{1069, "Nothing found"},
                                                          {1254, "Short of cash"},
                                                          {1860, "Too much free cash"},
                                                          {3771, "Buy for %d?"},
                                                          {3772, "Buy for %d and %d free?"}});
    data.shops = &h.State().Shops();
    for (int tab = 0; tab < goods::kTabCount; ++tab) h.State().Shops().CashShopTab(tab)->Clear();
  }
  void TearDown() override { m.RemoveAllWindows(); }
  void Add(int tab, uint32_t id, const std::string& name, uint32_t price = 10) {
    h.State().Shops().CashShopTab(tab)->Append(goods::MakeGood(id, price, tab, name));
  }
  UIqCashWnd* Open(int32_t cash = 1000, int32_t free = 200) {
    auto* w = uiharness::Place(m, new UIqCashWnd(data), 0, 0, UIqCashWnd::kWidth, UIqCashWnd::kHeight);
    w->SendMsg(nullptr, UIqCashWnd::kMsgOpen, cash, free);
    return w;
  }
  // Carries the entry under (x0, y0) to (x1, y1) within the window.
  static void Carry(UIqCashWnd* w, int x0, int y0, int x1, int y1) {
    w->OnLBtnDown(x0, y0);
    w->OnLBtnUp(x1, y1);
  }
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
  std::string LastChatLine() const {
    const auto& lines = m.RecentChatLines();
    return lines.empty() ? std::string() : lines.back().text;
  }
  FakeShopData data;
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
    UIqCashWnd* w = Open();
    EXPECT_EQ(w->Tab(), c.tab) << c.saved;
    EXPECT_EQ(w->PageCount(), c.pages) << c.saved;
    EXPECT_EQ(w->Page(), 1);
    m.RemoveAllWindows();
  }
  data.saved = 0;
  UIqCashWnd* w = Open();
  for (int press : {UIqCashWnd::kNextPageId, UIqCashWnd::kNextPageId}) w->SendMsg(nullptr, 6, press);
  EXPECT_EQ(w->Page(), 2);  // not past the last page
  w->SendMsg(nullptr, 6, UIqCashWnd::kFirstPageId);
  EXPECT_EQ(w->Page(), 1);
  // The page shows entries 0-3 in the left column and 4-7 in the right one.
  EXPECT_EQ(w->HitTest(100, 60), 0);
  EXPECT_EQ(w->HitTest(300, 60 + 106 * 3), 7);
  EXPECT_EQ(w->HitTest(30, 60), UIqCashWnd::kNoHit);
  w->SendMsg(nullptr, 6, UIqCashWnd::kLastPageId);
  EXPECT_EQ(w->HitTest(100, 60), 8);
  EXPECT_EQ(w->HitTest(100, 60 + 106), UIqCashWnd::kNoHit);
  // Tab 8 leaves out the entries its list marks as its own; every click is remembered.
  Add(8, 30, "Offer");
  ITEM_INSTANCE other = goods::MakeGood(31, 10, 8, "Offer elsewhere");
  other.extra[3] = 2;
  h.State().Shops().CashShopTab(8)->Append(other);
  w->SendMsg(nullptr, 6, UIqCashWnd::kFirstTabId + 8);
  ASSERT_EQ(w->Shown().size(), 1u);
  EXPECT_EQ(w->Shown()[0].GetItemId(), 31);
  EXPECT_EQ(data.savedTabs, std::vector<int>{8});
}

TEST_F(OldCashShopTest, GoodsAreCarriedIntoTheCartAndOut) {
  for (uint32_t id = 1; id <= 9; ++id) Add(id <= 8 ? 0 : 1, id, "Good " + std::to_string(id), 100 * id);
  UIqCashWnd* w = Open();
  Carry(w, 100, 60, 500, 60);  // good 1 into the cart
  Carry(w, 100, 60, 500, 300);
  ASSERT_EQ(w->Cart().size(), 1u);
  EXPECT_EQ(w->Cart()[0].count, 2);
  EXPECT_EQ(w->Total(), 200);
  Carry(w, 100, 60, 200, 60);  // dropped on the grid: nothing
  EXPECT_EQ(w->Total(), 200);
  // Eight different goods at most.
  for (int i = 1; i < 8; ++i) Carry(w, i < 4 ? 100 : 300, 60 + 106 * (i % 4), 500, 60);
  EXPECT_EQ(w->Cart().size(), 8u);
  EXPECT_EQ(w->FirstCartRow(), 5);  // the last rows shown
  w->SendMsg(nullptr, 6, UIqCashWnd::kFirstTabId + 1);
  Carry(w, 100, 60, 500, 60);
  EXPECT_EQ(w->Cart().size(), 8u);
  EXPECT_EQ(w->Total(), 200 + 200 + 300 + 400 + 500 + 600 + 700 + 800);
  // A cart row carried back to the grid gives one back; a double click the whole row.
  w->SendMsg(nullptr, UIqCashWnd::kMsgCartUp);
  for (int i = 0; i < 5; ++i) w->SendMsg(nullptr, UIqCashWnd::kMsgCartUp);
  EXPECT_EQ(w->FirstCartRow(), 0);
  Carry(w, 500, 60, 100, 60);
  EXPECT_EQ(w->Cart()[0].count, 1);
  w->OnLBtnDblClk(500, 60);
  EXPECT_EQ(w->Cart().size(), 7u);
  EXPECT_EQ(w->Total(), 200 + 300 + 400 + 500 + 600 + 700 + 800);
  w->SendMsg(nullptr, 6, UIqCashWnd::kEmptyCartId);
  EXPECT_TRUE(w->Cart().empty());
  EXPECT_EQ(w->Total(), 0);
}

TEST_F(OldCashShopTest, BuyingAsksAndSendsTheSharedRequest) {
  Add(0, 501, "Potion", 30);
  Add(0, 12345, "Box", 100);
  UIqCashWnd* w = Open(1000, 50);
  w->SendMsg(nullptr, 6, UIqCashWnd::kBuyId);  // an empty cart asks nothing
  Carry(w, 100, 60, 500, 60);
  Carry(w, 100, 60, 500, 60);
  Carry(w, 100, 166, 500, 60);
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
  w->SendMsg(nullptr, UIqCashWnd::kMsgBought, 840, 0);
  EXPECT_EQ(w->Cash(), 840);
  EXPECT_TRUE(w->Cart().empty());
  EXPECT_STREQ(w->FreeCashField()->GetText(), "0");
}

TEST_F(OldCashShopTest, StockQueryAndClose) {
  Add(0, 501, "Potion");
  Add(0, 0x0A0B0C0D, "Box");
  UIqCashWnd* w = Open();
  w->SendMsg(nullptr, 6, UIqCashWnd::kStockId);
  // struct.pack('<HII', 0x09C3, 0x01020304, item id) for each shown good
  ASSERT_EQ(h.Commands().packets.size(), 2u);
  EXPECT_EQ(h.Commands().packets[0], (Bytes{0xC3, 0x09, 0x04, 0x03, 0x02, 0x01, 0xF5, 0x01, 0x00, 0x00}));
  EXPECT_EQ(h.Commands().packets[1], (Bytes{0xC3, 0x09, 0x04, 0x03, 0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A}));
  w->SendMsg(nullptr, 6, UIqCashWnd::kCloseId);
  ASSERT_EQ(h.Commands().packets.size(), 3u);
  EXPECT_EQ(h.Commands().packets[2], (Bytes{0x4A, 0x08}));
}
