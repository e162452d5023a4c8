#include "state/ScriptCalls.h"

#include <lua5.1/lua.hpp>

#include "script/LuaBridge.h"

namespace state {

bool ScriptHasFunction(script::CLuaBridge* bridge, std::string_view name) {
  if (!bridge || !bridge->IsOpen()) return false;
  lua_State* L = bridge->State();
  lua_pushlstring(L, name.data(), name.size());
  lua_rawget(L, LUA_GLOBALSINDEX);
  bool defined = lua_isfunction(L, -1);
  lua_pop(L, 1);
  return defined;
}

}  // namespace state
