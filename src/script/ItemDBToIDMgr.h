#pragma once
// Item ids by database name, answered by the script "ItemDBNameTbl.lub". The
// program's owner keeps the one of the run.
#include <cstdint>
#include <string>

#include "script/LuaInstance.h"

class CItemDBToIDMgr {
 public:
  static constexpr const char* kDataFile = "LuaFiles514\\Lua Files\\ItemDBNameTbl.lub";

  // The script is read through the file manager given (loose files only without).
  explicit CItemDBToIDMgr(CFileMgr* files) : script_(files) {}
  virtual ~CItemDBToIDMgr() = default;
  bool Load();
  int32_t GetItemId(std::string name);

 private:
  CLuaInstance script_;
};
