/*
 * Keeps the script's item records by id: the script functions write them through Entry, and the
 * const methods read them or lend their strings to an ItemTable.
 */
#pragma once
// The item kinds that the script "System\iteminfo_Vyk.lub" declares.
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "script/ItemTables.h"

class CItemInfoMgr {
 public:
  struct lcData {
    virtual ~lcData() = default;
    std::string unidentifiedName;
    std::string unidentifiedResource;
    std::list<std::string> unidentifiedLines;
    std::string identifiedName;
    std::string identifiedResource;
    std::list<std::string> identifiedLines;
    int32_t cardSlots = 0;
    int32_t viewId = 0;
    int32_t costumeFlag = 0;
    int32_t effectNumber = 0;
  };

  static constexpr const char* kDataFile = "System\\iteminfo_Vyk.lub";

  virtual ~CItemInfoMgr() = default;
  bool Load();
  void FillItemTable(ItemTable& table) const;
  int32_t IsCostume(int32_t itemId) const;
  int32_t GetEffectId(int32_t itemId) const;
  const std::map<int32_t, lcData>& Items() const { return items_; }
  lcData& Entry(int32_t itemId) { return items_[itemId]; }

 private:
  // The map's nodes don't move, so strings lent by FillItemTable survive the adding of further
  // ids.
  std::map<int32_t, lcData> items_;
};
