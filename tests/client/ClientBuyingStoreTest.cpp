// Another player's shops in the composed client: the newer buying-store list
// opens the customer's three windows with the store's goods in the shop's
// grid and what the player could sell it in the sell list, and the shop
// windows carry their title, the kind of shop with its owner's name once the
// map knows it; two stacks of one wanted good are sold whole, and a pick let
// go over the sell list goes back to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/vending/UIVendingWnds.h"

namespace {

class ClientBuyingStoreTest : public roottest::FieldClientTest {
 protected:
  void Carry(int index, int32_t id, int32_t type, int count) {
    ITEM_INSTANCE item;
    item.index = index;
    item.SetItemId(id);
    item.type = type;
    item.identified = 1;
    item.count = count;
    client.State().Items().inventory.Append(item);
  }
  // The goods a buying store may want, read as at start-up: a store lists
  // only these, and the sell list offers only these.
  void LoadWantedGoods() {
    dir_.WriteFile("data/BuyingStoreItemList.txt", "501#\r\n512#\r\n909#\r\n");
    ASSERT_TRUE(client.State().LoadBuyingStoreItemList());
  }
};

void Put(std::vector<uint8_t>& b, size_t at, int64_t value, int width) {
  if (b.size() < at + size_t(width)) b.resize(at + size_t(width), 0);
  for (int i = 0; i < width; ++i) b[at + size_t(i)] = uint8_t(i < 8 ? value >> (8 * i) : 0);
}

struct Want {
  int32_t id, type, count, price;
};

// A store list's goods from `at` on, 11 bytes a good: price, count, type, item id.
void PutWants(std::vector<uint8_t>& p, size_t at, const std::vector<Want>& wants) {
  for (size_t i = 0; i < wants.size(); ++i, at += 11) {
    Put(p, at, wants[i].price, 4), Put(p, at + 4, wants[i].count, 2), Put(p, at + 6, wants[i].type, 1);
    Put(p, at + 7, wants[i].id, 4);
  }
}

// 0x0A91 of another player's store (flag 0): owner, store id, no countdown,
// the limit, then 11 bytes a good (price, count, type, item id).
std::vector<uint8_t> StoreList(uint32_t owner, const std::vector<Want>& wants) {
  std::vector<uint8_t> p;
  Put(p, 0, 0x0A91, 2), Put(p, 2, 25 + 11 * int64_t(wants.size()), 2), Put(p, 4, owner, 4), Put(p, 8, 7001, 4);
  Put(p, 12, 0, 1), Put(p, 13, 0, 4), Put(p, 17, 5000, 4), Put(p, 21, 0, 4);
  PutWants(p, 25, wants);
  return p;
}

}  // namespace

TEST_F(ClientBuyingStoreTest, TheNewerStoreListOpensTitledWindowsWithTheGoods) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  LoadWantedGoods();
  Carry(4, 909, 3, 40);
  Carry(2, 501, 0, 12);
  UIWindowMgr& windows = client.WindowManager();

  // The owner is not known yet: the title is the kind of shop alone.
  Deliver(StoreList(150003, {{512, 0, 5, 30}, {909, 3, 20, 8}}));
  auto* shop = dynamic_cast<UIMerchantItemShopWnd*>(windows.GetWindow(WindowId::BuyingStoreItemShop));
  ASSERT_NE(shop, nullptr);
  const std::string kind = shop->MsgText(1737);
  EXPECT_EQ(shop->Title(), kind);
  EXPECT_EQ(shop->Owner(), 150003u);
  EXPECT_EQ(shop->Limit(), 5000);
  // Both goods stand in the shop's grid.
  ASSERT_EQ(shop->Entries().size(), 2u);
  EXPECT_EQ(shop->Entries()[0].GetItemId(), 512);
  EXPECT_EQ(shop->Entries()[1].GetItemId(), 909);
  EXPECT_EQ(shop->Entries()[1].secondPrice, 8);
  EXPECT_NE(windows.GetWindow(WindowId::BuyingStoreItemSell), nullptr);
  // The sell list holds what the player carries of the store's goods.
  UIWindow* sellable = windows.GetWindow(WindowId::BuyingStoreMirrorSellList);
  ASSERT_NE(sellable, nullptr);
  auto* list = dynamic_cast<UIItemBaseWnd*>(sellable);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Entries().size(), 1u);
  EXPECT_EQ(list->Entries()[0].GetItemId(), 909);

  // Once the map knows the owner's name the title carries it.
  game->nameCards.SetName(150003, "Bram");
  EXPECT_EQ(shop->Title(), kind + " - Bram");
}

// Two inventory stacks of one wanted good are each weighed against the
// store's whole wanted count: a store that wants 5 takes both stacks of 3,
// and the sale (0x0819) carries both, each with its own index.
TEST_F(ClientBuyingStoreTest, TwoStacksOfAWantedGoodAreEachSoldWhole) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  LoadWantedGoods();
  Carry(4, 909, 3, 3);
  Carry(6, 909, 3, 3);
  Deliver(StoreList(150003, {{909, 3, 5, 8}}));
  UIWindowMgr& windows = client.WindowManager();
  auto* picks = dynamic_cast<UIMerchantItemPurchaseWnd*>(windows.GetWindow(WindowId::BuyingStoreItemSell));
  ASSERT_NE(picks, nullptr);
  for (int32_t index : {4, 6}) {
    const ITEM_INSTANCE stack = client.State().Shops().shopSetupItems.Get(index);
    ASSERT_EQ(stack.index, index);
    game->BeginDragItem(22, stack, 3, -1);
    picks->SendMsg(nullptr, WindowMsg::TakeHeld);
  }
  EXPECT_EQ(picks->Total(), 48) << "neither pick is cut";
  server.ReadAvailable();
  picks->SendMsg(nullptr, WindowMsg::Command, 179);
  // struct.pack('<HHIIHIHHIH', 0x0819, 28, 150003, 7001, 4, 909, 3, 6, 909, 3)
  EXPECT_TRUE(server.Expect(
      testsupport::HexBytes("19 08 1C 00 F3 49 02 00 59 1B 00 00 04 00 8D 03 00 00 03 00 06 00 8D 03 00 00 03 00")))
      << server.LastError();
}

// A pick of the sell list dragged out of the picks window and let go over the
// sell list goes back: the picks no longer hold it and the sell list offers it
// again.
TEST_F(ClientBuyingStoreTest, APickLetGoOverTheSellListGoesBack) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  LoadWantedGoods();
  Carry(4, 909, 3, 1);
  Deliver(StoreList(150003, {{909, 3, 5, 8}}));
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(800, 600);
  auto* shop = windows.GetWindow(WindowId::BuyingStoreItemShop);
  auto* picks = dynamic_cast<UIMerchantItemPurchaseWnd*>(windows.GetWindow(WindowId::BuyingStoreItemSell));
  auto* sellable = dynamic_cast<UIItemBaseWnd*>(windows.GetWindow(WindowId::BuyingStoreMirrorSellList));
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(picks, nullptr);
  ASSERT_NE(sellable, nullptr);
  shop->Move(0, 0);
  picks->Move(0, 250);
  sellable->Move(400, 250);
  state::ShopsRecord& shops = client.State().Shops();
  game->BeginDragItem(22, shops.shopSetupItems.Get(4), 1, -1);
  picks->SendMsg(nullptr, WindowMsg::TakeHeld);
  ASSERT_EQ(shops.shopPurchaseItems.Get(4).count, 1);
  ASSERT_EQ(shops.shopSetupItems.Get(4).index, 0) << "the sell list gave the stack to the picks";
  ASSERT_EQ(picks->Entries().size(), 1u);

  picks->OnLBtnDown(50, 30);  // the pick's cell
  ASSERT_EQ(game->heldObject.kind, 21);
  game->SendMsg(GameModeMsg::DropHeldObject, sellable->GetX() + 100, sellable->GetY() + 60, 0, 0);
  EXPECT_EQ(game->heldObject.kind, 0);
  EXPECT_EQ(shops.shopPurchaseItems.Get(4).index, 0);
  EXPECT_TRUE(picks->Entries().empty());
  EXPECT_EQ(shops.shopSetupItems.Get(4).count, 1);
  ASSERT_EQ(sellable->Entries().size(), 1u);
  EXPECT_EQ(sellable->Entries()[0].GetItemId(), 909);
  Shell& shell = client.GetShell();
  shell.modes.currentMode = nullptr;
  shell.modes.modeType = 0;
}

namespace {

// 0x0818: owner, store id, the limit, then 11 bytes a good (price, signed
// count, type, item id).
std::vector<uint8_t> OlderStoreList(uint32_t owner, int32_t limit, const std::vector<Want>& wants) {
  std::vector<uint8_t> p;
  Put(p, 0, 0x0818, 2), Put(p, 2, 16 + 11 * int64_t(wants.size()), 2), Put(p, 4, owner, 4), Put(p, 8, 7002, 4);
  Put(p, 12, limit, 4);
  PutWants(p, 16, wants);
  return p;
}

}  // namespace

// The older store list (0x0818) gives the goods their places counted from 1,
// each identified, its price both prices and its count signed; the three
// customer windows open over them, the sell list gathering anew what the
// player carries of each list; a list of no goods still opens them, empty.
TEST_F(ClientBuyingStoreTest, TheOlderStoreListNumbersItsGoodsAndOpensTheCustomersWindows) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  LoadWantedGoods();
  Carry(4, 909, 3, 40);
  Carry(2, 501, 0, 12);
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    const char* what;
    int32_t limit;
    std::vector<Want> wants;
    std::vector<int32_t> sellable;  // item ids of the sell list
  };
  const Case cases[] = {
      {"three goods", 5000, {{512, 0, 5, 30}, {909, 3, -2, 8}, {501, 0, 7, 11}}, {909, 501}},
      {"again, with the sell list open", 900, {{501, 0, 1, 4}}, {501}},
      {"no goods", 100, {}, {}},
  };
  CClientState& state = client.State();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state.Vending().shopBrowsing = false;
    Deliver(OlderStoreList(150004, c.limit, c.wants));
    const auto& goods = state.Shops().otherShopItems;
    ASSERT_EQ(goods.Count(), int(c.wants.size()));
    int n = 0;
    for (const ITEM_INSTANCE& item : goods) {
      const Want& want = c.wants[size_t(n)];
      EXPECT_EQ(item.index, ++n);
      EXPECT_EQ(item.GetItemId(), want.id);
      EXPECT_EQ(item.count, want.count);
      EXPECT_EQ(item.type, want.type);
      EXPECT_EQ(item.price, want.price);
      EXPECT_EQ(item.secondPrice, want.price);
      EXPECT_EQ(item.identified, 1);
    }
    auto* shop = dynamic_cast<UIMerchantItemShopWnd*>(windows.GetWindow(WindowId::BuyingStoreItemShop));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Owner(), 150004u);
    EXPECT_EQ(shop->Limit(), c.limit);
    EXPECT_NE(windows.GetWindow(WindowId::BuyingStoreItemSell), nullptr);
    auto* list = dynamic_cast<UIItemBaseWnd*>(windows.GetWindow(WindowId::BuyingStoreMirrorSellList));
    ASSERT_NE(list, nullptr);
    std::vector<int32_t> sellable;
    for (const ITEM_INSTANCE& item : list->Entries()) sellable.push_back(item.GetItemId());
    EXPECT_EQ(sellable, c.sellable);
    EXPECT_TRUE(state.Vending().shopBrowsing);
  }
}

// A refused sale to another player's store (0x0824) says its reason in red
// (5: message 57, 6: 1747 naming the carried item, 7: 1745, others none) and
// closes the customer's three windows in every case.
TEST_F(ClientBuyingStoreTest, ARefusedSaleSaysItsReasonAndClosesTheCustomersWindows) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  roottest::LoadMessageTexts(client, {{57, "Too heavy"}, {1747, "Not enough %s"}, {1745, "The store is full"}});
  Carry(4, 909, 3, 40);
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    int16_t result;
    const char* line;  // or none
  };
  for (const Case c : {Case{5, "Too heavy"}, Case{6, "Not enough "}, Case{7, "The store is full"}, Case{8, nullptr}}) {
    SCOPED_TRACE(c.result);
    Deliver(OlderStoreList(150004, 500, {{909, 3, 5, 8}}));
    ASSERT_NE(windows.GetWindow(WindowId::BuyingStoreMirrorSellList), nullptr);
    const size_t mark = windows.RecentChatLines().size();
    std::vector<uint8_t> refusal;
    Put(refusal, 0, 0x0824, 2), Put(refusal, 2, c.result, 2), Put(refusal, 4, 909, 4);
    Deliver(refusal);
    const auto& lines = windows.RecentChatLines();
    ASSERT_EQ(lines.size(), mark + (c.line ? 1 : 0));
    if (c.line) {
      EXPECT_EQ(lines.back().text.rfind(c.line, 0), 0u) << lines.back().text;
      EXPECT_EQ(lines.back().colour, 0x0000FFu);
    }
    if (c.result == 6) { EXPECT_GT(lines.back().text.size(), std::string(c.line).size()); }
    windows.ProcessInput(client.GetShell().modeContext.mouse);  // closed windows go at the next frame
    for (const int id : {WindowId::BuyingStoreItemShop, WindowId::BuyingStoreItemSell,
                         WindowId::BuyingStoreMirrorSellList})
      EXPECT_EQ(windows.GetWindow(id), nullptr) << id;
  }
}
