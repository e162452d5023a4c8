/*
 * Holds the navigation graph and answers searches over it. A map owns its NPCs, monsters and
 * links, while links and edges refer to other maps and links by plain pointer. Searches walk a
 * map's lists and append NaviEntry values to the caller's vector without clearing it; an entry
 * keeps a pointer to its map or object, so it must not outlive the map. Names are compared in
 * lower-case UTF-16, whereas cutting and splitting text work on bytes in the active code page.
 */
#include "navigation/NaviGraph.h"

#include <algorithm>
#include <cstring>

#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "shell/Language.h"

namespace {

// GetDestMapName returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoName;

// Looks up by stored id or by place in the list. By id it scans and returns the first match, and
// objects whose id was never set hold -1.
template <typename T>
T* FindIn(const std::vector<std::unique_ptr<T>>& list, int32_t number, bool byId) {
  if (byId) {
    for (const auto& object : list)
      if (object->GetID() == number) return object.get();
    return nullptr;
  }
  // The unsigned cast lets one test cover both ends: -1 becomes 4294967295, fails the size check
  // and gives null.
  const auto position = static_cast<uint32_t>(number);
  return position < list.size() ? list[position].get() : nullptr;
}

// The start offsets of the characters of a text in the edition's code page.
std::vector<size_t> CharacterStarts(std::string_view text) {
  const int codePage = platform::GetActiveCodePage();
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size();) {
    starts.push_back(i);
    const size_t next = CharNextInCodePage(codePage, text, i);
    // Moves on by at least one byte, so the loop ends even when CharNextInCodePage does not
    // advance.
    i = next > i ? next : i + 1;
  }
  return starts;
}

// A word or a name as the search compares it: in UTF-16 from the edition's
// code page, cut to 99 units, in lower case.
std::u16string Folded(std::string_view text) {
  std::u16string wide = platform::MultiByteToUtf16(platform::GetActiveCodePage(), text);
  // The cut applies to names and words alike, so anything past the 99th unit of a name cannot be
  // found.
  if (wide.size() > 99) wide.resize(99);
  return platform::LowerUtf16(wide);
}

// Matches "_in" anywhere in the name, not just at its end.
bool IsIndoor(const std::string& name) { return name.find("_in") != std::string::npos; }

}  // namespace

// --- entries ---

const CNavi_Map* NaviEntry::Map() const {
  // The kind alone tells what object points to, so an entry built with the wrong kind would be
  // cast to the wrong type.
  return kind == kNaviEntryCell || kind == kNaviEntryMap ? static_cast<const CNavi_Map*>(object) : nullptr;
}

const CNavi_Object* NaviEntry::Object() const {
  return kind == kNaviEntryNpc || kind == kNaviEntryMonster || kind == kNaviEntryRouteLink
             ? static_cast<const CNavi_Object*>(object)
             : nullptr;
}

// A map entry answers with its own map and an object entry with the map it stands on; an empty
// entry or another kind gives null.
const CNavi_Map* NaviEntry::OnMap() const {
  if (!object) return nullptr;
  if (const CNavi_Map* map = Map()) return map;
  if (const CNavi_Object* o = Object()) return o->GetMap();
  return nullptr;
}

bool IsNaviEntryLabelGreater(const NaviEntry& a, const NaviEntry& b) {
  // The arguments are swapped, so "greater" means b sorts before a, and sorting with it gives
  // descending labels. Bytes are compared unsigned, which puts those above 127 after ASCII
  // whatever the sign of char. Equal labels give false both ways, as std::sort requires.
  return std::lexicographical_compare(b.label.begin(), b.label.end(), a.label.begin(), a.label.end(),
                                      [](char l, char r) { return static_cast<uint8_t>(l) < static_cast<uint8_t>(r); });
}

// --- objects ---

CNavi_Object::CNavi_Object(int type, int32_t value, const char* name, const char* dbName, int32_t x, int32_t y,
                           CNavi_Map* map)
    : type_(type), value_(value), name_(name ? name : ""), dbName_(dbName ? dbName : ""), map_(map), x_(x), y_(y) {}

int32_t CNavi_Object::GetValue() const {
  // For monsters and bosses only the low 16 bits count: 0x000103EA gives 1002. FindMonsterByValue
  // compares against this shortened number.
  if (type_ == kNaviTypeMonster || type_ == kNaviTypeBoss) return static_cast<int32_t>(value_ & 0xFFFF);
  return value_;
}

bool CNavi_Object::SetID(int32_t id) {
  // -1 means not set. The first real id stays for good, and later calls return false without
  // changing it.
  if (id_ != -1) return false;
  id_ = id;
  return true;
}

CNavi_Link* CNavi_Object::FindEdgeByPos(int32_t x, int32_t y) const {
  // Edges without a target are skipped, and the first match wins.
  for (const NaviEdge& edge : edges_)
    if (edge.target && edge.target->GetPos() == NaviPos{x, y}) return edge.target;
  return nullptr;
}

CNavi_Link* CNavi_Object::FindEdgeByDest(int32_t x, int32_t y) const {
  for (const NaviEdge& edge : edges_)
    if (edge.target && edge.target->GetDestPos() == NaviPos{x, y}) return edge.target;
  return nullptr;
}

CNavi_Link::CNavi_Link(int type, int32_t value, const char* name, const char* dbName, int32_t x, int32_t y,
                       CNavi_Map* map, CNavi_Map* destMap, int32_t destX, int32_t destY)
    : CNavi_Object(type, value, name, dbName, x, y, map), destMap_(destMap), destX_(destX), destY_(destY) {}

CNavi_Map* CNavi_Link::GetMap() const {
  // A scroll link has no fixed place: its map is wherever current_ is now, or null while there is
  // no current_.
  if (type_ == kNaviTypeScroll) return current_ ? current_->GetCurrentMap() : nullptr;
  return map_;
}

// The unsigned cast makes types below 200 wrap to huge numbers, so exactly 200 to 206 pass. A type
// of 199 or 207 becomes a plain link.
void CNavi_Link::SetType(int type) { type_ = static_cast<uint32_t>(type - 200) <= 6 ? type : kNaviTypeLink; }

const std::string& CNavi_Link::GetDestMapName() const { return destMap_ ? destMap_->GetName() : kNoName; }

// --- maps ---

CNavi_Map::CNavi_Map(int32_t index, std::string name, std::string displayName, int32_t width, int32_t height,
                     int32_t kind)
    : index_(index),
      kind_(kind),
      name_(std::move(name)),
      displayName_(std::move(displayName)),
      width_(width),
      height_(height) {}

// Takes ownership; a null pointer is refused and leaves the list as it was. The order of adding is
// the position that FindNpc uses when it does not search by id. Growth of the list moves the
// owning pointers, not the objects, so plain pointers to them stay valid.
bool CNavi_Map::AddNpc(std::unique_ptr<CNavi_Object> npc) {
  if (!npc) return false;
  npcs_.push_back(std::move(npc));
  return true;
}

bool CNavi_Map::AddMonster(std::unique_ptr<CNavi_Object> monster) {
  if (!monster) return false;
  monsters_.push_back(std::move(monster));
  return true;
}

bool CNavi_Map::AddLink(std::unique_ptr<CNavi_Link> link) {
  if (!link) return false;
  links_.push_back(std::move(link));
  return true;
}

// The map keeps ownership of whatever these lookups return.
CNavi_Object* CNavi_Map::FindNpc(int32_t number, bool byId) const { return FindIn(npcs_, number, byId); }
CNavi_Object* CNavi_Map::FindMonster(int32_t number, bool byId) const { return FindIn(monsters_, number, byId); }
CNavi_Link* CNavi_Map::FindLink(int32_t number, bool byId) const { return FindIn(links_, number, byId); }

CNavi_Object* CNavi_Map::FindNpcAt(int32_t x, int32_t y) const {
  for (const auto& npc : npcs_)
    if (npc->GetPos() == NaviPos{x, y}) return npc.get();
  return nullptr;
}

// An exact, case-sensitive comparison, unlike the word searches below.
CNavi_Object* CNavi_Map::FindMonsterByName(const std::string& name) const {
  for (const auto& monster : monsters_)
    if (monster->GetName() == name) return monster.get();
  return nullptr;
}

CNavi_Object* CNavi_Map::FindMonsterByValue(int32_t value) const {
  for (const auto& monster : monsters_)
    if (monster->GetValue() == value) return monster.get();
  return nullptr;
}

CNavi_Link* CNavi_Map::FindSameLink(const CNavi_Link& sample) const {
  // The qualified call reads the map stored in the link and passes by CNavi_Link::GetMap, whose
  // answer for a scroll link changes with current_.
  const CNavi_Map* from = sample.CNavi_Object::GetMap();
  const CNavi_Map* to = sample.GetDestMap();
  if (!from || !to) return nullptr;
  for (const auto& link : links_) {
    const CNavi_Map* linkFrom = link->CNavi_Object::GetMap();
    if (link->GetPos() != sample.GetPos() || link->GetDestPos() != sample.GetDestPos()) continue;
    if (!linkFrom || !link->GetDestMap()) continue;
    // Maps are compared by name, so the sample may refer to other map objects than the stored link
    // does.
    if (linkFrom->GetName() == from->GetName() && link->GetDestMap()->GetName() == to->GetName()) return link.get();
  }
  return nullptr;
}

void CNavi_Map::Search(int kind, const std::vector<std::string>& words, std::vector<NaviEntry>& out) const {
  // Kind 0 means everything, 2 NPCs and 3 monsters; the map's own name is searched whatever the
  // kind.
  SearchMapByName(words, out);
  if (kind == 3 || kind == 0) SearchMonstersByName(words, out);
  if (kind == 2 || kind == 0) SearchNpcsByName(words, out);
}

void CNavi_Map::SearchMapByName(const std::vector<std::string>& words, std::vector<NaviEntry>& out) const {
  // Indoor maps are left out of the name search, with gl_in01 as the one exception.
  if (IsIndoor(name_) && name_ != "gl_in01") return;
  // Both names go into one text, so one word may match the first and another word the second. The
  // space between them stops a word without spaces from matching across the join.
  if (!navi::MatchesAllWords(name_ + " " + displayName_ + " ", words)) return;
  out.push_back(MapEntry());
  // A matching map brings all its monsters along. They get -1000, -1000 as position, since a
  // monster's stored pair is no cell: SearchMonstersByLevel reads a level from it.
  for (const auto& monster : monsters_)
    out.push_back({kNaviEntryMonster, monster.get(), -1000, -1000, monster->GetName()});
}

void CNavi_Map::SearchNpcsByName(const std::vector<std::string>& words, std::vector<NaviEntry>& out) const {
  for (const auto& npc : npcs_)
    if (navi::MatchesAllWords(npc->GetName(), words)) out.push_back(navi::ObjectEntry(kNaviEntryNpc, *npc));
}

void CNavi_Map::SearchMonstersByName(const std::vector<std::string>& words, std::vector<NaviEntry>& out) const {
  for (const auto& monster : monsters_)
    if (navi::MatchesAllWords(monster->GetName(), words))
      out.push_back(navi::ObjectEntry(kNaviEntryMonster, *monster));
}

void CNavi_Map::ListAll(int kind, std::vector<NaviEntry>& out) const {
  // Kind 1 lists maps alone. Indoor maps are skipped here without exception, though their NPCs and
  // monsters are still listed below.
  if ((kind == 1 || kind == 0) && !IsIndoor(name_)) out.push_back(MapEntry());
  if (kind == 2 || kind == 0)
    for (const auto& npc : npcs_) out.push_back(navi::ObjectEntry(kNaviEntryNpc, *npc));
  if (kind == 3 || kind == 0)
    for (const auto& monster : monsters_) out.push_back(navi::ObjectEntry(kNaviEntryMonster, *monster));
}

void CNavi_Map::SearchMonstersByLevel(int32_t lowest, int32_t highest, std::vector<NaviEntry>& out) const {
  for (const auto& monster : monsters_) {
    // For monsters the first number of the position holds the level. Both bounds are inclusive,
    // and a lowest above the highest finds nothing.
    const int32_t level = monster->GetPos().first;
    if (lowest <= level && level <= highest) out.push_back(navi::ObjectEntry(kNaviEntryMonster, *monster));
  }
}

void CNavi_Map::SearchMonstersByDBName(const std::string& dbName, std::vector<NaviEntry>& out) const {
  for (const auto& monster : monsters_)
    if (monster->GetDBName() == dbName) out.push_back(navi::ObjectEntry(kNaviEntryMonster, *monster));
}

namespace navi {

bool MatchesAllWords(const std::string& text, const std::vector<std::string>& words) {
  // No words means no restriction, so an empty search matches everything.
  if (words.empty()) return true;
  const std::u16string folded = Folded(text);
  // Each word may stand anywhere and in any order: "field" and "pron" both match "Prontera Field".
  for (const std::string& word : words)
    if (folded.find(Folded(word)) == std::u16string::npos) return false;
  return true;
}

std::string CutOnCharacter(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  size_t end = 0;
  // With three two-byte characters and a limit of 5, the starts are 0, 2 and 4, so end becomes 4.
  // The last character would end at 6, so 4 bytes are returned and no character is split.
  for (size_t start : CharacterStarts(text)) {
    if (start > maxBytes) break;
    end = start;
  }
  // end is the last character start within the limit; keep that character
  // only when it ends within the limit too.
  const size_t next = std::max(CharNextInCodePage(platform::GetActiveCodePage(), text, end), end + 1);
  if (next <= maxBytes) end = next;
  return std::string(text.substr(0, end));
}

std::vector<std::string> SplitCharacters(std::string_view text) {
  std::vector<std::string> out;
  const std::vector<size_t> starts = CharacterStarts(text);
  for (size_t i = 0; i < starts.size(); ++i) {
    // A piece runs up to the next start, and the last one to the end of the text, so the pieces
    // joined together give the text back. Empty text gives an empty list.
    const size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
    out.emplace_back(text.substr(starts[i], end - starts[i]));
  }
  return out;
}

NaviEntry ObjectEntry(int kind, const CNavi_Object& object) {
  const NaviPos pos = object.GetPos();
  // The entry points at the object itself, not at a copy, so the object must live as long as the
  // entry is used.
  return {kind, &object, pos.first, pos.second, object.GetName()};
}

}  // namespace navi
