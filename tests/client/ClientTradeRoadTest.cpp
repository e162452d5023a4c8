// A trade in the composed client: a request opens the request box, the
// accepted trade opens the trade window for the partner, the partner's items
// and the locks reach it, the cancel closes it; and the inventory's sale lock
// keeps the personal tab's items out of an NPC's sell list.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "TempDir.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "client/windows/ClientInfoWindows.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "state/ClientState.h"
#include "ui/conversion/UIItemConversionWnds.h"
#include "ui/exchange/UIExchangeWnds.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// The close notices of the NPC shop (three windows), the para shop (two), the
// barter and the expanded barter: the end of an NPC talk closes each of their
// windows by id, open or not.
#define SHOP_CLOSE_NOTICES "D4 09 D4 09 D4 09 D8 09 D8 09 12 0B 58 0B "

std::vector<uint8_t> Packet(uint16_t id, size_t size, std::initializer_list<std::pair<size_t, int64_t>> fields,
                            const std::string& name = {}, size_t nameAt = 2) {
  std::vector<uint8_t> p(size, 0);
  p[0] = uint8_t(id), p[1] = uint8_t(id >> 8);
  for (size_t i = 0; i < name.size(); ++i) p.at(nameAt + i) = uint8_t(name[i]);
  for (const auto& [at, value] : fields)
    for (size_t i = 0; i < 4 && at + i < size; ++i) p[at + i] = uint8_t(value >> (8 * i));
  return p;
}

class ClientTradeRoadTest : public roottest::FieldClientTest {};

}  // namespace

TEST_F(ClientTradeRoadTest, ARequestedTradeOpensFillsLocksAndIsCancelled) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();

  // Service type 6 shows the partner's level without the character code.
  client.ClientInfo().languageType = 6;
  Deliver(Packet(0x01F4, 32, {{26, 150002}, {30, 50}}, "Mira"));
  auto* box = dynamic_cast<UIExchangeAcceptWnd*>(windows.GetWindow(32));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->Lines().size(), 2u);
  EXPECT_EQ(box->Lines()[1], "     Lv.50");
  EXPECT_EQ(game->tradeTargetName, "Mira");

  Deliver(Packet(0x01F5, 9, {{2, 3}, {3, 150002}, {7, 50}}));
  auto* trade = dynamic_cast<UIExchangeWnd*>(windows.GetWindow(31));
  ASSERT_NE(trade, nullptr);
  EXPECT_EQ(trade->PartnerName(), "Mira");
  EXPECT_TRUE(client.State().Exchange().open);

  Deliver(Packet(0x080F, 30, {{2, 512}, {7, 3}}));
  Deliver(Packet(0x080F, 30, {{2, 0}, {7, 500}}));
  ASSERT_EQ(trade->PartnerItems().size(), 1u);
  EXPECT_EQ(trade->PartnerItems()[0].GetItemId(), 512);
  EXPECT_EQ(client.State().Shops().partnerExchangeMoney, 500);

  Deliver(Packet(0x00EC, 3, {{2, 0}}));
  Deliver(Packet(0x00EC, 3, {{2, 1}}));
  EXPECT_TRUE(trade->MyLocked());
  EXPECT_TRUE(trade->ButtonShown(UIExchangeWnd::kTrade));

  Deliver(Packet(0x00EE, 2, {}));
  EXPECT_EQ(windows.GetWindow(31), nullptr);
  EXPECT_EQ(windows.GetWindow(32), nullptr);
  EXPECT_FALSE(client.State().Exchange().open);
}

// The partner's answers that open no trade say their red line; result 5 names
// the partner only in the answer that carries the partner. A negative amount
// or stack from the partner asks the server to cancel and still shows.
TEST_F(ClientTradeRoadTest, RefusedTradesSayTheirLinesAndANegativeOfferCancels) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  std::vector<std::string> texts(2000);
  texts[69] = "m69", texts[70] = "m70", texts[71] = "m71", texts[72] = "m72", texts[1708] = "%s is busy";
  std::string table;
  for (const std::string& text : texts) table += text + "#\r\n";
  client.State().MsgStrings().LoadText(table);
  UIWindowMgr& windows = client.WindowManager();
  Deliver(Packet(0x01F4, 32, {{26, 150002}, {30, 50}}, "Mira"));
  windows.DeleteWindow(32);

  struct Case {
    uint16_t id;
    int result;
    std::string line;  // empty: no line
  };
  const Case cases[] = {{0x00E7, 0, "m70"}, {0x00E7, 1, "m71"},         {0x00E7, 2, "m72"},
                        {0x00E7, 4, "m69"}, {0x00E7, 5, ""},            {0x01F5, 0, "m70"},
                        {0x01F5, 4, "m69"}, {0x01F5, 5, "Mira is busy"}, {0x01F5, 6, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.id << " " << c.result);
    const size_t before = windows.RecentChatLines().size();
    Deliver(Packet(c.id, c.id == 0x00E7 ? 3 : 9, {{2, c.result}}));
    EXPECT_EQ(windows.GetWindow(31), nullptr);
    EXPECT_FALSE(client.State().Exchange().open);
    if (c.line.empty()) {
      EXPECT_EQ(windows.RecentChatLines().size(), before);
    } else {
      ASSERT_EQ(windows.RecentChatLines().size(), before + 1);
      EXPECT_EQ(windows.RecentChatLines().back().text, c.line);
      EXPECT_EQ(windows.RecentChatLines().back().colour, 0x0000FFu);
    }
  }

  Deliver(Packet(0x01F5, 9, {{2, 3}, {3, 150002}, {7, 50}}));
  ASSERT_NE(windows.GetWindow(31), nullptr);
  Deliver(Packet(0x080F, 30, {{2, 0}, {7, -5}}));
  EXPECT_TRUE(server.Expect(testsupport::HexBytes(SHOP_CLOSE_NOTICES "ED 00"))) << server.LastError();
  EXPECT_EQ(client.State().Shops().partnerExchangeMoney, -5);
  // A negative stack cancels the same way and shows in the trade window, in
  // each version of the partner's item.
  auto* trade = dynamic_cast<UIExchangeWnd*>(windows.GetWindow(31));
  ASSERT_NE(trade, nullptr);
  const struct {
    uint16_t id;
    size_t size;
  } items[] = {{0x080F, 30}, {0x0A09, 55}, {0x0A96, 61}, {0x0B42, 62}};
  for (size_t i = 0; i < std::size(items); ++i) {
    SCOPED_TRACE(::testing::Message() << std::hex << items[i].id);
    Deliver(Packet(items[i].id, items[i].size, {{2, 512 + int64_t(i)}, {7, -2}}));
    EXPECT_TRUE(server.Expect(testsupport::HexBytes("ED 00"))) << server.LastError();
    ASSERT_EQ(trade->PartnerItems().size(), i + 1);
    EXPECT_EQ(trade->PartnerItems()[i].GetItemId(), 512 + int32_t(i));
    EXPECT_EQ(trade->PartnerItems()[i].count, -2);
  }
}

// How a trade ends in the running client: a concluded trade (0x00F0 result
// 0) closes the trade window and keeps the exchange open with the own offer,
// a failed one (result 1) ends the exchange, other results only close the
// window; an offer reset (0x00F1) ends it too. While "/notrade" is on a
// request is refused at once (0x00E6 with 4): no box, the partner stays.
TEST_F(ClientTradeRoadTest, TheTradesEndKeepsOrClearsTheExchangeAndARefusedRequestOpensNothing) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  roottest::LoadMessageTexts(client, {{75, "m75"}, {76, "m76"}});
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    std::vector<uint8_t> end;
    bool stillOpen;
    std::string line;  // empty: no line
    uint32_t colour;
  };
  const Case cases[] = {
      {Packet(0x00F0, 3, {{2, 0}}), true, "m75", 0xFFFF00},
      {Packet(0x00F0, 3, {{2, 1}}), false, "m76", 0x0000FF},
      {Packet(0x00F0, 3, {{2, 2}}), true, "", 0},
      {Packet(0x00F1, 2, {}), false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << (c.end[0] | c.end[1] << 8) << " " << int(c.end.size() > 2 ? c.end[2] : 0));
    Deliver(Packet(0x01F5, 9, {{2, 3}, {3, 150002}, {7, 50}}));
    ASSERT_NE(windows.GetWindow(31), nullptr);
    ASSERT_TRUE(client.State().Exchange().open);
    const size_t before = windows.RecentChatLines().size();
    Deliver(c.end);
    EXPECT_EQ(client.State().Exchange().open, c.stillOpen);
    if (c.end[0] == 0xF0) {
      EXPECT_EQ(windows.GetWindow(31), nullptr);
    }
    if (c.line.empty()) {
      EXPECT_EQ(windows.RecentChatLines().size(), before);
    } else {
      ASSERT_EQ(windows.RecentChatLines().size(), before + 1);
      EXPECT_EQ(windows.RecentChatLines().back().text, c.line);
      EXPECT_EQ(windows.RecentChatLines().back().colour, c.colour);
    }
    windows.DeleteWindow(31);
    client.State().Exchange().open = false;
  }

  SlashCommandServices* slash = client.GameContext().slash;
  ASSERT_NE(slash, nullptr);
  game->tradeTargetName = "Earlier";
  (void)server.ReadAvailable();
  slash->Toggles()->Set(CmdSwitch::kNoTrade, 1);
  Deliver(Packet(0x00E5, 26, {}, "Mira"));
  EXPECT_TRUE(server.Expect(testsupport::HexBytes(SHOP_CLOSE_NOTICES "E6 00 04"))) << server.LastError();
  EXPECT_EQ(windows.GetWindow(32), nullptr);
  EXPECT_EQ(game->tradeTargetName, "Earlier");
  slash->Toggles()->Set(CmdSwitch::kNoTrade, 0);
  Deliver(Packet(0x00E5, 26, {}, "Mira"));
  EXPECT_NE(windows.GetWindow(32), nullptr);
  EXPECT_EQ(game->tradeTargetName, "Mira");
}

// The sale lock keeps the personal tab's items out of the sell list only:
// the conversion's list still offers them.
TEST_F(ClientTradeRoadTest, TheSaleLockKeepsThePersonalTabOutOfTheSellList) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  CClientState& state = client.State();
  for (int32_t index : {2, 3}) {
    ITEM_INSTANCE item;
    item.index = index, item.count = 5, item.identified = 1, item.tabFlag = index == 3 ? 1 : 0;
    item.SetItemId(989 + index);  // 991, and 992 on the personal tab
    state.Items().inventory.Append(item);
  }
  // 0x00C7: two entries of index, price, second price.
  const std::vector<uint8_t> sellList = {0xC7, 0x00, 24, 0x00, 2, 0, 10, 0, 0, 0, 10, 0, 0, 0,
                                         3,    0,    10, 0,    0, 0, 10, 0, 0, 0};
  // struct.pack('<Hi', 0x07E3, 2)
  const std::vector<uint8_t> conversion = {0xE3, 0x07, 2, 0, 0, 0};
  const struct {
    const char* what;
    const std::vector<uint8_t>& packet;
    bool locked;
    std::vector<int> listed;
  } cases[] = {
      {"the sell list", sellList, false, {2, 3}},
      {"the locked sell list", sellList, true, {2}},
      {"the conversion", conversion, false, {2, 3}},
      {"the locked conversion", conversion, true, {2, 3}},
  };
  for (const auto& c : cases) {
    state.Items().saleLock = c.locked;
    Deliver(c.packet);
    std::vector<int> listed;
    for (const ITEM_INSTANCE& item : state.Shops().npcShopItems.Entries()) listed.push_back(item.index);
    EXPECT_EQ(listed, c.listed) << c.what;
  }
  auto* list = dynamic_cast<UIItemShopWnd2*>(client.WindowManager().GetWindow(WindowId::ItemShop2));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Entries().size(), 2u);
}

TEST_F(ClientTradeRoadTest, TheBrowsedShopClosesOnlyWhenItsOwnerLeaves) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();

  // The shop of 150003 (one entry), then another player and the owner leave the sight.
  Deliver(Packet(0x0133, 75, {{2, 75}, {4, 150003}, {8, 7001}, {12, 1500}, {16, 3}, {18, 3}, {20, 3}, {21, 909}}));
  ASSERT_NE(windows.GetWindow(43), nullptr);
  ASSERT_EQ(client.State().Shops().otherShopItems.Count(), 1);
  Deliver(Packet(0x0080, 7, {{2, 150002}, {6, 2}}));
  EXPECT_NE(windows.GetWindow(43), nullptr);
  EXPECT_EQ(client.State().Shops().otherShopItems.Count(), 1);
  Deliver(Packet(0x0080, 7, {{2, 150003}, {6, 2}}));
  EXPECT_EQ(windows.GetWindow(43), nullptr);
  EXPECT_EQ(windows.GetWindow(44), nullptr);
  EXPECT_EQ(client.State().Shops().otherShopItems.Count(), 0);
}

// The chat room's "change settings" shows the room the running game mode
// keeps (its title, kind, limit and id), not a copy of its own.
TEST_F(ClientTradeRoadTest, ChatRoomSettingsComeFromTheGameModesRoom) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  game->chatRoomTitle = "Mira's corner";
  game->chatRoomSettings = {1, 3, 10, 77};
  ClientChatRoom services(client.State());
  services.game = [game] { return game; };
  const ui::ChatRoomInfo& room = services.CurrentRoom();
  EXPECT_EQ(room.title, "Mira's corner");
  EXPECT_EQ(room.publicFlag, 1);
  EXPECT_EQ(room.memberCount, 3);
  EXPECT_EQ(room.memberLimit, 10);
  EXPECT_EQ(room.roomId, 77);
}
