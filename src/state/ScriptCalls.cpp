/*
 * Asks the script bridge for a function by name, a null bridge counting as having none.
 */
#include "state/ScriptCalls.h"

#include "script/LuaBridge.h"

namespace state {

bool ScriptHasFunction(script::CLuaBridge* bridge, std::string_view name) {
  return bridge && bridge->HasFunction(name);
}

}  // namespace state
