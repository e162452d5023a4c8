/*
 * Looks built-in scripts up by exact name and runs the whole list into an open bridge, going on
 * past failures.
 */
#include "state/BuiltinScripts.h"

#include <string>

#include "script/LuaBridge.h"

namespace state {

std::string_view FindBuiltinScript(std::string_view name) {
  for (const BuiltinScript& script : BuiltinScripts())
    if (script.name == name) return script.text;
  return {};
}

bool RunBuiltinScripts(script::CLuaBridge& bridge) {
  if (!bridge.IsOpen()) return false;
  bool allRan = true;
  for (const BuiltinScript& builtin : BuiltinScripts()) {
    // Lua shows a chunk name that starts with "=" as it stands, so errors carry the file name.
    std::string chunkName = "=" + std::string(builtin.name);
    std::string error;
    if (bridge.RunChunk(builtin.text, chunkName.c_str(), &error)) continue;
    script::CLuaBridge::ReportError(builtin.name, "%s\n", error.c_str());
    allRan = false;
  }
  return allRan;
}

}  // namespace state
