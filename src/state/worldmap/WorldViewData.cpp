/*
 * Fills the world-map data from script query functions, then answers lookups, hit tests and
 * marked-map lists over it. Load runs the scripts, ReadTables turns their rows into worlds, groups
 * and maps, and ReadSettings lays colours and font sizes over the defaults. Rectangles start in
 * picture pixels, so a hit test with screen coordinates has to come after ScaleOnce. The
 * selection, route and search lists copy a map's rectangle when it is added; a spot added before
 * the scaling keeps picture pixels. Spots refer to worlds and groups by position, so reordering
 * either vector breaks them.
 */
#include "state/worldmap/WorldViewData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "script/LuaBridge.h"

namespace state {

namespace {

// Ceiling for the world rows and for the rows of each table, so that the loops end even if a
// script function never answers with a null name.
constexpr int kMaxRows = 399;
constexpr int kTitleStrip = 17;

constexpr const char* kScriptFiles[] = {
    "Lua Files\\worldviewdata\\worldviewdata_Language", "Lua Files\\worldviewdata\\worldviewdata_list",
    "Lua Files\\worldviewdata\\worldviewdata_table",    "Lua Files\\worldviewdata\\worldviewdata_f",
    "Lua Files\\worldviewdata\\worldviewdata_Info"};

// The masks keep a script value above 255 from spilling into the neighbouring channel. (255, 128,
// 0) gives 0x000080FF here and 0x00FF8000 from Rgb; the top byte stays 0.
uint32_t Bgr(int32_t r, int32_t g, int32_t b) {
  return (static_cast<uint32_t>(b & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(r & 0xFF);
}

uint32_t Rgb(int32_t r, int32_t g, int32_t b) {
  return (static_cast<uint32_t>(r & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
}

uint32_t Argb(int32_t a, int32_t r, int32_t g, int32_t b) { return (static_cast<uint32_t>(a & 0xFF) << 24) | Rgb(r, g, b); }

// Script results may stay null, and building a std::string from a null pointer is undefined.
std::string Text(const char* text) { return text ? text : ""; }

void Report(const WorldViewLoadHooks& hooks, const std::string& text) {
  if (hooks.errorBox) hooks.errorBox(text);
}

// Rounds to the nearest pixel; floor of the value plus 0.5 also treats negative coordinates
// evenly, where a plain cast would cut towards zero. x 100 on a picture 640 wide becomes 160 on a
// screen 1024 wide.
int32_t ScaleX(int32_t x, int screen, int image) {
  return static_cast<int32_t>(std::floor(static_cast<double>(x) * screen / image + 0.5));
}

// The picture fills the screen below the title strip, so the strip is taken off the height before
// scaling and added back as an offset. On a screen 497 high with a picture 480 high, y 0 becomes
// 17 and y 100 becomes 117.
int32_t ScaleY(int32_t y, int screen, int image) {
  return static_cast<int32_t>(std::floor(static_cast<double>(y) * (screen - kTitleStrip) / image + 0.5)) + kTitleStrip;
}

void Scale(WorldViewRect& r, int sw, int sh, int iw, int ih) {
  r.left = ScaleX(r.left, sw, iw);
  r.right = ScaleX(r.right, sw, iw);
  r.top = ScaleY(r.top, sh, ih);
  r.bottom = ScaleY(r.bottom, sh, ih);
}

}  // namespace

const WorldViewMap* WorldViewGroup::FindMap(std::string_view fileName) const {
  for (const WorldViewMap& map : maps)
    if (map.fileName == fileName) return &map;
  return nullptr;
}

WorldViewGroup* WorldViewWorld::FindGroup(int32_t id) {
  for (WorldViewGroup& group : groups)
    if (group.id == id) return &group;
  return nullptr;
}

// The map is taken by value and moved into the group last, after its rectangle has been read.
// Adding a group can move the others in memory, so pointers from an earlier FindGroup do not
// survive this call.
void WorldViewWorld::AddMap(int32_t groupId, WorldViewMap map) {
  WorldViewGroup* group = FindGroup(groupId);
  if (!group) {
    WorldViewGroup made;
    made.name = made.secondText = map.fileName;
    made.id = groupId;
    // Starting from the map's own rectangle keeps the default corner (0, 0) out of the minimum
    // below, which would otherwise stretch the group to the picture's origin.
    made.rect = map.rect;
    groups.push_back(std::move(made));
    group = &groups.back();
  }
  group->rect.left = std::min(group->rect.left, map.rect.left);
  group->rect.top = std::min(group->rect.top, map.rect.top);
  group->rect.right = std::max(group->rect.right, map.rect.right);
  group->rect.bottom = std::max(group->rect.bottom, map.rect.bottom);
  group->maps.push_back(std::move(map));
}

const WorldViewMap* WorldViewWorld::FindMap(std::string_view fileName) const {
  return FindMapAndGroup(nullptr, fileName);
}

// Group order decides when several groups hold the name. groupIndex may be null, and is left
// untouched when nothing is found.
const WorldViewMap* WorldViewWorld::FindMapAndGroup(int* groupIndex, std::string_view fileName) const {
  for (size_t g = 0; g < groups.size(); ++g) {
    if (const WorldViewMap* map = groups[g].FindMap(fileName)) {
      if (groupIndex) *groupIndex = static_cast<int>(g);
      return map;
    }
  }
  return nullptr;
}

// The first group whose mark holds the point settles the result: later groups are not tried even
// if none of its maps is hit. The result is then null while groupIndex is still set, so a caller
// can tell a region hit from a miss. A dungeon's mark is its first map's rectangle, so a hit there
// gives that first map.
const WorldViewMap* WorldViewWorld::HitTest(int* groupIndex, int x, int y) const {
  for (size_t g = 0; g < groups.size(); ++g) {
    const WorldViewGroup& group = groups[g];
    if (!group.MarkRect().HoldsStrictly(x, y)) continue;
    if (groupIndex) *groupIndex = static_cast<int>(g);
    for (const WorldViewMap& map : group.maps)
      if (map.rect.HoldsStrictly(x, y)) return &map;
    return nullptr;
  }
  return nullptr;
}

const WorldViewGroup* WorldViewWorld::HitTestDungeon(int* groupIndex, int x, int y) const {
  for (size_t g = 0; g < groups.size(); ++g) {
    const WorldViewGroup& group = groups[g];
    // Field regions are passed over rather than ending the search, so a dungeon mark lying inside
    // a region is still found.
    if (group.IsField() || !group.MarkRect().HoldsStrictly(x, y)) continue;
    if (groupIndex) *groupIndex = static_cast<int>(g);
    return &group;
  }
  return nullptr;
}

bool WorldViewData::Load(script::CLuaBridge& bridge, const WorldViewLoadHooks& hooks) {
  for (const char* file : kScriptFiles)
    if (!bridge.LoadFile(file, true, false)) return false;
  ReadTables(bridge, hooks);
  return true;
}

void WorldViewData::ReadTables(script::CLuaBridge& bridge, const WorldViewLoadHooks& hooks) {
  char line[260];
  for (int i = 1; i <= kMaxRows; ++i) {
    const char *worldName = nullptr, *mapTable = nullptr, *fieldTable = nullptr, *image = nullptr;
    if (!bridge.Call("queryWorld_List", "d>ssss", i, &worldName, &mapTable, &fieldTable, &image)) {
      std::snprintf(line, sizeof line, "queryWorld_List // Line %d 읽기 실패", i);
      Report(hooks, line);
      break;
    }
    // A null name is the normal end of the table and raises no error box, unlike a failed call.
    if (!worldName) break;
    WorldViewWorld world;
    world.name = worldName;
    world.imageName = Text(image);
    const std::string maps = Text(mapTable), fields = Text(fieldTable);
    if (!maps.empty()) {
      for (int j = 1; j <= kMaxRows; ++j) {
        int32_t group = -1, left = -1, top = -1, right = -1, bottom = -1;
        const char *file = nullptr, *first = nullptr, *second = nullptr;
        if (!bridge.Call("querymaptable_load", "sd>dsddddss", maps, j, &group, &file, &left, &top, &right, &bottom,
                         &first, &second)) {
          // The row named is the world's row, as the script authors know it.
          std::snprintf(line, sizeof line, "querymaptable_load // %s Line %d 읽기 실패",
                        maps.c_str(), i);
          Report(hooks, line);
          // A failed row ends this map table alone; the maps read so far stay, and the field table
          // and the next worlds are still read.
          break;
        }
        if (!file) break;
        WorldViewMap map{{left, top, right, bottom}, file, Text(first), Text(second)};
        // Checked before AddMap, so that an unknown map neither creates a group nor widens one.
        // Without the hook every map is accepted.
        if (hooks.knownMap && !hooks.knownMap(map.fileName)) continue;
        world.AddMap(group, std::move(map));
      }
    }
    if (!fields.empty()) {
      for (int j = 1; j <= kMaxRows; ++j) {
        int32_t id = -1, left = -1, top = -1, right = -1, bottom = -1;
        const char *name = nullptr, *second = nullptr;
        if (!bridge.Call("queryfieldtable_load", "sd>dddddss", fields, j, &id, &left, &top, &right, &bottom, &name,
                         &second)) {
          std::snprintf(line, sizeof line, "queryfieldtable_load // %s Line %d 읽기 실패",
                        fields.c_str(), i);
          Report(hooks, line);
          break;
        }
        if (!name) break;
        // Groups come into being through their maps, so this table has to be read second. A row
        // whose id has no group is ignored; otherwise its rectangle replaces the one gathered from
        // the maps.
        if (WorldViewGroup* group = world.FindGroup(id)) {
          group->name = name;
          group->secondText = Text(second);
          group->rect = {left, top, right, bottom};
        }
      }
    }
    // A world without maps is kept too, so that positions in the list go on following the script
    // rows, as the per-world picture sizes of ScaleOnce require.
    worlds_.push_back(std::move(world));
  }
  ReadSettings(bridge);
}

void WorldViewData::ReadSettings(script::CLuaBridge& bridge) {
  // A setting the scripts do not define keeps its default without an error box.
  auto has = [&bridge](const char* name) { return bridge.HasFunction(name); };
  WorldViewSettings& s = settings_;
  int32_t r = 0, g = 0, b = 0, a = 0, r2 = 0, g2 = 0, b2 = 0;
  if (has("Get_Worldview_info_Dungeon") && bridge.Call("Get_Worldview_info_Dungeon", ">dddd", &r, &g, &b, &a)) {
    s.dungeonColour = Argb(a, r, g, b);
    s.dungeonTint = Argb(a, 0xFF, 0xFF, 0xFF);
  }
  // Both colours change together or not at all: a missing function or a failed call leaves the
  // defaults.
  auto pair = [&](const char* name, uint32_t& first, uint32_t& second) {
    if (has(name) && bridge.Call(name, ">dddddd", &r, &g, &b, &r2, &g2, &b2)) {
      first = Bgr(r, g, b);
      second = Bgr(r2, g2, b2);
    }
  };
  pair("Get_Worldview_info_Dungeon_FontColor", s.dungeonText, s.dungeonShadow);
  pair("Get_Worldview_info_Mob_Color", s.monsterText, s.monsterOutline);
  pair("Get_Worldview_info_MobLv_Color", s.levelText, s.levelOutline);
  auto sizes = [&](const char* name, std::array<int32_t, 4>& out) {
    // Read into a local array first, so that a call failing midway cannot leave the setting half
    // changed.
    std::array<int32_t, 4> v{};
    if (has(name) && bridge.Call(name, ">dddd", &v[0], &v[1], &v[2], &v[3])) out = v;
  };
  sizes("Get_Worldview_info_Dungeon_FontSize", s.dungeonFont);
  sizes("Get_Worldview_info_Mob_font", s.monsterFont);
  sizes("Get_Worldview_info_MobLv_font", s.levelFont);
  if (has("Get_Worldview_info_Dungeon_SelectColor") &&
      bridge.Call("Get_Worldview_info_Dungeon_SelectColor", ">ddd", &r, &g, &b)) {
    s.dungeonSelectRgb = Rgb(r, g, b);
    s.dungeonSelectBgr = Bgr(r, g, b);
  }
  if (has("Get_Worldview_info_BoxLine_Color") && bridge.Call("Get_Worldview_info_BoxLine_Color", ">ddd", &r, &g, &b))
    s.boxLine = Rgb(r, g, b);
  std::array<int32_t, 7> alpha{};
  if (has("Get_Worldview_info_Sreach_Alpha") &&
      bridge.Call("Get_Worldview_info_Sreach_Alpha", ">ddddddd", &alpha[0], &alpha[1], &alpha[2], &alpha[3], &alpha[4],
                  &alpha[5], &alpha[6])) {
    // The seven alphas go to entries 0 to 5 and 10, replacing the whole value. With the low 24
    // bits now zero, adding the colour below just fills them: alpha 0x80 with (255, 0, 0) gives
    // 0x80FF0000.
    for (int k = 0; k <= 5; ++k) s.searchColours[k] = static_cast<uint32_t>(alpha[k] & 0xFF) << 24;
    s.searchColours[10] = static_cast<uint32_t>(alpha[6] & 0xFF) << 24;
    const bool colours = has("Get_Worldview_info_Sreach_Color");
    for (int k = 0; colours && k < 16; ++k)
      if (bridge.Call("Get_Worldview_info_Sreach_Color", "d>ddd", k, &r, &g, &b)) s.searchColours[k] += Rgb(r, g, b);
    // Runs after the colours are added, so that an NPC with monsters (11 to 15) looks like the
    // same monster count without one (1 to 5).
    for (int k = 11; k <= 15; ++k) s.searchColours[k] = s.searchColours[k - 10];
  }
  if (has("Get_Worldview_info_Run") && bridge.Call("Get_Worldview_info_Run", ">dddd", &r, &g, &b, &a))
    s.routeColour = Argb(a, r, g, b);
  if (has("Get_Worldview_info_SelectBox_Color") &&
      bridge.Call("Get_Worldview_info_SelectBox_Color", ">dddd", &r, &g, &b, &a))
    s.selectBoxColour = Argb(a, r, g, b);
}

// The limits belong to the lower class: 1024 gives 2 and 1025 gives 3.
void WorldViewData::SetScreenWidth(int width) {
  if (width > 1024) resolutionClass_ = 3;
  else if (width > 800) resolutionClass_ = 2;
  else if (width > 640) resolutionClass_ = 1;
}

bool WorldViewData::ScaleOnce(const std::vector<ImageSize>& images, int screenWidth, int screenHeight) {
  if (scaled_) return false;
  for (size_t w = 0; w < worlds_.size() && w < images.size(); ++w) {
    const ImageSize size = images[w];
    if (size.width <= 0 || size.height <= 0) continue;
    for (WorldViewGroup& group : worlds_[w].groups) {
      Scale(group.rect, screenWidth, screenHeight, size.width, size.height);
      for (WorldViewMap& map : group.maps) Scale(map.rect, screenWidth, screenHeight, size.width, size.height);
    }
  }
  // Set even if some worlds were passed over. A second pass would scale rectangles that are
  // already in screen pixels.
  scaled_ = true;
  return true;
}

const WorldViewWorld* WorldViewData::CurrentWorld() {
  // Also guards the clamp, whose upper bound would be -1 for an empty list. The clamped index is
  // stored, so CurrentIndex agrees with the world returned from here on.
  if (worlds_.empty()) return nullptr;
  current_ = std::clamp<int32_t>(current_, 0, static_cast<int32_t>(worlds_.size()) - 1);
  return &worlds_[static_cast<size_t>(current_)];
}

int32_t WorldViewData::SelectWorldOf(std::string_view mapFileName) {
  current_ = 0;
  for (size_t w = 0; w < worlds_.size(); ++w) {
    if (worlds_[w].FindMap(mapFileName)) {
      current_ = static_cast<int32_t>(w);
      break;
    }
  }
  return current_;
}

// Writes the spot on success alone. The group is stored as an index into the world's groups, not
// as its id, and the value is left to the caller.
bool WorldViewData::FindFieldMap(std::string_view fileName, WorldViewSpot* spot) const {
  for (size_t w = 0; w < worlds_.size(); ++w) {
    int group = 0;
    const WorldViewMap* map = worlds_[w].FindMapAndGroup(&group, fileName);
    if (!map || !worlds_[w].groups[static_cast<size_t>(group)].IsField()) continue;
    spot->world = static_cast<int32_t>(w);
    spot->group = group;
    spot->fileName = map->fileName;
    spot->rect = map->rect;
    return true;
  }
  return false;
}

// The old selection goes first, so a failed lookup leaves an empty one rather than the previous
// target.
bool WorldViewData::SelectMap(std::string_view fileName) {
  ClearSelection();
  WorldViewSpot spot;
  if (!FindFieldMap(fileName, &spot)) return false;
  selection_ = std::move(spot);
  return true;
}

// A map already on the route counts as success and keeps its place; the route stays in the order
// of first adding.
bool WorldViewData::AddRouteMap(std::string_view fileName) {
  if (fileName.empty()) return false;
  for (const WorldViewSpot& spot : route_)
    if (spot.fileName == fileName) return true;
  WorldViewSpot spot;
  if (!FindFieldMap(fileName, &spot)) return false;
  route_.push_back(std::move(spot));
  return true;
}

// Keeps one entry per map and merges repeated finds into its value, the larger monster count
// winning. 30, then kNpcValue, then 60 goes 30, 10030, 10060; a further kNpcValue changes nothing.
// This relies on monster counts staying below kNpcValue.
bool WorldViewData::AddSearchResult(std::string_view fileName, int32_t value) {
  if (fileName.empty()) return false;
  for (WorldViewSpot& spot : search_) {
    if (spot.fileName != fileName) continue;
    if (value == 0) return true;
    if (value == kNpcValue) {
      if (spot.value < kNpcValue) spot.value += kNpcValue;
    } else if (spot.value < kNpcValue) {
      spot.value = std::max(spot.value, value);
    } else {
      spot.value = kNpcValue + std::max(spot.value - kNpcValue, value);
    }
    return true;
  }
  WorldViewSpot spot;
  if (!FindFieldMap(fileName, &spot)) return false;
  spot.value = value;
  search_.push_back(std::move(spot));
  return true;
}

namespace {

const WorldViewSpot* SpotAt(const std::vector<WorldViewSpot>& list, int index, bool currentOnly, int32_t current) {
  // The sign is tested before the cast, which would turn a negative index into a huge one. The
  // pointer returned holds until the list next changes.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  const WorldViewSpot& spot = list[static_cast<size_t>(index)];
  if (currentOnly && spot.world != current) return nullptr;
  return &spot;
}

}  // namespace

const WorldViewSpot* WorldViewData::RouteSpot(int index, bool currentOnly) const {
  return SpotAt(route_, index, currentOnly, current_);
}

const WorldViewSpot* WorldViewData::SearchSpot(int index, bool currentOnly) const {
  return SpotAt(search_, index, currentOnly, current_);
}

// The remainder is the monster count, so both ranges share the same steps: 30 gives 3, 10030 gives
// 13, and 10000 gives 10.
int WorldViewData::SearchCategory(int32_t value) {
  int category = value >= kNpcValue ? 10 : 0;
  const int32_t n = value % kNpcValue;
  if (n >= 100) category += 5;
  else if (n >= 50) category += 4;
  else if (n >= 20) category += 3;
  else if (n >= 5) category += 2;
  else if (n >= 1) category += 1;
  return category;
}

// Indexed by the result of SearchCategory, which yields nothing from 6 to 9 for values of 0 and
// above; those places are fillers. An index outside the table gets the plain map icon.
const char* SearchIconFile(int category) {
  static constexpr const char* kFiles[16] = {
      "Map.bmp",     "Mob1.bmp",      "Mob2.bmp",      "Mob3.bmp",      "Mob4.bmp",      "Mob5.bmp",
      "NoImage.bmp", "NoImage.bmp",   "NoImage.bmp",   "NoImage.bmp",   "Npc.bmp",       "Npc_Mob1.bmp",
      "Npc_Mob2.bmp", "Npc_Mob3.bmp", "Npc_Mob4.bmp", "Npc_Mob5.bmp"};
  return category >= 0 && category < 16 ? kFiles[category] : kFiles[0];
}

}  // namespace state
