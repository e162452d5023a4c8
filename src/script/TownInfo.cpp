/*
 * Runs a Lua script that registers town marks and keeps them grouped by map name. Load exposes
 * AddTownInfoFn to the script; it checks the arguments and passes them to the manager's
 * AddTownInfo, and GetTownInfo later hands out copies by map and index.
 */
#include "script/TownInfo.h"

#include <lua5.1/lua.hpp>

#include "script/LuaBridge.h"
#include "script/LuaInstance.h"

namespace {

// Indexed by mark kind, so the order is part of the data: kind 4 shows Guide.bmp.
const char* const kIcons[10] = {
    "유저인터페이스\\Information\\Store.bmp",  "유저인터페이스\\Information\\Weaponshop.bmp",
    "유저인터페이스\\Information\\ArmorShops.bmp", "유저인터페이스\\Information\\Smithy.bmp",
    "유저인터페이스\\Information\\Guide.bmp",  "유저인터페이스\\Information\\Inn.bmp",
    "유저인터페이스\\Information\\zavaz.bmp",  "유저인터페이스\\Information\\style.bmp",
    "유저인터페이스\\Information\\warp.bmp",   "유저인터페이스\\Information\\Quest.bmp",
};

int AddTownInfoFn(lua_State* L) {
  if (lua_gettop(L) != 5) return TableFunctionResult(L, false, "argument count must be 5");
  // Lua's own conversions apply: a numeric string passes as a number here, and a number passes as
  // a string below.
  if (!lua_isnumber(L, 5)) return TableFunctionResult(L, false, "5th argment is must number");
  if (!lua_isnumber(L, 4)) return TableFunctionResult(L, false, "4th argment is must number");
  if (!lua_isnumber(L, 3)) return TableFunctionResult(L, false, "3th argment is must number");
  if (!lua_isstring(L, 2)) return TableFunctionResult(L, false, "2nd argment is must string");
  if (!lua_isstring(L, 1)) return TableFunctionResult(L, false, "1st argment is must string");
  if (CTownInfoMgr* target = TableTarget<CTownInfoMgr>(L)) {
    size_t mapLength = 0, nameLength = 0;
    const char* map = lua_tolstring(L, 1, &mapLength);
    const char* name = lua_tolstring(L, 2, &nameLength);
    // The result is not passed on: a kind of 12 adds nothing, yet the script still gets "good".
    target->AddTownInfo(std::string_view(map, mapLength), std::string_view(name, nameLength),
                              script::NumberToInt(lua_tonumber(L, 3)), script::NumberToInt(lua_tonumber(L, 4)),
                              script::NumberToInt(lua_tonumber(L, 5)));
  }
  return TableFunctionResult(L, true, "good");
}

}  // namespace

bool CTownInfoMgr::Load() {
  static const TableFunction kFunctions[] = {{"AddTownInfo", AddTownInfoFn}};
  return RunTableManagerScript("CTownInfoMgr", kDataFile, kFunctions, 1, this);
}

bool CTownInfoMgr::AddTownInfo(std::string_view map, std::string_view name, int32_t x, int32_t y, int32_t kind) {
  // Keeps the kIcons lookup below inside its ten entries.
  if (kind < 0 || kind > 9) return false;
  TOWN_INFO mark;
  mark.kind = kind;
  mark.name.assign(name);
  mark.x = x;
  mark.y = y;
  mark.icon = kIcons[kind];
  auto it = marks_.find(map);
  // The key is stored as the script gives it, and marks keep the order in which they were added.
  if (it == marks_.end()) it = marks_.emplace(std::string(map), std::vector<TOWN_INFO>()).first;
  it->second.push_back(std::move(mark));
  return true;
}

TOWN_INFO CTownInfoMgr::GetTownInfo(std::string_view map, int index) const {
  // Lookup drops everything from the first dot, so "town.gat" finds the marks stored under "town".
  // A name without a dot is used whole.
  std::string_view bare = map.substr(0, map.find('.'));
  auto it = marks_.find(bare);
  if (it == marks_.end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) return TOWN_INFO();
  return it->second[index];
}
