// The navigation windows: the help with the commands and search keywords in
// its text viewer; the private airship window twice, once with a flight
// possible (items and pass offered) and once refused (the reason as notice,
// the payments greyed); the navigation window's search page, route page and
// compact view over a small navigation world.
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "navigation/NaviMgr.h"
#include "navigation/UINavigationV4Wnd.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/navigation/UIListBox_NaviSearch.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/navigation/PrivateAirshipData.h"
#include "ui/navigation/UINavigationHelpWnd.h"
#include "ui/navigation/UINavigationRuideWnd.h"
#include "ui/navigation/UIPrivateAirplaneWnd.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

class SceneAirshipData : public PrivateAirshipData {
 public:
  std::vector<int32_t> NeedItems() override { return {6909, 6910}; }
  PrivateAirshipPass Pass() override { return {6911, 1, 7200}; }
  bool IsStartableMap(const std::string& gat) override { return gat == "prontera.gat"; }
  bool IsEndableMap(const std::string& gat) override { return gat == "izlude.gat"; }
  std::string ItemName(int32_t id) override { return id == 6909 ? "Zeny Coin" : id == 6910 ? "Air Ticket" : "Pass"; }
  int SelectedKind() override { return 1; }
  std::string SelectedMapName() override { return selected; }
  std::string CurrentMapName() override { return "prontera.rsw"; }
  bool PlayerDead() override { return false; }
  bool HasPassStatus() override { return false; }
  std::string PassTimeText() override { return "00:00:00"; }
  void SendMove(const std::string&, int32_t) override {}
  void SendPassRequest(int32_t) override {}
  std::string selected;
};

void AddAirshipArt(decltype(HarnessResources::bitmaps)& b) {
  const std::string folder = kUi + "private_airplane\\";
  b[folder + "bg_pay.bmp"] = Art(208, 110, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 207 || y == 109) return 0xFF6E6A60;
    if (y < 18) return 0xFF8CA8D0;
    if (y >= 76) return 0xFFFFFFF4;
    return 0xFFF0EDE6;
  });
  const uint32_t fills[] = {0xFFE8D890, 0xFFB8D8F0, 0xFFD8C8F0};
  for (int i = 0; i < 3; ++i) {
    const std::string stem = folder + "btn_Pay" + std::to_string(i + 1);
    b[stem + "_normal.bmp"] = Block(62, 50, fills[i], 0xFF505050);
    b[stem + "_over.bmp"] = Block(62, 50, 0xFFFFFFFF, 0xFF3050A0);
    b[stem + "_press.bmp"] = Block(62, 50, 0xFFC0C0C0, 0xFF3050A0);
    b[stem + "_disabled.bmp"] = Block(62, 50, 0xFFD8D8D8, 0xFFA0A0A0);
  }
  b[folder + "ico_notic.bmp"] = Art(16, 16, [](int x, int y) -> uint32_t {
    const int dx = x - 8, dy = y - 8;
    return dx * dx + dy * dy <= 49 ? 0xFFE06020 : 0xFFFF00FF;
  });
}

// The navigation world of the scene: the player stands on prontera at
// (150, 150); paths run in straight lines.
class SceneNaviHost : public NaviHost {
 public:
  bool HasGameMode() override { return true; }
  std::string CurrentMapName() override { return "prontera"; }
  bool PlayerCell(int32_t& x, int32_t& y) override {
    x = 150, y = 150;
    return true;
  }
  bool BindCurrentMapCells() override { return true; }
  bool LoadMapCells(const std::string&) override { return true; }
  bool IsWalkable(int32_t, int32_t) override { return true; }
  bool FindPath(int32_t fx, int32_t fy, int32_t tx, int32_t ty, std::vector<NaviStep>& steps) override {
    while (fx != tx || fy != ty) {
      if (fx != tx) fx += fx < tx ? 1 : -1;
      if (fy != ty) fy += fy < ty ? 1 : -1;
      steps.push_back({fx, fy, 0});
    }
    return true;
  }
};

void BuildSceneWorld(CNaviMgr& navi) {
  navi.AddMap(std::make_unique<CNavi_Map>(0, "prontera", "Prontera", 312, 392, 5001));
  navi.AddMap(std::make_unique<CNavi_Map>(1, "prt_fild08", "Prontera Field", 400, 400, 5001));
  navi.AddMap(std::make_unique<CNavi_Map>(2, "izlude", "Izlude", 260, 260, 5001));
  CNavi_Map* town = navi.Maps()[0].get();
  CNavi_Map* field = navi.Maps()[1].get();
  CNavi_Map* port = navi.Maps()[2].get();
  auto link = [](CNavi_Map* from, const char* name, int x, int y, CNavi_Map* to, int dx, int dy) {
    auto made = std::make_unique<CNavi_Link>(kNaviTypeWarp, 0, name, nullptr, x, y, from, to, dx, dy);
    made->SetID(static_cast<int32_t>(from->GetLinkCount()) + 1);
    CNavi_Link* kept = made.get();
    from->AddLink(std::move(made));
    return kept;
  };
  CNavi_Link* south = link(town, "prontera south", 150, 30, field, 170, 375);
  CNavi_Link* east = link(field, "prt_fild08 east", 380, 200, port, 20, 130);
  south->AddExit({east, 210});
  navi.ResetLinkDepths();
  town->AddNpc(std::make_unique<CNavi_Object>(100, 55, "Kafra Employee", nullptr, 146, 89, town));
  auto kafra = std::make_unique<CNavi_Object>(100, 55, "Kafra Employee", nullptr, 134, 88, port);
  kafra->AddEdge({east, 120});
  port->AddNpc(std::move(kafra));
  port->AddNpc(std::make_unique<CNavi_Object>(100, 56, "Airship Guide", nullptr, 200, 50, port));
  const struct {
    const char* name;
    int amount;
  } monsters[] = {{"Poring", 120}, {"Lunatic", 60}, {"Fabre", 25}, {"Pupa", 8}};
  for (const auto& mob : monsters)
    field->AddMonster(std::make_unique<CNavi_Object>(300, mob.amount << 16 | 1, mob.name, mob.name, 3, 0, field));
}

void AddNavigationArt(decltype(HarnessResources::bitmaps)& b) {
  const std::string n3 = kUi + "navigation_interface3\\";
  const std::string air = kUi + "private_airplane\\";
  auto looks = [&b](const std::string& stem, int w, int h, uint32_t fill) {
    b[stem + "_normal.bmp"] = Block(w, h, fill, 0xFF505868);
    b[stem + "_over.bmp"] = Block(w, h, 0xFFFFFFFF, 0xFF3060B0);
    b[stem + "_press.bmp"] = Block(w, h, 0xFFB0B8C8, 0xFF3060B0);
  };
  looks(n3 + "btn_searchbar", 27, 18, 0xFFD8E4F4);
  looks(n3 + "btn_Navidata_Open", 30, 18, 0xFFE4ECD8);
  looks(n3 + "btn_roadlistwnd", 30, 18, 0xFFD8E4F4);
  for (int set = 1; set <= 8; ++set) looks(n3 + "btn_roadIocn_select" + std::to_string(set), 30, 18, 0xFFF4E0C0);
  looks(n3 + "btn_close", 12, 12, 0xFFE8E8E8);
  looks(n3 + "btn_maximize", 12, 12, 0xFFE8E8E8);
  looks(air + "btn_share", 58, 22, 0xFFCCE0F8);
  looks(air + "btn_find", 58, 22, 0xFFF8E0B0);
  looks(air + "btn_move", 120, 22, 0xFFD8F0D0);
  b[n3 + "bt_back.bmp"] = Block(22, 18, 0xFFE0E0E0, 0xFF505868);
  b[n3 + "bt_back_on.bmp"] = Block(22, 18, 0xFFFFFFFF, 0xFF3060B0);
  b[n3 + "bg_combo.bmp"] = Block(61, 18, 0xFFF4F4F4, 0xFF8890A0);
  looks(n3 + "dropdown_on", 14, 18, 0xFFC8D0E0);
  b[n3 + "dropdown_on_out.bmp"] = Block(14, 18, 0xFFC8D0E0, 0xFF505868);
  b[n3 + "bg_search.bmp"] = Block(113, 18, 0xFFFFFFFF, 0xFF8890A0);
  b[n3 + "bg_down.bmp"] = Block(272, 24, 0xFFE8ECF4, 0xFFC0C8D8);
  b[n3 + "bg_dot.bmp"] = Art(128, 16, [](int x, int y) -> uint32_t {
    return (y == 8 && x % 4 == 0) ? 0xFF8090B0 : 0xFFFF00FF;
  });
  const struct {
    const char* name;
    uint32_t colour;
  } icons[] = {{"icon_list_map.bmp", 0xFF30A0A0}, {"icon_list_npc.bmp", 0xFFD08030}, {"icon_list_mob.bmp", 0xFFC03050}};
  for (const auto& icon : icons)
    b[n3 + icon.name] = Art(9, 14, [c = icon.colour](int x, int y) -> uint32_t {
      return (y > 2 && y < 11 && x > 0 && x < 8) ? c : 0xFFFF00FF;
    });
  b[n3 + "ico_destination.bmp"] = Art(16, 22, [](int x, int y) -> uint32_t {
    const int dx = x - 8, dy = y - 7;
    if (dx * dx + dy * dy <= 36) return 0xFFE03020;
    return (y > 7 && std::abs(dx) <= (21 - y) / 3) ? 0xFFE03020 : 0xFFFF00FF;
  });
  b[n3 + "ico_location.bmp"] = Art(12, 12, [](int x, int y) -> uint32_t {
    const int dx = x - 6, dy = y - 6;
    return dx * dx + dy * dy <= 25 ? 0xFF2060E0 : 0xFFFF00FF;
  });
  b[kUi + "navigation_interface\\NaviHelp_off.bmp"] = Block(12, 12, 0xFFD8E4F4, 0xFF505868);
  b[kUi + "navigation_interface\\NaviHelp_on.bmp"] = Block(12, 12, 0xFFFFFFFF, 0xFF3060B0);
  b[kUi + "dakk_navi\\btn_tipbox_normal.bmp"] = Block(12, 12, 0xFFF4E8B0, 0xFF505868);
  // The map pictures: fields of green with roads.
  for (const char* map : {"prontera", "prt_fild08", "izlude"})
    b[kUi + "map\\" + map + ".bmp"] = Art(128, 128, [](int x, int y) -> uint32_t {
      if ((x > 60 && x < 66) || (y > 60 && y < 66)) return 0xFFD8C8A0;
      return ((x / 16 + y / 16) % 2) ? 0xFF70A060 : 0xFF80B070;
    });
}

}  // namespace

void NavigationWindowScene(UiHarness& h) {
  h.State().MsgStrings().Load(nullptr);
  AddFrameArt(h.Resources());
  AddCrossCheckBoxArt(h.Resources().bitmaps);
  AddNavigationArt(h.Resources().bitmaps);
  static SceneNaviHost host;
  // Made anew on every run: the windows read them while the harness lives.
  static std::unique_ptr<CNaviMgr> searchMgr, routeMgr, compactMgr;
  searchMgr = std::make_unique<CNaviMgr>(&host);
  routeMgr = std::make_unique<CNaviMgr>(&host);
  compactMgr = std::make_unique<CNaviMgr>(&host);
  CNaviMgr& search = *searchMgr;
  CNaviMgr& route = *routeMgr;
  CNaviMgr& compact = *compactMgr;
  for (CNaviMgr* navi : {&search, &route, &compact}) BuildSceneWorld(*navi);

  // The search page: "Kafra" found on two maps, the izlude one chosen.
  auto* w1 = Place(h.Mgr(), new UINavigationV4Wnd([] { return searchMgr.get(); }), 10, 10, 272, 338);
  w1->SearchField()->SetText("Kafra");
  w1->SendMsg(nullptr, UINavigationV4Wnd::kMsgEnter);
  w1->ResultList()->OnLBtnDown(5, 3);
  w1->EntryList()->OnLBtnDown(5, 16 + 3);

  // The route page: a guidance to the izlude Kafra over two links.
  for (CNaviMgr* navi : {&route, &compact}) {
    navi->StartNavigation({"izlude", 2, 0, 1, 134, 88, 0});
    navi->SetState(2);
    navi->windowPage = 1;
    navi->windowHidden = false;
  }
  auto* w2 = Place(h.Mgr(), new UINavigationV4Wnd([] { return routeMgr.get(); }), 292, 10, 272, 338);
  w2->Relayout();

  // The compact view of the same guidance.
  compact.compactWindow = true;
  auto* w3 = Place(h.Mgr(), new UINavigationV4Wnd([] { return compactMgr.get(); }), 574, 10, 272, 338);
  w3->Relayout();
  h.Frame();
  h.Frame();
}

void NavigationHelpScene(UiHarness& h) {
  AddFrameArt(h.Resources());
  Place(h.Mgr(), new UINavigationHelpWnd(), 10, 10, 310, 200);
  h.Frame();
  h.Frame();
}

void RouteListScene(UiHarness& h) {
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  const std::string folder = kUi + "navigation_interface3\\";
  const struct {
    const char* name;
    uint32_t colour;
  } icons[] = {{"icon_list_Start.bmp", 0xFF30A030}, {"icon_list_Riute.bmp", 0xFF3070D0},
               {"icon_list_Target.bmp", 0xFFD04030}};
  for (const auto& icon : icons)
    b[folder + icon.name] = Art(9, 14, [c = icon.colour](int x, int y) -> uint32_t {
      return (y > 2 && y < 11 && x > 0 && x < 8) ? c : 0xFFFF00FF;
    });
  Place(h.Mgr(), new UINavigationRuideWnd([] {
          return std::vector<NaviRouteListRow>{{100, "prontera (150 30)"},
                                                {200, "prt_fild08 (170 375)"},
                                                {200, "izlude (20 30)"},
                                                {300, "izlude_in (40 50)"}};
        }),
        10, 10, 150, 338);
  h.Frame();
  h.Frame();
}

void PrivateAirshipScene(UiHarness& h) {
  AddFrameArt(h.Resources());
  AddAirshipArt(h.Resources().bitmaps);
  static SceneAirshipData open, refused, answered;
  open.selected = "izlude";
  refused.selected = "geffen";
  answered.selected = "izlude";
  for (auto [data, x, y] : {std::tuple{&open, 10, 10}, std::tuple{&refused, 230, 10}, std::tuple{&answered, 10, 130}}) {
    auto* w = Place(h.Mgr(), new UIPrivateAirplaneWnd(*data), x, y, 208, 110);
    w->SendMsg(nullptr, UIPrivateAirplaneWnd::kRecheckMsg, UIPrivateAirplaneWnd::kRecheck);
    // The map server's answer to a flight paid with too few items.
    static const std::string kShort = "아이템이 부족합니다.";
    if (data == &answered)
      w->SendMsg(nullptr, UIPrivateAirplaneWnd::kRecheckMsg, reinterpret_cast<intptr_t>(kShort.c_str()));
  }
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
