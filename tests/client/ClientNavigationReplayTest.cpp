// The navigation manager's side of a replay: what a recording takes of the
// manager comes back in a manager with the same graph after the bytes'
// round trip, and a block naming what the graph does not hold, or values out
// of range, leaves those parts out instead of pointing at nothing.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NaviFixture.h"
#include "client/navigation/ClientNavigationReplay.h"
#include "replay/NaviReplayBlock.h"

namespace {

// Maps a, b and e; a2b then b2e; an NPC reached from b2e and a monster on e.
struct NaviWorld {
  NaviWorld() {
    CNavi_Map* a = AddTestMap(mgr, "map_a");
    CNavi_Map* b = AddTestMap(mgr, "map_b");
    CNavi_Map* e = AddTestMap(mgr, "map_e", "E town");
    CNavi_Link* b2e = AddTestLink(b, 201, "b2e", 30, 30, e, 50, 50);
    AddTestLink(a, 201, "a2b", 20, 10, b, 5, 5)->AddExit({b2e, 10});
    auto smith = std::make_unique<CNavi_Object>(kNaviTypeObject, 0, "Smith", nullptr, 60, 61, e);
    smith->AddEdge({b2e, 21});  // the walk from b2e's arrival to the NPC
    e->AddNpc(std::move(smith));
    e->AddMonster(std::make_unique<CNavi_Object>(kNaviTypeMonster, 1002, "Poring", "PORING", 0, 0, e));
    mgr.ResetLinkDepths();
  }
  TestNaviHost host;
  CNaviMgr mgr{&host};
  ClientNavigationReplay side{[this] { return &mgr; }};
};

replay::NaviReplayBlock RoundTrip(const replay::NaviReplayBlock& block) {
  replay::NaviReplayBlock read;
  EXPECT_GT(replay::ReadNaviReplayBlock(replay::WriteNaviReplayBlock(block), read), 0);
  return read;
}

TEST(ClientNavigationReplayTest, GuidanceComesBackInAManagerWithTheSameGraph) {
  NaviWorld recorded;
  CNaviMgr& m = recorded.mgr;
  ASSERT_TRUE(m.StartNavigation({"map_e", kNaviEntryNpc, 0, 1, 60, 61, 0}));
  ASSERT_EQ(RouteNames(m), (std::vector<std::string>{"a2b", "b2e"}));
  ASSERT_TRUE(m.SetSearchTarget("map", 0, 1));
  ASSERT_GT(m.GetResultCount(), 1);
  m.optionA = true, m.optionC = true, m.airshipMode = 2, m.compactWindow = true, m.windowPage = 3;
  m.replayValueA = 7, m.replayValueB = 9;
  const replay::NaviReplayBlock taken = recorded.side.Capture();
  EXPECT_EQ(taken.route.size(), 2u);
  ASSERT_TRUE(taken.target.has_value());
  EXPECT_EQ(taken.target->object->name, "Smith");
  EXPECT_EQ(taken.results.size(), size_t(m.GetResultCount()));
  EXPECT_TRUE(taken.walkEnds.has_value());

  NaviWorld played;
  played.side.Restore(RoundTrip(taken));
  CNaviMgr& p = played.mgr;
  EXPECT_EQ(RouteNames(p), RouteNames(m));
  EXPECT_EQ(p.GetRouteLink(0), p.Maps()[0]->Links()[0].get());  // the played graph's own link
  EXPECT_EQ(p.GetLegIndex(), m.GetLegIndex());
  EXPECT_EQ(p.GetRouteCost(), m.GetRouteCost());
  EXPECT_EQ(p.GetState(), m.GetState());
  EXPECT_EQ(p.GetTarget().Object(), p.Maps()[2]->Npcs()[0].get());
  // The guidance had the leg's link selected (a row a replay does not keep):
  // the restored leg is selected again.
  ASSERT_EQ(m.GetSelected().kind, kNaviEntryRouteLink);
  EXPECT_EQ(p.GetSelected().kind, kNaviEntryRouteLink);
  EXPECT_EQ(p.GetSelected().object, p.GetRouteLink(p.GetLegIndex()));
  ASSERT_EQ(p.GetResultCount(), m.GetResultCount());
  for (int i = 0; i < p.GetResultCount(); ++i) EXPECT_EQ(p.GetResult(i).label, m.GetResult(i).label);
  EXPECT_EQ(p.searchText, "map");
  EXPECT_TRUE(p.optionA && !p.optionB && p.optionC);
  EXPECT_EQ(p.airshipMode, 2);
  EXPECT_EQ(p.windowPage, 3);
  EXPECT_EQ(p.replayValueA, 7);
  // Taken again, the played manager gives the same block (the walk path is
  // found again by the guidance, not restored).
  replay::NaviReplayBlock again = played.side.Capture();
  replay::NaviReplayBlock expected = taken;
  again.walkEnds = expected.walkEnds = std::nullopt;
  EXPECT_EQ(again, expected);
}

TEST(ClientNavigationReplayTest, WhatTheGraphDoesNotHoldIsLeftOut) {
  NaviWorld recorded;
  ASSERT_TRUE(recorded.mgr.StartNavigation({"map_e", kNaviEntryNpc, 0, 1, 60, 61, 0}));
  const replay::NaviReplayBlock good = recorded.side.Capture();
  ASSERT_EQ(good.route.size(), 2u);

  const struct {
    const char* what;
    std::function<void(replay::NaviReplayBlock&)> change;
    std::function<void(const CNaviMgr&)> check;
  } cases[] = {
      {"a route link that is not in the graph drops the whole route",
       [](replay::NaviReplayBlock& b) { b.route[1].destX = 31; },
       [](const CNaviMgr& m) {
         EXPECT_EQ(m.GetRouteLinkCount(), 0);
         EXPECT_EQ(m.GetLegIndex(), -1);
         EXPECT_EQ(m.GetRouteCost(), 0);
         EXPECT_NE(m.GetTarget().object, nullptr);
       }},
      {"an NPC on a map the graph lacks",
       [](replay::NaviReplayBlock& b) { b.target->object->mapName = "nowhere", b.selected = b.target; },
       [](const CNaviMgr& m) {
         EXPECT_EQ(m.GetTarget().kind, kNaviEntryEmpty);
         EXPECT_EQ(m.GetSelected().kind, kNaviEntryEmpty);
         EXPECT_EQ(m.InfoPanel(), 0);
       }},
      {"a monster at another cell", [](replay::NaviReplayBlock& b) {
         b.results = {{kNaviEntryMonster, "", replay::NaviObjectRecord{300, 1002, 1, 1, "Poring", "PORING", "map_e"}, std::nullopt},
                      {kNaviEntryMap, "map_b", std::nullopt, std::nullopt},
                      {kNaviEntryMap, "map_z", std::nullopt, std::nullopt}};
       },
       [](const CNaviMgr& m) {
         ASSERT_EQ(m.GetResultCount(), 1);
         EXPECT_EQ(m.GetResult(0).Map(), m.Maps()[1].get());
       }},
      {"values out of range", [](replay::NaviReplayBlock& b) {
         b.legIndex = 2, b.state = 7, b.searchKind = 99, b.windowPage = -4;
       },
       [](const CNaviMgr& m) {
         EXPECT_EQ(m.GetRouteLinkCount(), 2);
         EXPECT_EQ(m.GetLegIndex(), -1);
         EXPECT_EQ(m.GetState(), 0);
         EXPECT_EQ(m.searchKind, 0);
         EXPECT_EQ(m.windowPage, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    replay::NaviReplayBlock block = good;
    c.change(block);
    NaviWorld played;
    played.side.Restore(RoundTrip(block));
    c.check(played.mgr);
  }
}

// Map-cell entries among the results, the selection and the target come
// back with their cells (the target's own cell, not the walk path's end);
// a file without cells gives the target the walk path's end as before.
TEST(ClientNavigationReplayTest, MapCellEntriesComeBackWithTheirCells) {
  replay::NaviReplayBlock block;
  block.results = {{kNaviEntryCell, "map_b", std::nullopt, std::array<int32_t, 2>{12, 34}},
                   {kNaviEntryMap, "map_e", std::nullopt, std::nullopt}};
  block.selected = block.results[0];
  block.target = replay::NaviEntryRecord{kNaviEntryCell, "map_e", std::nullopt, std::array<int32_t, 2>{70, 71}};
  block.walkEnds = std::array<int32_t, 4>{1, 2, 99, 98};
  NaviWorld played;
  played.side.Restore(RoundTrip(block));
  const CNaviMgr& p = played.mgr;
  ASSERT_EQ(p.GetResultCount(), 2);
  EXPECT_EQ(std::pair(p.GetResult(0).x, p.GetResult(0).y), std::pair(12, 34));
  EXPECT_EQ(std::pair(p.GetResult(1).x, p.GetResult(1).y), std::pair(-1, -1)) << "a whole map has no cell";
  EXPECT_EQ(std::pair(p.GetSelected().x, p.GetSelected().y), std::pair(12, 34));
  EXPECT_EQ(std::pair(p.GetTarget().x, p.GetTarget().y), std::pair(70, 71));
  // Taken again, the cells are in the block.
  const replay::NaviReplayBlock again = played.side.Capture();
  ASSERT_EQ(again.results.size(), 2u);
  EXPECT_EQ(again.results[0].cell, block.results[0].cell);
  EXPECT_EQ(again.target->cell, block.target->cell);

  block.target->cell.reset();
  NaviWorld older;
  older.side.Restore(RoundTrip(block));
  EXPECT_EQ(std::pair(older.mgr.GetTarget().x, older.mgr.GetTarget().y), std::pair(99, 98));
}

TEST(ClientNavigationReplayTest, WithoutAManagerNothingIsTakenOrGiven) {
  ClientNavigationReplay side{[]() -> CNaviMgr* { return nullptr; }};
  EXPECT_EQ(side.Capture(), replay::NaviReplayBlock{});
  NaviWorld recorded;
  recorded.mgr.StartNavigation({"map_e", kNaviEntryNpc, 0, 1, 60, 61, 0});
  side.Restore(recorded.side.Capture());  // nothing to restore into; no crash
}

}  // namespace
