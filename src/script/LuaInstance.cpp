/*
 * Runs scripts from the disk or the data path through protected calls and shows their failures in
 * message boxes. CLuaInstance's runners count on a failed step leaving its error value on top of
 * the Lua stack, where ErrorText copies it before the pop. Reopen swaps in a new state, so globals
 * set before it and pointers taken from State() no longer apply. RunTableManagerScript works on a
 * local NLuaState instead, whose destructor closes it on each way out, so it pops nothing.
 */
#include "script/LuaInstance.h"

#include <lua5.1/lua.hpp>

#include <vector>

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "script/DataFiles.h"
#include "script/LuaBridge.h"
#include "script/Sandbox.h"

namespace {

// Copies the text, because Lua may collect the string once the caller pops it. lua_tostring gives
// null for values that are neither strings nor numbers, such as an error raised with a table.
std::string ErrorText(lua_State* L) {
  const char* text = lua_tostring(L, -1);
  return text ? text : "(error object is not a string)";
}

// A missing argument, or one that is neither string nor number, raises a Lua error in
// luaL_checkstring, so no box is shown then.
int ScriptMessageBox(lua_State* L) {
  const char* text = luaL_checkstring(L, 1);
  platform::ShowMessageBox(text, "CLuaInstance", platform::kMbOk);
  return 0;
}

}  // namespace

bool ReadDiskFile(std::string_view path, std::string& out) {
  auto bytes = platform::ReadWholeFile(path);
  if (!bytes) return false;
  out.assign(bytes->begin(), bytes->end());
  return true;
}

CLuaInstance::CLuaInstance(CFileMgr* files) : files_(files) { Reopen(); }

CLuaInstance::~CLuaInstance() { Close(); }

void CLuaInstance::Close() {
  script::CloseScriptState(L_);
  L_ = nullptr;
}

// The constructor comes through here with L_ still null, so Close must cope with having no state.
// If no new state can be made, L_ stays null and the other methods do nothing or return false.
void CLuaInstance::Reopen() {
  Close();
  L_ = script::NewScriptState();
  if (!L_) return;
  RegisterMessageBox();
}

void CLuaInstance::RegisterMessageBox() {
  if (L_) lua_register(L_, "MessageBox", ScriptMessageBox);
}

bool CLuaInstance::RunArchiveFile(std::string_view path) {
  if (!L_) return false;
  std::vector<char> buffer;
  if (!script::ReadDataFile(files_, path, true, false, buffer)) return false;
  if (script::LoadAndRunChunk(L_, std::string_view(buffer.data(), buffer.size()), "buf", path)) return true;
  platform::ShowMessageBox(ErrorText(L_), path, platform::kMbOk);
  lua_pop(L_, 1);
  return false;
}

bool CLuaInstance::RunFile(std::string_view path) {
  if (!L_) return false;
  std::string bytes;
  // A leading "@" tells Lua that the chunk name is a file name, which it then uses in error
  // positions.
  std::string chunkName = std::string("@").append(path);
  bool ok = false;
  if (!ReadDiskFile(path, bytes)) {
    // Pushes the message where a load or run error would lie, so the failure path below serves all
    // three cases; the + 1 leaves the "@" out of the shown name.
    lua_pushfstring(L_, "cannot open %s", chunkName.c_str() + 1);
  } else if (script::LoadChunk(L_, bytes, chunkName.c_str())) {
    ok = script::ProtectedCall(L_, 0, LUA_MULTRET, path) == 0;
  }
  if (ok) return true;
  platform::ShowMessageBox(ErrorText(L_), path, platform::kMbOk);
  lua_pop(L_, 1);
  return false;
}

// Looks the name up under protection as well, since a metatable on the globals can raise an error.
// The function gets no arguments and its results are dropped.
bool CLuaInstance::CallFunction(const char* name) {
  if (!L_) return false;
  if (script::ProtectedGetGlobal(L_, name, name) == 0 && script::ProtectedCall(L_, 0, 0, name) == 0) return true;
  platform::ShowMessageBox(ErrorText(L_), "Lua Error", platform::kMbOk);
  lua_pop(L_, 1);
  return false;
}

void CLuaInstance::SetGlobalBool(const char* name, bool value) {
  if (!L_) return;
  // Set raw: a script's metatable on the globals has no say in what the client sets.
  lua_pushstring(L_, name);
  lua_pushboolean(L_, value);
  lua_rawset(L_, LUA_GLOBALSINDEX);
}

void CLuaInstance::SetGlobalNumber(const char* name, double value) {
  if (!L_) return;
  lua_pushstring(L_, name);
  lua_pushnumber(L_, value);
  lua_rawset(L_, LUA_GLOBALSINDEX);
}

void CLuaInstance::SetGlobalFunction(const char* name, lua_CFunction function) {
  if (!L_) return;
  lua_pushstring(L_, name);
  lua_pushcfunction(L_, function);
  lua_rawset(L_, LUA_GLOBALSINDEX);
}

NLuaState::NLuaState() {
  L_ = script::NewScriptState();
  open_ = L_ ? 1 : 0;
}

NLuaState::~NLuaState() { Close(); }

void NLuaState::Close() {
  script::CloseScriptState(L_);
  L_ = nullptr;
}

NLuaThread::NLuaThread(NLuaState& parent) { open_ = Open(parent) ? 1 : 0; }

NLuaThread::~NLuaThread() {
  // Threads are collected with their state; the anchor is dropped while it lives.
  thread_ = nullptr;
}

// lua_newthread leaves the thread on the parent's stack and luaL_ref pops it into the registry.
// Without that reference the collector could free the thread while thread_ still points to it.
bool NLuaThread::Open(NLuaState& parent) {
  lua_State* L = parent.State();
  if (!L) return false;
  thread_ = lua_newthread(L);
  luaL_ref(L, LUA_REGISTRYINDEX);  // anchors the thread until its state closes
  return thread_ != nullptr;
}

int TableFunctionResult(lua_State* L, bool ok, const char* text) {
  lua_pushboolean(L, ok);
  lua_pushstring(L, text);
  return 2;
}

// Valid only inside a closure whose first upvalue is the target, as RunTableManagerScript creates
// them; the type given to TableTarget must match the pointer passed there.
void* TableTargetOf(lua_State* L) { return lua_touserdata(L, lua_upvalueindex(1)); }

bool RunTableManagerScript(const char* caption, std::string_view dataFile, const TableFunction* functions,
                           size_t functionCount, void* target) {
  NLuaState state;
  if (!state.IsOpen()) return false;
  lua_State* L = state.State();
  for (size_t i = 0; i < functionCount; ++i) {
    // The closure takes this pointer off the stack as its upvalue 1. Lua neither owns nor frees
    // the target, which must outlive the run.
    lua_pushlightuserdata(L, target);
    lua_pushcclosure(L, functions[i].function, 1);
    lua_setglobal(L, functions[i].name);
  }

  std::string bytes;
  std::string chunkName = std::string("@").append(dataFile);
  bool ok;
  if (!ReadDiskFile(dataFile, bytes)) {
    lua_pushfstring(L, "cannot open %s", chunkName.c_str() + 1);
    ok = false;
  } else {
    ok = script::LoadChunk(L, bytes, chunkName.c_str()) && script::ProtectedCall(L, 0, 0, dataFile) == 0;
  }
  // Running the file only defines "main"; the call asks for exactly two results, so Lua fills
  // missing ones with nil and the indexes -2 and -1 below exist.
  if (ok) {
    ok = script::ProtectedGetGlobal(L, "main", dataFile) == 0 && script::ProtectedCall(L, 0, 2, dataFile) == 0;
  }
  if (!ok) {
    platform::ShowMessageBox(ErrorText(L), caption, platform::kMbOk);
    return false;
  }
  // The text is required even on success: a main that returns just true has nil here and counts as
  // failed. A number passes, as lua_isstring accepts it.
  if (!lua_isstring(L, -1)) {
    platform::ShowMessageBox("second return value is not string...", caption, platform::kMbOk);
    return false;
  }
  if (lua_toboolean(L, -2)) return true;
  // A main returning false and "bad id" shows "error found :bad id".
  std::string text = std::string("error found :") + lua_tostring(L, -1);
  platform::ShowMessageBox(text, caption, platform::kMbOk);
  return false;
}
