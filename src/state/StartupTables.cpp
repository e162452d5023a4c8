// The start-up table loading of the client state: map tables from "#"-field
// text files, tables filled by script queries, the slash commands, the job and
// sound tables and the start values of the character data.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "resource/File.h"
#include "resource/ResMgr.h"
#include "script/ItemTables.h"
#include "script/LuaBridge.h"
#include "script/MannerFilter.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "state/DecimalText.h"
#include "state/StateNotify.h"
#include "state/jobs/JobSpriteNames.h"
#include "state/MapNameText.h"
#include "state/ScriptCalls.h"
#include "state/StartupServices.h"

namespace {

// Number of values after the map name in a record of ViewPointTable.txt; GetViewPoint also answers
// with this many empty texts for a map it does not find.
constexpr size_t kViewPointValues = 9;
constexpr size_t kFogValues = 4;

// A whole file read through the file layer ("data\" in front); false when missing.
bool ReadTableFile(CFileMgr* files, const char* name, std::string& out) {
  // The bytes are copied into out because file is closed when this function ends; on failure out
  // stays as it was.
  CFile file(files);
  if (!file.Open(name, 0)) return false;
  out.assign(reinterpret_cast<const char*>(file.Data()), file.GetLength());
  return true;
}

// Compares the map name alone. GetViewPoint searches with FindSorted, so the view-point table has
// to stay in this order.
bool ByName(const MapValuesEntry& a, const MapValuesEntry& b) { return a.mapName < b.mapName; }

// Records of a map name and n values; a field ends at "#", and a line break
// drops the text gathered since the last "#".
void ParseValueRecords(const std::string& text, size_t n, std::vector<MapValuesEntry>& table) {
  // With n = 4, "a.rsw#1#2#3#4#" makes one record: the name "a.rsw" and the values "1" to "4". A
  // line break does not end a record, so one that is a value short takes the first field of the
  // next line. A record still incomplete at the end of the text is not added.
  size_t start = 0;
  MapValuesEntry record;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '#') {
      std::string field = text.substr(start, i - start);
      // An empty name means that none has been read yet, so empty fields between records are
      // skipped. Once the name is set, an empty field counts as a value.
      if (record.mapName.empty()) {
        record.mapName = std::move(field);
      } else if (record.values.size() == n - 1) {
        record.values.push_back(std::move(field));
        table.push_back(std::move(record));
        record = MapValuesEntry();
      } else {
        record.values.push_back(std::move(field));
      }
    }
    if (c == '#' || c == '\n' || c == '\r') start = i + 1;
  }
  // Stable, so records that repeat a map name keep their order from the file.
  std::stable_sort(table.begin(), table.end(), ByName);
}

// Widens bounds until it also covers r: left 10 and right 50 joined with left 5 and right 40 give
// 5 and 50.
void Grow(MapPosRecord& bounds, const MapPosRecord& r) {
  bounds.left = std::min(bounds.left, r.left);
  bounds.top = std::min(bounds.top, r.top);
  bounds.right = std::max(bounds.right, r.right);
  bounds.bottom = std::max(bounds.bottom, r.bottom);
}

}  // namespace

// Null while no resources are set; the loaders below pass the result on unchecked.
CFileMgr* CClientState::Files() const { return resources_ ? &resources_->Files() : nullptr; }

bool CClientState::LoadTables() {
  // The job tables are loaded even when this is false. The result reflects the minimap exception
  // table alone; the results of the other loaders are dropped.
  const bool result = LoadStartTables();
  LoadJobTables();
  return result;
}

bool CClientState::LoadStartTables() {
  Shops().buyingStoreItemIds.reserve(512);
  Map().mp3Table.reserve(512);
  Map().minimapExceptions.reserve(512);

  BuildArmourSoundTable();
  LoadMp3NameTable();
  LoadIndoorRswTable();
  LoadViewPointTable();
  msgStrings_.Load(Files());
  m_mannerFilter.Load(Files(), &ports_.Language(), "manner.txt");
  LoadXmlTables();
  LoadMapNameTable();
  m_itemTables.Load(Files(), ports_.Managers().ItemInfo());
  // A running setup program would be told to close here; no setup program runs
  // beside the client on this platform.
  LoadFogParameterTable();
  LoadLuaDataFiles();
  BuildWeaponHitSoundTable();
  BuildSlashCommandTables();
  InitSkillEffectTables();
  InitStartValues();
  ClearCharacterLists();
  ClearInventoryAndEquipment();
  LoadEmotionHotkeyTexts();
  LoadBuyingStoreItemList();
  Map().posScaled = 0;
  // Has to be set before LoadMapPosTable, which takes the group count from the file only while
  // this is -1.
  Map().posGroupCount = -1;
  LoadMapPosTable();
  const bool result = LoadMinimapExceptionTable();
  InstallNameSource();
  return result;
}

void CClientState::LoadJobTables() {
  BuildJobSpriteTables();
  InitJobWeaponFolders();
  BuildJobNames();
  LoadShadowFactors();
}

// Repeats the text-loading steps of LoadStartTables in the same order; the map, sound and job
// tables are not touched.
void CClientState::ReloadTextTables() {
  msgStrings_.Load(Files());
  m_mannerFilter.Load(Files(), &ports_.Language(), "manner.txt");
  LoadXmlTables();
  LoadMapNameTable();
  m_itemTables.Load(Files(), ports_.Managers().ItemInfo());
}

bool CClientState::LoadMp3NameTable() {
  // Cleared before the read, so a missing file leaves an empty table instead of the old entries.
  Map().mp3Table.clear();
  std::vector<char*> fields;
  if (!m_textTableReader.LoadTextTable(Files(), &ports_.Language(), fields, "mp3NameTable.txt", 0)) return false;
  // Fields come in pairs of map and music name; i + 1 < size leaves out a last field without a
  // partner.
  for (size_t i = 0; i + 1 < fields.size(); i += 2) Map().mp3Table.push_back({fields[i], fields[i + 1]});
  std::stable_sort(Map().mp3Table.begin(), Map().mp3Table.end(),
                   [](const MapMusicEntry& a, const MapMusicEntry& b) { return a.mapName < b.mapName; });
  return true;
}

bool CClientState::LoadIndoorRswTable() {
  Map().indoorMaps.clear();
  std::vector<char*> fields;
  if (!m_textTableReader.LoadTextTable(Files(), &ports_.Language(), fields, "indoorRswTable.txt", 0)) return false;
  for (char* field : fields) Map().indoorMaps.emplace_back(field);
  std::sort(Map().indoorMaps.begin(), Map().indoorMaps.end());
  return true;
}

bool CClientState::LoadMapNameTable() {
  std::vector<char*> fields;
  if (!m_textTableReader.LoadTextTable(Files(), &ports_.Language(), fields, "mapNameTable.txt", 0)) return false;
  // Nothing is cleared first: names go into the map-information manager one by one, so a reload
  // replaces the names it lists and removes none.
  for (size_t i = 0; i + 1 < fields.size(); i += 2) ports_.Startup().SetMapName(fields[i], fields[i + 1], 0);
  return true;
}

bool CClientState::LoadBuyingStoreItemList() {
  Shops().buyingStoreItemIds.clear();
  std::vector<char*> fields;
  if (!m_textTableReader.LoadTextTable(Files(), &ports_.Language(), fields, "BuyingStoreItemList.txt", 0)) return false;
  for (char* field : fields) Shops().buyingStoreItemIds.push_back(state::ReadDecimal(field));
  return true;
}

bool CClientState::LoadMinimapExceptionTable() {
  Map().minimapExceptions.clear();
  std::vector<char*> fields;
  if (!m_textTableReader.LoadTextTable(Files(), &ports_.Language(), fields, "ExceptionMinimapNameTable.txt", 0))
    return false;
  for (char* field : fields) Map().minimapExceptions.emplace_back(field);
  std::sort(Map().minimapExceptions.begin(), Map().minimapExceptions.end());
  return true;
}

bool CClientState::LoadViewPointTable() {
  Map().viewPointTable.clear();
  std::string text;
  if (!ReadTableFile(Files(), "ViewPointTable.txt", text)) return false;
  ParseValueRecords(text, kViewPointValues, Map().viewPointTable);
  return true;
}

bool CClientState::LoadFogParameterTable() {
  Map().fogTable.clear();
  std::string text;
  if (!ReadTableFile(Files(), "fogParameterTable.txt", text)) return false;
  ParseValueRecords(text, kFogValues, Map().fogTable);
  return true;
}

bool CClientState::LoadMapPosTable() {
  Map().posAll.clear();
  Map().posGroups.clear();
  Map().posBounds.clear();
  std::string text;
  if (!ReadTableFile(Files(), "mapPosTable.txt", text)) return false;

  size_t start = 0;
  std::string groupText, name;
  std::vector<std::string> numbers;
  int32_t current = 0;
  bool pending = false;
  MapPosRecord bounds;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '@') {
      // Only the first "@" gives the count: "3@" makes three empty groups, numbered 0 to 2. A
      // later "@" just drops the text before it.
      if (Map().posGroupCount == -1) {
        int32_t count = state::ReadDecimal(std::string_view(text).substr(start, i - start));
        // Every group needs a record of several bytes: a count beyond the
        // file's length is no table of groups.
        if (count < 0 || static_cast<size_t>(count) > text.size()) count = 0;
        Map().posGroupCount = count;
        Map().posGroups.assign(static_cast<size_t>(count), MapPosMap());
      }
      start = i + 1;
    } else if (c == '#') {
      std::string field = text.substr(start, i - start);
      // Six fields make a record: group, map name and four numbers. Three numbers wait in the list
      // and the fourth completes the record, so "0#a.rsw#10#20#30#40#" enters "a.rsw" in group 0.
      // Line breaks do not reset a half-read record.
      if (groupText.empty()) {
        groupText = std::move(field);
        const int32_t g = state::ReadDecimal(groupText);
        // A new group number closes the bounds gathered so far and files them under the old group.
        // The records of one group must stand together, since a group that comes back later
        // overwrites its earlier bounds.
        if (g != current && pending) {
          Map().posBounds[current] = bounds;
          pending = false;
          current = g;
        }
      } else if (name.empty()) {
        name = std::move(field);
      } else if (numbers.size() < 3) {
        numbers.push_back(std::move(field));
      } else {
        MapPosRecord record{state::ReadDecimal(numbers[0]), state::ReadDecimal(numbers[1]),
                            state::ReadDecimal(numbers[2]), state::ReadDecimal(field), 1};
        // A record outside the groups the count made enters only the all-groups map.
        if (current >= 0 && current < Map().posGroupCount) Map().posGroups[static_cast<size_t>(current)][name] = record;
        // A repeated map name replaces the earlier record here, though the bounds still cover
        // both.
        Map().posAll[name] = record;
        if (pending) {
          Grow(bounds, record);
        } else {
          bounds = record;
          pending = true;
        }
        groupText.clear();
        name.clear();
        numbers.clear();
      }
      start = i + 1;
    } else if (c == '\n' || c == '\r') {
      start = i + 1;
    }
  }
  // No change of group follows the last one, so its bounds are filed here.
  if (pending) Map().posBounds[current] = bounds;
  return true;
}

void CClientState::LoadShadowFactors() {
  m_shadowFactors.clear();
  CLuaBridge* scripts = m_luaBridge.get();
  if (!scripts) return;
  // Asked once before the loop. Without the function, the loop still makes one call, for its error
  // report, and then stops.
  const bool defined = state::ScriptHasFunction(scripts, "ReqshadowFactor");
  for (int32_t job = 0; job <= 32002; ++job) {
    // Set anew for each job. A failed call or a negative factor stores nothing, so such a job has
    // no entry in the map.
    double factor = 0.0;
    if (scripts->Call("ReqshadowFactor", "d>l", job, &factor) && factor >= 0.0)
      m_shadowFactors[job] = static_cast<float>(factor);
    if (!defined) break;  // one report for a missing function, not one per job
  }
}

const std::vector<std::string>& CClientState::GetViewPoint(std::string_view mapName, int* found) const {
  // Nine empty texts, static so that the returned reference stays valid and callers can index the
  // values without checking for a miss.
  static const std::vector<std::string> kNone(kViewPointValues);
  const std::string name = state::WithoutInstanceNumber(mapName);
  if (const MapValuesEntry* record =
          state::FindSorted(Map().viewPointTable, name, [](const MapValuesEntry& e) -> const std::string& { return e.mapName; })) {
    // Written only on a hit; a caller that passes found sets it to 0 beforehand. The returned
    // reference points into the table and lasts until the table is loaded again.
    if (found) *found = 1;
    return record->values;
  }
  return kNone;
}

void CClientState::ScaleMapPositions(int screenWidth, int screenHeight) {
  // Positions in the file are for a 1280 by 1024 area. A width of 1920 gives sx = 1.5, so a left
  // of 100 becomes 150.
  const float sx = static_cast<float>(screenWidth) / 1280.0f;
  const float sy = static_cast<float>(screenHeight - 17) / 1024.0f;
  auto scale = [&](MapPosRecord& r) {
    r.left = static_cast<int32_t>(static_cast<float>(r.left) * sx + 0.5f);
    r.right = static_cast<int32_t>(static_cast<float>(r.right) * sx + 0.5f);
    // The 17 taken off the height is added back as an offset. At height 785, sy is 768 / 1024 =
    // 0.75, so 0 becomes 17, 400 becomes 317 and 1024 becomes 785. The 0.5 rounds to the nearest
    // whole number, as the cast cuts off the fraction.
    r.top = static_cast<int32_t>(static_cast<float>(r.top) * sy + 17.0f + 0.5f);
    r.bottom = static_cast<int32_t>(static_cast<float>(r.bottom) * sy + 17.0f + 0.5f);
  };
  // Scales in place, so a second call would scale the scaled values again; the tables must be
  // loaded anew first. The records in posAll keep the numbers of the file.
  for (MapPosMap& group : Map().posGroups)
    for (auto& [mapName, record] : group) scale(record);
  for (auto& [group, record] : Map().posBounds) scale(record);
}
