#include "script/LuaBridge.h"

#include <lua5.1/lua.hpp>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "script/DataFiles.h"
#include "script/LuaChunk.h"
#include "script/Sandbox.h"
#include "script/ScriptFunctions.h"

namespace script {

int32_t NumberToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

bool LoadChunk(lua_State* L, std::string_view chunk, const char* chunkName) {
  if (IsPrecompiledChunk(chunk)) {
    std::string converted, error;
    if (!ConvertChunkToHost(chunk, converted, error)) {
      lua_pushfstring(L, "%s: %s", chunkName, error.c_str());
      return false;
    }
    return luaL_loadbuffer(L, converted.data(), converted.size(), chunkName) == 0;
  }
  return luaL_loadbuffer(L, chunk.data(), chunk.size(), chunkName) == 0;
}

bool LoadAndRunChunk(lua_State* L, std::string_view chunk, const char* chunkName, std::string_view what) {
  if (!LoadChunk(L, chunk, chunkName)) return false;
  return ProtectedCall(L, 0, 0, what.empty() ? std::string_view(chunkName) : what) == 0;
}

CLuaBridge::~CLuaBridge() { Close(); }

void CLuaBridge::Open() {
  Close();
  L_ = NewScriptState();
  if (!L_) return;
  RegisterBridgeFunctions(L_);
}

void CLuaBridge::Close() {
  if (L_) {
    CloseScriptState(L_);
    L_ = nullptr;
  }
  textResults_.clear();
}

void CLuaBridge::ReportError(std::string_view caption, const char* format, ...) {
  char buffer[500];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  platform::ShowMessageBox(buffer, caption, platform::kMbOk);
}

bool CLuaBridge::LoadFile(std::string_view name, bool throughDataPath, bool localFile) {
  if (!L_) return false;
  std::string prefix = localFile ? "" : "LuaFiles514\\";
  std::string path = prefix + std::string(name) + ".lub";
  if (!DataFileExists(path, throughDataPath, localFile)) {
    path = prefix + std::string(name) + ".lua";
    if (!DataFileExists(path, throughDataPath, localFile)) return false;
  }
  std::vector<char> buffer;
  if (!ReadDataFile(path, throughDataPath, localFile, buffer)) return false;
  if (LoadAndRunChunk(L_, std::string_view(buffer.data(), buffer.size()), "buf", name)) return true;
  const char* message = lua_tostring(L_, -1);
  ReportError(name, "%s\n", message ? message : "(error object is not a string)");
  lua_pop(L_, 1);
  return false;
}

bool CLuaBridge::LoadBuffer(const char* text, size_t length) {
  if (!L_) return false;
  if (LoadAndRunChunk(L_, std::string_view(text, length), "buf")) return true;
  lua_pop(L_, 1);
  return false;
}

bool CLuaBridge::RunChunk(std::string_view chunk, const char* chunkName, std::string* error) {
  if (!L_) return false;
  if (LoadAndRunChunk(L_, chunk, chunkName)) return true;
  if (error) {
    const char* message = lua_tostring(L_, -1);
    *error = message ? message : "(error object is not a string)";
  }
  lua_settop(L_, 0);
  return false;
}

bool CLuaBridge::HasFunction(std::string_view name) {
  if (!L_) return false;
  lua_pushlstring(L_, name.data(), name.size());
  lua_rawget(L_, LUA_GLOBALSINDEX);
  const bool defined = lua_isfunction(L_, -1);
  lua_pop(L_, 1);
  return defined;
}

void CLuaBridge::RedirectFile(std::string_view from, std::string_view to) { script::RedirectFile(L_, from, to); }

bool CLuaBridge::CallSlots(bool inTable, std::string_view tableName, std::string_view functionName,
                           const char* signature, CallSlot* slots, size_t count) {
  if (!L_) return false;
  if (!textResults_.empty()) textResults_.clear();
  const std::string_view caption = functionName;
  size_t next = 0;

  auto fail = [&](const char* format, auto... values) {
    ReportError(caption, format, values...);
    lua_settop(L_, 0);
    return false;
  };

  // Room for the table, the function and every argument, asked for once.
  const char* p = signature ? signature : "";
  size_t argLetters = 0;  // signatures are a few letters: scanned here, not by the C library
  while (p[argLetters] && p[argLetters] != '>') ++argLetters;
  constexpr size_t kMostLetters = static_cast<size_t>(std::numeric_limits<int>::max() - 2);
  if (argLetters > kMostLetters || !lua_checkstack(L_, static_cast<int>(2 + argLetters))) {
    return fail("%s", "too many arguments");
  }
  const int base = lua_gettop(L_);
  if (inTable) {
    lua_pushlstring(L_, tableName.data(), tableName.size());
    lua_rawget(L_, LUA_GLOBALSINDEX);
    if (!lua_istable(L_, -1))
      return fail("attempt to index global '%.*s' (a %s value)\n", static_cast<int>(tableName.size()),
                  tableName.data(), luaL_typename(L_, -1));
    lua_pushlstring(L_, functionName.data(), functionName.size());
    if (ProtectedGetTable(L_, -2, caption) != 0) {
      const char* message = lua_tostring(L_, -1);
      return fail("%s\n", message ? message : "(error object is not a string)");
    }
  } else {
    lua_pushlstring(L_, functionName.data(), functionName.size());
    lua_rawget(L_, LUA_GLOBALSINDEX);
  }
  const int functionIndex = base + (inTable ? 2 : 1);

  int argCount = 0;
  for (; *p && *p != '>'; ++p) {
    char letter = *p;
    if (letter != 'b' && letter != 'd' && letter != 'l' && letter != 's') {
      ReportError(caption, "invalid option (%c)", letter);
      continue;
    }
    if (next >= count) return fail("missing value for argument %d ('%c')", argCount + 1, letter);
    const CallSlot& slot = slots[next++];
    switch (letter) {
      case 'b':
        if (slot.kind == CallSlot::kBool) lua_pushboolean(L_, slot.b);
        else if (slot.kind == CallSlot::kInt) lua_pushboolean(L_, (slot.i & 0xFF) != 0);
        else return fail("argument %d does not match '%c'", argCount + 1, letter);
        break;
      case 'd':
        if (slot.kind != CallSlot::kInt) return fail("argument %d does not match '%c'", argCount + 1, letter);
        lua_pushnumber(L_, slot.i);
        break;
      case 'l':
        if (slot.kind == CallSlot::kDouble) lua_pushnumber(L_, slot.d);
        else if (slot.kind == CallSlot::kInt) lua_pushnumber(L_, slot.i);
        else return fail("argument %d does not match '%c'", argCount + 1, letter);
        break;
      case 's':
        if (slot.kind != CallSlot::kText) return fail("argument %d does not match '%c'", argCount + 1, letter);
        lua_pushlstring(L_, slot.s, slot.length);
        break;
    }
    ++argCount;
  }
  const char* results = *p == '>' ? p + 1 : p;
  int resultCount = 0;
  while (results[resultCount]) ++resultCount;

  if (ProtectedCall(L_, argCount, resultCount, caption) != 0) {
    const char* message = lua_tostring(L_, -1);
    return fail("%s\n", message ? message : "(error object is not a string)");
  }
  if (resultCount == 0) {
    if (inTable) lua_settop(L_, base);
    return true;
  }

  int position = functionIndex;  // the first result sits where the function was
  for (const char* r = results; *r; ++r, ++position) {
    char letter = *r;
    if (letter != 'b' && letter != 'd' && letter != 'l' && letter != 's') {
      ReportError(caption, "invalid option (%c)", letter);
      continue;
    }
    if (next >= count) return fail("missing destination for result '%c'", letter);
    CallSlot& slot = slots[next++];
    switch (letter) {
      case 'b': {
        bool value = lua_toboolean(L_, position) != 0;
        if (slot.kind == CallSlot::kOutBool) *static_cast<bool*>(slot.out) = value;
        else if (slot.kind == CallSlot::kOutByte) *static_cast<unsigned char*>(slot.out) = value ? 1 : 0;
        else return fail("destination of result '%c' does not match", letter);
        break;
      }
      case 'd': {
        if (slot.kind != CallSlot::kOutInt) return fail("destination of result '%c' does not match", letter);
        // lua_tonumber gives 0 for what is not a number (or a text holding one).
        *static_cast<int32_t*>(slot.out) = NumberToInt(lua_tonumber(L_, position));
        break;
      }
      case 'l': {
        if (slot.kind != CallSlot::kOutDouble) return fail("destination of result '%c' does not match", letter);
        *static_cast<double*>(slot.out) = lua_tonumber(L_, position);
        break;
      }
      case 's': {
        bool isText = lua_isstring(L_, position) != 0;
        size_t length = 0;
        const char* text = isText ? lua_tolstring(L_, position, &length) : nullptr;
        if (slot.kind == CallSlot::kOutString) {
          static_cast<std::string*>(slot.out)->assign(text ? text : "", text ? length : 0);
        } else if (slot.kind == CallSlot::kOutTextPtr) {
          if (text) {
            textResults_.emplace_back(text, length);
            *static_cast<const char**>(slot.out) = textResults_.back().c_str();
          } else {
            *static_cast<const char**>(slot.out) = nullptr;
          }
        } else {
          return fail("destination of result '%c' does not match", letter);
        }
        break;
      }
    }
  }
  lua_settop(L_, 0);
  return true;
}

bool CLuaBridge::HasTable(std::string_view name) {
  if (!L_) return false;
  lua_pushlstring(L_, name.data(), name.size());
  lua_rawget(L_, LUA_GLOBALSINDEX);
  bool result = lua_istable(L_, -1);
  lua_pop(L_, 1);
  return result;
}

int CLuaBridge::GetGlobalNumber(std::string_view name) {
  if (!L_) return 0;
  lua_pushlstring(L_, name.data(), name.size());
  lua_rawget(L_, LUA_GLOBALSINDEX);
  int result = lua_isnumber(L_, -1) ? NumberToInt(lua_tonumber(L_, -1)) : -1;
  lua_pop(L_, 1);
  return result;
}

std::string CLuaBridge::GetGlobalString(std::string_view name) {
  if (!L_) return {};
  lua_pushlstring(L_, name.data(), name.size());
  lua_rawget(L_, LUA_GLOBALSINDEX);
  std::string result;
  if (lua_isstring(L_, -1)) {
    size_t length = 0;
    const char* text = lua_tolstring(L_, -1, &length);
    result.assign(text, length);
  }
  lua_pop(L_, 1);
  return result;
}

bool CLuaBridge::PushKey(int keyKind, std::string_view key) {
  if (keyKind == 0) {
    char* end = nullptr;
    std::string text(key);
    double value = std::strtod(text.c_str(), &end);
    lua_pushnumber(L_, value);
  } else {
    lua_pushlstring(L_, key.data(), key.size());
  }
  return true;
}

int CLuaBridge::GetTableNumber(std::string_view tableName, int keyKind, std::string_view key) {
  if (!L_) return 0;
  int top = lua_gettop(L_);
  lua_pushlstring(L_, tableName.data(), tableName.size());
  lua_rawget(L_, LUA_GLOBALSINDEX);
  int result = -1;
  if (lua_istable(L_, -1)) {
    PushKey(keyKind, key);
    if (GetField(tableName) && lua_type(L_, -1) == LUA_TNUMBER) result = NumberToInt(lua_tonumber(L_, -1));
  }
  lua_settop(L_, top);
  return result;
}

std::string CLuaBridge::GetTableString(std::string_view tableName, int keyKind, std::string_view key) {
  if (!L_) return {};
  int top = lua_gettop(L_);
  lua_pushlstring(L_, tableName.data(), tableName.size());
  lua_rawget(L_, LUA_GLOBALSINDEX);
  std::string result;
  if (lua_istable(L_, -1)) {
    PushKey(keyKind, key);
    if (GetField(tableName) && lua_type(L_, -1) == LUA_TSTRING) {
      size_t length = 0;
      const char* text = lua_tolstring(L_, -1, &length);
      result.assign(text, length);
    }
  }
  lua_settop(L_, top);
  return result;
}

bool CLuaBridge::GetSubTable(int keyKind, std::string_view key) {
  if (!L_ || !lua_istable(L_, -1)) return false;
  PushKey(keyKind, key);
  return GetField(key) && lua_istable(L_, -1);
}

bool CLuaBridge::GetField(std::string_view caption) {
  if (ProtectedGetTable(L_, -2, caption) == 0) return true;
  const char* message = lua_tostring(L_, -1);
  ReportError(caption, "%s\n", message ? message : "(error object is not a string)");
  return false;
}

void CLuaBridge::ClearStack() {
  if (L_) lua_settop(L_, 0);
}

lua_State* CLuaBridge::NewThread(int& reference) {
  if (!L_) return nullptr;
  lua_State* thread = lua_newthread(L_);
  reference = luaL_ref(L_, LUA_REGISTRYINDEX);
  return thread;
}

}  // namespace script
