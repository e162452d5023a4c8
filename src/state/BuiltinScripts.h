#pragma once
// The scripts that come with the client itself: small default versions of the
// data scripts that the option, hot-key and emotion queries and the map-sky
// manager call (the sky manager runs "MapSkyData.lua" in its own state). The game
// folder's own scripts run after them and replace whatever they define, so a
// game that brings its scripts is not affected; a game folder without them
// still answers every query. The files are "data/scripts/*.lua" of the
// repository, built into the program.
#include <span>
#include <string_view>

namespace script {
class CLuaBridge;
}

namespace state {

struct BuiltinScript {
  std::string_view name;  // file name, e.g. "OptionInfo.lua"
  std::string_view text;
};

// Every built-in script, sorted by file name.
std::span<const BuiltinScript> BuiltinScripts();

// The script of that file name; an empty text when there is none.
std::string_view FindBuiltinScript(std::string_view name);

// Runs every built-in script into the bridge, in file-name order. The client
// state's script loading calls it right after the bridge is opened, before the
// game's data files. A script that fails shows the bridge's error box and the
// others still run; false when one failed or the bridge is not open.
bool RunBuiltinScripts(script::CLuaBridge& bridge);

}  // namespace state
