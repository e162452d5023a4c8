// The NPC trade scene: the buy-or-sell choice, the shop list with the NPC's
// goods (equal and discounted prices) beside the purchase list with its total,
// the shop list in sell mode beside the sell list, and the count window asking
// how many potions to buy.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "state/ClientState.h"
#include "ui/conversion/UIItemConversionWnds.h"
#include "ui/items/UIItemDropCntWnd.h"
#include "ui/items/UINpcTradeWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/ui/conversion/UIItemConversionWndsFakes.h"
#include "fakes/ui/items/UIItemDropCntWndFakes.h"
#include "fakes/ui/items/UINpcTradeWndsFakes.h"

namespace uiharness {

// Stages NPC trade windows on made-up goods: art, item names and lists go into the client state
// first, then windows are placed, given a size and mode and rebuilt from that state. The trade and
// count windows share one data object, and with it one held item. The cash shop and the item
// conversion start by calling NpcTrade for its art and names, then remove its windows and refill
// the lists. The data objects are static, so they outlast the scene function that makes them.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;


// A framed button with a short bar as its mark (a stand-in for the button's lettering).
std::shared_ptr<CBitmapRes> Button(int width, uint32_t fill, uint32_t mark) {
  // The border wins over the mark, a bar of 13 by 3 pixels round the middle: at width 42 it covers
  // x 15 to 27 and y 9 to 11.
  return Art(width, 20, [=](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == width - 1 || y == 19) return 0xFF505050;
    return std::abs(x - width / 2) <= 6 && std::abs(y - 10) <= 1 ? mark : fill;
  });
}

// Serves as data source for the trade windows and the count window at once, so both see the same
// held item. It keeps a reference to the state, which must outlive it.
class SceneTrade : public ui::FakeNpcTradeData, public ui::FakeItemCountData {
 public:
  explicit SceneTrade(CClientState& state) : state_(state) {}
  // The held item's name in the scene's code page.
  std::string heldName = "빨간 포션";
  CClientState& State() override { return state_; }
  ui::HeldItemFacts Held() override { return held; }
  void SetHeldCount(int32_t count) override { held.count = count; }
  int32_t Available(int, const ui::HeldItemFacts& h) override { return h.count; }
  std::string HeldName(const ui::HeldItemFacts&) override { return heldName; }
  // Fills the facts by position, so this list has to keep the member order of HeldItemFacts. The
  // count is the caller's number, not item.count.
  void BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) override {
    held = {kind, item.index, count, item.type, item.identified, item.itemIdText};
  }
  ui::HeldItemFacts held;

 private:
  CClientState& state_;
};

class SceneConversion : public FakeConversionWindowData {
 public:
  explicit SceneConversion(CClientState& state) : state_(state) {}
  CClientState* State() override { return &state_; }

 private:
  CClientState& state_;
};

}  // namespace

// Order matters here: a list is filled before the Rebuild of the window that shows it. The shop
// list serves twice, for buying and then for selling, so the buying windows are rebuilt before it
// is cleared.
void NpcTrade(UiHarness& h) {
  CClientState& state = h.State();
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  b[kBasic + "itemwin_mid.bmp"] = Art(32, 32, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 31 || y == 31 ? 0xFFD8D4CC : 0xFFF8F6F2;
  });
  b[kBasic + "itemwin_left.bmp"] = Art(20, 8, [](int x, int) -> uint32_t { return x == 0 ? 0xFF707070 : 0xFFE6E2DA; });
  b[kBasic + "itemwin_right.bmp"] = Art(20, 8, [](int x, int) -> uint32_t { return x == 19 ? 0xFF707070 : 0xFFE6E2DA; });
  const struct {
    const char* stem;
    uint32_t fill, mark;
  } buttons[] = {{"btn_ok", 0xFFD8E8D0, 0xFF206020},  {"btn_cancel", 0xFFE8D8D0, 0xFF802020},
                 {"btn_buy", 0xFFD0DCF0, 0xFF203880}, {"btn_sell", 0xFFF0E0C0, 0xFF806020}};
  for (const auto& s : buttons)
    for (const char* look : {"", "_a", "_b"}) b[kUi + s.stem + look + ".bmp"] = Button(42, s.fill, s.mark);
  AddMessageBoxArt(b);
  AddStrokeCheckBoxArt(b);

  auto& table = state.m_itemTables.Items();
  const struct {
    int32_t id, type, price, pay;
    const char* name;
    const char* resource;
    uint32_t colour;
  } kGoods[] = {
      {501, 0, 50, 50, h.Say("빨간 포션", "Red Potion"), "red_potion", 0xFFD03030},
      {502, 0, 200, 190, h.Say("주황 포션", "Orange Potion"), "orange_potion", 0xFFE08020},
      {1101, 5, 12000, 11400, "Sword", "sword", 0xFFA0A0A8},
      {2301, 4, 10, 10, h.Say("솜 셔츠", "Cotton Shirt"), "cotton_shirt", 0xFFE0D0A0},
  };
  state.Shops().ClearNpcShopLists();
  for (const auto& g : kGoods) {
    NameItem(table, b, g.id, g.name, g.resource, g.colour);
    SIMPLE_ITEM_ENTRY entry;
    // Goods the NPC sells have no place in the inventory, hence -1; on the sell side below the
    // same field holds the inventory index.
    entry.index = -1;
    entry.price = g.price;
    entry.secondPrice = g.pay;
    entry.type = g.type;
    entry.identified = 1;
    std::snprintf(entry.itemIdText, sizeof entry.itemIdText, "%d", g.id);
    state.AddNpcShopItem(entry, false);
  }
  // Static storage keeps the object alive past the end of this function; a local would be gone
  // while the windows built on it still stand in the manager.
  static std::unique_ptr<SceneTrade> trade;
  trade = std::make_unique<SceneTrade>(state);
  trade->heldName = h.Say("빨간 포션", "Red Potion");
  state.Status().money = 100000;
  // Picks: 12 red potions and the sword.
  for (const auto& [id, count] : {std::pair{501, 12}, std::pair{1101, 1}}) {
    // pick is a copy, so setting its count leaves the shop's entry as it was. At the lower prices
    // the picks come to 12 x 50 + 1 x 11400 = 12000, well within the 100000 of money.
    ITEM_INSTANCE pick = state.Shops().npcShopItems.FindByIdText(std::to_string(id));
    pick.count = count;
    state.Shops().npcPurchaseItems.Add(pick);
  }

  auto* choice = Place(m, new UIChooseSellBuyWnd(*trade), 10, 10, 280, 120);
  choice->SendMsg(nullptr, WindowMsg::SetOwnerId, 110003);
  auto* shop = Place(m, new UIItemShopWnd(*trade), 10, 140, 280, 120);
  shop->SendMsg(nullptr, WindowMsg::Resize, 7, 312, 184);
  shop->SendMsg(nullptr, WindowMsg::ShopMode, 0, 0);
  shop->SendMsg(nullptr, WindowMsg::Rebuild);
  // The click goes by position, so what it hits depends on the row layout and on the order of
  // kGoods, where the orange potion stands second.
  shop->OnLBtnDown(50, 60);  // the orange potion selected (and held)
  auto* purchase = Place(m, new UIItemPurchaseWnd(*trade), 330, 140, 280, 120);
  purchase->SendMsg(nullptr, WindowMsg::Resize, 3, 280, 152);
  purchase->SendMsg(nullptr, WindowMsg::Rebuild);

  // The sell side: carried items offered at the NPC's prices, five of a stack
  // of twenty already picked (the windows keep the copies they were filled with).
  table[909].identifiedName = table[909].unidentifiedName = h.Say("젤로피", "Jellopy");
  // Identified and unidentified fields get the same text, so the item looks alike in either state.
  // The resource name has to match the bitmap's file name below.
  table[909].identifiedResource = table[909].unidentifiedResource = "jelly_drop";
  b[kUi + "item\\jelly_drop.bmp"] = Icon(0xFF40C0E0);
  state.Shops().ClearNpcShopLists();
  state.Items().inventory.Clear();
  // The sword is graded: its rows carry the grade mark over the icon.
  b[kUi + "grade_enchant\\grade_icon2.bmp"] = Block(10, 10, 0xFFFFD040, 0xFF806000);
  const struct {
    int32_t index, id, type, count, price;
    // Nonzero for the sword alone; its 2 goes with the 2 in grade_icon2.bmp.
    int16_t grade;
  } kCarried[] = {{2, 501, 0, 20, 25, 0}, {4, 909, 3, 120, 3, 0}, {6, 1101, 5, 1, 6000, 2}};
  for (const auto& c : kCarried) {
    ITEM_INSTANCE item;
    item.index = c.index;
    item.SetItemId(c.id);
    item.count = c.count;
    item.identified = 1;
    item.type = c.type;
    item.grade = c.grade;
    state.Items().inventory.Append(item);
    SIMPLE_ITEM_ENTRY entry;
    entry.index = c.index;
    entry.price = entry.secondPrice = c.price;
    entry.type = c.type;
    entry.identified = 1;
    std::snprintf(entry.itemIdText, sizeof entry.itemIdText, "%d", c.id);
    state.AddNpcShopItem(entry, true);
  }
  // Get goes by the item's index, not its place in the list: 2 is the potion stack, while the
  // third place holds the sword. The copy is cut to five, worth 5 x 25 = 125.
  ITEM_INSTANCE five = state.Shops().npcShopItems.Get(2);
  five.count = 5;
  ui::npc_trade::PickSale(state, five);
  auto* sellable = Place(m, new UIItemShopWnd(*trade), 10, 340, 280, 120);
  sellable->SendMsg(nullptr, WindowMsg::Resize, 7, 280, 152);
  // The first number picks the side, 0 for buying above and 1 for selling here; the second is 1 in
  // the cash shop.
  sellable->SendMsg(nullptr, WindowMsg::ShopMode, 1, 0);
  sellable->SendMsg(nullptr, WindowMsg::Rebuild);
  auto* sell = Place(m, new UIItemSellWnd(*trade), 330, 340, 280, 120);
  sell->SendMsg(nullptr, WindowMsg::Resize, 3, 280, 152);
  sell->SendMsg(nullptr, WindowMsg::Rebuild);

  // The count window asks how many of the held potions to buy.
  trade->held = {3, -1, 1, 0, 1, "501"};
  // held is filled before this window is built and replaces whatever the click on the orange
  // potion left there. Available then answers 1, the count in held.
  auto* count = Place(m, new UIItemDropCntWnd(*trade), 330, 40, 182, 46);
  count->SendMsg(nullptr, WindowMsg::Select, 1);
  h.Frame();
  h.Frame();
}

// A cash-point shop: the goods priced in cash with the two balance lines,
// and the purchase list with its cash total and the free-cash line.
void NpcCashTrade(UiHarness& h) {
  // Also draws its own two frames on the way. Its windows have to go before the lists behind them
  // are refilled.
  NpcTrade(h);
  CClientState& state = h.State();
  UIWindowMgr& m = h.Mgr();
  m.RemoveAllWindows();
  state.Shops().ClearNpcShopLists();
  const struct {
    int32_t id, type, price;
  } kGoods[] = {{501, 0, 50}, {502, 0, 190}, {1101, 5, 1200}};
  for (const auto& g : kGoods) {
    SIMPLE_ITEM_ENTRY entry;
    entry.index = -1;
    entry.price = entry.secondPrice = g.price;
    entry.type = g.type;
    entry.identified = 1;
    std::snprintf(entry.itemIdText, sizeof entry.itemIdText, "%d", g.id);
    state.AddNpcShopItem(entry, false);
  }
  state.SetCharName("Tirnavel");
  // The picks below cost 4 x 50 + 1 x 1200 = 1400, less than the 3000 set here.
  state.Npc().points[0] = 3000;
  state.Npc().points[1] = 500;
  for (const auto& [id, count] : {std::pair{501, 4}, std::pair{1101, 1}}) {
    ITEM_INSTANCE pick = state.Shops().npcShopItems.FindByIdText(std::to_string(id));
    pick.count = count;
    state.Shops().npcPurchaseItems.Add(pick);
  }
  static std::unique_ptr<SceneTrade> trade;
  trade = std::make_unique<SceneTrade>(state);
  trade->heldName = h.Say("빨간 포션", "Red Potion");
  auto* shop = Place(m, new UIItemShopWnd(*trade), 10, 10, 280, 120);
  // 32 pixels taller than the shop in NpcTrade, and the purchase window grows by the same 32,
  // which leaves room for the cash lines.
  shop->SendMsg(nullptr, WindowMsg::Resize, 7, 312, 216);
  shop->SendMsg(nullptr, WindowMsg::ShopMode, 0, 1);
  shop->SendMsg(nullptr, WindowMsg::Rebuild);
  auto* purchase = Place(m, new UIItemPurchaseWnd(*trade), 330, 10, 280, 120);
  purchase->SendMsg(nullptr, WindowMsg::Resize, 3, 280, 184);
  // The purchase window takes the cash flag as its first number, whereas the shop window takes it
  // as its second.
  purchase->SendMsg(nullptr, WindowMsg::ShopMode, 1);
  purchase->SendMsg(nullptr, WindowMsg::Rebuild);
  h.Frame();
  h.Frame();
}

// The item conversion pair: the convertible stones of the inventory (one of
// them partly chosen) beside the choice with its exchange and cancel buttons.
void ItemConversion(UiHarness& h) {
  NpcTrade(h);
  CClientState& state = h.State();
  UIWindowMgr& m = h.Mgr();
  m.RemoveAllWindows();
  auto& table = state.m_itemTables.Items();
  auto& b = h.Resources().bitmaps;
  NameItem(table, b, 990, h.Say("붉은 원석", "Red Stone"), "redstone", 0xFFC03030);
  NameItem(table, b, 991, h.Say("푸른 원석", "Blue Stone"), "bluestone", 0xFF3050C0);
  NameItem(table, b, 992, h.Say("노란 원석", "Yellow Stone"), "yellowstone", 0xFFD0B020);
  for (const char* look : {"", "_a", "_b"}) b[kUi + std::string("btn_exchange") + look + ".bmp"] = Button(42, 0xFFD8E0F0, 0xFF203880);
  state.Shops().ClearNpcShopLists();
  state.Items().inventory.Clear();
  for (const auto& [index, id, count] : {std::tuple{2, 990, 12}, std::tuple{3, 991, 3}, std::tuple{5, 992, 1}}) {
    ITEM_INSTANCE item;
    item.index = index;
    item.SetItemId(id);
    item.count = count;
    item.identified = 1;
    item.price = 1;
    item.secondPrice = 2;
    state.Items().inventory.Append(item);
    state.Shops().npcShopItems.Add(item);
  }
  // Index 2 is the red stone; four of its twelve are chosen, through the same PickSale as in the
  // NPC sale.
  ITEM_INSTANCE four = state.Shops().npcShopItems.Get(2);
  four.count = 4;
  ui::npc_trade::PickSale(state, four);
  static std::unique_ptr<SceneConversion> data;
  data = std::make_unique<SceneConversion>(state);
  auto* list = Place(m, new UIItemShopWnd2(*data), 10, 10, 280, 120);
  list->SendMsg(nullptr, WindowMsg::Resize, 7, 280, 152);
  list->SendMsg(nullptr, WindowMsg::ShopMode);
  list->SendMsg(nullptr, WindowMsg::Rebuild);
  list->OnLBtnDown(50, 60);  // the blue stone selected
  auto* choice = Place(m, new UIItemSellWnd2(*data), 310, 10, 280, 120);
  choice->SendMsg(nullptr, WindowMsg::Resize, 3, 280, 152);
  choice->SendMsg(nullptr, WindowMsg::Rebuild, 1);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness

