// The cash shop and the macro check in the composed client: the goods and
// opening packets make window 318 with the goods of its first tab and the
// balances, a second opening closes it; the older shop (184) takes goods
// dragged with the mouse through the game mode's held object, the window
// manager's drop and the count window; a macro check's picture in pieces
// and its round make window 285 show a 220 x 90 picture where it stands
// among the windows; the banner script's add_cashshop_banner calls fill the
// new window's banner list.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "resource/BitmapRes.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "state/macro/CaptchaPicture.h"
#include "state/shops/ShopsRecord.h"
#include "shell/GameModeMsg.h"
#include "ui/cashshop/UICashShopWnd.h"
#include "ui/cashshop/UIqCashWnd.h"
#include "ui/items/UIItemDropCntWnd.h"
#include "ui/controls/UIPictureControls.h"
#include "ui/macro/UIMacroDetectorWnd.h"
#include "ui/cashshop/UIqCashCallWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ClientCashShopTest : public roottest::FieldClientTest {};

void U16(Bytes& b, uint32_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); }
void U32(Bytes& b, uint32_t v) { U16(b, v & 0xFFFF), U16(b, v >> 16); }

// An 8-bit bitmap file of 220 x 90.
Bytes Bitmap() {
  Bytes b{'B', 'M'};
  const uint32_t image = 220 * 90, offset = 54 + 1024;
  for (uint32_t v : {offset + image, 0u, offset, 40u, 220u, 90u}) U32(b, v);
  U16(b, 1), U16(b, 8);
  for (uint32_t v : {0u, image, 0u, 0u, 256u, 0u}) U32(b, v);
  for (int i = 0; i < 256; ++i) b.insert(b.end(), {uint8_t(i), uint8_t(i), uint8_t(i), 0});
  b.resize(offset + image, 90);
  return b;
}

}  // namespace

TEST_F(ClientCashShopTest, TheShopOpensWithItsGoodsAndASecondOpeningClosesIt) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  // 0x08CA: tab 0 with two goods (an inflated count of 5), tab 1 with one.
  Bytes goods = {0xCA, 0x08, 0, 0};
  U16(goods, 5), U16(goods, 0), U32(goods, 501), U32(goods, 300), U32(goods, 502), U32(goods, 150);
  goods[2] = uint8_t(goods.size());
  Deliver(goods);
  Bytes other = {0xCA, 0x08, 16, 0};
  U16(other, 1), U16(other, 1), U32(other, 503), U32(other, 90);
  Deliver(other);
  Bytes open = {0x45, 0x08};
  U32(open, 5400), U32(open, 300);
  Deliver(open);
  UIWindowMgr& windows = client.WindowManager();
  auto* shop = dynamic_cast<UICashShopWnd*>(windows.GetWindow(WindowId::CashShop));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->Cash(), 5400);
  EXPECT_EQ(shop->FreeCash(), 300);
  ASSERT_EQ(shop->Shown().size(), 2u);
  EXPECT_EQ(shop->Shown()[1].GetItemId(), 502);
  EXPECT_EQ(shop->Shown()[1].price, 150);
  Deliver(open);
  EXPECT_EQ(windows.GetWindow(WindowId::CashShop), nullptr);
}

// Goods of both lists carry their kind's own name: a slotted weapon, a card,
// a pet egg and a kind the tables lack (their stand-in name), never the composed
// name with the slot count or the egg's prefix.
TEST_F(ClientCashShopTest, GoodsAreNamedByTheirKindsOwnName) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  ItemTables& tables = client.State().m_itemTables;
  tables.Items()[1101].identifiedName = "Sword";
  tables.Items()[1101].cardSlots = 3;
  tables.Items()[4001].identifiedName = "Poring Card";
  tables.Items()[9001].identifiedName = "Poring Egg";
  const struct {
    uint32_t item;
    const char* name;
  } cases[] = {{1101, "Sword"}, {4001, "Poring Card"}, {9001, "Poring Egg"}, {7777, "Unknown Item"}};
  Bytes goods = {0xCA, 0x08, 0, 0};
  U16(goods, std::size(cases)), U16(goods, 0);
  Bytes sale = {0x4D, 0x0B, 0, 0};
  U16(sale, 0);
  for (const auto& c : cases) {
    U32(goods, c.item), U32(goods, 100);
    U32(sale, c.item);
    for (int k = 0; k < 5; ++k) U32(sale, 10);
  }
  goods[2] = uint8_t(goods.size());
  sale[2] = uint8_t(sale.size());
  Deliver(goods);
  Deliver(sale);
  state::ShopsRecord& shops = client.State().Shops();
  for (int tab : {0, 9}) {
    ASSERT_EQ(shops.CashShopTab(tab)->Count(), int(std::size(cases))) << tab;
    for (size_t i = 0; i < std::size(cases); ++i) {
      const ITEM_INSTANCE good = shops.CashShopTab(tab)->At(int(i));
      EXPECT_EQ(good.GetItemId(), int32_t(cases[i].item)) << tab;
      EXPECT_EQ(good.name, cases[i].name) << tab << " " << cases[i].item;
    }
  }
}

TEST_F(ClientCashShopTest, TheBannerScriptFillsTheNewShopsBanners) {
  // The test client loads no data scripts: a script layer of the test's own.
  if (!client.State().m_luaBridge) {
    client.State().m_luaBridge =
        std::make_unique<script::CLuaBridge>(nullptr, &client.State().Services().Scripts());
    client.State().m_luaBridge->Open();
  }
  script::CLuaBridge* bridge = client.State().m_luaBridge.get();
  std::string error;
  ASSERT_TRUE(bridge->RunChunk(R"(
    function set_cashshop_banner()
      add_cashshop_banner("banner_a.bmp", "https://example.org/a")
      add_cashshop_banner("banner_b.bmp", "")
    end)",
                               "banners", &error))
      << error;
  // Without the window the script's calls land nowhere.
  EXPECT_TRUE(bridge->Call("set_cashshop_banner", ""));
  auto* shop = dynamic_cast<UICashShopWnd*>(client.WindowManager().MakeWindow(WindowId::CashShop));
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(shop->Banner(), nullptr);
  const std::vector<CashShopBanner>& banners = shop->Banner()->Banners();
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_EQ(banners[0].image, "banner_a.bmp");
  EXPECT_EQ(banners[0].link, "https://example.org/a");
  EXPECT_EQ(banners[1].image, "banner_b.bmp");
}

TEST_F(ClientCashShopTest, TheOlderShopTakesDraggedGoodsThroughTheCountWindow) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  Bytes goods = {0xCA, 0x08, 0, 0};
  U16(goods, 2), U16(goods, 0), U32(goods, 501), U32(goods, 300), U32(goods, 502), U32(goods, 150);
  goods[2] = uint8_t(goods.size());
  Deliver(goods);
  UIWindowMgr& windows = client.WindowManager();
  auto* shop = dynamic_cast<UIqCashWnd*>(windows.MakeWindow(WindowId::CashShopLegacy));
  ASSERT_NE(shop, nullptr);
  shop->SendMsg(nullptr, WindowMsg::ShopOpened, 5400, 300);
  EXPECT_EQ(shop->Cash(), 5400);
  ASSERT_EQ(shop->Shown().size(), 2u);
  windows.BringToTop(shop);
  // The press on the first good holds it; let go over the cart, the count window asks.
  shop->OnLBtnDown(100, 60);
  EXPECT_EQ(game->heldObject.kind, UIqCashWnd::kGridKind);
  EXPECT_EQ(game->heldObject.itemIdText, "501");
  game->SendMsg(GameModeMsg::DropHeldObject, shop->GetX() + 500, shop->GetY() + 60, 0, 0);
  auto* count = dynamic_cast<UIItemDropCntWnd*>(windows.GetWindow(WindowId::ItemDropCount));
  ASSERT_NE(count, nullptr);
  ASSERT_TRUE(count->IsShown());
  count->Confirm("2");
  ASSERT_EQ(shop->Cart().size(), 1u);
  EXPECT_EQ(shop->Cart()[0].count, 2);
  EXPECT_EQ(shop->Total(), 600);
  EXPECT_EQ(game->heldObject.kind, 0);  // the drag ended
  EXPECT_FALSE(count->IsShown());
  // One of the two goes back: the cart row let go over the goods.
  shop->OnLBtnDown(500, 60);
  EXPECT_EQ(game->heldObject.kind, UIqCashWnd::kCartKind);
  game->SendMsg(GameModeMsg::DropHeldObject, shop->GetX() + 100, shop->GetY() + 60, 0, 0);
  ASSERT_TRUE(count->IsShown());
  count->Confirm("1");
  ASSERT_EQ(shop->Cart().size(), 1u);
  EXPECT_EQ(shop->Cart()[0].count, 1);
  EXPECT_EQ(shop->Total(), 300);
  windows.DeleteWindow(WindowId::CashShopLegacy);
}

// The opening answers (0x0845, 0x0A2B) and the opening on a tab (0x0B6E)
// are the newer shop's own: with the older shop open each makes window 318
// (on the tab for 0x0B6E) with the balances and leaves the older shop's
// balances as they were; a second one closes window 318 and only it.
TEST_F(ClientCashShopTest, TheOpeningAnswersMakeTheNewerShopBesideTheOlderOne) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  auto* older = dynamic_cast<UIqCashWnd*>(windows.MakeWindow(WindowId::CashShopLegacy));
  ASSERT_NE(older, nullptr);
  const int32_t olderCash = older->Cash();
  Bytes open = {0x45, 0x08}, openAgain = {0x2B, 0x0A}, tab = {0x6E, 0x0B};
  U32(open, 5400), U32(open, 300);
  U32(openAgain, 5400), U32(openAgain, 300), U32(openAgain, 7);
  U32(tab, 5400), U32(tab, 300), U32(tab, 2);
  const struct {
    const char* what;
    const Bytes& packet;
    int tab;  // -1: the shop keeps the tab it opens on
  } cases[] = {{"0x0845", open, -1}, {"0x0A2B", openAgain, -1}, {"0x0B6E", tab, 2}};
  for (const auto& c : cases) {
    Deliver(c.packet);
    auto* shop = dynamic_cast<UICashShopWnd*>(windows.GetWindow(WindowId::CashShop));
    ASSERT_NE(shop, nullptr) << c.what;
    if (c.tab >= 0) {
      EXPECT_EQ(shop->CurrentTab(), c.tab) << c.what;
    }
    EXPECT_EQ(shop->Cash(), 5400) << c.what;
    EXPECT_EQ(shop->FreeCash(), 300) << c.what;
    EXPECT_EQ(older->Cash(), olderCash) << c.what;
    Deliver(c.packet);
    EXPECT_EQ(windows.GetWindow(WindowId::CashShop), nullptr) << c.what;
    EXPECT_EQ(windows.GetWindow(WindowId::CashShopLegacy), older) << c.what;
  }
  windows.DeleteWindow(WindowId::CashShopLegacy);
}

TEST_F(ClientCashShopTest, AMacroCheckShowsItsPictureWhenTheRoundStarts) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  const std::optional<Bytes> picture = state::macro::CompressPicture(Bitmap());
  ASSERT_TRUE(picture);
  Bytes start = {0x58, 0x0A};
  U16(start, static_cast<uint32_t>(picture->size()));
  start.insert(start.end(), {'K', 'E', 'Y', '1'});
  Deliver(start);
  UIWindowMgr& windows = client.WindowManager();
  auto* check = dynamic_cast<UIMacroDetectorWnd*>(windows.GetWindow(WindowId::MacroDetector));
  ASSERT_NE(check, nullptr);
  EXPECT_FALSE(check->IsShown());
  for (size_t at = 0; at < picture->size(); at += 1024) {
    const size_t n = std::min<size_t>(1024, picture->size() - at);
    Bytes piece = {0x59, 0x0A};
    U16(piece, static_cast<uint32_t>(8 + n));
    piece.insert(piece.end(), {'K', 'E', 'Y', '1'});
    piece.insert(piece.end(), picture->begin() + long(at), picture->begin() + long(at + n));
    Deliver(piece);
  }
  // A window opened after the check began stays above it: the round shows
  // the check where it stands.
  UIWindow* later = windows.MakeWindow(WindowId::CashShopLegacy);
  ASSERT_NE(later, nullptr);
  const auto order = [&] {
    std::vector<UIWindow*> both;
    for (UIWindow* w : windows.Windows())
      if (w == check || w == later) both.push_back(w);
    return both;
  };
  ASSERT_EQ(order(), (std::vector<UIWindow*>{check, later}));
  Bytes round = {0x5B, 0x0A, 3};
  U32(round, 60000);
  Deliver(round);
  EXPECT_TRUE(check->IsShown());
  EXPECT_EQ(order(), (std::vector<UIWindow*>{check, later}));
  EXPECT_EQ(check->Image()->Picture().GetWidth(), 220);
  EXPECT_EQ(check->Countdown().chances, 3);
}

// The call window's button only asks the map server for the shop: no shop
// window opens before its answer, which opens the newer shop.
TEST_F(ClientCashShopTest, TheCallButtonAsksAndTheAnswerOpensTheShop) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  UIWindow* call = windows.GetWindow(WindowId::CashCall);
  if (!call) call = windows.MakeWindow(WindowId::CashCall);
  ASSERT_NE(call, nullptr);
  call->SendMsg(nullptr, WindowMsg::Command, UIqCash_CallWnd::kCallId);
  EXPECT_EQ(windows.GetWindow(WindowId::CashShopLegacy), nullptr);
  EXPECT_EQ(windows.GetWindow(WindowId::CashShop), nullptr);
  Bytes open = {0x45, 0x08};
  U32(open, 5400), U32(open, 300);
  Deliver(open);
  EXPECT_NE(windows.GetWindow(WindowId::CashShop), nullptr);
  EXPECT_EQ(windows.GetWindow(WindowId::CashShopLegacy), nullptr);
}
