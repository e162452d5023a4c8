#include "script/Sandbox.h"

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileLinks.h"
#include "platform/FileSystem.h"
#include "script/LuaChunk.h"
#include "platform/text/LogText.h"

// The C functions below raise Lua errors, which leave them by a long jump: no
// C++ object with a destructor may be alive at any Lua call that can raise.
// Whatever needs one (path resolution, file reading) runs in a helper that has
// ended before the next such call; names and paths travel in fixed buffers.

namespace script {

namespace {

using platform::NameSource;

// The hook runs after this many instructions.
constexpr int kHookInterval = 1000;
// Longest path a script may name.
constexpr size_t kPathMax = 4096;

constexpr const char* kRedirectsKey = "tirnavel.redirects";
constexpr const char* kPreloadKey = "tirnavel.preload";
constexpr const char* kRefusedName = ": only files under the game folder may be used";
constexpr const char* kUnchangeable = ": cannot be changed";
constexpr const char* kNoPrecompiled = "precompiled chunks are not loaded by scripts";

void* Allocate(void* /*user*/, void* block, size_t /*oldSize*/, size_t newSize) {
  if (newSize == 0) {
    std::free(block);
    return nullptr;
  }
  return std::realloc(block, newSize);
}

int Panic(lua_State* L) {
  const char* error = lua_tostring(L, -1);
  std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", platform::LogText(error ? error : "").c_str());
  return 0;
}

ScriptState* StateOf(lua_State* L) {
  void* user = nullptr;
  return lua_getallocf(L, &user) == Allocate ? static_cast<ScriptState*>(user) : nullptr;
}

void CountHook(lua_State* L, lua_Debug* /*ar*/) {
  ScriptState* s = StateOf(L);
  if (!s || s->depth == 0) return;
  s->remaining -= lua_gethookcount(L);
  if (s->remaining > 0) return;
  // From here on every instruction fails, so that a pcall inside the script
  // cannot catch the stop and run on.
  lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
  s->stopped = true;
  std::string_view what = s->name;
  if (!what.empty() && (what[0] == '=' || what[0] == '@')) what.remove_prefix(1);
  if (what.empty()) what = "script";
  char name[128];
  const size_t length = std::min(what.size(), sizeof name - 1);
  std::memcpy(name, what.data(), length);
  name[length] = '\0';
  luaL_error(L, "%s: the script ran too long (more than %f instructions) and was stopped", name,
             static_cast<lua_Number>(s->budget));
}

// ---------------------------------------------------------------------------
// Names of files

char NameKeyChar(char c) {
  if (c == '/') return '\\';
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// What a guarded function does with its file names.
enum class FileAccess { Read, OpenMode, Write, Remove, Rename };

// The access of name argument i: io.open's mode decides between reading and
// writing; os.rename removes its first name and writes its second.
FileAccess AccessOf(lua_State* L, int i, int nameCount, FileAccess access) {
  if (access == FileAccess::OpenMode) {
    const char* mode = lua_type(L, nameCount + 1) == LUA_TSTRING ? lua_tostring(L, nameCount + 1) : "r";
    return std::string_view(mode).find_first_of("wa+") == std::string_view::npos ? FileAccess::Read
                                                                                 : FileAccess::Write;
  }
  if (access == FileAccess::Rename) return i == 1 ? FileAccess::Rename : FileAccess::Write;
  return access;
}

// The path on disk for a name: writes, removals and renames go to the user's
// folder when one is set (a game file that is to be changed or renamed is
// copied there first; only the user's own files are removed); reads find the
// user's copy first.
std::optional<std::string> ResolveForAccess(std::string_view name, FileAccess access) {
  switch (access) {
    case FileAccess::Write:
      if (auto changed = platform::ResolveForChange(name, NameSource::Outside)) return changed;
      return platform::ResolveForCreate(name, NameSource::Outside);
    case FileAccess::Remove:
      return platform::ResolveForRemoval(name, NameSource::Outside);
    case FileAccess::Rename:
      return platform::ResolveForChange(name, NameSource::Outside);
    default:
      if (auto found = platform::ResolveExisting(name, NameSource::Outside)) return found;
      return platform::ResolveForCreate(name, NameSource::Outside);
  }
}

enum class PathResult { kOk, kOutside, kUnchangeable };

// Resolves a checked name into out (a path on disk); every C++ object of the
// resolution ends here. A name read that resolves nowhere stays as it is (the
// library reports it missing); one to be changed that has no place fails.
PathResult ResolveInto(std::string_view name, FileAccess access, char* out, size_t outSize) {
  // A file that exists is judged by where it leads before anything is done
  // with it (a game file to be changed is copied to the user's folder first).
  if (auto existing = platform::ResolveExisting(name, NameSource::Outside))
    if (!platform::LeadsIntoOwnFolders(*existing)) return PathResult::kOutside;
  std::string path;
  if (auto found = ResolveForAccess(name, access)) {
    path = std::move(*found);
  } else if (access != FileAccess::Read) {
    return PathResult::kUnchangeable;
  } else {
    path.assign(name);
    std::replace(path.begin(), path.end(), '\\', '/');
  }
  if (path.size() >= outSize || !platform::LeadsIntoOwnFolders(path)) return PathResult::kOutside;
  std::memcpy(out, path.data(), path.size());
  out[path.size()] = '\0';
  return PathResult::kOk;
}

// The disk path of the file a script names at index (after any redirection);
// kOutside when the name leaves the game folder. Leaves the stack as it was.
PathResult ScriptPath(lua_State* L, int index, char* out, size_t outSize, FileAccess access = FileAccess::Read) {
  if (index < 0) index = lua_gettop(L) + index + 1;
  const int top = lua_gettop(L);
  size_t length = 0;
  const char* name = lua_tolstring(L, index, &length);
  if (!name) return PathResult::kOutside;
  lua_getfield(L, LUA_REGISTRYINDEX, kRedirectsKey);
  if (lua_istable(L, -1) && length < kPathMax) {
    char key[kPathMax];
    for (size_t i = 0; i < length; ++i) key[i] = NameKeyChar(name[i]);
    lua_pushlstring(L, key, length);
    lua_rawget(L, -2);
    if (lua_type(L, -1) == LUA_TSTRING) name = lua_tolstring(L, -1, &length);
  }
  const PathResult result = platform::IsSafeRelativeName(std::string_view(name, length))
                                ? ResolveInto(std::string_view(name, length), access, out, outSize)
                                : PathResult::kOutside;
  lua_settop(L, top);
  return result;
}

// The refusal of the name at index: raised as an error, or nil and the message.
int RefuseName(lua_State* L, int index, bool raise, PathResult why = PathResult::kOutside) {
  if (raise) luaL_where(L, 1);
  lua_pushvalue(L, index);
  lua_pushstring(L, why == PathResult::kUnchangeable ? kUnchangeable : kRefusedName);
  lua_concat(L, raise ? 3 : 2);
  if (raise) return lua_error(L);
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

// Upvalues: 1 the library function, 2 how many leading arguments are file
// names, 3 true when a refused name raises an error (else nil and a message),
// 4 the FileAccess of the names.
int GuardedFileFunction(lua_State* L) {
  const int nameCount = static_cast<int>(lua_tointeger(L, lua_upvalueindex(2)));
  const bool raise = lua_toboolean(L, lua_upvalueindex(3));
  const auto access = static_cast<FileAccess>(lua_tointeger(L, lua_upvalueindex(4)));
  // Every name is checked before any is resolved (resolving a name to be
  // changed copies it to the user's folder), and the last name first: a
  // rename whose new name is refused leaves no copy of the old one behind.
  for (int i = 1; i <= nameCount; ++i) {
    if (lua_type(L, i) != LUA_TSTRING) continue;
    size_t length = 0;
    const char* name = lua_tolstring(L, i, &length);
    if (!platform::IsSafeRelativeName(std::string_view(name, length))) return RefuseName(L, i, raise);
  }
  for (int i = nameCount; i >= 1; --i) {
    if (lua_type(L, i) != LUA_TSTRING) continue;
    char path[kPathMax];
    const PathResult result = ScriptPath(L, i, path, sizeof path, AccessOf(L, i, nameCount, access));
    if (result != PathResult::kOk) return RefuseName(L, i, raise, result);
    lua_pushstring(L, path);
    lua_replace(L, i);
  }
  const int top = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, top, LUA_MULTRET);
  return lua_gettop(L);
}

// Replaces table[field] (the table on top of the stack) by a guarded wrapper.
void GuardField(lua_State* L, const char* field, int nameCount, bool raise, FileAccess access = FileAccess::Read) {
  lua_getfield(L, -1, field);
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_pushinteger(L, nameCount);
  lua_pushboolean(L, raise);
  lua_pushinteger(L, static_cast<lua_Integer>(access));
  lua_pushcclosure(L, GuardedFileFunction, 4);
  lua_setfield(L, -2, field);
}

// The error handler given to xpcall. A stopped script's error is raised from
// inside the hook, where the interpreter runs no further hooks: a handler of
// the script's own would run unwatched there (and could loop for ever), so
// once the budget is spent the error passes through as it is.
int GuardedErrorHandler(lua_State* L) {
  ScriptState* s = StateOf(L);
  if (s && s->depth > 0 && s->remaining <= 0) return 1;
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// xpcall with the script's handler wrapped; upvalue 1 is the library's xpcall.
int ScriptXpcall(lua_State* L) {
  luaL_checkany(L, 2);
  lua_settop(L, 2);
  lua_pushcclosure(L, GuardedErrorHandler, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, 2, LUA_MULTRET);
  return lua_gettop(L);
}

void RemoveFields(lua_State* L, const char* table, std::initializer_list<const char*> fields) {
  lua_getglobal(L, table);
  if (lua_istable(L, -1)) {
    for (const char* field : fields) {
      lua_pushnil(L);
      lua_setfield(L, -2, field);
    }
  }
  lua_pop(L, 1);
}

// ---------------------------------------------------------------------------
// Chunks that scripts load

enum class FileLoad { kLoaded, kMissing, kPrecompiled, kFailed };

// Loads a file on disk as a source chunk: the function or the error text is
// pushed for kLoaded and kFailed, nothing otherwise. Only the protected parser
// runs while the file's bytes are held.
FileLoad LoadSourceFile(lua_State* L, const char* path, const char* chunkName) {
  std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(path, NameSource::Internal);
  if (!bytes) return FileLoad::kMissing;
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (IsPrecompiledChunk(text)) return FileLoad::kPrecompiled;
  return luaL_loadbuffer(L, text.data(), text.size(), chunkName) == 0 ? FileLoad::kLoaded : FileLoad::kFailed;
}

// loadfile of the file named at index: the function, or nil and a message.
int LoadNamedFile(lua_State* L, int index) {
  char path[kPathMax];
  if (ScriptPath(L, index, path, sizeof path) != PathResult::kOk) return RefuseName(L, index, false);
  char chunkName[kPathMax + 1];
  std::snprintf(chunkName, sizeof chunkName, "@%s", lua_tostring(L, index));
  switch (LoadSourceFile(L, path, chunkName)) {
    case FileLoad::kLoaded: return 1;
    case FileLoad::kMissing: lua_pushfstring(L, "cannot open %s", chunkName + 1); break;
    case FileLoad::kPrecompiled: lua_pushfstring(L, "%s: %s", chunkName + 1, kNoPrecompiled); break;
    case FileLoad::kFailed: break;
  }
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

int ScriptLoadFile(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) {
    lua_pushnil(L);
    lua_pushliteral(L, "loadfile needs the name of a file under the game folder");
    return 2;
  }
  lua_settop(L, 1);
  return LoadNamedFile(L, 1);
}

int ScriptDoFile(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) return luaL_error(L, "dofile needs the name of a file under the game folder");
  lua_settop(L, 1);
  if (LoadNamedFile(L, 1) != 1) return lua_error(L);  // the message is on top
  lua_call(L, 0, LUA_MULTRET);
  return lua_gettop(L) - 1;
}

// Loads text held on the stack top as a chunk: the function, or nil and a message.
int LoadText(lua_State* L, const char* chunkName) {
  size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  if (IsPrecompiledChunk(std::string_view(text, length))) {
    lua_pushnil(L);
    lua_pushstring(L, kNoPrecompiled);
    return 2;
  }
  if (luaL_loadbuffer(L, text, length, chunkName) == 0) return 1;
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

int ScriptLoadString(lua_State* L) {
  luaL_checkstring(L, 1);
  const char* chunkName = luaL_optstring(L, 2, lua_tostring(L, 1));
  lua_settop(L, 2);
  lua_pushvalue(L, 1);
  return LoadText(L, chunkName);
}

int ScriptLoad(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  const char* chunkName = luaL_optstring(L, 2, "=(load)");
  lua_settop(L, 2);
  luaL_Buffer buffer;
  luaL_buffinit(L, &buffer);
  for (;;) {
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      break;
    }
    if (!lua_isstring(L, -1)) return luaL_error(L, "reader function must return a string");
    if (lua_objlen(L, -1) == 0) {
      lua_pop(L, 1);
      break;
    }
    luaL_addvalue(&buffer);
  }
  luaL_pushresult(&buffer);
  return LoadText(L, chunkName);
}

// ---------------------------------------------------------------------------
// Modules

const char kLoadingSentinel = 0;  // its address marks a module being loaded

void* Sentinel() { return const_cast<char*>(&kLoadingSentinel); }

int ScriptRequire(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  lua_settop(L, 1);
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");  // 2
  lua_getfield(L, 2, name);
  if (lua_toboolean(L, -1)) {
    if (lua_touserdata(L, -1) == Sentinel())
      return luaL_error(L, "loop or previous error loading module '%s'", name);
    return 1;
  }
  lua_pop(L, 1);

  lua_getfield(L, LUA_REGISTRYINDEX, kPreloadKey);
  if (lua_istable(L, -1)) lua_getfield(L, -1, name);
  else lua_pushnil(L);
  if (lua_isfunction(L, -1)) {
    lua_remove(L, -2);
  } else {
    lua_pop(L, 2);
    // "a.b" is the file "a\b.lua" under the game folder.
    char file[kPathMax];
    const size_t length = std::strlen(name);
    if (length + 5 > sizeof file) return luaL_error(L, "module '%s' not found: the name is too long", name);
    for (size_t i = 0; i < length; ++i) file[i] = name[i] == '.' ? '\\' : name[i];
    std::memcpy(file + length, ".lua", 5);
    lua_pushstring(L, file);
    char path[kPathMax];
    const bool inside = ScriptPath(L, -1, path, sizeof path) == PathResult::kOk;
    lua_pop(L, 1);
    if (!inside) return luaL_error(L, "module '%s' not found: '%s' is not under the game folder", name, file);
    char chunkName[kPathMax + 1];
    std::snprintf(chunkName, sizeof chunkName, "@%s", file);
    switch (LoadSourceFile(L, path, chunkName)) {
      case FileLoad::kLoaded: break;
      case FileLoad::kMissing:
        return luaL_error(L, "module '%s' not found: no file '%s' under the game folder", name, file);
      case FileLoad::kPrecompiled:
        return luaL_error(L, "error loading module '%s' from file '%s': %s", name, file, kNoPrecompiled);
      case FileLoad::kFailed:
        return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", name, file, lua_tostring(L, -1));
    }
  }
  // The loader is on top (index 3).
  lua_pushlightuserdata(L, Sentinel());
  lua_setfield(L, 2, name);
  lua_pushstring(L, name);
  lua_call(L, 1, 1);
  if (!lua_isnil(L, -1)) lua_setfield(L, 2, name);
  else lua_pop(L, 1);
  lua_getfield(L, 2, name);
  if (lua_touserdata(L, -1) == Sentinel()) {
    lua_pushboolean(L, 1);
    lua_pushvalue(L, -1);
    lua_setfield(L, 2, name);
  }
  return 1;
}

int RefusePackageChange(lua_State* L) {
  return luaL_error(L, "package.%s cannot be changed by scripts", luaL_optstring(L, 2, "?"));
}

// The package table that scripts see: a locked view of what is harmless. The
// real table (the environment of the library's own functions) keeps nothing
// that reaches outside either.
void LockPackageTable(lua_State* L) {
  lua_getglobal(L, "package");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  const int real = lua_gettop(L);
  lua_pushnil(L);
  lua_setfield(L, real, "loadlib");
  lua_pushliteral(L, "");
  lua_setfield(L, real, "cpath");
  lua_pushliteral(L, "?.lua");
  lua_setfield(L, real, "path");
  lua_getfield(L, real, "loaders");
  if (lua_istable(L, -1)) {
    for (int i = static_cast<int>(lua_objlen(L, -1)); i >= 2; --i) {
      lua_pushnil(L);
      lua_rawseti(L, -2, i);
    }
  }
  lua_pop(L, 1);
  lua_getfield(L, real, "preload");
  lua_setfield(L, LUA_REGISTRYINDEX, kPreloadKey);

  lua_newtable(L);  // the proxy
  const int proxy = lua_gettop(L);
  lua_newtable(L);  // what reads of it find
  for (const char* field : {"loaded", "preload", "path", "cpath", "config", "seeall"}) {
    lua_getfield(L, real, field);
    lua_setfield(L, -2, field);
  }
  lua_newtable(L);  // its metatable
  lua_insert(L, -2);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, RefusePackageChange);
  lua_setfield(L, -2, "__newindex");
  lua_pushliteral(L, "locked");
  lua_setfield(L, -2, "__metatable");
  lua_setmetatable(L, proxy);

  lua_pushvalue(L, proxy);
  lua_setglobal(L, "package");
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  lua_pushvalue(L, proxy);
  lua_setfield(L, -2, "package");
  lua_pop(L, 3);
}

// Only what reads the running script's own state stays of the debug library.
void ReduceDebugLibrary(lua_State* L) {
  lua_getglobal(L, "debug");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_newtable(L);
  for (const char* field : {"traceback", "getinfo"}) {
    lua_getfield(L, -2, field);
    lua_setfield(L, -2, field);
  }
  lua_pushvalue(L, -1);
  lua_setglobal(L, "debug");
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  lua_insert(L, -2);
  lua_setfield(L, -2, "debug");
  lua_pop(L, 2);
}

// The standard input is not the scripts': the default input becomes an empty
// file, and io.stdin goes.
void DetachStandardInput(lua_State* L) {
  lua_getglobal(L, "io");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_getfield(L, -1, "input");
  lua_getfield(L, -2, "tmpfile");
  if (lua_isfunction(L, -1) && lua_isfunction(L, -2)) {
    lua_call(L, 0, 1);
    if (lua_isuserdata(L, -1)) {
      lua_call(L, 1, 0);
    } else {
      lua_pop(L, 2);
    }
  } else {
    lua_pop(L, 2);
  }
  lua_pushnil(L);
  lua_setfield(L, -2, "stdin");
  lua_pop(L, 1);
}

void OpenSandboxedLibraries(lua_State* L) {
  luaL_openlibs(L);
  // Garbage-collection metamethods run with hooks off, so scripts may not set
  // any: no newproxy, and the metatable of file handles is locked.
  RemoveFields(L, "_G", {"newproxy"});
  luaL_getmetatable(L, LUA_FILEHANDLE);
  if (lua_istable(L, -1)) {
    lua_pushliteral(L, "locked");
    lua_setfield(L, -2, "__metatable");
  }
  lua_pop(L, 1);
  lua_getglobal(L, "xpcall");
  lua_pushcclosure(L, ScriptXpcall, 1);
  lua_setglobal(L, "xpcall");
  RemoveFields(L, "os", {"execute", "exit", "getenv", "setlocale", "tmpname"});
  RemoveFields(L, "io", {"popen"});
  DetachStandardInput(L);
  LockPackageTable(L);
  ReduceDebugLibrary(L);

  lua_getglobal(L, "io");
  if (lua_istable(L, -1)) {
    GuardField(L, "open", 1, false, FileAccess::OpenMode);
    GuardField(L, "lines", 1, true);
    GuardField(L, "input", 1, true);
    GuardField(L, "output", 1, true, FileAccess::Write);
  }
  lua_pop(L, 1);
  lua_getglobal(L, "os");
  if (lua_istable(L, -1)) {
    GuardField(L, "remove", 1, false, FileAccess::Remove);
    GuardField(L, "rename", 2, false, FileAccess::Rename);
  }
  lua_pop(L, 1);
  lua_register(L, "dofile", ScriptDoFile);
  lua_register(L, "loadfile", ScriptLoadFile);
  lua_register(L, "loadstring", ScriptLoadString);
  lua_register(L, "load", ScriptLoad);
  lua_register(L, "require", ScriptRequire);
}

}  // namespace

lua_State* NewScriptState() {
  auto* s = new (std::nothrow) ScriptState;
  if (!s) return nullptr;
  lua_State* L = lua_newstate(Allocate, s);
  if (!L) {
    delete s;
    return nullptr;
  }
  lua_atpanic(L, Panic);
  lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookInterval);
  OpenSandboxedLibraries(L);
  return L;
}

void CloseScriptState(lua_State* L) {
  if (!L) return;
  ScriptState* s = StateOf(L);
  lua_close(L);
  delete s;
}

void SetInstructionBudget(lua_State* L, uint64_t instructions) {
  if (ScriptState* s = StateOf(L)) {
    s->budget = std::max<uint64_t>(instructions, 1);
    s->callBudget = static_cast<int64_t>(std::min<uint64_t>(s->budget, INT64_MAX));
  }
}

ScriptState* SandboxOf(lua_State* L) { return StateOf(L); }

int ProtectedCall(lua_State* L, int argumentCount, int resultCount, std::string_view what) {
  return ProtectedCall(L, StateOf(L), argumentCount, resultCount, what);
}

void ResumeAfterStop(lua_State* L, ScriptState* s) {
  lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookInterval);
  s->stopped = false;
}

namespace {

int GetTableFunction(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

}  // namespace

int ProtectedGetTable(lua_State* L, int tableIndex, std::string_view what) {
  if (tableIndex < 0 && tableIndex > LUA_REGISTRYINDEX) tableIndex = lua_gettop(L) + tableIndex + 1;
  lua_pushcfunction(L, GetTableFunction);
  lua_pushvalue(L, tableIndex);
  lua_pushvalue(L, -3);  // the key
  const int status = ProtectedCall(L, 2, 1, what);
  lua_remove(L, -2);  // the key goes, the value or the error text stays
  return status;
}

int ProtectedGetGlobal(lua_State* L, const char* name, std::string_view what) {
  lua_pushstring(L, name);
  return ProtectedGetTable(L, LUA_GLOBALSINDEX, what);
}

void RedirectFile(lua_State* L, std::string_view from, std::string_view to) {
  if (!L) return;
  lua_getfield(L, LUA_REGISTRYINDEX, kRedirectsKey);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kRedirectsKey);
  }
  std::string key(from);
  for (char& c : key) c = NameKeyChar(c);
  lua_pushlstring(L, key.data(), key.size());
  if (to.empty()) lua_pushnil(L);
  else lua_pushlstring(L, to.data(), to.size());
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

}  // namespace script
