// The cash shop: the cart's rules for adding, limiting and removing goods,
// the exact purchase request, the message formats with 64-bit marks, and the
// shop window's pages, tabs, search, purchase confirmation and banners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "state/cashshop/CashShopGoods.h"
#include "state/shops/ShopsRecord.h"
#include "ui/cashshop/CashShopCart.h"
#include "ui/cashshop/CashShopText.h"
#include "ui/cashshop/UICashShopWnd.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIRadioButtons.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/login/UILoginWindows.h"
#include "ui/manager/WindowId.h"
#include "fakes/ui/cashshop/CashShopWindowDataFakes.h"

namespace {

using cashshop::CartNotice;
using cashshop::CashShopCart;
using uitest::UiTest;
using Bytes = std::vector<uint8_t>;
using Notices = std::vector<CartNotice>;
namespace goods = state::cashshop;

ITEM_INSTANCE Good(uint32_t id, uint32_t price, int tab = 0) { return goods::MakeGood(id, price, tab, "Good"); }
// The stock left and the price vary between cases; the other numbers are fixed because the cart
// checks here do not depend on them.
ITEM_INSTANCE Limited(uint32_t id, uint32_t remaining, uint32_t price = 10) {
  return goods::MakeLimitedGood(id, 50, remaining, price, 0, 0, "Limited");
}

}  // namespace

TEST(CashShopCartTest, AddingFollowsTheCartsLimits) {
  // The goods in before are put in through Add as well, and then good is added with delta. Only
  // the notices of that last call are compared.
  struct Case {
    const char* what;
    std::vector<std::pair<ITEM_INSTANCE, int>> before;
    ITEM_INSTANCE good;
    int delta;
    Notices notices;
    size_t entries;
    int32_t count;  // of the good afterwards (0: not in the cart)
  };
  std::vector<std::pair<ITEM_INSTANCE, int>> eight;
  // Eight different goods fill the cart. A ninth is refused with notice 3312, while more of a good
  // already inside is still accepted.
  for (uint32_t id = 1; id <= 8; ++id) eight.push_back({Good(id, 10), 1});
  const Case cases[] = {
      {"a ninth good", eight, Good(9, 10), 1, {{3312, 0}}, 8, 0},
      {"more of a good in a full cart", eight, Good(8, 10), 2, {}, 8, 3},
      {"over 100 of one good", {{Good(5, 10), 60}}, Good(5, 10), 50, {{1704, 100}}, 1, 100},
      {"a new good over 100 comes in whole", {}, Good(5, 10), 150, {}, 1, 150},
      {"a delta of 0", {{Good(5, 10), 2}}, Good(5, 10), 0, {{3664, 0}}, 1, 2},
      {"minus never below 1", {{Good(5, 10), 1}}, Good(5, 10), -1, {}, 1, 1},
      {"past the remaining stock", {}, Limited(7, 3), 5, {{2524, 3}}, 1, 3},
      {"the stock already in the cart", {{Limited(7, 3), 3}}, Limited(7, 3), 1, {{2524, 3}}, 1, 3},
      {"a sold-out limited good keeps no limit", {}, Limited(7, 0), 2, {}, 1, 2},
  };
  for (const Case& c : cases) {
    CashShopCart cart;
    for (const auto& [good, n] : c.before) cart.Add(good, n);
    // The limit of 100 applies when an entry grows: 60 + 50 = 110 is cut to 100 with notice 1704,
    // but a first add of 150 stays 150. For limited goods the stock left is the bound, so 5 asked
    // of 3 gives 3 with notice 2524.
    EXPECT_EQ(cart.Add(c.good, c.delta), c.notices) << c.what;
    EXPECT_EQ(cart.Entries().size(), c.entries) << c.what;
    const ITEM_INSTANCE* entry = cart.Find(c.good.GetItemId());
    EXPECT_EQ(entry ? entry->count : 0, c.count) << c.what;
  }
}

TEST(CashShopCartTest, TotalsAre64BitAndScrollingStaysWithinTheEntries) {
  CashShopCart cart;
  for (uint32_t id = 1; id <= 8; ++id) cart.Add(Good(id, 0x7FFFFFFF), 100);
  // The sum is 2147483647 * 800 = 1717986917600, far past 32 bits, so neither an entry's product
  // nor the running sum may be held in an int.
  EXPECT_EQ(cart.Total(), int64_t{0x7FFFFFFF} * 800);
  // Eight entries: the view moved one row down for each entry past six.
  EXPECT_EQ(cart.MaxTop(), 2);
  EXPECT_EQ(cart.Top(), 2);
  cart.Scroll(5);
  EXPECT_EQ(cart.Top(), 2);
  cart.Scroll(-3);  // would go above the first row: unchanged
  EXPECT_EQ(cart.Top(), 2);
  // A step of -2 from row 2 lands exactly on row 0 and is taken, whereas the -3 above would have
  // given -1 and was dropped whole instead of being cut to 0.
  cart.Scroll(-2);
  EXPECT_EQ(cart.Top(), 0);
  EXPECT_TRUE(cart.Remove(3));
  EXPECT_FALSE(cart.Remove(3));
  EXPECT_EQ(cart.Entries().size(), 7u);
  // Index 2 held good 3 before the removal and holds good 4 now, so an index kept across Remove
  // may name another good.
  EXPECT_EQ(cart.Entries()[2].GetItemId(), 4);  // later entries move up
}

TEST(CashShopCartTest, ThePurchaseRequestHasItsExactBytes) {
  CashShopCart cart;
  cart.Add(Good(501, 30, 0), 3);
  // Tab 8 is written as 0xFFFF in the entry's last field, while tab 0 above goes out as 0. With
  // two entries of ten bytes after a ten-byte head, the length field is 30.
  cart.Add(Good(12345, 7, 8), 100);
  // struct.pack('<HHHi', 0x0848, 30, 2, 50) + pack('<IIH', 501, 3, 0) + pack('<IIH', 12345, 100, 0xFFFF)
  const Bytes expected = {0x48, 0x08, 0x1E, 0x00, 0x02, 0x00, 0x32, 0x00, 0x00, 0x00, 0xF5, 0x01, 0x00, 0x00, 0x03,
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x39, 0x30, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0xFF, 0xFF};
  EXPECT_EQ(cashshop::PurchaseRequest(cart.Entries(), 50), expected);
  // An empty cart gives no bytes at all, not a head with a count of zero.
  EXPECT_TRUE(cashshop::PurchaseRequest({}, 50).empty());
}

// The format is filled in only if its number fields match the values in count and it holds no
// other kind of field. Otherwise it comes back unchanged, as with %s, %n, or one value for two
// fields. Even a plain %d takes a 64-bit value, and a width such as %5d pads 42 with three spaces.
TEST(CashShopTextTest, FormatsNumbersOnlyWhereTheFormatAsksForThem) {
  const struct {
    const char* format;
    std::initializer_list<int64_t> values;
    const char* out;
  } cases[] = {
      {"%d C", {5000000000}, "5000000000 C"},
      {"%I64u Zeny", {4294967296}, "4294967296 Zeny"},
      {"%I64d / %5d", {-3, 42}, "-3 /    42"},
      {"100%% of %d", {7}, "100% of 7"},
      {"%s costs %d", {1, 2}, "%s costs %d"},
      {"%d and %d", {1}, "%d and %d"},
      {"%d", {1, 2}, "%d"},
      {"%n", {1}, "%n"},
  };
  for (const auto& c : cases) EXPECT_EQ(cashshop::FormatNumbers(c.format, c.values), c.out) << c.format;
}

namespace {

// Stands in for the window's outside data: tests set what it returns (saved, held, banners) and
// read back what the window asked for (savedTabs, opened, drags).
class FakeShopData : public FakeCashShopWindowData {
 public:
  state::ShopsRecord* Shops() override { return shops; }
  int SavedTab() override { return saved; }
  void SaveTab(int tab) override { savedTabs.push_back(tab); }
  bool OpenPage(const std::string& address) override {
    opened.push_back(address);
    return true;
  }
  std::vector<CashShopBanner> LoadBanners() override { return banners; }
  // The window sees whatever held contains at the moment it asks, so a test fills it before
  // sending TakeHeld or a drop.
  ui::HeldItemFacts Held() override { return held; }
  void BeginDrag(int kind, const ITEM_INSTANCE& item) override { drags.push_back({kind, item.count}); }
  ui::HeldItemFacts held;
  std::vector<std::pair<int, int32_t>> drags;
  state::ShopsRecord* shops = nullptr;
  int saved = 0;
  std::vector<int> savedTabs;
  std::vector<std::string> opened;
  std::vector<CashShopBanner> banners;
};

class CashShopWindowTest : public UiTest {
 protected:
  void SetUp() override {
    uiharness::RegisterHarnessWindows(m);
    uiharness::LoadSceneMessages(h.State().MsgStrings(),
                                 {{1069, "Nothing found"}, {1254, "Short of cash"}, {1860, "Too much free cash"},
                                  {3771, "Buy for %d?"}, {3772, "Buy for %d and %d free?"},
                                  {3301, "https://cash.example/charge"}, {3302, "Item search"}});
    // The fake and the fixture share one shops record, so goods appended through the state are the
    // ones the window lists.
    data.shops = &h.State().Shops();
    // Each tab starts empty, so page and cell counts come only from the goods a test adds.
    for (int tab = 0; tab < goods::kTabCount; ++tab) h.State().Shops().CashShopTab(tab)->Clear();
  }
  // The shop window refers to the data member, which is destroyed before the base fixture, so the
  // windows have to go first.
  void TearDown() override { m.RemoveAllWindows(); }
  void Add(int tab, uint32_t id, const std::string& name, uint32_t price = 10) {
    h.State().Shops().CashShopTab(tab)->Append(goods::MakeGood(id, price, tab, name));
  }
  UICashShopWnd* Open() {
    auto* w = uiharness::Place(m, new UICashShopWnd(data), 0, 0, UICashShopWnd::kWidth, UICashShopWnd::kHeight);
    // The opening message brings the balances, 1000 and 200, against which Buy later checks the
    // cart. Goods for the first page are added before this call; later ones show once their tab is
    // selected.
    w->SendMsg(nullptr, WindowMsg::ShopOpened, 1000, 200);
    return w;
  }
  int ShownCells(const UICashShopWnd& w) const {
    int n = 0;
    // The cells outlive a page change and unused ones are merely hidden, so the shown ones are
    // counted instead of taking the size of the list.
    for (const UICashShopItemCell* cell : w.Cells()) n += cell->IsShown() ? 1 : 0;
    return n;
  }
  // Answers the next question with the button.
  void Answer(int answer) {
    // Has to be called before the action that asks, because the steps run while the box is open.
    // The answer is captured by value since Answer has returned by then.
    h.Script([answer](uitest::UiHarness& harness) {
      auto* box = dynamic_cast<uiharness::HarnessMessageBox*>(harness.Mgr().CurrentMessageBox());
      if (!box) return;
      int x = 0, y = 0;
      box->ButtonCentre(answer, &x, &y);
      harness.MoveTo(x, y);
      harness.PressLeft();
    });
    // The release is a step of its own after the press, so the button gets a full click. If no box
    // came up, the first step presses nothing.
    h.Script([](uitest::UiHarness& harness) { harness.ReleaseLeft(); });
  }
  FakeShopData data;
};

}  // namespace

TEST_F(CashShopWindowTest, PagesHoldNineGoodsOrSixTallOnTheLimitedTab) {
  // Ten goods at nine a page leave one for the second page; the seven limited goods at six a page
  // also make two pages.
  for (uint32_t id = 1; id <= 10; ++id) Add(0, id, "Potion " + std::to_string(id));
  for (uint32_t id = 20; id <= 26; ++id)  // the first one sold out
    h.State().Shops().CashShopTab(9)->Append(goods::MakeLimitedGood(id, 5, id == 20 ? 0 : 2, 10, 0, 0, "Box"));
  UICashShopWnd* w = Open();
  EXPECT_EQ(w->PageCount(), 2);
  EXPECT_EQ(ShownCells(*w), 9);
  w->SendMsg(nullptr, WindowMsg::Command, UICashShopWnd::kNextPageId);
  EXPECT_EQ(ShownCells(*w), 1);
  w->SendMsg(nullptr, WindowMsg::Command, UICashShopWnd::kNextPageId);
  EXPECT_EQ(w->Page(), 1);  // not past the last page
  // All tabs send the same id, so the sender is what tells the window which one was pressed.
  w->SendMsg(w->TabButton(9), WindowMsg::Command, UICashShopWnd::kTabId);
  EXPECT_EQ(w->CurrentTab(), 9);
  EXPECT_EQ(w->PageSize(), 6);
  EXPECT_EQ(w->PageCount(), 2);
  EXPECT_EQ(ShownCells(*w), 6);
  EXPECT_EQ(w->Cells()[3]->GetHeight(), UICashShopItemCell::kTallHeight);
  // Index 3 opens the second row, so there are three cells in a row, and a tall row lies 107 below
  // the one before it.
  EXPECT_EQ(w->Cells()[3]->GetY(), 192 + 107);  // the second row of tall cells
  // A sold-out good shows the disabled button; the cell shows a good to buy again on another tab.
  EXPECT_TRUE(w->Cells()[0]->SoldOutButton()->IsShown());
  EXPECT_FALSE(w->Cells()[0]->BuyButton()->IsShown());
  EXPECT_TRUE(w->Cells()[1]->BuyButton()->IsShown());
  w->SendMsg(w->TabButton(0), WindowMsg::Command, UICashShopWnd::kTabId);
  // Cell 0 is the same object that showed the sold-out good, so filling a cell has to set both
  // buttons, not just the one it needs.
  EXPECT_TRUE(w->Cells()[0]->BuyButton()->IsShown());
  EXPECT_FALSE(w->Cells()[0]->SoldOutButton()->IsShown());
}

TEST_F(CashShopWindowTest, ADisabledTabIsNotShownButEveryClickIsRemembered) {
  Add(0, 1, "Potion");
  data.saved = 2;
  UICashShopWnd* w = Open();
  EXPECT_EQ(w->CurrentTab(), 2);  // the remembered tab, through the normal selection
  EXPECT_TRUE(w->TabButton(2)->Checked());
  EXPECT_FALSE(w->TabButton(0)->Checked());
  // Opening went through the normal selection and may have saved a tab already; clearing the list
  // leaves just the two clicks.
  data.savedTabs.clear();
  w->SendMsg(w->TabButton(4), WindowMsg::Command, UICashShopWnd::kTabId);
  EXPECT_EQ(w->CurrentTab(), 2);
  w->SendMsg(w->TabButton(0), WindowMsg::Command, UICashShopWnd::kTabId);
  EXPECT_EQ(w->CurrentTab(), 0);
  // What is saved is the tab shown after the click, not the one clicked: pressing tab 4 leaves tab
  // 2 current and saves 2, then pressing tab 0 saves 0.
  EXPECT_EQ(data.savedTabs, (std::vector<int>{2, 0}));
  EXPECT_EQ(w->Shown().size(), 1u);
  EXPECT_TRUE(w->RefreshButton()->IsDisabled());  // only the limited tab refreshes
}

TEST_F(CashShopWindowTest, ASearchListsEachItemOnceAndKeepsThePageSize) {
  Add(0, 1, "Red Potion");
  Add(1, 1, "Red Potion");
  Add(2, 2, "Blue Potion");
  Add(7, 3, "red herring");
  Add(9, 4, "Red Potion box");  // the limited tab is not searched
  UICashShopWnd* w = Open();
  w->SearchField()->SetText("Red");
  w->SendMsg(nullptr, WindowMsg::Command, UICashShopWnd::kSearchId);
  EXPECT_EQ(w->CurrentTab(), goods::kSearchTab);
  // Item 1 sits on two tabs but is listed once. The match is case-sensitive, so "red herring"
  // stays out.
  ASSERT_EQ(w->Shown().size(), 1u);
  EXPECT_EQ(w->Shown()[0].GetItemId(), 1);
  EXPECT_FALSE(w->TabButton(0)->Checked());
}

TEST_F(CashShopWindowTest, BuyingAsksFirstAndSendsTheCartOnlyOnYes) {
  Add(0, 501, "Potion", 300);
  UICashShopWnd* w = Open();
  w->Cells()[0]->SendMsg(nullptr, WindowMsg::Command, UICashShopItemCell::kBuyId);
  w->Cells()[0]->SendMsg(nullptr, WindowMsg::Command, UICashShopItemCell::kBuyId);
  // Two presses on the same cell raise one entry's count to 2, so the total is 2 * 300 = 600.
  EXPECT_EQ(w->CartTotal(), 600);
  Answer(kAnswerNo);
  w->Buy();
  // Refusing keeps the cart as it was: the next Buy still sends two of good 501 without adding
  // them again.
  EXPECT_TRUE(h.Commands().packets.empty());
  w->FreeCashField()->SetText("100");
  Answer(kAnswerYes);
  w->Buy();
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  // struct.pack('<HHHi', 0x0848, 20, 1, 100) + pack('<IIH', 501, 2, 0)
  EXPECT_EQ(h.Commands().packets[0], (Bytes{0x48, 0x08, 0x14, 0x00, 0x01, 0x00, 0x64, 0x00, 0x00, 0x00, 0xF5, 0x01,
                                            0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00}));
  // More free cash than the total, or not enough cash: a box and nothing sent.
  const struct {
    const char* use;
    const char* box;
  } refusals[] = {{"1000", "Too much free cash"}, {"0", "Short of cash"}};
  for (const auto& r : refusals) {
    // The second round lowers the balance to 100, less than the price of a single Potion. The text
    // is wrapped in a string because comparing two char pointers would compare addresses.
    if (std::string(r.use) == "0") w->SendMsg(nullptr, WindowMsg::Balances, 100, 0);
    // Each round adds a good, so there is at least 300 to pay whatever the earlier purchase left
    // in the cart.
    w->CartWindow()->Add(goods::MakeGood(501, 300, 0, "Potion"), 1);
    w->FreeCashField()->SetText(r.use);
    std::string shown;
    // The text is copied out while the box still exists, and Enter then closes it. The capture by
    // reference holds because the script runs inside the Buy call below.
    h.Script([&shown](uitest::UiHarness& harness) {
      if (auto* box = dynamic_cast<uiharness::HarnessMessageBox*>(harness.Mgr().CurrentMessageBox()))
        shown = box->Spec().text;
      harness.KeyDown(13);
    });
    w->Buy();
    EXPECT_EQ(shown, r.box);
    // The one packet is the earlier purchase, so the total stays at 1 in both rounds.
    EXPECT_EQ(h.Commands().packets.size(), 1u) << r.use;
  }
}

// Goods are dragged from a cell into the cart (the count settled by the
// count window) and rows back out of it; a limited good never goes in past
// what is left of it.
TEST_F(CashShopWindowTest, GoodsAreDraggedIntoTheCartAndBackOut) {
  Add(0, 501, "Potion", 300);
  UICashShopWnd* w = Open();
  w->Cells()[0]->OnLBtnDown(40, 60);
  // The press alone starts the drag; no mouse movement is needed.
  ASSERT_EQ(data.drags.size(), 1u);
  EXPECT_EQ(data.drags[0], (std::pair{UICashShopWnd::kCellKind, int32_t{1}})) << "one of the good";
  data.held = {UICashShopWnd::kCellKind, -1, 3, 0, 1, "501"};
  // One message serves both directions, and the kind of the held item decides: a cell's good goes
  // into the cart, a cart row's good comes out of it.
  w->SendMsg(nullptr, WindowMsg::TakeHeld);
  ASSERT_NE(w->CartWindow()->Cart().Find(501), nullptr);
  EXPECT_EQ(w->CartWindow()->Cart().Find(501)->count, 3);
  EXPECT_EQ(w->CartTotal(), 900);
  // The row's body drags the whole count; dropped back on the shop one by one, then the rest.
  w->CartWindow()->OnDraw();
  w->CartWindow()->Row(0)->OnLBtnDown(20, 20);
  ASSERT_EQ(data.drags.size(), 2u);
  EXPECT_EQ(data.drags[1], (std::pair{UICashShopWnd::kCartKind, int32_t{3}}));
  data.held = {UICashShopWnd::kCartKind, -1, 1, 0, 1, "501"};
  w->OnDropObject(100, 200, 0);
  // A drop on the shop takes out just the held count, 3 - 1 = 2, not the whole entry.
  EXPECT_EQ(w->CartWindow()->Cart().Find(501)->count, 2);
  data.held.count = 2;
  w->SendMsg(nullptr, WindowMsg::TakeHeld);
  // Taking out the last two removes the entry itself, unlike the minus button, which stops at 1.
  EXPECT_EQ(w->CartWindow()->Cart().Find(501), nullptr);
  // A limited good with two left: five asked for, two go in.
  h.State().Shops().CashShopTab(9)->Append(goods::MakeLimitedGood(600, 5, 2, 10, 0, 0, "Box"));
  w->SendMsg(w->TabButton(9), WindowMsg::Command, UICashShopWnd::kTabId);
  data.held = {UICashShopWnd::kCellKind, -1, 5, 0, 1, "600"};
  w->SendMsg(nullptr, WindowMsg::TakeHeld);
  ASSERT_NE(w->CartWindow()->Cart().Find(600), nullptr);
  // The stock left bounds a drop as it does a direct add, so the count of 2 is the good's
  // remaining number and not the 5 held.
  EXPECT_EQ(w->CartWindow()->Cart().Find(600)->count, 2);
}

TEST_F(CashShopWindowTest, BannersTurnEveryFiveSecondsAndOpenTheirLinks) {
  data.banners = {{"ad1.bmp", "https://shop.example/1"}, {"ad2.bmp", "file:///etc/passwd"}};
  UICashShopWnd* w = Open();
  w->SendMsg(nullptr, WindowMsg::SetupRecord);
  UICashShopBannerWnd* banner = w->Banner();
  ASSERT_EQ(banner->Dots().size(), 2u);
  const uint32_t start = h.Clock().TickMs();
  // Exactly 5000 ms is not enough; the banner turns at 5001. The interval then counts from that
  // turn, so start + 10002 is again 5001 later and the second of two banners wraps to the first.
  banner->Step(start + 5000);
  EXPECT_EQ(banner->Current(), 0u);
  banner->Step(start + 5001);
  EXPECT_EQ(banner->Current(), 1u);
  EXPECT_TRUE(banner->Dots()[1]->Checked());
  banner->Step(start + 10002);
  EXPECT_EQ(banner->Current(), 0u);
  banner->OnLBtnUp(10, 10);
  // The release opens the link of the banner shown at that moment, which is the first one again
  // after the wrap.
  EXPECT_EQ(data.opened, std::vector<std::string>{"https://shop.example/1"});
  w->SendMsg(nullptr, WindowMsg::Command, UICashShopWnd::kChargeId);
  // The charge button takes its address from message 3301, not from a banner.
  EXPECT_EQ(data.opened.back(), "https://cash.example/charge");
}

namespace {

// The cart's rows are its children: their buttons take real clicks, a
// double click or the close button takes an entry out, plus and minus
// change the count (never below 1), the bar follows the entries, and right
// releases on a row's or a cell's picture describe the good.
TEST_F(CashShopWindowTest, TheCartsRowsAreControlsAndItsBarFollowsTheEntries) {
  auto square = [](int w, int h) {
    return std::make_shared<uiharness::SyntheticBitmap>(w, h, [](int, int) { return 0xFF808080u; });
  };
  for (const char* name : {"btn_close.bmp", "btn_plus_normal.bmp", "btn_plus_over.bmp", "btn_plus_press.bmp",
                           "btn_minus_normal.bmp", "btn_minus_over.bmp", "btn_minus_press.bmp"})
    h.Resources().bitmaps[std::string("유저인터페이스\\cashshop\\") + name] = square(9, 8);
  for (uint32_t id = 501; id <= 508; ++id) Add(0, id, "Good " + std::to_string(id), 100);
  UICashShopWnd* w = Open();
  UICashShopCartWnd* cart = w->CartWindow();
  for (uint32_t id = 501; id <= 508; ++id) cart->Add(goods::MakeGood(id, 100, 0, "Good"), 1);
  h.Frame();
  // Eight entries in six rows: the view follows the last one added.
  ASSERT_EQ(cart->Cart().Top(), 2);
  // With the view at 2, row 0 shows the entry at index 2, which is 503. The bar's range is the
  // entries past the six rows: 8 - 6 = 2.
  EXPECT_EQ(cart->Row(0)->Entry().GetItemId(), 503);
  EXPECT_TRUE(cart->Row(5)->IsShown());
  EXPECT_EQ(cart->ScrollBar()->range, 2);
  EXPECT_EQ(cart->ScrollBar()->GetPos(), 2);
  EXPECT_EQ(cart->ScrollBar()->GetX(), cart->GetWidth() - UICashShopCartWnd::kBarWidth);
  // A wheel notch over a row scrolls the cart one row.
  cart->Row(0)->OnWheel(1);
  // The frame lets the rows and the bar catch up with the new top before they are read.
  h.Frame();
  EXPECT_EQ(cart->Cart().Top(), 1);
  EXPECT_EQ(cart->ScrollBar()->GetPos(), 1);
  EXPECT_EQ(cart->Row(0)->Entry().GetItemId(), 502);
  auto click = [&](int row, int id) {
    UIWindow* button = cart->Row(row)->Button(id);
    // A failed ASSERT leaves only this lambda, so the test would go on with its next step.
    ASSERT_NE(button, nullptr) << id;
    int ax = 0, ay = 0;
    button->GetAbsolutePos(&ax, &ay);
    // Three pixels in from the corner falls inside the 9 x 8 button picture. The position is asked
    // for anew on each click.
    h.Click(ax + 3, ay + 3);
    h.Frames(2);
  };
  // The steps follow one entry, so their order matters: 502 goes from 1 to 2, back to 1, stays at
  // 1, and is then closed.
  const struct {
    const char* what;
    int button;
    int32_t count;  // of 502 afterwards (0: gone)
  } steps[] = {{"plus", UICashShopCartRow::kPlusId, 2},
               {"minus", UICashShopCartRow::kMinusId, 1},
               {"minus at 1", UICashShopCartRow::kMinusId, 1},
               {"close", UICashShopCartRow::kCloseId, 0}};
  for (const auto& step : steps) {
    click(0, step.button);
    const ITEM_INSTANCE* entry = cart->Cart().Find(502);
    EXPECT_EQ(entry ? entry->count : 0, step.count) << step.what;
  }
  // Seven goods at 100 each are left, and seven entries in six rows leave one step for the bar.
  EXPECT_EQ(w->CartTotal(), 700);
  EXPECT_EQ(cart->ScrollBar()->range, 1);
  // A double click on a row takes its entry out.
  const int32_t doubled = cart->Row(1)->Entry().GetItemId();
  cart->Row(1)->OnLBtnDblClk(20, 20);
  // The id was read before the double click, because afterwards the same row may show the entry
  // that moved up.
  EXPECT_EQ(cart->Cart().Find(doubled), nullptr);

  Row(WindowId::ItemCollection);
  auto* info = dynamic_cast<uiharness::ProbeWindow*>(m.MakeWindow(WindowId::ItemCollection));
  ASSERT_NE(info, nullptr);
  std::vector<int32_t> shown;
  // The item arrives as a pointer packed into the first argument, so its id is copied out at once
  // and the pointer is not kept.
  info->onMessage = [&](uiharness::ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t) -> intptr_t {
    if (message == WindowMsg::ShowItem && a1) shown.push_back(reinterpret_cast<const ITEM_INSTANCE*>(a1)->GetItemId());
    return 0;
  };
  h.Frame();
  // Read after the frame, since the removal has shifted which entry row 0 shows.
  const int32_t first = cart->Row(0)->Entry().GetItemId();
  cart->Row(0)->OnRBtnUp(10, 20);   // the picture
  cart->Row(0)->OnRBtnUp(100, 20);  // the name: nothing
  w->Cells()[0]->OnRBtnUp(20, 40);  // the cell's picture
  w->Cells()[0]->OnRBtnUp(120, 40); // beside it: nothing
  // Exactly two ids, in click order: the releases on the name and beside the cell's picture add
  // nothing. The shop's first cell still shows 501, as the cart's changes do not touch the shop's
  // goods.
  EXPECT_EQ(shown, (std::vector<int32_t>{first, 501}));
}

}  // namespace
