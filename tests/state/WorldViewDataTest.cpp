// The world map's data: worlds, groups and maps read from the world-view
// script functions, the display settings, hit tests, the one scaling to the
// screen and the marked-map lists the navigation fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/LuaBridge.h"
#include "state/worldmap/WorldViewData.h"

namespace {

using state::WorldViewData;
using state::WorldViewRect;

// Two worlds: the first with a field region of two maps (group 100), a
// field region of one map (group 200) and a dungeon of two floors (group 5);
// the second with no map table but a field table.
constexpr char kScript[] = R"(
local worlds = { {"Midgard", "maps1", "fields1", "world1.bmp"}, {"Other", "", "fields2", "world2.bmp"} }
function queryWorld_List(i)
  local w = worlds[i]
  if w == nil then return nil, nil, nil, nil end
  return w[1], w[2], w[3], w[4]
end
local maps = {
  {100, "prontera.rsw", 10, 10, 30, 30, "Poring", "Lv1"},
  {100, "prt_fild01.rsw", 30, 5, 50, 25, "", ""},
  {5, "prt_sewb1.rsw", 60, 60, 70, 70, "B1", ""},
  {5, "prt_sewb2.rsw", 0, 0, 0, 0, "B2", ""},
  {200, "nowhere.rsw", 1, 1, 2, 2, "", ""},
  {200, "izlude.rsw", 80, 10, 95, 20, "", ""},
}
function querymaptable_load(name, j)
  if name ~= "maps1" then return -1, nil end
  local m = maps[j]
  if m == nil then return -1, nil end
  return m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]
end
function queryfieldtable_load(name, j)
  if name == "fields1" and j == 1 then return 5, 55, 40, 75, 50, "Sewers", "Thieves" end
  if name == "fields1" and j == 2 then return 999, 0, 0, 1, 1, "Ghost", "" end
  if name == "fields2" and j == 1 then return 300, 0, 0, 5, 5, "Lonely", "" end
  return -1, -1, -1, -1, -1, nil, nil
end
function Get_Worldview_info_Dungeon() return 10, 20, 30, 0x80 end
function Get_Worldview_info_Mob_Color() return 1, 2, 3, 4, 5, 6 end
function Get_Worldview_info_Mob_font() return 9, 10, 11, 12 end
function Get_Worldview_info_Sreach_Alpha() return 1, 2, 3, 4, 5, 6, 7 end
function Get_Worldview_info_Sreach_Color(k) return k, 0, 0 end
)";

class WorldViewDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bridge.Open();
    ASSERT_TRUE(bridge.RunChunk(kScript, "worldview", nullptr));
    state::WorldViewLoadHooks hooks;
    hooks.knownMap = [](const std::string& name) { return name != "nowhere.rsw"; };
    hooks.errorBox = [this](const std::string& text) { boxes.push_back(text); };
    data.ReadTables(bridge, hooks);
  }

  script::CLuaBridge bridge;
  WorldViewData data;
  std::vector<std::string> boxes;
};

TEST_F(WorldViewDataTest, WorldsGroupsAndMapsComeFromTheScriptTables) {
  ASSERT_EQ(data.Worlds().size(), 2u);
  EXPECT_TRUE(boxes.empty());
  const state::WorldViewWorld& first = data.Worlds()[0];
  EXPECT_EQ(first.name, "Midgard");
  EXPECT_EQ(first.imageName, "world1.bmp");
  ASSERT_EQ(first.groups.size(), 3u);
  // Group 100 covers both of its maps; a group is named after its first map
  // until the field table names it.
  EXPECT_EQ(first.groups[0].id, 100);
  EXPECT_EQ(first.groups[0].name, "prontera.rsw");
  EXPECT_EQ(first.groups[0].rect, (WorldViewRect{10, 5, 50, 30}));
  // The field table replaced the dungeon's name, text and rectangle; its row
  // for an unknown id changed nothing.
  EXPECT_EQ(first.groups[1].name, "Sewers");
  EXPECT_EQ(first.groups[1].secondText, "Thieves");
  EXPECT_EQ(first.groups[1].rect, (WorldViewRect{55, 40, 75, 50}));
  ASSERT_EQ(first.groups[1].maps.size(), 2u);
  EXPECT_EQ(first.groups[1].maps[0].firstText, "B1");
  // A map the map-name table does not know is left out.
  ASSERT_EQ(first.groups[2].maps.size(), 1u);
  EXPECT_EQ(first.groups[2].maps[0].fileName, "izlude.rsw");
  // A world without a map table has no groups; its field table names none.
  EXPECT_TRUE(data.Worlds()[1].groups.empty());
}

TEST_F(WorldViewDataTest, SettingsTakeTheScriptColoursInTheirFormsAndKeepDefaultsOtherwise) {
  const state::WorldViewSettings& s = data.Settings();
  EXPECT_EQ(s.dungeonColour, 0x800A141Eu);
  EXPECT_EQ(s.dungeonTint, 0x80FFFFFFu);
  EXPECT_EQ(s.monsterText, 0x030201u);  // red in the low byte
  EXPECT_EQ(s.monsterOutline, 0x060504u);
  EXPECT_EQ(s.monsterFont[3], 12);
  EXPECT_EQ(s.dungeonText, 0xFFFFFFFFu);  // not defined by the script
  EXPECT_EQ(s.dungeonFont[0], 10);
  EXPECT_EQ(s.searchColours[0], 0x01000000u);
  EXPECT_EQ(s.searchColours[4], 0x05040000u);
  EXPECT_EQ(s.searchColours[10], 0x070A0000u);
  EXPECT_EQ(s.searchColours[13], s.searchColours[3]);
}

TEST(WorldViewDataLoad, AFailingWorldRowShowsItsBoxAndStillReadsTheSettings) {
  script::CLuaBridge bridge;
  bridge.Open();
  ASSERT_TRUE(bridge.RunChunk(R"(
function queryWorld_List(i)
  if i == 1 then return "A", "", "", "a.bmp" end
  error("broken")
end
function Get_Worldview_info_Run() return 1, 2, 3, 4 end
)", "broken", nullptr));
  WorldViewData data;
  std::vector<std::string> boxes;
  data.ReadTables(bridge, {nullptr, [&](const std::string& t) { boxes.push_back(t); }});
  EXPECT_EQ(data.Worlds().size(), 1u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "queryWorld_List // Line 2 읽기 실패");
  EXPECT_EQ(data.Settings().routeColour, 0x04010203u);
}

TEST_F(WorldViewDataTest, SearchResultsMergeMonsterCountsAndNpcs) {
  struct Case {
    std::vector<int> values;
    int stored;
    int category;
  };
  const Case cases[] = {
      {{3, 10000}, 10003, 11}, {{10000, 60}, 10060, 14}, {{120}, 120, 5},  {{50, 20}, 50, 4},
      {{10000, 10000}, 10000, 10}, {{7, 0}, 7, 2},         {{0}, 0, 0},      {{10004, 2}, 10004, 11},
  };
  for (const Case& c : cases) {
    data.ClearSearchResults();
    for (int v : c.values) EXPECT_TRUE(data.AddSearchResult("prontera.rsw", v));
    ASSERT_EQ(data.SearchResults().size(), 1u);
    EXPECT_EQ(data.SearchResults()[0].value, c.stored) << c.values[0];
    EXPECT_EQ(WorldViewData::SearchCategory(c.stored), c.category) << c.stored;
  }
  // A map only in a dungeon group, or in no world, is no search result.
  EXPECT_FALSE(data.AddSearchResult("prt_sewb1.rsw", 3));
  EXPECT_FALSE(data.AddSearchResult("unknown.rsw", 3));
  EXPECT_FALSE(data.AddSearchResult("", 3));
}

TEST_F(WorldViewDataTest, RouteAndSelectionTakeFieldMapsOnly) {
  EXPECT_TRUE(data.AddRouteMap("prontera.rsw"));
  EXPECT_TRUE(data.AddRouteMap("izlude.rsw"));
  EXPECT_TRUE(data.AddRouteMap("prontera.rsw"));  // already listed
  EXPECT_FALSE(data.AddRouteMap("prt_sewb2.rsw"));
  ASSERT_EQ(data.Route().size(), 2u);
  EXPECT_EQ(data.Route()[1].group, 2);
  EXPECT_EQ(data.Route()[1].rect, (WorldViewRect{80, 10, 95, 20}));
  EXPECT_EQ(data.RouteSpot(2, false), nullptr);
  EXPECT_EQ(data.RouteSpot(-1, false), nullptr);
  data.SetCurrentIndex(1);
  EXPECT_EQ(data.RouteSpot(0, true), nullptr);  // another world
  EXPECT_NE(data.RouteSpot(0, false), nullptr);

  EXPECT_TRUE(data.SelectMap("prt_fild01.rsw"));
  EXPECT_EQ(data.Selection().fileName, "prt_fild01.rsw");
  EXPECT_FALSE(data.SelectMap("prt_sewb1.rsw"));
  EXPECT_TRUE(data.Selection().fileName.empty());
}

TEST_F(WorldViewDataTest, HitTestsUseTheGroupMarkAndOpenRectangles) {
  const state::WorldViewWorld& world = data.Worlds()[0];
  int group = -1;
  const state::WorldViewMap* map = world.HitTest(&group, 35, 20);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->fileName, "prt_fild01.rsw");
  EXPECT_EQ(group, 0);
  EXPECT_EQ(world.HitTest(&group, 30, 20), nullptr);    // the shared border belongs to neither
  EXPECT_EQ(world.HitTest(&group, 12, 28)->fileName, "prontera.rsw");
  // A dungeon is hit on its first map (the entrance), not on its label box.
  EXPECT_EQ(world.HitTest(&group, 60, 45), nullptr);
  map = world.HitTest(&group, 65, 65);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->fileName, "prt_sewb1.rsw");
  const state::WorldViewGroup* dungeon = world.HitTestDungeon(&group, 65, 65);
  ASSERT_NE(dungeon, nullptr);
  EXPECT_EQ(group, 1);
  EXPECT_EQ(world.HitTestDungeon(&group, 20, 20), nullptr);  // a field region
}

TEST_F(WorldViewDataTest, TheFirstScreenScalesOnceAndTheResolutionClassFollowsTheWidth) {
  data.SetScreenWidth(1024);
  EXPECT_TRUE(data.ScaleOnce({{100, 100}, {0, 0}}, 1024, 768));
  EXPECT_EQ(data.ResolutionClass(), 2);
  // x * 1024 / 100, y * 751 / 100 + 17, rounded.
  EXPECT_EQ(data.Worlds()[0].groups[0].maps[0].rect, (WorldViewRect{102, 92, 307, 242}));
  EXPECT_EQ(data.Worlds()[0].groups[0].rect, (WorldViewRect{102, 55, 512, 242}));
  data.SetScreenWidth(1280);
  EXPECT_FALSE(data.ScaleOnce({{100, 100}, {0, 0}}, 1280, 1024));
  EXPECT_EQ(data.ResolutionClass(), 3);
  EXPECT_EQ(data.Worlds()[0].groups[0].maps[0].rect, (WorldViewRect{102, 92, 307, 242}));
  data.SetScreenWidth(640);
  EXPECT_EQ(data.ResolutionClass(), 3);
}

}  // namespace
