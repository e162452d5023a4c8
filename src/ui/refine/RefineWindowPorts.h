#pragma once
// What the refining and grade-enchant windows read of the client beyond the
// client state: the held object of a drop, starting a drag of the target and
// an item's description name.
#include <cstdint>
#include <string>

#include "script/ItemInstance.h"
#include "ui/core/WindowContext.h"

class RefineWindowData : public ui::WindowPort {
 public:
  // The kind and inventory index of a dropped held object; false without one.
  virtual bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index) {
    (void)object; (void)kind; (void)index;
    return false;
  }
  // Starts dragging the window's target (count 1, location -1).
  virtual void BeginDrag(int32_t kind, const ITEM_INSTANCE& item) { (void)kind; (void)item; }
  // The description name of an item id.
  virtual std::string DescName(uint32_t itemId) { return std::to_string(itemId); }
};
