#pragma once
// The private airship service: the maps a flight may start from and fly to
// (ground file names, "x.gat"), the items that pay for a flight and the free
// pass, read once from "System\PrivateAirplane_Vykmor.lub".
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "script/ContentScript.h"

class CFileMgr;

class CPrivateAirplaneMgr {
 public:
  static constexpr const char* kFileName = "System\\PrivateAirplane_Vykmor.lub";

  CPrivateAirplaneMgr() = default;
  virtual ~CPrivateAirplaneMgr() = default;

  static std::unique_ptr<CPrivateAirplaneMgr> LoadNew(CFileMgr* files);
  bool LoadScriptTable(CFileMgr* files);
  bool Reload(CFileMgr* files) { return LoadScriptTable(files); }
  script::ContentTableFile Table();

  void AddStartableMap(const std::string& name) { startMaps_.insert(name); }
  void AddEndableMap(const std::string& name) { endMaps_.insert(name); }
  void AddNeedItem(int32_t itemId) { needItems_.insert(itemId); }
  void SetFreePass(int32_t itemId, int32_t count, int32_t seconds);

  bool IsStartableMap(const std::string& name) const { return startMaps_.count(name) != 0; }
  bool IsEndableMap(const std::string& name) const { return endMaps_.count(name) != 0; }
  bool IsNeedItem(int32_t itemId) const { return needItems_.count(itemId) != 0; }
  // The n-th smallest paying item (from 0); 0 past the end.
  int32_t GetNeedItemAt(size_t n) const;

  int32_t freePassItem = 0;
  int32_t freePassCount = 0;
  int32_t freePassSeconds = 0;

 private:
  std::set<std::string> startMaps_;
  std::set<std::string> endMaps_;
  std::set<int32_t> needItems_;
};
