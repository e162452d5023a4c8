// The sign-board windows as they float over a map: a bitmap board (a shop
// sign sized to its bitmap) and two text boards with their icons, one in a
// colour of three numbers, one "#RRGGBB" with a text cut to the label.
#include <memory>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/signboards/SignBoardWnds.h"

namespace uiharness {

namespace {

using namespace item_art;

void AddSignBoardArt(HarnessResources& r) {
  auto& b = r.bitmaps;
  b[kUi + "signboard\\bg_signboard.bmp"] = Art(162, 36, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 161 || y == 35) return 0xFF3A2C1C;
    return 0xFF5A4630 + uint32_t((x / 6 + y / 3) % 2) * 0x060402;
  });
  b[kUi + "signboard\\icon_tool.bmp"] = Art(24, 24, [](int x, int y) -> uint32_t {
    if (x + y < 4 || x + y > 42) return 0xFFFF00FF;  // the colour key
    return (x > 9 && x < 14) || (y > 3 && y < 9 && x > 4 && x < 19) ? 0xFFC0C0C8 : 0xFFFF00FF;
  });
  b[kUi + "signboard\\icon_info.bmp"] = Art(24, 24, [](int x, int y) -> uint32_t {
    const int dx = x - 12, dy = y - 12;
    if (dx * dx + dy * dy > 121) return 0xFFFF00FF;
    return (x >= 11 && x <= 13 && (y == 6 || (y >= 10 && y <= 18))) ? 0xFFFFFFFF : 0xFF2C6CC8;
  });
  b[kUi + "signboard\\shop.bmp"] = Art(96, 48, [](int x, int y) -> uint32_t {
    if (x < 2 || y < 2 || x > 93 || y > 45) return 0xFF402810;
    if (y > 18 && y < 30 && x > 20 && x < 76) return (x / 4) % 2 ? 0xFFF0D070 : 0xFFB08030;
    return 0xFF8C5A2C;
  });
}

}  // namespace

void SignBoardScene(UiHarness& h) {
  AddSignBoardArt(h.Resources());
  auto* shop = Place(h.Mgr(), new CBmpObjWnd(), 20, 20, 170, 170);
  shop->SetImage(signboards::UiArtPath("signboard\\shop.bmp"));
  auto* tools = Place(h.Mgr(), new CSignBoardWnd(), 140, 30, 162, 36);
  tools->SetImage(signboards::UiArtPath("signboard\\icon_tool.bmp"));
  tools->SetBoardText("Tool dealer", "255,200,120");
  auto* info = Place(h.Mgr(), new CSignBoardWnd(), 140, 80, 162, 36);
  info->SetImage(signboards::UiArtPath("signboard\\icon_info.bmp"));
  info->SetBoardText("Guide to the northern fields and the old harbour", "#9EFFB0");
  h.Frames(1);
}

// The signs over the players on a map: an open chat room's, a vending shop's
// and a buying store's, each with its mark.
void ActorSignsScene(UiHarness& h) {
  ChatRoomRecord room;
  room.title = "Corner";
  room.type = 1, room.members = 2, room.limit = 20, room.roomId = 42;
  Place(h.Mgr(), new UIChatRoomTitle(), 10, 10, 140, 34)->SendMsg(nullptr, WindowMsg::SetupRecord,
                                                                 reinterpret_cast<intptr_t>(&room));
  Place(h.Mgr(), new UIMerchantShopTitle(false), 10, 50, 140, 34)
      ->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>("Cheap apples"));
  Place(h.Mgr(), new UIMerchantShopTitle(true), 10, 90, 140, 34)
      ->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>("Buying jellopies"));
  h.Frames(1);
}

}  // namespace uiharness
