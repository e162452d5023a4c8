// The para shop: a pick is limited by the stock (reduced, with 2531), by
// 30000 of one item, by money and by weight summed in 64 bits; equipment is
// picked once per key, and goods of the newer list stay apart by inventory
// index; taking a pick back restores the stock. The windows: buy asks for the
// packet of the first pick's key, the result lists the bought items with
// their total.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "3dlib/text/DC.h"
#include "UiFixture.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/shops/ShopsRecord.h"
#include "ui/controls/UIStatics.h"
#include "ui/parashop/ParaShopPicks.h"
#include "ui/parashop/UIParaShopWnds.h"
#include "fakes/ui/items/UINpcTradeWndsFakes.h"

namespace {

using uitest::UiTest;
namespace para = ui::para_shop;

constexpr int32_t kPotion = 501, kSword = 1101;

// A goods entry: the older list's (keyed by id text, index -1) or the newer
// list's (keyed by its inventory index).
ITEM_INSTANCE Goods(int32_t id, int32_t type, int32_t price, int32_t stock, int16_t weight, int32_t index = -1) {
  ITEM_INSTANCE item;
  item.SetItemId(id);
  item.type = type;
  item.price = item.secondPrice = price;
  item.count = stock;
  item.weight = weight;
  item.index = index;
  item.hasIndex = index > 0 ? 1 : 0;
  item.identified = 1;
  return item;
}

const para::Means kRich{INT32_MAX, 0, 100000};

class ParaShopPicksTest : public ::testing::Test {
 protected:
  para::Pick Add(const ITEM_INSTANCE& goods, int32_t held, int32_t requested, const para::Means& means = kRich) {
    return para::AddPick(shops, goods, held, requested, means);
  }
  int32_t Stock(const ITEM_INSTANCE& goods) {
    const ITEM_INSTANCE* entry = para::FindKeyed(shops.npcShopItems, goods);
    return entry ? entry->count : INT32_MIN;  // INT32_MIN: gone from the goods
  }
  int32_t Picked(const ITEM_INSTANCE& goods) {
    const ITEM_INSTANCE* entry = para::FindKeyed(shops.npcPurchaseItems, goods);
    return entry ? entry->count : 0;
  }
  state::ShopsRecord shops;
};

}  // namespace

TEST_F(ParaShopPicksTest, StockLimitsThePickAndComesBackWhenTakenBack) {
  const ITEM_INSTANCE potion = Goods(kPotion, 0, 50, 5, 7);
  const ITEM_INSTANCE unlimited = Goods(kPotion + 1, 0, 50, -1, 7);
  shops.npcShopItems.Append(potion);
  shops.npcShopItems.Append(unlimited);
  const para::Pick pick = Add(potion, 8, 8);
  EXPECT_EQ(pick.added, 5);
  EXPECT_EQ(pick.messages, std::vector<int>{para::kMsgOverStock});
  EXPECT_EQ(Stock(potion), INT32_MIN);
  para::TakeBack(shops, potion, 5);
  EXPECT_EQ(Stock(potion), 5);
  EXPECT_EQ(Picked(potion), 0);
  // Without limit the stock never changes.
  EXPECT_EQ(Add(unlimited, 40, 40).added, 40);
  EXPECT_EQ(Stock(unlimited), -1);
  para::TakeBack(shops, unlimited, 10);
  EXPECT_EQ(Stock(unlimited), -1);
  EXPECT_EQ(Picked(unlimited), 30);
}

TEST_F(ParaShopPicksTest, EquipmentIsPickedOncePerKey) {
  const ITEM_INSTANCE soldOut = Goods(kSword, 5, 1000, 0, 80);  // older list, stock 0
  const ITEM_INSTANCE atNine = Goods(kSword + 1, 5, 1000, 3, 80, 9), atTen = Goods(kSword + 1, 5, 1000, 3, 80, 10);
  for (const ITEM_INSTANCE& g : {soldOut, atNine, atTen}) shops.npcShopItems.Append(g);
  // A direct drop (requested 0) is not compared with the stock.
  EXPECT_EQ(Add(soldOut, 1, 0).added, 1);
  EXPECT_EQ(Stock(soldOut), INT32_MIN);
  EXPECT_EQ(Add(atNine, 1, 0).added, 1);
  EXPECT_EQ(Add(atNine, 1, 0).messages, std::vector<int>{para::kMsgOneEquipment});
  EXPECT_EQ(Add(atTen, 1, 0).added, 1);
  // The same item id at two indexes stays two picks.
  EXPECT_EQ(shops.npcPurchaseItems.Count(), 3);
  EXPECT_EQ(Stock(atNine), 2);
  EXPECT_EQ(Stock(atTen), 2);
}

TEST_F(ParaShopPicksTest, MoneyWeightAndTheSameItemLimitAreCheckedIn64Bits) {
  struct Case {
    const char* what;
    int32_t price, held;
    int16_t weight;
    para::Means means;
    int32_t added;
    std::vector<int> messages;
  } cases[] = {
      {"fits", 100, 6, 10, {10000, 900, 1000}, 6, {}},
      {"too heavy: 950 + 6 x 10", 100, 6, 10, {10000, 950, 1000}, 0, {para::kMsgTooHeavy}},
      {"not enough money", 100, 6, 10, {599, 0, 1000}, 0, {para::kMsgNoMoney}},
      // 2 x 1,500,000,000 wraps in 32 bits.
      {"a total past 32 bits", 1500000000, 2, 0, {INT32_MAX, 0, 1000}, 0, {para::kMsgNoMoney}},
      // 2 x 60000 wraps in 16 bits to 54464.
      {"a weight past 16 bits", 1, 2, -5536, {1000, 0, 100000}, 0, {para::kMsgTooHeavy}},
      {"30000 of one item", 1, 30001, 0, {INT32_MAX, 0, 1000}, 30000, {para::kMsgSameItemLimit}},
  };
  for (const Case& c : cases) {
    shops.ClearNpcShopLists();
    const ITEM_INSTANCE goods = Goods(kPotion, 0, c.price, -1, c.weight);
    shops.npcShopItems.Append(goods);
    const para::Pick pick = Add(goods, c.held, c.held, c.means);
    EXPECT_EQ(pick.added, c.added) << c.what;
    EXPECT_EQ(pick.messages, c.messages) << c.what;
    EXPECT_EQ(Picked(goods), c.added) << c.what;
  }
}

TEST_F(ParaShopPicksTest, TheResultGrowsByARowFromTheThirdEntry) {
  const int heights[][2] = {{0, 120}, {1, 120}, {2, 120}, {3, 152}, {8, 312}};
  for (const auto& [entries, height] : heights) EXPECT_EQ(para::ResultHeight(entries), height) << entries;
}

namespace {

class FakeTrade : public ui::FakeNpcTradeData {
 public:
  explicit FakeTrade(CClientState& state) : state_(state) {}
  CClientState& State() override { return state_; }
  ui::HeldItemFacts Held() override { return held; }
  void BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) override {
    held = {kind, item.index, count, item.type, item.identified, item.itemIdText};
  }
  ui::HeldItemFacts held;

 private:
  CClientState& state_;
};

class ParaShopWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    uiharness::LoadSceneMessages(h.State().MsgStrings(), {{2531, "over stock"}, {55, "no money"}});
    h.State().Shops().ClearNpcShopLists();
    h.State().Status().money = 1000000;
    h.State().Status().weightMax = 10000;
  }
  void TearDown() override { m.RemoveAllWindows(); }
  std::vector<int> ModeMessages() {
    std::vector<int> out;
    for (const auto& msg : h.Mode().messages)
      if (msg.message != int(GameModeMsg::ClearHeldObject)) out.push_back(msg.message);
    return out;
  }
  FakeTrade trade{h.State()};
};

}  // namespace

TEST_F(ParaShopWindowsTest, APickReducedToTheStockIsToldAndBuyAsksForTheKeysPacket) {
  h.State().Shops().npcShopItems.Append(Goods(kPotion, 0, 300, 5, 7, 12));
  auto* shop = uiharness::Place(m, new UIParaItemShopWnd(trade), 0, 200, 280, 120);
  auto* picks = uiharness::Place(m, new UIParaItemPurchaseWnd(trade), 300, 200, 280, 120);
  m.RegisterWindowId(UIParaItemShopWnd::kWindowId, shop);
  m.RegisterWindowId(UIParaItemPurchaseWnd::kWindowId, picks);
  shop->SendMsg(nullptr, WindowMsg::Rebuild);
  ASSERT_EQ(shop->Entries().size(), 1u);
  trade.held = {3, 12, 8, 0, 1, std::to_string(kPotion)};
  picks->SendMsg(nullptr, WindowMsg::TakeHeld, 8);
  ASSERT_FALSE(m.RecentChatLines().empty());
  EXPECT_EQ(m.RecentChatLines().back().text, "over stock");
  EXPECT_EQ(picks->Entries().size(), 1u);
  EXPECT_EQ(picks->Total(), 1500);
  EXPECT_EQ(picks->TotalText(), "Total : 1,500 Reze");
  EXPECT_TRUE(shop->Entries().empty());  // sold out: gone from the goods
  picks->SendMsg(nullptr, WindowMsg::Command, UIParaItemPurchaseWnd::kBuy);
  EXPECT_EQ(ModeMessages(), std::vector<int>{int(GameModeMsg::BuyInSpecialShopByIndex)});
  EXPECT_TRUE(h.State().Shops().npcPurchaseItems.Empty());
}

TEST_F(ParaShopWindowsTest, TheResultListsWhatWasBoughtWithItsTotalAndOkClosesTheShop) {
  auto* result = uiharness::Place(m, new UIParaResultWnd(trade), 300, 200, 280, 120);
  ITEM_INSTANCE a = Goods(kPotion, 0, 1000, 2, 0), b = Goods(kPotion + 1, 0, 250, 4, 0);
  result->AppendItem(a);
  result->AppendItem(b);
  result->SendMsg(nullptr, WindowMsg::ShopMode, para::ResultHeight(2));
  result->SendMsg(nullptr, WindowMsg::Rebuild);
  EXPECT_EQ(result->TotalText(), "Total : 3,000 Reze");
  EXPECT_EQ(result->GetHeight(), 120);
  // Centred on the screen.
  EXPECT_EQ(result->GetX(), m.ScreenWidth() / 2 - result->GetWidth() / 2);
  result->SendMsg(nullptr, WindowMsg::Command, UIParaResultWnd::kOk);
  EXPECT_EQ(ModeMessages(), (std::vector<int>{int(GameModeMsg::WindowClosed), int(GameModeMsg::EndNpcTalk)}));
}

// A replay keeps the pick window with its two empty records (begin 20700, end
// 20701); played back, the end record opens the goods window (made when it is
// not open) and both fill again from the lists. Other or damaged records do
// nothing.
TEST_F(ParaShopWindowsTest, AReplayedPickWindowFillsBothWindowsAgainFromItsRecords) {
  RegisterParaShopWindows(m.Registry(), &trade);
  auto* picks = uiharness::Place(m, new UIParaItemPurchaseWnd(trade), 300, 200, 280, 120);
  m.RegisterWindowId(UIParaItemPurchaseWnd::kWindowId, picks);
  // struct.pack('<HIHI', 20700, 0, 20701, 0)
  const std::vector<uint8_t> records = {0xDC, 0x50, 0, 0, 0, 0, 0xDD, 0x50, 0, 0, 0, 0};
  EXPECT_EQ(picks->GetReplayStateBytes(), records);

  h.State().Shops().npcShopItems.Append(Goods(kPotion, 0, 300, 5, 7, 12));
  ITEM_INSTANCE picked = Goods(kPotion + 1, 0, 250, 4, 0, 13);
  h.State().Shops().npcPurchaseItems.Append(picked);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool plays;
  } cases[] = {
      {"another window's records", {0xDE, 0x50, 0, 0, 0, 0, 0xDD, 0x50, 0, 0, 0, 0}, false},
      {"cut inside the end record", {0xDC, 0x50, 0, 0, 0, 0, 0xDD, 0x50, 0, 0}, false},
      {"a field longer than the bytes", {0xDC, 0x50, 0, 0, 0, 0, 0x01, 0x00, 0xFF, 0, 0, 0, 0xDD, 0x50, 0, 0, 0, 0},
       false},
      {"only the begin record", {0xDC, 0x50, 0, 0, 0, 0}, false},
      {"a field before the end record", {0xDC, 0x50, 0, 0, 0, 0, 0x01, 0x00, 2, 0, 0, 0, 9, 9, 0xDD, 0x50, 0, 0, 0, 0},
       true},
      {"the window's own records", records, true},
  };
  for (const auto& c : cases) {
    m.DeleteWindow(UIParaItemShopWnd::kWindowId);
    picks->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(c.bytes.data()),
                   intptr_t(c.bytes.size()));
    auto* shop = dynamic_cast<UIParaItemShopWnd*>(m.GetWindow(UIParaItemShopWnd::kWindowId));
    EXPECT_EQ(shop != nullptr, c.plays) << c.what;
    EXPECT_EQ(picks->Entries().size(), c.plays ? 1u : 0u) << c.what;
    if (!shop) continue;
    EXPECT_EQ(shop->Entries().size(), 1u) << c.what;
    EXPECT_EQ(picks->TotalText(), "Total : 1,000 Reze") << c.what;
  }
}

// A right press on an entry's icon describes it in window 12 (the goods, the
// picks and what was bought alike); a hover over the icon shows its balloon:
// the goods with their price, the picks with their count.
TEST_F(ParaShopWindowsTest, RightPressesDescribeEntriesAndHoversShowTheirBalloons) {
  std::vector<int32_t> described;
  uiharness::ProbeWindow* description = Open(12);
  ASSERT_NE(description, nullptr);
  description->onMessage = [&described](uiharness::ProbeWindow&, WindowMsg message, intptr_t a1,
                                         intptr_t) -> intptr_t {
    if (message == WindowMsg::ShowItem) described.push_back(reinterpret_cast<const ITEM_INSTANCE*>(a1)->GetItemId());
    return 0;
  };
  h.State().Shops().npcShopItems.Append(Goods(kPotion, 0, 500, 5, 7, 12));
  h.State().Shops().npcPurchaseItems.Append(Goods(kPotion + 1, 0, 250, 4, 0, 13));
  auto* shop = uiharness::Place(m, new UIParaItemShopWnd(trade), 0, 200, 280, 120);
  auto* picks = uiharness::Place(m, new UIParaItemPurchaseWnd(trade), 300, 200, 280, 120);
  auto* result = uiharness::Place(m, new UIParaResultWnd(trade), 300, 200, 280, 120);
  result->AppendItem(Goods(kSword, 4, 9000, 1, 0));
  shop->SendMsg(nullptr, WindowMsg::ShopMode, 0);
  std::string potion;
  h.State().Shops().npcShopItems.At(0).GetDisplayName(shop->ItemKinds(), potion);
  const struct {
    UIGoodsListWnd* window;
    int32_t id;
    std::string balloon;  // empty: none asked here
  } cases[] = {
      {shop, kPotion, potion + " 500 Reze"},
      {picks, kPotion + 1, ""},
      {result, kSword, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    c.window->SendMsg(nullptr, WindowMsg::Rebuild);
    ASSERT_FALSE(c.window->Entries().empty());
    described.clear();
    c.window->OnRBtnDown(50, 25);
    EXPECT_EQ(described, std::vector<int32_t>{c.id});
    if (c.balloon.empty()) continue;
    h.Mode().balloons.clear();
    c.window->OnMouseHover(50, 25);
    ASSERT_EQ(h.Mode().balloons.size(), 1u);
    EXPECT_EQ(h.Mode().balloons[0].text, c.balloon);
  }
  h.Mode().balloons.clear();
  picks->OnMouseHover(50, 25);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_NE(h.Mode().balloons[0].text.find(" 4 "), std::string::npos) << h.Mode().balloons[0].text;
  EXPECT_NE(h.Mode().balloons[0].text.find(" 250 Reze"), std::string::npos) << h.Mode().balloons[0].text;
}

// The goods window carries the count check box of the NPC shop: shared
// option, disabled while buying, set by its control.
TEST_F(ParaShopWindowsTest, TheGoodsWindowsCountBoxIsDisabledWhileBuying) {
  auto* shop = uiharness::Place(m, new UIParaItemShopWnd(trade), 0, 200, 280, 120);
  UICheckBox* box = nullptr;
  for (UIWindow* child : shop->GetChildren())
    if (child->GetId() == UIParaItemShopWnd::kDontAskBox) box = dynamic_cast<UICheckBox*>(child);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetY(), 100);
  for (const int mode : {0, 1, 0}) {
    shop->SendMsg(nullptr, WindowMsg::ShopMode, mode);
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(box->disabled != 0, mode == 0) << mode;
  }
  shop->SendMsg(nullptr, WindowMsg::Command, UIParaItemShopWnd::kDontAskBox, 0);
  EXPECT_FALSE(ui::npc_trade::DontAsk(*shop));
  shop->SendMsg(nullptr, WindowMsg::Command, UIParaItemShopWnd::kDontAskBox, 1);
  EXPECT_TRUE(ui::npc_trade::DontAsk(*shop));
  shop->SendMsg(nullptr, WindowMsg::Resize, 7, 280, 184);
  EXPECT_EQ(box->GetY(), 164);
}

// What was bought is drawn in its own rows: the slot from (40, 17), the name
// at (76, 29) cut to 110 pixels, the price right-aligned at width - 18.
TEST_F(ParaShopWindowsTest, TheResultRowsStandWhereThePurchaseListsDo) {
  h.KeepTexts();
  for (const bool result : {true, false}) {
    SCOPED_TRACE(result);
    UIGoodsListWnd* w = nullptr;
    if (result) {
      auto* r = uiharness::Place(m, new UIParaResultWnd(trade), 300, 200, 280, 152);
      r->AppendItem(Goods(kSword, 4, 9000, 1, 0));
      w = r;
    } else {
      h.State().Shops().npcPurchaseItems.Clear();
      h.State().Shops().npcPurchaseItems.Append(Goods(kSword, 4, 9000, 1, 0, 13));
      w = uiharness::Place(m, new UIParaItemPurchaseWnd(trade), 300, 200, 280, 152);
    }
    w->SendMsg(nullptr, WindowMsg::Rebuild);
    w->Invalidate();
    h.Frame();
    bool price = false, name = false;
    for (const auto& t : h.ShownTexts()) {
      if (t.window != w) continue;
      if (t.drawn.text == " 9,000 Z") {
        price = true;
        EXPECT_EQ(t.drawn.x + t.drawn.width, w->GetWidth() - 18);
        EXPECT_EQ(t.drawn.y, 29);
      } else if (t.drawn.y == 29) {
        name = true;
        EXPECT_EQ(t.drawn.x, 76) << t.drawn.text;
      }
    }
    EXPECT_TRUE(price);
    EXPECT_TRUE(name);
    m.RemoveAllWindows();
    h.Frame();
  }
}

// The picks are framed as the NPC purchase list: the part row under the whole
// rows takes the panel before the button bar, so a bar taller than the 21
// rows left to it goes over the strip's foot; the panel runs from the slot
// column, where the row kept for the free-cash line has no slot back.
TEST_F(ParaShopWindowsTest, ThePicksButtonBarGoesOverTheStripUnderTheRows) {
  PanelChipAndTallBar();
  auto* picks = uiharness::Place(m, new UIParaItemPurchaseWnd(trade), 300, 200, 280, 152);
  picks->OnDraw();
  const auto pixel = [picks](int x, int y) {
    return picks->GetSurface()->GetPixels()[size_t(y) * size_t(picks->GetWidth()) + size_t(x)] & 0xFFFFFF;
  };
  const int height = picks->GetHeight();
  ASSERT_EQ(height, 152);
  for (int x : {20, 44, 100, 275}) {
    EXPECT_EQ(pixel(x, height - 28), 0x20CC40u) << x;
    EXPECT_EQ(pixel(x, height - 22), 0x3050E0u) << x << ": the button bar over the strip";
  }
  EXPECT_EQ(pixel(44, 17 + 64 + 5), 0x20CC40u) << "the row kept for the free-cash line";
}
