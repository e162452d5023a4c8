/*
 * Registers the navigation windows and supplies them with live data from the client's records.
 * Nothing is cached: the closures and the airship adapter look up the navigation manager, content
 * table, game or client state whenever a window asks, and give a neutral answer when one is
 * missing. Choices go the other way, from a window to the manager or, for the icon set, to the
 * open navigation window. The records are held by reference and must outlive the registered
 * windows.
 */
#include "client/navigation/ClientNavigationWindows.h"

#include <cstdio>

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "client/map/ClientMap.h"
#include "client/navigation/ClientNavigation.h"
#include "contents/airship/PrivateAirplaneMgr.h"
#include "mode/game/GameMode.h"
#include "navigation/UINavigationV4Wnd.h"
#include "script/ItemInstance.h"
#include "platform/Clock.h"
#include "state/ClientState.h"
#include "state/queries/QueryServices.h"
#include "world/actors/Player.h"
#include "world/view/World.h"
#include "ui/navigation/PrivateAirshipData.h"
#include "ui/navigation/UINavigationHelpWnd.h"
#include "ui/navigation/UINavigationRuideWnd.h"
#include "ui/navigation/UINavigationroadiconWnd.h"
#include "ui/navigation/UIPrivateAirplaneWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "shell/ActorState.h"

// Subtracting unsigned ticks and reading the result as signed keeps the time right when the
// millisecond clock wraps. With now at 4294966296 and endTime at 5000 the difference is 6000,
// which gives 0:0:6. This holds while the two lie less than 2^31 ms apart, about 24 days; a
// negative difference counts as over.
std::string PassTimeOf(uint32_t endTime, uint32_t now) {
  const int32_t left = static_cast<int32_t>(endTime - now);
  const int32_t seconds = left > 0 ? left / 1000 : 0;
  char text[40];
  // The parts are not padded with zeros: 3725000 ms is 3725 seconds and reads 1:2:5. Hours are not
  // wrapped into days, so 100 hours reads 100:0:0.
  std::snprintf(text, sizeof text, "%d:%d:%d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

namespace {

// What the private airship window reads of the client: the private airship
// table of the run's content tables (no table: no start or end maps, so every
// flight is refused with its notice, and no items).
class ClientPrivateAirship : public ClientWindowFamilyFacts, public PrivateAirshipData {
 public:
  ClientPrivateAirship(RunRecord& run, ServicesRecord& services, MapRecord& map)
      : run_(run), services_(services), map_(map) {}

  // The list is read by index until the table gives 0, so 0 is the end mark and can't stand for an
  // item. The order of the table is kept.
  std::vector<int32_t> NeedItems() override {
    std::vector<int32_t> items;
    if (const CPrivateAirplaneMgr* table = Table())
      for (size_t n = 0; int32_t item = table->GetNeedItemAt(n); ++n) items.push_back(item);
    return items;
  }
  PrivateAirshipPass Pass() override {
    const CPrivateAirplaneMgr* table = Table();
    // Without a table the pass is value-initialised, not refused, so the window has to cope with
    // an empty pass.
    if (!table) return {};
    return {table->freePassItem, table->freePassCount, table->freePassSeconds};
  }
  bool IsStartableMap(const std::string& gatName) override {
    const CPrivateAirplaneMgr* table = Table();
    return table && table->IsStartableMap(gatName);
  }
  bool IsEndableMap(const std::string& gatName) override {
    const CPrivateAirplaneMgr* table = Table();
    return table && table->IsEndableMap(gatName);
  }
  std::string ItemName(int32_t itemId) override {
    // Ids of 0 and below get an empty name without a lookup, and so does any id before the client
    // state exists.
    if (itemId <= 0 || !services_.state_) return {};
    // The name is built from a temporary item that has had just its id set; the item tables of the
    // client state supply the rest.
    ITEM_INSTANCE item;
    item.SetItemId(itemId);
    std::string name;
    item.CopyDescName(services_.state_->m_itemTables, name);
    return name;
  }
  // -1 means there is no manager to ask; otherwise the kind comes straight from the current
  // selection.
  int SelectedKind() override { return Navi() ? Navi()->GetSelected().kind : -1; }
  std::string SelectedMapName() override { return Navi() ? Navi()->GetSelectedMapName() : std::string(); }
  std::string CurrentMapName() override {
    CGameMode* game = run_.runningGame_();
    return game ? game->GetMapName() : std::string();
  }
  // The local player's actor in the running world is dead (state 3).
  bool PlayerDead() override {
    CGameMode* game = run_.runningGame_();
    CWorld* world = game ? game->World() : nullptr;
    // A missing game, world or player counts as not dead, so the answer is true only for an actor
    // that is really there.
    return world && world->player && world->player->state == actor::kDead;
  }
  bool HasPassStatus() override { return Navi() && Navi()->HasPrivateAirshipStatus(); }
  // The time left of the pass status as "h:m:s" ("00:00:00" without it).
  std::string PassTimeText() override {
    if (!services_.state_) return "00:00:00";
    // The first icon with the pass's status id decides. One still listed after its end time gives
    // "0:0:0" from PassTimeOf, not the padded "00:00:00" used when no such icon is found.
    for (const state::ActiveStatusIcon& icon : services_.state_->Services().Queries().ActiveStatusIcons())
      if (icon.statusId == CNaviMgr::kPrivateAirshipIcon) return PassTimeOf(icon.endTime, platform::GetTickMs());
    return "00:00:00";
  }
  void SendMove(const std::string& gatName, int32_t itemId) override {
    // Without a manager the move is dropped and the window is not told.
    if (Navi()) Navi()->SendPrivateAirshipMove(gatName, itemId);
  }
  void SendPassRequest(int32_t itemId) override {
    if (Navi()) Navi()->SendPrivateAirshipRequest(itemId);
  }

 private:
  // Asked anew on each use, so the window can be registered before the map handlers exist and
  // finds the manager once they do.
  CNaviMgr* Navi() {
    ClientNavigation* navigation = map_.mapPackets_ ? map_.mapPackets_->Adapter<ClientNavigation>() : nullptr;
    return navigation ? &navigation->Manager() : nullptr;
  }
  // The table hangs off the client state's contents, and each step may be missing; callers must
  // test the result for null.
  const CPrivateAirplaneMgr* Table() const {
    ClientContents* contents = services_.state_ ? ContentsOf(*services_.state_) : nullptr;
    return contents ? contents->Airship() : nullptr;
  }
  RunRecord& run_;
  ServicesRecord& services_;
  MapRecord& map_;
};

}  // namespace

// The returned object is the one the private airship window reads through a plain pointer, so the
// caller must keep it for as long as that window may be used. windowMgr_ must already exist,
// because the close hook is set on it during this call.
std::unique_ptr<ClientWindowFamilyFacts> RegisterNavigationWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                        WindowsRecord& windows, MapRecord& map,
                                                                        WindowRegistry& registry) {
  RegisterNavigationHelpWindow(registry);
  // The rows are copied out on each call, so the list window holds nothing that belongs to the
  // manager. No service gives an empty list.
  RegisterRouteListWindow(registry, [&map] {
    std::vector<NaviRouteListRow> rows;
    ClientNavigation* navigation = map.mapPackets_ ? map.mapPackets_->Adapter<ClientNavigation>() : nullptr;
    if (navigation)
      for (const CNaviMgr::RouteRow& row : navigation->Manager().RouteListRows()) rows.push_back({row.kind, row.text});
    return rows;
  });
  // The windows below share this lookup by copying the closure. The copies still refer to the same
  // map record, so they see the service as soon as it is there.
  auto manager = [&map]() -> CNaviMgr* {
    ClientNavigation* navigation = map.mapPackets_ ? map.mapPackets_->Adapter<ClientNavigation>() : nullptr;
    return navigation ? &navigation->Manager() : nullptr;
  };
  RegisterNavigationWindow(registry, manager);
  // The world map held the navigation's buttons: once it closes, the
  // navigation window shows again and lays itself out (one closed meanwhile
  // shows when it is opened next).
  windows.windowMgr_->SetCloseHooks(WindowId::WorldMap, CloseHooks{{}, [manager](UIWindowMgr& windows) {
                                                                     // The flag is cleared whether or not the navigation
                                                                     // window is open; that is what lets a window opened
                                                                     // later show again.
                                                                     if (CNaviMgr* navi = manager())
                                                                       navi->windowHidden = false;
                                                                     // A missing window and one of another type both come
                                                                     // out as null here, so the layout step is simply
                                                                     // skipped.
                                                                     auto* window = dynamic_cast<UINavigationV4Wnd*>(
                                                                         windows.GetWindow(WindowId::Navigation));
                                                                     if (window) window->Relayout();
                                                                   }});
  // The road icons choose the icon set: the navigation window takes the
  // choice when it is open (message 40), else the manager keeps it.
  RegisterRoadIconWindow(registry, {[manager] { return manager() ? manager()->iconSet : 1; },
                                    [manager, &windows](int set) {
                                      // Here windows is the captured record, whose windowMgr_ is
                                      // tested when the choice is made; in the close hook above
                                      // the same name is the window manager passed in.
                                      UIWindow* window = windows.windowMgr_
                                                             ? windows.windowMgr_->GetWindow(WindowId::Navigation)
                                                             : nullptr;
                                      // Just one of the two paths runs. With the window open,
                                      // iconSet is not written here, and the window's handling of
                                      // the message has to bring the choice to the manager.
                                      if (window)
                                        window->SendMsg(nullptr, WindowMsg::IconSet, set);
                                      else if (CNaviMgr* m = manager())
                                        m->iconSet = set;
                                    }});
  auto airship = std::make_unique<ClientPrivateAirship>(run, services, map);
  // The registry gets the plain pointer while ownership goes back to the caller. Moving the
  // unique_ptr out doesn't move the object, so the pointer stays good.
  RegisterPrivateAirplaneWindow(registry, airship.get());
  return airship;
}
