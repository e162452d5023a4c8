// The world map in the composed client: the world-view scripts read at
// start-up through the client's hook, window 140 made by the window manager
// over them with the player's spot on the current map, and the minimap zoom
// window's zoom kept for the game mode's minimap.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/worldmap/UIMinimapZoomWnd.h"
#include "ui/worldmap/UIQyMapWnd.h"

namespace {

class ClientWorldMapTest : public roottest::FieldClientTest {
 protected:
  // The five world-view files of the data folder; the list file defines the
  // functions, the others are empty.
  void WriteWorldView(const std::string& list) {
    for (const char* name : {"worldviewdata_Language", "worldviewdata_list", "worldviewdata_table", "worldviewdata_f",
                             "worldviewdata_Info"})
      dir_.WriteFile(std::string("data/LuaFiles514/Lua Files/worldviewdata/") + name + ".lua",
                     std::string(name) == "worldviewdata_list" ? list : "-- none");
  }
};

constexpr char kList[] = R"(
function queryWorld_List(i)
  if i == 1 then return "Fields", "maps", "", "fields.bmp" end
  return nil
end
function querymaptable_load(name, j)
  if j == 1 then return 100, "field.rsw", 10, 20, 110, 120, "Poring", "Lv 1" end
  return -1, nil
end
)";

}  // namespace

TEST_F(ClientWorldMapTest, TheStartUpScriptsFillTheWorldMapThatTheWindowManagerMakes) {
  roottest::WriteFieldMap(dir_);
  WriteWorldView(kList);
  client.State().LoadLuaDataFiles();
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);

  UIWindowMgr& windows = client.WindowManager();
  auto* map = dynamic_cast<UIQyMapWnd*>(windows.MakeWindow(WindowId::WorldMap));
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->PartySpots().size(), 1u);  // no party: the player's own spot on "field.rsw"
  EXPECT_EQ(map->PartySpots()[0].fileName, "field.rsw");
  // Without a picture the rectangles keep their picture pixels.
  map->OnMouseMove(50, 50);
  ASSERT_NE(map->Hover(), nullptr);
  EXPECT_EQ(map->Hover()->fileName, "field.rsw");
  map->OnLBtnUp(50, 50);  // the navigation's stand-in takes the request
  map->SendMsg(nullptr, UIQyMapWnd::kMsgCommand, UIQyMapWnd::kCloseButton);
  EXPECT_EQ(windows.GetWindow(WindowId::WorldMap), nullptr);

  auto* zoom = dynamic_cast<UIMinimapZoomWnd*>(windows.MakeWindow(WindowId::MinimapZoom));
  ASSERT_NE(zoom, nullptr);
  zoom->SendMsg(nullptr, 6, UIMinimapZoomWnd::kZoomOut);
  zoom->SendMsg(nullptr, 6, UIMinimapZoomWnd::kWorldMap);
  EXPECT_NE(windows.GetWindow(WindowId::WorldMap), nullptr);
}
