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
#include "shell/ClientInfo.h"
#include "shell/Ports.h"
#include "shell/RegistryKey.h"
#include "state/ClientState.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextButton.h"
#include "ui/core/UIWindow.h"
#include "ui/emotions/UIEmotionWnds.h"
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

// The emotion list (87) reads the emotion scripts: 31 emotes make two pages
// whose buttons show by the page; a pressed emote's command goes into the
// chat input, or, with the macro window (86) open, into its focused macro;
// a double click performs it. The macro window shows the client state's
// macros and, when it goes, stores its edits there and in the registry.
TEST_F(ClientChatMacroTest, TheEmotionListFillsTheChatOrAMacroAndTheMacroWindowSavesTheMacros) {
  CClientState& state = client.State();
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk("function GetEmotionOrderListSize() return 31 end\n"
                                          "function GetEmotionActionByWndIdx(i) return i end\n"
                                          "function GetEmotionMsg(i) return '/e' .. i end\n"
                                          "function ReqEmotionByIndex(i) performed = i end\n"
                                          // The third macro key is bound elsewhere in the hot-key scripts.
                                          "function GetHotKey(group, i)\n"
                                          "  if group == 3 and i == 2 then return 81, 18, 'Alt+Q', 'Macro3' end\n"
                                          "  return 0, 0, '', ''\n"
                                          "end\n",
                                          "emotions", &error))
      << error;
  UIWindowMgr& windows = client.WindowManager();
  auto* chat = dynamic_cast<UINewChatWnd*>(windows.MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(chat->ChatEdit(), nullptr);
  auto* list = dynamic_cast<UIEmotionListWnd*>(windows.MakeWindow(WindowId::EmotionList));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Emotes().size(), 31u);
  EXPECT_EQ(list->Emotes()[4]->currentAction, 4);
  ASSERT_NE(list->NextButton(), nullptr);
  EXPECT_EQ(list->NextButton()->normalColour, 0x9FB3E1u);
  EXPECT_EQ(list->NextButton()->overColour, 0x9A9AFFu);
  EXPECT_EQ(list->PreviousButton()->overColour, 0x9A9AFFu);
  auto shown = [](const UIWindow* button) { return button->GetX() >= 0; };
  EXPECT_FALSE(shown(list->PreviousButton()));
  EXPECT_TRUE(shown(list->NextButton()));
  list->SendMsg(nullptr, WindowMsg::Command, UIEmotionListWnd::kNext);
  EXPECT_TRUE(shown(list->PreviousButton()));
  EXPECT_FALSE(shown(list->NextButton()));
  EXPECT_EQ(list->Emotes()[30]->GetX(), UIEmotionListWnd::kLeft);

  // Page 2's first cell is emote 30; the one beside it is no emote.
  const int cx = UIEmotionListWnd::kLeft + 5, cy = UIEmotionListWnd::kTop + 5;
  list->OnMouseMove(cx + UIEmotionListWnd::kCell, cy);
  list->OnLBtnDown(cx + UIEmotionListWnd::kCell, cy);
  EXPECT_STREQ(chat->ChatEdit()->GetText(), "");
  list->OnMouseMove(cx, cy);
  list->OnLBtnDown(cx, cy);
  EXPECT_STREQ(chat->ChatEdit()->GetText(), "/e30");
  list->OnLBtnDblClk(cx, cy);
  EXPECT_EQ(state.m_luaBridge->GetGlobalNumber("performed"), 30);

  chat->ChatEdit()->SetText("");
  auto* macros = dynamic_cast<UIEmotionWnd*>(windows.MakeWindow(WindowId::Emotion));
  ASSERT_NE(macros, nullptr);
  ASSERT_NE(macros->Edit(0), nullptr);
  EXPECT_STREQ(macros->Edit(0)->GetText(), "hello there");
  for (const auto& [row, label] : {std::pair{0, "Alt + 1"}, {2, "Alt+Q"}, {9, "Alt + 0"}})
    EXPECT_EQ(macros->Label(row)->Text(), label) << row;
  list->OnLBtnDown(cx, cy);  // into the focused first macro, not the chat
  EXPECT_STREQ(macros->Edit(0)->GetText(), "/e30");
  EXPECT_STREQ(chat->ChatEdit()->GetText(), "");
  macros->Edit(3)->SetText("see you");
  windows.DeleteWindow(WindowId::Emotion);
  windows.ProcessInput(client.GetShell().modeContext.mouse);  // the next frame takes it away
  EXPECT_EQ(windows.GetWindow(WindowId::Emotion), nullptr);
  EXPECT_EQ(state.EmotionHotkeyTexts()[0], "/e30");
  EXPECT_EQ(state.EmotionHotkeyTexts()[3], "see you");
  ASSERT_NE(state.Settings(), nullptr);
  CRegistryKey key(*state.Settings());
  ASSERT_TRUE(key.Open(RegistryRoot::LocalMachine, ProgramRegistryKey() + "\\ShortCutList\\"));
  char value[64] = {};
  ASSERT_TRUE(key.QueryValue("3", REG_SZ, value, sizeof value));
  EXPECT_STREQ(value, "see you");
  ASSERT_TRUE(key.QueryValue("0", REG_SZ, value, sizeof value));
  EXPECT_STREQ(value, "/e30");
  windows.DeleteWindow(WindowId::EmotionList);
}
