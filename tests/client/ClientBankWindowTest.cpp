// The bank window in the composed client: a deposit goes to the map server
// (0x09A7) unless an item-service window is open (the synthesis box, the
// upgrade box or the item reform window), when the chat says message 2489
// instead and nothing is sent.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "script/MsgStringTable.h"
#include "shell/Ports.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr int kAddOne = 274, kDeposit = 457;  // the bank window's controls
constexpr uint16_t kDepositPacket = 0x09A7;
constexpr int kNoWindow = -1;

class ClientBankWindowTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    CClientState& state = client.State();
    // A message table with the refusal's text (an empty table's lines are not shown).
    std::vector<std::string> texts(4099);
    texts[2489] = "(not while an item is being worked)";
    std::string table;
    for (const std::string& text : texts) table += text + "#\r\n";
    state.MsgStrings().LoadText(table);
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    ASSERT_NE(dynamic_cast<CGameMode*>(mode_.get()), nullptr);
    context_.emplace(client.GameContext());
    ASSERT_TRUE(roottest::ConnectMapLink(*context_, server_));
    state.Status().money = 5000;
  }
  void TearDown() override {
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    if (mode_) mode_->OnExit();
    if (context_) context_->link.Disconnect();
  }

  // Whether a deposit packet reaches the server within the time given.
  bool DepositSent(int timeoutMs) {
    for (int i = 0; i < 8; ++i) {
      const testsupport::ByteString head = server_.Read(4, timeoutMs);
      if (head.size() < 4) return false;
      const uint16_t id = uint16_t(head[0] | head[1] << 8);
      if (id == kDepositPacket) return true;
      const size_t length = size_t(head[2] | head[3] << 8);
      if (length > 4) server_.Read(length - 4, timeoutMs);
    }
    return false;
  }

  std::unique_ptr<CMode> mode_;
  std::optional<GameModeContext> context_;
  testsupport::FakeServer server_;
};

}  // namespace

TEST_F(ClientBankWindowTest, ADepositWaitsForTheItemServiceWindows) {
  UIWindowMgr& windows = client.WindowManager();
  const std::string refusal = client.State().MsgStrings().Text(2489);
  // (The enchant window and the bank never stand together: each closes or
  // refuses the other.)
  for (int open : {kNoWindow, int(WindowId::RezaveBox), int(WindowId::RezaveUpgradeBox), int(WindowId::ItemReform)}) {
    if (open != kNoWindow) { ASSERT_NE(windows.MakeWindow(open), nullptr) << open; }
    UIWindow* bank = windows.MakeWindow(WindowId::Bank);
    ASSERT_NE(bank, nullptr) << open;
    bank->SendMsg(nullptr, WindowMsg::Command, kAddOne);
    windows.ChatLine("(before the deposit)");  // the line a refusal would follow
    bank->SendMsg(nullptr, WindowMsg::Command, kDeposit);
    const bool refused = open != kNoWindow;
    EXPECT_EQ(windows.RecentChatLines().back().text == refusal, refused) << open;
    EXPECT_EQ(DepositSent(refused ? 300 : 2000), !refused) << open;
    if (open != kNoWindow) windows.DeleteWindow(open);
    windows.DeleteWindow(WindowId::Bank);
  }
}
