#pragma once
// The navigation graph: maps with their NPCs, monsters and links (warps,
// transport services, airships), the scroll links that work from anywhere,
// and the weighted edges the route search walks.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CNavi_Object;
class CNavi_Link;
class CNavi_Map;

// Object and link types.
inline constexpr int kNaviTypeObject = 101;
inline constexpr int kNaviTypeLink = 200;
inline constexpr int kNaviTypeWarp = 201;
inline constexpr int kNaviTypeAirship = 205;
inline constexpr int kNaviTypeMonster = 300;
inline constexpr int kNaviTypeBoss = 301;
inline constexpr int kNaviTypeScroll = 400;

// A weighted edge to a link (the target is always a link; not owned).
struct NaviEdge {
  CNavi_Link* target = nullptr;
  int32_t cost = 0;
};

using NaviPos = std::pair<int32_t, int32_t>;

// Entry kinds.
inline constexpr int kNaviEntryEmpty = -1;
inline constexpr int kNaviEntryCell = 0;
inline constexpr int kNaviEntryMap = 1;
inline constexpr int kNaviEntryNpc = 2;
inline constexpr int kNaviEntryMonster = 3;
inline constexpr int kNaviEntryAll = 4;
inline constexpr int kNaviEntryRouteLink = 6;

// One navigation entry: a search result, the selected entry or a target.
// The object is a map for kinds 0 and 1, an object for 2 and 3, a link for 6.
struct NaviEntry {
  int kind = kNaviEntryEmpty;
  const void* object = nullptr;
  int32_t x = -1;
  int32_t y = -1;
  std::string label;

  const CNavi_Map* Map() const;  // kinds 0 and 1
  const CNavi_Object* Object() const;  // kinds 2, 3 and 6
  // The map the entry lies on (its own map, or its object's map).
  const CNavi_Map* OnMap() const;
  bool operator==(const NaviEntry&) const = default;
};

// Greater labels first, bytes compared unsigned.
bool IsNaviEntryLabelGreater(const NaviEntry& a, const NaviEntry& b);

// Who answers the map the player is on (scroll links have no map of their own).
class NaviCurrentMapSource {
 public:
  virtual ~NaviCurrentMapSource() = default;
  virtual CNavi_Map* GetCurrentMap() = 0;
};

class CNavi_Object {
 public:
  CNavi_Object() = default;
  CNavi_Object(int type, int32_t value, const char* name, const char* dbName, int32_t x, int32_t y, CNavi_Map* map);
  virtual ~CNavi_Object() = default;
  CNavi_Object(const CNavi_Object&) = default;
  CNavi_Object& operator=(const CNavi_Object&) = default;

  virtual int32_t GetID() const { return id_; }
  virtual int GetType() const { return type_; }
  // Monsters: the class number (low 16 bits); other objects the whole value.
  virtual int32_t GetValue() const;
  uint32_t GetValueHigh() const { return static_cast<uint32_t>(value_) >> 16; }
  virtual const std::string& GetName() const { return name_; }
  virtual const std::string& GetDBName() const { return dbName_; }
  virtual NaviPos GetPos() const { return {x_, y_}; }
  virtual CNavi_Map* GetMap() const { return map_; }
  // Stores the id only once; false (unchanged) when an id is already set.
  virtual bool SetID(int32_t id);
  virtual void SetType(int type) { (void)type; type_ = kNaviTypeObject; }

  const std::vector<NaviEdge>& Edges() const { return edges_; }
  size_t GetEdgeCount() const { return edges_.size(); }
  void AddEdge(NaviEdge edge) { edges_.push_back(edge); }
  // Removes the edge at a position; the position then names the following edge.
  std::vector<NaviEdge>::iterator EraseEdge(std::vector<NaviEdge>::iterator at) { return edges_.erase(at); }
  std::vector<NaviEdge>::iterator EdgesBegin() { return edges_.begin(); }
  std::vector<NaviEdge>::iterator EdgesEnd() { return edges_.end(); }
  // The first edge's target standing on (x, y) / arriving at (x, y).
  CNavi_Link* FindEdgeByPos(int32_t x, int32_t y) const;
  CNavi_Link* FindEdgeByDest(int32_t x, int32_t y) const;

  std::array<int32_t, 9> appearance{};

 protected:
  int32_t id_ = -1;
  int type_ = kNaviTypeObject;
  int32_t value_ = 0;
  std::string name_;
  std::string dbName_;
  CNavi_Map* map_ = nullptr;
  int32_t x_ = 0;
  int32_t y_ = 0;
  std::vector<NaviEdge> edges_;
};

class CNavi_Link : public CNavi_Object {
 public:
  CNavi_Link(int type, int32_t value, const char* name, const char* dbName, int32_t x, int32_t y, CNavi_Map* map,
             CNavi_Map* destMap, int32_t destX, int32_t destY);

  int32_t GetValue() const override { return value_; }
  // Scroll links answer the map the player is on.
  CNavi_Map* GetMap() const override;
  void SetType(int type) override;

  // Who tells a scroll link the current map (the navigation manager).
  void SetCurrentMapSource(NaviCurrentMapSource* source) { current_ = source; }

  CNavi_Map* GetDestMap() const { return destMap_; }
  const std::string& GetDestMapName() const;
  NaviPos GetDestPos() const { return {destX_, destY_}; }
  int32_t GetDepth() const { return depth_; }
  void SetDepth(int32_t depth) { depth_ = depth; }
  void AddExit(NaviEdge edge) { exits_.push_back(edge); }
  const std::vector<NaviEdge>& Exits() const { return exits_; }
  void ClearExits() { exits_.clear(); }

 private:
  CNavi_Map* destMap_ = nullptr;
  int32_t destX_ = 0;
  int32_t destY_ = 0;
  int32_t depth_ = 0;
  std::vector<NaviEdge> exits_;
  NaviCurrentMapSource* current_ = nullptr;
};

class CNavi_Map {
 public:
  CNavi_Map(int32_t index, std::string name, std::string displayName, int32_t width, int32_t height, int32_t kind);

  int32_t GetIndex() const { return index_; }
  int32_t GetKind() const { return kind_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetDisplayName() const { return displayName_; }
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }

  bool AddNpc(std::unique_ptr<CNavi_Object> npc);
  bool AddMonster(std::unique_ptr<CNavi_Object> monster);
  bool AddLink(std::unique_ptr<CNavi_Link> link);
  const std::vector<std::unique_ptr<CNavi_Object>>& Npcs() const { return npcs_; }
  const std::vector<std::unique_ptr<CNavi_Object>>& Monsters() const { return monsters_; }
  const std::vector<std::unique_ptr<CNavi_Link>>& Links() const { return links_; }
  size_t GetLinkCount() const { return links_.size(); }

  // By id (byId) or by list position (negative positions find nothing).
  CNavi_Object* FindNpc(int32_t number, bool byId) const;
  CNavi_Object* FindMonster(int32_t number, bool byId) const;
  CNavi_Link* FindLink(int32_t number, bool byId) const;
  CNavi_Object* FindNpcAt(int32_t x, int32_t y) const;
  CNavi_Object* FindMonsterByName(const std::string& name) const;
  CNavi_Object* FindMonsterByValue(int32_t value) const;
  // The first link with the sample's cells and source and destination names.
  CNavi_Link* FindSameLink(const CNavi_Link& sample) const;

  // Searches append to the results and never clear them.
  void Search(int kind, const std::vector<std::string>& words, std::vector<NaviEntry>& out) const;
  void SearchMapByName(const std::vector<std::string>& words, std::vector<NaviEntry>& out) const;
  void SearchNpcsByName(const std::vector<std::string>& words, std::vector<NaviEntry>& out) const;
  void SearchMonstersByName(const std::vector<std::string>& words, std::vector<NaviEntry>& out) const;
  void ListAll(int kind, std::vector<NaviEntry>& out) const;
  void SearchMonstersByLevel(int32_t lowest, int32_t highest, std::vector<NaviEntry>& out) const;
  void SearchMonstersByDBName(const std::string& dbName, std::vector<NaviEntry>& out) const;

  NaviEntry MapEntry() const { return {kNaviEntryMap, this, -1, -1, name_}; }

 private:
  int32_t index_;
  int32_t kind_;
  std::string name_;
  std::string displayName_;
  int32_t width_;
  int32_t height_;
  std::vector<std::unique_ptr<CNavi_Object>> npcs_;
  std::vector<std::unique_ptr<CNavi_Object>> monsters_;
  std::vector<std::unique_ptr<CNavi_Link>> links_;
};

namespace navi {

// Whether every word occurs in the text, letters of either case alike; words
// are matched on whole characters of the code page (no match starts on the
// second byte of a double-byte character).
bool MatchesAllWords(const std::string& text, const std::vector<std::string>& words);

// The longest prefix of text of at most maxBytes that does not split a
// double-byte character of the code page.
std::string CutOnCharacter(std::string_view text, size_t maxBytes);

// The characters of a text, a double-byte character of the code page as one.
std::vector<std::string> SplitCharacters(std::string_view text);

// Entries of monsters and NPCs.
NaviEntry ObjectEntry(int kind, const CNavi_Object& object);

}  // namespace navi
