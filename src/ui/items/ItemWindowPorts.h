#pragma once
// What the item windows read of the game: the carried items and the counts
// the inventory shows. The composition root hands one to the window classes
// when it registers them; tests and the scene tool hand in their own.
#include <cstdint>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/core/WindowContext.h"

namespace ui {

// The object a drag holds: the window kind it came from (1 inventory,
// 6 storage, 9 cart), the item's index and the count to move.
struct HeldItem {
  int32_t kind = 0;
  int32_t index = 0;
  int32_t count = 0;
};

class InventoryData : public WindowPort {
 public:
  // The inventory entries in inventory order.
  virtual std::vector<ITEM_INSTANCE> Inventory() = 0;
  // Items carried (inventory plus worn) and the carrying limit.
  virtual int32_t CarriedCount() = 0;
  virtual int32_t CarryLimit() { return 100; }
  // A press on an entry starts a drag of that record (source kind 1).
  virtual void BeginDrag(const ITEM_INSTANCE& item) { (void)item; }
  // The running drag's held object.
  virtual HeldItem Held() { return {}; }
  // Asks how many of the held stack move (purpose 6: out of the storage or
  // the cart into the inventory); false when no count window can ask (the
  // caller moves the whole stack).
  virtual bool AskCount(int purpose) { (void)purpose; return false; }
  // The sale lock, the Shift item link and drops from other windows are not
  // served yet; the window asks the port, which says so once.
  virtual void NotServed(const char* what) { (void)what; }
};

}  // namespace ui
