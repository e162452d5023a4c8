/*
 * Fills the airship service's map sets, paying items and free pass by offering the data script a
 * set of callable functions. LoadNew makes a manager and runs the script through LoadScriptTable;
 * Table binds each script function to the method that stores its arguments. Nothing is emptied
 * before a load, so a reload adds to the sets and replaces the free pass.
 */
#include "contents/airship/PrivateAirplaneMgr.h"

#include <iterator>

std::unique_ptr<CPrivateAirplaneMgr> CPrivateAirplaneMgr::LoadNew(CFileMgr* files) {
  auto manager = std::make_unique<CPrivateAirplaneMgr>();
  // A failed load destroys the half-filled manager, so callers get a loaded one or null.
  if (!manager->LoadScriptTable(files)) return nullptr;
  return manager;
}

bool CPrivateAirplaneMgr::LoadScriptTable(CFileMgr* files) { return script::LoadContentTable(files, Table()); }

void CPrivateAirplaneMgr::SetFreePass(int32_t itemId, int32_t count, int32_t seconds) {
  freePassItem = itemId;
  freePassCount = count;
  freePassSeconds = seconds;
}

int32_t CPrivateAirplaneMgr::GetNeedItemAt(size_t n) const {
  if (n >= needItems_.size()) return 0;
  // The set is sorted, so with items 30, 10 and 20, n = 0 gives 10 and n = 2 gives 30. Each call
  // walks from the start.
  return *std::next(needItems_.begin(), static_cast<std::ptrdiff_t>(n));
}

script::ContentTableFile CPrivateAirplaneMgr::Table() {
  using script::ContentArgs;
  using script::ContentReply;
  script::ContentTableFile table;
  table.caption = "CPrivateAirplaneMgr";
  table.files = {kFileName};
  // The functions capture this, so the returned table must not be used after the manager is gone.
  table.functions.push_back({"InsertStartableMap", 1, [this](const ContentArgs& a) {
    if (!a.IsString(1)) return ContentReply::Refuse("[InsertStartableMap] argument 1st is must string");
    // The script names maps without the extension; lookups must pass it, since "x" is stored as
    // "x.gat".
    AddStartableMap(a.Text(1) + ".gat");
    return ContentReply::Good();
  }});
  table.functions.push_back({"InsertEndableMap", 1, [this](const ContentArgs& a) {
    if (!a.IsString(1)) return ContentReply::Refuse("[InsertEndableMap] argument 1st is must string");
    AddEndableMap(a.Text(1) + ".gat");
    return ContentReply::Good();
  }});
  table.functions.push_back({"InsertNeedItem", 2, [this](const ContentArgs& a) {
    if (!a.IsString(2)) return ContentReply::Refuse("[InsertNeedItem] argument 1st is must string");
    AddNeedItem(a.Int(1));
    return ContentReply::Good();
  }});
  table.functions.push_back({"InsertFreepassNeedItemAndDurationTime", 4, [this](const ContentArgs& a) {
    if (!a.IsNumber(1)) return ContentReply::Refuse("[InsertNeedItem] argument 1st is must number");
    if (!a.IsString(2)) return ContentReply::Refuse("[InsertNeedItem] argument 2nd is must string");
    if (!a.IsNumber(3)) return ContentReply::Refuse("[InsertNeedItem] argument 3nd is must number");
    if (!a.IsNumber(4)) return ContentReply::Refuse("[InsertNeedItem] argument 4nd is must number");
    // Reached once all four arguments have passed, so a refused call leaves the previous pass
    // whole. The text in argument 2 is checked but not kept.
    SetFreePass(a.Int(1), a.Int(3), a.Int(4));
    return ContentReply::Good();
  }});
  return table;
}
