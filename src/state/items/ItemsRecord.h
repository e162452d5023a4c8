#pragma once
// The player's items: the inventory, the cart and the storage.
#include "state/items/ItemListRecord.h"

namespace state {

struct ItemsRecord {
  // ports: whom the lists tell of their changes; it must outlive the record.
  explicit ItemsRecord(const StatePorts* ports = nullptr);

  // Merges by index; a merge takes the new and tab marks; the info windows
  // hear of every change.
  ItemListRecord inventory;
  // Merges by index; the cart window rebuilds on every change.
  ItemListRecord cart;
  // Merges by index; the storage window rebuilds; adds wait for the replay's storage flag.
  ItemListRecord storage;

  // Every entry whose type is not equipment / is equipment leaves the
  // inventory (before the server sends a new list of that kind).
  void RemoveNormalItems();
  void RemoveEquipItems();
};

// Whether an item type is worn (armour, weapons and their kinds).
bool IsEquipmentType(int32_t type);

}  // namespace state
