// The barter, roulette and merge features in the composed client: a list
// packet fills the barter adapter's market and opens both windows over it,
// the roulette board opens window 269 over the adapter's board, and a merge
// offer opens window 227 with its check boxes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "client/barter/ClientBarter.h"
#include "client/map/ClientMap.h"
#include "client/roulette/ClientRoulette.h"
#include "mode/game/GameMode.h"
#include "shell/Ports.h"
#include "ui/barter/UIBarterWnds.h"
#include "ui/items/UIItemDropCntWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/merge/CMergeItemWnd.h"
#include "ui/reform/UIItemReformWnd.h"
#include "script/ItemReformTables.h"
#include "ui/roulette/UIRoulletteWnd.h"

namespace {

class ClientBarterTest : public roottest::FieldClientTest {};

void Put(std::vector<uint8_t>& b, size_t at, int64_t value, int width) {
  if (b.size() < at + size_t(width)) b.resize(at + size_t(width), 0);
  for (int i = 0; i < width; ++i) b[at + size_t(i)] = uint8_t(i < 8 ? value >> (8 * i) : 0);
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

// What reaches the map server from a barter visit, over the game mode's link:
// buying sends the whole purchase list (14 bytes a line, the currency's
// inventory index 0xFFFF when the player holds none) and closing the purchase
// window then sends the close notice; closing the expanded market closes its
// purchase window and so sends that market's notice; an empty merge offer is
// declined at once, a roulette opened without prizes asks for them, and the
// reform window opened for an item no reform takes and the synthesis and
// upgrade boxes closed by their success close with their notices.
namespace {

class ClientBarterWireTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    client.WindowManager().SetScreenSize(800, 600);
    context_.emplace(client.GameContext());
    ASSERT_TRUE(roottest::ConnectMapLink(*context_, server_));
  }
  void TearDown() override {
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    if (mode_) mode_->OnExit();
    if (context_) context_->link.Disconnect();
  }
  // The packets the server reads within the time given, whole, in order.
  std::vector<std::vector<uint8_t>> Received(int timeoutMs) {
    std::vector<std::vector<uint8_t>> packets;
    for (;;) {
      const testsupport::ByteString head = server_.Read(2, timeoutMs);
      if (head.size() < 2) return packets;
      const uint16_t id = uint16_t(head[0] | head[1] << 8);
      std::vector<uint8_t> packet(head.begin(), head.end());
      size_t length = 2;
      if (id == 0x0B0F || id == 0x0B57) {
        const testsupport::ByteString size = server_.Read(2, timeoutMs);
        packet.insert(packet.end(), size.begin(), size.end());
        if (size.size() == 2) length = size_t(size[0] | size[1] << 8);
      }
      if (length > packet.size()) {
        const testsupport::ByteString rest = server_.Read(length - packet.size(), timeoutMs);
        packet.insert(packet.end(), rest.begin(), rest.end());
      }
      packets.push_back(packet);
      timeoutMs = 300;
    }
  }
  static uint16_t Id(const std::vector<uint8_t>& p) { return p.size() < 2 ? 0 : uint16_t(p[0] | p[1] << 8); }
  static int64_t At(const std::vector<uint8_t>& p, size_t at, int width) {
    int64_t v = 0;
    for (int i = 0; i < width && at + size_t(i) < p.size(); ++i) v |= int64_t(p[at + size_t(i)]) << (8 * i);
    return v;
  }

  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
  std::optional<GameModeContext> context_;
  testsupport::FakeServer server_;
};

}  // namespace

TEST_F(ClientBarterWireTest, APurchaseGoesOutWithItsListAndTheClosingNoticeFollows) {
  std::vector<uint8_t> list;
  Put(list, 0, 0x0B0E, 2), Put(list, 2, 4 + 2 * 25, 2);
  const uint32_t goods[2][2] = {{501, 11}, {502, 12}};  // item id, index in the market
  for (size_t i = 0; i < 2; ++i) {
    const size_t at = 4 + 25 * i;
    Put(list, at, goods[i][0], 4), Put(list, at + 4, 0, 1), Put(list, at + 5, -1, 4), Put(list, at + 9, 7000, 4);
    Put(list, at + 13, 3, 4), Put(list, at + 17, 10, 4), Put(list, at + 21, goods[i][1], 4);
  }
  Deliver(list);
  ClientBarter* barter = Handlers().Adapter<ClientBarter>();
  ASSERT_NE(barter, nullptr);
  ASSERT_EQ(barter->Barter().MarketList().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    state::BarterItem chosen = barter->Barter().MarketList()[i];
    chosen.count = int32_t(i) + 2;
    barter->Barter().MoveToPurchase(chosen);
  }
  game_->SendMsg(GameModeMsg::BuyInBarter);
  client.WindowManager().DeleteWindow(WindowId::BarterItemPurchase);
  const auto sent = Received(2000);
  ASSERT_EQ(sent.size(), 2u);
  ASSERT_EQ(Id(sent[0]), 0x0B0F);
  ASSERT_EQ(sent[0].size(), 32u);
  EXPECT_EQ(At(sent[0], 2, 2), 32);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At(sent[0], 4 + 14 * i, 4), goods[i][0]);
    EXPECT_EQ(At(sent[0], 8 + 14 * i, 4), int64_t(i) + 2);
    EXPECT_EQ(At(sent[0], 12 + 14 * i, 2), 0xFFFF);
    EXPECT_EQ(At(sent[0], 14 + 14 * i, 4), goods[i][1]);
  }
  EXPECT_EQ(Id(sent[1]), 0x0B12);
  // Closing the market window alone sends nothing.
  client.WindowManager().DeleteWindow(WindowId::Bartermarket);
  EXPECT_TRUE(Received(300).empty());
}

TEST_F(ClientBarterWireTest, ClosingsAndEmptyOffersAnswerTheServer) {
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    const char* what;
    std::vector<std::vector<uint8_t>> packets;
    uint16_t answer;
  };
  std::vector<uint8_t> expanded, merge, roulette, reform, box, made, upgrade, upgraded;
  Put(expanded, 0, 0x0B56, 2), Put(expanded, 2, 8, 2), Put(expanded, 4, 0, 4);
  Put(merge, 0, 0x096D, 2), Put(merge, 2, 4, 2);
  Put(roulette, 0, 0x0A1A, 2), Put(roulette, 2, 0, 1), Put(roulette, 7, 0, 1), Put(roulette, 8, 255, 1),
      Put(roulette, 9, -1, 4), Put(roulette, 24, 0, 1);
  Put(reform, 0, 0x0B8F, 2), Put(reform, 2, 999, 4);
  Put(box, 0, 0x0A4E, 2), Put(box, 2, 999, 4);
  Put(made, 0, 0x0A50, 2), Put(made, 2, 0, 2);
  Put(upgrade, 0, 0x0AB4, 2), Put(upgrade, 2, 999, 4);
  Put(upgraded, 0, 0x0AB7, 2), Put(upgraded, 2, 0, 2);
  const Case cases[] = {
      {"an expanded market closed", {expanded}, 0x0B58},
      {"an empty merge offer", {merge}, 0x0974},
      {"a roulette without prizes", {roulette}, 0x0A1B},
      {"a reform offer of an item no reform takes", {reform}, 0x0B90},
      {"a synthesis made", {box, made}, 0x0A70},
      {"an upgrade made", {upgrade, upgraded}, 0x0AB5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::vector<uint8_t>& packet : c.packets) Deliver(packet);
    if (c.answer == 0x0B58) {
      ASSERT_NE(windows.GetWindow(WindowId::ExpandedBartermarket), nullptr);
      ASSERT_NE(windows.GetWindow(WindowId::ExpandedBarterItemPurchase), nullptr);
      windows.DeleteWindow(WindowId::ExpandedBartermarket);
      EXPECT_EQ(windows.GetWindow(WindowId::ExpandedBarterItemPurchase), nullptr);
    }
    windows.ProcessInput(client.GetShell().modeContext.mouse);  // closed windows go
    const auto sent = Received(2000);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Id(sent[0]), c.answer);
    EXPECT_EQ(sent[0].size(), 2u);
  }
  EXPECT_EQ(windows.GetWindow(WindowId::MergeItem), nullptr);
  EXPECT_EQ(windows.GetWindow(WindowId::ItemReform), nullptr);
  EXPECT_EQ(windows.GetWindow(WindowId::RezaveBox), nullptr);
  EXPECT_EQ(windows.GetWindow(WindowId::RezaveUpgradeBox), nullptr);
}

// A window's close notice reaches the server on every close of its id, also
// when no such window was open: the mail, roulette and cash-shop notices go
// out themselves, the shop and barter ones through the game mode.
TEST_F(ClientBarterWireTest, ClosingAWindowByIdAnswersTheServerWhetherOrNotItWasOpen) {
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    int id;
    uint16_t answer;
  };
  const Case cases[] = {
      {WindowId::QydexInbox, 0x09E9},         {WindowId::QydexCompose, 0x0A03},
      {WindowId::Roulette, 0x0A1D},           {WindowId::CashShop, 0x084A},
      {WindowId::ItemPurchase, 0x09D4},       {WindowId::ChooseSellBuy, 0x09D4},
      {WindowId::ParaItemPurchase, 0x09D8},   {WindowId::ParaResult, 0x09D8},
      {WindowId::BarterItemPurchase, 0x0B12}, {WindowId::ExpandedBarterItemPurchase, 0x0B58},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_EQ(windows.GetWindow(c.id), nullptr);
    EXPECT_FALSE(windows.DeleteWindow(c.id));
    const auto sent = Received(2000);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Id(sent[0]), c.answer);
    EXPECT_EQ(sent[0].size(), 2u);
  }
}

// The roulette window's requests over the link: collecting before a result
// and a second start before the server answered send nothing; a refused spin
// (2: message 2635) lets start go out again; the close button while the board
// spins says 2640 in the chat and keeps the window; with a result shown the
// collect request carries choice 0; closing sends the close notice.
TEST_F(ClientBarterWireTest, TheRouletteSendsOneSpinAtATimeAndClosesOnlyWhenStill) {
  roottest::LoadMessageTexts(client, {{2635, "(no points for a spin)"}, {2640, "(the board is spinning)"}});
  UIWindowMgr& windows = client.WindowManager();
  std::vector<uint8_t> board;
  Put(board, 0, 0x0A1C, 2), Put(board, 2, 512, 2);
  for (size_t i = 0; i < 42; ++i) Put(board, 12 + 12 * i, 501, 4), Put(board, 16 + 12 * i, 1, 2);
  board.resize(512, 0);
  Deliver(board);
  auto* window = dynamic_cast<UIRoulletteWnd*>(windows.GetWindow(WindowId::Roulette));
  ASSERT_NE(window, nullptr);
  auto spinAnswer = [](uint8_t result) {
    std::vector<uint8_t> p;
    Put(p, 0, 0x0A20, 2), Put(p, 2, result, 1), Put(p, 3, 0, 2), Put(p, 5, 0, 2), Put(p, 7, 0, 4);
    Put(p, 11, 0, 4), Put(p, 15, 0, 4), Put(p, 19, 10, 4);
    return p;
  };
  auto press = [window](int control) { window->SendMsg(nullptr, WindowMsg::Command, control, 0); };
  press(405);  // no result yet
  press(404);
  press(404);  // the first is not answered
  EXPECT_TRUE(server_.Expect(testsupport::HexBytes("1F 0A"))) << server_.LastError();
  Deliver(spinAnswer(2));
  ASSERT_FALSE(windows.RecentChatLines().empty());
  EXPECT_EQ(windows.RecentChatLines().back().text, "(no points for a spin)");
  press(404);
  EXPECT_TRUE(server_.Expect(testsupport::HexBytes("1F 0A"))) << server_.LastError();
  Deliver(spinAnswer(0));
  ClientRoulette* roulette = Handlers().Adapter<ClientRoulette>();
  ASSERT_NE(roulette, nullptr);
  ASSERT_TRUE(roulette->Board().Spinning());
  press(196);
  EXPECT_EQ(windows.RecentChatLines().back().text, "(the board is spinning)");
  EXPECT_EQ(windows.RecentChatLines().back().colour, 0x6464FFu);
  EXPECT_EQ(windows.GetWindow(WindowId::Roulette), window);
  // The sweep stops on its cell and the result shows.
  roulette->Board().Reset();
  roulette->Board().SetResult(0, true, false);
  press(405);
  EXPECT_TRUE(server_.Expect(testsupport::HexBytes("21 0A 00"))) << server_.LastError();
  press(196);
  EXPECT_EQ(windows.GetWindow(WindowId::Roulette), nullptr);
  EXPECT_TRUE(server_.Expect(testsupport::HexBytes("1D 0A"))) << server_.LastError();
}

// The barter windows and the achievement tracker keep where the player left
// them: closed at a place, they open there again; a saved size the shop test
// rejects gives the shop's default place and size.
TEST_F(ClientBarterWireTest, SavedPlacesComeBackWhenTheWindowsOpenAgain) {
  roottest::ClientNullRenderer screen(client, 800, 600);
  UIWindowMgr& windows = client.WindowManager();
  // Closed windows go at the next frame's sweep, storing their places.
  const auto Sweep = [&] { windows.ProcessInput(client.GetShell().modeContext.mouse); };
  struct Case {
    int id;
    int x, y;
  };
  const Case cases[] = {
      {WindowId::Bartermarket, 40, 60},
      {WindowId::BarterItemPurchase, 320, 90},
      {WindowId::AchievementTracing, 200, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    UIWindow* window = windows.MakeWindow(c.id);
    ASSERT_NE(window, nullptr);
    window->Move(c.x, c.y);
    windows.DeleteWindow(c.id);
    Sweep();
    ASSERT_EQ(windows.GetWindow(c.id), nullptr);
    window = windows.MakeWindow(c.id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetX(), c.x);
    EXPECT_EQ(window->GetY(), c.y);
    windows.DeleteWindow(c.id);
    Sweep();
  }
  // A market shrunk below the shop size comes back at the shop's default.
  UIWindow* market = windows.MakeWindow(WindowId::Bartermarket);
  ASSERT_NE(market, nullptr);
  market->Move(10, 10);
  market->Resize(250, 100);
  windows.DeleteWindow(WindowId::Bartermarket);
  Sweep();
  market = windows.MakeWindow(WindowId::Bartermarket);
  ASSERT_NE(market, nullptr);
  EXPECT_EQ(market->GetX(), 0);
  EXPECT_EQ(market->GetY(), 120);
  EXPECT_EQ(market->GetWidth(), 280);
  EXPECT_EQ(market->GetHeight(), 312);
}

// The reform tables are read from the game folder's script the first time a
// reform item opens the reform window: each problem of the data is a box of
// its own captioned "Error", in the order found, and the reforms the data
// The expanded market's purchase: its totals name the whole 64-bit money total
// (3000 units at 1,000,000 zeny), and the buy button sends the purchase
// (0x0B57) with each good's id, count and market index, then the market closes.
TEST_F(ClientBarterWireTest, TheExpandedPurchaseTotalsItsMoneyAndGoesOutOnBuy) {
  roottest::LoadMessageTexts(client, {{3699, "Total : %d z"}});
  std::vector<uint8_t> list;
  Put(list, 0, 0x0B56, 2), Put(list, 2, 8 + 26, 2), Put(list, 4, 1, 4);
  Put(list, 8, 501, 4), Put(list, 12, 0, 2), Put(list, 14, -1, 4), Put(list, 18, 0, 4), Put(list, 22, 11, 4);
  Put(list, 26, 1000000, 4), Put(list, 30, 0, 4);
  Deliver(list);
  UIWindowMgr& windows = client.WindowManager();
  auto* purchase = dynamic_cast<UIExpandedBarterItemPurchaseWnd*>(windows.GetWindow(WindowId::ExpandedBarterItemPurchase));
  ASSERT_NE(purchase, nullptr);
  ClientBarter* barter = Handlers().Adapter<ClientBarter>();
  ASSERT_NE(barter, nullptr);
  ASSERT_EQ(barter->Expanded().MarketList().size(), 1u);
  state::ExpandedBarterItem chosen = barter->Expanded().MarketList()[0];
  chosen.count = 3000;
  barter->Expanded().MoveToPurchase(chosen);
  int lines = 0;
  EXPECT_EQ(purchase->TotalsText(&lines), "\nTotal : 3000000000 z");
  client.State().Status().money = 2000000000;
  purchase->SendMsg(nullptr, WindowMsg::Command, 179);
  const auto sent = Received(2000);
  ASSERT_FALSE(sent.empty());
  ASSERT_EQ(Id(sent[0]), 0x0B57);
  EXPECT_EQ(At(sent[0], 4, 4), 501);
  EXPECT_EQ(At(sent[0], 8, 4), 11);
  EXPECT_EQ(At(sent[0], 12, 4), 3000);
}

// does hold answer the window.
TEST_F(ClientBarterTest, TheReformTablesSayEachProblemInABoxOfItsOwn) {
  roottest::WriteFieldMap(dir_);
  dir_.WriteFile("data/LuaFiles514/Lua Files/ItemDBNameTbl.lub",
                 "local ids = { Knife = 1201, Sword = 1101, Red_Potion = 501, Reform_Kit = 12000 }\n"
                 "function ItemDB_To_ItemID(name) return ids[name] or 0 end\n");
  dir_.WriteFile("data/LuaFiles514/Lua Files/ItemReform/ItemReformSystem.lub", R"(
local function Reform(extra)
  local r = { BaseItem = 'Knife', ResultItem = 'Sword', Material = { Red_Potion = 2 }, NeedRefineMin = 0,
              NeedRefineMax = 10, NeedOptionNumMin = 0, IsEmptySocket = false, ChangeRefineValue = 0,
              RandomOptionCode = '', PreserveSocketItem = true, PreserveGrade = true }
  for k, v in pairs(extra) do r[k] = v end
  return r
end
ReformInfo = { [7] = Reform({ NeedRefineMax = 21, PreserveGrade = 'yes' }) }
ReformItemList = { Reform_Kit = { 7 } }
)");
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_TRUE(client.Managers().RunManagerLoad(ManagerLoad::ItemDBToIDLoad));
  boxes_.Clear();
  Deliver({0x8F, 0x0B, 0xE0, 0x2E, 0, 0});  // the kit, 12000
  auto* reform = dynamic_cast<UIItemReformWnd*>(client.WindowManager().GetWindow(WindowId::ItemReform));
  ASSERT_NE(reform, nullptr);
  std::vector<std::pair<std::string, std::string>> said;
  for (const auto& box : boxes_.Boxes()) said.emplace_back(box.caption, box.text);
  EXPECT_EQ(said, (std::vector<std::pair<std::string, std::string>>{
                      {"Error", "ReformInfo[ 7 ].needRefineMax must be between needRefineMin and 20"},
                      {"Error", "ReformInfo[ 7 ] : Can't find PreserveGrade"}}));
  const CItemReformMgr* tables = reform->Tables();
  ASSERT_NE(tables, nullptr);
  EXPECT_TRUE(tables->IsReformItem(12000));
  const REFORM_INFO* knife = tables->FindReformInfo(12000, 1201);
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->ResultItem, 1101);
  EXPECT_EQ(knife->NeedRefineMax, 21) << "a value out of its range is kept as read";
  EXPECT_EQ(knife->Material.at(501), 2u);
}

// A good dragged from a market onto its purchase list, with its count typed in
// the count window, comes in at most as many as the market still offers (a
// stock of -1 offers 30000); more than 30000 is refused in the chat and
// nothing comes in. Both markets, each with a list of its own.
namespace {

class ClientBarterCountTest : public roottest::OnFieldMapTest {};

}  // namespace

TEST_F(ClientBarterCountTest, APurchaseTakesTheTypedCountUpToTheMarketsStock) {
  EnterField();
  roottest::LoadMessageTexts(client, {{807, "(no more than 30000 at once)"}});
  struct Case {
    const char* what;
    bool expanded;
    int32_t stock;
    const char* typed;
    int32_t taken;
    bool refused;
  };
  const Case cases[] = {
      {"more than the stock", false, 40, "50", 40, false},
      {"less than the stock", false, 40, "25", 25, false},
      {"an unlimited good", false, -1, "300", 300, false},
      {"above 30000 of an unlimited good", false, -1, "30001", 0, true},
      {"more than the expanded stock", true, 5, "7", 5, false},
      {"the expanded stock exactly", true, 5, "5", 5, false},
      {"an unlimited expanded good", true, -1, "7", 7, false},
  };
  constexpr int32_t kIndex = 11;
  const auto list = [](bool expanded, int32_t stock) {
    std::vector<uint8_t> p;
    if (expanded) {
      Put(p, 0, 0x0B56, 2), Put(p, 2, 8 + 26, 2), Put(p, 4, 1, 4);
      Put(p, 8, 501, 4), Put(p, 12, 0, 2), Put(p, 14, stock, 4), Put(p, 18, 0, 4), Put(p, 22, kIndex, 4);
      Put(p, 26, 0, 4), Put(p, 30, 0, 4);
    } else {
      Put(p, 0, 0x0B0E, 2), Put(p, 2, 4 + 25, 2);
      Put(p, 4, 501, 4), Put(p, 8, 0, 1), Put(p, 9, stock, 4), Put(p, 13, 7000, 4), Put(p, 17, 1, 4);
      Put(p, 21, 0, 4), Put(p, 25, kIndex, 4);
    }
    return p;
  };
  ClientBarter* barter = Handlers().Adapter<ClientBarter>();
  ASSERT_NE(barter, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(list(c.expanded, c.stock));
    UIWindow* market = windows.GetWindow(c.expanded ? WindowId::ExpandedBartermarket : WindowId::Bartermarket);
    UIWindow* purchase =
        windows.GetWindow(c.expanded ? WindowId::ExpandedBarterItemPurchase : WindowId::BarterItemPurchase);
    ASSERT_NE(market, nullptr);
    ASSERT_NE(purchase, nullptr);
    market->OnLBtnDown(60, 30);  // the first good, one unit on the mouse
    ASSERT_EQ(game_->heldObject.count, 1);
    purchase->OnDropObject(60, 30, 0);
    auto* count = dynamic_cast<UIItemDropCntWnd*>(windows.GetWindow(WindowId::ItemDropCount));
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(count->IsShown());
    const size_t said = windows.RecentChatLines().size();
    count->Confirm(c.typed);
    EXPECT_FALSE(count->IsShown());
    EXPECT_EQ(c.expanded ? barter->Expanded().PurchaseCount(kIndex) : barter->Barter().PurchaseCount(kIndex), c.taken);
    const auto& lines = windows.RecentChatLines();
    ASSERT_EQ(lines.size(), said + (c.refused ? 1 : 0));
    if (c.refused) {
      EXPECT_EQ(lines.back().text, "(no more than 30000 at once)");
      EXPECT_EQ(lines.back().colour, 0xFFu);
    }
  }
}
