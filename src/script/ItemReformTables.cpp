/*
 * Runs the reform script in a Lua state and copies its two global tables into plain maps, so that
 * lookups never touch Lua. A load runs the script, reads the reforms, then the item lists, which
 * keep only ids the first step stored, and last shows the problems collected on the way. Item
 * names in the data become ids through the resolver handed to the constructor; without one they
 * become 0. Both readers leave the Lua stack at the height they found it.
 */
#include "script/ItemReformTables.h"

#include <lua5.1/lua.hpp>

#include <cinttypes>
#include <cstdio>

#include "platform/MessageBox.h"
#include "script/LuaBridge.h"
#include "script/LuaInstance.h"

namespace {

// The format must hold exactly one 64-bit conversion, since id is the only argument passed. Text
// beyond 159 characters is cut off.
std::string Format(const char* format, uint64_t id) {
  char text[160];
  std::snprintf(text, sizeof text, format, id);
  return text;
}

// A script number as the tables keep integers: rounded to 32 bits, widened
// with its sign.
int64_t Integer(lua_State* L, int at) { return script::NumberToInt(lua_tonumber(L, at) + (lua_tonumber(L, at) < 0 ? -0.5 : 0.5)); }

// Values that are neither strings nor numbers give an empty string. The size is passed on so that
// text with zero bytes inside stays whole.
std::string Text(lua_State* L, int at) {
  size_t size = 0;
  const char* s = lua_tolstring(L, at, &size);
  return s ? std::string(s, size) : std::string();
}

}  // namespace

CItemReformMgr::CItemReformMgr(CFileMgr* files, NameResolver resolve)
    : resolve_(std::move(resolve)), script_(std::make_unique<CLuaInstance>(files)) {}

// Defined here because the header only forward-declares CLuaInstance, and unique_ptr needs the
// complete type to delete it.
CItemReformMgr::~CItemReformMgr() = default;

bool CItemReformMgr::Load() {
  problems_.clear();
  // When the file does not run, the records of an earlier load stay, as the readers that clear
  // them are not reached.
  if (!script_->RunArchiveFile(kDataFile)) return false;
  ReadReformInfo();
  ReadReformItemList();
  ReportProblems();
  return true;
}

bool CItemReformMgr::LoadText(const std::string& text) {
  lua_State* L = script_->State();
  if (!L) return false;
  problems_.clear();
  if (!script::LoadAndRunChunk(L, text, "reform")) {
    lua_pop(L, 1);
    return false;
  }
  ReadReformInfo();
  ReadReformItemList();
  ReportProblems();
  return true;
}

void CItemReformMgr::ReportProblems() {
  // Every problem in the data is a box of its own, in the order found; the
  // client runs on with what was read.
  for (const std::string& problem : problems_) platform::ShowMessageBox(problem, kErrorCaption, platform::kMbOk);
}

void CItemReformMgr::ReadReformInfo() {
  // Cleared before the table is looked for, so a script without ReformInfo leaves no reforms and
  // the ids listed in ReformItemList are then reported as not found.
  reforms_.clear();
  lua_State* L = script_->State();
  lua_getglobal(L, "ReformInfo");
  if (!lua_istable(L, -1)) {
    Problem("Can't find global table \"ReformInfo\"");
    lua_pop(L, 1);
    return;
  }
  // An absolute index: the walk pushes a key and a value above the table, which would shift a
  // relative one.
  const int table = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    // Entries that are not tables under a number are no reforms: skipped.
    if (lua_type(L, -2) != LUA_TNUMBER || !lua_istable(L, -1)) {
      Problem("ReformInfo: an entry that is not a table under a number is skipped");
      lua_pop(L, 1);
      continue;
    }
    const uint64_t id = static_cast<uint64_t>(Integer(L, -2));
    const int entry = lua_gettop(L);
    REFORM_INFO r;
    // Pushes the field and returns its absolute index. The caller must pop that one value, or
    // lua_next would not find its key on top.
    auto field = [&](const char* name) {
      lua_getfield(L, entry, name);
      return lua_gettop(L);
    };
    auto item = [&](const char* name, int32_t& out) {
      const int at = field(name);
      if (lua_isstring(L, at)) out = resolve_ ? resolve_(Text(L, at)) : 0;
      else Problem(Format((std::string("ReformInfo[ %" PRIu64 " ] : Can't find ") + name).c_str(), id));
      lua_pop(L, 1);
    };
    // Returns whether the field held a number, so the range checks below pass over a missing
    // field, which keeps its default of 0. A numeric string such as "7" counts as a number.
    auto number = [&](const char* name, int64_t& out) {
      const int at = field(name);
      const bool ok = lua_isnumber(L, at) != 0;
      if (ok) out = Integer(L, at);
      else Problem(Format((std::string("ReformInfo[ %" PRIu64 " ] : Can't find ") + name).c_str(), id));
      lua_pop(L, 1);
      return ok;
    };
    auto boolean = [&](const char* name, bool& out) {
      const int at = field(name);
      if (lua_type(L, at) == LUA_TBOOLEAN) out = lua_toboolean(L, at) != 0;
      else Problem(Format((std::string("ReformInfo[ %" PRIu64 " ] : Can't find ") + name).c_str(), id));
      lua_pop(L, 1);
    };
    item("BaseItem", r.BaseItem);
    item("ResultItem", r.ResultItem);
    const int materials = field("Material");
    if (lua_istable(L, materials)) {
      lua_pushnil(L);
      while (lua_next(L, materials) != 0) {
        // Passing the limit is reported but does not stop the reading: with 6 materials stored, a
        // seventh entry adds a problem and is still stored.
        if (r.Material.size() >= maxMaterials_) {
          char text[160];
          std::snprintf(text, sizeof text, "Num of ReformInfo[ %" PRIu64 " ].Material can't be more than %u", id,
                        maxMaterials_);
          Problem(text);
        }
        if (lua_isstring(L, -2) && lua_isnumber(L, -1)) {
          const int32_t material = resolve_ ? resolve_(Text(L, -2)) : 0;
          // Names that resolve to the same id share one entry, and the amount read last stays.
          r.Material[material] = static_cast<uint32_t>(Integer(L, -1));
        }
        lua_pop(L, 1);
      }
    } else {
      Problem(Format("ReformInfo[ %" PRIu64 " ] : Can't find Material", id));
    }
    lua_pop(L, 1);
    if (number("NeedRefineMin", r.NeedRefineMin) && r.NeedRefineMin < 0)
      Problem(Format("ReformInfo[ %" PRIu64 " ].NeedRefineMin can't be less than 0", id));
    // Must follow NeedRefineMin, which it is compared with. A minimum of 7 and a maximum of 5 add
    // a problem, yet both values are kept.
    if (number("NeedRefineMax", r.NeedRefineMax) && (r.NeedRefineMax < r.NeedRefineMin || r.NeedRefineMax > 20))
      Problem(Format("ReformInfo[ %" PRIu64 " ].needRefineMax must be between needRefineMin and 20", id));
    if (number("NeedOptionNumMin", r.NeedOptionNumMin) && r.NeedOptionNumMin < 0)
      Problem(Format("ReformInfo[ %" PRIu64 " ].needRanOptNum can't be less than 0", id));
    boolean("IsEmptySocket", r.IsEmptySocket);
    if (number("ChangeRefineValue", r.ChangeRefineValue) && (r.ChangeRefineValue < -20 || r.ChangeRefineValue > 20))
      Problem(Format("ReformInfo[ %" PRIu64 " ].ChangeRefineValue can't be less than 0 and more than 20", id));
    // An absent code adds no problem and leaves the string empty.
    const int code = field("RandomOptionCode");
    if (lua_isstring(L, code)) r.RandomOptionCode = Text(L, code);
    lua_pop(L, 1);
    boolean("PreserveSocketItem", r.PreserveSocketItem);
    boolean("PreserveGrade", r.PreserveGrade);
    const int info = field("InformationString");
    if (lua_istable(L, info)) {
      lua_pushnil(L);
      while (lua_next(L, info) != 0) {
        // Each line gets a line feed and the last one is dropped after the loop, so the lines "a"
        // and "b" become "a", a line feed, "b".
        if (lua_isstring(L, -1)) r.InformationString += Text(L, -1) + "\n";
        lua_pop(L, 1);
      }
      if (!r.InformationString.empty()) r.InformationString.pop_back();
    }
    lua_pop(L, 1);
    reforms_[id] = std::move(r);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

void CItemReformMgr::ReadReformItemList() {
  items_.clear();
  lua_State* L = script_->State();
  lua_getglobal(L, "ReformItemList");
  if (!lua_istable(L, -1)) {
    Problem("Can't find global table \"ReformItemList\"");
    lua_pop(L, 1);
    return;
  }
  const int table = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    if (!lua_isstring(L, -2) || !lua_istable(L, -1)) {
      Problem("ReformItemList: an entry that is not a table under a name is skipped");
      lua_pop(L, 1);
      continue;
    }
    // lua_tolstring on a number key would change it under lua_next: copy it.
    lua_pushvalue(L, -2);
    const std::string name = Text(L, -1);
    lua_pop(L, 1);
    const int32_t itemId = resolve_ ? resolve_(name) : 0;
    const int list = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, list) != 0) {
      if (lua_isnumber(L, -1)) {
        const uint64_t id = static_cast<uint32_t>(Integer(L, -1));
        // Needs reforms_ filled already. An item whose ids all fail this test gets no entry, so
        // IsReformItem is false for it.
        if (!reforms_.count(id)) {
          char text[200];
          std::snprintf(text, sizeof text, "ReformItemList[ %s ] : Can't find [ %" PRIu64 " ] in ReformInfo",
                        name.c_str(), id);
          Problem(text);
        } else {
          // Names that resolve to the same item id add to one list.
          items_[itemId].push_back(id);
        }
      }
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

std::vector<int32_t> CItemReformMgr::GetBaseItemList(int32_t reformItem) const {
  std::vector<int32_t> out;
  auto it = items_.find(reformItem);
  if (it == items_.end()) return out;
  // Keeps the order of the item's list; a base item shared by several reforms appears once for
  // each.
  for (uint64_t id : it->second)
    if (auto r = reforms_.find(id); r != reforms_.end()) out.push_back(r->second.BaseItem);
  return out;
}

// Where several reforms share the base item, the first in the list wins. The pointer leads into
// reforms_, so it ends with the next load that clears them.
const REFORM_INFO* CItemReformMgr::FindReformInfo(int32_t reformItem, int32_t baseItem) const {
  auto it = items_.find(reformItem);
  if (it == items_.end()) return nullptr;
  for (uint64_t id : it->second)
    if (auto r = reforms_.find(id); r != reforms_.end() && r->second.BaseItem == baseItem) return &r->second;
  return nullptr;
}
