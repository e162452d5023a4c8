// The navigation windows: the help with the commands and search keywords in
// its text viewer; the private airship window twice, once with a flight
// possible (items and pass offered) and once refused (the reason as notice,
// the payments greyed).
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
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

}  // namespace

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
  static SceneAirshipData open, refused;
  open.selected = "izlude";
  refused.selected = "geffen";
  for (auto [data, x] : {std::pair{&open, 10}, std::pair{&refused, 230}}) {
    auto* w = Place(h.Mgr(), new UIPrivateAirplaneWnd(*data), x, 10, 208, 110);
    w->SendMsg(nullptr, UIPrivateAirplaneWnd::kRecheckMsg, UIPrivateAirplaneWnd::kRecheck);
  }
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
