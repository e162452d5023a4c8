#include "state/BuiltinScripts.h"

#include <lua5.1/lua.hpp>

#include <string>

#include "script/LuaBridge.h"

namespace state {

std::string_view FindBuiltinScript(std::string_view name) {
  for (const BuiltinScript& script : BuiltinScripts())
    if (script.name == name) return script.text;
  return {};
}

bool RunBuiltinScripts(script::CLuaBridge& bridge) {
  lua_State* L = bridge.State();
  if (!L) return false;
  bool allRan = true;
  for (const BuiltinScript& builtin : BuiltinScripts()) {
    std::string chunkName = "=" + std::string(builtin.name);
    if (script::LoadAndRunChunk(L, builtin.text, chunkName.c_str())) continue;
    const char* message = lua_tostring(L, -1);
    script::CLuaBridge::ReportError(builtin.name, "%s\n", message ? message : "(error object is not a string)");
    lua_settop(L, 0);
    allRan = false;
  }
  return allRan;
}

}  // namespace state
