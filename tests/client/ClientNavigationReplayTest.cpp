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
  {
    const replay::NaviReplayBlock read = RoundTrip(taken);
    played.side.Restore(&read);
  }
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
      {"a route link that is not in the graph is left out, the others kept",
       [](replay::NaviReplayBlock& b) { b.route[1].destX = 31; },
       [](const CNaviMgr& m) {
         EXPECT_EQ(RouteNames(m), std::vector<std::string>{"a2b"});
         EXPECT_NE(m.GetTarget().object, nullptr);
       }},
      {"a route starting with a scroll comes back without the scroll",
       [](replay::NaviReplayBlock& b) {
         b.route.insert(b.route.begin(), {{400, 3, 0, 0, "scroll", "", ""}, 20, 10, "map_a"});
       },
       [](const CNaviMgr& m) { EXPECT_EQ(RouteNames(m), (std::vector<std::string>{"a2b", "b2e"})); }},
      {"an NPC of the right cell with another name",
       [](replay::NaviReplayBlock& b) { b.target->object->name = "Smyth"; },
       [](const CNaviMgr& m) { EXPECT_EQ(m.GetTarget().kind, kNaviEntryEmpty); }},
      {"an NPC on a map the graph lacks, while an entry is shown",
       [](replay::NaviReplayBlock& b) { b.target->object->mapName = "nowhere", b.selected = b.target, b.state = 1; },
       [](const CNaviMgr& m) {
         EXPECT_EQ(m.GetTarget().kind, kNaviEntryEmpty);
         EXPECT_EQ(m.GetSelected().kind, kNaviEntryEmpty);
         EXPECT_EQ(m.InfoPanel(), 0);
       }},
      {"an NPC on a map the graph lacks, while guiding: the leg is selected again",
       [](replay::NaviReplayBlock& b) { b.target->object->mapName = "nowhere", b.selected = b.target; },
       [](const CNaviMgr& m) {
         EXPECT_EQ(m.GetTarget().kind, kNaviEntryEmpty);
         EXPECT_EQ(m.GetSelected().kind, kNaviEntryRouteLink);
       }},
      {"a monster is found by its name, whatever its record's cell", [](replay::NaviReplayBlock& b) {
         b.results = {{kNaviEntryMonster, "", replay::NaviObjectRecord{300, 1002, 1, 1, "Poring", "PORING", "map_e"}},
                      {kNaviEntryMonster, "", replay::NaviObjectRecord{300, 1002, 0, 0, "Drops", "DROPS", "map_e"}},
                      {kNaviEntryMap, "map_b", std::nullopt},
                      {kNaviEntryMap, "map_z", std::nullopt}};
       },
       [](const CNaviMgr& m) {
         ASSERT_EQ(m.GetResultCount(), 2);
         EXPECT_EQ(m.GetResult(0).Object(), m.Maps()[2]->Monsters()[0].get());
         EXPECT_EQ(m.GetResult(1).Map(), m.Maps()[1].get());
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
    const replay::NaviReplayBlock read = RoundTrip(block);
    played.side.Restore(&read);
    c.check(played.mgr);
  }
}

// Map-cell entries come back without cells; the walk path's last step is
// the map-cell target's destination, which the guidance walks to again.
TEST(ClientNavigationReplayTest, AMapCellTargetWalksToTheWalkPathsLastStep) {
  replay::NaviReplayBlock block;
  block.results = {{kNaviEntryCell, "map_b", std::nullopt}, {kNaviEntryMap, "map_e", std::nullopt}};
  block.selected = block.results[0];
  block.target = replay::NaviEntryRecord{kNaviEntryCell, "map_e", std::nullopt};
  block.walkEnds = std::array<int32_t, 4>{1, 2, 19, 18};
  block.state = 2;
  NaviWorld played;
  played.host.currentMap = "map_e";
  const replay::NaviReplayBlock read = RoundTrip(block);
  played.side.Restore(&read);
  const CNaviMgr& p = played.mgr;
  ASSERT_EQ(p.GetResultCount(), 2);
  EXPECT_EQ(std::pair(p.GetResult(0).x, p.GetResult(0).y), std::pair(-1, -1));
  EXPECT_EQ(std::pair(p.GetTarget().x, p.GetTarget().y), std::pair(-1, -1));
  EXPECT_EQ(played.mgr.GetDestinationText(), ">.map_e 19 18");
  ASSERT_FALSE(p.WalkPath().empty());
  EXPECT_EQ(std::pair(p.WalkPath().back().x, p.WalkPath().back().y), std::pair(19, 18));
}

// Restoring puts away the window and the guidance shown before, then brings
// the window back as the recorded state had it: made for an entry shown
// (state 1), made for guidance (state 2) unless it was hidden, whose leg is
// worked out again and told in the chat.
TEST(ClientNavigationReplayTest, TheWindowAndTheLegMessageFollowTheRecordedState) {
  NaviWorld recorded;
  ASSERT_TRUE(recorded.mgr.StartNavigation({"map_e", kNaviEntryNpc, 0, 1, 60, 61, 0}));
  const replay::NaviReplayBlock guided = recorded.side.Capture();
  ASSERT_EQ(guided.state, 2);
  ASSERT_FALSE(recorded.host.chat.empty()) << "the guidance told its leg";
  const struct {
    const char* what;
    int state;
    uint8_t hidden;
    int made;
    bool chat;
  } cases[] = {
      {"guidance, window shown", 2, 0, 1, true},
      {"guidance, window hidden", 2, 1, 0, true},
      {"an entry shown", 1, 0, 1, false},
      {"an entry shown while hidden", 1, 1, 1, false},
      {"nothing going on", 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NaviWorld played;
    ASSERT_TRUE(played.mgr.StartNavigation({"map_b", kNaviEntryMap, 0, 0, 0, 0, 0}));
    played.host.windowOpen = true;
    played.host.windowsMade = 0;
    played.host.chat.clear();
    replay::NaviReplayBlock block = guided;
    block.state = c.state, block.windowHidden = c.hidden;
    const replay::NaviReplayBlock read = RoundTrip(block);
    played.side.Restore(&read);
    EXPECT_EQ(played.host.windowsDeleted, 1);
    EXPECT_EQ(played.host.windowsMade, c.made);
    EXPECT_EQ(played.host.windowOpen, c.made > 0);
    EXPECT_EQ(played.mgr.GetState(), c.state);
    ASSERT_EQ(!played.host.chat.empty(), c.chat);
    if (c.chat) {
      EXPECT_EQ(played.host.chat.front(), recorded.host.chat.front()) << "the leg's message as the guidance told it";
      EXPECT_FALSE(played.mgr.WalkPath().empty()) << "the leg's walk path found again";
    }
  }
  // A replay without a navigation block still puts the earlier guidance away.
  NaviWorld played;
  ASSERT_TRUE(played.mgr.StartNavigation({"map_e", kNaviEntryNpc, 0, 0, 60, 61, 0}));
  played.host.windowOpen = true;
  played.side.Restore(nullptr);
  EXPECT_FALSE(played.host.windowOpen);
  EXPECT_EQ(played.mgr.GetRouteLinkCount(), 0);
  EXPECT_EQ(played.mgr.GetState(), 0);
  EXPECT_EQ(played.mgr.GetTarget().kind, kNaviEntryEmpty);
}

TEST(ClientNavigationReplayTest, WithoutAManagerNothingIsTakenOrGiven) {
  ClientNavigationReplay side{[]() -> CNaviMgr* { return nullptr; }};
  EXPECT_EQ(side.Capture(), replay::NaviReplayBlock{});
  NaviWorld recorded;
  recorded.mgr.StartNavigation({"map_e", kNaviEntryNpc, 0, 1, 60, 61, 0});
  const replay::NaviReplayBlock taken = recorded.side.Capture();
  side.Restore(&taken);  // nothing to restore into; no crash
}

}  // namespace
