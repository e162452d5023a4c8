#pragma once
// The player's items: the inventory, the cart and the storage, the equipment
// worn and the swap sets, the ammunition, the cart's load, and the see-through
// items.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "state/items/EquipSlots.h"
#include "state/items/ItemListRecord.h"

using EquipArray = std::array<ITEM_INSTANCE, kEquipSlotCount>;

// A see-through item: its alpha swings between the two bounds once per period.
struct ItemTransparency {
  int32_t firstBound = 0;
  int32_t secondBound = 0;
  int32_t periodMs = 0;
};

// The character whose equipment the viewed-equipment window shows (its items
// are equipViewSlots and specialEquipViewSlots).
struct ViewedCharacterRecord {
  std::string name;
  int32_t job = 0, head = 0, sex = 0;
  int32_t looks[7] = {};
};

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

  // The equipment worn, the equipment window's view of it, and the same for
  // the special equipment; the three swap sets.
  EquipArray equipSlots;
  EquipArray equipViewSlots;
  EquipArray specialEquipSlots;
  EquipArray specialEquipViewSlots;
  EquipArray swapSet;
  EquipArray swapSetSpecial;
  EquipArray swapSetSpare;
  int32_t ammoIndex = 0;         // inventory index of the equipped ammunition, 0 = none
  int32_t swapSetAmmoIndex = 0;
  int32_t equipWndValue = 0;
  // 1 while the equipment window's swap panel is to be open (the window grows
  // to 345 for it and a window made anew opens it again).
  int32_t swapPanelFlag = 0;
  int32_t summonBlocked = 0;     // the call setting the server reported (1: calls refused)
  ViewedCharacterRecord viewed;

  // The cart's load.
  int32_t cartCount = 0;
  int32_t cartCountMax = 0;
  int32_t cartWeight = 0;
  int32_t cartWeightMax = 0;
  // The extra inventory's size as the service results give it.
  int32_t extraInventorySize = 0;

  // The guild storage: on while the guild's storage is the one open, its
  // permission value (0: no right to use it), in use by another member.
  bool guildStorageOn = false;
  int32_t guildStoragePermission = 0;
  bool guildStorageBusy = false;
  // One quick move between the inventory, the cart and the storage at a time:
  // cleared when one is sent, set again by the server's answer.
  bool itemMoveReady = true;
  // The inventory's sale lock: while set, the NPC's sell list leaves out the
  // items marked for the personal tab.
  bool saleLock = false;
  // The inventory's personal tab shows its sorted order (the sort button),
  // until the next character selection.
  bool personalTabSorted = false;

  // The see-through items by item id.
  std::map<int32_t, ItemTransparency> transparency;

  // Every entry whose type is not equipment / is equipment leaves the
  // inventory (before the server sends a new list of that kind).
  void RemoveNormalItems();
  void RemoveEquipItems();
};

// Whether an item type is worn (armour, weapons and their kinds).
bool IsEquipmentType(int32_t type);

}  // namespace state
