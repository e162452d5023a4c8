// The scenes of the status windows: the status window expanded with its
// values, the parameter strip, the basic information window in its classic
// full and compact panels with the classic menu bar open and folded, the
// edition look of the basic information window, the menu bar and the
// experience bar, and the minimap with marks, memos and the player's head.
// The art is made here.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "platform/FileSystem.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/status/UIBasicInfoWnd.h"
#include "ui/status/UIItemParamChangeDisplayWnd.h"
#include "ui/status/UIMenuIconWnd.h"
#include "ui/status/UIMiniMapWnd.h"
#include "ui/status/UIStatusGauges.h"
#include "ui/status/UIStatusWnd.h"
#include "scenes/ItemArt.h"
#include "fakes/ui/status/StatusWindowPortsFakes.h"

namespace uiharness {

namespace {

using namespace item_art;

const std::string kRenewal = kUi + "UIRenewal\\";
// Opaque magenta, written in these pictures wherever a shape leaves its rectangle empty.
constexpr uint32_t kKey = 0xFFFF00FF;

// A horizontal bar with a lighter top half.
std::shared_ptr<CBitmapRes> Bar(int width, int height, uint32_t colour) {
  return Art(width, height, [=](int, int y) -> uint32_t {
    return y < height / 2 ? (colour | 0xFF000000) + 0x00202020 : colour | 0xFF000000;
  });
}

// Fills the bitmap table under the paths the status windows look up. Every scene below calls it
// before it makes a window. The sizes are tied to each other and to the windows, so a change to
// one picture often needs a matching change elsewhere.
void AddStatusArt(HarnessResources& r) {
  auto& b = r.bitmaps;
  const std::string basic = kUi + "basic_interface\\";
  // The flags say which end of the bar a piece closes. The middle piece draws no side line, so
  // copies of it join without a seam.
  auto title = [](int width, bool left, bool right) {
    return Art(width, 17, [=](int x, int y) -> uint32_t {
      if (y == 16 || (left && x == 0) || (right && x == width - 1)) return 0xFF203050;
      // Rows 0 to 15 run from 96 to 186, so the shade stays within one byte when it is shifted
      // into the green channel.
      const uint32_t shade = 0x60 + uint32_t(y) * 6;
      return 0xFF000000 | (0x30u << 16) | (shade << 8) | 0xC0u;
    });
  };
  b[basic + "titlebar_left.bmp"] = title(20, true, false);
  b[basic + "titlebar_mid.bmp"] = title(13, false, false);
  b[basic + "titlebar_right.bmp"] = title(20, false, true);
  for (const char* name : {"sys_close_off", "sys_close_on", "sys_mini_off", "sys_mini_on", "sys_base_off", "sys_base_on"})
    b[basic + name + ".bmp"] = Block(11, 11, std::string(name).find("close") != std::string::npos ? 0xFF804040 : 0xFF406080,
                                     0xFFE0E0E0);
  b[basic + "arw_right.bmp"] = Art(11, 11, [](int x, int y) -> uint32_t {
    // Column 2 spans rows 1 to 9, and each column to the right loses a row at both ends. Column 6
    // has row 5 alone; from column 7 on the range is empty, so the tip lies at x = 6.
    return (x >= 2 && x <= 8 && y >= 1 + (x - 2) && y <= 9 - (x - 2)) ? 0xFF3060C0 : kKey;
  });
  // The status window's backgrounds: label columns, rows of lines.
  auto statusBack = [](int height) {
    return Art(280, height, [](int x, int y) -> uint32_t {
      if (x == 0 || x == 279 || y == 0) return 0xFF7A7468;
      // The label columns are tested before the lines, so a line (rows 5, 21, 37 and so on) shows
      // only between them.
      if ((x >= 4 && x < 30) || (x >= 106 && x < 150) || (x >= 192 && x < 236)) return 0xFFE4DCCB;
      return (y % 16 == 5) ? 0xFFE8E4DC : 0xFFF6F2EA;
    });
  };
  // With the 17 rows of the title bar these heights make the window's two sizes: 124 + 17 = 141
  // collapsed and 224 + 17 = 241 expanded.
  b[kUi + "statuswnd\\w_statwin_bg.bmp"] = statusBack(124);
  b[kUi + "statuswnd\\w_ex_statwin_bg.bmp"] = statusBack(224);
  for (const char* look : {"expand_on_normal", "expand_on_press", "expand_off_normal", "expand_off_press"})
    b[kUi + "statuswnd\\" + look + ".bmp"] = Block(130, 17, 0xFFD8D0C0, 0xFF7A7468);
  // The basic information window.
  const std::string info = kRenewal + "BasicInfo\\";
  b[info + "basic_bg.bmp"] = Art(220, 134, [](int x, int y) -> uint32_t {
    if (x == 0 || x == 219 || y == 133) return 0xFF6E6A60;
    if (y < 17) return 0xFF5A7AB0;
    return y > 110 ? 0xFFE8E2D6 : 0xFFF6F2EA;
  });
  // The compact height of 55 also sets where the folded menu bar goes in the first scene: a panel
  // at y = 10 ends at 65.
  b[info + "basic_bg_mini.bmp"] = Art(220, 55, [](int x, int y) -> uint32_t {
    if (x == 0 || x == 219 || y == 54) return 0xFF6E6A60;
    return y < 17 ? 0xFF5A7AB0 : 0xFFF6F2EA;
  });
  // The edition panel's gauge: two 15-pixel bars on a dark plate, the numbers inside them.
  b[info + "gze_bg.bmp"] = Art(194, 36, [](int x, int y) -> uint32_t {
    if (x < 1 || x > 192) return kKey;
    if ((y >= 0 && y < 15) || (y >= 21 && y < 36)) return (x < 3 || x > 190 || y == 0 || y == 14 || y == 21 || y == 35)
                                                           ? 0xFF101820 : 0xFF303848;
    return kKey;
  });
  b[info + "gze_hp_normal.bmp"] = Bar(188, 15, 0x30A050);
  b[info + "gze_hp_damage.bmp"] = Bar(188, 15, 0xB03030);
  b[info + "gze_hp_damage_deco.bmp"] = Bar(25, 15, 0xFF8080);
  b[info + "gze_sp_normal.bmp"] = Bar(188, 15, 0x3060C0);
  b[info + "gze_sp_highlight.bmp"] = Bar(25, 15, 0x80B0FF);
  b[info + "gze_hp_deco.bmp"] = Block(100, 2, 0xFFC0A060, 0xFFC0A060);
  b[kRenewal + "JobIcon\\big\\icon_job_0.bmp"] = Art(52, 52, [](int x, int y) -> uint32_t {
    // Squared distances are compared, so no root is needed: up to 21 pixels from the centre is the
    // disc, from there to 24 the gold ring.
    const int dx = x - 26, dy = y - 26;
    if (dx * dx + dy * dy > 24 * 24) return kKey;
    return dx * dx + dy * dy > 21 * 21 ? 0xFFE0C060 : 0xFF405070;
  });
  // The player's gauge.
  const std::string gage = kRenewal + "PlayerGage\\";
  b[gage + "gze_bg_char.bmp"] = Block(62, 15, 0xFF202020, 0xFF000000);
  b[gage + "gze_hp_normal_char.bmp"] = Bar(60, 6, 0x30C050);
  b[gage + "gze_hp_damage_char.bmp"] = Bar(60, 6, 0xD03030);
  b[gage + "gze_hp_damage_deco_char.bmp"] = Bar(10, 6, 0xFF8080);
  b[gage + "gze_sp_normal_char.bmp"] = Bar(60, 4, 0x3070E0);
  b[gage + "gze_sp_highlight_char.bmp"] = Bar(10, 4, 0x80B0FF);
  // The experience bar: half-width backgrounds and fills.
  const std::string exp = kRenewal + "ExpBar\\";
  // Each half is 502 wide, so the base and job halves side by side fill the 1004 pixels of the
  // experience bar.
  b[exp + "bg_exp_base.tga"] = Block(502, 15, 0xFF1A2233, 0xFF0A0F1A);
  b[exp + "bg_exp_job.tga"] = Block(502, 15, 0xFF1A2233, 0xFF0A0F1A);
  b[exp + "gze_exp_base.bmp"] = Bar(502, 5, 0xE0B030);
  b[exp + "gze_exp_job.bmp"] = Bar(502, 5, 0x30D0E0);
  // The menu bar: twenty icons in both looks, the badges, backgrounds and buttons.
  const std::string menu = kRenewal + "MenuIcon\\";
  int n = 0;
  for (const MenuIconRow& row : MenuIconRows()) {
    // Steps each channel by a different amount, so neighbouring icons can be told apart. Row 0
    // gives 80, 140, 200 and row 1 gives 91, 177, 53. The remainders keep each channel between 40
    // and 239, so none spills into the next one when shifted.
    const uint32_t hue = 0xFF000000 | uint32_t((40 + n * 11) % 200 + 40) << 16 | uint32_t((90 + n * 37) % 180 + 50) << 8 |
                         uint32_t((160 + n * 53) % 200 + 40);
    ++n;
    // The three looks of an icon are drawn alike, so this art does not show a hover or a press.
    for (const char* look : {"_normal", "_mouseon", "_pressed"}) {
      b[menu + row.stem + look + ".bmp"] = Art(40, 32, [=](int x, int y) -> uint32_t {
        const int dx = x - 20, dy = y - 16;
        if (dx * dx + dy * dy > 15 * 15) return kKey;
        return dx * dx + dy * dy > 12 * 12 ? 0xFFFFFFFF : hue;
      });
      // The classic bar's icon has its own size and a square frame, but keeps the row's hue, so an
      // icon can be matched across the two looks.
      b[menu + row.stem + "_old" + look + ".bmp"] = Art(35, 34, [=](int x, int y) -> uint32_t {
        if (x == 0 || y == 0 || x == 34 || y == 33) return 0xFF50483C;
        return (x > 8 && x < 26 && y > 8 && y < 25) ? hue : 0xFFE8E0D0;
      });
    }
  }
  b[menu + "img_new.bmp"] = Art(14, 14, [](int x, int y) -> uint32_t {
    const int dx = x - 7, dy = y - 7;
    return dx * dx + dy * dy <= 36 ? 0xFFE03020 : kKey;
  });
  // A second name for the same badge, not a second picture.
  b[menu + "img_old_new.bmp"] = b[menu + "img_new.bmp"];
  b[menu + "bg_menu.tga"] = Art(374, 286, [](int x, int y) -> uint32_t {
    if (x < 2 || y < 2 || x > 371 || y > 283) return 0xFF303A50;
    return 0xFF1C2436;
  });
  b[menu + "bg_menu_old.tga"] = Art(220, 188, [](int x, int y) -> uint32_t {
    if (x == 0 || x == 219 || y == 187) return 0xFF6E6A60;
    return 0xFFF0EADF;
  });
  for (const char* look : {"_normal", "_over", "_press"}) {
    b[menu + "bt_menu" + look + ".bmp"] = Block(70, 62, 0xFF2A3550, 0xFF8090C0);
    b[menu + "bt_menu_old" + look + ".bmp"] = Block(220, 9, 0xFF5A7AB0, 0xFF203050);
    b[menu + "bt_menu_old_close" + look + ".bmp"] = Block(220, 9, 0xFF7A8AB0, 0xFF203050);
  }
  // The minimap: a map picture of fields and roads, warps, members, memo points.
  b[kUi + "map\\prontera.bmp"] = Art(512, 512, [](int x, int y) -> uint32_t {
    // At 512 pixels for 400 cells, 300 cells take 300 * 512 / 400 = 384 rows. That leaves 128
    // free, 64 above and 64 below, so the map runs from row 64 to row 447. Other map sizes in
    // SceneStatusData would need other bounds here.
    if (y < 64 || y >= 448) return kKey;  // a 400 x 300 map fills the square's middle
    // The roads cover pixels 241 to 271 both ways and cross at the centre, which is where the
    // player's cell (200, 150) falls.
    if ((x > 240 && x < 272) || (y > 240 && y < 272)) return 0xFFC8B890;
    // Squares of 64 pixels in two greens, chosen by whether column plus row is odd, which makes
    // the map's scale easy to see.
    if ((x / 64 + y / 64) % 2) return 0xFF6AA05A;
    return 0xFF5C9450;
  });
  b[kUi + "minimap\\warp.bmp"] = Art(12, 12, [](int x, int y) -> uint32_t {
    const int dx = x - 6, dy = y - 6;
    return dx * dx + dy * dy <= 30 ? 0xFFE060E0 : kKey;
  });
  b[kUi + "minimap\\Party.bmp"] = Block(12, 12, 0xFF20C0F0, 0xFFFFFFFF);
  b[kUi + "minimap\\guild.bmp"] = Block(12, 12, 0xFF40E040, 0xFFFFFFFF);
  for (const char* look : {"_1", "_2", "_3"}) {
    b[kUi + "minimap\\memopoint" + look + ".bmp"] = Art(14, 14, [](int x, int y) -> uint32_t {
      // The yellow middle is tested first and the brown area around it second, so brown is left as
      // a rim: two rows on top and one pixel on the other sides.
      return (x > 2 && x < 11 && y > 1 && y < 12) ? 0xFFFFF070 : (x > 1 && x < 12 && y < 13 ? 0xFF806000 : kKey);
    });
    b[kUi + "minimap\\memo_ready" + look + ".bmp"] = Block(60, 18, 0xFFE0D8B0, 0xFF605830);
    b[kUi + "minimap\\boss" + look + ".bmp"] = Block(24, 24, 0xFF2020C0, 0xFFFFFFFF);
  }
  AddCrossCheckBoxArt(b);
  b[kUi + "Information\\shop.bmp"] = Block(12, 12, 0xFFF0A020, 0xFF603000);
  // The system box and the skin's colour chip (its body colour at 2, 2).
  for (const char* piece : {"lu", "mu", "ru", "lm", "rm", "ld", "md", "rd"}) {
    const std::string p = piece;
    // The name is captured by value, so the painter owns its copy and does not depend on the
    // loop's string. Corners meet two of the conditions: "lu" gets a rim on its top two rows and
    // its left two columns.
    b[kUi + "sysbox_" + p + ".bmp"] = Art(14, 14, [p](int x, int y) -> uint32_t {
      const bool rim = (p[1] == 'u' && y < 2) || (p[1] == 'd' && y > 11) || (p[0] == 'l' && x < 2) ||
                       (p[0] == 'r' && x > 11);
      return rim ? 0xFF4A5A7A : 0xFFE8E4DA;
    });
  }
  // The same colour as the inside of the system box pieces, so a body filled from the chip
  // continues the frame without a visible edge.
  b[kUi + "colorchip.bmp"] = Art(32, 8, [](int, int) -> uint32_t { return 0xFFE8E4DA; });
}

// The player's head for the minimap marker: a 16 x 17 face under dark hair
// (sprite) and an action whose second clip shows it.
struct SceneBytes {
  std::vector<uint8_t> data;
  // push_back returns nothing, so the comma operator supplies the object as the value of the
  // return.
  SceneBytes& U8(uint8_t v) { return data.push_back(v), *this; }
  SceneBytes& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  SceneBytes& I32(int32_t v) { return U16(uint16_t(uint32_t(v))).U16(uint16_t(uint32_t(v) >> 16)); }
  SceneBytes& Raw(const char* text) {
    data.insert(data.end(), text, text + std::strlen(text));
    return *this;
  }
};

// Registers the two resources under the names that SceneStatusData::PlayerHead returns; a change
// of name has to be made in both places.
void AddHeadArt(HarnessResources& r) {
  constexpr int kW = 16, kH = 17;
  SceneBytes s;
  s.Raw("SP").U16(0x101).U16(1).U16(kW).U16(kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Doubled coordinates centre the disc on the even width and the odd height alike. Pixel (0,
      // 8) gives 225 + 0, within 256, and belongs to the head; row 0 gives at least 256 + 1, so it
      // stays empty.
      const int dx = 2 * x - (kW - 1), dy = 2 * y - (kH - 1);
      uint8_t index = dx * dx + dy * dy <= kW * kW ? 2 : 0;
      // Later tests overwrite earlier ones: first the face, then hair over its top six rows and
      // down the sides to row 10, then the two eyes. Testing the index first keeps hair inside the
      // disc.
      if (index && (y < 6 || ((x < 3 || x > 12) && y < 11))) index = 1;
      if (y == 9 && (x == 5 || x == 10)) index = 3;
      s.U8(index);
    }
  // In index order: background, hair, skin, eyes.
  const uint8_t colours[4][3] = {{255, 0, 255}, {70, 40, 30}, {240, 200, 170}, {20, 20, 20}};
  for (int i = 0; i < 256; ++i) {
    const uint8_t* c = i < 4 ? colours[i] : colours[0];
    s.U8(c[0]).U8(c[1]).U8(c[2]).U8(0);
  }
  auto sprite = std::make_shared<CSprRes>();
  sprite->LoadFromMemory("head.spr", s.data.data(), s.data.size());
  r.sprites["head.spr"] = sprite;
  SceneBytes a;
  a.Raw("AC").U16(0x203).U16(1);
  for (int i = 0; i < 10; ++i) a.U8(0);
  a.I32(1);
  for (int i = 0; i < 8; ++i) a.I32(0);
  a.I32(2);
  // Two clips of 32 bytes each. The first carries index -1, which names no image; the second names
  // image 0, the head. 0x3F800000 is the bit pattern of 1.0f.
  for (int index : {-1, 0}) a.I32(0).I32(0).I32(index).I32(0).U8(255).U8(255).U8(255).U8(255).I32(0x3F800000).I32(0).I32(0);
  // This 0x203 stream has one more int32 after the motion's -1 than the 0x200 stream of the sprite
  // button scene, so the two builders can't be swapped without changing the version as well.
  a.I32(-1).I32(0);
  auto action = std::make_shared<CActRes>();
  action->LoadFromMemory("head.act", a.data.data(), a.data.size());
  r.actions["head.act"] = action;
}

// Supplies the answers the status windows ask for, on top of the fake's defaults. The values
// depend on each other: the map's size fits the picture, and the worn items have entries in
// ItemDescription.
class SceneStatusData : public ui::FakeStatusWindowData {
 public:
  std::string JobName(int32_t job) override { return job == 0 ? "Novice" : "Swordsman"; }
  std::string GuildName() override { return "Tirnavel Guild"; }
  int MapWidth() override { return 400; }
  int MapHeight() override { return 300; }
  std::string MapName() override { return "prontera"; }
  std::string MapDisplayName() override { return "Prontera"; }
  // The middle of the 400 x 300 map. In the picture that is 200 * 1.28 = 256 across and 64 + 150 *
  // 1.28 = 256 down.
  void PlayerCell(int* x, int* y) override { *x = 200, *y = 150; }
  std::string MemoFolder() override { return memoFolder; }
  ui::PlayerHeadArt PlayerHead() override { return {"head.act", "head.spr", ""}; }
  // The map name is ignored, so the same two warps and one shop come back for any map.
  std::vector<ui::TownMark> TownMarks(const std::string&) override {
    return {{8, "warp", 200, 290, "w"}, {8, "warp", 10, 150, "w"},
            {1, "Tool shop", 180, 120, kUi + "Information\\shop.bmp"}};
  }
  // An unknown id gets a default-made result. The second parameter strip relies on this: it asks
  // for "1301", which has no entry here.
  ui::ItemParams ItemDescription(const std::string& id) override {
    if (id == "1201") return {true, 30, 0, 2};
    if (id == "1101") return {true, 55, 0, 2};
    if (id == "2301") return {true, 0, 8, 16};
    return {};
  }
  // The numbers beside the ids agree with the last field of ItemDescription. Item "1101" also ends
  // in 2, so it shares that value with the worn "1201", at 55 against 30.
  std::vector<ui::WornItem> WornItems() override { return {{"1201", 2}, {"2301", 16}}; }
  // Public and changeable, because the minimap scene points it at the folder it writes.
  std::string memoFolder = "Memo";
};

// Puts in values that reach different cases: gauges partly filled (420 of 560 is 75 percent, 18 of
// 120 is 15), experience at 65.43 and 30 percent, and a sum of money long enough for digit
// grouping.
void FillStatus(CClientState& state) {
  state.SetCharName("Aster");
  auto& s = state.Status();
  s.baseLevel = 42, s.jobLevel = 7;
  s.baseExp = 6543, s.baseExpNext = 10000, s.jobExp = 120, s.jobExpNext = 400;
  s.hp = 420, s.hpMax = 560, s.sp = 18, s.spMax = 120;
  s.weight = 540, s.weightMax = 1000, s.money = 1234567;
  // Nine points cover a cost of 2 but not the 12 that the fourth stat asks for, so both cases are
  // present.
  s.statusPoints = 9;
  // The bonuses include positive, zero and negative ones, for each way of showing them.
  const int32_t stats[6] = {9, 7, 5, 103, 8, 1}, costs[6] = {2, 2, 2, 12, 2, 2}, bonus[6] = {2, 0, -1, 5, 0, 0};
  for (int i = 0; i < 6; ++i) s.stat[i] = stats[i], s.statCost[i] = costs[i], s.statBonus[i] = bonus[i];
  const int32_t derived[14] = {30, 4, 12, 10, 5, 2, 3, 1, 40, 22, 1, 6, 1500, 0};
  for (int i = 0; i < 14; ++i) s.combatValues[i] = derived[i];
  // Parameters 219 to 224 become 1 to 6. The costs use integer halving and come out as 1, 1, 2, 0,
  // 3, 3, with the fourth set to 0 on purpose by the condition.
  for (int i = 0; i < 6; ++i) s.statusParams[219 + i] = 1 + i, s.extStatCost[i] = i == 3 ? 0 : 1 + i / 2;
  s.statusParams[225] = 11, s.statusParams[226] = 12, s.statusParams[227] = -3, s.statusParams[228] = 4;
  s.statusParams[229] = 5, s.statusParams[230] = 6, s.statusParams[231] = 2;
  s.traitBonus[0] = 2;
}

}  // namespace

void StatusWindows(UiHarness& h) {
  h.BuiltInMessages();
  AddStatusArt(h.Resources());
  FillStatus(h.State());
  UIWindowMgr& m = h.Mgr();
  // Whether the menu bar is open is set on the data object, so the folded bar needs one of its own
  // to leave the open bar alone. Being static, the objects outlive this function, which returns
  // while the manager still has the windows.
  static SceneStatusData data, compactData, foldedData;
  foldedData.SetMenuBarOpen(false);

  auto* status = Place(m, new UIStatusWnd(data), 10, 10, 280, 141);
  status->SendMsg(nullptr, WindowMsg::Command, UIStatusWnd::kExpand);  // collapsed (the window starts expanded)
  status->SendMsg(nullptr, WindowMsg::Command, UIStatusWnd::kExpand);  // expanded again: 241 high
  status->SendMsg(nullptr, WindowMsg::PlaceButtons);

  auto* strip = Place(m, new UIItemParamChangeDisplayWnd(data), 10, 260, 280, 34);
  // The id travels as an address inside an integer argument. A string literal lives as long as the
  // program, so the address stays valid whenever the message is handled.
  strip->SendMsg(nullptr, WindowMsg::CompareItem, reinterpret_cast<intptr_t>("1101"), 0);
  auto* strip2 = Place(m, new UIItemParamChangeDisplayWnd(data), 10, 300, 280, 34);
  strip2->SendMsg(nullptr, WindowMsg::CompareItem, reinterpret_cast<intptr_t>("1301"), 0);

  auto* info = Place(m, new UIBasicInfoWnd(data), 310, 10, 220, 134);
  info->SendMsg(nullptr, WindowMsg::Resize);
  // Starts at y = 144, directly under the full information panel, which covers 10 + 134.
  auto* bar = Place(m, new UIMenuIconWnd(data), 310, 144, 374, 286);
  bar->SendMsg(nullptr, WindowMsg::Command, UIMenuIconWnd::kBadge, 187, 1);
  // Sets the position once more after the badge command, so the place in the picture doesn't
  // depend on what handling that command does to the window.
  bar->Move(310, 144);

  auto* compact = Place(m, new UIBasicInfoWnd(compactData), 560, 10, 220, 134);
  compact->SendMsg(nullptr, WindowMsg::Command, UIBasicInfoWnd::kToggle);
  auto* folded = Place(m, new UIMenuIconWnd(foldedData), 560, 65, 374, 286);
  folded->SendMsg(nullptr, WindowMsg::Command, UIMenuIconWnd::kBadge, 189, 1);
  folded->Move(560, 65);

  auto* gauge = new UIPlayerHpSpGage();
  m.Adopt(gauge);
  gauge->Create(62, 22);
  // The sources are functions that read the state at each call, so the gauge follows later
  // changes. They hold the harness by reference, so it must outlive the gauge.
  gauge->SetHpSource([&h] { return int64_t{h.State().Status().hp}; }, [&h] { return int64_t{h.State().Status().hpMax}; });
  gauge->SetSpSource([&h] { return int64_t{h.State().Status().sp}; }, [&h] { return int64_t{h.State().Status().spMax}; });
  gauge->Move(400, 420);
  m.AddWindow(gauge);

  auto* exp = Place(m, new UIExpBar(data), 10, 570, 1004, 15);
  exp->SendMsg(nullptr, WindowMsg::Refresh);
  h.Frames(3);
}

void StatusEdition(UiHarness& h) {
  h.BuiltInMessages();
  AddStatusArt(h.Resources());
  FillStatus(h.State());
  // Has to come after FillStatus, which sets 420. 90 of 560 is about 16 percent.
  h.State().Status().hp = 90;  // low: the damage picture with its cap
  // Switched on before any window is made, so that the windows find the edition look from their
  // construction on.
  h.State().Options().saved.newUiDakk = 1;
  UIWindowMgr& m = h.Mgr();
  static SceneStatusData data, foldedData;
  auto* info = Place(m, new UIBasicInfoWnd(data), 0, 0, 237, 63);
  info->SendMsg(nullptr, WindowMsg::Resize);
  auto* bar = Place(m, new UIMenuIconWnd(data), 0, 0, 374, 286);
  bar->SendMsg(nullptr, WindowMsg::Refresh);  // the edition bar places itself at the screen's bottom-right corner
  bar->SendMsg(nullptr, WindowMsg::Command, UIMenuIconWnd::kBadge, 471, 1);
  foldedData.SetMenuBarOpen(false);
  auto* folded = Place(m, new UIMenuIconWnd(foldedData), 0, 0, 374, 286);
  folded->SendMsg(nullptr, WindowMsg::Command, UIMenuIconWnd::kBadge, 187, 1);
  // Moved last, since the edition bar places itself and would otherwise not stay at a chosen spot.
  folded->Move(20, 180);
  auto* exp = Place(m, new UIExpBar(data), 10, 100, 1004, 15);
  exp->SendMsg(nullptr, WindowMsg::Refresh);
  h.Frames(3);
}

namespace {

// Both minimap scenes run through here and differ only in the edition option, so their pictures
// can be compared mark by mark.
void MinimapScene(UiHarness& h, bool edition) {
  if (edition) h.State().Options().saved.newUiDakk = 1;
  h.BuiltInMessages();
  AddStatusArt(h.Resources());
  AddHeadArt(h.Resources());
  UIWindowMgr& m = h.Mgr();
  static SceneStatusData data;
  // A memo file of the map, written where the scene runs.
  data.memoFolder = "/tmp/uiscene-memo";
  // The folder must be there before the file is written into it.
  platform::MakeDirectory(data.memoFolder);
  // One memo per line: x, y and text, separated by tabs and ended by CR LF. The comma in the
  // second text is part of the text.
  const std::string memos = "120\t200\tmeet here\r\n300\t380\tshop, cheap potions\r\n";
  // The file name is built around the map name that MapName returns, so the two have to change
  // together.
  platform::WriteFileAtomic(data.memoFolder + "/$$prontera.txt", memos.data(), memos.size());
  auto* minimap = Place(m, new UIMiniMapWnd(data), 10, 10, 516, 559);
  // The count of a group is sent before its marks. Group 0 announces two and fills places 0 and 1,
  // group 1 announces one and fills place 0; the last two numbers are the cell.
  minimap->SendMsg(nullptr, WindowMsg::MapMarkCount, 0, 2);
  minimap->SendMsg(nullptr, WindowMsg::MapMark, 0, 0, 230, 160);
  minimap->SendMsg(nullptr, WindowMsg::MapMark, 0, 1, 120, 60);
  minimap->SendMsg(nullptr, WindowMsg::MapMarkCount, 1, 1);
  minimap->SendMsg(nullptr, WindowMsg::MapMark, 1, 0, 300, 220);
  minimap->SendMsg(nullptr, WindowMsg::MapBoss, 340, 80);
  h.Frames(3);
}

}  // namespace

void Minimap(UiHarness& h) { MinimapScene(h, false); }

// The same minimap in the edition look: larger memo points and the marks of
// the edition's own folder.
void MinimapEdition(UiHarness& h) { MinimapScene(h, true); }

}  // namespace uiharness
