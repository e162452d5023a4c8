#pragma once
// Files of the SaveData folder that the client writes itself and runs again
// at the next start (the player's key bindings) hold data, and what they hold
// may have come from outside (a key description downloaded from the account
// settings service). They run in an environment of their own: they see the
// game's globals and functions but not os, io, package, the loaders, debug,
// the environment functions or _G, and what they assign goes to the globals.
#include <string>
#include <string_view>

namespace script {

class CLuaBridge;

// A Lua string literal of the text, as string.format's %q writes it.
std::string LuaQuoted(std::string_view text);

// Runs the chunk (source text) in the saved-data environment on the bridge;
// false (the reason in *error when given) when it does not compile or fails.
bool RunSavedDataChunk(CLuaBridge& bridge, std::string_view chunk, std::string_view name, std::string* error = nullptr);

// Runs the local file name + ".lua" of the game folder that way; false when
// it is missing, unreadable or fails.
bool RunSavedDataFile(CLuaBridge& bridge, std::string_view name);

}  // namespace script
