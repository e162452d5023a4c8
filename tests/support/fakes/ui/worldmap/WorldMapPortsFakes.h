/*
 * Supplies three independent sets of answers for the map windows: the minimap, the world map and
 * the navigation. None of them keeps state, so a call on one never changes what another, or the
 * same one, answers later. Lists and names come back empty, and the clock stands still.
 */
#pragma once
// The neutral answers of the ports of ui/worldmap/WorldMapPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/worldmap/WorldMapPorts.h"

namespace worldmap {

class FakeMinimapZoomFacts : public MinimapZoomFacts {
 public:
  // True here and in LargeMinimapAllowed, so code that asks permission first goes on by default; a
  // test of the refusal has to override them.
  bool MinimapButtonsOn() override { return true; }
  std::vector<FacilityMark> Facilities() override { return {}; }
  std::string CurrentMapStem() override { return {}; }
  bool LargeMinimapAllowed() override { return true; }
  std::pair<int, int> PlayerCell() override { return {0, 0}; }
  bool NewLook() override { return false; }
  std::string BehaviourText() override { return {}; }
};

class FakeWorldMapFacts : public WorldMapFacts {
 public:
  void RunServiceMapScripts() override {}
  std::string CurrentMapName() override { return {}; }
  std::string PlayerName() override { return {}; }
  std::string HeadSpriteName() override { return {}; }
  std::string HeadPaletteName() override { return {}; }
  std::vector<PartyMemberSpot> PartyMembers() override { return {}; }
  // Echoes the file name, so text built from it shows which map was asked for.
  std::string MapDisplayName(const std::string& fileName) override { return fileName; }
  bool NewLook() override { return false; }
  bool PlayingBack() override { return false; }
  // The time never advances: the difference between two readings is 0, so an animation or delay
  // measured with it needs an override that moves.
  uint32_t NowMs() override { return 0; }
};

class FakeWorldMapNavigation : public WorldMapNavigation {
 public:
  void ChooseFirstResult() override {}
  std::vector<SearchResult> SearchResults() override { return {}; }
  std::string TargetMapName() override { return {}; }
  bool RouteRunning() override { return false; }
  std::vector<std::string> RouteMaps() override { return {}; }
  std::string RouteTargetMapName() override { return {}; }
  // SetDocked(true) leaves this false, since the request is dropped.
  bool Docked() override { return false; }
  void SetDocked(bool docked) override { (void)docked; }
  void SetSearchRowShown(bool shown) override { (void)shown; }
  bool NavigationWindowOpen() override { return false; }
  void StartNavigation(const std::string& map, int x, int y) override { (void)map, (void)x, (void)y; }
};

}  // namespace worldmap
