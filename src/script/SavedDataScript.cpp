/*
 * Runs saved-data text as Lua with a narrowed view of the globals. RunSavedDataFile reads the file
 * and hands its bytes to RunSavedDataChunk, which quotes them with LuaQuoted into a small loader
 * script and runs that on the bridge.
 */
#include "script/SavedDataScript.h"

#include <cstdio>
#include <vector>

#include "script/DataFiles.h"
#include "script/LuaBridge.h"

namespace script {

std::string LuaQuoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\\n"; break;
      case '\r': out += "\\r"; break;
      // Three digits, because Lua reads up to three after a backslash: a zero byte followed by '1'
      // would come back as one byte if written \01.
      case '\0': out += "\\000"; break;
      default: out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

// The "=" in front makes Lua show the name as it stands in messages. Byte 27 starts a precompiled
// chunk, so such text is refused before loadstring. Reads of a hidden name give nil and writes to
// one are dropped, while other assignments land in the real globals.
bool RunSavedDataChunk(CLuaBridge& bridge, std::string_view chunk, std::string_view name, std::string* error) {
  // The chunk travels as a quoted literal into a loader that compiles it as
  // text only and gives it the narrowed environment.
  std::string runner =
      "local text, name = " + LuaQuoted(chunk) + ", " + LuaQuoted(std::string("=") + std::string(name)) + "\n"
      "if string.byte(text, 1) == 27 then error('a saved-data file is text') end\n"
      "local f, e = loadstring(text, name)\n"
      "if not f then error(e, 0) end\n"
      "local G = _G\n"
      "local hidden = {os = true, io = true, package = true, require = true, module = true, load = true,\n"
      "  loadstring = true, loadfile = true, dofile = true, debug = true, getfenv = true, setfenv = true,\n"
      "  getmetatable = true, setmetatable = true, rawget = true, rawset = true, rawequal = true,\n"
      "  newproxy = true, collectgarbage = true, _G = true}\n"
      "local env = setmetatable({}, {\n"
      "  __index = function(_, k) if hidden[k] then return nil end return G[k] end,\n"
      "  __newindex = function(_, k, v) if not hidden[k] then G[k] = v end end,\n"
      "  __metatable = false})\n"
      "setfenv(f, env)\n"
      "f()\n";
  return bridge.RunChunk(runner, "saved data", error);
}

bool RunSavedDataFile(CLuaBridge& bridge, std::string_view name) {
  const std::string path = std::string(name) + ".lua";
  // A missing or unreadable file returns false without a message; only a chunk that fails is
  // reported.
  if (!DataFileExists(nullptr, path, false, true)) return false;
  std::vector<char> bytes;
  if (!ReadDataFile(nullptr, path, false, true, bytes)) return false;
  std::string error;
  if (RunSavedDataChunk(bridge, std::string_view(bytes.data(), bytes.size()), name, &error)) return true;
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), error.c_str());
  // The same box as a data file that fails to run: captioned with the name.
  CLuaBridge::ReportError(name, "%s\n", error.c_str());
  return false;
}

}  // namespace script
