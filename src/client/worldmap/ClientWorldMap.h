#pragma once
// The world map family's root adapter: it keeps the world-view data and the
// move-map service lists for the run, fills them from the start-up scripts,
// and answers what the world map (140) and the minimap zoom window (14) read
// of the client: party, current map, looks, playback, clock and town
// information. The navigation service is not part of the client yet: a
// logged stand-in answers for it until it comes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "state/worldmap/WorldViewData.h"
#include "ui/worldmap/WorldMapPorts.h"

class CClientState;
class CGameMode;
class CTownInfoMgr;
class UIWindowMgr;

namespace script {
class CLuaBridge;
}

namespace ui {
class ModeAccess;
}

// The navigation as the windows reach it through the mode (search, guidance,
// its state); what the world map reads besides (search results, the route's
// maps, the target, the docked flag) stands in until the navigation service
// comes: no results, no route, no target, logged once.
class ClientWorldMapNavigation : public worldmap::WorldMapNavigation {
 public:
  ClientWorldMapNavigation(ui::ModeAccess& mode, UIWindowMgr& windows) : mode_(mode), windows_(windows) {}
  std::vector<std::string> StandIns() const override { return {"navigation"}; }
  bool SetSearchTarget(const std::string& text, int kind, bool quiet) override;
  void StartNavigation(const std::string& map, int x, int y) override;
  bool RouteRunning() override;
  std::vector<SearchResult> SearchResults() override;
  bool Docked() override { return docked_; }
  void SetDocked(bool docked) override { docked_ = docked; }
  bool NavigationWindowOpen() override;

 private:
  void SayOnce();
  ui::ModeAccess& mode_;
  UIWindowMgr& windows_;
  bool said_ = false;
  bool docked_ = false;
};

class ClientWorldMap : public ClientWindowFamilyFacts,
                       public worldmap::WorldMapFacts,
                       public worldmap::MinimapZoomFacts {
 public:
  ClientWorldMap(CClientState& state, UIWindowMgr& windows, std::function<CGameMode*()> game,
                 std::function<CTownInfoMgr*()> towns);
  std::vector<std::string> StandIns() const override { return navigation_->StandIns(); }

  // Start-up: the world-view scripts through the state's main bridge.
  void LoadWorldView(script::CLuaBridge& bridge);

  // --- WorldMapFacts ---
  state::WorldViewData& Data() override { return data_; }
  worldmap::WorldMapNavigation& Navigation() override { return *navigation_; }
  worldmap::ServiceMapLists& ServiceMaps() override { return serviceMaps_; }
  void RunServiceMapScripts() override;
  std::string CurrentMapName() override;
  std::string PlayerName() override;
  std::vector<worldmap::PartyMemberSpot> PartyMembers() override;
  std::string MapDisplayName(const std::string& fileName) override;
  bool NewLook() override;
  bool PlayingBack() override;
  uint32_t NowMs() override;

  // --- MinimapZoomFacts ---
  worldmap::MinimapSettings& Settings() override { return minimap_; }
  bool MinimapButtonsOn() override;
  std::vector<worldmap::FacilityMark> Facilities() override;
  std::string CurrentMapStem() override;
  bool LargeMinimapAllowed() override;
  std::pair<int, int> PlayerCell() override;
  std::string BehaviourText() override;

 private:
  CClientState& state_;
  UIWindowMgr& windows_;
  std::function<CGameMode*()> game_;
  std::function<CTownInfoMgr*()> towns_;
  state::WorldViewData data_;
  worldmap::ServiceMapLists serviceMaps_;
  worldmap::MinimapSettings minimap_;
  std::unique_ptr<worldmap::WorldMapNavigation> navigation_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterWorldMapWindowFamily(ClientObjects& root, WindowRegistry& registry);
