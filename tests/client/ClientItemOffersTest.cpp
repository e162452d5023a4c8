// The server's item offers in the composed client: a repair, make or weapon
// refine list opens its window afresh (a second list never mixes with the
// first), an empty list opens nothing, and the player's answer goes out as
// the packet the game mode builds for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "ModalBoxes.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "ui/controls/UIListBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/offers/UIItemOfferWnds.h"

namespace {

class ClientItemOffersTest : public roottest::FieldClientTest {};

// A list packet: id, total length, then n entries of the given size; entry k
// starts with the 16-bit index 10 + k and the item id 1200 + k.
std::vector<uint8_t> ListPacket(uint16_t id, size_t entrySize, int n) {
  std::vector<uint8_t> packet = {uint8_t(id), uint8_t(id >> 8), 0, 0};
  for (int k = 0; k < n; ++k) {
    std::vector<uint8_t> entry(entrySize, uint8_t(0x30 + k));
    const uint32_t item = 1200 + k;
    if (id == 0x018D) {  // the make list: the item id at 0
      for (int b = 0; b < 4; ++b) entry[size_t(b)] = uint8_t(item >> (8 * b));
    } else {
      entry[0] = uint8_t(10 + k);
      entry[1] = 0;
      for (int b = 0; b < 4; ++b) entry[size_t(2 + b)] = uint8_t(item >> (8 * b));
    }
    packet.insert(packet.end(), entry.begin(), entry.end());
  }
  packet[2] = uint8_t(packet.size());
  packet[3] = uint8_t(packet.size() >> 8);
  return packet;
}

std::string Repeat(const std::string& byte, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? " " : "") + byte;
  return out;
}

}  // namespace

TEST_F(ClientItemOffersTest, EachListOpensItsWindowAfreshAndTheAnswerGoesOutAsItsPacket) {
  struct Case {
    const char* what;
    uint16_t list;
    size_t entrySize;
    int window;
    int control;  // 179 OK with the second row chosen, 180 cancel
    std::string expected;
  };
  // The second entry of a repair list is its 23 bytes and a 0 (index 11, item 1201, then 0x31s).
  const std::string secondRepair = "0B 00 B1 04 00 00 " + Repeat("31", 17) + " 00";
  const std::string secondWhole = "0B 00 B1 04 00 00 " + Repeat("31", 18);
  const Case cases[] = {
      {"repair, the older list", 0x01FC, 23, WindowId::ItemRepair, 179, "66 0B " + secondRepair},
      {"repair, the newer list", 0x0B65, 24, WindowId::ItemRepair, 179, "66 0B " + secondWhole},
      {"repair cancel", 0x01FC, 23, WindowId::ItemRepair, 180, "66 0B FF FF " + Repeat("00", 22)},
      {"weapon refine", 0x0221, 23, WindowId::WeaponRefine, 179, "22 02 0B 00 00 00"},
      {"weapon refine cancel", 0x0221, 23, WindowId::WeaponRefine, 180, "22 02 FF FF FF FF"},
      {"make list cancel", 0x018D, 16, WindowId::MakeTargetList, 180, "8E 01 " + Repeat("00", 16)},
  };
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  roottest::LoadMessageTexts(client, {{424, "nothing to offer"}});
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  UIWindowMgr& windows = client.WindowManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty list opens no window: its box (text 424) waits for the
    // player's OK, with the map server there too.
    {
      roottest::ModalBoxAnswers answers(client);
      Deliver(ListPacket(c.list, c.entrySize, 0));
      EXPECT_EQ(answers.Texts(), std::vector<std::string>{"nothing to offer"});
    }
    EXPECT_EQ(windows.GetModalWindow(), nullptr);
    windows.ProcessInput(client.GetShell().mouse);
    EXPECT_EQ(windows.GetWindow(c.window), nullptr);
    // Three rows, then a list of two that replaces them.
    Deliver(ListPacket(c.list, c.entrySize, 3));
    Deliver(ListPacket(c.list, c.entrySize, 2));
    auto* offer = dynamic_cast<UIItemOfferListWnd*>(windows.GetWindow(c.window));
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->ItemIds(), (std::vector<int32_t>{1200, 1201}));
    offer->List()->selected = 1;
    offer->SendMsg(nullptr, WindowMsg::Command, c.control);
    EXPECT_TRUE(server.Expect(testsupport::HexBytes(c.expected))) << server.LastError();
    windows.ProcessInput(client.GetShell().mouse);
    EXPECT_EQ(windows.GetWindow(c.window), nullptr);
  }
}
