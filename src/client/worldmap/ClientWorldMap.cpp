#include "client/worldmap/ClientWorldMap.h"

#include <cstdio>

#include "client/ClientObjects.h"
#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "script/LuaBridge.h"
#include "script/TownInfo.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/worldmap/UIMinimapZoomWnd.h"
#include "ui/worldmap/UIQyMapWnd.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

namespace {

// The text of a map the map-name table does not know.
constexpr int kUnknownPlace = 187;

std::string Stem(const std::string& name) { return name.substr(0, name.find('.')); }

}  // namespace

// The navigation's kinds of search target.
constexpr int kLastSearchKind = 4;
// Guidance to a facility: scrolls and airships allowed, shown on the screen, the minimap's request id.
constexpr int kScrollsAndAirships = 5, kOnScreen = 1, kFacilityRequest = 1002;

bool ClientWorldMapNavigation::SetSearchTarget(const std::string& text, int kind, bool quiet) {
  if (kind < 0 || kind > kLastSearchKind) return false;
  mode_.SetNaviSearchTarget(text, kind, quiet ? 1 : 0);
  return true;
}

void ClientWorldMapNavigation::StartNavigation(const std::string& map, int x, int y) {
  mode_.StartNavigation(map, 0, kScrollsAndAirships, kOnScreen, x, y, kFacilityRequest);
}

bool ClientWorldMapNavigation::NavigationWindowOpen() { return windows_.GetWindow(WindowId::Navigation) != nullptr; }

bool ClientWorldMapNavigation::RouteRunning() { return mode_.NavigationState() == 2; }

std::vector<worldmap::WorldMapNavigation::SearchResult> ClientWorldMapNavigation::SearchResults() {
  SayOnce();
  return {};
}

void ClientWorldMapNavigation::SayOnce() {
  if (said_) return;
  said_ = true;
  std::fprintf(stderr, "[stand-in] world map: the navigation's search results, route maps and target are not "
                       "readable yet; the world map marks none\n");
}

ClientWorldMap::ClientWorldMap(CClientState& state, UIWindowMgr& windows, std::function<CGameMode*()> game,
                               std::function<CTownInfoMgr*()> towns)
    : state_(state),
      windows_(windows),
      game_(std::move(game)),
      towns_(std::move(towns)),
      navigation_(std::make_unique<ClientWorldMapNavigation>(windows.Context().mode, windows)) {}

void ClientWorldMap::LoadWorldView(script::CLuaBridge& bridge) {
  state::WorldViewLoadHooks hooks;
  hooks.knownMap = [this](const std::string& name) {
    const char* unknown = state_.MsgStrings().Text(kUnknownPlace);
    return !unknown || state_.GetMapDisplayName(name) != unknown;
  };
  hooks.errorBox = [](const std::string& text) { script::CLuaBridge::ReportError("Error", "%s", text.c_str()); };
  data_.Load(bridge, hooks);
}

void ClientWorldMap::RunServiceMapScripts() {
  script::CLuaBridge* bridge = state_.m_luaBridge.get();
  if (!bridge) return;
  for (const char* name : {"ReadZavazMoveMapServiceInfo", "ReadZavazMiniMapPosInfo"})
    if (bridge->HasFunction(name)) bridge->Call(name, "");
}

std::string ClientWorldMap::CurrentMapName() {
  const CGameMode* game = game_();
  return game ? game->GetMapName() : std::string();
}

std::string ClientWorldMap::PlayerName() { return state_.GetCharName(); }

std::vector<worldmap::PartyMemberSpot> ClientWorldMap::PartyMembers() {
  std::vector<worldmap::PartyMemberSpot> members;
  const int count = state_.GetPartyMemberCount();
  for (int i = 0; i < count; ++i) {
    const MemberInfo m = state_.GetPartyMemberAt(i);
    members.push_back({m.charName, m.mapName, m.offline == 0, m.accountId != 0});
  }
  return members;
}

std::string ClientWorldMap::MapDisplayName(const std::string& fileName) { return state_.GetMapDisplayName(fileName); }

bool ClientWorldMap::NewLook() { return state_.Options().saved.newUiDakk != 0; }

bool ClientWorldMap::PlayingBack() { return windows_.Context().replay.IsPlayingBack(); }

uint32_t ClientWorldMap::NowMs() { return windows_.Context().clock.TickMs(); }

bool ClientWorldMap::MinimapButtonsOn() { return true; }

std::vector<worldmap::FacilityMark> ClientWorldMap::Facilities() {
  std::vector<worldmap::FacilityMark> marks;
  const CTownInfoMgr* towns = towns_ ? towns_() : nullptr;
  const std::string map = CurrentMapName();
  if (!towns || map.empty()) return marks;
  for (int i = 0; i < 1000; ++i) {
    const TOWN_INFO info = towns->GetTownInfo(map, i);
    if (info.icon.empty()) break;
    marks.push_back({info.name, info.icon, info.x, info.y});
  }
  return marks;
}

std::string ClientWorldMap::CurrentMapStem() { return Stem(CurrentMapName()); }

bool ClientWorldMap::LargeMinimapAllowed() { return true; }

std::pair<int, int> ClientWorldMap::PlayerCell() {
  const CGameMode* game = game_();
  const CWorld* world = game ? game->World() : nullptr;
  if (world && world->player) return {world->player->cellX, world->player->cellY};
  return {0, 0};
}

std::string ClientWorldMap::BehaviourText() {
  std::string text;
  if (windows_.behaviorOfWindow && windows_.behaviorOfWindow(UIMinimapZoomWnd::kWindowId, &text)) return text;
  return {};
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterWorldMapWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientWorldMap>(
      *root.state_, *root.windowMgr_, [&root] { return root.RunningGameMode(); },
      [&root]() -> CTownInfoMgr* { return root.managers_ ? root.managers_->TownInfo() : nullptr; });
  ClientWorldMap* map = facts.get();
  root.shellFacts_.worldViewLoader = [map](script::CLuaBridge& bridge) { map->LoadWorldView(bridge); };
  root.game_.serviceMapAdded = [map](const std::string& town, const std::string& to) {
    map->ServiceMaps().AddDestination(town, to);
  };
  root.game_.miniMapExceptionSet = [map](const std::string& town, int x, int y) {
    map->ServiceMaps().SetException(town, x, y);
  };
  if (root.overlay_) root.overlay_->minimapZoom = [map] { return map->Settings().zoom; };
  RegisterWorldMapWindows(registry, map, map);
  return facts;
}
