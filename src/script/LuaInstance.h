#pragma once
// Private script states: CLuaInstance lives as long as its manager; NLuaState and
// NLuaThread hold a state for the span of one load. RunTableManagerScript is the
// load convention of the table managers filled at start-up.
#include <string>
#include <string_view>

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);
class CFileMgr;

class CLuaInstance {
 public:
  // Archive files are read through the file manager given (loose files only without).
  explicit CLuaInstance(CFileMgr* files);
  virtual ~CLuaInstance();
  CLuaInstance(const CLuaInstance&) = delete;
  CLuaInstance& operator=(const CLuaInstance&) = delete;

  void Close();
  void Reopen();
  void RegisterMessageBox();
  // Runs a file read through the data path; false without a message when it is
  // missing, with a message captioned with the path when it fails.
  bool RunArchiveFile(std::string_view path);
  // Runs a file from the disk, keeping all its results.
  bool RunFile(std::string_view path);
  bool CallFunction(const char* name);
  void SetGlobalBool(const char* name, bool value);
  void SetGlobalNumber(const char* name, double value);
  void SetGlobalFunction(const char* name, lua_CFunction function);
  lua_State* State() const { return L_; }

 private:
  CFileMgr* files_ = nullptr;
  lua_State* L_ = nullptr;
};

class NLuaState {
 public:
  NLuaState();
  virtual ~NLuaState();
  NLuaState(const NLuaState&) = delete;
  NLuaState& operator=(const NLuaState&) = delete;
  void Close();
  bool IsOpen() const { return open_ != 0; }
  lua_State* State() const { return L_; }

 private:
  lua_State* L_ = nullptr;
  unsigned char open_ = 0;
};

class NLuaThread {
 public:
  explicit NLuaThread(NLuaState& parent);
  virtual ~NLuaThread();
  bool Open(NLuaState& parent);
  bool IsOpen() const { return open_ != 0; }
  lua_State* State() const { return thread_; }

 private:
  lua_State* thread_ = nullptr;
  unsigned char open_ = 0;
};

struct TableFunction {
  const char* name;
  lua_CFunction function;
};

// The table-manager load convention: a fresh state with the libraries and the
// manager's functions, the data file compiled from the disk and run, then the
// script's "main" called for two results (success, text). Failures are shown in a
// message box with the caption; false then. The functions reach the object
// being filled (target) through TableTarget.
bool RunTableManagerScript(const char* caption, std::string_view dataFile, const TableFunction* functions,
                           size_t functionCount, void* target = nullptr);

// The object a table manager's function fills (the target of the running load).
void* TableTargetOf(lua_State* L);
template <class T>
T* TableTarget(lua_State* L) {
  return static_cast<T*>(TableTargetOf(L));
}

// Helpers for the C functions of such managers: the answer (ok, text) to the script.
int TableFunctionResult(lua_State* L, bool ok, const char* text);

// Reads a file from the disk relative to the working folder (archives not searched).
bool ReadDiskFile(std::string_view path, std::string& out);
