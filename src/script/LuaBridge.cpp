/*
 * Owns one sandboxed Lua state, runs script files and buffers in it, and calls script functions by
 * name under a signature string. Open comes first: while there is no state, loads, calls and
 * lookups return at once with false, zero or an empty string. A call enters at CallSlots, which
 * pushes simple cases itself and hands the rest to CallChecked; both end in CallAndStoreResults,
 * and failures go through FailCall, which empties the Lua stack. Kept name references and
 * handed-out result texts belong to the current state, so Close drops them.
 */
#include "script/LuaBridge.h"

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/text/LogText.h"
#include "script/DataFiles.h"
#include "script/LuaChunk.h"
#include "script/Sandbox.h"
#include "script/ScriptFunctions.h"

namespace script {

int32_t NumberToInt(double value) {
  // NaN compares false with everything, so without this test it would pass both range checks and
  // reach the cast, which is undefined for values an int32_t cannot hold.
  if (std::isnan(value)) return 0;
  // Infinities are caught by these two comparisons as well. In between, the cast cuts toward zero:
  // 3.9 gives 3 and -3.9 gives -3.
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

bool LoadChunk(lua_State* L, std::string_view chunk, const char* chunkName) {
  if (IsPrecompiledChunk(chunk)) {
    std::string converted, error;
    if (!ConvertChunkToHost(chunk, converted, error)) {
      // A failed conversion pushes its own message, so a caller finds one error value on top of
      // the stack whichever step failed.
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
  // Opening an open bridge throws the old state away first. The lists of failed files and missing
  // functions describe that old state and are reset with it, while shownErrors_ survives, so a box
  // already shown is not shown again after a reopen.
  Close();
  failedFiles_.clear();
  missingNamed_.clear();
  L_ = NewScriptState();
  if (!L_) return;
  sandbox_ = SandboxOf(L_);
  RegisterBridgeFunctions(L_, game_);
}

void CLuaBridge::SetGame(GameServices* game) {
  // Stored even while closed, because the next Open registers the bridge functions with game_.
  game_ = game;
  if (L_) SetBridgeGameServices(L_, game_);
}

void CLuaBridge::Close() {
  if (L_) {
    CloseScriptState(L_);
    L_ = nullptr;
    sandbox_ = nullptr;
    // The references index the registry of the state just closed. Left in place, they would make
    // PushName fetch unrelated values from the registry of the next state.
    for (KeptName& kept : names_) kept = KeptName{};
  }
  textResults_.clear();
}

void CLuaBridge::ReportError(std::string_view caption, const char* format, ...) {
  va_list args;
  va_start(args, format);
  ReportErrorV(caption, format, args);
  va_end(args);
}

void CLuaBridge::ReportErrorV(std::string_view caption, const char* format, va_list args) {
  char buffer[500];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  platform::ShowMessageBox(buffer, caption, platform::kMbOk);
}

bool CLuaBridge::LoadFile(std::string_view name, bool throughDataPath, bool localFile) {
  if (!L_) return false;
  std::string prefix = localFile ? "" : "LuaFiles514\\";
  std::string path = prefix + std::string(name) + ".lub";
  // The compiled name is tried before the source name, so a ".lub" file hides a ".lua" file beside
  // it. When neither exists the result is a plain false with no box, unlike a file that is found
  // but fails to run.
  if (!DataFileExists(files_, path, throughDataPath, localFile)) {
    path = prefix + std::string(name) + ".lua";
    if (!DataFileExists(files_, path, throughDataPath, localFile)) return false;
  }
  std::vector<char> buffer;
  if (!ReadDataFile(files_, path, throughDataPath, localFile, buffer)) return false;
  if (LoadAndRunChunk(L_, std::string_view(buffer.data(), buffer.size()), "buf", name)) return true;
  // message points into a string owned by Lua and is good only while that value stays on the
  // stack, so the pop comes after the last use.
  const char* message = lua_tostring(L_, -1);
  // The box names the file as asked for; the line names the one read.
  std::fprintf(stderr, "script: the data file %s did not load: %s\n", platform::LogText(path).c_str(),
               platform::LogText(message ? message : "(error object is not a string)").c_str());
  // Each path is kept once, since FailWithScriptError later lists these files as the likely cause
  // of a missing function.
  if (std::find(failedFiles_.begin(), failedFiles_.end(), path) == failedFiles_.end()) failedFiles_.push_back(path);
  ReportError(name, "%s\n", message ? message : "(error object is not a string)");
  lua_pop(L_, 1);
  return false;
}

bool CLuaBridge::LoadBuffer(const char* text, size_t length) {
  if (!L_) return false;
  if (LoadAndRunChunk(L_, std::string_view(text, length), "buf")) return true;
  // Removes just the error value; the failure is not reported anywhere, and the caller learns of
  // it from the result alone.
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
  // Empties the whole stack, not only the error, so values the caller had left there are gone too.
  // The message has been copied by now.
  lua_settop(L_, 0);
  return false;
}

bool CLuaBridge::HasFunction(std::string_view name) {
  if (!L_) return false;
  lua_pushlstring(L_, name.data(), name.size());
  // Raw access bypasses a metatable on the globals table, so a missing name reads as nil instead
  // of running an __index handler outside a protected call.
  lua_rawget(L_, LUA_GLOBALSINDEX);
  const bool defined = lua_isfunction(L_, -1);
  lua_pop(L_, 1);
  return defined;
}

// The member hides the free function of the same name, so the namespace has to be spelled out.
void CLuaBridge::RedirectFile(std::string_view from, std::string_view to) { script::RedirectFile(L_, from, to); }

bool CLuaBridge::FailCall(std::string_view caption, const char* format, ...) {
  char text[500];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // Cleared only after formatting, because the arguments may point into Lua strings on the stack,
  // as the message from FailWithScriptError does.
  lua_settop(L_, 0);
  // Caption and text together identify a failure: the same function failing with a different
  // message gets a box of its own.
  std::string key = std::string(caption) + '\n' + text;
  if (shownErrors_.contains(key)) {
    // The insert succeeds only the first time a key repeats, so a call that fails every frame
    // shows one box, writes one line to standard error and is silent from then on.
    if (repeatedErrors_.size() < kKeptErrors && repeatedErrors_.insert(std::move(key)).second) {
      std::string line(text);
      while (!line.empty() && line.back() == '\n') line.pop_back();
      std::replace(line.begin(), line.end(), '\n', ' ');
      std::fprintf(stderr, "script: %s fails again (%s); its box is shown once\n", platform::LogText(caption).c_str(),
                   platform::LogText(line).c_str());
    }
    return false;
  }
  // Once kKeptErrors entries are held, further failures are no longer remembered, and a new one
  // shows its box each time. The limit bounds memory when messages keep changing.
  if (shownErrors_.size() < kKeptErrors) shownErrors_.insert(std::move(key));
  platform::ShowMessageBox(text, caption, platform::kMbOk);
  return false;
}

bool CLuaBridge::FailWithScriptError(std::string_view caption) {
  // Null when the error object is neither a string nor a number, for instance after error({}); the
  // fallback text below covers that.
  const char* message = lua_tostring(L_, -1);
  // A function that is not there, after a data file failed to load: the
  // file it most likely came with is named once per function.
  if (!failedFiles_.empty() && message && std::strstr(message, "attempt to call a nil value") &&
      missingNamed_.insert(std::string(caption)).second) {
    std::string files;
    for (const std::string& file : failedFiles_) files += (files.empty() ? "" : ", ") + platform::LogText(file);
    std::fprintf(stderr, "script: %s is not defined; the data file%s %s did not load\n",
                 platform::LogText(caption).c_str(), failedFiles_.size() > 1 ? "s" : "", files.c_str());
  }
  return FailCall(caption, "%s\n", message ? message : "(error object is not a string)");
}

namespace {

// memcmp(a, b, size) == 0 for the few bytes of a function name, without a
// library call.
inline bool SameBytes(const char* a, const char* b, size_t size) {
  for (size_t i = 0; i < size; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

inline void CLuaBridge::PushName(std::string_view name) {
  const auto address = reinterpret_cast<uintptr_t>(name.data());
  // Mixes two ranges of address bits to pick a place: address 0x1008 gives 0x201 ^ 0x8 = 0x209,
  // which is place 9 of 16. Two names may share a place, and one buffer may hold different names
  // over time, so size and text are compared before the kept string is used.
  KeptName& kept = names_[((address >> 3) ^ (address >> 9)) % kKeptNames];
  if (kept.ref > 0 && kept.size == name.size() && SameBytes(kept.text, name.data(), name.size())) {
    lua_rawgeti(L_, LUA_REGISTRYINDEX, kept.ref);
  } else {
    KeepName(kept, name);
  }
}

void CLuaBridge::KeepName(KeptName& kept, std::string_view name) {
  // Keeping it takes two more slots for a moment.
  if (name.size() > sizeof kept.text || !lua_checkstack(L_, 2)) {
    lua_pushlstring(L_, name.data(), name.size());
    return;
  }
  if (kept.ref > 0) luaL_unref(L_, LUA_REGISTRYINDEX, kept.ref);
  // Reset before the calls below, which can raise a Lua memory error, so the place never claims a
  // reference that was already released.
  kept.ref = 0;
  lua_pushlstring(L_, name.data(), name.size());
  // luaL_ref pops the string, which is why it is fetched again at the end: the caller expects the
  // name on top of the stack.
  kept.ref = luaL_ref(L_, LUA_REGISTRYINDEX);
  kept.size = static_cast<uint8_t>(name.size());
  // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
  if (!name.empty()) std::memcpy(kept.text, name.data(), name.size());
  lua_rawgeti(L_, LUA_REGISTRYINDEX, kept.ref);
}

void CLuaBridge::ClearTextResults() { textResults_.clear(); }

void CLuaBridge::StoreTextResult(CallSlot& slot, int position) {
  size_t length = 0;
  // lua_isstring also accepts numbers, and lua_tolstring turns them into text in place, so a
  // result of 12 arrives as "12". Anything else, nil included, gives an empty std::string or a
  // null pointer, depending on the destination.
  const char* text = lua_isstring(L_, position) ? lua_tolstring(L_, position, &length) : nullptr;
  if (slot.kind == CallSlot::kOutString) {
    static_cast<std::string*>(slot.out)->assign(text ? text : "", text ? length : 0);
  } else if (text) {
    // The copy outlives the clearing of the Lua stack. A deque does not move its elements when it
    // grows at the end, so pointers given out for earlier results of the same call stay valid.
    textResults_.emplace_back(text, length);
    *static_cast<const char**>(slot.out) = textResults_.back().c_str();
  } else {
    *static_cast<const char**>(slot.out) = nullptr;
  }
}

namespace {

bool IsSignatureLetter(char letter) { return letter == 'b' || letter == 'd' || letter == 'l' || letter == 's'; }

// Pushes the value of an argument letter (one of "bdls"); false when the slot
// holds a value of another kind.
inline bool PushArgument(lua_State* L, char letter, const CallSlot& slot) {
  // Integers may stand in for 'l' and 'b', but a double is refused for 'd', so no fraction is lost
  // silently. Nothing is pushed when the result is false.
  if (letter == 'd' && slot.kind == CallSlot::kInt) {
    lua_pushnumber(L, slot.i);
  } else if (letter == 's' && slot.kind == CallSlot::kText) {
    lua_pushlstring(L, slot.s, slot.length);
  } else if (letter == 'l' && (slot.kind == CallSlot::kDouble || slot.kind == CallSlot::kInt)) {
    lua_pushnumber(L, slot.kind == CallSlot::kDouble ? slot.d : slot.i);
  } else if (letter == 'b' && (slot.kind == CallSlot::kBool || slot.kind == CallSlot::kInt)) {
    // Just the low byte of an integer counts: 1 and 257 are true, 256 is false.
    lua_pushboolean(L, slot.kind == CallSlot::kBool ? slot.b : (slot.i & 0xFF) != 0);
  } else {
    return false;
  }
  return true;
}

// Makes room for the argument letters of the signature and room more slots
// (what is still to be pushed besides them); false when the stack cannot grow
// that far.
bool RoomForArguments(lua_State* L, const char* signature, int room) {
  size_t letters = 0;
  while (signature[letters] && signature[letters] != '>') ++letters;
  // Callers pass a room of 1 or 2, so this limit keeps the sum below from overflowing an int; the
  // cast is reached only after the comparison holds.
  constexpr size_t kMostLetters = static_cast<size_t>(std::numeric_limits<int>::max() - 2);
  return letters <= kMostLetters && lua_checkstack(L, static_cast<int>(letters) + room);
}

}  // namespace

// A plain call whose arguments fit in the LUA_MINSTACK slots that every caller
// of the Lua API has over its stack top pushes them in one pass that takes
// only matching values; anything else (a table call, a deep stack, an unknown
// letter, a value of the wrong kind, more letters than values) goes the
// checked way.
bool CLuaBridge::CallSlots(bool inTable, std::string_view tableName, std::string_view functionName,
                           const char* signature, CallSlot* slots, size_t count) {
  if (!L_) return false;
  if (!textResults_.empty()) ClearTextResults();
  const char* const letters = signature ? signature : "";
  const int base = lua_gettop(L_);
  // Two of the guaranteed slots are held back from the arguments. With LUA_MINSTACK at 20, an
  // empty stack leaves 18: a signature with 18 argument letters stays on this path and a 19th
  // sends it to CallChecked. A base of 19 gives -1 and goes there directly.
  const int spare = LUA_MINSTACK - 2 - base;
  if (inTable || spare < 0) return CallChecked(inTable, tableName, functionName, letters, slots, count, base, false);

  PushName(functionName);
  lua_rawget(L_, LUA_GLOBALSINDEX);
  const char* p = letters;
  size_t next = 0;
  for (; *p && *p != '>'; ++p, ++next) {
    // PushArgument refuses letters that are not arguments.
    if (next == static_cast<size_t>(spare) || next >= count || !PushArgument(L_, *p, slots[next])) {
      lua_settop(L_, base + 1);  // start again the checked way, with the function pushed
      return CallChecked(false, tableName, functionName, letters, slots, count, base, true);
    }
  }
  // Each letter pushed used up one slot, so next is both the argument count and the index of the
  // first result destination.
  return CallAndStoreResults(false, functionName, base, p, static_cast<int>(next), slots, next, count);
}

bool CLuaBridge::CallChecked(bool inTable, std::string_view tableName, std::string_view functionName,
                             const char* letters, CallSlot* slots, size_t count, int base, bool functionPushed) {
  const std::string_view caption = functionName;
  // Room for the table, the function and every argument.
  if (!RoomForArguments(L_, letters, functionPushed ? 1 : 2)) return FailCall(caption, "%s", "too many arguments");
  if (inTable) {
    PushName(tableName);
    lua_rawget(L_, LUA_GLOBALSINDEX);
    if (!lua_istable(L_, -1))
      return FailCall(caption, "attempt to index global '%.*s' (a %s value)\n", static_cast<int>(tableName.size()),
                      tableName.data(), luaL_typename(L_, -1));
    // The table stays on the stack below the function and is not passed along: the script function
    // receives the arguments of the signature only, with no implicit self.
    PushName(functionName);
    if (ProtectedGetTable(L_, -2, caption) != 0) return FailWithScriptError(caption);
  } else if (!functionPushed) {
    PushName(functionName);
    lua_rawget(L_, LUA_GLOBALSINDEX);
  }

  size_t next = 0;
  int argCount = 0;
  const char* p = letters;
  for (; *p && *p != '>'; ++p) {
    const char letter = *p;
    if (!IsSignatureLetter(letter)) {
      ReportError(caption, "invalid option (%c)", letter);
      // An unknown letter is reported and skipped without using up a value, so "dxd" with two
      // integers still passes both.
      continue;
    }
    if (next >= count) return FailCall(caption, "missing value for argument %d ('%c')", argCount + 1, letter);
    if (!PushArgument(L_, letter, slots[next++]))
      return FailCall(caption, "argument %d does not match '%c'", argCount + 1, letter);
    ++argCount;
  }
  return CallAndStoreResults(inTable, caption, base, p, argCount, slots, next, count);
}

[[gnu::always_inline]] inline bool CLuaBridge::CallAndStoreResults(bool inTable, std::string_view caption, int base, const char* p,
                                            int argCount, CallSlot* slots, size_t next, size_t count) {
  // p stands on '>' or on the terminating NUL; in the second case results is empty and the call
  // asks for no results.
  const char* results = *p == '>' ? p + 1 : p;
  int resultCount = 0;
  while (results[resultCount] && resultCount < std::numeric_limits<int>::max()) ++resultCount;

  if (ProtectedCall(L_, sandbox_, argCount, resultCount, caption) != 0) return FailWithScriptError(caption);
  if (resultCount == 0) {
    // The protected call has already consumed the function and its arguments, so only the table is
    // left to remove. Here, values below base survive, whereas a call with results empties the
    // whole stack at the end.
    if (inTable) lua_settop(L_, base);
    return true;
  }

  int position = base + (inTable ? 2 : 1);  // the first result sits where the function was
  for (const char* r = results; *r; ++r, ++position) {
    const char letter = *r;
    // Unknown letters were counted in resultCount, so position moves past their result while next
    // stays put: with ">dxd" the third result goes to the second destination.
    if (!IsSignatureLetter(letter)) {
      ReportError(caption, "invalid option (%c)", letter);
      continue;
    }
    // A failure at this point comes after the script has run, and destinations filled for earlier
    // letters keep their new values.
    if (next >= count) return FailCall(caption, "missing destination for result '%c'", letter);
    CallSlot& slot = slots[next++];
    if (letter == 'd' && slot.kind == CallSlot::kOutInt) {
      // lua_tonumber gives 0 for what is not a number (or a text holding one).
      *static_cast<int32_t*>(slot.out) = NumberToInt(lua_tonumber(L_, position));
    } else if (letter == 'l' && slot.kind == CallSlot::kOutDouble) {
      *static_cast<double*>(slot.out) = lua_tonumber(L_, position);
    } else if (letter == 'b' && slot.kind == CallSlot::kOutBool) {
      *static_cast<bool*>(slot.out) = lua_toboolean(L_, position) != 0;
    } else if (letter == 'b' && slot.kind == CallSlot::kOutByte) {
      *static_cast<unsigned char*>(slot.out) = lua_toboolean(L_, position) != 0 ? 1 : 0;
    } else if (letter == 's' && (slot.kind == CallSlot::kOutString || slot.kind == CallSlot::kOutTextPtr)) {
      StoreTextResult(slot, position);
    } else {
      return FailCall(caption, "destination of result '%c' does not match", letter);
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
  // lua_isnumber also accepts text that reads as a number, so a global holding "12" gives 12.
  // Anything else gives -1, which a caller cannot tell from a stored -1.
  int result = lua_isnumber(L_, -1) ? NumberToInt(lua_tonumber(L_, -1)) : -1;
  lua_pop(L_, 1);
  return result;
}

std::string CLuaBridge::GetGlobalString(std::string_view name) {
  if (!L_) return {};
  lua_pushlstring(L_, name.data(), name.size());
  lua_rawget(L_, LUA_GLOBALSINDEX);
  std::string result;
  // Numbers pass this test too and come back as text; the conversion changes the copy on the
  // stack, not the global itself.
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
    // strtod needs a terminating NUL, which a string_view does not promise. Text without a leading
    // number becomes key 0, and "12abc" becomes 12.
    std::string text(key);
    double value = std::strtod(text.c_str(), &end);
    lua_pushnumber(L_, value);
  } else {
    // Lua keeps the text key "7" apart from the number 7, so keyKind decides which entry is found.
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
    // Stricter than GetGlobalNumber: a field holding the text "12" is not converted and gives -1.
    if (GetField(tableName) && lua_type(L_, -1) == LUA_TNUMBER) result = NumberToInt(lua_tonumber(L_, -1));
  }
  // Restoring the saved top removes whatever was left, be it the table with its value, the table
  // with an error message, or a global that was no table.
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
    // A number field gives an empty string here, while GetGlobalString would return its digits.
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
  // Works on the table the caller has on top of the stack and leaves the fetched value above it,
  // so repeated calls walk down nested tables. The value, or the error message, stays there on
  // failure too; ClearStack removes it all.
  if (!L_ || !lua_istable(L_, -1)) return false;
  PushKey(keyKind, key);
  return GetField(key) && lua_istable(L_, -1);
}

bool CLuaBridge::GetField(std::string_view caption) {
  // The key on top is replaced by the value, or by the error on failure, with the table still
  // beneath it. Cleaning up is left to the caller in both cases.
  if (ProtectedGetTable(L_, -2, caption) == 0) return true;
  const char* message = lua_tostring(L_, -1);
  // Goes to ReportError and not FailCall, so the stack is kept and the box appears at every
  // failure.
  ReportError(caption, "%s\n", message ? message : "(error object is not a string)");
  return false;
}

void CLuaBridge::ClearStack() {
  if (L_) lua_settop(L_, 0);
}

lua_State* CLuaBridge::NewThread(int& reference) {
  if (!L_) return nullptr;
  lua_State* thread = lua_newthread(L_);
  // luaL_ref pops the thread and anchors it, which keeps the collector from freeing it until the
  // reference is released or the state closes. While the bridge is closed, reference is left
  // unchanged.
  reference = luaL_ref(L_, LUA_REGISTRYINDEX);
  return thread;
}

}  // namespace script
