#pragma once
// The world map family's root adapter: it keeps the world-view data and the
// move-map service lists for the run, fills them from the start-up scripts,
// and answers what the world map (140) and the minimap zoom window (14) read
// of the client: party, current map, looks, playback, clock and town
// information. The navigation marks and requests go to the client's
// navigation service.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "state/worldmap/WorldViewData.h"
#include "ui/worldmap/WorldMapPorts.h"

class CClientState;
class CGameMode;
class CommandToggles;
class CTownInfoMgr;
class NavigationRequests;
class UIWindowMgr;

struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct MapRecord;
struct ModesRecord;
namespace script {
class CLuaBridge;
}

// The navigation service as the world map reads and asks it: searches,
// guidance, the search results, the route's maps and the destination come
// from the navigation manager. Without the service (null) nothing is marked
// and searches are refused.
class ClientWorldMapNavigation : public worldmap::WorldMapNavigation {
 public:
  ClientWorldMapNavigation(std::function<NavigationRequests*()> navigation, UIWindowMgr& windows)
      : navigation_(std::move(navigation)), windows_(windows) {}
  bool SetSearchTarget(const std::string& text, int kind, bool quiet) override;
  void ChooseFirstResult() override;
  std::vector<SearchResult> SearchResults() override;
  std::string TargetMapName() override;
  bool RouteRunning() override;
  std::vector<std::string> RouteMaps() override;
  std::string RouteTargetMapName() override;
  // The navigation window docks into the world map in its compact view: the
  // docked flag is the navigation manager's compact-window flag (off without
  // the service).
  bool Docked() override;
  void SetDocked(bool docked) override;
  // The search-row flag is the navigation manager's window-hidden flag: while
  // the world map shows its own search row the navigation window stays
  // hidden (its maximise, and the world map's closing, clear it).
  void SetSearchRowShown(bool shown) override;
  bool NavigationWindowOpen() override;
  void StartNavigation(const std::string& map, int x, int y) override;

 private:
  NavigationRequests* Service() { return navigation_ ? navigation_() : nullptr; }
  std::function<NavigationRequests*()> navigation_;
  UIWindowMgr& windows_;
};

class ClientWorldMap : public ClientWindowFamilyFacts,
                       public worldmap::WorldMapFacts,
                       public worldmap::MinimapZoomFacts {
 public:
  // The chat commands' switches ("/minimap") come through toggles (null: none yet).
  ClientWorldMap(CClientState& state, UIWindowMgr& windows, std::function<CGameMode*()> game,
                 std::function<CTownInfoMgr*()> towns, std::function<NavigationRequests*()> navigation,
                 std::function<const CommandToggles*()> toggles);

  // Start-up: the world-view scripts through the state's main bridge.
  void LoadWorldView(script::CLuaBridge& bridge);

  // --- WorldMapFacts ---
  state::WorldViewData& Data() override { return data_; }
  worldmap::WorldMapNavigation& Navigation() override { return *navigation_; }
  worldmap::ServiceMapLists& ServiceMaps() override { return serviceMaps_; }
  void RunServiceMapScripts() override;
  std::string CurrentMapName() override;
  std::string PlayerName() override;
  std::string HeadSpriteName() override;
  std::string HeadPaletteName() override;
  std::vector<worldmap::PartyMemberSpot> PartyMembers() override;
  std::string MapDisplayName(const std::string& fileName) override;
  bool NewLook() override;
  bool PlayingBack() override;
  uint32_t NowMs() override;

  // --- MinimapZoomFacts ---
  worldmap::MinimapSettings& Settings() override { return minimap_; }
  // The "/minimap" switch is on.
  bool MinimapButtonsOn() override;
  std::vector<worldmap::FacilityMark> Facilities() override;
  std::string CurrentMapStem() override;
  // The current map is not on the client state's list of maps without a minimap.
  bool LargeMinimapAllowed() override;
  std::pair<int, int> PlayerCell() override;
  std::string BehaviourText() override;

 private:
  CClientState& state_;
  UIWindowMgr& windows_;
  std::function<CGameMode*()> game_;
  std::function<CTownInfoMgr*()> towns_;
  std::function<const CommandToggles*()> toggles_;
  state::WorldViewData data_;
  worldmap::ServiceMapLists serviceMaps_;
  worldmap::MinimapSettings minimap_;
  std::unique_ptr<worldmap::WorldMapNavigation> navigation_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterWorldMapWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                      WindowsRecord& windows, MapRecord& map,
                                                                      ModesRecord& modes, WindowRegistry& registry);
