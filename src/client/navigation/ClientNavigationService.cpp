// The navigation service's connections in the root: the start-up's scripts
// fill its data, the chat commands and the windows' mode port start and stop
// guidance through it, and its packets go out through the connection.
#include "client/ClientObjects.h"
#include "client/game/ClientGameSlash.h"
#include "client/map/ClientMap.h"
#include "client/navigation/ClientNavigation.h"
#include "client/session/ClientGame.h"
#include "client/ports/ShellFacts.h"
#include "client/ports/ShellModeAccess.h"
#include "navigation/NavigationRequests.h"

// Hooks the navigation service to the connection and to the game's restart answer. The map
// handlers must exist already, since mapPackets_ is used without a test; without a navigation
// service nothing is connected. The closures keep a reference to run.commands_ and the plain
// navigation pointer, so both must outlive the hooks that hold them.
void RegisterNavigationService(RunRecord& run, MapRecord& map) {
  ClientNavigation* navigation = map.mapPackets_->Adapter<ClientNavigation>();
  if (!navigation) return;
  navigation->send = [&commands = run.commands_](const std::vector<uint8_t>& packet) {
    commands.Send(packet.data(), packet.size());
  };
  // The server's restart answer ends the guidance and its search.
  if (ClientGame* game = map.mapPackets_->Adapter<ClientGame>())
    game->resetNavigationGuide = [navigation] {
      // Besides dropping the route, this puts the window back on page 0, so the next guidance
      // doesn't open on a page left over from the ended one.
      CNaviMgr& mgr = navigation->Manager();
      mgr.ResetRoute(true);
      mgr.OnMapLeave();
      mgr.windowPage = 0;
    };
}

// --- the start-up's scripts ---

void ShellFacts::LoadNaviData(script::CLuaBridge& bridge) {
  // With no map handlers or no navigation service the scripts' data is not loaded, and the caller
  // gets no sign of it.
  if (ClientNavigation* navigation = map_ ? map_->Adapter<ClientNavigation>() : nullptr)
    navigation->Manager().LoadData(bridge);
}

// --- the chat commands ---

void ClientSlashCommands::StartNavigation(const std::string& target, int kind, int options, int quiet, int x, int y,
                                          int id) {
  if (!navigation_) return;
  // The options are cut to their low byte, so 257 arrives as 1. The quiet number is compared with
  // 0 first, so 256 still counts as quiet instead of being cut to 0.
  navigation_->StartNavigation(
      {target, kind, static_cast<uint8_t>(options), static_cast<uint8_t>(quiet != 0), x, y, id});
}

void ClientSlashCommands::NavigationFailure(int code, int channel) {
  if (!navigation_) return;
  navigation_->Manager().ShowResultMessage(code, channel);
}

// --- the windows' mode port ---

NavigationRequests* ShellModeAccess::Navigation() const { return map_ ? map_->Adapter<ClientNavigation>() : nullptr; }

// A result of 0 also stands for having no navigation service, so callers can't tell that case from
// a manager whose state is 0.
int ShellModeAccess::NavigationState() {
  NavigationRequests* navigation = Navigation();
  return navigation ? navigation->Manager().GetState() : 0;
}

void ShellModeAccess::StopNavigation() {
  if (NavigationRequests* navigation = Navigation()) navigation->Manager().StopNavigation();
}

bool ShellModeAccess::SetNaviMapTarget(const std::string& map, int x, int y) {
  NavigationRequests* navigation = Navigation();
  // The map name is reduced by NaviMapStem before the lookup. False means either that there is no
  // service or that ShowMapLink itself returned false.
  return navigation && navigation->ShowMapLink(NaviMapStem(map), x, y);
}

void ShellModeAccess::StartNavigation(const std::string& map, int kind, int flags, int flag, int x, int y, int extra) {
  // The request's fields go by position: map stem, kind, flags byte, flag as 0 or 1, cell and
  // extra. Reordering the request's members would silently mix them up here.
  if (NavigationRequests* navigation = Navigation())
    navigation->StartNavigation({NaviMapStem(map), kind, static_cast<uint8_t>(flags), static_cast<uint8_t>(flag != 0),
                                 x, y, extra});
}

void ShellModeAccess::SetNaviSearchTarget(const std::string& text, int kind, int flag) {
  // The flag passes as its low byte and is not folded to 0 or 1, so 2 stays 2, unlike the flag of
  // StartNavigation.
  if (NavigationRequests* navigation = Navigation())
    navigation->Manager().SetSearchTarget(text, kind, static_cast<uint8_t>(flag));
}
