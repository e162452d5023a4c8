// The world map over a small fixture world read from a world-view script: two
// field regions (one labelled with its monsters), a dungeon with its label box
// and entrance, a search result, the route of a guidance, the party's faces,
// the hover popup of yuno with its minimap picture, the airship routes and the
// move-map arrows that start there; and the minimap zoom window with its
// buttons, two facility marks and the player's cell.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "scenes/ItemArt.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "state/worldmap/WorldViewData.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/worldmap/UIMinimapZoomWnd.h"
#include "ui/worldmap/UIQyMapWnd.h"
#include "fakes/ui/worldmap/WorldMapPortsFakes.h"

namespace uiharness {

// Stages two map windows, the world map and the minimap zoom, on fixed answers instead of a
// running game. SceneNavigation gives both the same search results and route, and the facts
// classes add places, people and settings. For the world map, art is registered first, then the
// Lua script is run and read into the facts, and after that the window is placed, given a mouse
// position and drawn while the scene moves the clock.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// The world-view script: one world of a 400 x 300 picture.
constexpr char kWorldView[] = R"(
function queryWorld_List(i)
  if i == 1 then return "Rune-Midgard", "maps", "fields", "worldmap.bmp" end
  return nil
end
local maps = {
  {100, "yuno.rsw", 180, 60, 215, 90, "Grand Peco", "Lv 40"},
  {100, "yuno_fild01.rsw", 215, 60, 250, 90, "Sleeper", "Lv 55"},
  {110, "einbroch.rsw", 280, 40, 315, 70, "", ""},
  {110, "lighthalzen.rsw", 320, 110, 355, 140, "", ""},
  {110, "hugel.rsw", 300, 15, 335, 38, "", ""},
  {120, "prontera.rsw", 120, 170, 160, 200, "Poring", "Lv 1"},
  {120, "prt_fild08.rsw", 160, 170, 200, 200, "Lunatic", "Lv 3"},
  {120, "izlude.rsw", 205, 185, 235, 210, "", ""},
  {5, "prt_sewb1.rsw", 90, 220, 102, 232, "Sewer B1", ""},
  {5, "prt_sewb2.rsw", 0, 0, 0, 0, "Sewer B2", ""},
}
function querymaptable_load(name, j)
  local m = maps[j]
  if m == nil then return -1, nil end
  return m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]
end
function queryfieldtable_load(name, j)
  if j == 1 then return 5, 30, 240, 90, 255, "Culverts", "Thief Bug" end
  return -1, -1, -1, -1, -1, nil, nil
end
function Get_Worldview_info_Dungeon() return 255, 190, 90, 220 end
function Get_Worldview_info_Dungeon_SelectColor() return 255, 230, 120 end
function Get_Worldview_info_Mob_font() return 11, 11, 12, 12 end
function Get_Worldview_info_MobLv_font() return 10, 10, 11, 11 end
function Get_Worldview_info_Mob_Color() return 255, 255, 255, 40, 40, 40 end
function Get_Worldview_info_MobLv_Color() return 255, 220, 120, 0, 0, 0 end
function Get_Worldview_info_Sreach_Alpha() return 120, 120, 120, 120, 120, 120, 120 end
function Get_Worldview_info_Sreach_Color(k) return 240, 80, 80 end
function Get_Worldview_info_Run() return 80, 160, 255, 110 end
function Get_Worldview_info_SelectBox_Color() return 255, 255, 255, 50 end
)";

class SceneNavigation : public worldmap::FakeWorldMapNavigation {
 public:
  bool SetSearchTarget(const std::string&, int, bool) override { return true; }
  // Two results on one map, under a bare map name; the facts class below names its maps by file,
  // with .rsw.
  std::vector<SearchResult> SearchResults() override { return {{"prt_fild08", 12}, {"prt_fild08", 10000}}; }
  bool RouteRunning() override { return true; }
  std::vector<std::string> RouteMaps() override { return {"prontera", "prt_fild08"}; }
  std::string RouteTargetMapName() override { return "izlude"; }
  std::string TargetMapName() override { return "izlude"; }
};

class SceneWorldMapFacts : public worldmap::FakeWorldMapFacts {
 public:
  state::WorldViewData& Data() override { return data; }
  worldmap::WorldMapNavigation& Navigation() override { return navigation; }
  worldmap::ServiceMapLists& ServiceMaps() override { return lists; }
  std::string CurrentMapName() override { return "prontera.rsw"; }
  std::string PlayerName() override { return "Aldo"; }
  std::vector<worldmap::PartyMemberSpot> PartyMembers() override {
    return {{"Aldo", "prontera.rsw", true, true}, {"Mira", "prontera.rsw", true, true},
            {"Tomas", "yuno.rsw", true, true}};
  }
  // Cuts at the first dot and raises the first letter: prt_fild08.rsw becomes Prt_fild08. A name
  // without a dot is taken whole. An empty stem is returned as it is, because substr(1) on an
  // empty string throws.
  std::string MapDisplayName(const std::string& fileName) override {
    const std::string stem = fileName.substr(0, fileName.find('.'));
    return stem.empty() ? stem : std::string(1, char(std::toupper(stem[0]))) + stem.substr(1);
  }
  uint32_t NowMs() override { return now; }
  state::WorldViewData data;
  SceneNavigation navigation;
  worldmap::ServiceMapLists lists;
  // The clock stands still until WorldMapScene adds to it, so a frame's time does not depend on
  // how fast it is drawn.
  uint32_t now = 1u << 20;
};

// Fills row by row from the top: at width 400, pixel (5, 2) is element 2 * 400 + 5 = 805. The
// callback is a plain function pointer, so a lambda passed here cannot capture.
std::vector<uint32_t> Pixels(int w, int h, uint32_t (*pixel)(int, int)) {
  std::vector<uint32_t> out(size_t(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out[size_t(y * w + x)] = pixel(x, y);
  return out;
}

// Sea with two land masses.
uint32_t WorldPixel(int x, int y) {
  // Land is the inside of either ellipse: centre (200, 130) with radii 150 and 110, or centre (70,
  // 245) with radii 50 and 30. At (200, 130) the block sum is 22 + 18 = 40, which divides by 5 and
  // gives the darker green.
  const float a = std::hypot((x - 200) / 150.0f, (y - 130) / 110.0f);
  const float b = std::hypot((x - 70) / 50.0f, (y - 245) / 30.0f);
  if (a < 1.0f || b < 1.0f) return ((x / 9 + y / 7) % 5 == 0) ? 0xFF78A860u : 0xFF88B870u;
  return ((x + y) % 13 == 0) ? 0xFF4A7FB8u : 0xFF3C70B0u;
}

// Little-endian bytes of the move-map NPC's sprite and action files.
struct FileBytes {
  std::vector<uint8_t> data;
  FileBytes& Raw(const char* text) {
    data.insert(data.end(), text, text + std::strlen(text));
    return *this;
  }
  FileBytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  FileBytes& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  // Goes through uint32_t so that shifting a negative number brings in zeros. The low half comes
  // first: -8 is 0xFFFFFFF8 and is written F8 FF FF FF.
  FileBytes& I32(int32_t v) { return U16(uint16_t(uint32_t(v))).U16(uint16_t(uint32_t(v) >> 16)); }
  FileBytes& F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return I32(int32_t(bits));
  }
};

// A 16 x 30 figure: a round head (1), a dress (2), an outline (3).
void AddServiceNpc(HarnessResources& r) {
  FileBytes spr;
  // One indexed image of 16 by 30. The 480 index bytes and then the 1024 bytes of palette must
  // follow in this order, or the loader takes the wrong bytes for pixels and colours.
  spr.Raw("SP").U16(0x101).U16(1).U16(16).U16(30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 16; ++x) {
      // Doubled coordinates put the head's centre between pixels, at x 7.5 and y 5.5. In row 5, x
      // 3 gives 81 + 1 = 82, under 100, so head; x 2 gives 121 + 1 = 122, so outline. The dress
      // widens from x 6 to 9 in row 11 to x 1 to 14 in row 29, its end pixels being outline.
      const int dx = x * 2 - 15, dy = y * 2 - 11;
      uint8_t index = 0;
      if (y < 11) index = dx * dx + dy * dy < 100 ? 1 : dx * dx + dy * dy < 130 ? 3 : 0;
      else if (std::abs(dx) <= (y - 9) / 2 + 3) index = std::abs(dx) >= (y - 9) / 2 + 2 ? 3 : 2;
      spr.U8(index);
    }
  const uint8_t palette[4][3] = {{255, 0, 255}, {250, 215, 180}, {70, 110, 200}, {40, 30, 30}};
  for (int i = 0; i < 256; ++i) {
    const uint8_t* c = palette[i < 4 ? i : 0];
    spr.U8(c[0]).U8(c[1]).U8(c[2]).U8(0);
  }
  auto sprite = std::make_shared<CSprRes>();
  sprite->LoadFromMemory("zavaz.spr", spr.data.data(), spr.data.size());
  FileBytes act;
  act.Raw("AC").U16(0x200).U16(1);
  for (int i = 0; i < 10; ++i) act.U8(0);
  act.I32(2);
  // Both motions are the same, so the figure does not change as they alternate. Each has 32 zero
  // bytes, one layer with image 0 at (-8, -30), half the figure's width and its full height, and a
  // closing -1.
  for (int motion = 0; motion < 2; ++motion) {
    for (int i = 0; i < 8; ++i) act.I32(0);
    act.I32(1).I32(-8).I32(-30).I32(0).I32(0).U8(255).U8(255).U8(255).U8(255).F32(1.0f).I32(0).I32(0);
    act.I32(-1);
  }
  auto action = std::make_shared<CActRes>();
  action->LoadFromMemory("zavaz.act", act.data.data(), act.data.size());
  r.sprites["npc\\4_f_zavaz6.spr"] = sprite;
  r.actions["npc\\4_f_zavaz6.act"] = action;
}

void AddWorldMapArt(UiHarness& h) {
  AddServiceNpc(h.Resources());
  SoftScreen& s = h.Screen();
  const std::string wv = kUi + "worldview_interface\\";
  s.AddImage(kUi + "worldmap.bmp", 400, 300, Pixels(400, 300, WorldPixel));
  // Each i colours one pixel on all four edges: at size 4, i = 1 sets elements 1, 13, 4 and 7.
  // With fill equal to rim the square is solid.
  auto square = [&](const std::string& name, int size, uint32_t fill, uint32_t rim) {
    std::vector<uint32_t> p(size_t(size * size), fill);
    for (int i = 0; i < size; ++i) p[size_t(i)] = p[size_t((size - 1) * size + i)] = p[size_t(i * size)] =
                                        p[size_t(i * size + size - 1)] = rim;
    s.AddImage(name, size, size, p);
  };
  // Tests pixel centres against the radius and leaves the rest at 0, fully clear. At size 16 the
  // corner's centre is 10.6 from the middle, outside the radius of 8.
  auto disc = [&](const std::string& name, int size, uint32_t fill) {
    std::vector<uint32_t> p(size_t(size * size), 0);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (std::hypot(x + 0.5f - r, y + 0.5f - r) < r) p[size_t(y * size + x)] = fill;
    s.AddImage(name, size, size, p);
  };
  disc(wv + "wv_face1.bmp", 16, 0xFFF0C040);
  disc(wv + "wv_face.bmp", 16, 0xFFF8E8A0);
  square(wv + "wv_Select.bmp", 16, 0x00000000, 0xFFFF4040);
  square(wv + "wv_dunPos.bmp", 16, 0xC0402010, 0xFFFFD080);
  disc(wv + "wv_dunSelect.bmp", 16, 0xFFFF9030);
  disc(wv + "wv_End.bmp", 14, 0xFFE02020);
  square(wv + "wv_Airf2.bmp", 4, 0xFFFFFFFF, 0xFFFFFFFF);
  square(wv + "wv_Airf3.bmp", 4, 0xFFFFE080, 0xFFFFE080);
  square(wv + "wv_Airf4.bmp", 4, 0xFF80E0FF, 0xFF80E0FF);
  square(wv + "wv_Airf.bmp", 4, 0xFFFFFFFF, 0xFFFFFFFF);
  disc(wv + "wv_airplen32.bmp", 32, 0xFFE0E0E0);
  for (int k = 0; k < 16; ++k) square(wv + "wv_Sreach" + state::SearchIconFile(k), 16, 0x00000000, 0xFFFFFFFF);
  square("mapArrow_body.bmp", 4, 0xFFFFFFFF, 0xFFFFFFFF);
  disc("mapArrow_head.bmp", 16, 0xFFFFFFFF);
  // Yuno's minimap: on the screen, and in the data the window asks before it draws one.
  s.AddImage(kUi + "map\\yuno.bmp", 64, 64, Pixels(64, 64, [](int x, int y) -> uint32_t {
               return ((x / 8 + y / 8) % 2) ? 0xFFD8D0B8u : 0xFFB8B098u;
             }));
  h.Resources().existing.insert(kUi + "map\\yuno.bmp");
  auto& b = h.Resources().bitmaps;
  b[kBasic + "world_close_off.bmp"] = Block(14, 14, 0xFFE0E0E0, 0xFF404040);
  b[kBasic + "world_close_on.bmp"] = Block(14, 14, 0xFFFFFFFF, 0xFF202020);
  const std::string navi = kUi + "navigation_interface\\";
  for (const char* look : {"NaviSearch_A.bmp", "NaviSearch_B.bmp", "NaviSearch_C.bmp"})
    b[navi + look] = Block(38, 18, 0xFFDCE4F0, 0xFF506080);
  b[kUi + "scroll0down.bmp"] = Block(12, 12, 0xFFDCDCDC, 0xFF505050);
  AddCrossCheckBoxArt(b);
}

}  // namespace

void WorldMapScene(UiHarness& h) {
  h.SceneMessages({{2440, "Monsters(Tab)"}, {2196, "Search"}});
  AddFrameArt(h.Resources());
  AddWorldMapArt(h);
  // Static because the window outlives this call. Data and lists are therefore emptied by hand, or
  // a second run would start from the destinations of the first.
  static SceneWorldMapFacts facts;
  facts.data = state::WorldViewData();
  facts.lists = worldmap::ServiceMapLists();
  script::CLuaBridge bridge;
  bridge.Open();
  // The chunk defines the query functions that ReadTables needs, so the two steps cannot change
  // places. querymaptable_load answers -1 past its tenth row.
  bridge.RunChunk(kWorldView, "worldviewdata", nullptr);
  facts.data.ReadTables(bridge, {});
  facts.lists.AddDestination("yuno.rsw", "einbroch.rsw");
  facts.lists.AddDestination("yuno.rsw", "izlude.rsw");

  UIWindowMgr& m = h.Mgr();
  auto* map = Place(m, new UIQyMapWnd(facts), 0, 0, 800, 600);
  map->SendMsg(nullptr, WindowMsg::Command, UIQyMapWnd::kMonsterBox);
  // Needs the yuno.rsw row in kWorldView. With that row's numbers the middle is (395 / 2, 150 / 2)
  // = (197, 75), the half dropped by integer division.
  const state::WorldViewMap* yuno = facts.data.Worlds()[0].FindMap("yuno.rsw");
  map->OnMouseMove((yuno->rect.left + yuno->rect.right) / 2, (yuno->rect.top + yuno->rect.bottom) / 2);
  // The pointer is set once and then time moves on: the four frames are drawn 0, 350, 700 and 1050
  // ms after the start, so what is timed by NowMs can advance.
  for (int i = 0; i < 4; ++i) {
    h.Frame();
    facts.now += 350;
  }
}

namespace {

class SceneMinimapFacts : public worldmap::FakeMinimapZoomFacts {
 public:
  worldmap::MinimapSettings& Settings() override { return settings; }
  worldmap::WorldMapNavigation& Navigation() override { return navigation; }
  // The order counts: the kMsgShowFacility messages in MinimapZoomScene name these marks by
  // position, 0 for the tool shop and 1 for Kafra.
  std::vector<worldmap::FacilityMark> Facilities() override {
    return {{"Tool shop", kUi + "Information\\icon_shop.bmp", 150, 90},
            {"Kafra", kUi + "Information\\icon_kafra.bmp", 100, 80}};
  }
  std::pair<int, int> PlayerCell() override { return {156, 191}; }
  worldmap::MinimapSettings settings;
  SceneNavigation navigation;
};

}  // namespace

void MinimapZoomScene(UiHarness& h) {
  h.SceneMessages({{2856, "Zoom in"}, {2857, "Zoom out"}, {2859, "World map"}});
  auto& b = h.Resources().bitmaps;
  const std::string mm = kUi + "minimap\\";
  const std::pair<const char*, uint32_t> buttons[] = {
      {"i_object", 0xFF60A060}, {"i_plus", 0xFF6080C0}, {"i_minus", 0xFF6080C0}, {"i_mini", 0xFFA08050},
      {"i_viewon", 0xFF50A0A0}};
  for (const auto& [stem, colour] : buttons)
    for (const char* look : {"_1.bmp", "_2.bmp", "_3.bmp"}) b[mm + stem + look] = Block(12, 12, colour, 0xFF202020);
  // The two icon keys have to match the paths given by Facilities().
  b[kUi + "Information\\icon_shop.bmp"] = Block(12, 12, 0xFFF0D050, 0xFF604010);
  b[kUi + "Information\\icon_kafra.bmp"] = Block(12, 12, 0xFFE070A0, 0xFF601030);
  static SceneMinimapFacts facts;
  auto* window = Place(h.Mgr(), new UIMinimapZoomWnd(facts), 20, 10, 128, 157);
  // The last two numbers are the window's origin (20, 10) plus an offset inside it: (60, 60) here
  // and (110, 110) for the second mark. If the window is placed elsewhere, they have to move with
  // it.
  window->SendMsg(nullptr, WindowMsg::Command, UIMinimapZoomWnd::kMsgShowFacility, 0, 20 + 40, 10 + 50);
  window->SendMsg(nullptr, WindowMsg::Command, UIMinimapZoomWnd::kMsgShowFacility, 1, 20 + 90, 10 + 100);
  h.Frames(2);
}

}  // namespace uiharness
