/*
 * Sets up the inventory, cart and storage lists with the way each reports its changes, and sorts
 * item types into equipment and the rest. The settings helpers build on one base with source marks
 * on, and the three lists share the ports pointer given to the constructor.
 */
#include "state/items/ItemsRecord.h"

#include "state/StateNotify.h"

namespace state {

namespace {

ItemListSettings MarkedList(ItemListNotice notice, StateWindow window = {}) {
  ItemListSettings settings;
  settings.sourceMarks = true;
  settings.notice = notice;
  settings.window = window;
  return settings;
}

ItemListSettings InventorySettings() {
  ItemListSettings settings = MarkedList(ItemListNotice::InfoWindows);
  settings.mergeTakesNewMarks = true;
  return settings;
}

ItemListSettings StorageSettings() {
  ItemListSettings settings = MarkedList(ItemListNotice::Window, StateWindow::Storage);
  settings.replayGated = true;
  return settings;
}

}  // namespace

ItemsRecord::ItemsRecord(const StatePorts* ports)
    : inventory(InventorySettings(), ports),
      cart(MarkedList(ItemListNotice::Window, StateWindow::Cart), ports),
      storage(StorageSettings(), ports) {}

// Type 10 is not in the list although 9 and 11 are. The two Remove methods use opposite answers,
// so every entry belongs to exactly one of them.
bool IsEquipmentType(int32_t type) {
  switch (type) {
    case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15:
      return true;
    default:
      return false;
  }
}

void ItemsRecord::RemoveNormalItems() {
  inventory.RemoveIf([](const ITEM_INSTANCE& item) { return !IsEquipmentType(item.type); });
}

void ItemsRecord::RemoveEquipItems() {
  inventory.RemoveIf([](const ITEM_INSTANCE& item) { return IsEquipmentType(item.type); });
}

}  // namespace state
