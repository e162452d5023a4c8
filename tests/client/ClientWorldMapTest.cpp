// The world map in the composed client: the world-view scripts read at
// start-up through the client's hook, window 140 made by the window manager
// over them with the player's spot on the current map, and the minimap zoom
// window's zoom and town-marks switch kept for the game mode's minimap; the navigation service's
// searches, destination and route marked on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "client/navigation/ClientNavigation.h"
#include "mode/game/GameMode.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "navigation/NaviMgr.h"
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
  map->OnLBtnUp(50, 50);
  map->SendMsg(nullptr, WindowMsg::Command, UIQyMapWnd::kCloseButton);
  EXPECT_EQ(windows.GetWindow(WindowId::WorldMap), nullptr);

  auto* zoom = dynamic_cast<UIMinimapZoomWnd*>(windows.MakeWindow(WindowId::MinimapZoom));
  ASSERT_NE(zoom, nullptr);
  // The game mode's minimap follows the zoom window's town-marks switch.
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game->Game().overlays, nullptr);
  OverlayFacts& facts = game->Game().overlays->Facts();
  EXPECT_TRUE(facts.TownMarksShown());
  zoom->SendMsg(nullptr, WindowMsg::Command, UIMinimapZoomWnd::kFacilityButton);
  EXPECT_FALSE(facts.TownMarksShown());
  TownInfoEntry town;
  EXPECT_FALSE(facts.TownInfo("field.rsw", 0, town));  // no town table here
  zoom->SendMsg(nullptr, WindowMsg::Command, UIMinimapZoomWnd::kZoomOut);
  zoom->SendMsg(nullptr, WindowMsg::Command, UIMinimapZoomWnd::kWorldMap);
  EXPECT_NE(windows.GetWindow(WindowId::WorldMap), nullptr);
}

TEST_F(ClientWorldMapTest, TheNavigationsSearchAndRouteMarkTheWorldMap) {
  roottest::WriteFieldMap(dir_);
  WriteWorldView(kList);
  client.State().LoadLuaDataFiles();
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  ClientNavigation* navigation = Handlers().Adapter<ClientNavigation>();
  ASSERT_NE(navigation, nullptr);
  CNaviMgr& mgr = navigation->Manager();
  // "field" is on the world map with 30 Porings; "fieldend" is on no page.
  auto field = std::make_unique<CNavi_Map>(0, "field", "Field", 40, 40, 5001);
  field->AddMonster(std::make_unique<CNavi_Object>(kNaviTypeMonster, (30 << 16) | 1002, "Poring", "PORING", 1, 0,
                                                   field.get()));
  mgr.AddMap(std::move(field));
  mgr.AddMap(std::make_unique<CNavi_Map>(1, "fieldend", "Field End", 40, 40, 5001));

  UIWindowMgr& windows = client.WindowManager();
  auto* map = dynamic_cast<UIQyMapWnd*>(windows.MakeWindow(WindowId::WorldMap));
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->Data().SearchResults().empty());
  EXPECT_TRUE(map->Data().Route().empty());

  // A click on a field map searches its name without ".rsw"; the results
  // on the world map's pages are marked, with the map's largest monster count.
  map->OnMouseMove(50, 50);
  map->OnLBtnUp(50, 50);
  EXPECT_EQ(mgr.searchText, "field");
  EXPECT_GE(mgr.GetResultCount(), 3);
  const std::vector<state::WorldViewSpot>& found = map->Data().SearchResults();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].fileName, "field.rsw");
  EXPECT_EQ(found[0].value, 30);
  EXPECT_TRUE(map->Data().Route().empty());

  // A guidance to a cell of the field marks its destination and route.
  int32_t px = -1, py = -1;
  ASSERT_TRUE(navigation->PlayerCell(px, py));
  client.GameContext().slash->StartNavigation("field", 0, 5, 1, px < 20 ? px + 10 : px - 10, py, 1002);
  ASSERT_EQ(mgr.GetState(), 2);
  ASSERT_EQ(map->Data().Route().size(), 1u);
  EXPECT_EQ(map->Data().Route()[0].fileName, "field.rsw");
  EXPECT_EQ(map->Data().Selection().fileName, "field.rsw");

  // A world map made anew while the guidance runs rebuilds the marks; a
  // stopped guidance leaves no route to mark.
  map->SendMsg(nullptr, WindowMsg::Command, UIQyMapWnd::kCloseButton);
  map = dynamic_cast<UIQyMapWnd*>(windows.MakeWindow(WindowId::WorldMap));
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->Data().Route().size(), 1u);
  EXPECT_EQ(map->Data().SearchResults().size(), 1u);
  mgr.StopNavigation();
  map->RefreshRoute();
  EXPECT_TRUE(map->Data().Route().empty());
}
