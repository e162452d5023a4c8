#pragma once
// What the world map (window 140) and the minimap zoom window (window 14)
// read of and ask from the running client: the world-view data, the
// navigation (searches, the route and the target to mark), the party, the
// current map and the minimap's settings.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/WindowContext.h"
#include "ui/worldmap/WorldMapRoutes.h"

namespace state {
class WorldViewData;
}

namespace worldmap {

// The navigation as the world map uses it. Map names are without ".rsw".
class WorldMapNavigation : public ui::WindowPort {
 public:
  struct SearchResult {
    std::string map;
    int32_t value = 0;  // monster count, 10000 for an NPC, 0 otherwise
  };
  // Searches for the text (kind 0-4); a quiet search leaves the navigation
  // window closed, another opens or refreshes it. False when refused.
  virtual bool SetSearchTarget(const std::string& text, int kind, bool quiet) = 0;
  // Lets the navigation window show the first result group and choose its first row.
  virtual void ChooseFirstResult() = 0;
  virtual std::vector<SearchResult> SearchResults() = 0;
  virtual std::string TargetMapName() = 0;
  virtual bool RouteRunning() = 0;
  virtual std::vector<std::string> RouteMaps() = 0;
  virtual std::string RouteTargetMapName() = 0;
  // The docked flag (the world map shows its own search row while it is set
  // or while there is no navigation window) and the search-row flag (set
  // while the world map shows its row: the navigation window keeps hidden).
  virtual bool Docked() = 0;
  virtual void SetDocked(bool docked) = 0;
  virtual void SetSearchRowShown(bool shown) = 0;
  virtual bool NavigationWindowOpen() = 0;
  // Starts a guidance to a cell of a map (kind 0, scrolls and airships allowed).
  virtual void StartNavigation(const std::string& map, int x, int y) = 0;
};

struct PartyMemberSpot {
  std::string name;
  std::string map;  // with ".rsw"
  bool online = true;
  bool known = true;  // an account id other than 0
};

class WorldMapFacts : public ui::WindowPort {
 public:
  // The world-view data, loaded when first asked for.
  virtual state::WorldViewData& Data() = 0;
  virtual WorldMapNavigation& Navigation() = 0;
  virtual ServiceMapLists& ServiceMaps() = 0;
  // Runs the move-map service scripts (each world map creation runs them).
  virtual void RunServiceMapScripts() = 0;
  // The current map's world file name ("prontera.rsw"; empty out of play).
  virtual std::string CurrentMapName() = 0;
  virtual std::string PlayerName() = 0;
  // The player's head sprite and the head palette it is coloured with (empty
  // while the character wears the sprite's own colours).
  virtual std::string HeadSpriteName() = 0;
  virtual std::string HeadPaletteName() = 0;
  // The party's members; empty without a party.
  virtual std::vector<PartyMemberSpot> PartyMembers() = 0;
  virtual std::string MapDisplayName(const std::string& fileName) = 0;
  // The edition's renewed art.
  virtual bool NewLook() = 0;
  virtual bool PlayingBack() = 0;
  virtual uint32_t NowMs() = 0;
};

// The minimap setting the zoom window changes and the game mode reads (the
// zoom factor is the window manager's saved value, UIWindowMgr::MinimapZoom).
struct MinimapSettings {
  bool facilitiesShown = true;
};

struct FacilityMark {
  std::string name;
  std::string icon;
  int32_t x = 0, y = 0;
};

class MinimapZoomFacts : public ui::WindowPort {
 public:
  virtual MinimapSettings& Settings() = 0;
  virtual WorldMapNavigation& Navigation() = 0;
  // The "/minimap" switch: the minimap's buttons work while it is on.
  virtual bool MinimapButtonsOn() = 0;
  // The current map's facility marks (town information) up to the first without an icon.
  virtual std::vector<FacilityMark> Facilities() = 0;
  // The current map's name without ".rsw".
  virtual std::string CurrentMapStem() = 0;
  virtual bool LargeMinimapAllowed() = 0;
  virtual std::pair<int, int> PlayerCell() = 0;
  virtual bool NewLook() = 0;
  virtual std::string BehaviourText() = 0;
};

}  // namespace worldmap
