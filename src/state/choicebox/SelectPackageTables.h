#pragma once
// The choice boxes: for each box item id, the packages the player may pick
// one of (in the order the script first names them), each with its name, its
// id within the box and its items as ready records. Read once from the
// script's two row functions; rows naming a box or package the tables lack
// are dropped.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "script/ItemInstance.h"

namespace script {
class CLuaBridge;
}

namespace state {

struct PackageItemSet {
  std::string name;
  int32_t setId = 0;
  std::vector<ITEM_INSTANCE> items;

  // One record per row: identified, type 4 when refined, a time limit in
  // hours when given, and the random-option mark (type 21, 3 options, the
  // first option's index 9999) when flagged.
  void AddItem(int32_t itemId, int32_t count, int32_t timeLimit, int32_t refine, int32_t randomOption);
  const ITEM_INSTANCE* GetItem(size_t index) const { return index < items.size() ? &items[index] : nullptr; }
};

struct PackageItemBox {
  int32_t boxItemId = 0;
  std::vector<PackageItemSet> sets;

  const PackageItemSet* GetSet(size_t index) const { return index < sets.size() ? &sets[index] : nullptr; }
  PackageItemSet* FindSet(int32_t setId);
  // The first package of the id; a new one (named) appended when there is none.
  PackageItemSet& GetOrAddSet(int32_t setId, const std::string& name);
  // False when no package has the id.
  bool AddItemToSet(int32_t setId, int32_t itemId, int32_t count, int32_t timeLimit, int32_t refine,
                    int32_t randomOption);
};

// A box travels in a window message's pointer-sized value.
inline intptr_t PackBox(const PackageItemBox* box) { return reinterpret_cast<intptr_t>(box); }
inline const PackageItemBox* UnpackBox(intptr_t value) { return reinterpret_cast<const PackageItemBox*>(value); }

class SelectPackageTables {
 public:
  static constexpr int kMaxRows = 9999;
  static constexpr int kRandomOptionMark = 9999;

  const PackageItemBox* FindBox(int32_t boxItemId) const;
  PackageItemBox& GetOrAddBox(int32_t boxItemId);
  size_t BoxCount() const { return boxes_.size(); }

  // Reads the package rows ("querypackageitemboxname", "d>dds") and then the
  // item rows ("querychoicepackageitemlist", "d>ddddddd") of a loaded script,
  // rows 1 to 9999 each, until a box item id below 1. A failing call ends its
  // loop; its text ("<function> // <row> Read fail") is added to errors.
  void Read(script::CLuaBridge& lua, std::vector<std::string>* errors);

 private:
  std::map<int32_t, PackageItemBox> boxes_;
};

}  // namespace state
