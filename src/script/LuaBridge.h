#pragma once
// The script-state holder that game code uses: one Lua 5.1 state, the data files
// run in it, and calls of script functions by name with a signature string
// ("dd>ddss": the letters before '>' are the arguments, those after it the
// results; d 32-bit integer, l double, s text, b boolean).
#include <cstdarg>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "script/ScriptHost.h"

struct lua_State;
class CFileMgr;

namespace script {

struct ScriptState;

// One value or result destination of a signature call.
struct CallSlot {
  enum Kind : uint8_t {
    kInt, kDouble, kText, kBool,                            // argument values
    kOutInt, kOutDouble, kOutTextPtr, kOutString, kOutBool, kOutByte  // destinations
  };
  Kind kind;
  union {
    int32_t i;
    double d;
    bool b;
    const char* s;
    void* out;
  };
  size_t length = 0;  // for kText

  CallSlot(bool v) : kind(kBool), b(v) {}
  CallSlot(int v) : kind(kInt), i(v) {}
  CallSlot(double v) : kind(kDouble), d(v) {}
  CallSlot(const char* v) : kind(kText), s(v ? v : ""), length(std::char_traits<char>::length(s)) {}
  CallSlot(const std::string& v) : kind(kText), s(v.data()), length(v.size()) {}
  CallSlot(std::string_view v) : kind(kText), s(v.data()), length(v.size()) {}
  CallSlot(int32_t* v) : kind(kOutInt), out(v) {}
  CallSlot(double* v) : kind(kOutDouble), out(v) {}
  // A text result: the pointer stays valid until the next call on the bridge.
  CallSlot(const char** v) : kind(kOutTextPtr), out(v) {}
  CallSlot(std::string* v) : kind(kOutString), out(v) {}
  CallSlot(bool* v) : kind(kOutBool), out(v) {}
  CallSlot(unsigned char* v) : kind(kOutByte), out(v) {}
};

// Converts a script number to a 32-bit integer with the fraction cut off; values
// outside the range are clamped and NaN gives 0.
int32_t NumberToInt(double value);

// Runs a chunk held in memory (compiled or source; compiled chunks of 32-bit
// Windows are converted first) with no arguments and no results through
// ProtectedCall (Sandbox.h); what names the script in a time-out message (the
// chunk name when empty). On failure the error text is left on the stack (as
// lua_load/lua_pcall do) and false is returned.
bool LoadAndRunChunk(lua_State* L, std::string_view chunk, const char* chunkName, std::string_view what = {});
// Only loads (compiles) the chunk; the function or the error is on the stack.
bool LoadChunk(lua_State* L, std::string_view chunk, const char* chunkName);

class CLuaBridge {
 public:
  // Reads its files through the file manager given (loose files only without);
  // the functions that scripts call back into reach the game through the
  // services given (without them every such call does nothing).
  CLuaBridge() = default;
  explicit CLuaBridge(CFileMgr* files, GameServices* game = nullptr) : files_(files), game_(game) {}
  ~CLuaBridge();
  CLuaBridge(const CLuaBridge&) = delete;
  CLuaBridge& operator=(const CLuaBridge&) = delete;

  // Starts a fresh sandboxed state (Sandbox.h) with the registered C functions.
  void Open();
  void Close();
  bool IsOpen() const { return L_ != nullptr; }
  // Hands the scripts' calls to other receivers (null: none), open or not.
  void SetGame(GameServices* game);
  lua_State* State() const { return L_; }

  // Runs "LuaFiles514\" + name (or name alone for local files) + ".lub", else ".lua".
  // A file that runs too long is stopped like any failing one.
  bool LoadFile(std::string_view name, bool throughDataPath, bool localFile);
  bool LoadBuffer(const char* text, size_t length);
  // Runs a chunk held in memory under chunkName. On failure the error text
  // goes to *error (when given) and the stack is emptied.
  bool RunChunk(std::string_view chunk, const char* chunkName, std::string* error);
  // Whether the global of that name is a function (false while closed).
  bool HasFunction(std::string_view name);
  // Scripts that name the file from get the file to instead (an empty to ends it).
  void RedirectFile(std::string_view from, std::string_view to);

  template <class... Values>
  bool Call(std::string_view functionName, const char* signature, Values&&... values) {
    CallSlot slots[] = {CallSlot(values)..., CallSlot(0)};
    return CallSlots(false, {}, functionName, signature, slots, sizeof...(Values));
  }
  template <class... Values>
  bool CallTableFunc(std::string_view tableName, std::string_view functionName, const char* signature,
                     Values&&... values) {
    CallSlot slots[] = {CallSlot(values)..., CallSlot(0)};
    return CallSlots(true, tableName, functionName, signature, slots, sizeof...(Values));
  }

  // Formats with printf rules (at most 499 characters) and shows a message box.
  static void ReportError(std::string_view caption, const char* format, ...)
      __attribute__((format(printf, 2, 3)));

  bool HasTable(std::string_view name);
  int GetGlobalNumber(std::string_view name);
  std::string GetGlobalString(std::string_view name);
  // keyKind 0: integer key (key parsed as a decimal number), 1: text key.
  int GetTableNumber(std::string_view tableName, int keyKind, std::string_view key);
  int GetTableNumber(std::string_view tableName, int key) {
    return GetTableNumber(tableName, 0, std::to_string(key));
  }
  std::string GetTableString(std::string_view tableName, int keyKind, std::string_view key);
  std::string GetTableString(std::string_view tableName, int key) {
    return GetTableString(tableName, 0, std::to_string(key));
  }
  bool GetSubTable(int keyKind, std::string_view key);
  void ClearStack();
  // Creates a thread anchored in the registry; its reference goes to reference.
  lua_State* NewThread(int& reference);

  // The core of Call and CallTableFunc.
  bool CallSlots(bool inTable, std::string_view tableName, std::string_view functionName, const char* signature,
                 CallSlot* slots, size_t count);

 private:
  static void ReportErrorV(std::string_view caption, const char* format, va_list args);
  // Reports a failed call (captioned caption), empties the stack and gives false.
  [[gnu::cold, gnu::noinline]] bool FailCall(std::string_view caption, const char* format, ...)
      __attribute__((format(printf, 3, 4)));
  // The same with the script's error text on top of the stack.
  [[gnu::cold, gnu::noinline]] bool FailWithScriptError(std::string_view caption);
  // Pushes name as a Lua string. Calls name the same few functions again and
  // again, so the strings of recent names are kept (anchored in the registry)
  // in a few places picked by the text's address; a kept string is used only
  // when its text is the same.
  void PushName(std::string_view name);
  struct KeptName;
  [[gnu::noinline]] void KeepName(KeptName& kept, std::string_view name);
  // The parts of a call kept out of its common path.
  [[gnu::noinline]] void ClearTextResults();
  // Stores the text result at position into a kOutString or kOutTextPtr slot.
  [[gnu::noinline]] void StoreTextResult(CallSlot& slot, int position);
  // The call with every check and report: table calls, deep stacks and what
  // the plain way of CallSlots does not take (base: the stack top before the
  // call; functionPushed: the function already lies over it).
  [[gnu::noinline]] bool CallChecked(bool inTable, std::string_view tableName, std::string_view functionName,
                                     const char* letters, CallSlot* slots, size_t count, int base,
                                     bool functionPushed);
  // Calls the function (at base + 1, or base + 2 over its table) with the
  // argCount arguments over it and stores the results that the signature
  // names after p into the slots from next on.
  bool CallAndStoreResults(bool inTable, std::string_view caption, int base, const char* p, int argCount,
                           CallSlot* slots, size_t next, size_t count);
  bool PushKey(int keyKind, std::string_view key);
  // table[key] (table below the key on the stack) with metamethods, under
  // protection; false (and a box captioned caption) when the script fails.
  bool GetField(std::string_view caption);

  CFileMgr* files_ = nullptr;
  GameServices* game_ = nullptr;
  lua_State* L_ = nullptr;
  ScriptState* sandbox_ = nullptr;  // the sandbox's record of L_
  struct KeptName {
    int ref = 0;  // registry reference of the string (0: none)
    uint8_t size = 0;
    char text[43];
  };
  static constexpr size_t kKeptNames = 16;
  KeptName names_[kKeptNames];
  std::deque<std::string> textResults_;  // texts handed out through const char** results
  // The data files that were found but did not load (their paths as read),
  // and the functions already named on standard error as missing because of
  // them.
  std::vector<std::string> failedFiles_;
  std::set<std::string, std::less<>> missingNamed_;
  // The failed calls' boxes shown so far (caption and text), and those whose
  // repeat was noted: a call that fails every time it is made (a function a
  // data file did not define, asked for every actor) shows its box once.
  std::set<std::string, std::less<>> shownErrors_, repeatedErrors_;
  static constexpr size_t kKeptErrors = 1024;  // distinct failures remembered, at most
};

}  // namespace script

using script::CLuaBridge;
