// Player-run shops in the composed client: a shop granted on the cell path
// opens its set-up window on that path and the server's answers steer it,
// and beside a chat room its OK gives the grant back;
// on the direct path OK and cancel send the set-up list and the open answer
// decides which windows stay and what the chat is told;
// the store search the map connection keeps is emptied on a map change; a
// purchase from another player's shop goes out from the picks made in its
// window, which are kept aside for the failure answers; an inventory stack let
// go over the shop's windows only ends the drag.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "ModalBoxes.h"
#include "ResTestSupport.h"
#include "TempDir.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "client/shops/ClientShops.h"
#include "client/vending/ClientVending.h"
#include "mode/game/GameMode.h"
#include "network/PacketLengthTable.h"
#include "replay/ReplayMgr.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/notice/UINoteWnd.h"
#include "ui/vending/UIVendingWnds.h"

namespace {

// The close notices of the NPC shop (three windows), the para shop (two), the
// barter and the expanded barter: the end of an NPC talk closes each of their
// windows by id, open or not.
#define SHOP_CLOSE_NOTICES "D4 09 D4 09 D4 09 D8 09 D8 09 12 0B 58 0B "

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

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& p, size_t at, uint64_t v, int width) {
  if (p.size() < at + width) p.resize(at + width, 0);
  for (int i = 0; i < width; ++i) p[at + i] = uint8_t(v >> (8 * i));
}

// A shop list with a header of `header` bytes and one entry of `entry` bytes
// per (price, item id) pair; the newer lists' own-shop flag and time value at
// 12 and 13. The total length closes the packet.
Bytes ShopList(uint16_t id, size_t header, size_t entry, std::initializer_list<std::pair<uint32_t, uint32_t>> goods,
               uint8_t own = 0, uint32_t time = 0, size_t trailing = 0) {
  Bytes p;
  Put(p, 0, id, 2);
  Put(p, 4, 2000007, 4);
  if (header >= 12) Put(p, 8, 77, 4);
  if (header == 17) Put(p, 12, own, 1), Put(p, 13, time, 4);
  p.resize(header, 0);
  size_t at = header;
  int16_t index = 2;
  for (const auto& [price, item] : goods) {
    Put(p, at, price, 4);
    if (entry == 58) Put(p, at + 4, uint16_t(index), 2), Put(p, at + 6, 3, 2);
    else Put(p, at + 4, 3, 2), Put(p, at + 6, uint16_t(index), 2);
    Put(p, at + 9, item, 4);
    Put(p, at + entry - 1, 2, 1);  // the grade, the last byte of every entry
    at += entry, ++index;
  }
  p.resize(at + trailing, 0);
  Put(p, 2, p.size(), 2);
  return p;
}

}  // namespace

// The newer shop lists decode their entries and reach the shop lists and the
// merchant windows: another player's shop, the player's own shop (its window
// opens even with nothing in it) and the own shop's goods (an empty list
// closes the customer windows).
TEST_F(ClientVendingTest, TheNewerShopListsFillTheirListsAndWindows) {
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(800, 600);
  struct Case {
    const char* what;
    Bytes packet;
    int otherItems, myItems;
    bool customerWindows, myShopWindow;
  };
  const Case cases[] = {
      {"another's shop, a trailing part of an entry ignored", ShopList(0x0B62, 17, 64, {{900, 501}}, 0, 0, 36), 1, 0,
       true, false},
      {"another's shop, the older header", ShopList(0x0B3D, 12, 64, {{900, 501}, {50, 502}}), 2, 0, true, false},
      {"own goods", ShopList(0x0B40, 8, 58, {{700, 601}}), 2, 1, true, false},
      {"no own goods", ShopList(0x0B40, 8, 58, {}), 0, 0, false, false},
      {"own shop with nothing in it", ShopList(0x0B62, 17, 64, {}, 1, 60000), 0, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(c.packet);
    const state::ShopsRecord& shops = client.State().Shops();
    EXPECT_EQ(shops.otherShopItems.Count(), c.otherItems);
    EXPECT_EQ(shops.myShopItems.Count(), c.myItems);
    EXPECT_EQ(windows.GetWindow(WindowId::MerchantItemShop) != nullptr, c.customerWindows);
    EXPECT_EQ(windows.GetWindow(WindowId::MerchantItemPurchase) != nullptr, c.customerWindows);
    EXPECT_EQ(windows.GetWindow(WindowId::MerchantItemMyShop) != nullptr, c.myShopWindow);
  }
  EXPECT_TRUE(client.State().Vending().shopBrowsing);
}

// A mouse click on the picks window's cancel button while a replay is being
// recorded leaves one control event of that window in the replay file.
TEST_F(ClientVendingTest, AClickedCancelOfThePicksIsOneEventOfTheRecording) {
  for (const char* look : {"", "_a", "_b"})
    dir_.WriteFile(std::string(reinterpret_cast<const char*>(u8"data/texture/유저인터페이스/btn_cancel")) + look + ".bmp",
                   restest::MakeBmp24(42, 20, std::vector<uint32_t>(42 * 20, 0xFF808080)));
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(800, 600);
  Deliver(ShopList(0x0B3D, 12, 64, {{900, 501}}));
  UIWindow* picks = windows.GetWindow(WindowId::MerchantItemPurchase);
  ASSERT_NE(picks, nullptr);
  UIWindow* cancel = nullptr;
  for (UIWindow* child : picks->GetChildren()) {
    if (child->GetId() == UIMerchantItemPurchaseWnd::kCancel) cancel = child;
  }
  ASSERT_NE(cancel, nullptr);
  ASSERT_GT(cancel->GetWidth(), 0);
  int x = 0, y = 0;
  cancel->GetAbsolutePos(&x, &y);
  x += 5, y += 5;

  game->SendMsg(GameModeMsg::StartReplayRecording, 0, 0, 0, 0);
  ASSERT_EQ(game->Play().ReplayState(), replay::kRecording);
  CMouse& mouse = client.GetShell().modeContext.mouse;
  for (const int left : {0, 1, 0, 0}) {
    mouse.curX = x, mouse.curY = y, mouse.curLeft = left;
    game->ProcessInput();
    clock_.Advance(16);
  }
  EXPECT_EQ(windows.GetWindow(WindowId::MerchantItemPurchase), nullptr) << "the click cancelled the visit";
  game->SendMsg(GameModeMsg::StopReplayRecording, 0, 0, 0, 0);
  const std::string file = client.Replay().Files().Path();
  ASSERT_TRUE(std::filesystem::exists(file)) << file;

  const PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  replay::ReplayMgr player(lengths);
  ASSERT_TRUE(player.OpenForReading(file));
  std::filesystem::remove(file);
  player.SetState(replay::kPlaying);
  player.StartClock();
  // The control events: {window id, control id} of each.
  std::vector<std::pair<int32_t, int32_t>> presses;
  std::vector<uint8_t> packet;
  uint16_t id = 0;
  auto i32 = [&packet](size_t at) {
    return int32_t(packet[at] | packet[at + 1] << 8 | packet[at + 2] << 16 | uint32_t(packet[at + 3]) << 24);
  };
  for (int frame = 0; frame < 1000 && player.RecordCounter() < player.Info().recordCount; ++frame) {
    clock_.Advance(16);
    player.TickClock();
    while (player.ReadNextPacket(packet, id)) {
      if (id == 0x08AE && packet.size() == 26 && (packet[2] | packet[3] << 8) == 900) presses.emplace_back(i32(6), i32(10));
    }
  }
  player.SetState(replay::kIdle);
  EXPECT_EQ(presses, (std::vector<std::pair<int32_t, int32_t>>{{WindowId::MerchantItemPurchase,
                                                                 UIMerchantItemPurchaseWnd::kCancel}}));
  Shell& shell = client.GetShell();
  shell.modes.currentMode = nullptr;
  shell.modes.modeType = 0;
  mode->OnExit();
}

// One record of each newer list carries the entry's fields where its layout
// has them: the one price in both prices, the own-shop entry's index before
// its count, the grade.
TEST_F(ClientVendingTest, TheNewerShopEntriesKeepTheirFields) {
  Deliver(ShopList(0x0B3D, 12, 64, {{900, 501}}));
  ASSERT_EQ(client.State().Shops().otherShopItems.Count(), 1);
  const ITEM_INSTANCE& other = client.State().Shops().otherShopItems.Entries().front();
  EXPECT_EQ(other.price, 900);
  EXPECT_EQ(other.secondPrice, 900);
  EXPECT_EQ(other.count, 3);
  EXPECT_EQ(other.index, 2);
  EXPECT_EQ(other.grade, 2);
  Deliver(ShopList(0x0B40, 8, 58, {{700, 601}}));
  ASSERT_EQ(client.State().Shops().myShopItems.Count(), 1);
  const ITEM_INSTANCE& mine = client.State().Shops().myShopItems.Entries().front();
  EXPECT_EQ(mine.price, 700);
  EXPECT_EQ(mine.index, 2);
  EXPECT_EQ(mine.count, 3);
  EXPECT_EQ(mine.grade, 2);
}

// A customer list that carries a time value gives the customer window its
// countdown and the taller bottom area that holds it, a time of 0 included,
// the height snapped to the window's steps; the lists without a time leave
// the window at its plain height. A store's limit moves beside a countdown
// that counts down.
TEST_F(ClientVendingTest, ACustomerListWithATimeValueGrowsTheCountdownAreaEvenAtZero) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(800, 600);
  // 0x0A91 (a buying store's goods, time value at 13) and 0x0818 (the older
  // one, no time), each with one good.
  auto store = [](bool timed, uint32_t time) {
    Bytes p;
    Put(p, 0, timed ? 0x0A91 : 0x0818, 2);
    Put(p, 4, 2000007, 4), Put(p, 8, 77, 4);
    const size_t at = timed ? 25 : 16;
    if (timed) Put(p, 13, time, 4), Put(p, 17, 5000, 4);
    else Put(p, 12, 5000, 4);
    Put(p, at, 100, 4), Put(p, at + 4, 2, 2), Put(p, at + 6, 3, 1), Put(p, at + 7, 501, 4);
    Put(p, 2, p.size(), 2);
    return p;
  };
  struct Case {
    const char* what;
    Bytes packet;
    int window;
    bool countdown;
    int limitX;  // where a store's limit stands (0: a vending shop, none)
  };
  const Case cases[] = {
      {"a vending list without a time", ShopList(0x0800, 12, 63, {{900, 501}}), WindowId::MerchantItemShop, false, 0},
      {"a vending list at time 0", ShopList(0x0A8D, 17, 63, {{900, 501}}, 0, 0), WindowId::MerchantItemShop, true, 0},
      {"a vending list at a minute", ShopList(0x0A8D, 17, 63, {{900, 501}}, 0, 60000), WindowId::MerchantItemShop,
       true, 0},
      {"a store list without a time", store(false, 0), WindowId::BuyingStoreItemShop, false, 12},
      {"a store list at time 0", store(true, 0), WindowId::BuyingStoreItemShop, true, 12},
      {"a store list at a minute", store(true, 60000), WindowId::BuyingStoreItemShop, true, 170},
  };
  std::map<std::pair<int, bool>, std::vector<int>> heights;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int id : {WindowId::MerchantItemShop, WindowId::MerchantItemPurchase, WindowId::BuyingStoreItemShop,
                   WindowId::BuyingStoreItemSell, WindowId::BuyingStoreMirrorSellList})
      windows.DeleteWindow(id);
    Deliver(c.packet);
    auto* shop = dynamic_cast<UIMerchantItemShopWnd*>(windows.GetWindow(c.window));
    ASSERT_NE(shop, nullptr);
    heights[{c.window, c.countdown}].push_back(shop->GetHeight());
    if (c.limitX == 0) continue;
    const UIStaticText* limit = nullptr;
    for (UIWindow* child : shop->GetChildren())
      if (auto* text = dynamic_cast<UIStaticText*>(child)) limit = text;
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->GetX(), c.limitX) << "beside the countdown only while one counts down";
  }
  for (int window : {WindowId::MerchantItemShop, WindowId::BuyingStoreItemShop}) {
    SCOPED_TRACE(window);
    const std::vector<int>& plain = heights[{window, false}];
    const std::vector<int>& timed = heights[{window, true}];
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(timed.size(), 2u);
    EXPECT_EQ(timed[0], timed[1]);
    EXPECT_EQ(timed[0], plain[0] + 32) << "36 more for the line, snapped to the grip's steps";
  }
}

// The refusal lines of the cell-shop answer are said for every shop kind, an
// answer of another kind than the two shops' touching no window; a result
// without a refusal line says nothing.
TEST_F(ClientVendingTest, CellShopRefusalLinesAreSaidForEveryShopKind) {
  std::vector<std::string> texts(3000);
  texts[56] = "too far", texts[1954] = "not here", texts[2983] = "not now";
  std::string table;
  for (const std::string& text : texts) table += text + "#\r\n";
  client.State().MsgStrings().LoadText(table);
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    int kind, result;
    std::string line;  // empty: no line
  };
  const Case cases[] = {{100, 2, "not now"}, {101, 3, "not here"}, {101, 8, "too far"}, {102, 8, "too far"},
                        {102, 3, "not here"}, {102, 2, "not now"}, {102, 0, ""}, {100, 5, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.result);
    const size_t before = windows.RecentChatLines().size();
    Deliver({0x81, 0x0A, uint8_t(c.kind), uint8_t(c.result)});
    if (c.line.empty()) {
      EXPECT_EQ(windows.RecentChatLines().size(), before);
    } else {
      ASSERT_EQ(windows.RecentChatLines().size(), before + 1);
      EXPECT_EQ(windows.RecentChatLines().back().text, c.line);
      EXPECT_EQ(windows.RecentChatLines().back().colour, 0x0000FFu);
    }
  }
}

// The direct path from the grant to the answer: OK sends the set-up list with
// its typed price, the answer decides which windows stay, what the chat is
// told and whether the own shop opens; an opened shop holds the vendor (the
// game mode's NPC-talk flag: no walking, no drops).
TEST_F(ClientVendingTest, TheDirectPathSendsTheSetUpAndTheOpenAnswerDecidesWhatStays) {
  struct Case {
    uint8_t result;
    bool ownShop, setupStays, saleList;
    uint32_t lastColour;  // the colour of the last chat line after the answer, 0 when none came
    bool held;            // the game mode's NPC-talk flag afterwards
    bool talkEnds;        // the refusal ends the NPC talk: the shops' close notices go out
    bool setupGone;       // the set-up window was closed before the answer came
  };
  const Case cases[] = {
      {1, false, false, false, 0, false, true, false},         // a box, not a chat line
      {2, false, true, false, 0, false, false, false},         // nothing changes
      {3, false, false, false, 0x0000FF, false, true, false},  // the street refuses: a red line
      {0, true, false, true, 0x96FFFF, true, false, false},    // the list ends with its frame line
      {0, true, false, true, 0x96FFFF, true, false, true},     // a set-up made anew says its (empty) list
  };
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  UIWindowMgr& windows = client.WindowManager();
  client.State().Status().money = 5000;
  // The street's refusal of a message file of its own (the built-in table has none).
  std::string file;
  for (int i = 0; i < 3229; ++i) file += i == 2639 ? "The shop did not open#\r\n" : "NO MSG#\r\n";
  file += "Not on this street#\r\n";
  dir_.WriteFile("data/msgStringTable.txt", file);
  client.ClientInfo().languageType = 1;
  client.State().MsgStrings().Load(&client.Files());
  ASSERT_EQ(std::string(client.State().MsgStrings().Text(3229)), "Not on this street");
  ASSERT_EQ(std::string(client.State().MsgStrings().Text(2639)), "The shop did not open");
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.result) * 10 + c.setupGone);
    Deliver({0x2D, 0x01, 0x03, 0x00});
    auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(windows.GetWindow(WindowId::MerchantShopMake));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->Slots(), 3);
    ITEM_INSTANCE knife;
    knife.index = 4;
    knife.SetItemId(1201);
    knife.count = 2;
    knife.identified = 1;
    client.State().Shops().buyingStoreItems.Append(knife);
    setup->SendMsg(nullptr, WindowMsg::Rebuild);
    setup->PriceEdit(0)->SetText("20,000,000");
    setup->TitleEdit()->SetText("Knives");
    setup->SendMsg(nullptr, WindowMsg::Command, UIMerchantShopMakeWnd::kOk);
    // id, length 93, the title in 80 bytes, open 1, then index 4, count 2, price 20,000,000.
    std::string title = "4B 6E 69 76 65 73";
    for (int i = 6; i < 80; ++i) title += " 00";
    EXPECT_TRUE(server.Expect(testsupport::HexBytes("B2 01 5D 00 " + title + " 01 04 00 02 00 00 2D 31 01")))
        << server.LastError();
    // The window waits for the answer.
    ASSERT_EQ(windows.GetWindow(WindowId::MerchantShopMake), setup);
    if (c.setupGone) windows.DeleteWindow(WindowId::MerchantShopMake);
    const size_t before = windows.RecentChatLines().size();
    game->npcDialogOpen = 0;
    {
      // The refusal's box waits for the player's OK, with the map server
      // there too; the set-up window goes once it is closed.
      roottest::ModalBoxAnswers answers(client);
      bool setupWhileUp = false;
      answers.WhileUp([&](const roottest::ModalBoxAnswers::Box&) {
        setupWhileUp = windows.GetWindow(WindowId::MerchantShopMake) != nullptr;
      });
      Deliver({0x28, 0x0A, c.result});
      if (c.result == 1) {
        EXPECT_EQ(answers.Texts(), std::vector<std::string>{"The shop did not open"});
        EXPECT_TRUE(setupWhileUp);
      } else {
        EXPECT_EQ(answers.Texts(), std::vector<std::string>{});
      }
    }
    EXPECT_EQ(windows.GetModalWindow(), nullptr);
    EXPECT_EQ(game->npcDialogOpen != 0, c.held);
    EXPECT_EQ(windows.GetWindow(WindowId::MerchantItemMyShop) != nullptr, c.ownShop);
    EXPECT_EQ(windows.GetWindow(WindowId::MerchantShopMake) != nullptr, c.setupStays);
    const auto& lines = windows.RecentChatLines();
    bool saleList = false;
    for (size_t i = before; i < lines.size(); ++i) saleList |= lines[i].text.find("SALE LIST") != std::string::npos;
    EXPECT_EQ(saleList, c.saleList);
    EXPECT_EQ(lines.size() > before ? lines.back().colour : 0u, c.lastColour);
    if (c.saleList && c.setupGone) {
      // The frame, the purse and the closing frame, with no goods between.
      ASSERT_EQ(lines.size(), before + 3);
      EXPECT_NE(lines[before + 1].text.find("Current Reze : 5,000 Z"), std::string::npos);
    } else if (c.saleList) {
      ASSERT_GE(lines.size(), before + 5);
      EXPECT_NE(lines[before + 1].text.find(":  20,000,000  Reze"), std::string::npos) << lines[before + 1].text;
      EXPECT_EQ(lines[before + 2].text, "Commission : 1 EA = 1,000,000 Reze");
      EXPECT_NE(lines[before + 3].text.find("Current Reze : 5,000 Z"), std::string::npos);
    }
    windows.DeleteWindow(WindowId::MerchantShopMake);
    windows.DeleteWindow(WindowId::MerchantMirrorItem);
    windows.DeleteWindow(WindowId::MerchantItemMyShop);
    windows.ProcessInput(client.GetShell().mouse);
    client.State().Shops().buyingStoreItems.Clear();
    if (c.talkEnds) {
      EXPECT_TRUE(server.Expect(testsupport::HexBytes(SHOP_CLOSE_NOTICES))) << server.LastError();
    }
  }
  // Cancel sends the list with the open flag 0 and no title, empties it and
  // closes the set-up at once.
  Deliver({0x2D, 0x01, 0x03, 0x00});
  auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(windows.GetWindow(WindowId::MerchantShopMake));
  ASSERT_NE(setup, nullptr);
  ITEM_INSTANCE knife;
  knife.index = 4;
  knife.SetItemId(1201);
  knife.count = 2;
  knife.identified = 1;
  knife.price = knife.secondPrice = 700;  // as the set-up writes both
  client.State().Shops().buyingStoreItems.Append(knife);
  setup->TitleEdit()->SetText("Knives");
  setup->SendMsg(nullptr, WindowMsg::Command, UIMerchantShopMakeWnd::kCancel);
  std::string empty = "00";
  for (int i = 1; i < 80; ++i) empty += " 00";
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("B2 01 5D 00 " + empty + " 00 04 00 02 00 BC 02 00 00")))
      << server.LastError();
  EXPECT_EQ(client.State().Shops().buyingStoreItems.Count(), 0);
  windows.ProcessInput(client.GetShell().mouse);
  EXPECT_EQ(windows.GetWindow(WindowId::MerchantShopMake), nullptr);
}

// A buying store on the direct path: OK sends the limit, the open flag, the
// title and each wanted item by its id with the amount and price typed;
// cancel sends no limit, no flag and an empty title, with the set-up list as
// it stands, and closes the set-up at once.
TEST_F(ClientVendingTest, TheBuyingStoreOpenAndCancelSendTheLimitFlagTitleAndWantedItems) {
  struct Case {
    bool open;
    const char* head;     // the limit and the open flag
    bool titled;          // the title field carries the typed title
    const char* entry;    // item id, amount, price
    bool setupStays;
  };
  const Case cases[] = {
      {true, "E8 03 00 00 01", true, "8D 03 00 00 02 00 F4 01 00 00", true},
      {false, "00 00 00 00 00", false, "8D 03 00 00 03 00 90 01 00 00", false},
  };
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  UIWindowMgr& windows = client.WindowManager();
  client.State().Status().money = 5000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open ? "open" : "cancel");
    Deliver({0x10, 0x08, 0x02});
    auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(windows.GetWindow(WindowId::BuyingStoreMake));
    ASSERT_NE(setup, nullptr);
    // Three held, wanted at the price the set-up last wrote.
    ITEM_INSTANCE herb;
    herb.index = 5;
    herb.SetItemId(909);
    herb.count = 3;
    herb.identified = 1;
    herb.price = herb.secondPrice = 400;
    client.State().Shops().buyingStoreItems.Append(herb);
    setup->SendMsg(nullptr, WindowMsg::Rebuild);
    setup->PriceEdit(0)->SetText("500");
    setup->AmountEdit(0)->SetText("2");
    setup->OnProcess();  // the limit: what the wanted items cost
    ASSERT_STREQ(setup->LimitEdit()->GetText(), "1000");
    setup->TitleEdit()->SetText("Herbs");
    setup->SendMsg(nullptr, WindowMsg::Command, c.open ? UIMerchantShopMakeWnd::kOk : UIMerchantShopMakeWnd::kCancel);
    // id, length 99, then the title field of 80 bytes.
    std::string title = c.titled ? "48 65 72 62 73" : "00 00 00 00 00";
    for (int i = 5; i < 80; ++i) title += " 00";
    EXPECT_TRUE(server.Expect(testsupport::HexBytes(std::string("11 08 63 00 ") + c.head + " " + title + " " + c.entry)))
        << server.LastError();
    windows.ProcessInput(client.GetShell().mouse);
    EXPECT_EQ(windows.GetWindow(WindowId::BuyingStoreMake) != nullptr, c.setupStays);
    windows.DeleteWindow(WindowId::BuyingStoreMake);
    windows.DeleteWindow(WindowId::BuyingStoreMirrorItem);
    windows.ProcessInput(client.GetShell().mouse);
    client.State().Shops().buyingStoreItems.Clear();
  }
}

// The own shop's sales in the running client: each sale (0x09E5 with its
// buyer, time and value; 0x0137 on the calendar clock) is logged in window
// 257, taken from the shop's list and said in its colour; the last one says
// that all is sold and closes the own-shop window. The grant's slot count is
// held to 3..13.
TEST_F(ClientVendingTest, OwnShopSalesAreLoggedTakenAndSaidUntilAllIsSold) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  UIWindowMgr& windows = client.WindowManager();
  roottest::LoadMessageTexts(client, {{231, "%s x%d sold"}, {311, "all sold"}});

  for (const auto& [granted, kept] : {std::pair{1, 3}, std::pair{20, 13}, std::pair{7, 7}}) {
    Deliver({0x2D, 0x01, uint8_t(granted), 0x00});
    EXPECT_EQ(client.State().Vending().vendingSlots, kept) << granted;
    windows.DeleteWindow(WindowId::MerchantShopMake);
  }

  ITEM_INSTANCE goods;
  goods.index = 3;
  goods.SetItemId(512);
  goods.count = 2;
  goods.identified = 1;
  goods.price = goods.secondPrice = 900;
  client.State().Shops().myShopItems.Add(goods);
  ASSERT_NE(windows.MakeWindow(WindowId::MerchantItemMyShop), nullptr);

  size_t before = windows.RecentChatLines().size();
  // struct.pack('<HHHIII', 0x09E5, 3, 1, 150003, 1700000000, 900)
  Deliver({0xE5, 0x09, 3, 0, 1, 0, 0xF3, 0x49, 0x02, 0x00, 0x00, 0xF1, 0x53, 0x65, 0x84, 0x03, 0x00, 0x00});
  auto* log = dynamic_cast<UIMerchantItemLogWnd*>(windows.GetWindow(WindowId::MerchantItemLog));
  ASSERT_NE(log, nullptr);
  ASSERT_EQ(log->Lines().size(), 1u);
  EXPECT_EQ(log->Lines()[0].value, 900);
  EXPECT_EQ(log->Lines()[0].charId, 150003);
  EXPECT_EQ(log->Lines()[0].time, 1700000000u);
  EXPECT_EQ(client.State().Shops().myShopItems.Get(3).count, 1);
  ASSERT_EQ(windows.RecentChatLines().size(), before + 1);
  EXPECT_NE(windows.RecentChatLines().back().text.find(" x1 sold"), std::string::npos);
  EXPECT_EQ(windows.RecentChatLines().back().colour, 0xFFFF64u);
  EXPECT_NE(windows.GetWindow(WindowId::MerchantItemMyShop), nullptr);

  before = windows.RecentChatLines().size();
  Deliver({0x37, 0x01, 3, 0, 1, 0});
  EXPECT_EQ(log->Lines().size(), 2u);
  EXPECT_EQ(client.State().Shops().myShopItems.Count(), 0);
  ASSERT_EQ(windows.RecentChatLines().size(), before + 2);
  EXPECT_EQ(windows.RecentChatLines().back().text, "all sold");
  EXPECT_EQ(windows.RecentChatLines().back().colour, 0x00FF00u);
  windows.ProcessInput(client.GetShell().mouse);
  EXPECT_EQ(windows.GetWindow(WindowId::MerchantItemMyShop), nullptr);
}

// Each sale of the own shop (0x0137 without, 0x09E5 with the buyer, the time
// and the amount) adds a line to the sale log, made hidden at the first sale
// at (0, 200); the log shows where the own shop window was when that closes
// (a shop on a cell closes without it).
TEST_F(ClientVendingTest, SalesFillTheHiddenLogThatShowsWhereTheShopClosed) {
  roottest::LoadMessageTexts(client, {{581, "(nameless)"}, {2559, "Sold"}});
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(800, 600);
  Deliver(Bytes{0x28, 0x0A, 0x00});  // the shop opened
  Deliver(ShopList(0x0B40, 8, 58, {{700, 601}}));
  UIWindow* shop = windows.GetWindow(WindowId::MerchantItemMyShop);
  ASSERT_NE(shop, nullptr);
  shop->Move(120, 90);
  ASSERT_EQ(windows.GetWindow(WindowId::MerchantItemLog), nullptr);
  auto log = [&] { return dynamic_cast<UIMerchantItemLogWnd*>(windows.GetWindow(WindowId::MerchantItemLog)); };
  struct Case {
    const char* what;
    Bytes packet;
    int32_t charId;
    std::string value;  // the Reze column as drawn
    int count;          // the count of the logged entry
  } const cases[] = {
      {"the older report names no buyer", Bytes{0x37, 0x01, 0x02, 0x00, 0x01, 0x00}, 0, "          0 Reze", 1},
      {"the newer report", Bytes{0xE5, 0x09, 0x02, 0x00, 0x01, 0x00, 0x77, 0x49, 0x02, 0x00, 0x00, 0xF1, 0x53, 0x65,
                                 0x78, 0x05, 0x00, 0x00},
       149879, "      1,400 Reze", 1},
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.what);
    Deliver(c.packet);
    ASSERT_NE(log(), nullptr);
    EXPECT_FALSE(log()->IsShown());
    EXPECT_EQ(log()->GetX(), 0);
    EXPECT_EQ(log()->GetY(), 200);
    ASSERT_EQ(log()->Lines().size(), n + 1);
    ASSERT_EQ(log()->Entries().size(), n + 1);
    EXPECT_EQ(log()->Lines()[n].charId, c.charId);
    EXPECT_EQ(log()->Entries()[n].GetItemId(), 601);
    EXPECT_EQ(log()->Entries()[n].count, c.count);
    const std::vector<std::string> texts = log()->LineTexts(n);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "(nameless)");
    EXPECT_EQ(texts[1], c.value);
  }
  EXPECT_EQ(log()->Lines()[1].time, 0x6553F100u);
  shop->SendMsg(nullptr, WindowMsg::Command, UIMerchantItemMyShopWnd::kClose);
  EXPECT_EQ(windows.GetWindow(WindowId::MerchantItemMyShop), nullptr);
  ASSERT_NE(log(), nullptr);
  EXPECT_TRUE(log()->IsShown());
  EXPECT_EQ(log()->GetX(), 120);
  EXPECT_EQ(log()->GetY(), 90);
  EXPECT_EQ(log()->Lines().size(), 2u);
}

// The set-up window's fee button opens the note with the fee text beside it,
// once; the note's close button takes it away; made alone it is centred.
TEST_F(ClientVendingTest, TheFeeButtonOpensTheFeeNoteBesideTheSetUp) {
  roottest::ClientNullRenderer renderer(client, 800, 600);
  roottest::LoadMessageTexts(client, {{3221, "A stall pays a fee."}, {3045, "Close"}});
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  UIWindowMgr& windows = client.WindowManager();
  Deliver({0x2D, 0x01, 0x05, 0x00});
  auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(windows.GetWindow(WindowId::MerchantShopMake));
  ASSERT_NE(setup, nullptr);
  setup->SendMsg(nullptr, WindowMsg::Command, UIMerchantShopMakeWnd::kShopInfo);
  auto* note = dynamic_cast<UINoteWnd*>(windows.GetWindow(WindowId::Note));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(std::vector<int>({note->GetX(), note->GetY(), note->GetWidth(), note->GetHeight()}),
            std::vector<int>({setup->GetX() + setup->GetWidth() + 5, setup->GetY(), 358, 275}));
  const UIStaticTextLF* text = note->Scroll()->TextControl();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), "A stall pays a fee.");
  EXPECT_EQ(text->GetHeight(), 12) << "one line of the 12-pixel face";
  setup->SendMsg(nullptr, WindowMsg::Command, UIMerchantShopMakeWnd::kShopInfo);
  EXPECT_EQ(windows.GetWindow(WindowId::Note), note) << "a second press keeps the one note";
  note->SendMsg(nullptr, WindowMsg::Command, 196);
  windows.OnProcess();
  EXPECT_EQ(windows.GetWindow(WindowId::Note), nullptr);
  windows.DeleteWindow(WindowId::MerchantShopMake);
  windows.OnProcess();
  note = dynamic_cast<UINoteWnd*>(windows.MakeWindow(WindowId::Note));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(std::vector<int>({note->GetX(), note->GetY()}), std::vector<int>({(800 - 358) / 2, (600 - 275) / 2}));
}

// A cell shop's OK beside a chat room: the box says why, the cell grant goes
// back to the server (0x0A8C) and the set-up stays for another try.
TEST_F(ClientVendingTest, ACellShopBesideAChatRoomGivesItsGrantBack) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  UIWindowMgr& windows = client.WindowManager();
  Deliver({0x7E, 0x0A, 0x05, 0x00, 0x04});
  auto* setup = dynamic_cast<UIMerchantShopMakeWnd*>(windows.GetWindow(WindowId::MerchantShopMake));
  ASSERT_NE(setup, nullptr);
  ASSERT_TRUE(setup->CellPath());
  ITEM_INSTANCE knife;
  knife.index = 4;
  knife.SetItemId(1201);
  knife.count = 2;
  knife.identified = 1;
  client.State().Shops().buyingStoreItems.Append(knife);
  setup->SendMsg(nullptr, WindowMsg::Rebuild);
  setup->PriceEdit(0)->SetText("500");
  setup->TitleEdit()->SetText("Knives");
  ASSERT_NE(windows.MakeWindow(WindowId::ChatRoomMake), nullptr);
  std::string asked;
  client.GetShell().mainThread.Post([&] {
    if (auto* box = dynamic_cast<UIMessageBox*>(windows.CurrentMessageBox())) asked = box->DisplayText();
    windows.SetModalResult(179);
  });
  setup->SendMsg(nullptr, WindowMsg::Command, UIMerchantShopMakeWnd::kOk);
  EXPECT_EQ(asked, client.State().MsgStrings().Text(587));
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("8C 0A"))) << server.LastError();
  windows.ProcessInput(client.GetShell().mouse);
  EXPECT_EQ(windows.GetWindow(WindowId::MerchantShopMake), setup);
  EXPECT_FALSE(setup->ChoosingCell());
}

// An inventory stack let go over another player's shop or over the picks
// reaches that window, which ends the drag: the stack stays where it was,
// the drop-count window stays closed and nothing goes out to the server.
TEST_F(ClientVendingTest, AnInventoryStackLetGoOverTheShopWindowsEndsTheDrag) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(800, 600);
  ITEM_INSTANCE stack;
  stack.index = 5;
  stack.SetItemId(501);
  stack.count = 3;
  stack.identified = 1;
  client.State().Items().inventory.Append(stack);
  UIWindow* inventory = windows.MakeWindow(WindowId::Item);
  ASSERT_NE(inventory, nullptr);
  inventory->Move(0, 400);
  Deliver(ShopList(0x0B3D, 12, 64, {{900, 501}}));
  UIWindow* shop = windows.GetWindow(WindowId::MerchantItemShop);
  UIWindow* picks = windows.GetWindow(WindowId::MerchantItemPurchase);
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(picks, nullptr);
  shop->Move(0, 0);
  picks->Move(400, 0);
  clock_.Advance(3000);  // well past the equip gate of the held stack
  for (UIWindow* under : {picks, shop}) {
    SCOPED_TRACE(under->GetId());
    game->BeginDragItem(1, stack, 3, -1);
    ASSERT_EQ(game->heldObject.kind, 1);
    game->SendMsg(GameModeMsg::DropHeldObject, under->GetX() + 100, under->GetY() + 60, 0, 0);
    EXPECT_EQ(game->heldObject.kind, 0) << "the drag ended";
    UIWindow* count = windows.GetWindow(WindowId::ItemDropCount);
    EXPECT_TRUE(count == nullptr || !count->IsShown()) << "no count was asked for a drop on the ground";
    EXPECT_EQ(client.State().Items().inventory.Get(5).count, 3);
  }
  EXPECT_TRUE(server.ReadAvailable().empty());
  Shell& shell = client.GetShell();
  shell.modes.currentMode = nullptr;
  shell.modes.modeType = 0;
  mode->OnExit();
}
