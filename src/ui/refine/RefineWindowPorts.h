#pragma once
// What the refining and grade-enchant windows read of the client beyond the
// client state: the held object of a drop, starting a drag of the target and
// an item's description name.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/core/WindowContext.h"

// What the box table says of a synthesis box item: the ingredient kinds and
// the items one ingredient uses, the refine bounds, the ingredients needed
// and the source text.
struct RezaveRecipe {
  std::vector<std::pair<int32_t, int32_t>> resources;
  int32_t minRefine = 0, maxRefine = 0;
  int32_t needed = 0;
  std::string source;
};

// What the upgrade-box table says of an upgrade box item: the candidate item
// kinds, the refine bounds, the least number of random options and the
// source text.
struct RezaveUpgradeRecipe {
  std::vector<int32_t> resources;
  int32_t minRefine = 0, maxRefine = 0, minOptions = 0;
  std::string source;
};

class RefineWindowData : public ui::WindowPort {
 public:
  // The box table's entry of a synthesis box item (every value 0 when the
  // table has none).
  virtual RezaveRecipe SynthesisRecipe(int32_t boxItemId) = 0;
  // The upgrade-box table's entry of an upgrade box item (every value 0 when
  // the table has none).
  virtual RezaveUpgradeRecipe UpgradeRecipe(int32_t boxItemId) = 0;
  // The kind and inventory index of a dropped held object; false without one.
  virtual bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index) = 0;
  // The count of a dropped held object.
  virtual int32_t HeldCount(intptr_t object) = 0;
  // Starts dragging the window's target (count 1, location -1).
  virtual void BeginDrag(int32_t kind, const ITEM_INSTANCE& item) = 0;
  // Starts dragging an item of a count (location -1).
  virtual void BeginDragCount(int32_t kind, const ITEM_INSTANCE& item, int32_t count) = 0;
  // The description name of an item id.
  virtual std::string DescName(uint32_t itemId) = 0;
};
