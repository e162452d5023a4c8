#pragma once
// The data behind the world map: the worlds (continent pictures) the map can
// show, each divided into groups (field regions, id 100 and above, and
// dungeons, below 100) of maps with their rectangles on the picture, the
// drawing colours and font sizes the world-view scripts give, and the three
// marked-map lists the navigation fills at run time (route, search results,
// selected target). Rectangles are in picture pixels until ScaleOnce has put
// them on the screen; hit tests treat them as open.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace script {
class CLuaBridge;
}

namespace state {

struct WorldViewRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool HoldsStrictly(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
  bool operator==(const WorldViewRect&) const = default;
};

struct WorldViewMap {
  WorldViewRect rect;
  std::string fileName;     // the map's world file name, ".rsw" included
  std::string firstText;    // monster text of a field map, floor entry of a dungeon map
  std::string secondText;   // monster-level text of a field map
};

struct WorldViewGroup {
  std::string name;
  std::string secondText;
  int32_t id = 0;
  WorldViewRect rect;
  std::vector<WorldViewMap> maps;

  bool IsField() const { return id >= 100; }
  const WorldViewMap* FindMap(std::string_view fileName) const;
  // The rectangle that stands for the group on the picture: its own for a
  // field region or a group without maps, else its first map's (a
  // dungeon's entrance mark).
  const WorldViewRect& MarkRect() const { return IsField() || maps.empty() ? rect : maps.front().rect; }
};

struct WorldViewWorld {
  std::string name;
  std::string imageName;  // relative to the interface art folder
  std::vector<WorldViewGroup> groups;

  WorldViewGroup* FindGroup(int32_t id);
  // Appends the map to the group of that id (made from the map when missing)
  // and widens the group's rectangle over it.
  void AddMap(int32_t groupId, WorldViewMap map);
  const WorldViewMap* FindMap(std::string_view fileName) const;
  const WorldViewMap* FindMapAndGroup(int* groupIndex, std::string_view fileName) const;
  // The map under the point (first group, then first map of it that holds it).
  const WorldViewMap* HitTest(int* groupIndex, int x, int y) const;
  // The dungeon group whose mark holds the point.
  const WorldViewGroup* HitTestDungeon(int* groupIndex, int x, int y) const;
};

// One marked map.
struct WorldViewSpot {
  int32_t world = 0;
  int32_t group = 0;  // group index (group id in a hover record)
  int32_t value = 0;  // search results: monster count, + 10000 with an NPC
  WorldViewRect groupRect;
  std::string fileName;
  WorldViewRect rect;
  std::vector<std::string> names;  // party spots: the members on the map
};

// Colours: BGR has red in the low byte (the window surface's text colours),
// ARGB and RGB have red above green above blue.
struct WorldViewSettings {
  uint32_t dungeonColour = 0;
  uint32_t dungeonTint = 0;
  uint32_t dungeonText = 0xFFFFFFFF, dungeonShadow = 0xFF000000;
  std::array<int32_t, 4> dungeonFont{10, 10, 10, 10};
  uint32_t dungeonSelectRgb = 0xFFFFFFFF, dungeonSelectBgr = 0xFFFFFFFF;
  uint32_t monsterText = 0xFFFFFFFF, monsterOutline = 0xFF000000;
  std::array<int32_t, 4> monsterFont{10, 10, 10, 10};
  uint32_t levelText = 0xFFFFFFFF, levelOutline = 0xFF000000;
  std::array<int32_t, 4> levelFont{10, 10, 10, 10};
  uint32_t boxLine = 0x282828;
  std::array<uint32_t, 16> searchColours;
  uint32_t routeColour = 0;
  uint32_t selectBoxColour = 0;
  WorldViewSettings() { searchColours.fill(0xEEFFFFFF); }
};

// What loading needs of the client: whether the map-name table knows a map,
// and the error box of a failing row.
struct WorldViewLoadHooks {
  std::function<bool(const std::string&)> knownMap;
  std::function<void(const std::string&)> errorBox;
};

class WorldViewData {
 public:
  static constexpr int kNpcValue = 10000;

  // Runs the five world-view script files, then ReadTables; false when a
  // file fails (nothing is read then).
  bool Load(script::CLuaBridge& bridge, const WorldViewLoadHooks& hooks);
  // Reads the worlds, their maps and groups and the display settings from
  // the script functions already defined in the bridge.
  void ReadTables(script::CLuaBridge& bridge, const WorldViewLoadHooks& hooks);

  // The resolution class of a screen width (640 or less keeps the old one).
  void SetScreenWidth(int width);
  int ResolutionClass() const { return resolutionClass_; }
  // Scales the rectangles of every world from its picture size (one entry
  // per world; a size of 0 leaves that world as it is) to the screen, with
  // 17 pixels of title strip on top. Only the first call of the run scales:
  // later screens keep the first screen's rectangles. True when it scaled.
  struct ImageSize {
    int width = 0, height = 0;
  };
  bool ScaleOnce(const std::vector<ImageSize>& images, int screenWidth, int screenHeight);
  bool Scaled() const { return scaled_; }

  const std::vector<WorldViewWorld>& Worlds() const { return worlds_; }
  std::vector<WorldViewWorld>& MutableWorlds() { return worlds_; }
  const WorldViewSettings& Settings() const { return settings_; }
  // The current world, clamped into the list (null without worlds).
  const WorldViewWorld* CurrentWorld();
  int32_t CurrentIndex() const { return current_; }
  void SetCurrentIndex(int32_t index) { current_ = index; }
  // The first world holding the map becomes current (else world 0).
  int32_t SelectWorldOf(std::string_view mapFileName);

  // --- the marked-map lists ---
  bool SelectMap(std::string_view fileName);
  void ClearSelection() { selection_ = {}; }
  const WorldViewSpot& Selection() const { return selection_; }
  bool AddRouteMap(std::string_view fileName);
  void ClearRoute() { route_.clear(); }
  const std::vector<WorldViewSpot>& Route() const { return route_; }
  // Null for an index out of range or, when currentOnly, a spot of another world.
  const WorldViewSpot* RouteSpot(int index, bool currentOnly) const;
  bool AddSearchResult(std::string_view fileName, int32_t value);
  void ClearSearchResults() { search_.clear(); }
  const std::vector<WorldViewSpot>& SearchResults() const { return search_; }
  const WorldViewSpot* SearchSpot(int index, bool currentOnly) const;
  // The icon category of a search value: 0 a map, 1-5 monster counts, 10 an
  // NPC alone, 11-15 an NPC with monsters.
  static int SearchCategory(int32_t value);

 private:
  // The first map of that name in a field group of any world.
  bool FindFieldMap(std::string_view fileName, WorldViewSpot* spot) const;
  void ReadSettings(script::CLuaBridge& bridge);

  std::vector<WorldViewWorld> worlds_;
  WorldViewSettings settings_;
  std::vector<WorldViewSpot> route_;
  std::vector<WorldViewSpot> search_;
  WorldViewSpot selection_;
  int32_t current_ = 0;
  int32_t resolutionClass_ = 0;
  bool scaled_ = false;
};

// The search icon file of a category ("wv_Sreach" + this).
const char* SearchIconFile(int category);

}  // namespace state
