#include <gtest/gtest.h>

#include <algorithm>

#include "NaviFixture.h"

namespace {

// Maps A to E. From A (player at 10,10):
//   a2b (201) -> B, then b2e -> E: two links, 500 cells on B.
//   a2c (201) -> C, c2d -> D, d2e -> E: three links of 1 cell each.
//   ship202 / ship203 / ferry (204) / airship (205): A -> E directly.
//   scroll (400): from anywhere to D, then d2e.
class NaviRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a = AddTestMap(mgr, "map_a");
    b = AddTestMap(mgr, "map_b");
    c = AddTestMap(mgr, "map_c");
    d = AddTestMap(mgr, "map_d");
    e = AddTestMap(mgr, "map_e", "E town");
    ship202 = AddTestLink(a, 202, "ship202", 11, 10, e, 40, 40);
    ship203 = AddTestLink(a, 203, "ship203", 12, 10, e, 40, 40);
    a2b = AddTestLink(a, 201, "a2b", 20, 10, b, 5, 5);
    a2c = AddTestLink(a, 201, "a2c", 13, 10, c, 5, 5);
    ferry = AddTestLink(a, 204, "ferry", 15, 10, e, 40, 40);
    airship = AddTestLink(a, 205, "airship", 16, 10, e, 40, 40);
    b2e = AddTestLink(b, 201, "b2e", 30, 30, e, 50, 50);
    c2d = AddTestLink(c, 201, "c2d", 6, 6, d, 5, 5);
    d2e = AddTestLink(d, 201, "d2e", 7, 7, e, 50, 50);
    a2b->AddExit({b2e, 500});
    a2c->AddExit({c2d, 1});
    c2d->AddExit({d2e, 1});
    auto scroll = std::make_unique<CNavi_Link>(kNaviTypeScroll, 7, "scroll", nullptr, 0, 0, nullptr, d, 5, 5);
    scroll->AddExit({d2e, 2});
    mgr.AddScrollLink(std::move(scroll));
    mgr.ResetLinkDepths();
  }

  bool Go(const std::string& map, int kind, uint8_t options, int32_t x = 0, int32_t y = 0) {
    host.chat.clear();
    return mgr.StartNavigation({map, kind, options, 0, x, y, 0});
  }

  TestNaviHost host;
  CNaviMgr mgr{&host};
  CNavi_Map *a, *b, *c, *d, *e;
  CNavi_Link *ship202, *ship203, *a2b, *a2c, *ferry, *airship, *b2e, *c2d, *d2e;
};

TEST_F(NaviRouteTest, RouteTakesFewestLinksTheOptionsAllow) {
  struct Case {
    uint8_t options;
    int airshipMode;
    std::vector<std::string> route;
    int legCode;
  } cases[] = {
      // Two links over 500 cells beat three links of one cell.
      {0, 0, {"a2b", "b2e"}, navi_code::kWalkToLink},
      {1, 0, {"ferry"}, navi_code::kWalkToLink},
      {4, 0, {"airship"}, navi_code::kWalkToLink},
      {2, 0, {"scroll", "d2e"}, navi_code::kUseScroll},
      // 6: scrolls and airships, no transport services (the ferry comes first in the list).
      {6, 0, {"airship"}, navi_code::kWalkToLink},
      {7, 0, {"ferry"}, navi_code::kWalkToLink},
      // 202 and 203 need option A and their airship mode.
      {1, 2, {"ship202"}, navi_code::kWalkToLink},
      {1, 1, {"ship203"}, navi_code::kWalkToLink},
      {4, 2, {"airship"}, navi_code::kWalkToLink},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "options " << int(k.options) << " mode " << k.airshipMode);
    mgr.ResetRoute(true);
    mgr.airshipMode = k.airshipMode;
    ASSERT_TRUE(Go("map_e", kNaviEntryMap, k.options));
    EXPECT_EQ(RouteNames(mgr), k.route);
    EXPECT_EQ(mgr.GetState(), 2);
    EXPECT_EQ(host.chat.front(), "Navigation >: " + mgr.ResultText(k.legCode));
    // The search leaves no layer marks behind.
    for (const auto& map : mgr.Maps())
      for (const auto& link : map->Links()) EXPECT_EQ(link->GetDepth(), -1);
  }
}

TEST_F(NaviRouteTest, SameLayerGoalsAndRepeatedLinksFollowListOrder) {
  // A cheaper goal later in the layer does not win over the first one found.
  std::vector<CNavi_Link*> route;
  ASSERT_TRUE(mgr.SetDestination(e, -1, -1));
  ASSERT_TRUE(mgr.FindStartLinks());
  EXPECT_EQ(mgr.RouteSearch(route, true, 1, 0, 1, 0), 5);  // ferry: 5 cells from the player
  ASSERT_EQ(route.size(), 1u);
  EXPECT_EQ(route[0], ferry);

  // Into D in the second layer: b2d (after a2b, 11 cells) is found before
  // c2d (after a2c, 4 cells) because a2b comes first in the list.
  CNavi_Link* b2d = AddTestLink(b, 201, "b2d", 31, 31, d, 9, 9);
  a2b->AddExit({b2d, 1});
  a2c->AddExit({b2d, 100});
  mgr.ResetLinkDepths();
  ASSERT_TRUE(mgr.SetDestination(d, -1, -1));
  ASSERT_TRUE(mgr.FindStartLinks());
  route.clear();
  EXPECT_EQ(mgr.RouteSearch(route, true, 0, 0, 0, 0), 11);
  EXPECT_EQ(route, (std::vector<CNavi_Link*>{a2b, b2d}));

  // b2d reached again in the same layer at a lower cost takes the cheaper
  // predecessor.
  a2c->ClearExits();
  a2c->AddExit({c2d, 1});
  a2c->AddExit({b2d, 1});
  ASSERT_TRUE(mgr.SetDestination(d, -1, -1));
  route.clear();
  EXPECT_EQ(mgr.RouteSearch(route, true, 0, 0, 0, 0), 4);
  EXPECT_EQ(route, (std::vector<CNavi_Link*>{a2c, b2d}));
}

TEST_F(NaviRouteTest, ResultCodesGoToTheChatWithTheirTexts) {
  CNavi_Map* island = AddTestMap(mgr, "island");
  CNavi_Map* far = AddTestMap(mgr, "far");
  AddTestLink(far, 201, "far2island", 1, 1, island, 2, 2);
  mgr.ResetLinkDepths();
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string map;
    int kind;
    int code;
    const char* text;
  } cases[] = {
      {"unknown current map", [&] { host.currentMap = "nowhere"; }, "map_e", kNaviEntryMap, -93,
       "해당 맵은 길찾기가 지원 되지 않는 맵입니다."},
      {"no NPC at the cell", [] {}, "map_e", kNaviEntryNpc, -94, "내비게이션에 정보가 없습니다."},
      {"no game mode", [&] { host.gameMode = false; }, "map_a", kNaviEntryCell, -95, "플레이어 위치 찾기 실패"},
      {"no route", [] {}, "island", kNaviEntryMap, -96, "길 찾기 실패"},
      {"unwalkable target", [&] { host.blocked.insert({3, 3}); }, "map_b", kNaviEntryCell, -97,
       "도착 지점에 대한 정보 설정 실패!"},
      {"no link reachable", [&] { host.stuck = true; }, "map_e", kNaviEntryMap, -98,
       "출발 지역에 대한 정보 설정 실패!"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    host = TestNaviHost{};
    mgr.ResetRoute(true);
    k.arrange();
    EXPECT_FALSE(Go(k.map, k.kind, 0, 3, 3));
    ASSERT_FALSE(host.chat.empty());
    EXPECT_EQ(host.chat.front(), std::string("Navigation >: ") + k.text);
    EXPECT_EQ(mgr.ResultText(k.code), k.text);
    EXPECT_EQ(host.windowsMade, 0);
  }
  EXPECT_EQ(mgr.ResultText(42), "NoMsg.");
}

TEST_F(NaviRouteTest, GuidanceFollowsMapChangesUntilArrival) {
  ASSERT_TRUE(Go("map_e", kNaviEntryCell, 0, 50, 53));
  EXPECT_EQ(RouteNames(mgr), (std::vector<std::string>{"a2b", "b2e"}));
  ASSERT_EQ(host.chat.size(), 3u);
  EXPECT_EQ(host.chat[1], "Navigation >: 안내하는 a2b(을)를 이용하여");
  EXPECT_EQ(host.chat[2], "Navigation >: 맵( map_b_disp[ map_b ] )으로 이동하시기 바랍니다");
  EXPECT_EQ(mgr.GetLegIndex(), 0);
  EXPECT_EQ(host.windowsMade, 1);
  // The route list: the start link, the next link, the destination cell.
  std::vector<std::pair<int, std::string>> rows;
  for (const auto& row : mgr.RouteListRows()) rows.emplace_back(row.kind, row.text);
  EXPECT_EQ(rows, (std::vector<std::pair<int, std::string>>{
                      {100, "map_a (20 10)"}, {200, "map_b (30 30)"}, {300, "map_e (50 53)"}}));
  EXPECT_FALSE(mgr.WalkPath().empty());

  // Through the warp onto B: the next leg is b2e.
  host.currentMap = "map_b", host.px = 5, host.py = 5;
  host.chat.clear();
  mgr.OnMapEnter();
  EXPECT_EQ(mgr.GetLegIndex(), 1);
  EXPECT_EQ(mgr.GetLegPosText(), "map_b 30 30");
  ASSERT_FALSE(host.chat.empty());
  EXPECT_EQ(host.chat.front(), "Navigation >: " + mgr.ResultText(navi_code::kWalkToLink));

  // On E: the final approach to the cell; walking within 5 cells arrives.
  host.currentMap = "map_e", host.px = 50, host.py = 50;
  host.chat.clear();
  mgr.OnMapEnter();
  EXPECT_TRUE(mgr.IsFinalApproach());
  EXPECT_EQ(mgr.GetRouteCost(), 3);
  EXPECT_EQ(host.chat.front(), "Navigation >: " + mgr.ResultText(navi_code::kWalkPath));
  mgr.OnPlayerWalk(50, 47);  // 6 cells off in y: not yet
  EXPECT_EQ(mgr.GetState(), 2);
  host.chat.clear();
  mgr.OnPlayerWalk(55, 48);
  EXPECT_EQ(mgr.GetState(), 1);
  EXPECT_FALSE(mgr.IsFinalApproach());
  ASSERT_EQ(host.chat.size(), 1u);
  EXPECT_EQ(host.chat[0], "목표 맵에 도착하였습니다.");
}

TEST_F(NaviRouteTest, TargetsOnTheCurrentMap) {
  // Within one cell of the player: here, no search.
  EXPECT_EQ((Go("map_a", kNaviEntryCell, 0, 11, 9), host.chat.front()),
            "Navigation >: " + mgr.ResultText(navi_code::kTargetHere));
  EXPECT_TRUE(mgr.Route().empty());
  // Farther on the same map: a walk path.
  ASSERT_TRUE(Go("map_a", kNaviEntryCell, 0, 30, 30));
  EXPECT_EQ(host.chat.front(), "Navigation >: " + mgr.ResultText(navi_code::kWalkPath));
  EXPECT_EQ(mgr.GetDestinationText(), ">.map_a 30 30");
  // A whole-map or monster target ends on entering its map.
  mgr.ResetRoute(true);
  ASSERT_TRUE(Go("map_b", kNaviEntryMap, 0));
  // A whole-map destination is listed by its name alone.
  EXPECT_EQ(mgr.RouteListRows().back().text, "map_b");
  host.currentMap = "map_b", host.px = 5, host.py = 5;
  host.chat.clear();
  mgr.OnMapEnter();
  EXPECT_EQ(mgr.GetState(), 1);
  EXPECT_EQ(host.chat.back(), "Navigation >: " + mgr.ResultText(navi_code::kArrivedOnMap));
}

TEST(NaviRouteLimitTest, SearchStopsAfterNinetyNineLayers) {
  TestNaviHost host;
  host.currentMap = "m0";
  host.px = host.py = 1;
  CNaviMgr mgr(&host);
  std::vector<CNavi_Map*> maps;
  for (int i = 0; i <= 101; ++i) maps.push_back(AddTestMap(mgr, "m" + std::to_string(i)));
  CNavi_Link* previous = nullptr;
  for (int i = 0; i <= 100; ++i) {
    CNavi_Link* link = AddTestLink(maps[i], 201, "l" + std::to_string(i), 2, 2, maps[i + 1], 1, 1);
    if (previous) previous->AddExit({link, 1});
    previous = link;
  }
  mgr.ResetLinkDepths();
  // The link of depth 98 leads into m99: goal-tested. Depth 99 (into m100) is not.
  ASSERT_TRUE(mgr.StartNavigation({"m99", kNaviEntryMap, 0, 1, 0, 0, 0}));
  EXPECT_EQ(mgr.GetRouteLinkCount(), 99);
  mgr.ResetRoute(true);
  host.chat.clear();
  EXPECT_FALSE(mgr.StartNavigation({"m100", kNaviEntryMap, 0, 1, 0, 0, 0}));
  EXPECT_EQ(host.chat.front(), "Navigation >: " + mgr.ResultText(navi_code::kNoRoute));
}

}  // namespace

namespace {

TEST_F(NaviRouteTest, RouteMarksOnTheGroundNearThePlayer) {
  // A walk path on map_a from (10, 10) to (30, 10): one step a cell eastwards.
  ASSERT_TRUE(Go("map_a", kNaviEntryCell, 0, 30, 10));
  ASSERT_EQ(mgr.WalkPath().size(), 20u);
  bool repath = true;
  // Every other step within 10 cells gets a grid tile; the tenth part of the
  // second lights the step whose index ends in it.
  std::vector<CNaviMgr::RouteMark> marks = mgr.RouteMarks(10, 10, 1234, repath);
  EXPECT_FALSE(repath);
  std::vector<int32_t> xs;
  for (const CNaviMgr::RouteMark& m : marks) {
    EXPECT_FALSE(m.wide);
    EXPECT_EQ(m.texture, mgr.GridTileNames()[0]);
    EXPECT_EQ(m.argb, m.x == 13 ? 0xEEFFFFFFu : 0x99FFFFFFu) << m.x;
    xs.push_back(m.x);
  }
  EXPECT_EQ(xs, (std::vector<int32_t>{11, 13, 15, 17, 19}));

  // Near the end: the location icon over the last cell, its frame moving on
  // every 150 ms (1 to 4, then 1 again).
  const struct {
    uint32_t now;
    const char* frame;
  } frames[] = {{2000, "location2.tga"}, {2100, "location2.tga"}, {2150, "location3.tga"},
                {2300, "location4.tga"}, {2450, "location1.tga"}};
  for (const auto& f : frames) {
    marks = mgr.RouteMarks(25, 10, f.now, repath);
    ASSERT_FALSE(marks.empty());
    EXPECT_TRUE(marks[0].wide);
    EXPECT_EQ(marks[0].x, 30);
    EXPECT_EQ(marks[0].argb, 0xEEFFFFFFu);  // the destination's own map
    EXPECT_NE(marks[0].texture.find(f.frame), std::string::npos) << f.now;
  }
  // Edges of the open square: 10 cells away is out of reach.
  marks = mgr.RouteMarks(20, 10, 0, repath);
  EXPECT_TRUE(std::none_of(marks.begin(), marks.end(), [](const auto& m) { return m.wide; }));

  // A player who strayed gets a fresh path from where he stands.
  host.px = 40, host.py = 40;
  EXPECT_TRUE(mgr.RouteMarks(40, 40, 0, repath).empty());
  EXPECT_TRUE(repath);
  mgr.FrameRouteMarks(0);
  ASSERT_FALSE(mgr.WalkPath().empty());
  EXPECT_EQ(mgr.WalkPath().front().x, 39);
  EXPECT_EQ(mgr.WalkPath().back().x, 30);
  EXPECT_EQ(mgr.WalkPath().back().y, 10);
}

}  // namespace
