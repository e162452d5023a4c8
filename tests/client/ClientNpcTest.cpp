// NPC talk in the composed client: the map server's dialog packets open the
// registered NPC windows and fill them, set the game mode's talk flag and
// NPC, and put an NPC's goods into the client state; a script's book opens
// from the files of the language type.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "TempDir.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "client/npc/ClientNpc.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "client/replay/ClientReplay.h"
#include "replay/ReplayMgr.h"
#include "script/LuaBridge.h"
#include "shell/ClientInfo.h"
#include "shell/Language.h"
#include "shell/ReplayState.h"
#include "shell/Mouse.h"
#include "state/ClientState.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/book/UIBookWnd.h"
#include "ui/controls/UITextViewer.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/items/UINpcTradeWnds.h"
#include "ui/conversion/UIItemConversionWnds.h"
#include "ui/replay/ReplayEvents.h"
#include "ui/npc/UINpcTalkWnds.h"
#include "ui/npc/UISystemWnds.h"
#include "ui/quests/UIQuestDialogWnd.h"

namespace {

std::vector<uint8_t> Packet(uint16_t id, uint32_t npc, const std::string& text) {
  std::vector<uint8_t> p = {uint8_t(id), uint8_t(id >> 8), uint8_t(8 + text.size()), uint8_t((8 + text.size()) >> 8),
                            uint8_t(npc), uint8_t(npc >> 8), uint8_t(npc >> 16), uint8_t(npc >> 24)};
  for (char ch : text) p.push_back(uint8_t(ch));
  return p;
}

std::vector<uint8_t> Fixed(uint16_t id, uint32_t npc) {
  return {uint8_t(id), uint8_t(id >> 8), uint8_t(npc), uint8_t(npc >> 8), uint8_t(npc >> 16), uint8_t(npc >> 24)};
}

class ClientNpcTest : public roottest::FieldClientTest {};

TEST_F(ClientNpcTest, DialogPacketsFillTheNpcWindows) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();

  Deliver(Packet(0x00B4, 110001, "Hello, traveller!"));
  auto* say = dynamic_cast<UISayDialogWnd*>(windows.GetWindow(16));
  ASSERT_NE(say, nullptr);
  EXPECT_EQ(say->Viewer()->lines, std::vector<std::string>{"Hello, traveller!"});
  EXPECT_EQ(say->NpcId(), 110001);
  EXPECT_EQ(game->npcDialogOpen, 1);
  ASSERT_NE(Handlers().Adapter<ClientNpc>(), nullptr);
  EXPECT_EQ(Handlers().Adapter<ClientNpc>()->CurrentNpc(), 110001u);
  Deliver(Fixed(0x00B5, 110001));
  EXPECT_EQ(say->Buttons().size(), 1u);
  EXPECT_EQ(say->ModeMessage(), 22);

  Deliver(Packet(0x00B7, 110001, "Yes::No"));
  auto* menu = dynamic_cast<UIChooseWnd*>(windows.GetWindow(17));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->List()->Rows(), (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(menu->NpcId(), 110001);
  EXPECT_TRUE(say->Buttons().empty());

  // The text prompt for NPC id 0 (the server's own question).
  Deliver(Fixed(0x01D4, 0));
  EXPECT_NE(dynamic_cast<UINpcTextEditDialogWnd*>(windows.GetWindow(100)), nullptr);

  // The goods of an NPC shop reach the client state.
  std::vector<uint8_t> goods = {0xC6, 0x00, 17, 0x00, 50, 0, 0, 0, 45, 0, 0, 0, 0, 0xF5, 0x01, 0, 0};
  Deliver(goods);
  EXPECT_EQ(client.State().Shops().npcShopItems.Count(), 1);

  // The close button, then the player's close ends the talk.
  Deliver(Fixed(0x00B6, 110001));
  EXPECT_EQ(say->ModeMessage(), 89);
  EXPECT_EQ(say->firstDefaultId, 196);
}

// A long talk in the running client: the say window shows the talk from its
// top (it no longer scrolls to the newest line by itself; the player reads
// on), and the wheel over it scrolls its text down and back while the camera
// keeps its distance.
TEST_F(ClientNpcTest, TheWheelOverALongTalkScrollsItsTextNotTheCamera) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->View(), nullptr);
  for (int line = 1; line <= 12; ++line) Deliver(Packet(0x00B4, 110001, "Line " + std::to_string(line)));
  auto* say = dynamic_cast<UISayDialogWnd*>(client.WindowManager().GetWindow(16));
  ASSERT_NE(say, nullptr);
  UITagTextViewer* viewer = say->Viewer();
  const int end = viewer->GetContentHeight() - viewer->GetHeight();
  ASSERT_GT(end, 20);
  EXPECT_EQ(viewer->ScrollPos(), 0);

  CMouse& mouse = client.GetShell().modeContext.mouse;
  int x = 0, y = 0;
  viewer->GetAbsolutePos(&x, &y);
  mouse.curX = x + viewer->GetWidth() / 2, mouse.curY = y + viewer->GetHeight() / 2;
  const float distance = game->View()->targetDistance;
  const struct {
    int wheel;
    int position;
  } turns[] = {{-120, 10}, {-120, 20}, {120, 10}};
  for (const auto& turn : turns) {
    clock_.Advance(100);
    mouse.pendingWheel = turn.wheel;
    game->ProcessInput();
    EXPECT_EQ(viewer->ScrollPos(), turn.position) << turn.wheel;
    EXPECT_EQ(game->View()->targetDistance, distance) << turn.wheel;
  }
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

// The buy/sell choice's replay record: its end block played back marks the
// NPC conversation again, clears the NPC id and closes the shop windows; a
// record without the begin block does nothing.
TEST_F(ClientNpcTest, TheBuySellChoicesRecordRestoresTheConversation) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  Deliver(Fixed(0x00C4, 110002));
  Deliver({0xC6, 0x00, 17, 0x00, 50, 0, 0, 0, 45, 0, 0, 0, 0, 0xF5, 0x01, 0, 0});
  auto* choice = dynamic_cast<UIChooseSellBuyWnd*>(windows.GetWindow(25));
  ASSERT_NE(choice, nullptr);
  ASSERT_NE(windows.GetWindow(22), nullptr);
  const std::vector<uint8_t> record = choice->GetReplayStateBytes();
  ASSERT_EQ(record.size(), 12u);
  game->npcDialogOpen = 0;
  const std::vector<uint8_t> headless(record.begin() + 6, record.end());
  choice->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(headless.data()),
                  intptr_t(headless.size()));
  EXPECT_EQ(game->npcDialogOpen, 0);
  EXPECT_EQ(choice->NpcId(), 110002);
  choice->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(record.data()),
                  intptr_t(record.size()));
  EXPECT_EQ(game->npcDialogOpen, 1);
  EXPECT_EQ(choice->NpcId(), 0);
  EXPECT_EQ(windows.GetWindow(22), nullptr);
  EXPECT_EQ(windows.GetWindow(23), nullptr);
}

// The NPC shop's road: the offer opens the choice, the buy list the goods and
// purchase windows, the sell list the sellable items and the sell window, and
// the results close them.
TEST_F(ClientNpcTest, ShopPacketsOpenTheTradeWindows) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();

  Deliver(Fixed(0x00C4, 110002));
  auto* choice = dynamic_cast<UIChooseSellBuyWnd*>(windows.GetWindow(25));
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->NpcId(), 110002);

  std::vector<uint8_t> goods = {0xC6, 0x00, 17, 0x00, 50, 0, 0, 0, 45, 0, 0, 0, 0, 0xF5, 0x01, 0, 0};
  Deliver(goods);
  auto* shop = dynamic_cast<UIItemShopWnd*>(windows.GetWindow(22));
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->SellMode());
  ASSERT_EQ(shop->Entries().size(), 1u);
  EXPECT_EQ(shop->Entries()[0].itemIdText, "501");
  EXPECT_NE(dynamic_cast<UIItemPurchaseWnd*>(windows.GetWindow(23)), nullptr);

  // The sell list names inventory indices: only carried items are offered, with their ids.
  ITEM_INSTANCE carried;
  carried.index = 5;
  carried.SetItemId(512);
  carried.count = 20;
  carried.identified = 1;
  client.State().Items().inventory.Append(carried);
  std::vector<uint8_t> sellable = {0xC7, 0x00, 24, 0x00, 5, 0, 12, 0, 0, 0, 10, 0, 0, 0,
                                   9, 0, 3, 0, 0, 0, 3, 0, 0, 0};
  Deliver(sellable);
  shop = dynamic_cast<UIItemShopWnd*>(windows.GetWindow(22));
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->SellMode());
  ASSERT_EQ(shop->Entries().size(), 1u);
  EXPECT_EQ(shop->Entries()[0].itemIdText, "512");
  EXPECT_EQ(shop->Entries()[0].count, 20);
  EXPECT_NE(dynamic_cast<UIItemSellWnd*>(windows.GetWindow(24)), nullptr);

  Deliver({0xCB, 0x00, 0});
  EXPECT_EQ(windows.GetWindow(22), nullptr);
  EXPECT_EQ(windows.GetWindow(24), nullptr);
  EXPECT_EQ(client.State().Shops().npcShopItems.Count(), 0);
}

// Every list packet ends with the shop list's mode message: its scroll bar,
// those of the lists beside it (the purchase and sell lists) and of the item
// conversion's pair keep their place under the title bar at (width - 15, 14)
// once their list packet has set them up, each as long as its list area (the
// shop list's shorter by the balance lines of a cash list).
TEST_F(ClientNpcTest, TheTradeListsScrollBarsStayUnderTheTitleBarAfterTheirLists) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    const char* what;
    std::vector<uint8_t> packet;
    int window;
    int below;  // the list area ends this far above the bottom
  } cases[] = {
      {"buy list", {0xC6, 0x00, 17, 0x00, 50, 0, 0, 0, 45, 0, 0, 0, 0, 0xF5, 0x01, 0, 0}, WindowId::ItemShop, 46},
      {"sell list's shop", {0xC7, 0x00, 4, 0x00}, WindowId::ItemShop, 46},
      {"cash list",
       {0x87, 0x02, 25, 0, 0xF4, 1, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 0, 0xF5, 0x01, 0, 0},
       WindowId::ItemShop, 66},
      {"purchase list",
       {0xC6, 0x00, 17, 0x00, 50, 0, 0, 0, 45, 0, 0, 0, 0, 0xF5, 0x01, 0, 0},
       WindowId::ItemPurchase,
       58},
      {"sell list", {0xC7, 0x00, 4, 0x00}, WindowId::ItemSell, 38},
      {"cash purchase list",
       {0x87, 0x02, 25, 0, 0xF4, 1, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 0, 0xF5, 0x01, 0, 0},
       WindowId::ItemPurchase, 58},
      // struct.pack('<Hi', 0x07E3, 0)
      {"conversion list", {0xE3, 0x07, 0, 0, 0, 0}, WindowId::ItemShop2, 46},
      {"conversion choice", {0xE3, 0x07, 0, 0, 0, 0}, WindowId::ItemSell2, 38},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(c.packet);
    UIWindow* list = windows.GetWindow(c.window);
    ASSERT_NE(list, nullptr);
    UIScrollBar* bar = nullptr;
    for (UIWindow* child : list->GetChildren())
      if (auto* b = dynamic_cast<UIScrollBar*>(child)) bar = b;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetX(), list->GetWidth() - 15);
    EXPECT_EQ(bar->GetY(), 14);
    EXPECT_EQ(bar->GetHeight(), list->GetHeight() - c.below) << list->GetHeight();
  }
}

// Escape over an NPC shop, as a player presses it. The shop's windows (the
// goods, the purchase list) stay with the screen and are never among the
// recent windows: over a cash-point shop Escape closes a window opened before
// it, then opens the game menu and leaves the shop open; over a shop reached
// through the buy-or-sell choice it does nothing, for the hidden choice
// stands first and ignores its cancel. The purchase list's CANCEL ends both.
TEST_F(ClientNpcTest, EscapeLeavesTheNpcShopWindowsToTheirCancel) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  auto escape = [&] {
    windows.OnKeyInput(27, 0, true);
    windows.OnKeyInput(27, 0, false);
  };
  auto shopOpen = [&] {
    return windows.GetWindow(WindowId::ItemShop) != nullptr && windows.GetWindow(WindowId::ItemPurchase) != nullptr;
  };
  const std::vector<uint8_t> zenyList = {0xC6, 0x00, 17, 0x00, 50, 0, 0, 0, 45, 0, 0, 0, 0, 0xF5, 0x01, 0, 0};
  // 0x0287: cash 500, free cash 100, one good of 100 points.
  const std::vector<uint8_t> cashList = {0x87, 0x02, 25, 0, 0xF4, 1, 0, 0, 100, 0, 0, 0, 100, 0,
                                         0,    0,    100, 0, 0, 0, 0, 0xF5, 0x01, 0, 0};

  ASSERT_NE(windows.MakeWindow(WindowId::Item), nullptr);  // the inventory, opened before the shop
  Deliver(cashList);
  ASSERT_TRUE(shopOpen());
  ASSERT_NE(windows.GetFocusEdit(), nullptr);  // the free-cash field holds the keys
  EXPECT_EQ(std::count(windows.RecentWindows().begin(), windows.RecentWindows().end(), WindowId::ItemShop) +
                std::count(windows.RecentWindows().begin(), windows.RecentWindows().end(), WindowId::ItemPurchase),
            0);
  escape();
  EXPECT_EQ(windows.GetWindow(WindowId::Item), nullptr);
  EXPECT_EQ(windows.GetWindow(WindowId::EscOption), nullptr);
  EXPECT_TRUE(shopOpen());
  escape();
  EXPECT_NE(windows.GetWindow(WindowId::EscOption), nullptr);
  EXPECT_TRUE(shopOpen());
  escape();
  EXPECT_EQ(windows.GetWindow(WindowId::EscOption), nullptr);
  EXPECT_TRUE(shopOpen());
  ASSERT_TRUE(windows.PressControl(WindowId::ItemPurchase, 180));
  EXPECT_EQ(windows.GetWindow(WindowId::ItemShop), nullptr);
  EXPECT_EQ(windows.GetWindow(WindowId::ItemPurchase), nullptr);

  Deliver(Fixed(0x00C4, 110002));
  ASSERT_TRUE(windows.PressControl(WindowId::ChooseSellBuy, 219));  // BUY: the choice hides
  Deliver(zenyList);
  ASSERT_TRUE(shopOpen());
  ASSERT_FALSE(windows.RecentWindows().empty());
  EXPECT_EQ(windows.RecentWindows().front(), WindowId::ChooseSellBuy);
  for (int press = 0; press < 3; ++press) {
    SCOPED_TRACE(press);
    escape();
    EXPECT_TRUE(shopOpen());
    EXPECT_NE(windows.GetWindow(WindowId::ChooseSellBuy), nullptr);
    EXPECT_EQ(windows.GetWindow(WindowId::EscOption), nullptr);
  }
  ASSERT_TRUE(windows.PressControl(WindowId::ItemPurchase, 180));
  EXPECT_EQ(windows.GetWindow(WindowId::ItemShop), nullptr);
  EXPECT_EQ(windows.GetWindow(WindowId::ChooseSellBuy), nullptr);
  escape();  // the trade is over: Escape opens the menu again
  EXPECT_NE(windows.GetWindow(WindowId::EscOption), nullptr);
}

// The count box of the NPC shop windows (here the item choice list's, 160)
// is the don't-ask option the game mode's drop rules read: while it is on, a
// replayed drop on the shop (22) or the sell window (24) is not allowed, and
// other windows are not touched; a live release over the sell window still
// reaches it.
TEST_F(ClientNpcTest, TheShopsCountBoxWeighsOnReplayedDropsOnlyNotOnLiveOnes) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  Deliver({0xE3, 0x07, 0, 0, 0, 0});
  UIWindow* conversion = windows.GetWindow(WindowId::ItemShop2);
  ASSERT_NE(conversion, nullptr);
  windows.DeleteWindow(WindowId::ItemSell2);
  struct Case {
    int box;
    int window;
    int kind;
    int32_t allowed;
  };
  const Case cases[] = {{0, 22, 4, 1}, {1, 22, 4, 0}, {0, 24, 3, 1}, {1, 24, 3, 0}, {1, 23, 3, 1}, {0, 22, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "box " << c.box << " window " << c.window << " kind " << c.kind);
    conversion->SendMsg(nullptr, WindowMsg::Command, UIItemShopWnd2::kDontAskBox, c.box);
    replay_events::WindowEvent event;
    event.windowId = c.window;
    event.held.values[0] = c.kind;
    game->requestState.dropAllowed = -1;
    game->ReplayDropEvent(event);
    EXPECT_EQ(game->requestState.dropAllowed, c.allowed);
  }
  game->SendMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);

  // With the box on, a carried stack let go over the sell window goes into
  // the sell list whole.
  conversion->SendMsg(nullptr, WindowMsg::Command, UIItemShopWnd2::kDontAskBox, 1);
  ITEM_INSTANCE carried;
  carried.index = 5;
  carried.SetItemId(512);
  carried.count = 20;
  carried.identified = 1;
  client.State().Items().inventory.Append(carried);
  Deliver({0xC7, 0x00, 14, 0x00, 5, 0, 12, 0, 0, 0, 10, 0, 0, 0});
  UIWindow* sell = windows.GetWindow(WindowId::ItemSell);
  ASSERT_NE(sell, nullptr);
  windows.BringToTop(sell);
  GameHeldObject& held = game->heldObject;
  held.kind = 3;
  held.id = 5;
  held.count = 20;
  held.identified = 1;
  held.itemIdText = "512";
  game->SendMsg(GameModeMsg::DropHeldObject, sell->GetX() + 50, sell->GetY() + 40, 0, 0);
  EXPECT_EQ(client.State().Shops().npcSellItems.Count(), 1);
}

// The number input opens its window only for an NPC in sight; the cut-in
// pictures reach the game mode as its picture and place (255: none).
TEST_F(ClientNpcTest, NumberInputAndCutInPictures) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(110001, false, 86, 6));
  struct Case {
    const char* what;
    std::vector<uint8_t> packet;
    bool numberWindow;
    const char* picture;  // the game mode's picture afterwards (null: not looked at)
    int place;
  };
  auto cutin = [](uint16_t id, size_t width, const std::string& name, uint8_t place) {
    std::vector<uint8_t> p = {uint8_t(id), uint8_t(id >> 8)};
    std::vector<uint8_t> field(name.begin(), name.end());
    field.resize(width, 0);
    p.insert(p.end(), field.begin(), field.end());
    p.push_back(place);
    return p;
  };
  const Case cases[] = {
      {"a number for an NPC in sight", Fixed(0x0142, 110001), true, nullptr, 0},
      {"a number for an NPC out of sight", Fixed(0x0142, 110009), false, nullptr, 0},
      {"the short cut-in at place 2", cutin(0x0145, 16, "Kafra_01", 2), false, "kafra_01.bmp", 2},
      {"the long cut-in taken down", cutin(0x01B3, 64, "guard.png", 255), false, "guard.png", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows.DeleteWindow(WindowId::NpcEditDialog);
    Deliver(c.packet);
    EXPECT_EQ(windows.GetWindow(WindowId::NpcEditDialog) != nullptr, c.numberWindow);
    if (!c.picture) continue;
    EXPECT_EQ(game->illustrationName, c.picture);
    EXPECT_EQ(game->illustrationValue, c.place);
  }
}

// The item choice list (0x07E3) opens the shop that trades for other items
// (160) with the inventory's items of the kind and the choice window (161).
TEST_F(ClientNpcTest, TheItemChoiceListOpensItsShopWindows) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  // struct.pack('<HI', 0x07E3, 0)
  Deliver({0xE3, 0x07, 0, 0, 0, 0});
  EXPECT_NE(windows.GetWindow(WindowId::ItemShop2), nullptr);
  EXPECT_NE(windows.GetWindow(WindowId::ItemSell2), nullptr);
}

// The item choice list offers the inventory's items of its kind (1: items
// 994 to 997, 2: 990 to 993, any other kind every item), never the worn
// ammunition, each at prices 1 and 2; a new list replaces the last one.
TEST_F(ClientNpcTest, TheItemChoiceListOffersTheItemsOfItsKind) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  CClientState& state = client.State();
  const struct {
    int index;
    int32_t id;
  } carried[] = {{2, 995}, {3, 991}, {4, 501}, {5, 1750}, {6, 997}, {7, 990}};
  for (const auto& c : carried) {
    ITEM_INSTANCE item;
    item.index = c.index;
    item.SetItemId(c.id);
    item.count = 1;
    item.identified = 1;
    state.Items().inventory.Append(item);
  }
  state.Items().ammoIndex = 5;
  struct Case {
    uint32_t kind;
    std::vector<int> offered;  // the indexes, in inventory order
  };
  for (const Case& c : {Case{1, {2, 6}}, Case{2, {3, 7}}, Case{3, {2, 3, 4, 6, 7}}, Case{0, {2, 3, 4, 6, 7}}}) {
    SCOPED_TRACE(c.kind);
    Deliver({0xE3, 0x07, uint8_t(c.kind), 0, 0, 0});
    std::vector<int> offered;
    for (const ITEM_INSTANCE& item : state.Shops().npcShopItems) {
      offered.push_back(item.index);
      EXPECT_EQ(item.price, 1);
      EXPECT_EQ(item.secondPrice, 2);
    }
    EXPECT_EQ(offered, c.offered);
  }
}

// The edition's dialog (351) in the running client: its lines and menus come
// by 0x0BA6/0x0BA9/0x0BA7, the classic next and close reach it once it is
// open, and its answers leave as 0x0BA8, 0x00B9, 0x00B8 and 0x0146.
TEST_F(ClientNpcTest, TheEditionDialogAnswersTheServer) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  UIWindowMgr& windows = client.WindowManager();
  // The windows' click gate runs on the clock in force: presses are spaced past it.
  auto nextPress = [this] { clock_.Advance(310); };

  Deliver(Packet(0x0BA9, 110001, "Hello"));
  auto* dialog = dynamic_cast<UIDakkNew_DialogWnd*>(windows.GetWindow(351));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Mode(), 1);
  EXPECT_EQ(dialog->Viewer()->lines, std::vector<std::string>{"Hello"});
  EXPECT_EQ(game->npcDialogOpen, 1);
  Deliver(Fixed(0x00B5, 110001));
  EXPECT_EQ(windows.GetWindow(16), nullptr);
  dialog->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("B9 00 B1 AD 01 00"))) << server.LastError();

  // "a:b::c" gives three choices; OK on the third answers 3.
  Deliver(Packet(0x0BA7, 110001, "a:b::c"));
  EXPECT_EQ(dialog->Mode(), 2);
  EXPECT_EQ(dialog->List()->Rows(), (std::vector<std::string>{"a", "b", "c"}));
  dialog->SendMsg(nullptr, WindowMsg::LineDown);
  dialog->SendMsg(nullptr, WindowMsg::LineDown);
  nextPress();
  dialog->SendMsg(nullptr, WindowMsg::Command, UIDakkNew_DialogWnd::kOk);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("A8 0B B1 AD 01 00 03"))) << server.LastError();

  // Close with a menu open cancels it with 0xFF and closes the window.
  Deliver(Packet(0x0BA7, 110001, "yes:no"));
  nextPress();
  dialog->SendMsg(nullptr, WindowMsg::Command, UIDakkNew_DialogWnd::kClose);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("B8 00 B1 AD 01 00 FF"))) << server.LastError();
  server.ReadAvailable();  // the game mode's own requests on ending the talk
  EXPECT_EQ(windows.GetWindow(351), nullptr);

  // After the server's close, the close button ends the talk with 0x0146.
  Deliver(Packet(0x0BA6, 110001, "Bye"));
  dialog = dynamic_cast<UIDakkNew_DialogWnd*>(windows.GetWindow(351));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Mode(), 0);
  Deliver(Fixed(0x00B6, 110001));
  nextPress();
  dialog->SendMsg(nullptr, WindowMsg::Command, UIDakkNew_DialogWnd::kClose);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("46 01 B1 AD 01 00"))) << server.LastError();
  EXPECT_EQ(windows.GetWindow(351), nullptr);
  EXPECT_EQ(game->npcDialogOpen, 0);
}

// The say text under language type 10 carries the charset mark of language
// 31 before it (any other type: the text alone); the server's close while no
// say window is up ends the talk and closes the menu; the deal results say
// their lines (54 cyan, 57 red, others none) and leave the purchase window.
TEST_F(ClientNpcTest, TheSayMarkTheBareCloseAndTheDealResults) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  roottest::LoadMessageTexts(client, {{54, "m54"}, {57, "m57"}});

  char mark[8];
  std::snprintf(mark, sizeof mark, "|%02x", LangIdToCharset(31) & 0xFF);
  for (const int language : {10, 0}) {
    SCOPED_TRACE(language);
    client.ClientInfo().languageType = language;
    windows.DeleteWindow(16);
    Deliver(Packet(0x00B4, 110001, "Hi"));
    auto* say = dynamic_cast<UISayDialogWnd*>(windows.GetWindow(16));
    ASSERT_NE(say, nullptr);
    ASSERT_EQ(say->Viewer()->lines.size(), 1u);
    EXPECT_EQ(say->Viewer()->lines[0], language == 10 ? std::string(mark) + "Hi" : std::string("Hi"));
  }
  client.ClientInfo().languageType = 0;

  windows.DeleteWindow(16);
  Deliver(Packet(0x00B7, 110001, "Yes:No"));
  ASSERT_NE(windows.GetWindow(17), nullptr);
  ASSERT_EQ(game->npcDialogOpen, 1);
  Deliver(Fixed(0x00B6, 110005));
  EXPECT_EQ(game->npcDialogOpen, 0);
  EXPECT_EQ(windows.GetWindow(17), nullptr);
  EXPECT_EQ(Handlers().Adapter<ClientNpc>()->CurrentNpc(), 110005u);

  const struct {
    uint8_t result;
    std::string line;  // empty: no line
    uint32_t colour;
  } deals[] = {{0, "m54", 0xFFFF00}, {1, "m57", 0x0000FF}, {2, "", 0}};
  for (const auto& d : deals) {
    SCOPED_TRACE(int(d.result));
    Deliver({0xC6, 0x00, 17, 0x00, 50, 0, 0, 0, 45, 0, 0, 0, 0, 0xF5, 0x01, 0, 0});
    windows.MakeWindow(WindowId::ItemSell);
    ASSERT_EQ(client.State().Shops().npcShopItems.Count(), 1);
    const size_t before = windows.RecentChatLines().size();
    Deliver({0xCB, 0x00, d.result});
    if (d.line.empty()) {
      EXPECT_EQ(windows.RecentChatLines().size(), before);
    } else {
      ASSERT_EQ(windows.RecentChatLines().size(), before + 1);
      EXPECT_EQ(windows.RecentChatLines().back().text, d.line);
      EXPECT_EQ(windows.RecentChatLines().back().colour, d.colour);
    }
    EXPECT_EQ(client.State().Shops().npcShopItems.Count(), 0);
    EXPECT_EQ(windows.GetWindow(WindowId::ItemShop), nullptr);
    EXPECT_EQ(windows.GetWindow(WindowId::ItemSell), nullptr);
    EXPECT_NE(windows.GetWindow(WindowId::ItemPurchase), nullptr);
  }
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

// The classic talk windows in the running client: Enter on "next" sends
// 0x00B9 once in 300 ms, a menu's rows answer 0x00B8 with the number of the
// answer they show (empty pieces skipped, an unequipped item's answer hidden
// but counted), Cancel ends the talk with 255 and 0x0146, "close" sends 0x0146
// with the NPC, and a close without the text window closes the talk's windows
// quietly. While mail is being written neither window takes anything.
TEST_F(ClientNpcTest, TheTalkWindowsAnswerTheServerAsTheirPacketsSay) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  roottest::LoadMessageTexts(client, {{666, "-[장착안됨]"}, {2730, "(close the mail first)"}});
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  UIWindowMgr& windows = client.WindowManager();
  auto nextPress = [this] { clock_.Advance(310); };
  // Saved places off the screen give way to the windows' own defaults.
  windows.SetScreenSize(800, 600);
  windows.GetLayoutRecord("SAYDIALOGWNDINFO")->SetRect(-5, 100, 280, 180);
  windows.GetLayoutRecord("CHOOSEWNDINFO")->SetRect(600, 500, 280, 120);

  // "next": one press in 300 ms; the next text starts a new page.
  Deliver(Packet(0x00B4, 110001, "Hello"));
  Deliver(Fixed(0x00B5, 110001));
  auto* say = dynamic_cast<UISayDialogWnd*>(windows.GetWindow(16));
  ASSERT_NE(say, nullptr);
  EXPECT_EQ(say->GetX(), 200);
  EXPECT_EQ(say->GetY(), 100);
  EXPECT_EQ(say->GetWindowClass(), 1);  // its layer in the window list
  nextPress();
  EXPECT_TRUE(windows.RunDefaultAction());
  EXPECT_TRUE(say->Buttons().empty());
  Deliver(Fixed(0x00B5, 110001));
  windows.RunDefaultAction();  // within 300 ms: dropped
  EXPECT_EQ(say->Buttons().size(), 1u);
  Deliver(Packet(0x00B4, 110001, "Page two"));
  EXPECT_EQ(say->Viewer()->lines, std::vector<std::string>{"Page two"});
  nextPress();
  windows.RunDefaultAction();
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("B9 00 B1 AD 01 00 B9 00 B1 AD 01 00"))) << server.LastError();

  const std::string hidden = std::string("b") + "-[장착안됨]";
  const struct {
    const char* what;
    std::string menu;
    std::vector<std::string> rows;
    int downs;
    const char* answer;
  } menus[] = {
      {"three pieces", "a:b:c", {"a", "b", "c"}, 2, "B8 00 B1 AD 01 00 03"},
      {"an empty piece is skipped", "a::c", {"a", "c"}, 1, "B8 00 B1 AD 01 00 02"},
      {"a hidden answer keeps its number", "a:" + hidden + ":c", {"a", "c"}, 1, "B8 00 B1 AD 01 00 03"},
  };
  for (const auto& m : menus) {
    SCOPED_TRACE(m.what);
    Deliver(Packet(0x00B7, 110001, m.menu));
    auto* menu = dynamic_cast<UIChooseWnd*>(windows.GetWindow(17));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetX(), 200);
    EXPECT_EQ(menu->GetY(), 300);
    EXPECT_EQ(menu->List()->Rows(), m.rows);
    for (int n = 0; n < m.downs; ++n) menu->SendMsg(nullptr, WindowMsg::LineDown);
    nextPress();
    windows.RunDefaultAction();  // the menu comes before the text window
    EXPECT_TRUE(server.Expect(testsupport::HexBytes(m.answer))) << server.LastError();
    EXPECT_EQ(windows.GetWindow(17), nullptr);
  }

  // Mail being written: the talk windows take nothing and say why.
  ASSERT_NE(windows.MakeWindow(WindowId::QydexCompose), nullptr);
  const size_t mark = windows.RecentChatLines().size();
  say->SendMsg(nullptr, WindowMsg::ShowNextButton);
  EXPECT_TRUE(say->Buttons().empty());
  ASSERT_GT(windows.RecentChatLines().size(), mark);
  EXPECT_EQ(windows.RecentChatLines().back().text, "(close the mail first)");
  windows.DeleteWindow(WindowId::QydexCompose);
  server.ReadAvailable();  // what the mail window asked for

  // Cancel: the menu answers 255, the text window's close follows.
  Deliver(Packet(0x00B7, 110001, "yes:no"));
  auto* menu = dynamic_cast<UIChooseWnd*>(windows.GetWindow(17));
  ASSERT_NE(menu, nullptr);
  menu->SendMsg(nullptr, WindowMsg::Command, 180);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("B8 00 B1 AD 01 00 FF 46 01"))) << server.LastError();
  EXPECT_EQ(windows.GetWindow(16), nullptr);
  EXPECT_EQ(windows.GetWindow(17), nullptr);
  EXPECT_EQ(game->npcDialogOpen, 0);
  server.ReadAvailable();

  // "close": Enter sends the close for the NPC at once.
  Deliver(Packet(0x00B4, 110002, "Bye"));
  Deliver(Fixed(0x00B6, 110002));
  EXPECT_TRUE(windows.RunDefaultAction());
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("46 01 B2 AD 01 00"))) << server.LastError();
  EXPECT_EQ(windows.GetWindow(16), nullptr);
  EXPECT_EQ(game->npcDialogOpen, 0);

  // A close without the text window closes the menu and sends nothing.
  Deliver(Packet(0x00B7, 110003, "x:y"));
  ASSERT_NE(windows.GetWindow(17), nullptr);
  Deliver(Fixed(0x00B6, 110003));
  EXPECT_EQ(windows.GetWindow(17), nullptr);
  EXPECT_EQ(game->npcDialogOpen, 0);
  EXPECT_EQ(Handlers().Adapter<ClientNpc>()->CurrentNpc(), 110003u);
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

// The talk windows' replay states in the running client: the window
// manager's block carries the text window's lines and page-break flag and the
// menu's rows; read back into new windows they show the same, the menu taking
// the "next" button off the text window again.
TEST_F(ClientNpcTest, TheTalkWindowsComeBackFromTheirReplayStates) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  Deliver(Packet(0x00B4, 110001, "Hello"));
  Deliver(Packet(0x00B4, 110001, "World"));
  Deliver(Fixed(0x00B5, 110001));
  auto* say = dynamic_cast<UISayDialogWnd*>(windows.GetWindow(16));
  ASSERT_NE(say, nullptr);
  clock_.Advance(310);
  say->SendMsg(nullptr, WindowMsg::DefaultCommand);  // "next": the page breaks
  Deliver(Packet(0x00B7, 110001, "a::b"));
  Deliver(Fixed(0x00B5, 110001));
  const std::vector<std::string> lines = say->Viewer()->lines;
  ASSERT_FALSE(lines.empty());
  const std::vector<uint8_t> block = windows.WriteReplayWindowStates();

  windows.DeleteWindow(16);
  windows.DeleteWindow(17);
  EXPECT_EQ(windows.ReadReplayWindowStates(block), long(block.size()));
  auto* restored = dynamic_cast<UISayDialogWnd*>(windows.GetWindow(16));
  auto* menu = dynamic_cast<UIChooseWnd*>(windows.GetWindow(17));
  ASSERT_NE(restored, nullptr);
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(restored, say);
  EXPECT_EQ(restored->Viewer()->lines, lines);
  EXPECT_TRUE(restored->PageBreak());
  EXPECT_EQ(menu->List()->Rows(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(menu->RowMap(), (std::vector<int32_t>{0, 1}));
  EXPECT_TRUE(restored->Buttons().empty());
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

TEST_F(ClientNpcTest, TheSystemWindowsAreRegistered) {
  UIWindowMgr& windows = client.WindowManager();
  EXPECT_NE(dynamic_cast<UIMenuWnd*>(windows.MakeWindow(18)), nullptr);
  EXPECT_NE(dynamic_cast<UIQuitWnd*>(windows.MakeWindow(48)), nullptr);
  EXPECT_NE(dynamic_cast<UIRestartWnd*>(windows.MakeWindow(19)), nullptr);
  EXPECT_NE(dynamic_cast<UIChooseWarpWnd*>(windows.MakeWindow(39)), nullptr);
  EXPECT_NE(dynamic_cast<UINpcEditDialogWnd*>(windows.MakeWindow(56)), nullptr);
}

// The basic window's guild button (368) opens the guild window (59) for a
// guild's member and the guild helper (212) for a player without a guild.
TEST_F(ClientNpcTest, TheBasicWindowsGuildButtonFollowsTheGuild) {
  CClientState& state = client.State();
  state.m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &state.Services().Scripts());
  state.m_luaBridge->Open();
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk("function GetWindowInfo(id) return 200, 40, 100, 100 end", "windows", &error))
      << error;
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  auto* buttons = dynamic_cast<UIButtonsOfBasicWnd*>(windows.MakeWindow(WindowId::ButtonsOfBasic));
  ASSERT_NE(buttons, nullptr);
  struct Case {
    int32_t guildId;
    int opened, notOpened;
  };
  for (const Case& c : {Case{0, WindowId::GuildHelper, WindowId::Guild}, Case{7, WindowId::Guild, WindowId::GuildHelper}}) {
    state.Guild().guildId = c.guildId;
    buttons->SendMsg(nullptr, WindowMsg::Command, 368);
    EXPECT_NE(windows.GetWindow(c.opened), nullptr) << c.guildId;
    EXPECT_EQ(windows.GetWindow(c.notOpened), nullptr) << c.guildId;
    windows.DeleteWindow(c.opened);
  }
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  mode->OnExit();
}

// The basic window's record button (394) opens the recording control (198)
// only while the replay object is at rest; while a recording runs, also
// between two of its maps, it asks to end the recording first in a modal OK
// box of the usual 280 x 120, the control staying closed.
TEST_F(ClientNpcTest, TheBasicWindowsRecordButtonOpensTheControlOnlyAtRest) {
  CClientState& state = client.State();
  state.m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &state.Services().Scripts());
  state.m_luaBridge->Open();
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk("function GetWindowInfo(id) return 200, 40, 100, 100 end", "windows", &error))
      << error;
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  auto* buttons = dynamic_cast<UIButtonsOfBasicWnd*>(windows.MakeWindow(WindowId::ButtonsOfBasic));
  ASSERT_NE(buttons, nullptr);
  struct Case {
    const char* what;
    int state;
    bool control, box;
  };
  const Case cases[] = {
      {"at rest", replay::kIdle, true, false},
      {"recording", replay::kRecording, false, true},
      {"recording, between two maps", replay::kRecordingMapChange, false, true},
  };
  for (const Case& c : cases) {
    client.Replay().Mgr().SetState(c.state);
    const size_t boxes = windows.MessageBoxStackSize();
    std::string asked;
    int width = 0, height = 0;
    bool controlWhileAsked = false;
    if (c.box)
      // The box is answered OK in the first frame it runs.
      client.GetShell().mainThread.Post([&] {
        if (auto* box = dynamic_cast<UIMessageBox*>(windows.CurrentMessageBox())) {
          asked = box->DisplayText();
          width = box->GetWidth(), height = box->GetHeight();
        }
        controlWhileAsked = windows.GetWindow(WindowId::ReplayRecordControl) != nullptr;
        windows.SetModalResult(179);
      });
    buttons->SendMsg(nullptr, WindowMsg::Command, 394);
    EXPECT_EQ(windows.GetWindow(WindowId::ReplayRecordControl) != nullptr, c.control) << c.what;
    EXPECT_EQ(asked, c.box ? "REC End please" : "") << c.what;
    if (c.box) {
      EXPECT_EQ(std::make_pair(width, height), std::make_pair(280, 120)) << c.what;
      EXPECT_FALSE(controlWhileAsked) << c.what;
    }
    EXPECT_EQ(windows.MessageBoxStackSize(), boxes) << c.what << ": no box is left pushed";
    windows.DeleteWindow(WindowId::ReplayRecordControl);
  }
  client.Replay().Mgr().SetState(replay::kIdle);
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  mode->OnExit();
}

// A book read on language type 10 is looked for and read in the current
// language's folder (German, by the locale the suite runs under), and so is
// one of another language type whose localized paths lead there (1); types
// 0 and 2 do not look there.
class ClientBookTest : public roottest::FieldClientTest {
 protected:
  static void SetUpTestSuite() {
    if (const char* locale = std::getenv("LC_ALL")) saved_ = locale;
    setenv("LC_ALL", "de_DE.UTF-8", 1);
  }
  static void TearDownTestSuite() {
    if (saved_.empty()) unsetenv("LC_ALL");
    else setenv("LC_ALL", saved_.c_str(), 1);
  }
  static inline std::string saved_;
};

TEST_F(ClientBookTest, LanguageTypeTenReadsBooksInTheLanguageFolder) {
  roottest::WriteFieldMap(dir_);
  dir_.WriteFile("data/german/book/42.txt", "Erste Zeile\r\nZweite Zeile\r\n");
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  // struct.pack('<HII', 0x0294, 42, 1)
  const std::vector<uint8_t> read = {0x94, 0x02, 42, 0, 0, 0, 1, 0, 0, 0};
  for (const auto& [type, found] : {std::pair{0, false}, {2, false}, {1, true}, {10, true}}) {
    SCOPED_TRACE(type);
    client.WindowManager().DeleteWindow(WindowId::Book);
    client.ClientInfo().languageType = type;
    Deliver(read);
    auto* book = dynamic_cast<UIBookWnd*>(client.WindowManager().GetWindow(WindowId::Book));
    ASSERT_EQ(book != nullptr, found);
    if (book) {
      EXPECT_EQ(book->LineCount(), 2);
    }
  }
}

// The shown page's lines carry the language's charset mark on a client of
// several charsets, and none on a client of one.
TEST_F(ClientBookTest, PageLinesCarryTheCharsetMarkOfAClientOfSeveralCharsets) {
  roottest::WriteFieldMap(dir_);
  dir_.WriteFile("data/book/42.txt", "Erste Zeile\r\nZweite Zeile\r\n");
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  client.ClientInfo().languageType = 0;
  for (bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "several charsets" : "one charset");
    client.ClientInfo().multiCharset = multi;
    if (UIWindow* open = client.WindowManager().GetWindow(WindowId::Book)) client.WindowManager().RemoveWindow(open);
    auto* book = dynamic_cast<UIBookWnd*>(client.WindowManager().MakeWindow(WindowId::Book));
    ASSERT_NE(book, nullptr);
    book->SendMsg(nullptr, WindowMsg::OpenBook, reinterpret_cast<intptr_t>("42"), UIBookWnd::kRead, 1);
    ASSERT_NE(book->Viewer(), nullptr);
    ASSERT_EQ(book->Viewer()->Rows().size(), 2u);
    const std::string first = book->Viewer()->Rows()[0];
    EXPECT_EQ(first.rfind("|", 0) == 0, multi) << first;
    EXPECT_NE(first.find("Erste Zeile"), std::string::npos) << first;
  }
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  mode->OnExit();
}

// A book read aloud brings a hidden chat window up and says its lines there.
TEST_F(ClientBookTest, ReadingAloudShowsTheChatWindowWithTheLine) {
  roottest::WriteFieldMap(dir_);
  dir_.WriteFile("data/book/42.txt", "Erste Zeile\r\nZweite Zeile\r\n");
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  client.ClientInfo().languageType = 0;
  UIWindowMgr& windows = client.WindowManager();
  UIWindow* chat = windows.GetWindow(WindowId::Chat);
  if (!chat) chat = windows.MakeWindow(WindowId::Chat);
  ASSERT_NE(chat, nullptr);
  chat->SetShow(false);
  auto* book = dynamic_cast<UIBookWnd*>(windows.MakeWindow(WindowId::Book));
  ASSERT_NE(book, nullptr);
  book->SendMsg(nullptr, WindowMsg::OpenBook, reinterpret_cast<intptr_t>("42"), UIBookWnd::kAutoRead, 0);
  ASSERT_TRUE(book->AutoReading());
  const size_t mark = windows.RecentChatLines().size();
  clock_.Advance(UIBookWnd::kReadIntervalMs + 1);
  book->OnProcess();
  ASSERT_EQ(windows.GetWindow(WindowId::Chat), chat);
  EXPECT_TRUE(chat->IsShown());
  const auto& lines = windows.RecentChatLines();
  ASSERT_EQ(lines.size(), mark + 1);
  EXPECT_EQ(lines.back().text, "Erste Zeile");
  EXPECT_EQ(lines.back().colour, UIBookWnd::kReadColour);
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  mode->OnExit();
}

}  // namespace
