// The map information in the composed client: the client state's display-name
// queries read the map information table of the content tables (an unknown
// map is message 187's "unknown place"), entering a map shows its title card
// while the map-name option is on, and a restriction forbids chat rooms.
#include <gtest/gtest.h>

#include <memory>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/chatroom/ClientChatRoomWindows.h"
#include "client/contents/ClientContents.h"
#include "contents/mapinfo/MapInfoMgr.h"
#include "contents/mapinfo/MapTitleCard.h"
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

}  // namespace
