/*
 * Turns panel points into equipment slots by row arithmetic, and dropped records into requests by
 * source, type and wear state, keeping nothing between calls.
 */
#include "ui/swapset/SwapPanelRules.h"

namespace swapset {
namespace {

constexpr int kLastRowY = 151;
constexpr int kLeftColumnStart = 5, kLeftColumnEnd = 106, kRightColumnStart = 170, kRightMargin = 6;
constexpr int kAmmoLeft = 112, kAmmoRight = 170, kAmmoTop = 28, kAmmoBottom = 52;
constexpr int kUpperHeadgearSlot = 8, kMiddleHeadgearSlot = 9;

bool IsEquipmentType(int32_t type) { return type == 10 || type == 16 || type == 17 || type == 19; }

}  // namespace

int SlotAt(int x, int y, int width, int height) {
  // These limits keep row between 0 and 4: the last accepted y, 151, gives 129 / 26 = 4.
  if (y < kRowTop || y > kLastRowY || y > height) return kNoSlot;
  if (x > kAmmoLeft && x < kAmmoRight && y >= kAmmoTop && y <= kAmmoBottom) return kAmmoSlot;
  const int row = (y - kRowTop) / kRowHeight;
  const bool left = x > kLeftColumnStart && x < kLeftColumnEnd;
  const bool right = x >= kRightColumnStart && x < width - kRightMargin;
  if (row == 0) return left ? kUpperHeadgearSlot : right ? kMiddleHeadgearSlot : kNoSlot;
  // Point (200, 75) in a panel 280 wide gives row 53 / 26 = 2 in the right column, so slot 5.
  return left ? row - 1 : right ? row + 3 : kNoSlot;
}

DropRequest DropFor(int source, const ITEM_INSTANCE& record, int32_t dragIndex) {
  if (source != kFromInventory && source != kFromEquipment && source != kFromCostume) return {};
  if (record.index == 0) return {};
  const bool worn = source != kFromInventory;
  // Tested before worn, so a worn item of these types joins the set instead of being swapped
  // alone.
  if (IsEquipmentType(record.type)) return {DropRequest::kAddToSet, dragIndex, record.location};
  if (worn) return {DropRequest::kSwapOne, 0, 0};
  if (record.location != 0 && (record.identified & 1) != 0 && record.wearState == 0)
    return {DropRequest::kAddToSet, dragIndex, record.location};
  return {};
}

}  // namespace swapset
