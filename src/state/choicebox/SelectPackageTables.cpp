/*
 * Builds the choice boxes from two script functions in two passes. The first pass creates the
 * boxes and their named packages, the second turns each item row into a record inside them. The
 * order matters, because the second pass only looks boxes and packages up and never creates one.
 */
#include "state/choicebox/SelectPackageTables.h"

#include <string>

#include "script/LuaBridge.h"

namespace state {

void PackageItemSet::AddItem(int32_t itemId, int32_t count, int32_t timeLimit, int32_t refine, int32_t randomOption) {
  ITEM_INSTANCE item;
  item.SetItemId(itemId);
  item.count = count;
  item.identified = 1;
  item.refine = refine;
  // The random-option flag is tested later and overwrites this, so a row both refined and flagged
  // ends as type 21 with its refine value kept.
  item.type = refine != 0 ? 4 : 0;
  if (timeLimit != 0) {
    item.expireInHours = 1;
    item.expireTime = timeLimit;
  }
  if (randomOption != 0) {
    item.type = 21;
    item.optionCount = 3;
    item.options[0].index = SelectPackageTables::kRandomOptionMark;
  }
  items.push_back(item);
}

PackageItemSet* PackageItemBox::FindSet(int32_t setId) {
  for (PackageItemSet& set : sets)
    if (set.setId == setId) return &set;
  return nullptr;
}

PackageItemSet& PackageItemBox::GetOrAddSet(int32_t setId, const std::string& name) {
  // The first name given to an id stands; a repeated row's name is ignored.
  if (PackageItemSet* found = FindSet(setId)) return *found;
  sets.push_back({name, setId, {}});
  // Points into the vector, so the reference may dangle once another package is added to this box.
  return sets.back();
}

bool PackageItemBox::AddItemToSet(int32_t setId, int32_t itemId, int32_t count, int32_t timeLimit, int32_t refine,
                                  int32_t randomOption) {
  PackageItemSet* set = FindSet(setId);
  if (!set) return false;
  set->AddItem(itemId, count, timeLimit, refine, randomOption);
  return true;
}

const PackageItemBox* SelectPackageTables::FindBox(int32_t boxItemId) const {
  auto found = boxes_.find(boxItemId);
  return found == boxes_.end() ? nullptr : &found->second;
}

// The map keeps its entries in place, so pointers from FindBox stay valid while other boxes are
// added.
PackageItemBox& SelectPackageTables::GetOrAddBox(int32_t boxItemId) {
  PackageItemBox& box = boxes_[boxItemId];
  box.boxItemId = boxItemId;
  return box;
}

// Nothing is cleared first, so a second call on the same object would append every item again.
void SelectPackageTables::Read(script::CLuaBridge& lua, std::vector<std::string>* errors) {
  const auto fail = [errors](const char* function, int row) {
    if (errors) errors->push_back(std::string(function) + " // " + std::to_string(row) + " Read fail");
  };
  for (int n = 1; n <= kMaxRows; ++n) {
    int boxId = 0, setId = 0;
    std::string name;  // copied out of the script's stack by the call
    if (!lua.Call("querypackageitemboxname", "d>dds", n, &boxId, &setId, &name)) {
      fail("querypackageitemboxname", n);
      break;
    }
    if (boxId < 1) break;
    GetOrAddBox(boxId).GetOrAddSet(setId, name);
  }
  for (int n = 1; n <= kMaxRows; ++n) {
    int boxId = 0, setId = 0, itemId = 0, count = 0, timeLimit = 0, refine = 0, randomOption = 0;
    if (!lua.Call("querychoicepackageitemlist", "d>ddddddd", n, &boxId, &setId, &itemId, &count, &timeLimit, &refine,
                  &randomOption)) {
      fail("querychoicepackageitemlist", n);
      break;
    }
    if (boxId < 1) break;
    auto box = boxes_.find(boxId);
    // Skips only this row and reads on, whereas a box id below 1 ends the pass. A row with an
    // unknown package is dropped too, through the ignored result of AddItemToSet.
    if (box == boxes_.end()) continue;
    box->second.AddItemToSet(setId, itemId, count, timeLimit, refine, randomOption);
  }
}

}  // namespace state
