// Player-run shops in the composed client: a shop granted on the cell path
// opens its set-up window on that path and the server's answers steer it;
// the store search the map connection keeps is emptied on a map change; a
// purchase from another player's shop goes out from the picks made in its
// window, which are kept aside for the failure answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "TempDir.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "client/shops/ClientShops.h"
#include "client/vending/ClientVending.h"
#include "mode/game/GameMode.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/vending/UIVendingWnds.h"

namespace {

class ClientVendingTest : public roottest::FieldClientTest {};

}  // namespace

TEST_F(ClientVendingTest, CellGrantOpensTheSetUpOnTheCellPathAndTheAnswersSteerIt) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  Deliver({0x7E, 0x0A, 0x05, 0x00, 0x04});
  auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(windows.GetWindow(WindowId::MerchantShopMake));
  ASSERT_NE(setup, nullptr);
  EXPECT_TRUE(setup->CellPath());
  EXPECT_EQ(setup->LoadButton(), nullptr);
  ASSERT_NE(windows.GetWindow(WindowId::MerchantMirrorItem), nullptr);
  // A refused cell: the windows come back and the chosen cell is forgotten.
  setup->SetChoosingCell(true);
  setup->SetChosenCell(40, 50);
  Deliver({0x81, 0x0A, 100, 2});
  EXPECT_FALSE(setup->ChoosingCell());
  EXPECT_FALSE(setup->HasChosenCell());
  EXPECT_TRUE(setup->IsShown());
  // The shop stands: the set-up closes with its source window.
  Deliver({0x81, 0x0A, 100, 0});
  EXPECT_EQ(windows.GetWindow(WindowId::MerchantShopMake), nullptr);
  EXPECT_EQ(windows.GetWindow(WindowId::MerchantMirrorItem), nullptr);
  // The direct path's grant gives the set-up its load button.
  Deliver({0x2D, 0x01, 0x05, 0x00});
  setup = dynamic_cast<UIMerchantShopMakeWnd*>(windows.GetWindow(WindowId::MerchantShopMake));
  ASSERT_NE(setup, nullptr);
  EXPECT_FALSE(setup->CellPath());
  EXPECT_NE(setup->LoadButton(), nullptr);
}

TEST_F(ClientVendingTest, AMapChangeEmptiesTheStoreSearch) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ClientShops* shops = Handlers().Adapter<ClientShops>();
  ASSERT_NE(shops, nullptr);
  shops->StoreSearch().results.resize(3);
  shops->StoreSearch().searchesLeft = 4;
  std::vector<uint8_t> move = {0x91, 0x00};
  const std::string map = "elsewhere.gat";
  move.insert(move.end(), map.begin(), map.end());
  move.resize(2 + 16, 0);
  move.insert(move.end(), {10, 0, 12, 0});
  Deliver(move);
  EXPECT_TRUE(shops->StoreSearch().results.empty());
  EXPECT_EQ(shops->StoreSearch().searchesLeft, 0);
}

TEST_F(ClientVendingTest, APurchaseGoesOutFromThePicksKeptAsideForItsAnswers) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  state::ShopsRecord& shops = client.State().Shops();
  ITEM_INSTANCE pick;
  pick.index = 7;
  pick.count = 3;
  pick.SetItemId(501);
  shops.shopPurchaseItems.Add(pick);
  ITEM_INSTANCE npcPick = pick;  // a pick of the NPC shop stays out of it
  npcPick.index = 9;
  shops.npcPurchaseItems.Add(npcPick);
  mode->SendMsg(GameModeMsg::BuyFromVending, 0x44, 0x55, 0, 0);
  // struct.pack('<HHIIHH', 0x0801, 16, 0x44, 0x55, 3, 7)
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("01 08 10 00 44 00 00 00 55 00 00 00 03 00 07 00")))
      << server.LastError();
  // The failure answer (0x0135) names its item from the copy kept as it went out.
  shops.shopPurchaseItems.Clear();
  ClientVending* vending = Handlers().Adapter<ClientVending>();
  ASSERT_NE(vending, nullptr);
  EXPECT_EQ(vending->RequestedPurchaseItem(7).GetItemId(), 501);
  EXPECT_EQ(vending->RequestedPurchaseItem(9).index, 0);
}
