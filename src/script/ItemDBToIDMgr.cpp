/*
 * Runs the name script in the manager's own Lua state and answers lookups by calling its global
 * function; 0 stands for any failure.
 */
#include "script/ItemDBToIDMgr.h"

#include <lua5.1/lua.hpp>

#include "script/LuaBridge.h"
#include "script/Sandbox.h"

bool CItemDBToIDMgr::Load() { return script_.RunArchiveFile(kDataFile); }

int32_t CItemDBToIDMgr::GetItemId(std::string name) {
  lua_State* L = script_.State();
  if (!L) return 0;
  int top = lua_gettop(L);
  int32_t result = 0;
  if (script::ProtectedGetGlobal(L, "ItemDB_To_ItemID", "ItemDB_To_ItemID") == 0) {
    lua_pushlstring(L, name.data(), name.size());
    if (script::ProtectedCall(L, 1, 1, "ItemDB_To_ItemID") == 0 && lua_isnumber(L, -1))
      result = script::NumberToInt(lua_tonumber(L, -1));
  }
  // Drops whatever the call left, results and error values alike.
  lua_settop(L, top);
  return result;
}
