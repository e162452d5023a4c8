#pragma once
// The rules of the equipment swap panel (280 x 179, a child of the equipment
// window): which slot lies under a point, and what an item dropped on the
// panel asks of the game mode.
#include <cstdint>

#include "script/ItemInstance.h"

namespace swapset {

inline constexpr int kAmmoSlot = 15;
inline constexpr int kNoSlot = -1;
// The panel's rows: 26 pixels high from y 22.
inline constexpr int kRowTop = 22, kRowHeight = 26;

// The equipment slot at a panel point (0-9, the ammunition 15), kNoSlot
// outside every slot. Row 0 holds the upper (8) and middle (9) headgear,
// rows 1-4 the slots 0-3 on the left and 4-7 on the right; the ammunition's
// rectangle between the columns wins over both.
int SlotAt(int x, int y, int width, int height);

// Where a dragged item comes from.
enum DragSource : int { kFromInventory = 1, kFromEquipment = 2, kFromCostume = 24 };

// What a drop asks of the game mode (the drag always ends afterwards).
struct DropRequest {
  enum Kind { kNothing, kAddToSet, kSwapOne } kind = kNothing;
  int32_t index = 0;     // kAddToSet: the inventory index
  int32_t location = 0;  // kAddToSet: the item's wear locations
};

// The request of a dropped record: equipment-like types (10, 16, 17, 19)
// always join the set; another item taken off the worn equipment is swapped
// on its own; an inventory item joins only when it has a wear location, is
// identified and is not worn.
DropRequest DropFor(int source, const ITEM_INSTANCE& record, int32_t dragIndex);

}  // namespace swapset
