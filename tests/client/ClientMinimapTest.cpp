// The minimap in the composed client on a map with a minimap and on one the
// client state lists as having none: hot key behaviour 150 and the zoom
// window's large-minimap button (184) open the large minimap (273) or say
// message 2767 in a box; the zoom window's buttons follow "/minimap"; the
// marks the packets and messages leave are drawn in the art of the interface
// the options choose.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/game/ClientGameOverlay.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/overlay/Minimap.h"
#include "mode/game/GameMode.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "shell/MainWindow.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/commands/UICommandListWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/worldmap/UIMinimapZoomWnd.h"
#include "world/view/World.h"

namespace {

constexpr uint32_t kMinimapKey = 77;  // 'M' without a modifier: behaviour 150 in the test's key table

class ClientMinimapTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    CClientState& state = client.State();
    if (!state.m_luaBridge) {
      state.m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &state.Services().Scripts());
      state.m_luaBridge->Open();
    }
    std::string error;
    ASSERT_TRUE(state.m_luaBridge->RunChunk("function GetBehaviorOfHotKey2(set, key, modifier)\n"
                                            "  if key == 77 and modifier == 0 then return 150 end\n"
                                            "  return -1\n"
                                            "end\n",
                                            "keys", &error))
        << error;
    roottest::WriteFieldMap(dir_);
  }
  void TearDown() override { Leave(); }

  // Enters "field" (listed as a map without a minimap or not) as the mode
  // runner does: the game mode runs while it sets the map up.
  CGameMode* Enter(bool withoutMinimap) {
    client.State().Map().minimapExceptions = withoutMinimap ? std::vector<std::string>{"field.rsw"}
                                                            : std::vector<std::string>{};
    Shell& shell = client.GetShell();
    ModeFactory factory = shell.modes.SetModeFactory(nullptr);
    mode_ = factory(1, shell.modeContext);
    shell.modes.SetModeFactory(std::move(factory));
    auto* game = dynamic_cast<CGameMode*>(mode_.get());
    if (!game) return nullptr;
    shell.modes.currentMode = game;
    shell.modes.modeType = 1;
    game->OnInit("field.rsw");
    return game;
  }
  void Leave() {
    if (!mode_) return;
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    mode_->OnExit();
    mode_.reset();
    client.WindowManager().RemoveAllWindows();
  }
  // Runs what may ask in a box: the program is closing meanwhile, so the box
  // is answered at once and stays the manager's current one.
  template <class F>
  std::string BoxOf(F&& run) {
    CMainWindow& main = client.GetShell().mainWindow;
    main.closeRequested = true;
    run();
    main.closeRequested = false;
    auto* box = dynamic_cast<UIMessageBox*>(client.WindowManager().CurrentMessageBox());
    return box ? box->DisplayText() : std::string();
  }
  std::string Msg(int number) { return client.State().MsgStrings().Text(number); }

  std::unique_ptr<CMode> mode_;
};

}  // namespace

TEST_F(ClientMinimapTest, BehaviourOneFiftyOpensTheLargeMinimapWhereTheMapHasOne) {
  for (bool withoutMinimap : {false, true}) {
    ASSERT_NE(Enter(withoutMinimap), nullptr);
    UIWindowMgr& windows = client.WindowManager();
    windows.chatInput = 0;              // the chat line is off: a letter is a hot key
    client.State().SetInstantVar(5, 0);  // the map server has answered the map's loading
    const std::string box = BoxOf([&] { windows.OnKeyInput(kMinimapKey, 0, true); });
    EXPECT_EQ(windows.GetWindow(WindowId::MiniMap) != nullptr, !withoutMinimap) << withoutMinimap;
    EXPECT_EQ(box == Msg(2767), withoutMinimap) << withoutMinimap;
    Leave();
  }
}

TEST_F(ClientMinimapTest, TheZoomWindowsLargeMinimapButtonAndTheMinimapSwitch) {
  for (bool withoutMinimap : {false, true}) {
    CGameMode* game = Enter(withoutMinimap);
    ASSERT_NE(game, nullptr);
    UIWindowMgr& windows = client.WindowManager();
    auto* zoom = dynamic_cast<UIMinimapZoomWnd*>(windows.MakeWindow(WindowId::MinimapZoom));
    ASSERT_NE(zoom, nullptr);
    const std::string box =
        BoxOf([&] { zoom->SendMsg(nullptr, WindowMsg::Command, UIMinimapZoomWnd::kLargeMinimap); });
    EXPECT_EQ(windows.GetWindow(WindowId::MiniMap) != nullptr, !withoutMinimap) << withoutMinimap;
    EXPECT_EQ(box == Msg(2767), withoutMinimap) << withoutMinimap;

    // "/minimap" (221) switches the five buttons on and off.
    CommandToggles& toggles = *client.GameContext().slash->Toggles();
    ASSERT_EQ(zoom->MinimapButtons().size(), 5u);
    for (int i = 0; i < 2; ++i) {
      game->RunSlashCommand(221, nullptr);
      const bool on = toggles.On(CmdSwitch::kMinimap);
      for (const UIBitmapButton* button : zoom->MinimapButtons()) EXPECT_EQ(button->IsDisabled(), !on) << i;
    }
    Leave();
  }
}

// The zoom window's buttons change the zoom the game mode's minimap draws
// with, and that zoom is the saved layout value: a zoom saved by an earlier
// run is the one the minimap starts with.
TEST_F(ClientMinimapTest, TheMinimapZoomIsTheSavedOneAndItsButtonsChangeIt) {
  UIWindowMgr& windows = client.WindowManager();
  const float saved = 2.5f;
  int32_t bits = 0;
  std::memcpy(&bits, &saved, sizeof bits);
  windows.SetLayoutValue("m_minimapZoomWnd", bits);
  ASSERT_NE(Enter(false), nullptr);
  auto* overlay = dynamic_cast<ClientGameOverlay*>(client.GameContext().overlays);
  ASSERT_NE(overlay, nullptr);
  EXPECT_FLOAT_EQ(overlay->MinimapZoom(), 2.5f);
  auto* zoom = dynamic_cast<UIMinimapZoomWnd*>(windows.MakeWindow(WindowId::MinimapZoom));
  ASSERT_NE(zoom, nullptr);

  const struct {
    int button;
    float after;
  } cases[] = {
      {UIMinimapZoomWnd::kZoomOut, UIMinimapZoomWnd::ZoomOut(2.5f)},
      {UIMinimapZoomWnd::kZoomIn, UIMinimapZoomWnd::ZoomIn(UIMinimapZoomWnd::ZoomOut(2.5f))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    zoom->SendMsg(nullptr, WindowMsg::Command, c.button);
    EXPECT_FLOAT_EQ(overlay->MinimapZoom(), c.after);
    float kept = 0.0f;
    const int32_t keptBits = windows.GetLayoutValue("m_minimapZoomWnd");
    std::memcpy(&kept, &keptBits, sizeof kept);
    EXPECT_FLOAT_EQ(kept, c.after) << "the value the layout file keeps";
  }
}

// The marks of one frame in the art set of "NewUI_Dakk": a party and a guild
// member (messages 63 and 170), a quest NPC (0x0446), a script's compass mark
// (0x0144) and the player. The textures the frame fetched tell the set: the
// classic one draws members and compass marks flat, the new one as images.
TEST_F(ClientMinimapTest, TheMarksTakeTheArtOfTheInterfaceTheOptionsChoose) {
  struct Mark {
    const char* what;
    std::string classic, fresh;  // the image of each set; empty: drawn flat
  };
  for (const int32_t option : {0, 1}) {
    SCOPED_TRACE(option);
    roottest::ClientNullRenderer render(client, 800, 600);
    client.WindowManager().SetScreenSize(800, 600);
    client.State().Options().saved.newUiDakk = option;
    CGameMode* game = Enter(false);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->World()->player, nullptr);
    ASSERT_NE(client.WindowManager().MakeWindow(WindowId::MinimapZoom), nullptr);
    game->SendMsg(GameModeMsg::SetPartyMark, 3001, 18, 22, 0);
    game->SendMsg(GameModeMsg::SetGuildMark, 3002, 24, 16, 0);
    // 0x0446: the NPC, its cell, the effect and the icon.
    const std::vector<uint8_t> quest = {0x46, 0x04, 0xF1, 0xAD, 0x01, 0x00, 20, 0, 25, 0, 1, 0, 2, 0};
    ASSERT_TRUE(Handlers().Handle(quest.data(), quest.size()));
    // 0x0144: the mark type 1 at (15, 15), number 3, in red.
    std::vector<uint8_t> compass(23, 0);
    compass[0] = 0x44, compass[1] = 0x01, compass[6] = 1, compass[10] = 15, compass[14] = 15, compass[18] = 3;
    compass[21] = 0xFF;
    ASSERT_TRUE(Handlers().Handle(compass.data(), compass.size()));
    ASSERT_EQ(game->ops.partyMarks.count(3001), 1u);
    const int partyIcon = GetPartyMarkIconIndex(game->ops.partyMarks.at(3001).colour);
    game->DrawMinimapMarkers();

    const Mark marks[] = {
        {"player", "유저인터페이스\\map\\map_arrow.bmp", "유저인터페이스\\dakkminimap\\map_arrow.tga"},
        {"quest NPC", "유저인터페이스\\basic_interface\\quest_2.bmp", "유저인터페이스\\dakkminimap\\quest_2.bmp"},
        {"guild member", "", "유저인터페이스\\dakkminimap\\guild.bmp"},
        {"party member", "", "유저인터페이스\\dakkminimap\\party_" + std::to_string(partyIcon) + ".bmp"},
        {"compass mark", "", "유저인터페이스\\dakkminimap\\compass.bmp"},
    };
    TextureCache& textures = client.Render().textures;
    for (const Mark& m : marks) {
      SCOPED_TRACE(m.what);
      if (!m.classic.empty()) {
        EXPECT_EQ(textures.Find(m.classic.c_str()) != nullptr, option == 0) << m.classic;
      }
      EXPECT_EQ(textures.Find(m.fresh.c_str()) != nullptr, option == 1) << m.fresh;
    }
    Leave();
  }
}

// The options script sets and reads the switches of the running client by
// command word, through the client's chat-line parser: "/minimap" (221) and
// "/snap" are the switches the chat commands flip, each set is listed; a
// word without a switch reads -1 and is not listed.
TEST_F(ClientMinimapTest, TheOptionsScriptSetsTheRunningClientsSwitchesByWord) {
  // The command words are the message table's (its built-in texts here).
  client.State().MsgStrings().Load(nullptr);
  client.State().BuildSlashCommandTables();
  CGameMode* game = Enter(false);
  ASSERT_NE(game, nullptr);
  CommandToggles& toggles = *client.GameContext().slash->Toggles();
  script::CLuaBridge& lua = *client.State().m_luaBridge;
  std::string error;
  ASSERT_TRUE(lua.RunChunk("function Set(word, value) c_SetCmdOnOffList(word, value) end\n"
                           "function Read(word) return c_GetCmdOnOffValue(word) end\n",
                           "options", &error))
      << error;
  const struct {
    const char* word;
    int set, read;
  } cases[] = {{"/minimap", 0, 0}, {"/minimap", 1, 1}, {"/snap", 1, 1}, {"/stat", 1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.set));
    const size_t listed = toggles.CmdOnOffList().size();
    ASSERT_TRUE(lua.Call("Set", "sd>", c.word, c.set));
    int value = -99;
    ASSERT_TRUE(lua.Call("Read", "s>d", c.word, &value));
    EXPECT_EQ(value, c.read);
    EXPECT_EQ(toggles.CmdOnOffList().size(), listed + (c.read >= 0 ? 1 : 0));
  }
  EXPECT_TRUE(toggles.On(CmdSwitch::kAttackSnap));
  EXPECT_TRUE(toggles.On(CmdSwitch::kMinimap));
}

namespace {

// The command list's switch tab shows the switches the options script listed,
// with their present values; a click runs the switch's command in the game
// mode, and the list then shows the flipped value. A click below the last
// entry runs nothing.
TEST_F(ClientMinimapTest, TheCommandListFlipsTheSwitchesItShows) {
  client.State().MsgStrings().Load(nullptr);
  client.State().BuildSlashCommandTables();
  client.WindowManager().SetScreenSize(800, 600);
  CGameMode* game = Enter(false);
  ASSERT_NE(game, nullptr);
  CommandToggles& toggles = *client.GameContext().slash->Toggles();
  script::CLuaBridge& lua = *client.State().m_luaBridge;
  std::string error;
  ASSERT_TRUE(lua.RunChunk("c_SetCmdOnOffList('/minimap', 1)\nc_SetCmdOnOffList('/snap', 0)\n", "options", &error))
      << error;
  auto* list = dynamic_cast<UICommandListWnd*>(client.WindowManager().MakeWindow(WindowId::CommandList));
  ASSERT_NE(list, nullptr);
  const struct {
    int x, y;
    int hot;
    bool minimap, snap;
  } clicks[] = {
      {10, 20, 0, false, false},   // first cell: /minimap off
      {200, 20, 1, false, true},   // second cell: /snap on
      {10, 20, 0, true, true},     // /minimap on again
      {10, 60, -1, true, true},    // below the last entry: nothing runs
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(std::to_string(click.x) + "," + std::to_string(click.y));
    list->OnLBtnDown(click.x, click.y);
    EXPECT_EQ(list->HotEntry(), click.hot);
    EXPECT_EQ(toggles.On(CmdSwitch::kMinimap), click.minimap);
    EXPECT_EQ(toggles.On(CmdSwitch::kAttackSnap), click.snap);
  }
}

}  // namespace

// A party member's information (0x0104) keeps its minimap mark while the
// member is online on the player's map, whatever its extension, and takes it
// off for another map or an offline member.
TEST_F(ClientMinimapTest, AMembersInformationKeepsItsMarkOnlyOnThePlayersMap) {
  CGameMode* game = Enter(false);
  ASSERT_NE(game, nullptr);
  client.State().SetMapName("field");  // as the map server's hand-over keeps it
  struct Case {
    const char* map;
    uint8_t state;  // 0 online, 1 offline
    bool kept;
  } cases[] = {{"field.gat", 0, true}, {"field.rsw", 0, true}, {"geffen.gat", 0, false}, {"field.gat", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.map) + (c.state ? " offline" : " online"));
    game->SendMsg(GameModeMsg::SetPartyMark, 3001, 18, 22, 0);
    ASSERT_EQ(game->ops.partyMarks.count(3001), 1u);
    std::vector<uint8_t> info(79, 0);
    info[0] = 0x04, info[1] = 0x01;
    info[2] = 0xB9, info[3] = 0x0B;  // account 3001
    info[14] = c.state;
    std::memcpy(&info[15], "Crew", 4);
    std::memcpy(&info[39], "Scout", 5);
    std::memcpy(&info[63], c.map, std::strlen(c.map));
    ASSERT_TRUE(Handlers().Handle(info.data(), info.size()));
    EXPECT_EQ(game->ops.partyMarks.count(3001), c.kept ? 1u : 0u);
  }
}
