/*
 * Loads a content table by running a Lua chunk in a private state and letting its main function
 * feed rows to the table's callbacks. Both entry points wrap their source in loaders and pass them
 * to RunLoaded, which strips the state, registers the callbacks, runs the chunk and then main.
 * Each callback goes through CallContentFunction, which turns its reply into a boolean and a text.
 * Failures after the state is made end in one message box and false.
 */
#include "script/ContentScript.h"

#include <cmath>
#include <vector>

#include <lua5.1/lua.hpp>

#include "platform/MessageBox.h"
#include "script/DataFiles.h"
#include "script/LuaBridge.h"
#include "script/Sandbox.h"

namespace script {

// Positions are negative stack indices: with three arguments, argument 1 is at -3 and argument 3
// at -1. They stay right only while nothing else is pushed.
bool ContentArgs::IsNumber(int arg) const { return lua_isnumber(L_, Index(arg)) != 0; }
bool ContentArgs::IsString(int arg) const { return lua_isstring(L_, Index(arg)) != 0; }
bool ContentArgs::IsBoolean(int arg) const { return lua_isboolean(L_, Index(arg)); }
bool ContentArgs::Boolean(int arg) const { return lua_toboolean(L_, Index(arg)) != 0; }
double ContentArgs::Number(int arg) const { return lua_tonumber(L_, Index(arg)); }

int32_t ContentArgs::Int(int arg) const {
  const double value = Number(arg);
  // NaN and values outside the range are settled before the cast, which is undefined for them;
  // -2.7 becomes -2.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);  // toward 0
}

std::string ContentArgs::Text(int arg) const {
  size_t length = 0;
  // The length is taken along so that a text holding zero bytes is not cut short.
  const char* text = lua_tolstring(L_, Index(arg), &length);
  return text ? std::string(text, length) : std::string();
}

namespace {

int CallContentFunction(lua_State* L) {
  const auto* function = static_cast<const ContentFunction*>(lua_touserdata(L, lua_upvalueindex(1)));
  const int count = function->argumentCount;
  // Missing arguments are nils below the given ones, so that the given values
  // keep their places from the top and the first argument's check fails.
  while (lua_gettop(L) < count) {
    lua_pushnil(L);
    lua_insert(L, 1);
  }
  ContentReply reply;
  // A C++ exception must not travel through Lua's own frames, so a throwing callback becomes a
  // refused row.
  try {
    reply = function->call(ContentArgs(L, count));
  } catch (const std::exception& error) {
    reply = ContentReply::Refuse(error.what());
  }
  lua_pushboolean(L, reply.ok ? 1 : 0);
  lua_pushlstring(L, reply.text.data(), reply.text.size());
  return 2;
}

void Show(const ContentTableFile& table, std::string text) {
  if (text.size() > kContentMessageLimit) text.resize(kContentMessageLimit);
  platform::ShowMessageBox(text, table.caption, platform::kMbOk);
}

std::string ErrorText(lua_State* L) {
  const char* text = lua_tostring(L, -1);
  return text ? text : "(error object is not a string)";
}

// The state of one load: the sandbox without the file and process libraries.
struct LoadState {
  lua_State* L = NewScriptState();
  // Closes the state on every return path of RunLoaded.
  ~LoadState() {
    if (L) CloseScriptState(L);
  }
};

void RemoveOutsideAccess(lua_State* L) {
  for (const char* name : {"os", "io", "package", "require", "dofile", "loadfile", "module"}) {
    lua_pushnil(L);
    lua_setfield(L, LUA_GLOBALSINDEX, name);
  }
}

using Loader = std::function<bool(lua_State*)>;

bool RunLoaded(const ContentTableFile& table, const std::vector<Loader>& loaders) {
  LoadState state;
  lua_State* L = state.L;
  if (!L) return false;
  // Has to come before the chunk runs, or its code could keep references to these libraries.
  RemoveOutsideAccess(L);
  for (const ContentFunction& function : table.functions) {
    // The closure keeps a bare pointer into table.functions, so the table must not change or go
    // away before the state is closed.
    lua_pushlightuserdata(L, const_cast<ContentFunction*>(&function));
    lua_pushcclosure(L, CallContentFunction, 1);
    lua_setfield(L, LUA_GLOBALSINDEX, function.name);
  }
  bool loaded = false;
  for (size_t i = 0; i < loaders.size() && !loaded; ++i) {
    // Drops the error left by the previous loader, so the message shown is the last one's.
    lua_settop(L, 0);
    loaded = loaders[i](L);
  }
  if (!loaded) {
    // With no loaders at all the stack is empty, and the text is built from the caption.
    Show(table, lua_gettop(L) > 0 ? ErrorText(L) : std::string("cannot load ") + table.caption);
    return false;
  }
  if (ProtectedCall(L, 0, 0, table.caption) != 0) {
    Show(table, ErrorText(L));
    return false;
  }
  // A missing main is pushed as nil, and the protected call below reports it as an error.
  lua_getfield(L, LUA_GLOBALSINDEX, "main");
  if (ProtectedCall(L, 0, 2, table.caption) != 0) {
    Show(table, ErrorText(L));
    return false;
  }
  if (!table.checkResults) return true;
  // Numbers pass this test too, and passing it means lua_tostring below does not return null.
  if (!lua_isstring(L, -1)) {
    Show(table, "second return value is not string...");
    return false;
  }
  if (!lua_toboolean(L, -2)) {
    Show(table, table.falsePrefix + lua_tostring(L, -1));
    return false;
  }
  return true;
}

}  // namespace

bool LoadContentTable(CFileMgr* files, const ContentTableFile& table) {
  std::vector<Loader> loaders;
  for (const std::string& name : table.files) {
    // The name is captured by reference into table.files, which outlives the loaders as they are
    // used only within this call.
    loaders.push_back([files, &name](lua_State* L) {
      std::vector<char> bytes;
      if (!ReadDataFile(files, name, false, true, bytes)) {
        lua_pushfstring(L, "cannot open %s", name.c_str());
        return false;
      }
      return LoadChunk(L, std::string_view(bytes.data(), bytes.size()), name.c_str());
    });
  }
  return RunLoaded(table, loaders);
}

bool LoadContentTableBytes(std::string_view bytes, std::string_view name, const ContentTableFile& table) {
  const std::string chunkName(name);
  return RunLoaded(table, {[&](lua_State* L) { return LoadChunk(L, bytes, chunkName.c_str()); }});
}

}  // namespace script
