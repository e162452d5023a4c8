#pragma once
// Every Lua state of the client is made here and every call into one goes
// through ProtectedCall: scripts are data that players edit, so a state is a
// sandbox.
// - Libraries: the standard ones without programs, native code, the process
//   (os.exit, os.getenv, os.setlocale, os.tmpname), the standard input or the
//   debug library (only debug.traceback and debug.getinfo remain).
// - Files: every name a script gives (io.open, io.lines, io.input, io.output,
//   os.remove, os.rename, dofile, loadfile) must stay under the game folder and
//   goes through the path resolver.
// - Modules: require looks only under the game folder ("a.b" is "a\b.lua"),
//   after the preloaded ones; package.path, package.cpath, package.loaders and
//   package.loadlib are not there to change, no native module loads.
// - Chunks that scripts load themselves (load, loadstring, dofile, loadfile,
//   require) are source text: precompiled chunks come only from the client's
//   own loading of data files.
// - Time: a call may run kDefaultInstructionBudget virtual-machine instructions;
//   past that the call fails as a script error does, with a message that names
//   the script, and nothing in the script (not even pcall) can go on. What the
//   interpreter runs with hooks off stays out of scripts' reach: collection
//   metamethods (no newproxy, locked file metatable) and xpcall handlers of a
//   stopped script.
#include <cstdint>
#include <string_view>

#include <lua5.1/lua.hpp>

namespace script {

constexpr uint64_t kDefaultInstructionBudget = 200'000'000;

// A new sandboxed state with its libraries; null when there is no memory.
lua_State* NewScriptState();
// Closes a state made by NewScriptState.
void CloseScriptState(lua_State* L);

// The instructions one call may run (tests set a small one).
void SetInstructionBudget(lua_State* L, uint64_t instructions);

// lua_pcall with a fresh budget (calls nested inside a running call share the
// outer one). what names the script in the message of a call stopped for
// running too long.
int ProtectedCall(lua_State* L, int argumentCount, int resultCount, std::string_view what);

// What the sandbox keeps for a state made by NewScriptState (null for any other
// state); valid until the state is closed. A caller that calls often keeps it
// and calls through the overload below, which spares looking it up each time.
struct ScriptState;
ScriptState* SandboxOf(lua_State* L);

// What the sandbox keeps per state; it is the allocator's user data, so that
// the hook finds it without touching the state.
struct ScriptState {
  uint64_t budget = kDefaultInstructionBudget;
  int64_t callBudget = kDefaultInstructionBudget;  // the budget as a count, at most INT64_MAX
  int64_t remaining = 0;
  int depth = 0;  // ProtectedCall calls under way
  // The name of the outer call under way as its caller gave it (the caller
  // keeps the text alive until the call returns); read only when a stop is
  // reported.
  std::string_view name;
  // The hook fires on every instruction after a stop until the next call.
  bool stopped = false;
};

// Puts the count hook back after a stop (its every-instruction hook).
void ResumeAfterStop(lua_State* L, ScriptState* sandbox);

// Inline: the bridge calls through it for every script function it calls.
inline int ProtectedCall(lua_State* L, ScriptState* s, int argumentCount, int resultCount, std::string_view what) {
  if (!s) return lua_pcall(L, argumentCount, resultCount, 0);
  if (s->depth == 0) {
    s->remaining = s->callBudget;
    s->name = what;
    // The count hook stays installed between calls (it does nothing outside
    // them); only a stop's every-instruction hook is put back.
    if (s->stopped) [[unlikely]] ResumeAfterStop(L, s);
  }
  ++s->depth;
  const int status = lua_pcall(L, argumentCount, resultCount, 0);
  --s->depth;
  return status;
}

// table[key] (the key on top of the stack, replaced by the value) as
// lua_gettable reads it, metamethods and all, but through ProtectedCall: an
// __index of a script that fails or never ends is a script error, not the end
// of the process. On failure the error text replaces the key.
int ProtectedGetTable(lua_State* L, int tableIndex, std::string_view what);
// The global name pushed the same way.
int ProtectedGetGlobal(lua_State* L, const char* name, std::string_view what);

// While set, a script that names the file from (any case, '\' or '/') gets the
// file to instead; an empty to removes the redirection. The options saver lets
// the script write the head of the options file into a working copy this way.
void RedirectFile(lua_State* L, std::string_view from, std::string_view to);

}  // namespace script
