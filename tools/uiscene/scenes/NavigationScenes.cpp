// The navigation windows: the help with the commands and search keywords in
// its text viewer; the private airship window twice, once with a flight
// possible (items and pass offered) and once refused (the reason as notice,
// the payments greyed); the navigation window's search page, route page and
// compact view over a small navigation world; the search page's pictures of
// a selected NPC or monster (dressed figures with and without their palettes,
// an NPC of job 0 and a monster in their own sprites).
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <memory>
#include <string>
#include <tuple>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "navigation/NaviMgr.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "navigation/UINavigationV4Wnd.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/navigation/UIListBox_NaviSearch.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/navigation/PrivateAirshipData.h"
#include "ui/navigation/UINavigationHelpWnd.h"
#include "ui/navigation/UINavigationRuideWnd.h"
#include "ui/navigation/UIPrivateAirplaneWnd.h"
#include "ui/pets/UIMonsterDisplayWnd.h"
#include "fakes/navigation/NaviHostFakes.h"

namespace uiharness {

// Navigation and airship windows run here on a tiny made-up world, with hosts and data classes
// answering what the client would. A scene registers its bitmaps and sprites by resource name,
// builds its managers or data, places the windows and then works them through text, commands and
// clicks before drawing two frames. Windows reach their managers through getter functions, and
// hosts, managers and airship data are static because they are used after the scene function
// returns. Figures are written as sprite, action and palette bytes in memory and go through the
// ordinary resource loaders.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// The map names come in three forms: the current map ends in .rsw, the selected one has no ending,
// and the two map tests compare against .gat names. A selected map passes only if its .gat form is
// izlude.gat, so izlude can be flown to and geffen cannot. The send methods do nothing, so no
// answer comes back by itself.
class SceneAirshipData : public PrivateAirshipData {
 public:
  std::vector<int32_t> NeedItems() override { return {6909, 6910}; }
  PrivateAirshipPass Pass() override { return {6911, 1, 7200}; }
  bool IsStartableMap(const std::string& gat) override { return gat == "prontera.gat"; }
  bool IsEndableMap(const std::string& gat) override { return gat == "izlude.gat"; }
  // Any id other than the two needed items gets the name Pass, which covers the pass item 6911.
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
  // The same size as the window in PrivateAirshipScene. The tests run from the border inwards:
  // rows 1 to 17 are the title strip, 18 to 75 the body and 76 to 108 the lighter foot.
  b[folder + "bg_pay.bmp"] = Art(208, 110, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 207 || y == 109) return 0xFF6E6A60;
    if (y < 18) return 0xFF8CA8D0;
    if (y >= 76) return 0xFFFFFFF4;
    return 0xFFF0EDE6;
  });
  const uint32_t fills[] = {0xFFE8D890, 0xFFB8D8F0, 0xFFD8C8F0};
  // The file names count from 1, so i = 0 paints btn_Pay1. The disabled look is the same grey for
  // all three buttons.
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
class SceneNaviHost : public FakeNaviHost {
 public:
  // In a game folder the navigation's texts are the folder's own messages.
  std::string Msg(int number) override { return messages ? messages->MsgText(number) : std::string(); }
  // From here on the host claims a running game with every cell walkable and every map loaded, so
  // guidance works without map files.
  bool HasGameMode() override { return true; }
  std::string CurrentMapName() override { return "prontera"; }
  bool PlayerCell(int32_t& x, int32_t& y) override {
    x = 150, y = 150;
    return true;
  }
  bool BindCurrentMapCells() override { return true; }
  bool LoadMapCells(const std::string&) override { return true; }
  bool IsWalkable(int32_t, int32_t) override { return true; }
  // Each turn moves one cell on both axes until one of them matches, then straight on. From (170,
  // 375) to (380, 200) that is 175 diagonal and 35 straight steps, 210 in all. The start cell is
  // not added, the target is the last step, and equal cells add nothing. Steps are appended to
  // whatever the vector holds.
  bool FindPath(int32_t fx, int32_t fy, int32_t tx, int32_t ty, std::vector<NaviStep>& steps) override {
    while (fx != tx || fy != ty) {
      if (fx != tx) fx += fx < tx ? 1 : -1;
      if (fy != ty) fy += fy < ty ? 1 : -1;
      steps.push_back({fx, fy, 0});
    }
    return true;
  }
  // Null outside a game folder, and Msg then gives empty texts. The host is static, so each scene
  // sets this anew; otherwise it would keep pointing at the window manager of an earlier run.
  const UIWindowMgr* messages = nullptr;
};

// Three maps joined one way: prontera to the field by the south link, the field to izlude by the
// east link. The Kafra stands in prontera and in izlude, which gives a search two places to offer.
// The maps belong to the manager, and the raw pointers used here and inside the links point into
// it.
void BuildSceneWorld(CNaviMgr& navi) {
  navi.AddMap(std::make_unique<CNavi_Map>(0, "prontera", "Prontera", 312, 392, 5001));
  navi.AddMap(std::make_unique<CNavi_Map>(1, "prt_fild08", "Prontera Field", 400, 400, 5001));
  navi.AddMap(std::make_unique<CNavi_Map>(2, "izlude", "Izlude", 260, 260, 5001));
  CNavi_Map* town = navi.Maps()[0].get();
  CNavi_Map* field = navi.Maps()[1].get();
  CNavi_Map* port = navi.Maps()[2].get();
  auto link = [](CNavi_Map* from, const char* name, int x, int y, CNavi_Map* to, int dx, int dy) {
    auto made = std::make_unique<CNavi_Link>(kNaviTypeWarp, 0, name, nullptr, x, y, from, to, dx, dy);
    // The id is taken before the link is added, so the first link of each map gets 1.
    made->SetID(static_cast<int32_t>(from->GetLinkCount()) + 1);
    // The raw pointer has to be saved before the move, which empties made. It stays valid because
    // the map keeps the link.
    CNavi_Link* kept = made.get();
    from->AddLink(std::move(made));
    return kept;
  };
  CNavi_Link* south = link(town, "prontera south", 150, 30, field, 170, 375);
  CNavi_Link* east = link(field, "prt_fild08 east", 380, 200, port, 20, 130);
  // 210 equals the number of steps FindPath makes from the landing cell (170, 375) to the east
  // link at (380, 200).
  south->AddExit({east, 210});
  navi.ResetLinkDepths();
  town->AddNpc(std::make_unique<CNavi_Object>(100, 55, "Kafra Employee", nullptr, 146, 89, town));
  auto kafra = std::make_unique<CNavi_Object>(100, 55, "Kafra Employee", nullptr, 134, 88, port);
  // This edge joins the izlude Kafra to the link that arrives there; without it the route over the
  // two links would not be described up to the NPC.
  kafra->AddEdge({east, 120});
  port->AddNpc(std::move(kafra));
  port->AddNpc(std::make_unique<CNavi_Object>(100, 56, "Airship Guide", nullptr, 200, 50, port));
  const struct {
    const char* name;
    int amount;
  } monsters[] = {{"Poring", 120}, {"Lunatic", 60}, {"Fabre", 25}, {"Pupa", 8}};
  // The amount goes in the upper 16 bits and 1 in the lower: 120 gives 120 * 65536 + 1 = 7864321.
  // The shift binds tighter than the or, so no brackets are needed.
  for (const auto& mob : monsters)
    field->AddMonster(std::make_unique<CNavi_Object>(300, mob.amount << 16 | 1, mob.name, mob.name, 3, 0, field));
}

void AddNavigationArt(decltype(HarnessResources::bitmaps)& b) {
  const std::string n3 = kUi + "navigation_interface3\\";
  const std::string air = kUi + "private_airplane\\";
  // Adds the three states of one button under its stem. Buttons whose files are named differently,
  // such as bt_back, are added by hand below.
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
  // This button also has a file ending in _out, beside the _normal one that looks has just made.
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
      // Leaves a bar 7 wide and 8 high (x 1 to 7, y 3 to 10) inside the magenta.
      return (y > 2 && y < 11 && x > 0 && x < 8) ? c : 0xFFFF00FF;
    });
  // A map pin: a disc of radius 6 around (8, 7) and a tail below it. The tail's half width is (21
  // - y) / 3 in whole numbers, 4 at y = 8, 2 at y = 14 and 0 from y = 19, so it ends in a point.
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
      // The roads are tested first and so lie over the 16-pixel chequer; each is five pixels wide,
      // 61 to 65.
      if ((x > 60 && x < 66) || (y > 60 && y < 66)) return 0xFFD8C8A0;
      return ((x / 16 + y / 16) % 2) ? 0xFF70A060 : 0xFF80B070;
    });
}

}  // namespace

void NavigationWindowScene(UiHarness& h) {
  h.BuiltInMessages();
  AddFrameArt(h.Resources());
  AddCrossCheckBoxArt(h.Resources().bitmaps);
  AddNavigationArt(h.Resources().bitmaps);
  static SceneNaviHost host;
  // Message texts are used only when the harness runs in a game world; otherwise the host answers
  // with empty strings.
  host.messages = h.InWorld() ? &h.Mgr() : nullptr;
  // Made anew on every run: the windows read them while the harness lives.
  static std::unique_ptr<CNaviMgr> searchMgr, routeMgr, compactMgr;
  searchMgr = std::make_unique<CNaviMgr>(&host);
  routeMgr = std::make_unique<CNaviMgr>(&host);
  compactMgr = std::make_unique<CNaviMgr>(&host);
  // One manager for each window, because the page, the hidden flag and the compact flag are kept
  // in the manager. With a shared one the three windows would all show the same view.
  CNaviMgr& search = *searchMgr;
  CNaviMgr& route = *routeMgr;
  CNaviMgr& compact = *compactMgr;
  for (CNaviMgr* navi : {&search, &route, &compact}) BuildSceneWorld(*navi);

  // The search page: "Kafra" found on two maps, the izlude one chosen.
  auto* w1 = Place(h.Mgr(), new UINavigationV4Wnd([] { return searchMgr.get(); }), 10, 10, 272, 338);
  w1->SearchField()->SetText("Kafra");
  // The command runs the search on the text just set, so the order matters: text, command, a
  // result, then one of its entries.
  w1->SendMsg(nullptr, WindowMsg::DefaultCommand);
  w1->ResultList()->OnLBtnDown(5, 3);
  // y = 19 is three pixels into the second 16-pixel row, the izlude entry.
  w1->EntryList()->OnLBtnDown(5, 16 + 3);

  // The route page: a guidance to the izlude Kafra over two links.
  for (CNaviMgr* navi : {&route, &compact}) {
    // (134, 88) is the cell BuildSceneWorld gives the izlude Kafra; move both together.
    navi->StartNavigation({"izlude", 2, 0, 1, 134, 88, 0});
    navi->SetState(2);
    navi->windowPage = 1;
    navi->windowHidden = false;
  }
  auto* w2 = Place(h.Mgr(), new UINavigationV4Wnd([] { return routeMgr.get(); }), 292, 10, 272, 338);
  // The page was set straight in the manager, past the window, so the window is told to lay itself
  // out again.
  w2->Relayout();

  // The compact view of the same guidance.
  compact.compactWindow = true;
  auto* w3 = Place(h.Mgr(), new UINavigationV4Wnd([] { return compactMgr.get(); }), 574, 10, 272, 338);
  w3->Relayout();
  h.Frame();
  h.Frame();
}

namespace {

// Sprite files for the figure scene: one indexed image and one action of one
// motion with an anchor point (version 0x203).
struct FileBytes {
  // The bytes of a file being built. The writers return the object itself, so a record can be
  // written as one chain in file order.
  std::vector<uint8_t> data;
  FileBytes& Raw(const char* text) {
    // The length comes from strlen, so the closing zero is not written: "SP" adds two bytes.
    data.insert(data.end(), text, text + std::strlen(text));
    return *this;
  }
  FileBytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  // Low byte first: 0x203 is written as 03 02.
  FileBytes& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  // The value is made unsigned before the shift, so negative numbers keep their bit pattern: -13
  // becomes F3 FF FF FF.
  FileBytes& I32(int32_t v) { return U16(uint16_t(uint32_t(v))).U16(uint16_t(uint32_t(v) >> 16)); }
  FileBytes& F32(float v) {
    uint32_t bits;
    // Copies the float's bits unchanged; 1.0f is then written as 00 00 80 3F.
    std::memcpy(&bits, &v, 4);
    return I32(int32_t(bits));
  }
};

using Rgb = std::array<uint8_t, 3>;

// Builds a sprite file from a function that gives the colour index of each pixel: a 10-byte head,
// one byte per pixel row by row, then 256 colours of four bytes. The 26 by 46 body makes 10 + 1196
// + 1024 = 2230 bytes. Indices must fit in a byte.
std::shared_ptr<CSprRes> FigureSprite(int w, int h, const std::function<int(int, int)>& index,
                                      const std::vector<Rgb>& colours) {
  FileBytes b;
  b.Raw("SP").U16(0x101).U16(1).U16(uint16_t(w)).U16(uint16_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.U8(uint8_t(index(x, y)));
  for (int i = 0; i < 256; ++i) {
    // Indices without a colour of their own turn magenta, the same colour the lists here give to
    // index 0.
    const Rgb c = i < int(colours.size()) ? colours[size_t(i)] : Rgb{255, 0, 255};
    b.U8(c[0]).U8(c[1]).U8(c[2]).U8(0);
  }
  auto spr = std::make_shared<CSprRes>();
  spr->LoadFromMemory("figure.spr", b.data.data(), b.data.size());
  return spr;
}

// The image's top-left corner (x, y) from the feet; the anchor point.
std::shared_ptr<CActRes> FigureAction(int x, int y, int anchorX, int anchorY) {
  FileBytes b;
  // The field order and sizes are those of version 0x203, and the loader reads by position. A
  // field added or dropped shifts everything after it.
  b.Raw("AC").U16(0x203).U16(1);
  for (int i = 0; i < 10; ++i) b.U8(0);
  b.I32(1);
  for (int i = 0; i < 8; ++i) b.I32(0);
  // One clip: its place, image 0, no mirroring, full white tint, scale 1, no turn.
  b.I32(1).I32(x).I32(y).I32(0).I32(0).U8(255).U8(255).U8(255).U8(255).F32(1.0f).I32(0).I32(0);
  // No event (-1), then a single anchor point.
  b.I32(-1).I32(1).I32(0).I32(anchorX).I32(anchorY).I32(0);
  auto act = std::make_shared<CActRes>();
  act->LoadFromMemory("figure.act", b.data.data(), b.data.size());
  return act;
}

std::shared_ptr<CPaletteRes> FigurePalette(const std::vector<Rgb>& colours) {
  // 256 entries of four bytes. Entries not listed stay 0, unlike in FigureSprite, where they are
  // magenta. At most 256 colours fit.
  std::vector<uint8_t> entries(1024, 0);
  for (size_t i = 0; i < colours.size(); ++i)
    for (size_t c = 0; c < 3; ++c) entries[i * 4 + c] = colours[i][c];
  auto palette = std::make_shared<CPaletteRes>();
  palette->LoadFromMemory(entries.data(), entries.size());
  return palette;
}

// A body (index 1 trousers, 2 tunic, 3 skin, 4 shoes), a head (1 hair, 2
// skin, 3 eyes), a hat, the palettes of the body and the hair, an NPC's own
// sprite (a guide in a long coat) and a monster's (a round jelly).
void AddFigureArt(HarnessResources& r) {
  const std::vector<Rgb> cloth = {{255, 0, 255}, {60, 50, 40}, {70, 110, 200}, {240, 200, 170}, {40, 30, 30}};
  r.sprites["body.spr"] = FigureSprite(26, 46, [](int x, int y) {
    // Zero is the empty ground. The tests go from the outside in, so the hands are decided before
    // the sleeves and the sleeves before the tunic.
    if (y < 5) return (x >= 10 && x < 16) ? 3 : 0;                  // neck
    if (y < 28) {
      if (x < 3 || x >= 23) return y < 22 ? 3 : 0;                  // hands
      if (x < 5 || x >= 21) return y < 24 ? 2 : 0;                  // sleeves
      return (y == 27 || x == 12 || x == 13) ? 1 : 2;               // tunic
    }
    if ((x >= 6 && x < 12) || (x >= 14 && x < 20)) return y >= 42 ? 4 : 1;  // legs, shoes
    return 0;
  }, cloth);
  // Half the width to the left and the full height up puts the feet at the origin. The anchor at
  // -45 carries the head: with its own anchor at 0 its image spans -65 to -43 and overlaps the top
  // of the body by three rows.
  r.actions["body.act"] = FigureAction(-13, -46, 0, -45);
  r.sprites["head.spr"] = FigureSprite(22, 22, [](int x, int y) {
    // Doubled coordinates put the centre between the middle pixels of an even width. The eyes at x
    // = 7 and 14 become -7 and 7, so they sit evenly.
    const int dx = x * 2 - 21, dy = y * 2 - 21;
    if (dx * dx + dy * dy > 440) return 0;
    if (y < 8 || ((x < 4 || x > 17) && y < 17)) return 1;
    if (y == 12 && (x == 7 || x == 14)) return 3;
    return 2;
  }, {{255, 0, 255}, {90, 60, 30}, {240, 200, 170}, {20, 20, 20}});
  r.actions["head.act"] = FigureAction(-11, -20, 0, 0);
  r.sprites["hat.spr"] = FigureSprite(30, 11, [](int x, int y) {
    if (y >= 8) return 1;                                            // brim
    return (x >= 7 && x < 23) ? (y == 6 ? 2 : 1) : 0;               // crown, band
  }, {{255, 0, 255}, {150, 60, 40}, {240, 210, 60}});
  r.actions["hat.act"] = FigureAction(-15, -24, 0, 0);
  // The sprite's own skin and shoe colours are repeated, so the dye changes only the trousers and
  // the tunic. NpcFigureLayers builds this file name from the look.
  r.palettes["cloth_1.pal"] =
      FigurePalette({{255, 0, 255}, {30, 40, 30}, {60, 150, 80}, {240, 200, 170}, {40, 30, 30}});
  r.palettes["hair_1.pal"] = FigurePalette({{255, 0, 255}, {220, 190, 70}, {240, 200, 170}, {20, 20, 20}});
  r.sprites["npc\\guide.spr"] = FigureSprite(28, 60, [](int x, int y) {
    const int dx = x * 2 - 27, dy = y * 2 - 19;
    if (y < 20) return dx * dx + dy * dy <= 300 ? (y < 7 ? 1 : (y == 10 && (x == 10 || x == 17)) ? 4 : 3) : 0;
    // The half width grows from 6 at y = 20 to 13 at y = 59, so the coat is 12 pixels wide at the
    // top and 26 at the hem.
    const int half = 6 + (y - 20) / 5;                               // a widening coat
    if (std::abs(x * 2 - 27) > half * 2) return 0;
    return (x == 13 || x == 14) ? 1 : 2;
  }, {{255, 0, 255}, {40, 30, 60}, {150, 40, 60}, {240, 200, 170}, {20, 20, 20}});
  r.actions["npc\\guide.act"] = FigureAction(-14, -60, 0, 0);
  r.sprites["몬스터\\poring.spr"] = FigureSprite(34, 28, [](int x, int y) {
    const int dx = x * 2 - 33, dy = y * 2 - 35;
    // An ellipse centred at y = 17.5 that would reach below the image. The last row cuts it while
    // it is still 26 pixels wide, so the jelly sits flat on the ground.
    if (dx * dx * 3 + dy * dy * 4 > 3400) return 0;
    if (y == 14 && (x == 11 || x == 22)) return 3;
    return (x > 8 && x < 13 && y > 6 && y < 10) ? 2 : 1;
  }, {{255, 0, 255}, {240, 140, 170}, {255, 230, 240}, {40, 20, 20}});
  r.actions["몬스터\\poring.act"] = FigureAction(-17, -28, 0, 0);
}

// The scene's client: a dressed NPC's layers from its appearance (body by sex,
// head, one hat, the palettes when above 0), the job names and the sprite
// files of the scene.
class FigureSceneHost : public SceneNaviHost {
 public:
  std::vector<NaviFigureLayer> NpcFigureLayers(const std::array<int32_t, 9>& look) override {
    // An empty list means no dressed figure; the picture then has to come from the NPC's or
    // monster's own sprite, found through JobName and ResourceExists.
    if (look[0] == 0) return {};
    NaviFigureLayer body{"body.act", "body.spr", true, false, {}};
    // Only cloth_1 and hair_1 are registered, so a look may use 0 (no palette) or 1 here and in
    // look[4].
    if (look[2] > 0) body.palette = "cloth_" + std::to_string(look[2]) + ".pal";
    NaviFigureLayer head{"head.act", "head.spr", false, true, {}};
    if (look[4] > 0) head.palette = "hair_" + std::to_string(look[4]) + ".pal";
    std::vector<NaviFigureLayer> layers{body, head};
    // Any number above 0 gives the same hat; the 10 used below does not pick a special one.
    if (look[6] > 0) layers.push_back({"hat.act", "hat.spr", false, true, {}});
    return layers;
  }
  // 56 is the airship guide's number and 1 the lower half of the monsters' packed number. The
  // Kafra's 55 gets an empty name, as she is drawn from layers.
  std::string JobName(int32_t job) override { return job == 56 ? "guide" : job == 1 ? "poring" : std::string(); }
  bool ResourceExists(const std::string& name) override {
    static const std::set<std::string> files = {"npc\\guide.spr", "npc\\guide.act", "몬스터\\poring.spr",
                                                "몬스터\\poring.act"};
    return files.count(name) != 0;
  }
};

}  // namespace

// The figures' art for other scenes (the NPC guide's picture among them).
void AddNavigationFigureArt(HarnessResources& r) { AddFigureArt(r); }

// The body and the head for the skill tree's picture of the player: action
// 23 of 24, three motions; the head's image is its motions' second clip.
void AddSkillTreeFigureArt(HarnessResources& r) {
  // Must come first: the sprites shared at the end of this function are taken from the entries it
  // makes.
  AddFigureArt(r);
  auto action = [](bool head) {
    FileBytes b;
    b.Raw("AC").U16(0x203).U16(24);
    for (int i = 0; i < 10; ++i) b.U8(0);
    for (int a = 0; a < 24; ++a) {
      // Actions 0 to 22 each hold one motion without clips. They only fill the places before
      // action 23, since actions are found by counting.
      const int motions = a == 23 ? 3 : 1;
      b.I32(motions);
      for (int m = 0; m < motions; ++m) {
        for (int i = 0; i < 8; ++i) b.I32(0);
        auto clip = [&b](int x, int y, int image) {
          b.I32(x).I32(y).I32(image).I32(0).U8(255).U8(255).U8(255).U8(255).F32(1.0f).I32(0).I32(0);
        };
        if (a != 23) {
          b.I32(0);
        } else if (head) {
          b.I32(2);
          // An empty first clip (image -1), so that the head's picture is the second one.
          clip(0, 0, -1);
          clip(-11, -20 - (m == 1 ? 1 : 0), 0);  // a nod in the middle motion
        } else {
          b.I32(1);
          clip(-13, -46, 0);
        }
        // The body's anchor is at -45 and the head's at 0, as in AddFigureArt, so the two join in
        // the same way.
        b.I32(-1).I32(1).I32(0).I32(0).I32(head ? 0 : -45).I32(0);
      }
    }
    auto act = std::make_shared<CActRes>();
    act->LoadFromMemory("figure.act", b.data.data(), b.data.size());
    return act;
  };
  r.actions["skilltree\\body.act"] = action(false);
  r.actions["skilltree\\head.act"] = action(true);
  r.sprites["skilltree\\body.spr"] = r.sprites["body.spr"];
  r.sprites["skilltree\\head.spr"] = r.sprites["head.spr"];
}

void NavigationFigureScene(UiHarness& h) {
  h.BuiltInMessages();
  AddFrameArt(h.Resources());
  AddCrossCheckBoxArt(h.Resources().bitmaps);
  AddNavigationArt(h.Resources().bitmaps);
  AddFigureArt(h.Resources());
  h.Resources().bitmaps[kUi + "Anibackground.bmp"] = Art(116, 116, [](int x, int y) -> uint32_t {
    // dy is tripled, which flattens the circle to an ellipse 56 pixels to each side and about 18
    // up and down.
    const int dx = x - 58, dy = (y - 58) * 3;
    return dx * dx + dy * dy <= 56 * 56 ? 0xFFC8D8C0 : 0xFFFF00FF;  // a patch of grass under the feet
  });
  static FigureSceneHost host;
  host.messages = h.InWorld() ? &h.Mgr() : nullptr;
  static std::unique_ptr<CNaviMgr> managers[4];
  // Plain and dyed Kafras (the izlude one is chosen), the airship guide of
  // job 0 and a Poring.
  const struct {
    const char* search;
    int entry;
    std::array<int32_t, 9> look;
  } pages[] = {{"Kafra", 1, {4, 0, 0, 1, 0, 0, 0, 0, 0}},
               {"Kafra", 1, {4, 0, 1, 1, 1, 0, 10, 0, 0}},
               {"Airship", 0, {}},
               {"Poring", 1, {}}};
  // Each page has its own manager, because the appearance is written to every NPC of its world. It
  // is set before the search so that the chosen entry already has its look.
  for (int i = 0; i < 4; ++i) {
    managers[i] = std::make_unique<CNaviMgr>(&host);
    BuildSceneWorld(*managers[i]);
    for (const auto& map : managers[i]->Maps())
      for (const auto& npc : map->Npcs()) npc->appearance = pages[i].look;
    // The getter captures i by value, since the loop variable is gone when the window calls it
    // later. The windows stand 282 apart: 272 wide with a gap of 10.
    auto* w = Place(h.Mgr(), new UINavigationV4Wnd([i] { return managers[i].get(); }), 10 + 282 * i, 10, 272, 338);
    w->SearchField()->SetText(pages[i].search);
    w->SendMsg(nullptr, WindowMsg::DefaultCommand);
    w->ResultList()->OnLBtnDown(5, 3);
    w->EntryList()->OnLBtnDown(5, 16 * pages[i].entry + 3);
  }
  h.Frame();
  h.Frame();
}

// The monster picture window (201) of a text link: the guide's figure centred
// in the picture's box, and a figure taller and wider than the box cut to it
// from the window's top left corner.
void MonsterPictureScene(UiHarness& h) {
  h.BuiltInMessages();
  AddFrameArt(h.Resources());
  AddFigureArt(h.Resources());
  // 90 by 160 pixels, so it is taller than the 100 by 150 window that shows it.
  h.Resources().sprites["npc\\tall.spr"] = FigureSprite(90, 160, [](int x, int y) {
    return (x / 10 + y / 10) % 2 == 0 ? 1 : 2;  // a chequered board past the box's edges
  }, {{255, 0, 255}, {60, 90, 160}, {220, 230, 240}});
  h.Resources().actions["npc\\tall.act"] = FigureAction(-45, -160, 0, 0);
  const struct {
    const char* name;
    int x;
  } kPictures[] = {{"guide", 10}, {"tall", 120}};
  for (const auto& p : kPictures) {
    auto* w = new UIMonsterDisplayWnd;
    h.Mgr().Adopt(w);
    w->Create(100, 150);
    w->Move(p.x, 10);
    h.Mgr().AddWindow(w);
    // The name goes as a bare pointer to a string literal, which outlives the message.
    w->SendMsg(nullptr, WindowMsg::ShowIllustration, reinterpret_cast<intptr_t>(p.name), 1);
  }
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
  // The file names must be spelled as they stand, since the window looks its icons up by name.
  for (const auto& icon : icons)
    b[folder + icon.name] = Art(9, 14, [c = icon.colour](int x, int y) -> uint32_t {
      return (y > 2 && y < 11 && x > 0 && x < 8) ? c : 0xFFFF00FF;
    });
  // The window takes its rows from a function, so a fixed list is enough and no navigation manager
  // is needed. The first number of each row goes from 100 for the start over 200 for the stops
  // between to 300 for the target.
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
  // Three data objects, since each window keeps a reference to its own and they differ in the
  // selected map.
  static SceneAirshipData open, refused, answered;
  open.selected = "izlude";
  refused.selected = "geffen";
  answered.selected = "izlude";
  for (auto [data, x, y] : {std::tuple{&open, 10, 10}, std::tuple{&refused, 230, 10}, std::tuple{&answered, 10, 130}}) {
    auto* w = Place(h.Mgr(), new UIPrivateAirplaneWnd(*data), x, y, 208, 110);
    // The selected map must be set by now, because this message makes the window test whether the
    // flight is possible.
    w->SendMsg(nullptr, WindowMsg::Recheck, UIPrivateAirplaneWnd::kRecheck);
    // The map server's answer to a flight paid with too few items.
    static const std::string kShort = "아이템이 부족합니다.";
    // The same message carries either the kRecheck constant or the address of a std::string with
    // the answer. The string is static so that its address stays valid. It is sent after the
    // recheck, so the answer is the last thing the window hears.
    if (data == &answered) w->SendMsg(nullptr, WindowMsg::Recheck, reinterpret_cast<intptr_t>(kShort.c_str()));
  }
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
