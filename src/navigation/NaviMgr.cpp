/*
 * Keeps the loaded navigation graph and turns it into what the windows show: search results, a
 * selected entry with its panel, route texts and replay events. A search runs from SetSearchTarget
 * through RunSearch and SearchText into the maps; its results are then sorted and grouped by
 * index, so the groups hold good only while results_ stays unchanged. Choosing an entry copies it
 * into selected_, from which UpdateSelectedInfo rebuilds the picture, marker and texts. Entries,
 * route legs and the destination point into objects owned by maps_ and scrolls_, so they must be
 * dropped before the graph is.
 */
#include "navigation/NaviMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "requests/navigation/NavigationRequests.h"

namespace {

const std::string kEmpty;

// Reads leading digits and gives 0 when there are none, so callers that need a real number have to
// refuse 0 or check the text themselves.
int Atoi(const std::string& text) { return std::atoi(text.c_str()); }

// A text shorter than the prefix does not match, and an empty prefix matches everything; callers
// test for an empty keyword where that matters.
bool Begins(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// printf into a buffer of n bytes (at most n - 1 characters), cut on a whole
// character of the code page.
template <typename... Args>
std::string Format(size_t n, const char* format, Args... args) {
  // The first pass only measures, the second writes the whole text, and the cut comes last so that
  // it can fall on a character boundary. With n = 50 at most 49 bytes remain.
  const int length = std::snprintf(nullptr, 0, format, args...);
  if (length <= 0) return {};
  std::string full(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(full.data(), full.size(), format, args...);
  full.resize(static_cast<size_t>(length));
  return navi::CutOnCharacter(full, n - 1);
}

}  // namespace

CNaviMgr::CNaviMgr(NaviHost* host) : host_(host) { ResetRoute(true); }

CNaviMgr::~CNaviMgr() {
  ResetRoute(true);
  ClearData();
}

// --- data ---

bool CNaviMgr::AddMap(std::unique_ptr<CNavi_Map> map) {
  if (!map) return false;
  maps_.push_back(std::move(map));
  return true;
}

bool CNaviMgr::AddScrollLink(std::unique_ptr<CNavi_Link> link) {
  if (!link) return false;
  // Set before the move, so a scroll link can answer the player's map from the moment it is in the
  // list.
  link->SetCurrentMapSource(this);
  scrolls_.push_back(std::move(link));
  return true;
}

// Compares the exact name in load order; when two maps share a name, the first one loaded is
// found.
CNavi_Map* CNaviMgr::FindMap(const std::string& name) const {
  for (const auto& map : maps_)
    if (map->GetName() == name) return map.get();
  return nullptr;
}

// Tries the name as given first and asks the host's resource-name table only when the graph does
// not know it.
CNavi_Map* CNaviMgr::FindMapOrFile(const std::string& name) {
  if (CNavi_Map* map = FindMap(name)) return map;
  return FindMap(Host().MapFileName(name));
}

CNavi_Link* CNaviMgr::FindScrollLink(int32_t number, bool byId) const {
  if (byId) {
    for (const auto& link : scrolls_)
      if (link->GetID() == number) return link.get();
    return nullptr;
  }
  // As an unsigned number a negative position becomes huge, -1 turning into 4294967295, so one
  // comparison refuses both ends of the range.
  const auto position = static_cast<uint32_t>(number);
  return position < scrolls_.size() ? scrolls_[position].get() : nullptr;
}

// Collects the links that arrive at a map by going through the links of all maps and then the
// scrolls. The list is emptied first, so nothing from an earlier call remains.
bool CNaviMgr::FindLinksInto(const CNavi_Map* map, std::vector<CNavi_Link*>& out) const {
  out.clear();
  for (const auto& m : maps_)
    for (const auto& link : m->Links())
      if (link->GetDestMap() == map) out.push_back(link.get());
  for (const auto& link : scrolls_)
    if (link->GetDestMap() == map) out.push_back(link.get());
  return !out.empty();
}

bool CNaviMgr::SetDestination(CNavi_Map* map, int32_t x, int32_t y) {
  if (!map) return false;
  destMap_ = map;
  destX_ = x;
  destY_ = y;
  return true;
}

// Clears the destination along with the working lists of the route search, so SetDestination has
// to come after this call and not before it.
void CNaviMgr::ResetSearch() {
  destMap_ = nullptr;
  destX_ = destY_ = 0;
  bestCost_ = kIdleCost;
  startLinks_.clear();
  goalLinks_.clear();
  nodes_.clear();
}

// A depth of -1 is the starting mark. This covers the links owned by maps; scroll links keep the
// depth they have.
void CNaviMgr::ResetLinkDepths() {
  for (const auto& map : maps_)
    for (const auto& link : map->Links()) link->SetDepth(-1);
}

void CNaviMgr::ClearData() {
  ResetSearch();
  // Nothing may keep pointing into the graph.
  results_.clear();
  // The groups hold indexes into results_, so the two are emptied together.
  groups_.clear();
  selected_ = target_ = NaviEntry{};
  route_.clear();
  currentCache_ = nullptr;
  scrolls_.clear();
  maps_.clear();
}

// --- search ---

bool CNaviMgr::SearchText(const std::string& text, int kind, std::vector<NaviEntry>& results) const {
  if (text.empty()) return false;
  std::vector<std::string> words;
  // Splits at spaces without making empty words: for two words with two spaces between them, the
  // second space gives end == i and is passed over.
  for (size_t i = 0; i < text.size();) {
    const size_t space = text.find(' ', i);
    const size_t end = space == std::string::npos ? text.size() : space;
    if (end > i) words.push_back(text.substr(i, end - i));
    i = end + 1;
  }
  if (words.empty()) return false;
  // May replace the words: for a level search they come back as the lower and upper bound.
  const int mode = ParseSearchKeyword(words);
  // Emptied only once there is something to look for, so a blank text leaves the earlier results
  // in place.
  results.clear();
  for (const auto& map : maps_) {
    // Mode 0, a keyword that was not understood, shares the default with mode 1 and is searched as
    // plain words.
    switch (mode) {
      case 2: map->ListAll(kind, results); break;
      case 3: map->SearchMonstersByLevel(Atoi(words[0]), Atoi(words[1]), results); break;
      case 4:
        // Needs the keyword and exactly one name after it; any other number of words adds no
        // results.
        if (words.size() == 2) map->SearchMonstersByDBName(words[1], results);
        break;
      default: map->Search(kind, words, results); break;
    }
  }
  return true;
}

// Returns 1 for plain words, 2 to list everything, 3 for a level range, 4 for a database name, and
// 0 when the keyword prefix is there but no valid keyword follows. Only the first word is
// examined.
int CNaviMgr::ParseSearchKeyword(std::vector<std::string>& words) const {
  if (words.empty()) return 1;
  const std::string& w = words[0];
  // A table text that is empty or begins with NO MSG counts as missing, and the built-in text
  // takes its place; otherwise that notice itself would become the keyword.
  auto text = [this](int number) {
    const std::string own = Host().Msg(number);
    if (!own.empty() && own.rfind("NO MSG", 0) != 0) return own;
    const char* builtin = NaviBuiltinText(number);
    return std::string(builtin ? builtin : "");
  };
  const std::string prefix = text(kKeywordPrefixMsg), level = text(kLevelPrefixMsg),
                    separator = text(kRangeSeparatorMsg), all = text(kListAllMsg);
  if (!Begins(w, prefix)) return 1;
  if (!level.empty() && w.size() > level.size() && Begins(w, level)) {
    // The separator is sought after the level prefix only.
    const size_t at = separator.empty() ? std::string::npos : w.find(separator, level.size());
    std::string low, high;
    if (at != std::string::npos) {
      // After the level prefix, 10, the separator and 20 give the range 10 to 20. With nothing
      // behind the separator the upper bound is 199, and 10 without a separator means level 10
      // alone.
      low = w.substr(level.size(), at - level.size());
      high = w.substr(at + separator.size());
      if (high.empty()) high = "199";
    } else {
      low = high = w.substr(level.size());
    }
    const int lo = Atoi(low), hi = Atoi(high);
    // A bound that is no number reads as 0 and fails here, as does a range whose lower bound is
    // above its upper one.
    if (lo >= 1 && lo <= 200 && hi >= 1 && hi <= 200 && lo <= hi) {
      // w refers to words[0], so it must not be read after this assignment.
      words = {low, high};
      return 3;
    }
    return 0;
  }
  if (!all.empty() && Begins(w, all)) return 2;
  if (Begins(w, "$$DB")) return 4;
  return 0;
}

// Runs a search for a caller outside the search page. A quiet request still fills the results but
// leaves the windows alone. The return value tells whether the kind was accepted, not whether
// anything was found.
bool CNaviMgr::SetSearchTarget(const std::string& text, int kind, uint8_t quiet) {
  if (kind > 4 || kind < 0) return false;
  searchText = text;
  windowHidden = quiet != 0;
  searchKind = kind;
  RunSearch();
  if (!windowHidden) {
    if (Host().NavigationWindowExists()) {
      Host().NavigationWindow(NaviWindowCall::kFullView);
      Host().MarkWorldMap(false, true, false);
    } else {
      Host().NavigationWindow(NaviWindowCall::kMake);
    }
    Host().NavigationWindow(NaviWindowCall::kBringToTop);
  }
  return true;
}

bool CNaviMgr::RunSearch() {
  windowPage = 0;
  // Kind 0 is passed here whatever searchKind says; the chosen kind is applied while grouping, so
  // results_ may hold entries that no group shows. When the search is refused, the earlier results
  // and groups remain.
  if (!SearchText(searchText, 0, results_)) return false;
  // Sorting must come before grouping, because the groups store positions. Being stable, it keeps
  // entries with equal labels in map order.
  std::stable_sort(results_.begin(), results_.end(), IsNaviEntryLabelGreater);
  BuildResultGroups();
  // Brings the first group whose leading label equals the typed text to the top; the group that
  // stood there takes its place.
  if (!searchText.empty() && groups_.size() >= 2) {
    for (size_t g = 0; g < groups_.size(); ++g) {
      if (groups_[g].empty()) continue;
      if (results_[static_cast<size_t>(groups_[g][0])].label == searchText) {
        std::swap(groups_[g], groups_[0]);
        break;
      }
    }
  }
  return true;
}

// Maps get their groups first, so that monsters marked as belonging under a map find that group in
// the second loop. NPCs and monsters then join a group of the same kind and name or open a new
// one.
void CNaviMgr::BuildResultGroups() {
  groups_.clear();
  if (searchKind == 0 || searchKind == 1)
    for (size_t i = 0; i < results_.size(); ++i)
      if (results_[i].kind == kNaviEntryMap) groups_.push_back({static_cast<int>(i)});
  for (size_t i = 0; i < results_.size(); ++i) {
    const int kind = results_[i].kind;
    if (kind == kNaviEntryMap || !(searchKind == 0 || kind == searchKind)) continue;
    const int g = FindResultGroup(static_cast<int>(i));
    if (g < 0)
      groups_.push_back({static_cast<int>(i)});
    else
      groups_[static_cast<size_t>(g)].push_back(static_cast<int>(i));
  }
}

// Gives each result its own group in list order, with no sorting and no filter by kind.
void CNaviMgr::BuildSingleGroups() {
  groups_.clear();
  for (size_t i = 0; i < results_.size(); ++i) groups_.push_back({static_cast<int>(i)});
}

// Compares the entry with the first member of each group only, which is enough because members
// join by matching it. Cells and maps never join a group, and -1 tells the caller to open a new
// one.
int CNaviMgr::FindResultGroup(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= results_.size()) return -1;
  const NaviEntry& entry = results_[static_cast<size_t>(index)];
  if (entry.kind == kNaviEntryCell || entry.kind == kNaviEntryMap) return -1;
  const CNavi_Object* object = entry.Object();
  // A monster entry with -1000 in both coordinates may go under the group of its map, found by map
  // name.
  const bool underMap = entry.kind == kNaviEntryMonster && entry.x == -1000 && entry.y == -1000;
  for (size_t g = 0; g < groups_.size(); ++g) {
    if (groups_[g].empty()) return -1;
    const int f = groups_[g][0];
    if (f < 0 || static_cast<size_t>(f) >= results_.size()) return -1;
    const NaviEntry& first = results_[static_cast<size_t>(f)];
    if (underMap && first.kind == kNaviEntryMap && object && object->GetMap() && first.Map() &&
        first.Map()->GetName() == object->GetMap()->GetName())
      return static_cast<int>(g);
    if (first.kind == entry.kind && first.Object() && object && first.Object()->GetName() == object->GetName())
      return static_cast<int>(g);
  }
  return -1;
}

NaviEntry CNaviMgr::GetResult(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= results_.size()) return {};
  return results_[static_cast<size_t>(index)];
}

std::string CNaviMgr::GetResultMapName(int index, int& order) const {
  order = 0;
  if (index < 0 || static_cast<size_t>(index) >= results_.size()) return {};
  const NaviEntry& entry = results_[static_cast<size_t>(index)];
  // The upper 16 bits of a monster's value give the order: 327698 is 5 * 65536 + 18, so the order
  // is 5. NPCs get 10000 and everything else 0.
  if (entry.kind == kNaviEntryMonster && entry.Object()) order = static_cast<int>(entry.Object()->GetValueHigh());
  if (entry.kind == kNaviEntryNpc) order = 10000;
  const CNavi_Map* map = entry.OnMap();
  return map ? map->GetName() : std::string();
}

// Copies the entry, so the selection outlives a later change of results_. A refused index leaves
// the present selection as it was.
bool CNaviMgr::SelectResult(int index) {
  if (index < 0 || static_cast<size_t>(index) >= results_.size() || !results_[static_cast<size_t>(index)].object)
    return false;
  selected_ = results_[static_cast<size_t>(index)];
  UpdateSelectedInfo();
  return true;
}

// Goes from the chosen group and the entry within it to an index into results_. If either is out
// of range, the selection is emptied instead of keeping the old one.
bool CNaviMgr::SelectGroupEntry() {
  int index = -1;
  if (groupIndex_ >= 0 && static_cast<size_t>(groupIndex_) < groups_.size()) {
    const std::vector<int>& group = groups_[static_cast<size_t>(groupIndex_)];
    if (groupEntry_ >= 0 && static_cast<size_t>(groupEntry_) < group.size()) index = group[static_cast<size_t>(groupEntry_)];
  }
  if (index < 0 || !SelectResult(index)) {
    selected_ = NaviEntry{};
    UpdateSelectedInfo();
    // UpdateSelectedInfo returns before touching the texts when nothing is selected, so they have
    // to be cleared here.
    guideTexts_.clear();
    return false;
  }
  return true;
}

// Expects a map name, a cell such as 150/180 and then the words of the label. The entry is
// appended without regrouping, so the groups must be rebuilt before it can show up in one.
bool CNaviMgr::AddResultFromTokens(const std::vector<std::string>& tokens) {
  if (tokens.size() < 2) return false;
  CNavi_Map* map = FindMap(tokens[0]);
  if (!map) return false;
  const NaviPos cell = ParseCell(tokens[1]);
  if (cell.first == -1 || cell.second == -1) return false;
  std::string label;
  // Each word is added with a space in front, so the label itself begins with a space; with no
  // further tokens it stays empty.
  for (size_t i = 2; i < tokens.size(); ++i) label += " " + tokens[i];
  results_.push_back({kNaviEntryCell, map, cell.first, cell.second, label});
  return true;
}

// 150/180 gives the cell 150, 180, while 150, /180 and 150/ give -1, -1. Each coordinate may be 0
// to 500; the unsigned comparison refuses negative numbers too.
NaviPos CNaviMgr::ParseCell(const std::string& text) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 >= text.size()) return {-1, -1};
  const int x = Atoi(text.substr(0, slash)), y = Atoi(text.substr(slash + 1));
  if (static_cast<uint32_t>(x) > 500 || static_cast<uint32_t>(y) > 500) return {-1, -1};
  return {x, y};
}

// Reads three switches such as 1/0/1, which gives true, false, true. 2/0/1 and 1//1 are refused,
// and the outputs are written only after all three parts have passed.
bool CNaviMgr::ParseRouteOptions(const std::string& text, bool& a, bool& b, bool& c) {
  const size_t first = text.find('/');
  if (first == std::string::npos) return false;
  const size_t second = text.find('/', first + 1);
  if (second == std::string::npos) return false;
  const std::string parts[] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                               text.substr(second + 1)};
  int values[3];
  for (int i = 0; i < 3; ++i) {
    if (parts[i].empty()) return false;
    values[i] = Atoi(parts[i]);
    if (values[i] != 0 && values[i] != 1) return false;
  }
  a = values[0] == 1, b = values[1] == 1, c = values[2] == 1;
  return true;
}

// Writes a count and then, for each entry, its kind, a 20-byte map name, x, y, the label length
// and the label, numbers with the low byte first. One entry with a 5-byte label takes 4 + 36 + 5 =
// 45 bytes. LoadResults reads the same layout, so both must change together.
std::vector<uint8_t> CNaviMgr::SaveResults() const {
  std::vector<uint8_t> out;
  if (results_.empty()) return out;
  auto i32 = [&out](int32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
  };
  // Entries without an object are left out before counting, so that the count agrees with the
  // records that follow.
  std::vector<const NaviEntry*> kept;
  for (const NaviEntry& entry : results_)
    if (entry.object) kept.push_back(&entry);
  i32(static_cast<int32_t>(kept.size()));
  for (const NaviEntry* entry : kept) {
    i32(entry->kind);
    const CNavi_Map* map = entry->OnMap();
    std::string name = map ? navi::CutOnCharacter(map->GetName(), 20) : std::string();
    name.resize(20, '\0');
    out.insert(out.end(), name.begin(), name.end());
    i32(entry->x);
    i32(entry->y);
    i32(static_cast<int32_t>(entry->label.size()));
    out.insert(out.end(), entry->label.begin(), entry->label.end());
  }
  return out;
}

// Reads what SaveResults wrote. Data that ends early stops the loop, the entries read so far are
// kept and the result is still true. The groups are not rebuilt here, so that has to follow before
// they are used.
bool CNaviMgr::LoadResults(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return false;
  size_t at = 0;
  auto i32 = [&](int32_t& v) {
    if (bytes.size() - at < 4) return false;
    v = static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24);
    at += 4;
    return true;
  };
  int32_t count = 0;
  if (!i32(count)) return false;
  results_.clear();
  for (int32_t i = 0; i < count; ++i) {
    int32_t kind = 0, x = 0, y = 0, length = 0;
    if (!i32(kind) || bytes.size() - at < 20) break;
    std::string name(reinterpret_cast<const char*>(&bytes[at]), 20);
    // Cuts the zero filling off; a name that fills all 20 bytes ends at the terminator the string
    // adds itself.
    name.resize(std::strlen(name.c_str()));
    at += 20;
    // The negative length must be refused before the cast, which would turn it into a huge size.
    if (!i32(x) || !i32(y) || !i32(length) || length < 0 || bytes.size() - at < static_cast<size_t>(length)) break;
    std::string label(reinterpret_cast<const char*>(&bytes[at]), static_cast<size_t>(length));
    at += static_cast<size_t>(length);
    // Only map entries can be restored from a name.
    if (CNavi_Map* map = FindMap(name); map && (kind == kNaviEntryCell || kind == kNaviEntryMap))
      results_.push_back({kind, map, x, y, label});
  }
  return true;
}

// --- selection and panel ---

std::string CNaviMgr::GetSelectedMapName() const {
  const CNavi_Map* map = selected_.OnMap();
  return map ? map->GetName() : std::string();
}

void CNaviMgr::ClearSelected() {
  selected_ = NaviEntry{};
  UpdateSelectedInfo();
  guideTexts_.clear();
}

// Returns 0 when the selection has become the target. A route leg or an empty selection gives a
// code instead and leaves the old target in place.
int CNaviMgr::TargetFromSelected() {
  if (selected_.kind >= 0 && selected_.kind <= 3 && selected_.object) {
    target_ = selected_;
    return 0;
  }
  return selected_.kind == kNaviEntryRouteLink ? navi_code::kNoTarget : navi_code::kGoalFailed;
}

// Drops the legs, the walk path and the minimap route but keeps the target and the selection, so a
// route to the same target can be sought again.
void CNaviMgr::ClearGuidance() {
  finalApproach_ = false;
  routeCost_ = 0;
  route_.clear();
  legIndex_ = -1;
  walkPath_.clear();
  pathShown_ = false;
  minimapRoute_.clear();
}

void CNaviMgr::ClearTarget() {
  target_ = NaviEntry{};
  ClearGuidance();
  state_ = 1;
}

bool CNaviMgr::SelectLeg(int index) {
  // Starting from the target means that an index without a leg shows the target itself. For a leg
  // just the kind and object change; the coordinates and label remain the target's.
  selected_ = target_;
  if (CNavi_Link* link = GetRouteLink(index)) {
    selected_.kind = kNaviEntryRouteLink;
    selected_.object = link;
  }
  return UpdateSelectedInfo();
}

// Rebuilds the picture, marker, sprite and texts from selected_. It must run after each change of
// the selection, and it returns false with picture and marker cleared when there is nothing to
// show.
bool CNaviMgr::UpdateSelectedInfo() {
  markerX_ = markerY_ = -1;
  infoImage_.clear();
  infoAct_.clear(), infoSpr_.clear();
  if (!selected_.object || !BuildGuideTexts()) return false;
  infoPanel_ = 1;
  int code = 0;
  std::string mapName;
  const CNavi_Map* onMap = selected_.OnMap();
  // Scrolls are handled before the map, because a scroll link answers the map the player is on and
  // would otherwise get that map's picture.
  if (selected_.kind == kNaviEntryRouteLink && selected_.Object()->GetType() == kNaviTypeScroll) {
    code = 5004;
    mapName = selected_.Object()->GetName();
  } else if (onMap) {
    code = onMap->GetKind();
    mapName = onMap->GetName();
    if ((selected_.kind == kNaviEntryNpc || selected_.kind == kNaviEntryMonster) && selected_.Object()->GetValue() >= 0) {
      FindInfoSprite(selected_.Object()->GetValue(), selected_.kind == kNaviEntryNpc);
      infoPanel_ = 2;
    }
  }
  // Maps of these two kinds have a picture of their own, found by map name; the remaining kinds
  // share a general picture, apart from the one used for scrolls.
  if (code == 5001 || code == 5005) {
    infoImage_ = "유저인터페이스\\map\\" + mapName + ".bmp";
    // Map and monster entries keep -1 and so get no marker; a monster's position pair holds its
    // level and attributes, not a cell. A cell entry with a negative x is marked at the route's
    // destination instead.
    NaviPoint p{-1, -1};
    if (selected_.kind == kNaviEntryCell)
      p = selected_.x < 0 ? CellToImage(destMap_, destX_, destY_, 126.0f) : CellToImage(onMap, selected_.x, selected_.y, 126.0f);
    else if (selected_.kind == kNaviEntryNpc || selected_.kind == kNaviEntryRouteLink)
      p = CellToImage(onMap, selected_.Object()->GetPos().first, selected_.Object()->GetPos().second, 126.0f);
    markerX_ = p.x, markerY_ = p.y;
  } else if (code == 5004) {
    infoImage_ = "유저인터페이스\\collection\\불의주문서.bmp";
  } else {
    infoImage_ = "유저인터페이스\\navigation_interface\\Interior.bmp";
  }
  return true;
}

void CNaviMgr::FindInfoSprite(int32_t job, bool npc) {
  const std::string name = Host().JobName(job);
  if (name.empty()) return;
  static constexpr const char* kNpcFolder = "npc\\";
  static constexpr const char* kMonsterFolder = "몬스터\\";
  // The folder that fits the entry is tried first and the other one second, since an NPC may use a
  // monster's sprite and the reverse. A stem counts only when both its sprite and its act exist.
  for (const char* folder : {npc ? kNpcFolder : kMonsterFolder, npc ? kMonsterFolder : kNpcFolder}) {
    const std::string stem = folder + name;
    if (Host().ResourceExists(stem + ".spr") && Host().ResourceExists(stem + ".act")) {
      infoSpr_ = stem + ".spr";
      infoAct_ = stem + ".act";
      return;
    }
  }
}

// Fills the panel lines for the selected kind. A route leg adds none but still returns true, so
// its picture and marker are set all the same.
bool CNaviMgr::BuildGuideTexts() {
  guideTexts_.clear();
  if (!selected_.object) return false;
  switch (selected_.kind) {
    case kNaviEntryMap: AddGuideLines(1, 141, 46, selected_.Map()->GetDisplayName()); break;
    case kNaviEntryNpc: {
      const CNavi_Object* npc = selected_.Object();
      AddGuideLines(2, 141, 46, npc->GetName());
      guideTexts_.push_back({2, 142, 129, Format(50, "( %d %d )", npc->GetPos().first, npc->GetPos().second)});
      if (npc->GetMap()) guideTexts_.push_back({2, 142, 149, npc->GetMap()->GetDisplayName()});
      break;
    }
    case kNaviEntryMonster: {
      const CNavi_Object* mob = selected_.Object();
      const auto attributes = static_cast<uint32_t>(mob->GetPos().second);
      // The three bytes are race, size and element from the lowest up. 0x2B0102 gives race 2, size
      // 1 and element byte 43, which splits into element 43 % 10 = 3 and level 43 / 20 = 2.
      const int race = static_cast<int>(attributes & 0xFF), size = static_cast<int>(attributes >> 8 & 0xFF),
                elementByte = static_cast<int>(attributes >> 16 & 0xFF);
      const int element = elementByte % 10, elementLevel = elementByte / 20;
      AddGuideLines(2, 141, 46, mob->GetName());
      guideTexts_.push_back({2, 142, 77, Format(50, "Lv. %d", mob->GetPos().first)});
      // Elements 1 to 9 use messages 2263 to 2271, so element 3 takes 2265; any other value falls
      // back to 2272. Race below works the same way with 2276 to 2284 and 2285.
      const int elementMsg = element >= 1 && element <= 9 ? 2262 + element : 2272;
      guideTexts_.push_back({2, 142, 93, Format(64, Text(elementMsg).c_str(), elementLevel)});
      guideTexts_.push_back({2, 142, 109, Text(race >= 1 && race <= 9 ? 2275 + race : 2285)});
      guideTexts_.push_back({2, 142, 125, Text(size == 1 ? 2273 : size == 2 ? 2274 : 2275)});
      if (mob->GetType() == kNaviTypeBoss) guideTexts_.push_back({2, 170, 135, Text(2230), 0xC8C8C8, 0x0000FF});
      if (mob->GetMap()) guideTexts_.push_back({2, 142, 149, mob->GetMap()->GetDisplayName()});
      break;
    }
    case kNaviEntryCell:
      AddGuideLines(1, 141, 46, selected_.Map()->GetName());
      guideTexts_.push_back({1, 142, 149, Format(50, "( %d %d )", selected_.x, selected_.y)});
      break;
    default: break;
  }
  return true;
}

int CNaviMgr::AddGuideLines(int panel, int32_t x, int32_t y, const std::string& text) {
  // Lines of 11 characters (a double-byte character counts as one).
  std::vector<std::string> characters = navi::SplitCharacters("[" + text);
  if (characters.size() > 100) characters.resize(100);
  int lines = 0;
  for (size_t start = 0; start < characters.size(); start += 11, ++lines) {
    std::string line;
    for (size_t k = start; k < characters.size() && k < start + 11; ++k) line += characters[k];
    guideTexts_.push_back({panel, x, y + 14 * lines, navi::CutOnCharacter(line, 39)});
  }
  if (lines > 0) guideTexts_.back().text += "]";
  return lines;
}

bool CNaviMgr::ShowMapLink(const std::string& mapName, int32_t x, int32_t y) {
  CNavi_Map* map = FindMap(mapName);
  if (!map) return false;
  // Recorded only once the map is known, so a link that leads nowhere leaves no event in the
  // replay.
  if (Host().Recording()) RecordMapLink(mapName, x, y);
  // An x of 1000 selects the map as a whole; any other value selects the cell.
  if (x == 1000)
    selected_ = {kNaviEntryMap, map, -1, -1, mapName};
  else
    selected_ = {kNaviEntryCell, map, x, y, Format(50, "%s %d,%d", mapName.c_str(), x, y)};
  windowPage = 0;
  compactWindow = false;
  windowHidden = false;
  // A state of 2 is left as it is, so looking at a map link does not end it.
  if (state_ != 2) state_ = 1;
  UpdateSelectedInfo();
  Host().NavigationWindow(NaviWindowCall::kMake);
  // Asked again after the request to make the window, because the host may still have none.
  if (Host().NavigationWindowExists()) {
    Host().NavigationWindow(NaviWindowCall::kRelayout);
    Host().NavigationWindow(NaviWindowCall::kSearchPage);
    Host().NavigationWindow(NaviWindowCall::kRedraw);
  }
  Host().MarkWorldMap(true, true, false);
  return true;
}

// Takes over a recorded view. The groups are emptied because their indexes belonged to the old
// results, and entries without an object become empty ones.
void CNaviMgr::RestoreReplayView(ReplayView view) {
  results_ = std::move(view.results);
  groups_.clear();
  groupIndex_ = groupEntry_ = -1;
  route_ = std::move(view.route);
  routeCost_ = route_.empty() ? 0 : view.routeCost;
  finalApproach_ = view.finalApproach;
  // Checked against route_, so the route must be moved in first. An index outside it becomes -1,
  // meaning no leg.
  legIndex_ = view.legIndex >= 0 && view.legIndex < static_cast<int>(route_.size()) ? view.legIndex : -1;
  pathShown_ = view.pathShown;
  target_ = view.target.object ? view.target : NaviEntry{};
  selected_ = view.selected.object ? view.selected : NaviEntry{};
  if (!UpdateSelectedInfo()) {
    infoPanel_ = 0;
    guideTexts_.clear();
  }
}

bool CNaviMgr::SetState(int state) {
  if (state < 0 || state > 2) return false;
  state_ = state;
  return true;
}

// --- texts ---

std::string CNaviMgr::Text(int number) {
  // The host's text comes first, then the built-in one, and an unknown number gives an empty text.
  std::string own = Host().Msg(number);
  if (!own.empty()) return own;
  const char* builtin = NaviBuiltinText(number);
  return builtin ? builtin : "";
}

std::string CNaviMgr::FormatMsg(int number, const std::string& argument) {
  return Format(250, Text(number).c_str(), argument.c_str());
}

void CNaviMgr::Chat(const std::string& text) { Host().ChatLine(text, kChatColour); }

std::string CNaviMgr::ResultText(int code) {
  // Message number 0 means that the code has no text of its own.
  const int message = NaviResultMessage(code);
  return message ? Text(message) : "NoMsg.";
}

// Channel 0 writes to the chat and opens a box, 1 uses the chat alone and 2 the box alone. The
// chat adds details of the current leg when the player is to walk to a link.
void CNaviMgr::ShowResultMessage(int code, int channel) {
  const std::string text = ResultText(code);
  if (channel == 0 || channel == 1) {
    Chat(FormatMsg(2315, text));
    if (code == navi_code::kWalkToLink) {
      if (const CNavi_Link* link = GetRouteLink(legIndex_)) {
        const int type = link->GetType();
        // Warps and transport services name the link and where it leads; an airship has its own
        // closing line, and other links get one general line.
        if (type >= 201 && type <= 204) {
          Chat(FormatMsg(2316, link->GetName()));
          const CNavi_Map* dest = link->GetDestMap();
          const std::string where =
              dest ? Format(250, " %s[ %s ] ", dest->GetDisplayName().c_str(), dest->GetName().c_str()) : std::string();
          Chat(FormatMsg(2317, where));
        } else if (type == kNaviTypeAirship) {
          Chat(FormatMsg(2316, link->GetName()));
          Chat(Text(2319));
        } else {
          Chat(Text(2320));
        }
      }
    }
  }
  if (channel == 0 || channel == 2) Host().MessageBox(text);
}

// The one place that checks a leg index: -1 and positions past the end give null, which callers
// read as no current leg.
CNavi_Link* CNaviMgr::GetRouteLink(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= route_.size()) return nullptr;
  return route_[static_cast<size_t>(index)];
}

std::string CNaviMgr::GetLegText() {
  // An index past the end of a route that has legs gives no text, instead of falling through to
  // the destination below.
  if (legIndex_ >= 0 && static_cast<size_t>(legIndex_) >= route_.size() && !route_.empty()) return {};
  if (const CNavi_Link* link = GetRouteLink(legIndex_)) {
    const CNavi_Map* map = link->GetMap();
    return Format(50, "%s %d %d...", map ? map->GetName().c_str() : "", link->GetPos().first, link->GetPos().second);
  }
  // With no leg left to name, state 2 shows the destination itself.
  if (state_ == 2 && destMap_) return Format(50, "%s %d %d...", destMap_->GetName().c_str(), destX_, destY_);
  return {};
}

// The same choice as GetLegText, without the trailing dots.
std::string CNaviMgr::GetLegPosText() {
  if (legIndex_ >= 0 && static_cast<size_t>(legIndex_) >= route_.size() && !route_.empty()) return {};
  if (const CNavi_Link* link = GetRouteLink(legIndex_)) {
    const CNavi_Map* map = link->GetMap();
    return Format(50, "%s %d %d", map ? map->GetName().c_str() : "", link->GetPos().first, link->GetPos().second);
  }
  if (state_ == 2 && destMap_) return Format(50, "%s %d %d", destMap_->GetName().c_str(), destX_, destY_);
  return {};
}

std::string CNaviMgr::GetLegMapDisplayName() {
  if (const CNavi_Link* link = GetRouteLink(legIndex_)) return link->GetMap() ? link->GetMap()->GetDisplayName() : "";
  if (state_ == 2 && destMap_) return destMap_->GetDisplayName();
  return {};
}

std::string CNaviMgr::GetDestinationText() {
  if (!destMap_) return {};
  // Without a positive x there is no cell to name, so the map stands alone.
  if (destX_ <= 0) return Format(50, ">.%s", destMap_->GetName().c_str());
  return Format(50, ">.%s %d %d", destMap_->GetName().c_str(), destX_, destY_);
}

std::string CNaviMgr::GetDestinationCaption() {
  if (!destMap_) return {};
  const std::string caption = Text(3585);
  if (destX_ < 1) return Format(50, "[%s] %s", caption.c_str(), destMap_->GetName().c_str());
  return Format(50, "[%s] -> %s %d %d", caption.c_str(), destMap_->GetName().c_str(), destX_, destY_);
}

// Scales the longer side to the square and centres the shorter one. A map of 252 by 126 in a
// square of 126 gives scale 0.5 and oy = 126 * 0.5 * 0.5 = 31.5, cut to 31. A map without a size
// gives scale 0.
float CNaviMgr::FitMapToSquare(int32_t& ox, int32_t& oy, int32_t width, int32_t height, float size) {
  ox = oy = 0;
  if (width <= 0 || height <= 0) return 0.0f;
  float scale;
  if (width > height) {
    scale = size / static_cast<float>(width);
    oy = static_cast<int32_t>(static_cast<float>(width - height) * 0.5f * scale);
  } else if (height > width) {
    scale = size / static_cast<float>(height);
    ox = static_cast<int32_t>(static_cast<float>(height - width) * 0.5f * scale);
  } else {
    scale = size / static_cast<float>(width);
  }
  return scale;
}

NaviPoint CNaviMgr::CellToImage(const CNavi_Map* map, int32_t x, int32_t y, float size) {
  if (!map) return {-1, -1};
  int32_t ox = 0, oy = 0;
  const float scale = FitMapToSquare(ox, oy, map->GetWidth(), map->GetHeight(), size);
  // Cells count upwards and image rows downwards, so y is taken from the size. On that 252 by 126
  // map, cell 100, 40 lands at x = 50 and y = 126 - (20 + 31) = 75.
  return {static_cast<int32_t>(static_cast<float>(x) * scale + static_cast<float>(ox)),
          static_cast<int32_t>(static_cast<float>(static_cast<int32_t>(size)) -
                               (static_cast<float>(y) * scale + static_cast<float>(oy)))};
}

NaviPoint CNaviMgr::MapCellToImage(const std::string& mapName, int32_t x, int32_t y, float size) {
  return CellToImage(FindMapOrFile(mapName), x, y, size);
}

std::vector<CNaviMgr::RouteRow> CNaviMgr::RouteListRows() const {
  std::vector<RouteRow> rows;
  for (size_t i = 0; i < route_.size(); ++i) {
    const CNavi_Link* link = route_[i];
    const CNavi_Map* map = link->GetMap();
    // The first leg is marked 100, later ones 200 and the destination 300, so the list can tell
    // them apart.
    rows.push_back({i == 0 ? 100 : 200, Format(50, "%s (%d %d)", map ? map->GetName().c_str() : "", link->GetPos().first,
                                              link->GetPos().second)});
  }
  if (destMap_) {
    const std::string name = destMap_->GetName();
    rows.push_back({300, destX_ < 1 ? Format(50, "%s", name.c_str()) : Format(50, "%s (%d %d)", name.c_str(), destX_, destY_)});
  }
  return rows;
}

// The position in the list is the walking direction 0 to 7 by which RouteMarks picks a tile, so
// the order must not change.
std::vector<std::string> CNaviMgr::GridTileNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < 8; ++i)
    names.push_back(Format(128, "유저인터페이스\\navigation_interface3\\navi_grid%d_%d.tga", iconSet, i));
  return names;
}

// --- packets and replay events ---

bool CNaviMgr::SendPrivateAirshipMove(const std::string& mapFileName, int32_t value) {
  // A name exactly as long as the field is refused too, which leaves room for a terminator.
  if (mapFileName.empty() || mapFileName.size() >= kMapFileField) return false;
  Host().SendPacket(requests::RequestPrivateAirshipMove(mapFileName, value));
  return true;
}

void CNaviMgr::SendPrivateAirshipRequest(int32_t value) { Host().SendPacket(requests::RequestPrivateAirshipPass(value)); }

namespace {

// Low byte first: 910 is 0x038E and is written as 8E 03.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, int32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
}

// A name field of 24 bytes: a name that fills it leaves no terminator, the
// six zero bytes behind end it.
void PutName(std::vector<uint8_t>& out, const std::string& name) {
  // Cut on a whole character and padded to 24 bytes; with the six zeros the field takes 30 bytes
  // whatever the name.
  std::string field = navi::CutOnCharacter(name, 24);
  field.resize(24, '\0');
  out.insert(out.end(), field.begin(), field.end());
  out.insert(out.end(), 6, 0);
}

}  // namespace

void CNaviMgr::RecordRequest(const NaviRequest& request) {
  std::vector<uint8_t> out;
  Put16(out, kReplayEvent);
  Put16(out, 910);
  // The length of the whole event: 6 bytes of head, 30 of name, 4 of kind, 2 flags and three
  // numbers of 4 make 54. It must change with the fields below.
  Put16(out, 54);
  PutName(out, request.name);
  Put32(out, request.kind);
  out.push_back(request.options);
  out.push_back(request.quiet);
  Put32(out, request.x);
  Put32(out, request.y);
  Put32(out, request.id);
  Host().RecordEvent(out);
}

void CNaviMgr::RecordMapLink(const std::string& mapName, int32_t x, int32_t y) {
  std::vector<uint8_t> out;
  Put16(out, kReplayEvent);
  Put16(out, 912);
  // Counted the same way: 6 bytes of head, 30 of name and two numbers of 4 make 44.
  Put16(out, 44);
  PutName(out, mapName);
  Put32(out, x);
  Put32(out, y);
  Host().RecordEvent(out);
}
