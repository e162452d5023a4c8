// The barter, roulette and merge features in the composed client: a list
// packet fills the barter adapter's market and opens both windows over it,
// the roulette board opens window 269 over the adapter's board, and a merge
// offer opens window 227 with its check boxes.
#include <gtest/gtest.h>

#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/barter/ClientBarter.h"
#include "client/map/ClientMap.h"
#include "client/roulette/ClientRoulette.h"
#include "ui/barter/UIBarterWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/merge/CMergeItemWnd.h"
#include "ui/roulette/UIRoulletteWnd.h"

namespace {

class ClientBarterTest : public roottest::FieldClientTest {};

void Put(std::vector<uint8_t>& b, size_t at, int64_t value, int width) {
  if (b.size() < at + size_t(width)) b.resize(at + size_t(width), 0);
  for (int i = 0; i < width; ++i) b[at + size_t(i)] = uint8_t(value >> (8 * i));
}

}  // namespace

TEST_F(ClientBarterTest, AListOpensBothWindowsOverTheAdaptersMarket) {
  std::vector<uint8_t> p;
  Put(p, 0, 0x0B0E, 2), Put(p, 2, 4 + 25, 2);
  Put(p, 4, 501, 4), Put(p, 8, 0, 1), Put(p, 9, -1, 4), Put(p, 13, 7000, 4), Put(p, 17, 3, 4), Put(p, 21, 70, 4),
      Put(p, 25, 0, 4);
  Deliver(p);
  ClientBarter* barter = Handlers().Adapter<ClientBarter>();
  ASSERT_NE(barter, nullptr);
  ASSERT_EQ(barter->Barter().MarketList().size(), 1u);
  EXPECT_EQ(barter->Barter().MarketList()[0].weight, 7);
  UIWindowMgr& windows = client.WindowManager();
  auto* market = dynamic_cast<UIBartermarketWnd*>(windows.GetWindow(WindowId::Bartermarket));
  ASSERT_NE(market, nullptr);
  EXPECT_NE(dynamic_cast<UIBarterItemPurchaseWnd*>(windows.GetWindow(WindowId::BarterItemPurchase)), nullptr);
  // The purchase list is what the buy request carries.
  barter->Barter().MoveToPurchase([&] {
    state::BarterItem one = barter->Barter().MarketList()[0];
    one.count = 2;
    return one;
  }());
  const std::vector<BarterChoice> choices = barter->Choices(false);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].itemId, 501);
  EXPECT_EQ(choices[0].amount, 2);
  EXPECT_EQ(choices[0].materialItemId, 7000);
}

// The barter list with looks (0x0B78, 31 bytes a good) fills the market in
// its order: a stock of -1 marks the good unlimited, the weight is a tenth of
// the packet's (towards 0), and the view id and equip location follow the
// older list's fields; both windows open over it, a new list replacing it.
TEST_F(ClientBarterTest, TheListWithLooksFillsTheMarketInItsOrder) {
  struct Good {
    uint32_t item;
    uint8_t type;
    int32_t stock;
    uint32_t currency, price;
    int32_t weight;
    uint32_t index;
    uint16_t view;
    uint32_t location;
  };
  const auto list = [](const std::vector<Good>& goods) {
    std::vector<uint8_t> p;
    Put(p, 0, 0x0B78, 2), Put(p, 2, 4 + 31 * int64_t(goods.size()), 2);
    for (size_t i = 0; i < goods.size(); ++i) {
      const Good& g = goods[i];
      const size_t at = 4 + 31 * i;
      Put(p, at, g.item, 4), Put(p, at + 4, g.type, 1), Put(p, at + 5, g.stock, 4), Put(p, at + 9, g.currency, 4);
      Put(p, at + 13, g.price, 4), Put(p, at + 17, g.weight, 4), Put(p, at + 21, g.index, 4);
      Put(p, at + 25, g.view, 2), Put(p, at + 27, g.location, 4);
    }
    return p;
  };
  struct Want {
    const char* item;
    int32_t count, currency, price, weight;
    uint8_t unlimited;
    int32_t index;
    uint32_t view, location;
  };
  struct Case {
    std::vector<Good> goods;
    std::vector<Want> market;
  };
  const Case cases[] = {
      {{{2301, 4, -1, 7000, 3, 25, 11, 120, 0x10}, {1201, 5, 9, 7001, 12, -25, 12, 0, 0x2}},
       {{"2301", -1, 7000, 3, 2, 1, 11, 120, 0x10}, {"1201", 9, 7001, 12, -2, 0, 12, 0, 0x2}}},
      {{{501, 0, 40, 7000, 1, 70, 3, 0, 0}}, {{"501", 40, 7000, 1, 7, 0, 3, 0, 0}}},
      {{}, {}},
  };
  ClientBarter* barter = Handlers().Adapter<ClientBarter>();
  ASSERT_NE(barter, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goods.size());
    windows.DeleteWindow(WindowId::Bartermarket);
    windows.DeleteWindow(WindowId::BarterItemPurchase);
    windows.ProcessInput(client.GetShell().modeContext.mouse);
    Deliver(list(c.goods));
    const auto& market = barter->Barter().MarketList();
    ASSERT_EQ(market.size(), c.market.size());
    for (size_t i = 0; i < market.size(); ++i) {
      const Want& w = c.market[i];
      EXPECT_EQ(market[i].itemIdText, w.item);
      EXPECT_EQ(market[i].itemType, c.goods[i].type);
      EXPECT_EQ(market[i].count, w.count);
      EXPECT_EQ(market[i].currencyItemId, w.currency);
      EXPECT_EQ(market[i].price, w.price);
      EXPECT_EQ(market[i].weight, w.weight);
      EXPECT_EQ(market[i].unlimited, w.unlimited);
      EXPECT_EQ(market[i].index, w.index);
      EXPECT_EQ(market[i].viewId, w.view);
      EXPECT_EQ(market[i].equipLocation, w.location);
    }
    EXPECT_NE(dynamic_cast<UIBartermarketWnd*>(windows.GetWindow(WindowId::Bartermarket)), nullptr);
    EXPECT_NE(dynamic_cast<UIBarterItemPurchaseWnd*>(windows.GetWindow(WindowId::BarterItemPurchase)), nullptr);
  }
}

TEST_F(ClientBarterTest, TheRouletteBoardAndAMergeOfferOpenTheirWindows) {
  std::vector<uint8_t> board;
  Put(board, 0, 0x0A1C, 2), Put(board, 2, 512, 2);
  for (size_t i = 0; i < 42; ++i) Put(board, 12 + 12 * i, 501, 4), Put(board, 16 + 12 * i, 1, 2);
  board.resize(512, 0);
  Deliver(board);
  auto* roulette = dynamic_cast<UIRoulletteWnd*>(client.WindowManager().GetWindow(WindowId::Roulette));
  ASSERT_NE(roulette, nullptr);
  EXPECT_EQ(Handlers().Adapter<ClientRoulette>()->Board().Prizes().size(), 42u);

  // Two stacks of the inventory are offered (and one it does not hold).
  for (int index : {2, 5}) {
    ITEM_INSTANCE stack;
    stack.index = index;
    stack.SetItemId(501);
    stack.count = 3;
    stack.identified = 1;
    client.State().Items().inventory.Add(stack);
  }
  std::vector<uint8_t> offer;
  Put(offer, 0, 0x096D, 2), Put(offer, 2, 10, 2), Put(offer, 4, 2, 2), Put(offer, 6, 5, 2), Put(offer, 8, 9, 2);
  Deliver(offer);
  auto* merge = dynamic_cast<CMergeItemWnd*>(client.WindowManager().GetWindow(WindowId::MergeItem));
  ASSERT_NE(merge, nullptr);
  EXPECT_EQ(merge->Boxes().size(), 2u);
}
