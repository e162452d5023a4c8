// The quest window in the composed client: quests the map server adds fill
// its active list, a checked quest's deactivation leaves as 0x02B6, and the
// server's answer (0x02B7) moves the quest to the inactive list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/quests/UIRenewQuestWnd.h"

namespace {

// 0x09F9: a quest added with no hunting target (the three target slots zero).
std::vector<uint8_t> QuestAdded(uint32_t id) {
  std::vector<uint8_t> p = {0xF9, 0x09, uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24), 1};
  p.resize(143, 0);
  return p;
}

class ClientQuestWindowsTest : public roottest::FieldClientTest {};

TEST_F(ClientQuestWindowsTest, ADeactivatedQuestMovesToTheInactiveList) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  Deliver(QuestAdded(7001));
  Deliver(QuestAdded(7002));

  auto* window = dynamic_cast<UIRenewQuestWnd*>(client.WindowManager().MakeWindow(UIRenewQuestWnd::kWindowId));
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->List(0).size(), 2u);
  window->Row(1)->CheckBox()->SetCheck(1);
  window->SendMsg(nullptr, 6, UIRenewQuestWnd::kDeactivate);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("B6 02 5A 1B 00 00 00"))) << server.LastError();

  Deliver({0xB7, 0x02, 0x5A, 0x1B, 0x00, 0x00, 0x00});
  ASSERT_EQ(window->List(0).size(), 1u);
  EXPECT_EQ(window->List(0)[0].quest, 7001u);
  ASSERT_EQ(window->List(2).size(), 1u);
  EXPECT_EQ(window->List(2)[0].quest, 7002u);

  // The help page and the detail window are registered beside it.
  window->SendMsg(nullptr, 6, UIRenewQuestWnd::kHelp);
  EXPECT_NE(client.WindowManager().GetWindow(355), nullptr);
  EXPECT_NE(client.WindowManager().MakeWindow(322), nullptr);
}

}  // namespace
