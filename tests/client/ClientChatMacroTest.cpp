// The chat macros (Alt+1 ... Alt+0: hot key behaviours 200-209) in the
// composed client: a macro's text goes out by the chat window's channel as
// its packet to the map server — public chat, or party, guild and clan chat
// when the player is in a party, a guild or a clan, and public chat when not;
// the minimap key asks the client state whether the map has a minimap.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "client/ports/ClientManagerChain.h"
#include "mode/game/GameMode.h"
#include "script/MsgStringTable.h"
#include "shell/MainWindow.h"
#include "shell/Shell.h"
#include "ui/dialogs/UIMessageBox.h"
#include "platform/Clock.h"
#include "script/ChampionMonster.h"
#include "script/LuaBridge.h"
#include "shell/Ports.h"
#include "state/ClientState.h"
#include "ui/controls/UIComboBox.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr uint32_t kMacroKey = 49;  // '1' without a modifier: chat macro 0 in the test's key table
constexpr int kGroupButton = 233;   // the chat window's channel list
constexpr uint16_t kPublic = 0x00F3, kParty = 0x0108, kGuild = 0x017E, kClan = 0x098D;

class ClientChatMacroTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    CClientState& state = client.State();
    if (!state.m_luaBridge) {
      state.m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &state.Services().Scripts());
      state.m_luaBridge->Open();
    }
    std::string error;
    ASSERT_TRUE(state.m_luaBridge->RunChunk("function GetBehaviorOfHotKey2(set, key, modifier)\n"
                                            "  if key == 49 and modifier == 0 then return 200 end\n"
                                            "  if key == 50 and modifier == 0 then return 150 end\n"
                                            "  return -1\n"
                                            "end\n",
                                            "keys", &error))
        << error;
    state.EmotionHotkeyTexts().assign(10, std::string());
    state.EmotionHotkeyTexts()[0] = "hello there";
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    ASSERT_NE(dynamic_cast<CGameMode*>(mode_.get()), nullptr);
    context_.emplace(client.GameContext());
    ASSERT_TRUE(roottest::ConnectMapLink(*context_, server_));
    ASSERT_TRUE(client.Managers().CreateManager(Manager::ClanInfoMgr));
  }
  void TearDown() override {
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    if (mode_) mode_->OnExit();
    if (context_) context_->link.Disconnect();
  }

  // The id of the next chat packet the server reads (0 when none comes).
  uint16_t NextChatPacket() {
    for (int i = 0; i < 8; ++i) {
      const testsupport::ByteString head = server_.Read(4, 2000);
      if (head.size() < 4) return 0;
      const uint16_t id = uint16_t(head[0] | head[1] << 8);
      const size_t length = size_t(head[2] | head[3] << 8);
      if (length > 4) server_.Read(length - 4, 2000);
      if (id == kPublic || id == kParty || id == kGuild || id == kClan) return id;
    }
    return 0;
  }

  std::unique_ptr<CMode> mode_;
  std::optional<GameModeContext> context_;
  testsupport::FakeServer server_;
};

}  // namespace

TEST_F(ClientChatMacroTest, AMacroGoesOutByTheChatWindowsChannel) {
  UIWindowMgr& windows = client.WindowManager();
  UIWindow* chat = windows.MakeWindow(WindowId::Chat);
  ASSERT_NE(chat, nullptr);
  CClientState& state = client.State();
  CClanInfoMgr& clan = *client.Managers().ClanInfo();
  struct Case {
    int channel;  // the chat window's list row: 0 normal, 1 party, 2 guild, 3 clan
    bool member;  // the player is in that party, guild or clan
    uint16_t packet;
  };
  const Case cases[] = {{0, true, kPublic},  {1, true, kParty},  {1, false, kPublic}, {2, true, kGuild},
                        {2, false, kPublic}, {3, true, kClan},   {3, false, kPublic}};
  uint32_t now = 1u << 24;
  for (const Case& c : cases) {
    // A line of its own each time: the chat's repeat rules keep out none of them.
    state.EmotionHotkeyTexts()[0] = "hello there, " + std::to_string(now);
    state.Party().members.clear();
    if (c.member && c.channel == 1) {
      MemberInfo mate;
      mate.accountId = 2000001;
      mate.charName = "Mira";
      state.Party().members.push_back(mate);
    }
    state.Guild().guildId = c.member && c.channel == 2 ? 7 : 0;
    clan.inClan = c.member && c.channel == 3 ? 1 : 0;
    clan.name = c.member && c.channel == 3 ? "Wolves" : "";
    chat->SendMsg(nullptr, WindowMsg::Command, kGroupButton);
    chat->SendMsg(nullptr, WindowMsg::ChooseListRow, c.channel);
    windows.DeleteWindow(WindowId::ComboBox);
    // Far apart in time: the flood check lets every line through.
    clock_.Set(now += 60000);
    windows.chatInput = 0;      // the chat line is off: a digit is a hot key
    state.SetInstantVar(5, 0);  // the map server has answered the map's loading
    windows.OnKeyInput(kMacroKey, 0, true);
    EXPECT_EQ(NextChatPacket(), c.packet) << c.channel << c.member;
  }
}

// The minimap key (behaviour 150) toggles the minimap window (273) on a map
// that has a minimap; on a map of the client state's list of maps without one
// it says message 2767 in a box instead.
TEST_F(ClientChatMacroTest, TheMinimapKeyOpensTheMinimapOnlyOnAMapThatHasOne) {
  constexpr uint32_t kMinimapKey = 50;  // '2' without a modifier in the test's key table
  constexpr int kMinimapWindow = 273;
  std::vector<std::string> texts(4099);
  texts[2767] = "(no minimap on this map)";
  std::string table;
  for (const std::string& text : texts) table += text + "#\r\n";
  client.State().MsgStrings().LoadText(table);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode_.get())->View(), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  auto box = [&windows]() -> const UIMessageBox* {
    for (UIWindow* w : windows.Windows())
      if (auto* b = dynamic_cast<const UIMessageBox*>(w)) return b;
    return nullptr;
  };
  struct Case {
    std::vector<std::string> withoutMinimap;
    bool opens;
  };
  const Case cases[] = {{{}, true}, {{"other.rsw"}, true}, {{"field.rsw"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withoutMinimap.size());
    windows.DeleteWindow(kMinimapWindow);
    client.State().Map().minimapExceptions = c.withoutMinimap;
    // A box's loop would wait for the player: closing the program answers it at once.
    client.GetShell().mainWindow.closeRequested = !c.opens;
    windows.chatInput = 0;
    client.State().SetInstantVar(5, 0);  // the map server has answered the map's loading
    windows.OnKeyInput(kMinimapKey, 0, true);
    client.GetShell().mainWindow.closeRequested = false;
    EXPECT_EQ(windows.GetWindow(kMinimapWindow) != nullptr, c.opens);
    const UIMessageBox* said = box();
    ASSERT_EQ(said != nullptr, !c.opens);
    if (said) {
      EXPECT_NE(said->DisplayText().find("(no minimap on this map)"), std::string::npos) << said->DisplayText();
      windows.RemoveWindow(const_cast<UIMessageBox*>(said));
    }
  }
}

// The chat window's channel list floats in the drop-down host (26): the host
// holds the four channel rows at the chat's current one, passes the arrow keys
// to its list and keeps the style flag of message 173; Enter hands the choice
// back to the chat and closes the host, and the next line goes out by the
// chosen channel.
TEST_F(ClientChatMacroTest, TheChannelListFloatsInItsHostAndHandsTheChoiceBack) {
  UIWindowMgr& windows = client.WindowManager();
  UIWindow* chat = windows.MakeWindow(WindowId::Chat);
  ASSERT_NE(chat, nullptr);
  CClientState& state = client.State();
  MemberInfo mate;
  mate.accountId = 2000001;
  mate.charName = "Mira";
  state.Party().members.push_back(mate);
  chat->SendMsg(nullptr, WindowMsg::Command, kGroupButton);
  auto* host = dynamic_cast<UIComboBoxWnd*>(windows.GetWindow(WindowId::ComboBox));
  ASSERT_NE(host, nullptr);
  ASSERT_NE(host->List(), nullptr);
  EXPECT_EQ(host->GetWidth(), 112);
  EXPECT_EQ(host->GetHeight(), 48);
  EXPECT_EQ(host->List()->GetWidth(), 112);
  EXPECT_EQ(host->List()->RowCount(), 4);
  EXPECT_EQ(host->List()->selected, 0);
  host->SendMsg(nullptr, WindowMsg::LineDown);
  EXPECT_EQ(host->List()->selected, 1);
  for (const int flag : {1, 0, 5}) {
    host->SendMsg(nullptr, WindowMsg::ComboStyle, flag);
    EXPECT_EQ(host->StyleFlag(), flag != 0 ? 1 : 0) << flag;
  }
  EXPECT_TRUE(windows.RunDefaultAction());
  EXPECT_EQ(windows.GetWindow(WindowId::ComboBox), nullptr);
  clock_.Set(1u << 24);
  windows.chatInput = 0;      // the chat line is off: a digit is a hot key
  state.SetInstantVar(5, 0);  // the map server has answered the map's loading
  windows.OnKeyInput(kMacroKey, 0, true);
  EXPECT_EQ(NextChatPacket(), kParty);
}
