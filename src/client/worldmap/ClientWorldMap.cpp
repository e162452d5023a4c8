/*
 * Answers what the world map and minimap zoom windows ask by looking it up in the running client
 * at the moment of the call. The game mode, town data, navigation service and chat switches are
 * reached through stored callbacks that may yield null, and the answers then fall back to an empty
 * text or list, false, or cell 0,0. Registration builds one adapter, hangs hooks that point back
 * to it on the service and overlay records, and hands it to the windows. The caller receives the
 * owning pointer and must keep it for as long as those hooks and windows can be used.
 */
#include "client/worldmap/ClientWorldMap.h"

#include "navigation/UINavigationV4Wnd.h"

#include "client/ClientObjects.h"
#include "client/map/ClientMap.h"
#include "client/navigation/ClientNavigation.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "navigation/NavigationRequests.h"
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

// Cuts at the first dot, so "a.b.c" gives "a". Without a dot, find returns npos and substr keeps
// the whole name; an empty name stays empty.
std::string Stem(const std::string& name) { return name.substr(0, name.find('.')); }

}  // namespace

// Guidance to a facility: scrolls and airships allowed, shown on the screen, the minimap's request id.
constexpr uint8_t kScrollsAndAirships = 5, kOnScreen = 1;
constexpr int32_t kFacilityRequest = 1002;

// Returns false when there is no service or the manager rejects the search, and the world map is
// then left as it was. After an accepted search the map is refreshed from here in one case: the
// search is not quiet and the navigation window was closed when it began.
bool ClientWorldMapNavigation::SetSearchTarget(const std::string& text, int kind, bool quiet) {
  NavigationRequests* navigation = Service();
  // Must be read before the search, because the search can itself make the window. Read
  // afterwards, a window just made would pass for one that was already open, and the results would
  // stay unmarked.
  const bool windowWasOpen = NavigationWindowOpen();
  if (!navigation || !navigation->Manager().SetSearchTarget(text, kind, quiet ? 1 : 0)) return false;
  // The manager marks the results of a search an open navigation window
  // shows; one it has only just made has not marked them yet.
  if (!quiet && !windowWasOpen)
    if (auto* map = dynamic_cast<UIQyMapWnd*>(windows_.GetWindow(WindowId::WorldMap))) map->RefreshSearchResults();
  return true;
}

void ClientWorldMapNavigation::ChooseFirstResult() {
  NavigationRequests* navigation = Service();
  if (!navigation) return;
  // The navigation window lists the first group and chooses its first entry.
  if (auto* window = dynamic_cast<UINavigationV4Wnd*>(windows_.GetWindow(WindowId::Navigation))) {
    window->FillEntryList(0);
    window->SelectEntry(0);
  } else {
    // With no window to go through, the choice is made on the manager itself. The group and entry
    // are stored first because SelectGroupEntry takes no arguments and depends on the stored
    // choice.
    CNaviMgr& manager = navigation->Manager();
    manager.SetGroupChoice(0, 0);
    manager.SelectGroupEntry();
  }
  // Both branches end here, so the world map's target mark is renewed whether or not the
  // navigation window is open.
  if (auto* map = dynamic_cast<UIQyMapWnd*>(windows_.GetWindow(WindowId::WorldMap))) map->RefreshNaviTarget();
}

// Results without a map name are dropped, so a position in the returned list can differ from the
// manager's own index: if result 1 of 0 to 2 has no name, the manager's result 2 is returned at
// position 1.
std::vector<worldmap::WorldMapNavigation::SearchResult> ClientWorldMapNavigation::SearchResults() {
  std::vector<SearchResult> results;
  NavigationRequests* navigation = Service();
  if (!navigation) return results;
  const CNaviMgr& manager = navigation->Manager();
  for (int i = 0; i < manager.GetResultCount(); ++i) {
    SearchResult result;
    // The call returns the map name and fills in the result's value through its second argument.
    result.map = manager.GetResultMapName(i, result.value);
    if (!result.map.empty()) results.push_back(std::move(result));
  }
  return results;
}

std::string ClientWorldMapNavigation::TargetMapName() {
  NavigationRequests* navigation = Service();
  return navigation ? navigation->Manager().GetSelectedMapName() : std::string();
}

bool ClientWorldMapNavigation::RouteRunning() {
  NavigationRequests* navigation = Service();
  return navigation && navigation->Manager().GetState() == 2;
}

// Gives one name per link in route order. Links that are null or have no map are skipped, and a
// map reached by several links appears once for each of them.
std::vector<std::string> ClientWorldMapNavigation::RouteMaps() {
  std::vector<std::string> maps;
  NavigationRequests* navigation = Service();
  if (!navigation) return maps;
  for (const CNavi_Link* link : navigation->Manager().Route()) {
    const CNavi_Map* map = link ? link->GetMap() : nullptr;
    if (map) maps.push_back(map->GetName());
  }
  return maps;
}

// Names the map the route leads to, whereas TargetMapName names the map of the selected result.
// The text is empty without a service or a destination.
std::string ClientWorldMapNavigation::RouteTargetMapName() {
  NavigationRequests* navigation = Service();
  const CNavi_Map* map = navigation ? navigation->Manager().GetDestinationMap() : nullptr;
  return map ? map->GetName() : std::string();
}

bool ClientWorldMapNavigation::Docked() {
  NavigationRequests* navigation = Service();
  return navigation && navigation->Manager().compactWindow;
}

void ClientWorldMapNavigation::SetDocked(bool docked) {
  if (NavigationRequests* navigation = Service()) navigation->Manager().compactWindow = docked;
}

void ClientWorldMapNavigation::SetSearchRowShown(bool shown) {
  if (NavigationRequests* navigation = Service()) navigation->Manager().windowHidden = shown;
}

bool ClientWorldMapNavigation::NavigationWindowOpen() { return windows_.GetWindow(WindowId::Navigation) != nullptr; }

void ClientWorldMapNavigation::StartNavigation(const std::string& map, int x, int y) {
  if (NavigationRequests* navigation = Service())
    navigation->StartNavigation({NaviMapStem(map), 0, kScrollsAndAirships, kOnScreen, x, y, kFacilityRequest});
}

// The navigation callback is moved into the navigation adapter and not kept here. The game
// callback must hold a function, because CurrentMapName and PlayerCell call it unchecked; the
// towns and toggles callbacks may be empty.
ClientWorldMap::ClientWorldMap(CClientState& state, UIWindowMgr& windows, std::function<CGameMode*()> game,
                               std::function<CTownInfoMgr*()> towns,
                               std::function<NavigationRequests*()> navigation,
                               std::function<const CommandToggles*()> toggles)
    : state_(state),
      windows_(windows),
      game_(std::move(game)),
      towns_(std::move(towns)),
      toggles_(std::move(toggles)),
      navigation_(std::make_unique<ClientWorldMapNavigation>(std::move(navigation), windows)) {}

// Both hooks are locals handed to the load. The first captures this, so it may be used only while
// the adapter lives.
void ClientWorldMap::LoadWorldView(script::CLuaBridge& bridge) {
  state::WorldViewLoadHooks hooks;
  hooks.knownMap = [this](const std::string& name) {
    // A map counts as known when its display name differs from the table's text for an unknown
    // place. If that text itself is missing there is nothing to compare with, and each name passes
    // as known.
    const char* unknown = state_.MsgStrings().Text(kUnknownPlace);
    return !unknown || state_.GetMapDisplayName(name) != unknown;
  };
  hooks.errorBox = [](const std::string& text) { script::CLuaBridge::ReportError("Error", "%s", text.c_str()); };
  data_.Load(bridge, hooks);
}

// Does nothing until the client state has its main bridge. Each function is looked up before it is
// called, so a script set that defines just one of them still has that one run.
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
    // The two flags are derived: the first is true while offline is 0, the second while accountId
    // is not 0.
    members.push_back({m.charName, m.mapName, m.offline == 0, m.accountId != 0});
  }
  return members;
}

std::string ClientWorldMap::MapDisplayName(const std::string& fileName) { return state_.GetMapDisplayName(fileName); }

std::string ClientWorldMap::HeadSpriteName() { return state_.GetMyHeadSprPath(); }

// Palette 0 yields an empty name instead of a path.
std::string ClientWorldMap::HeadPaletteName() {
  return state_.Character().headPalette != 0 ? state_.GetMyHeadPalettePath() : std::string();
}

bool ClientWorldMap::NewLook() { return state_.Options().saved.newUiDakk != 0; }

bool ClientWorldMap::PlayingBack() { return windows_.Context().replay.IsPlayingBack(); }

uint32_t ClientWorldMap::NowMs() { return windows_.Context().clock.TickMs(); }

bool ClientWorldMap::MinimapButtonsOn() {
  const CommandToggles* toggles = toggles_ ? toggles_() : nullptr;
  return toggles && toggles->On(CmdSwitch::kMinimap);
}

// Needs both town data and a current map; if either is missing the list is empty.
std::vector<worldmap::FacilityMark> ClientWorldMap::Facilities() {
  std::vector<worldmap::FacilityMark> marks;
  const CTownInfoMgr* towns = towns_ ? towns_() : nullptr;
  const std::string map = CurrentMapName();
  if (!towns || map.empty()) return marks;
  // The first entry with an empty icon ends the list, so the entries of a town must be numbered
  // from 0 without gaps: with icons at 0, 1 and 3, only 0 and 1 are returned. The limit of 1000
  // ends the loop if no empty icon turns up.
  for (int i = 0; i < 1000; ++i) {
    const TOWN_INFO info = towns->GetTownInfo(map, i);
    if (info.icon.empty()) break;
    marks.push_back({info.name, info.icon, info.x, info.y});
  }
  return marks;
}

std::string ClientWorldMap::CurrentMapStem() { return Stem(CurrentMapName()); }

bool ClientWorldMap::LargeMinimapAllowed() { return state_.HasMinimap(); }

// Cell 0,0 also stands for "no player", which happens when the game mode, its world or the player
// is missing. Callers cannot tell this from a real position at 0,0.
std::pair<int, int> ClientWorldMap::PlayerCell() {
  const CGameMode* game = game_();
  const CWorld* world = game ? game->World() : nullptr;
  if (world && world->player) return {world->player->cellX, world->player->cellY};
  return {0, 0};
}

// The text counts only when the callback returns true; whatever it wrote before returning false is
// dropped.
std::string ClientWorldMap::BehaviourText() {
  std::string text;
  if (windows_.behaviorOfWindow && windows_.behaviorOfWindow(UIMinimapZoomWnd::kWindowId, &text)) return text;
  return {};
}

// The state and the window manager are dereferenced at once, so both must exist before this call.
// The managers, the map packets and the slash commands are looked up later through the captured
// records and may still be null here, but the records themselves must outlive the adapter.
std::unique_ptr<ClientWindowFamilyFacts> RegisterWorldMapWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                      WindowsRecord& windows, MapRecord& map,
                                                                      ModesRecord& modes, WindowRegistry& registry) {
  // std::cref makes the adapter call the record's own runningGame_ instead of a copy, so a
  // function assigned to it later is the one that gets used.
  auto facts = std::make_unique<ClientWorldMap>(
      *services.state_, *windows.windowMgr_, std::cref(run.runningGame_),
      [&windows]() -> CTownInfoMgr* { return windows.managers_ ? windows.managers_->TownInfo() : nullptr; },
      [&map]() -> NavigationRequests* {
        return map.mapPackets_ ? map.mapPackets_->Adapter<ClientNavigation>() : nullptr;
      },
      [&commands = run.later_.slash]() -> const CommandToggles* { return commands ? commands->Toggles() : nullptr; });
  // The hooks take this plain pointer because ownership leaves with the return value.
  ClientWorldMap* worldMap = facts.get();
  services.shellFacts_.worldViewLoader = [worldMap](script::CLuaBridge& bridge) { worldMap->LoadWorldView(bridge); };
  services.game_.serviceMapAdded = [worldMap](const std::string& town, const std::string& to) {
    worldMap->ServiceMaps().AddDestination(town, to);
  };
  services.game_.miniMapExceptionSet = [worldMap](const std::string& town, int x, int y) {
    worldMap->ServiceMaps().SetException(town, x, y);
  };
  // The overlay hooks are set only if the overlay already exists, so it has to be made before this
  // family is registered.
  if (modes.overlay_) {
    modes.overlay_->minimapZoom = [&windows] { return windows.windowMgr_ ? windows.windowMgr_->MinimapZoom() : 1.0f; };
    modes.overlay_->townMarksShown = [worldMap] { return worldMap->Settings().facilitiesShown; };
    modes.overlay_->townInfo = [&windows](const std::string& mapName, int index, TownInfoEntry& out) {
      const CTownInfoMgr* towns = windows.managers_ ? windows.managers_->TownInfo() : nullptr;
      if (!towns || index < 0) return false;
      const TOWN_INFO info = towns->GetTownInfo(mapName, index);
      // An entry is treated as absent only if its kind is negative and both texts are empty. This
      // is looser than Facilities: an entry with a name but no icon is still delivered here, while
      // Facilities would stop at it.
      if (info.kind < 0 && info.icon.empty() && info.name.empty()) return false;
      out = {info.name, info.icon, info.x, info.y, info.kind};
      return true;
    };
  }
  RegisterWorldMapWindows(registry, worldMap, worldMap);
  return facts;
}
