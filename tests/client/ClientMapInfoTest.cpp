// The map information in the composed client: the client state's display-name
// queries read the map information table of the content tables (an unknown
// map is message 187's "unknown place"), entering a map shows its title card
// while the map-name option is on, and a restriction forbids chat rooms.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/chatroom/ClientChatRoomWindows.h"
#include "client/contents/ClientContents.h"
#include "contents/mapinfo/MapInfoMgr.h"
#include "contents/mapinfo/MapTitleCard.h"
#include "ui/controls/UIListBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/notice/UIWarpWnds.h"
#include "state/ClientState.h"
#include "state/StateNotify.h"
#include "fakes/state/FakeClientState.h"

namespace {

class ClientMapInfoTest : public roottest::FieldClientTest {};

TEST_F(ClientMapInfoTest, DisplayNamesComeFromTheMapInformationTable) {
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_NE(contents, nullptr);
  ASSERT_NE(contents->MapInfo(), nullptr);
  // The map information's load step, as the client state's initialisation
  // runs it after reading its tables (here the built-in message table).
  client.State().MsgStrings().Load(nullptr);
  ASSERT_TRUE(client.State().Services().Managers().Load(state::StateManager::MapInfo));
  const std::string unknown = "알 수 없는곳";  // message 187 of the built-in table
  EXPECT_EQ(client.State().GetMapDisplayName("nowhere.rsw"), unknown);
  contents->MapInfo()->SetDisplayName("prontera.rsw", "Prontera", false);
  EXPECT_EQ(client.State().GetMapDisplayName("prontera.rsw"), "Prontera");
  EXPECT_EQ(client.State().GetMapDisplayName("prontera"), unknown);
}

// Restriction 29 among the player's active statuses forbids chat rooms on the map.
TEST(ClientChatRoomForms, RestrictionTwentyNineForbidsRooms) {
  FakeClientState state;
  ClientChatRoomForms forms(state, {});  // no chat commands
  state.StatusIcons().Add({.status = 28});
  EXPECT_FALSE(forms.RoomsForbiddenHere());
  state.StatusIcons().Add({.status = 29, .endless = true});
  EXPECT_TRUE(forms.RoomsForbiddenHere());
  state.StatusIcons().Remove(29);
  EXPECT_FALSE(forms.RoomsForbiddenHere());
}

TEST_F(ClientMapInfoTest, MapEntryShowsTheTitleCardByTheOption) {
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_NE(contents, nullptr);
  CMapInfoMgr* info = contents->MapInfo();
  ASSERT_NE(info, nullptr);
  info->SetDisplayName("field.rsw", "Field", true);
  info->SetSignName("field.rsw", "Tirnavel", "The Field");
  roottest::WriteFieldMap(dir_);
  ASSERT_TRUE(client.State().SetMapName("field"));
  for (int option : {0, 1}) {
    client.State().Options().saved.effectOptions[3] = option;  // "bShowMapName"
    std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(info->TitleCard() != nullptr, option != 0) << option;
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    mode->OnExit();
  }
}

// The server's list of destinations (0x0ABF, 16-byte names) replaces the
// open list window 308: an empty name takes no row, "Random" and "cancel" are
// messages 212 and 218, and a map file is named by the display name of its
// ".rsw" file.
TEST_F(ClientMapInfoTest, TheWarpListNamesItsDestinationsAndReplacesTheOpenList) {
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_NE(contents, nullptr);
  ASSERT_NE(contents->MapInfo(), nullptr);
  contents->MapInfo()->SetDisplayName("alberta.rsw", "Alberta", false);
  roottest::LoadMessageTexts(client, {{212, "(anywhere)"}, {218, "(cancel)"}});
  auto list = [](std::initializer_list<const char*> names) {
    std::vector<uint8_t> p = {0xBF, 0x0A, 0, 0};
    for (const char* name : names) {
      const size_t at = p.size();
      p.resize(at + 16, 0);
      std::copy(name, name + std::strlen(name), p.begin() + long(at));
    }
    p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
    return p;
  };
  UIWindowMgr& windows = client.WindowManager();
  auto rows = [&]() -> std::vector<std::string> {
    auto* warp = dynamic_cast<UIShowWarpWnd*>(windows.GetWindow(WindowId::ShowWarp));
    if (!warp || !warp->List()) return {"(no list)"};
    auto* box = dynamic_cast<const UIListBox*>(warp->List());
    return box ? box->Rows() : std::vector<std::string>{"(no rows)"};
  };
  Deliver(list({"Random", "", "alberta.gat", "cancel"}));
  EXPECT_EQ(rows(), (std::vector<std::string>{"(anywhere)", "Alberta", "(cancel)"}));
  Deliver(list({"alberta.gat"}));
  windows.ProcessInput(client.GetShell().modeContext.mouse);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Alberta"}));
}

}  // namespace
