#include <gtest/gtest.h>

#include "NaviFixture.h"
#include <algorithm>

#include "platform/MessageBox.h"
#include "script/LuaBridge.h"

namespace {

// Navigation scripts in the shape the queries expect: distance data under the
// map indices 1, 4, 7, ...
constexpr char kScript[] = R"(
local maps = { {"prontera","Prontera",5001,300,300}, {"izlude","Izlude",5001,200,200}, {"prt_in","Inn",5002,50,50} }
function queryNavi_MapInfo(i) local m = maps[i] if m then return m[1],m[2],m[3],m[4],m[5] end end
local npcs = { {"prontera",1,100,55,"Kafra","kafra",150,100}, {"nowhere",2,100,1,"Lost","",1,1} }
function queryNavi_NpcInfo(i) local n = npcs[i] if n then return unpack(n) end end
local mobs = { {"izlude",1,300,196609,"Poring","PORING",3,0} }
function queryNavi_MobInfo(i) local n = mobs[i] if n then return unpack(n) end end
local links = { {"prontera",1,201,0,"gate","",20,30,"izlude",40,50},
                {"prontera",2,201,0,"gate2","",21,30,"izlude",41,50},
                {"izlude",1,201,0,"back","",40,49,"prontera",20,31},
                {"izlude",2,201,0,"void","",1,1,"nowhere",1,1} }
function queryNavi_LinkInfo(i) local n = links[i] if n then return unpack(n) end end
function queryNavi_PickNpc(i) if i == 1 then return "prontera",150,100,1,2,3,4,5,6,7,8,9 end end
local dist = { [1] = {"prontera", {1}}, [4] = {"izlude", {1}}, [2] = {"never", {1}} }
function queryNavi_Distance_Map(k) local d = dist[k] if d then return d[1], #d[2] end end
function queryNavi_Distance_Link(k, n) return dist[k][2][n] end
function queryNavi_Distance_Pass(k, n, p)
  if k == 1 then
    if p == 1 then return "P", 2, 4 elseif p == 2 then return "E", 1, 9 else return "NULL", 0, 0 end
  end
  error("a pass that always fails")
end
function queryNavi_NpcDistance_Map(k) if k == 1 then return "prontera", 1 end end
function queryNavi_NpcDistance_Link(k, n) return 1 end
function queryNavi_NpcDistance_Pass(k, n, p)
  if p == 1 then return "prontera", 1, 12 elseif p == 2 then return "", 77, 3 end
  return "", 0, 0
end
local scrolls = { {"Fly Wing",1,601,"izlude",40,50}, {"NULL",2,0,"prontera",1,1}, {"NULL",0,0,"NULL",0,0} }
function queryNavi_Scroll(s) return unpack(scrolls[s]) end
function queryNavi_Scroll_Pass(s, p) if p == 1 then return 1, 5 end return 0, 0 end
)";

TEST(NaviLoadTest, QueriesFillTheGraphAndFailingPassesEnd) {
  platform::RecordingMessageBoxSink boxes;
  script::CLuaBridge bridge;
  bridge.Open();
  std::string error;
  ASSERT_TRUE(bridge.RunChunk(kScript, "=navi", &error)) << error;

  TestNaviHost host;
  CNaviMgr mgr(&host);
  ASSERT_TRUE(mgr.LoadData(bridge));
  ASSERT_EQ(mgr.GetMapCount(), 3);
  CNavi_Map* prontera = mgr.FindMap("prontera");
  CNavi_Map* izlude = mgr.FindMap("izlude");
  ASSERT_TRUE(prontera && izlude);
  EXPECT_EQ(prontera->GetDisplayName(), "Prontera");
  // Records of unknown maps are skipped.
  ASSERT_EQ(prontera->Npcs().size(), 1u);
  EXPECT_EQ(prontera->Npcs()[0]->appearance[8], 9);
  EXPECT_EQ(izlude->Monsters()[0]->GetValue(), 1);
  EXPECT_EQ(izlude->Monsters()[0]->GetValueHigh(), 3u);
  EXPECT_EQ(izlude->GetLinkCount(), 1u);

  // P passes join links of one map, E passes lead into the destination map.
  CNavi_Link* gate = prontera->FindLink(1, true);
  ASSERT_EQ(gate->Edges().size(), 1u);
  EXPECT_EQ(gate->Edges()[0].target, prontera->FindLink(2, true));
  ASSERT_EQ(gate->Exits().size(), 1u);
  EXPECT_EQ(gate->Exits()[0].target, izlude->FindLink(1, true));
  EXPECT_EQ(gate->Exits()[0].cost, 9);
  EXPECT_EQ(gate->GetDepth(), -1);

  // The NPC is reached from the gate and from the scroll (a map name of no map).
  const auto& npcEdges = prontera->Npcs()[0]->Edges();
  ASSERT_EQ(npcEdges.size(), 1u);  // link id 77 is no scroll
  EXPECT_EQ(npcEdges[0].cost, 12);

  // Scrolls: "NULL" alone is not the end; the pass with 0, 0 is.
  ASSERT_EQ(mgr.ScrollLinks().size(), 2u);
  CNavi_Link* wing = mgr.FindScrollLink(1, true);
  ASSERT_NE(wing, nullptr);
  EXPECT_EQ(wing->GetType(), kNaviTypeScroll);
  EXPECT_EQ(wing->Exits().size(), 1u);
  // A scroll stands on the player's map.
  host.currentMap = "izlude";
  EXPECT_EQ(wing->GetMap(), izlude);
  host.currentMap = "nowhere";
  EXPECT_EQ(wing->GetMap(), nullptr);

  // The izlude passes always fail: the list ends after a bounded number of calls.
  EXPECT_TRUE(izlude->FindLink(1, true)->Edges().empty());
  EXPECT_LE(boxes.Count(), static_cast<size_t>(CNaviMgr::kMaxFailedPasses));
  EXPECT_TRUE(host.boxes.empty());
}

TEST(NaviLoadTest, FailingListQueryShowsItsBoxAndTheLoadGoesOn) {
  platform::RecordingMessageBoxSink boxes;
  script::CLuaBridge bridge;
  bridge.Open();
  std::string error;
  ASSERT_TRUE(bridge.RunChunk(R"(
    function queryNavi_MapInfo(i) if i == 1 then return "alberta","Alberta",5001,10,10 end error("bad") end
  )", "=navi", &error)) << error;
  TestNaviHost host;
  CNaviMgr mgr(&host);
  EXPECT_TRUE(mgr.LoadData(bridge));
  EXPECT_EQ(mgr.GetMapCount(), 1);
  ASSERT_GE(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0], "Map 루아 읽기 실패 2");
  EXPECT_EQ(host.captions[0], "Error");
  // Every other list's function is missing: each says so in its own box; the
  // appearance list's box has a caption of its own.
  const auto pick = std::find(host.boxes.begin(), host.boxes.end(), "Failed to read Link lua 1");
  ASSERT_NE(pick, host.boxes.end());
  EXPECT_EQ(host.captions[size_t(pick - host.boxes.begin())], "Error queryNavi_PickNpc ");
  // No "prontera": the current map is looked up by name when asked.
  host.currentMap = "alberta";
  EXPECT_EQ(mgr.GetCurrentMap(), mgr.FindMap("alberta"));
}

}  // namespace
