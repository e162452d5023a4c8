// The NPC trade windows over the client state's trade lists: picks checked
// against money and the same-item limit in 64 bits, sales that move only what
// the sell list took, the buttons, and the drop matrix of the three lists.
#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/text/DC.h"
#include "ShadowInk.h"
#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/items/UINpcTradeWnds.h"
#include "fakes/ui/items/UINpcTradeWndsFakes.h"

namespace {

using uitest::UiTest;

class FakeTrade : public ui::FakeNpcTradeData {
 public:
  explicit FakeTrade(CClientState& state) : state_(state) {}
  CClientState& State() override { return state_; }
  ui::HeldItemFacts Held() override { return held; }
  void BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) override {
    held = {kind, item.index, count, item.type, item.identified, item.itemIdText};
  }
  bool ExchangeOpen() override { return exchange; }
  ui::HeldItemFacts held;
  bool exchange = false;

 private:
  CClientState& state_;
};

class NpcTradeWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    h.State().Shops().ClearNpcShopLists();
    h.State().Items().inventory.Clear();
  }
  // A purchase or sell list at a size and shop mode, drawn.
  UIItemTradeListWnd* DrawnList(bool selling, int width, int height, int cash) {
    UIItemTradeListWnd* list = selling ? static_cast<UIItemTradeListWnd*>(Open(new UIItemSellWnd(trade), 280, 120))
                                       : Open(new UIItemPurchaseWnd(trade), 280, 120);
    list->SendMsg(nullptr, WindowMsg::Resize, 3, width, height);
    list->SendMsg(nullptr, WindowMsg::ShopMode, cash);
    list->OnDraw();
    return list;
  }
  static uint32_t Pixel(UIWindow* w, int x, int y) {
    return w->GetSurface()->GetPixels()[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF;
  }
  void Goods(int32_t id, int32_t price, int32_t type = 0) {
    SIMPLE_ITEM_ENTRY entry;
    entry.index = -1;
    entry.price = entry.secondPrice = price;
    entry.type = type;
    entry.identified = 1;
    std::snprintf(entry.itemIdText, sizeof entry.itemIdText, "%d", id);
    h.State().AddNpcShopItem(entry, false);
  }
  ITEM_INSTANCE Carried(int32_t index, int32_t id, int32_t count, int32_t price) {
    ITEM_INSTANCE item;
    item.index = index;
    item.SetItemId(id);
    item.count = count;
    item.identified = 1;
    h.State().Items().inventory.Append(item);
    SIMPLE_ITEM_ENTRY entry;
    entry.index = index;
    entry.price = entry.secondPrice = price;
    entry.identified = 1;
    std::snprintf(entry.itemIdText, sizeof entry.itemIdText, "%d", id);
    h.State().AddNpcShopItem(entry, true);
    return item;
  }
  void Listed(int32_t id, int32_t count, int32_t price) {
    ITEM_INSTANCE pick = h.State().Shops().npcShopItems.FindByIdText(std::to_string(id));
    if (pick.index == 0) {
      pick.index = -1;
      pick.SetItemId(id);
      pick.price = pick.secondPrice = price;
    }
    pick.count = count;
    h.State().Shops().npcPurchaseItems.Add(pick);
  }
  void Hold(int kind, int32_t index, const std::string& id, int32_t count, int32_t type = 0) {
    trade.held = {kind, index, count, type, 1, id};
  }
  // The mode messages without the window manager's note of closed trade windows (291).
  std::vector<intptr_t> TradeMessages() {
    std::vector<intptr_t> out;
    for (intptr_t n : ModeMessageNumbers())
      if (n != 291) out.push_back(n);
    return out;
  }
  std::vector<std::string> ChatTexts() {
    std::vector<std::string> out;
    for (const auto& line : m.RecentChatLines()) out.push_back(line.text);
    return out;
  }
  int32_t PurchaseCount(int32_t id) { return h.State().Shops().npcPurchaseItems.AmountByIdText(std::to_string(id)); }

  FakeTrade trade{h.State()};
};

TEST_F(NpcTradeWindowsTest, PurchasesAreCheckedAgainstMoneyAndTheSameItemLimit) {
  Goods(501, 100);
  Goods(502, 60);
  auto* purchase = Open(new UIItemPurchaseWnd(trade), 280, 152);
  h.State().Status().money = 1000;
  Listed(501, 9, 100);  // 900 listed
  Hold(3, -1, "502", 2);
  purchase->SendMsg(nullptr, WindowMsg::TakeHeld);
  EXPECT_EQ(PurchaseCount(502), 0);  // 1020 needed: message 55, nothing added
  ASSERT_FALSE(ChatTexts().empty());
  EXPECT_EQ(ChatTexts().back(), purchase->MsgText(55));

  // 29,990 listed and 20 more: 10 are added with the limit message.
  h.State().Shops().npcPurchaseItems.Clear();
  h.State().Status().money = INT32_MAX;
  Listed(502, 29990, 60);
  Hold(3, -1, "502", 20);
  purchase->SendMsg(nullptr, WindowMsg::TakeHeld);
  EXPECT_EQ(PurchaseCount(502), 30000);
  EXPECT_NE(ChatTexts().back().find("30000"), std::string::npos);
  EXPECT_EQ(purchase->Total(), 30000 * 60);
  EXPECT_EQ(purchase->TotalText(), "Total : 1,800,000 Reze");

  // A total past the 32-bit money is refused, not wrapped.
  h.State().Shops().npcPurchaseItems.Clear();
  Goods(503, 2000000000);
  Hold(3, -1, "503", 2);
  purchase->SendMsg(nullptr, WindowMsg::TakeHeld);
  EXPECT_EQ(PurchaseCount(503), 0);
  EXPECT_EQ(ChatTexts().back(), purchase->MsgText(55));

  // Equipment comes one at a time: the same sword again is refused with 119.
  Goods(1101, 500, 5);
  Hold(3, -1, "1101", 1, 5);
  purchase->SendMsg(nullptr, WindowMsg::TakeHeld);
  purchase->SendMsg(nullptr, WindowMsg::TakeHeld);
  EXPECT_EQ(PurchaseCount(1101), 1);
  EXPECT_EQ(ChatTexts().back(), purchase->MsgText(119));
}

TEST_F(NpcTradeWindowsTest, SalesMoveOnlyWhatTheSellListTook) {
  Carried(5, 512, 20, 10);
  auto* shop = Open(new UIItemShopWnd(trade), 280, 152);
  shop->SendMsg(nullptr, WindowMsg::ShopMode, 1, 0);
  auto* sell = Open(new UIItemSellWnd(trade), 280, 152);
  Hold(3, 5, "512", 5);
  sell->SendMsg(nullptr, WindowMsg::TakeHeld);
  EXPECT_EQ(h.State().Shops().npcSellItems.Amount(5), 5);
  EXPECT_EQ(h.State().Shops().npcShopItems.Amount(5), 15);
  EXPECT_EQ(sell->TotalText(), "Total : 50 Reze");
  shop->SendMsg(nullptr, WindowMsg::Rebuild);
  ASSERT_EQ(shop->Entries().size(), 1u);
  EXPECT_EQ(shop->Entries()[0].count, 15);

  // The item was used meanwhile (3 left): the sell list refuses 5 more and the shop list keeps its 15.
  h.State().Items().inventory.Clear();
  ITEM_INSTANCE used;
  used.index = 5;
  used.SetItemId(512);
  used.count = 3;
  h.State().Items().inventory.Append(used);
  sell->SendMsg(nullptr, WindowMsg::TakeHeld);
  EXPECT_EQ(h.State().Shops().npcSellItems.Amount(5), 5);
  EXPECT_EQ(h.State().Shops().npcShopItems.Amount(5), 15);

  // Taken back into the shop list, the count returns there.
  Hold(5, 5, "512", 5);
  shop->SendMsg(nullptr, WindowMsg::TakeHeld, 1);
  EXPECT_EQ(h.State().Shops().npcSellItems.Amount(5), 0);
  EXPECT_EQ(h.State().Shops().npcShopItems.Amount(5), 20);
}

TEST_F(NpcTradeWindowsTest, TotalsAreCommaGroupedAndTheButtonsEndTheTrade) {
  Carried(2, 601, 3, 1500);
  Carried(3, 602, 2, 250);
  auto* sell = Open(new UIItemSellWnd(trade), 280, 152);
  for (int32_t index : {2, 3}) {
    const ITEM_INSTANCE entry = h.State().Shops().npcShopItems.Get(index);
    Hold(3, index, entry.itemIdText, entry.count);
    sell->SendMsg(nullptr, WindowMsg::TakeHeld);
  }
  EXPECT_EQ(sell->TotalText(), "Total : 5,000 Reze");
  h.Mode().messages.clear();
  sell->SendMsg(nullptr, WindowMsg::Command, UIItemTradeListWnd::kOk);
  EXPECT_EQ(TradeMessages(), (std::vector<intptr_t>{35, 40}));
  EXPECT_TRUE(h.State().Shops().npcSellItems.Empty());

  // A sell list that no longer matches the inventory is not sent, and the trade ends anyway.
  Carried(4, 603, 1, 10);
  auto* again = Open(new UIItemSellWnd(trade), 280, 152);
  Hold(3, 4, "603", 1);
  again->SendMsg(nullptr, WindowMsg::TakeHeld);
  h.State().Items().inventory.Clear();
  h.Mode().messages.clear();
  again->SendMsg(nullptr, WindowMsg::Command, UIItemTradeListWnd::kOk);
  EXPECT_EQ(TradeMessages(), (std::vector<intptr_t>{40}));

  auto* purchase = Open(new UIItemPurchaseWnd(trade), 280, 152);
  h.Mode().messages.clear();
  purchase->SendMsg(nullptr, WindowMsg::Command, UIItemTradeListWnd::kOk);
  purchase->SendMsg(nullptr, WindowMsg::Command, UIItemTradeListWnd::kCancel);
  EXPECT_EQ(TradeMessages(), (std::vector<intptr_t>{34, 40, 40}));

  EXPECT_EQ(ui::npc_trade::Comma(0), "0");
  EXPECT_EQ(ui::npc_trade::Comma(-1234567), "-1,234,567");
  EXPECT_EQ(ui::npc_trade::Comma(INT64_MIN), "-9,223,372,036,854,775,808");
}

// A cash-point list: the shop window makes room for the balance lines, the
// purchase window totals in cash, picks are checked against both balances and
// ten entries, and the buy button checks the free cash typed, asks, and has the
// game mode send the cash purchase (249) with the trade left open.
TEST_F(NpcTradeWindowsTest, CashPointPurchases) {
  auto* shop = Open(new UIItemShopWnd(trade), 280, 184);
  shop->SendMsg(nullptr, WindowMsg::ShopMode, 0, 0);
  EXPECT_EQ(shop->Rows(), 4);
  shop->SendMsg(nullptr, WindowMsg::ShopMode, 0, 1);
  EXPECT_EQ(shop->Rows(), 3);
  EXPECT_TRUE(shop->CashMode());
  h.Frame();  // the balance lines draw

  auto* purchase = Open(new UIItemPurchaseWnd(trade), 280, 152);
  purchase->SendMsg(nullptr, WindowMsg::ShopMode, 1);
  ASSERT_NE(purchase->FreeCashEdit(), nullptr);
  EXPECT_EQ(purchase->FreeCashEdit()->GetX(), 110);
  const std::string cashWord = m.MsgText(1307);
  EXPECT_EQ(purchase->TotalText(), "Total : 0 " + cashWord);
  EXPECT_EQ(ui::npc_trade::CashWord(6, "x"), "Koin");
  EXPECT_EQ(ui::npc_trade::CashMark(6), "K");

  h.State().Npc().points[0] = 300;
  h.State().Npc().points[1] = 100;
  Goods(501, 100);
  // A pick past both balances is refused with the cash line.
  Hold(3, -1, "501", 5);
  purchase->SendMsg(nullptr, WindowMsg::TakeHeld);
  EXPECT_EQ(PurchaseCount(501), 0);
  EXPECT_EQ(ChatTexts().back(), m.MsgText(1254));
  h.State().Npc().points[1] = 300;
  purchase->SendMsg(nullptr, WindowMsg::TakeHeld);
  EXPECT_EQ(PurchaseCount(501), 5);
  EXPECT_EQ(purchase->TotalText(), "Total : 500 " + cashWord);

  std::vector<std::pair<int, std::string>> boxes;
  int answer = kAnswerYes;
  m.Registry().constructors.messageBox = [&](UIWindowMgr&, const MessageBoxSpec& spec) -> UIWindow* {
    boxes.emplace_back(spec.buttons, spec.text);
    h.Script([&](uitest::UiHarness&) { m.SetModalResult(answer); });
    auto* box = new UIWindow();
    box->Create(10, 10);
    return box;
  };
  struct Row {
    int32_t cash, free;
    const char* typed;
    std::string box;   // the box asked ("" none)
    int buttons;
    bool sent;
    const char* after;  // the edit's text after the press
  };
  char confirm[2048];
  std::snprintf(confirm, sizeof confirm, m.MsgText(3772), 300, 200);
  const Row rows[] = {
      {300, 100, "0", "", 0, false, "0"},              // short of both balances: a chat line only
      {300, 300, "0", m.MsgText(1329), 0, false, "0"},  // short of cash, no free cash typed
      {300, 300, "200", confirm, 2, true, "0"},
      {300, 300, "-7", m.MsgText(1329), 0, false, "0"},
      {600, 300, "999999999", "", 2, true, "0"},       // the free balance at most, then the total's
  };
  for (const Row& row : rows) {
    h.State().Shops().npcPurchaseItems.Clear();
    Listed(501, 5, 100);
    purchase->SendMsg(nullptr, WindowMsg::Rebuild);
    h.State().Npc().points[0] = row.cash;
    h.State().Npc().points[1] = row.free;
    purchase->FreeCashEdit()->SetText(row.typed);
    boxes.clear();
    h.Mode().messages.clear();
    purchase->SendMsg(nullptr, WindowMsg::Command, UIItemTradeListWnd::kOk);
    if (row.box.empty() && !row.sent) {
      EXPECT_TRUE(boxes.empty()) << row.typed;
    }
    if (!row.box.empty()) {
      ASSERT_EQ(boxes.size(), 1u) << row.typed;
      EXPECT_EQ(boxes[0], std::make_pair(row.buttons, row.box)) << row.typed;
    }
    const std::vector<intptr_t> sent = TradeMessages();
    EXPECT_EQ(sent, row.sent ? std::vector<intptr_t>{249} : std::vector<intptr_t>{}) << row.typed;
    EXPECT_STREQ(purchase->FreeCashEdit()->GetText(), row.after) << row.typed;
  }
  ASSERT_FALSE(h.Mode().messages.empty());
  EXPECT_EQ(h.Mode().messages[0].a, 300);  // the free cash spent: 300 of 300, total 500

  // Enter in the edit keeps the free balance at most.
  h.State().Npc().points[1] = 300;
  purchase->FreeCashEdit()->SetText("999999999");
  purchase->SendMsg(nullptr, WindowMsg::Command, UIItemTradeListWnd::kFreeCashEnter);
  EXPECT_STREQ(purchase->FreeCashEdit()->GetText(), "300");

  // Ten entries at most, more of a listed one included.
  h.State().Shops().npcPurchaseItems.Clear();
  h.State().Npc().points[0] = 100000;
  for (int32_t id = 601; id <= 610; ++id) {
    Goods(id, 10);
    Listed(id, 1, 10);
  }
  Hold(3, -1, "601", 1);
  purchase->SendMsg(nullptr, WindowMsg::TakeHeld);
  EXPECT_EQ(PurchaseCount(601), 1);
  EXPECT_EQ(ChatTexts().back(), "한 번에 10개 이상 구매 할 수 없습니다.");
}

// An equipment item already listed is refused with 119 and the drag ends, in
// either mode; only after that test does a cash list of ten entries refuse a
// pick with its fixed text, the item still held.
TEST_F(NpcTradeWindowsTest, AListedEquipmentIsRefusedBeforeTheTenEntryLimit) {
  auto* purchase = Open(new UIItemPurchaseWnd(trade), 280, 152);
  Goods(1101, 10, 5);  // a sword
  Goods(1102, 10, 5);  // another sword
  for (int32_t id = 601; id <= 609; ++id) Goods(id, 10);
  h.State().Status().money = 100000;
  h.State().Npc().points[0] = 100000;
  const std::string same = purchase->MsgText(119), ten = "한 번에 10개 이상 구매 할 수 없습니다.";
  struct Row {
    const char* what;
    bool cash;
    bool sameSword;
    bool tenListed;
    std::string line;  // the chat line, "" for none
    bool dragEnds;
  };
  const Row rows[] = {
      {"zeny, the listed sword again", false, true, false, same, true},
      {"zeny, another sword, ten listed", false, false, true, "", true},
      {"cash, the listed sword again", true, true, false, same, true},
      {"cash, the listed sword again, ten listed", true, true, true, same, true},
      {"cash, another sword, ten listed", true, false, true, ten, false},
      {"cash, another sword, fewer listed", true, false, false, "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    purchase->SendMsg(nullptr, WindowMsg::ShopMode, row.cash ? 1 : 0);
    h.State().Shops().npcPurchaseItems.Clear();
    Listed(1101, 1, 10);
    if (row.tenListed)
      for (int32_t id = 601; id <= 609; ++id) Listed(id, 1, 10);
    Hold(3, -1, row.sameSword ? "1101" : "1102", 1, 5);
    const size_t lines = ChatTexts().size();
    h.Mode().messages.clear();
    purchase->SendMsg(nullptr, WindowMsg::TakeHeld);
    const std::vector<std::string> chat = ChatTexts();
    if (row.line.empty()) {
      EXPECT_EQ(chat.size(), lines);
    } else {
      ASSERT_FALSE(chat.empty());
      EXPECT_EQ(chat.back(), row.line);
    }
    EXPECT_EQ(PurchaseCount(1102), row.line.empty() ? 1 : 0);
    const std::vector<intptr_t> sent = TradeMessages();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), intptr_t{18}) > 0, row.dragEnds);
  }
}

TEST(NpcTradeBalloons, LinesByModePricesAndOptions) {
  auto msg = [](int n) -> const char* {
    return n == 2761 ? "%s [%d opt] %s %s" : n == 2758 ? "%s [%d opt] %d %s %d -> %s %s" : nullptr;
  };
  struct Row {
    bool withCount;
    int32_t list, pay, options;
    const char* currency;
    const char* line;
  };
  const Row rows[] = {
      {false, 500, 500, 0, "Reze", "Apple 500 Reze"},
      {false, 12000, 11400, 0, "Reze", "Apple 12000 -> 11,400 Reze"},
      {true, 500, 500, 0, "Reze", "Apple 3 ea 500 Reze"},
      {true, 600, 500, 0, "Reze", "Apple 3 ea 600 -> 500 Reze"},
      {false, 500, 500, 2, "Reze", "Apple [2 opt] 500 Reze"},
      {true, 600, 500, 2, "Reze", "Apple [2 opt] 3 ea 600 -> 500 Reze"},
      {false, 1200, 1200, 0, "Koin", "Apple 1,200 Koin"},
  };
  for (const Row& r : rows) {
    ITEM_INSTANCE item;
    item.price = r.list;
    item.secondPrice = r.pay;
    item.count = 3;
    item.identified = 1;
    item.optionCount = r.options;
    const ui::npc_trade::BalloonForms forms{r.withCount, true, r.withCount ? 2759 : 2761, r.withCount ? 2758 : 2760};
    EXPECT_EQ(ui::npc_trade::BalloonLine(item, "Apple", r.currency, "ea", forms, msg), r.line) << r.line;
  }
}

// Right presses open the item description (window 12); a press on a sell
// row's text does too (with flag 1) and still drags; a hover on an icon shows
// its balloon.
TEST_F(NpcTradeWindowsTest, DescriptionsAndBalloons) {
  Goods(501, 100);
  Carried(5, 512, 20, 10);
  std::vector<std::pair<intptr_t, intptr_t>> described;  // (item id, flag)
  uiharness::ProbeWindow* description = Open(12);
  description->onMessage = [&described](uiharness::ProbeWindow&, WindowMsg message, intptr_t a1,
                                         intptr_t a2) -> intptr_t {
    if (message == WindowMsg::ShowItem)
      described.emplace_back(reinterpret_cast<const ITEM_INSTANCE*>(a1)->GetItemId(), a2);
    return 0;
  };
  auto* shop = Open(new UIItemShopWnd(trade), 280, 152);
  shop->SendMsg(nullptr, WindowMsg::ShopMode, 0, 0);
  shop->SendMsg(nullptr, WindowMsg::Rebuild);
  shop->OnRBtnDown(120, 20);
  EXPECT_EQ(described, (std::vector<std::pair<intptr_t, intptr_t>>{{501, 0}}));
  h.Mode().balloons.clear();
  shop->OnMouseHover(50, 20);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_NE(h.Mode().balloons[0].text.find("100 Reze"), std::string::npos);

  auto* sell = Open(new UIItemSellWnd(trade), 280, 152);
  Hold(3, 5, "512", 4);
  sell->SendMsg(nullptr, WindowMsg::TakeHeld);
  described.clear();
  trade.held = {};
  sell->OnLBtnDown(120, 20);  // the row's text
  EXPECT_EQ(described, (std::vector<std::pair<intptr_t, intptr_t>>{{512, 1}}));
  EXPECT_EQ(trade.held.index, 5);
  described.clear();
  sell->OnLBtnDown(50, 20);  // the icon: only the drag
  EXPECT_TRUE(described.empty());
  sell->OnRBtnDown(120, 20);  // off the icon: nothing
  sell->OnRBtnDown(50, 20);
  EXPECT_EQ(described, (std::vector<std::pair<intptr_t, intptr_t>>{{512, 0}}));
}

// The purchase and sell lists in a replay: their begin and end records, and
// a played-back state that puts the purchase list back into zeny mode.
TEST_F(NpcTradeWindowsTest, ReplayStatesOfThePurchaseAndSellLists) {
  auto* purchase = Open(new UIItemPurchaseWnd(trade), 280, 152);
  auto* sell = Open(new UIItemSellWnd(trade), 280, 152);
  const std::vector<uint8_t> bought = purchase->GetReplayStateBytes();
  EXPECT_EQ(bought, (std::vector<uint8_t>{0xDC, 0x50, 0, 0, 0, 0, 0xDD, 0x50, 0, 0, 0, 0}));
  EXPECT_EQ(sell->GetReplayStateBytes(), (std::vector<uint8_t>{0x0E, 0x51, 0, 0, 0, 0, 0x0F, 0x51, 0, 0, 0, 0}));
  purchase->SendMsg(nullptr, WindowMsg::ShopMode, 1);
  sell->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(bought.data()),
                intptr_t(bought.size()));  // not its own
  EXPECT_TRUE(purchase->CashMode());
  purchase->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(bought.data()),
                    intptr_t(bought.size()));
  EXPECT_FALSE(purchase->CashMode());
}

// Which drops each list takes: the source kind against the window, the count
// asked through window 15 or taken at once, and nothing while trading.
TEST_F(NpcTradeWindowsTest, DropMatrix) {
  Carried(5, 512, 20, 10);
  Goods(501, 100);
  Goods(1101, 500, 5);
  std::vector<int> purposes;
  uiharness::ProbeWindow* count = Open(15);
  count->onMessage = [&purposes](uiharness::ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t) -> intptr_t {
    if (message == WindowMsg::Select) purposes.push_back(int(a1));
    return 0;
  };
  auto* shop = Open(new UIItemShopWnd(trade), 280, 152);
  auto* purchase = Open(new UIItemPurchaseWnd(trade), 280, 152);
  auto* sell = Open(new UIItemSellWnd(trade), 280, 152);
  enum Target { kShop, kShopSelling, kPurchase, kSell };
  struct Case {
    const char* what;
    Target target;
    int kind;
    int32_t count, type;
    bool dontAsk, exchange;
    int purpose;              // the count window's purpose, -1 none
    std::vector<intptr_t> mode;  // the mode messages
  };
  const Case cases[] = {
      {"a purchase entry of 1 back to the goods", kShop, 4, 1, 0, false, false, -1, {18}},
      {"a purchase entry of 3 back to the goods asks", kShop, 4, 3, 0, false, false, 3, {}},
      {"a purchase entry on the sellable items", kShopSelling, 4, 3, 0, false, false, -1, {}},
      {"a sell entry on the goods", kShop, 5, 3, 0, false, false, -1, {}},
      {"a sell entry of 3 back asks", kShopSelling, 5, 3, 0, false, false, 4, {}},
      {"a sell entry back without asking", kShopSelling, 5, 3, 0, true, false, -1, {18}},
      {"an inventory item on the goods", kShop, 1, 1, 0, false, false, -1, {18}},
      {"goods of a potion ask the count", kPurchase, 3, 1, 0, false, false, 1, {}},
      {"a sword goes in at once", kPurchase, 3, 1, 5, false, false, -1, {18}},
      {"an inventory item on the purchase list", kPurchase, 1, 1, 0, false, false, -1, {18}},
      {"a sellable stack asks", kSell, 3, 20, 0, false, false, 2, {}},
      {"a sellable stack without asking", kSell, 3, 20, 0, true, false, -1, {18}},
      {"storage items on the sell list", kSell, 6, 2, 0, false, false, -1, {18}},
      {"nothing while trading: goods", kPurchase, 3, 1, 5, false, true, -1, {18}},
      {"nothing while trading: sellable", kSell, 3, 20, 0, true, true, -1, {18}},
      {"nothing while trading: back to the shop", kShop, 4, 1, 0, false, true, -1, {18}},
  };
  for (const Case& c : cases) {
    h.State().Shops().npcPurchaseItems.Clear();
    h.State().Shops().npcSellItems.Clear();
    shop->SendMsg(nullptr, WindowMsg::ShopMode, c.target == kShopSelling ? 1 : 0, 0);
    m.SetLayoutValue("M_ISDRAGALL", c.dontAsk ? 1 : 0);
    trade.exchange = c.exchange;
    const bool goods = c.kind == 3 && c.target == kPurchase;
    Hold(c.kind, goods ? -1 : 5, goods ? (c.type == 5 ? "1101" : "501") : "512", c.count, c.type);
    purposes.clear();
    h.Mode().messages.clear();
    UIWindow* target = c.target == kPurchase ? static_cast<UIWindow*>(purchase)
                       : c.target == kSell   ? static_cast<UIWindow*>(sell)
                                             : static_cast<UIWindow*>(shop);
    target->OnDropObject(50, 20, 0);
    EXPECT_EQ(purposes, c.purpose < 0 ? std::vector<int>{} : std::vector<int>{c.purpose}) << c.what;
    EXPECT_EQ(ModeMessageNumbers(), c.mode) << c.what;
  }
}

}  // namespace

namespace {

// The purchase list's pick of a dropped count: money is checked against the
// count as dropped, before the same-item cap cuts what is added.
TEST_F(NpcTradeWindowsTest, PicksPayForTheCountAsDropped) {
  const struct {
    const char* what;
    int32_t listed, dropped;
    int64_t money;
    int32_t added;
    std::vector<int> messages;
  } cases[] = {
      {"pays 10 of 20 past the cap", 29990, 20, 2999000 + 100 * 10, 0, {1704, 55}},
      {"pays all 20 dropped", 29990, 20, 2999000 + 100 * 20, 10, {1704}},
      {"one short of all 20 dropped", 29990, 20, 2999000 + 100 * 20 - 1, 0, {1704, 55}},
      {"nothing listed, short", 0, 20, 100 * 20 - 1, 0, {55}},
      {"nothing listed, enough", 0, 20, 100 * 20, 20, {}},
  };
  Goods(502, 100);
  const ITEM_INSTANCE goods = h.State().Shops().npcShopItems.FindByIdText("502");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    h.State().Shops().npcPurchaseItems.Clear();
    if (c.listed > 0) Listed(502, c.listed, 100);
    const ui::npc_trade::PurchasePick pick = ui::npc_trade::PickPurchase(h.State(), goods, c.dropped, c.money);
    EXPECT_EQ(pick.added, c.added);
    EXPECT_EQ(pick.messages, c.messages);
    EXPECT_EQ(PurchaseCount(502), c.listed + c.added);
  }
}

// The shop list's don't-ask box stays in its place in both modes but takes
// clicks only in sell mode; a replay played back sets it as recorded.
TEST_F(NpcTradeWindowsTest, TheDontAskBoxIsDisabledInBuyModeAndFollowsAReplay) {
  auto* shop = Open(new UIItemShopWnd(trade), 280, 152);
  UICheckBox* box = nullptr;
  for (UIWindow* child : shop->GetChildren())
    if (child->GetId() == 208) box = dynamic_cast<UICheckBox*>(child);
  ASSERT_NE(box, nullptr);
  for (int sell : {0, 1, 0}) {
    shop->SendMsg(nullptr, WindowMsg::ShopMode, sell, 0);
    EXPECT_TRUE(box->IsShown()) << sell;
    EXPECT_EQ(box->disabled, sell ? 0 : 1) << sell;
  }
  shop->SendMsg(nullptr, WindowMsg::ShopMode, 1, 0);
  h.Replay().playing = true;
  for (int state : {0, 1, 0}) {
    shop->SendMsg(nullptr, WindowMsg::Command, 208, state);
    EXPECT_EQ(box->GetState(), state);
    EXPECT_EQ(ui::npc_trade::DontAsk(*shop), state != 0);
  }
  h.Replay().playing = false;
  shop->SendMsg(nullptr, WindowMsg::Command, 208, 1);  // live, the box reports its own click
  EXPECT_EQ(box->GetState(), 0);
  EXPECT_TRUE(ui::npc_trade::DontAsk(*shop));
}

// The selection bar is 191 wide whatever the list window's width (a narrow
// window cuts it at its edge).
TEST_F(NpcTradeWindowsTest, TheSelectionBarKeepsItsWidth) {
  h.Resources().bitmaps["유저인터페이스\\colorchip.bmp"] = std::make_shared<uiharness::SyntheticBitmap>(
      32, 32, [](int x, int y) { return x == 6 && y == 2 ? 0xFFCC2020u : 0xFF9090A0u; });
  Goods(501, 100);
  const struct {
    int width;
    int lastBarX;  // the last column of the bar that shows
  } cases[] = {{248, 248 - 1}, {312, 72 + 190}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    auto* shop = Open(new UIItemShopWnd(trade), c.width, 152);
    shop->Move(0, 0);
    shop->SendMsg(nullptr, WindowMsg::ShopMode, 0, 0);
    shop->SendMsg(nullptr, WindowMsg::Rebuild);
    shop->OnLBtnDown(120, 20);
    h.Frame();
    EXPECT_EQ(h.Picture().At(72, 20), 0xCC2020u);
    EXPECT_EQ(h.Picture().At(c.lastBarX, 20), 0xCC2020u);
    EXPECT_NE(h.Picture().At(c.lastBarX + 1, 20), 0xCC2020u);
    m.RemoveWindow(shop);
  }
}

// Names get the room the price leaves: a name between 100 and 110 pixels wide
// fits a purchase row on one line but takes two in a sell row.
TEST_F(NpcTradeWindowsTest, SellRowsLeaveTheNameLessRoomThanPurchaseRows) {
  auto* probe = Open(new UIItemSellWnd(trade), 280, 152);
  std::string name = "S";
  while (probe->GetTextWidth(name, 0, 0, 12, false, false) <= 100) name += "x";
  ASSERT_LE(probe->GetTextWidth(name, 0, 0, 12, false, false), 110);
  m.RemoveWindow(probe);
  h.State().m_itemTables.Items()[512].identifiedName = name.c_str();  // name outlives the rows
  h.KeepTexts();
  const struct {
    bool selling;
    int32_t listPrice, pay;
    bool twoLines;
  } cases[] = {{true, 500, 500, true}, {true, 5, 4, true}, {false, 500, 500, false}, {false, 5, 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.selling ? "sell " : "purchase ") << c.listPrice << " " << c.pay);
    h.State().Shops().ClearNpcShopLists();
    ITEM_INSTANCE row;
    row.index = c.selling ? 5 : -1;
    row.SetItemId(512);
    row.count = 1;
    row.identified = 1;
    row.price = c.listPrice;
    row.secondPrice = c.pay;
    if (c.selling)
      h.State().Shops().npcSellItems.Add(state::ItemKey::Index, row, false);
    else
      h.State().Shops().npcPurchaseItems.Add(row);
    UIItemTradeListWnd* list = c.selling ? static_cast<UIItemTradeListWnd*>(new UIItemSellWnd(trade))
                                         : static_cast<UIItemTradeListWnd*>(new UIItemPurchaseWnd(trade));
    Open(list, 280, 152);
    list->Move(0, 0);
    h.Frame();
    int nameY = -1;
    for (const auto& t : h.ShownTexts())
      if (t.window == list && t.drawn.x == 76 && t.drawn.text == name) nameY = t.drawn.y;
    EXPECT_EQ(nameY, c.twoLines ? 29 - 6 : 29);
    m.RemoveWindow(list);
  }
}

// A graded entry carries its grade mark over the foot of its icon in every
// list of the trade; an ungraded one below it carries none.
TEST_F(NpcTradeWindowsTest, GradedRowsCarryTheirMarkOverTheIcon) {
  h.Resources().bitmaps["유저인터페이스\\grade_enchant\\grade_icon2.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(8, 8, [](int, int) { return 0xFF123456u; });
  enum class List { Shop, Purchase, Sell };
  const struct {
    const char* what;
    List list;
  } cases[] = {{"shop in sell mode", List::Shop}, {"purchase list", List::Purchase}, {"sell list", List::Sell}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    h.State().Shops().ClearNpcShopLists();
    for (int32_t grade : {2, 0}) {
      ITEM_INSTANCE row;
      row.index = 5 + grade;
      row.SetItemId(512 + grade);
      row.count = 1;
      row.identified = 1;
      row.grade = int16_t(grade);
      row.price = row.secondPrice = 100;
      if (c.list == List::Shop) h.State().Shops().npcShopItems.Add(state::ItemKey::Index, row);
      if (c.list == List::Purchase) h.State().Shops().npcPurchaseItems.Add(row);
      if (c.list == List::Sell) h.State().Shops().npcSellItems.Add(state::ItemKey::Index, row, false);
    }
    UIItemBaseWnd* w = c.list == List::Shop       ? static_cast<UIItemBaseWnd*>(new UIItemShopWnd(trade))
                       : c.list == List::Purchase ? static_cast<UIItemBaseWnd*>(new UIItemPurchaseWnd(trade))
                                                  : static_cast<UIItemBaseWnd*>(new UIItemSellWnd(trade));
    Open(w, 280, 184);
    if (c.list == List::Shop) w->SendMsg(nullptr, WindowMsg::ShopMode, 1, 0);
    w->SendMsg(nullptr, WindowMsg::Rebuild);
    w->OnDraw();
    const auto pixel = [w](int x, int y) {
      return w->GetSurface()->GetPixels()[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(44, 33), 0x123456u) << "the +2 entry's mark, first row";
    EXPECT_EQ(pixel(51, 40), 0x123456u);
    EXPECT_NE(pixel(44, 33 + 32), 0x123456u) << "no mark on the ungraded entry";
    m.RemoveWindow(w);
  }
}

// The part row under the shop list's rows (10 pixels high at every stepped
// height) takes the panel colour from the left edge to the right one, in
// buy, sell and cash mode alike, and meets the rows' panel with no gap.
TEST_F(NpcTradeWindowsTest, TheStripUnderTheShopRowsTakesThePanelColour) {
  h.Resources().bitmaps["유저인터페이스\\colorchip.bmp"] = std::make_shared<uiharness::SyntheticBitmap>(
      32, 32, [](int x, int y) { return x == 2 && y == 2 ? 0xFF20CC40u : 0xFF9090A0u; });
  Goods(501, 100);
  const struct {
    int width, height, sell, cash;
  } cases[] = {{280, 120, 0, 0}, {312, 184, 0, 0}, {248, 152, 1, 0}, {280, 184, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " sell " << c.sell << " cash " << c.cash);
    auto* shop = Open(new UIItemShopWnd(trade), 280, 120);
    shop->SendMsg(nullptr, WindowMsg::Resize, 7, c.width, c.height);
    ASSERT_EQ(shop->GetHeight(), c.height);
    shop->SendMsg(nullptr, WindowMsg::ShopMode, c.sell, c.cash);
    shop->SendMsg(nullptr, WindowMsg::Rebuild);
    shop->OnDraw();
    const auto pixel = [shop](int x, int y) {
      return shop->GetSurface()->GetPixels()[size_t(y) * size_t(shop->GetWidth()) + size_t(x)] & 0xFFFFFF;
    };
    const int top = 17 + 32 * ((c.height - 46) / 32);  // the strip: top .. height - 30
    ASSERT_EQ(c.height - 29 - top, 10);
    // (The free-cash line of a cash list is written over the strip's top rows.)
    for (int x : {20, 44, 100, c.width - 5})
      for (int y : {top + 2, top + 6, c.height - 30}) {
        EXPECT_EQ(pixel(x, y), 0x20CC40u) << x << ", " << y;
      }
    if (!c.cash) {
      EXPECT_EQ(pixel(100, top - 1), 0x20CC40u) << "the rows' panel above it";
    }
    m.RemoveWindow(shop);
  }
}

// The purchase and sell lists paint the part row under their list area's
// whole rows (the area ends 38 pixels above the bottom) in the panel colour,
// from the left edge to the right one, at every stepped size and in a cash
// purchase too; the button bar is drawn over the strip's bottom rows.
TEST_F(NpcTradeWindowsTest, TheStripUnderThePurchaseAndSellRowsTakesThePanelColour) {
  // A bar 24 pixels high (style 2), taller than the 21 rows the strip leaves it.
  PanelChipAndTallBar();
  Goods(501, 100);
  const struct {
    bool selling;
    int width, height, cash;
  } cases[] = {
      {false, 280, 120, 0}, {false, 312, 184, 0}, {false, 248, 152, 1}, {true, 280, 120, 0}, {true, 280, 216, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.selling ? "sell " : "purchase ") << c.width << " x " << c.height << " cash "
                                    << c.cash);
    UIItemTradeListWnd* list = DrawnList(c.selling, c.width, c.height, c.cash);
    ASSERT_EQ(list->GetHeight(), c.height);
    const auto pixel = [list](int x, int y) { return Pixel(list, x, y); };
    const int top = 17 + 32 * ((c.height - 38) / 32);  // the strip: top .. height - 22
    ASSERT_EQ(c.height - 21 - top, 18);
    // (A cash purchase writes its free-cash line over the strip's top rows.)
    std::vector<int> rows = {c.height - 32, c.height - 28, c.height - 25};
    if (!c.cash) rows.push_back(top + 2);
    for (int x : {20, 44, 100, c.width - 5})
      for (int y : rows) {
        EXPECT_EQ(pixel(x, y), 0x20CC40u) << x << ", " << y;
      }
    EXPECT_EQ(pixel(100, c.height - 22), 0x3050E0u) << "the button bar over the strip";
    m.RemoveWindow(list);
  }
}

// The purchase list lays its panel from the slot column across the rows to
// 10 pixels short of the right edge, over the edge art, before its slot backs:
// the row left for the free-cash line shows the panel in the icon column. The
// sell list keeps its panel right of the slot column and ends it before the
// edge art.
TEST_F(NpcTradeWindowsTest, ThePurchaseListsPanelRunsFromTheSlotColumnOverTheRightEdge) {
  const std::string basic = "유저인터페이스\\basic_interface\\";
  h.Resources().bitmaps["유저인터페이스\\colorchip.bmp"] = std::make_shared<uiharness::SyntheticBitmap>(
      32, 32, [](int x, int y) { return x == 2 && y == 2 ? 0xFF20CC40u : 0xFF9090A0u; });
  h.Resources().bitmaps[basic + "itemwin_right.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(20, 8, [](int, int) { return 0xFFE03030u; });
  h.Resources().bitmaps[basic + "itemwin_mid.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(32, 32, [](int, int) { return 0xFFE0E020u; });
  Goods(501, 100);
  const struct {
    bool selling;
    int width, height, cash;
  } cases[] = {{false, 280, 152, 0}, {false, 312, 184, 0}, {false, 248, 120, 1}, {true, 280, 152, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.selling ? "sell " : "purchase ") << c.width << " x " << c.height << " cash "
                                    << c.cash);
    UIItemTradeListWnd* list = DrawnList(c.selling, c.width, c.height, c.cash);
    ASSERT_EQ(list->GetHeight(), c.height);
    const auto pixel = [list](int x, int y) { return Pixel(list, x, y); };
    const int rows = (c.height - 38) / 32, slots = c.selling ? rows : (c.height - 58) / 32;
    if (!c.selling) {
      ASSERT_EQ(slots, rows - 1) << "a row without a slot back";
    }
    for (int r = 0; r < rows; ++r) {
      const int y = 17 + 32 * r + 5;
      EXPECT_EQ(pixel(44, y), r < slots ? 0xE0E020u : 0x20CC40u) << "row " << r;
      EXPECT_EQ(pixel(c.width - 12, y), c.selling ? 0xE03030u : 0x20CC40u) << "row " << r;
      EXPECT_EQ(pixel(c.width - 9, y), 0xE03030u) << "row " << r;
    }
    m.RemoveWindow(list);
  }
}

// The lists' titles are drawn twice: in white a pixel right of and below the
// dark copy, which lifts them off the title bar.
TEST_F(NpcTradeWindowsTest, ListTitlesCarryAWhiteShadow) {
  enum class List { Shop, Purchase, Sell };
  const struct {
    const char* what;
    List list;
  } cases[] = {{"shop", List::Shop}, {"purchase list", List::Purchase}, {"sell list", List::Sell}};
  h.KeepTexts();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UIItemBaseWnd* w = c.list == List::Shop       ? static_cast<UIItemBaseWnd*>(new UIItemShopWnd(trade))
                       : c.list == List::Purchase ? static_cast<UIItemBaseWnd*>(new UIItemPurchaseWnd(trade))
                                                  : static_cast<UIItemBaseWnd*>(new UIItemSellWnd(trade));
    Open(w, 280, 152);
    w->Move(0, 0);
    if (c.list == List::Shop) w->SendMsg(nullptr, WindowMsg::ShopMode, 1, 0);
    UIStaticText* title = nullptr;
    for (UIWindow* child : w->GetChildren())
      if (auto* label = dynamic_cast<UIStaticText*>(child); label && !title) title = label;
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->Text().empty());
    EXPECT_EQ(title->shadow, 1);
    h.Frame();
    uitest::InkReach ink;
    for (const auto& t : h.ShownTexts())
      if (t.window == title) ink.Add(t.drawn.solid);
    ASSERT_GE(ink.black[0], 0);
    EXPECT_EQ(ink.white[0], ink.black[0] + 1);
    EXPECT_EQ(ink.white[1], ink.black[1] + 1);
    m.RemoveWindow(w);
  }
}

// Enter in the cash-point purchase's free-cash field, pressed as a player
// presses it: the number is kept within the free balance, stays in the field
// and the field lets the keyboard go.
TEST_F(NpcTradeWindowsTest, EnterInTheFreeCashFieldKeepsTheNumberItWroteBack) {
  auto* purchase = Open(new UIItemPurchaseWnd(trade), 280, 152);
  purchase->SendMsg(nullptr, WindowMsg::ShopMode, 1);
  ASSERT_NE(purchase->FreeCashEdit(), nullptr);
  h.State().Npc().points[1] = 300;
  const struct {
    const char* typed;
    const char* kept;
  } rows[] = {{"12", "12"}, {"999999999", "300"}, {"-7", "0"}, {"", "0"}};
  for (const auto& row : rows) {
    m.SetFocusEdit(purchase->FreeCashEdit());
    purchase->FreeCashEdit()->SetText(row.typed);
    h.KeyDown(13);
    h.Frame();
    EXPECT_EQ(m.GetFocusEdit(), nullptr) << row.typed;
    EXPECT_STREQ(purchase->FreeCashEdit()->GetText(), row.kept) << row.typed;
  }
}

}  // namespace
