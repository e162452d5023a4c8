// The world map in the composed client: the world-view scripts read at
// start-up through the client's hook, window 140 made by the window manager
// over them with the player's spot on the current map, and the minimap zoom
// window's zoom and town-marks switch kept for the game mode's minimap; the navigation service's
// searches, destination and route marked on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "ResTestSupport.h"
#include "SyntheticSprites.h"
#include "3dlib/text/DC.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "client/navigation/ClientNavigation.h"
#include "mode/game/GameMode.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "navigation/NaviMgr.h"
#include "navigation/UINavigationV4Wnd.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl.h"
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

// A first world with the three stops of the airship route of kind 0, a
// field in a group of its own and a dungeon with its label box; the move-map
// service takes its towns from a script the world map runs when it is made.
constexpr char kTowns[] = R"(
function queryWorld_List(i)
  if i == 1 then return "Midgard", "maps", "groups", "midgard.bmp" end
  if i == 2 then return "Islands", "islands", "", "islands.bmp" end
  return nil
end
local rows = {
  {100, "yuno.rsw", 10, 20, 110, 120},
  {100, "izlude.rsw", 300, 20, 400, 120},
  {100, "ra_fild12.rsw", 300, 300, 400, 400},
  {101, "field.rsw", 500, 20, 600, 120},
  {5, "sewer01.rsw", 650, 300, 670, 320},
}
function queryfieldtable_load(name, j)
  if j == 1 then return 5, 600, 250, 700, 270, "Sewers", "" end
  return -1, -1, -1, -1, -1, nil
end
function querymaptable_load(name, j)
  if name == "islands" then
    if j == 1 then return 100, "island.rsw", 1, 1, 2, 2, "", "" end
    return -1, nil
  end
  local r = rows[j]
  if r then return r[1], r[2], r[3], r[4], r[5], r[6], "", "" end
  return -1, nil
end
function ReadZavazMoveMapServiceInfo()
  AddItmeTokafraServiceMapList("yuno.rsw", "field.rsw")
  AddItmeTokafraServiceMapList("yuno.rsw", "nowhere.rsw")
end
)";

// What the world map draws on the screen, by texture name.
class RecordingCanvas : public worldmap::WorldMapCanvas {
 public:
  void SolidRect(int x, int y, int w, int h, uint32_t argb) override { drawn.push_back({"", x, y, w, h, argb}); }
  void TexturedRect(const std::string& name, int x, int y, int w, int h, uint32_t argb) override {
    rects.push_back(name);
    drawn.push_back({name, x, y, w, h, argb});
  }
  void TexturedQuad(const std::string& name, const worldmap::Point*, uint32_t) override { quads.push_back(name); }
  void TexturedLine(const std::string& name, worldmap::Point, worldmap::Point, int, uint32_t) override {
    lines.push_back(name);
  }
  void StopLabel(const worldmap::Stop& stop) override { labels.push_back(stop.fileName); }
  void ServiceNpc(float, float) override { ++npcs; }
  bool PlayerHead(int, int) override { return false; }
  static size_t Count(const std::vector<std::string>& names, const std::string& suffix) {
    size_t n = 0;
    for (const std::string& name : names) n += name.ends_with(suffix);
    return n;
  }
  std::vector<std::string> rects, quads, lines, labels;
  // The filled and textured rectangles in their order ("" for a fill).
  struct Rect {
    std::string texture;
    int x, y, w, h;
    uint32_t argb;
  };
  std::vector<Rect> drawn;
  int npcs = 0;
};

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

// With the world map open the navigation window's minimise docks it into the
// map: the window hides and the map shows its own search row and undock
// button in its place. The undock button, a click on a map of the world map
// and the world map's closing bring the window back; closing the navigation
// window docks it first, so the world map keeps its row.
TEST_F(ClientWorldMapTest, TheNavigationWindowMinimisedWithTheWorldMapOpenDocksIntoIt) {
  roottest::WriteFieldMap(dir_);
  WriteWorldView(kList);
  client.State().LoadLuaDataFiles();
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  CNaviMgr& mgr = Handlers().Adapter<ClientNavigation>()->Manager();
  mgr.AddMap(std::make_unique<CNavi_Map>(0, "field", "Field", 40, 40, 5001));
  UIWindowMgr& windows = client.WindowManager();
  auto* navigation = dynamic_cast<UINavigationV4Wnd*>(windows.MakeWindow(WindowId::Navigation));
  ASSERT_NE(navigation, nullptr);
  auto* map = dynamic_cast<UIQyMapWnd*>(windows.MakeWindow(WindowId::WorldMap));
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->SearchEdit(), nullptr);
  // The world map's row stands at (131, 0) while shown, out of sight otherwise.
  const auto expect = [&](const char* after, bool shown, int width, bool row) {
    SCOPED_TRACE(after);
    EXPECT_EQ(navigation->IsShown(), shown);
    EXPECT_EQ(navigation->GetWidth(), width);
    if (map) {
      EXPECT_EQ(map->SearchEdit()->GetX() == 131, row);
    }
  };
  const auto press = [](UIWindow* window, int control) { window->SendMsg(nullptr, WindowMsg::Command, control); };
  constexpr int kFull = UINavigationV4Wnd::kFullWidth, kCompact = UINavigationV4Wnd::kCompactWidth;
  expect("the world map opens", true, kFull, false);

  press(navigation, UINavigationV4Wnd::kMinimise);
  expect("the minimise", false, kCompact, true);
  press(map, UIQyMapWnd::kUndockButton);
  expect("the world map's undock button", true, kFull, false);

  press(navigation, UINavigationV4Wnd::kMinimise);
  map->OnMouseMove(50, 50);
  map->OnLBtnUp(50, 50);
  EXPECT_EQ(mgr.searchText, "field");
  expect("a click on a map of the world map", true, kFull, false);

  press(navigation, UINavigationV4Wnd::kMinimise);
  press(map, UIQyMapWnd::kCloseButton);
  map = nullptr;
  ASSERT_EQ(windows.GetWindow(WindowId::WorldMap), nullptr);
  expect("the world map's closing", true, kCompact, false);

  press(navigation, UINavigationV4Wnd::kMaximise);
  map = dynamic_cast<UIQyMapWnd*>(windows.MakeWindow(WindowId::WorldMap));
  ASSERT_NE(map, nullptr);
  expect("the world map opens again", true, kFull, false);
  press(navigation, UINavigationV4Wnd::kClose);
  windows.OnProcess();
  EXPECT_EQ(windows.GetWindow(WindowId::Navigation), nullptr);
  EXPECT_EQ(map->SearchEdit()->GetX(), 131) << "the world map shows its row in the closed window's place";
}

// Hovering a town of the move-map service draws an arrow to each destination
// on the first world, the service's sprite on the town and, for an airship
// stop, its route; a map without the service leaves no sprite place that the
// window's surface would keep clear of its texts. A dungeon's marks join its
// entrance to its label box with a plain line.
TEST_F(ClientWorldMapTest, AHoveredServiceTownDrawsItsArrowsSpriteAndAirshipRoute) {
  roottest::WriteFieldMap(dir_);
  WriteWorldView(kTowns);
  worldtest::WriteWalkerSprite(dir_, "npc/4_f_zavaz6", 200, 200, 200);
  client.State().LoadLuaDataFiles();
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  // The second world's picture is 8 x 8; the first has none.
  dir_.WriteFile("data/texture/유저인터페이스/islands.bmp", worldtest::TileBmp(8, 0x808080, 0x404040));
  roottest::ClientNullRenderer null(client, 800, 600);
  UIWindowMgr& windows = client.WindowManager();
  auto* map = dynamic_cast<UIQyMapWnd*>(windows.MakeWindow(WindowId::WorldMap));
  ASSERT_NE(map, nullptr);
  // A world without its picture keeps the picture's pixels; the other is
  // scaled to the window below its title strip.
  ASSERT_EQ(map->Data().Worlds().size(), 2u);
  EXPECT_EQ(map->Data().Worlds()[0].groups[0].maps[0].rect, (state::WorldViewRect{10, 20, 110, 120}));
  const int w = map->GetWidth(), h = map->GetHeight();
  auto scaledX = [w](int x) { return int(std::floor(double(x) * w / 8 + 0.5)); };
  auto scaledY = [h](int y) { return int(std::floor(double(y) * (h - 17) / 8 + 0.5)) + 17; };
  EXPECT_EQ(map->Data().Worlds()[1].groups[0].maps[0].rect,
            (state::WorldViewRect{scaledX(1), scaledY(1), scaledX(2), scaledY(2)}));

  map->OnMouseMove(50, 50);  // yuno
  ASSERT_NE(map->Hover(), nullptr);
  ASSERT_EQ(map->Hover()->fileName, "yuno.rsw");
  RecordingCanvas growing;
  map->RenderWorldTo(growing, 0.25f);
  // One arrow (the destination on no world has none), still growing: body and head.
  EXPECT_EQ(RecordingCanvas::Count(growing.quads, "mapArrow_body.bmp"), 1u);
  EXPECT_EQ(RecordingCanvas::Count(growing.quads, "mapArrow_head.bmp"), 1u);
  EXPECT_EQ(growing.npcs, 1);
  // The route of kind 0 from yuno: three legs back to yuno, a label per stop
  // (the move-map destination has its own).
  EXPECT_EQ(RecordingCanvas::Count(growing.lines, "wv_Airf4.bmp"), 3u);
  EXPECT_EQ(RecordingCanvas::Count(growing.quads, "wv_airplen32.bmp"), 1u);
  for (const char* stop : {"field.rsw", "izlude.rsw", "ra_fild12.rsw"})
    EXPECT_EQ(std::count(growing.labels.begin(), growing.labels.end(), stop), 1) << stop;
  // The dungeon's entrance and label box in their art, joined by a plain line.
  EXPECT_EQ(RecordingCanvas::Count(growing.rects, "wv_dunPos.bmp"), 1u);
  EXPECT_EQ(RecordingCanvas::Count(growing.rects, "wv_dunSelect.bmp"), 1u);
  EXPECT_EQ(RecordingCanvas::Count(growing.lines, "wv_dunPos.bmp"), 0u);
  EXPECT_EQ(std::count(growing.lines.begin(), growing.lines.end(), std::string()), 1);
  RecordingCanvas grown;
  map->RenderWorldTo(grown, 1.0f);
  EXPECT_EQ(RecordingCanvas::Count(grown.quads, "mapArrow_body.bmp"), 1u);
  EXPECT_EQ(RecordingCanvas::Count(grown.quads, "mapArrow_head.bmp"), 0u);

  // On the screen the sprite stands on the town; over the field it is gone.
  map->RenderWorld();
  const std::array<int, 4> drawn = map->ServiceNpcRect();
  EXPECT_LT(drawn[0], drawn[2]);
  EXPECT_LT(drawn[1], drawn[3]);
  map->OnMouseMove(550, 50);
  ASSERT_NE(map->Hover(), nullptr);
  ASSERT_EQ(map->Hover()->fileName, "field.rsw");
  map->RenderWorld();
  EXPECT_EQ(map->ServiceNpcRect(), (std::array<int, 4>{0, 0, 0, 0}));
  RecordingCanvas elsewhere;
  map->RenderWorldTo(elsewhere, 0.1f);
  EXPECT_TRUE(elsewhere.quads.empty());
  EXPECT_TRUE(elsewhere.labels.empty());
  EXPECT_EQ(elsewhere.npcs, 0);
  map->SendMsg(nullptr, WindowMsg::Command, UIQyMapWnd::kCloseButton);
}

// The world-view script's box line colour reaches the window surface as its
// value stands, red in the high byte, where the surface reads the low byte
// as red: the script's blue outlines in red. A hovered map's minimap square
// is darkened and filled only when the data folder holds that map's minimap
// picture.
TEST_F(ClientWorldMapTest, TheScriptsBoxLineOutlinesFieldsAndOnlyAPresentMinimapGetsItsSquare) {
  roottest::WriteFieldMap(dir_);
  WriteWorldView(std::string(kList) + R"(
function Get_Worldview_info_BoxLine_Color() return 0, 0, 255 end
)");
  client.State().LoadLuaDataFiles();
  UIWindowMgr& windows = client.WindowManager();
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  roottest::ClientNullRenderer null(client, 800, 600);
  const std::string minimap = "유저인터페이스\\map\\field.bmp";
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present ? "minimap present" : "minimap missing");
    if (present)
      dir_.WriteFile(std::string(reinterpret_cast<const char*>(u8"data/texture/유저인터페이스/map/field.bmp")),
                     restest::MakeBmp24(4, 4, std::vector<uint32_t>(16, 0xFF808080)));
    auto* map = dynamic_cast<UIQyMapWnd*>(windows.MakeWindow(WindowId::WorldMap));
    ASSERT_NE(map, nullptr);
    // "field.rsw" keeps its picture pixels (10, 20)-(110, 120); with the
    // monsters shown its top edge carries the box line.
    if (!map->MonsterDisplay()) map->SendMsg(nullptr, WindowMsg::Command, UIQyMapWnd::kMonsterBox);
    ASSERT_TRUE(map->MonsterDisplay());
    ASSERT_GT(map->GetWidth(), 110);
    ASSERT_GT(map->GetHeight(), 120);
    map->OnDraw();
    EXPECT_EQ(map->GetSurface()->GetPixels()[size_t(20) * size_t(map->GetWidth()) + 60] & 0xFFFFFF, 0xFF0000u);

    map->OnMouseMove(50, 50);
    ASSERT_NE(map->Hover(), nullptr);
    map->OnDraw();
    RecordingCanvas canvas;
    map->RenderWorldTo(canvas, 0.0f);
    const auto square = std::find_if(canvas.drawn.begin(), canvas.drawn.end(), [](const RecordingCanvas::Rect& r) {
      return r.texture.empty() && r.w == 130 && r.h == 130 && r.argb == 0x88000000u;
    });
    const size_t pictures = std::count_if(canvas.drawn.begin(), canvas.drawn.end(),
                                          [&](const RecordingCanvas::Rect& r) { return r.texture == minimap; });
    if (!present) {
      EXPECT_EQ(square, canvas.drawn.end());
      EXPECT_EQ(pictures, 0u);
    } else {
      ASSERT_NE(square, canvas.drawn.end());
      ASSERT_NE(square + 1, canvas.drawn.end());
      EXPECT_EQ(square[1].texture, minimap);
      EXPECT_EQ(square[1].x, square->x);
      EXPECT_EQ(square[1].y, square->y);
      EXPECT_EQ(square[1].w, 130);
      EXPECT_EQ(pictures, 1u);
    }
    map->SendMsg(nullptr, WindowMsg::Command, UIQyMapWnd::kCloseButton);
  }
}
