#pragma once
// Small helpers for the client state's calls into its data scripts.
#include <string_view>

namespace script {
class CLuaBridge;
}

namespace state {

// Whether the script state defines a global function of that name. Loops that
// ask a script function for thousands of ids ask this first, so that a data
// set without the function costs one error box rather than one per id.
bool ScriptHasFunction(script::CLuaBridge* bridge, std::string_view name);

}  // namespace state
