// The equipment arrays: putting items into the slots of their location mask,
// reading the slots, and the item now worn where a candidate would go.
#include "state/ClientState.h"
#include "state/items/ItemListHelpers.h"
#include "state/StateNotify.h"

using namespace state::items;

namespace {

// Rejects both the -1 of a missing slot and the ammunition's pseudo slot 15, neither of which may
// index an array.
bool IsArraySlot(int slot) { return slot >= 0 && slot < kEquipSlotCount; }

// Copies the record into every slot of its wearState mask (first, second,
// third) and marks those slots used; ammunition uses no slot.
void PutIntoSlots(EquipArray& slots, const ITEM_INSTANCE& record) {
  if (record.wearState == kAmmoLocation) return;
  // The lookup translates costume and shadow masks too, so a wearState of 0x1000 lands in slot 0
  // of whichever array was passed.
  EquipSlotSet set = GetEquipSlotsForLocation(record.wearState);
  for (int slot : {set.first, set.second, set.third}) {
    if (!IsArraySlot(slot)) continue;
    slots[slot].Assign(record);
    // Set after Assign, which would otherwise decide the count: GetWornItemAtLocation reads a
    // count of 0 as an empty slot.
    slots[slot].count = 1;
  }
}

// An item that fills several slots is reported at its lowest one. When nothing matches, slotOut
// keeps the caller's value, so the returned record has to be checked first.
ITEM_INSTANCE FindByIndexInArray(const EquipArray& slots, int32_t index, int* slotOut) {
  for (int slot = 0; slot < kEquipSlotCount; ++slot) {
    if (slots[slot].index != index) continue;
    if (slotOut) *slotOut = slot;
    return slots[slot];
  }
  return EmptyRecord();
}

}  // namespace

// Slots outside the record's mask keep what they held. The refreshes follow the write so that they
// see the new contents, and they run for ammunition too, although it changes no slot.
bool CClientState::SetEquipItem(const ITEM_INSTANCE& record) {
  PutIntoSlots(Items().equipSlots, record);
  RefreshEquipSlots();
  ports_.Windows().RefreshWindows();
  return true;
}

// Fills only the view array, so the player's own slots and the windows are not refreshed.
bool CClientState::SetEquipViewItem(const ITEM_INSTANCE& record) {
  PutIntoSlots(Items().equipViewSlots, record);
  return true;
}

void CClientState::ClearEquipSlots() {
  for (ITEM_INSTANCE& slot : Items().equipSlots) slot.Clear();
  RefreshEquipSlots();
  ports_.Windows().RefreshWindows();
}

void CClientState::ClearEquipViewSlots() {
  for (ITEM_INSTANCE& slot : Items().equipViewSlots) slot.Clear();
}

ITEM_INSTANCE CClientState::GetEquipSlotItem(int slot) const {
  // Ammunition is not kept in the slot array; it stays in the inventory and is found through
  // ammoIndex.
  if (slot == kAmmoSlot) return items_.inventory.Get(Items().ammoIndex);
  if (IsArraySlot(slot)) return Items().equipSlots[slot];
  return EmptyRecord();
}

ITEM_INSTANCE CClientState::GetEquipViewItem(int slot) const {
  if (IsArraySlot(slot)) return Items().equipViewSlots[slot];
  return EmptyRecord();
}

ITEM_INSTANCE CClientState::FindEquipItem(int32_t index, int* slot) const {
  return FindByIndexInArray(Items().equipSlots, index, slot);
}

ITEM_INSTANCE CClientState::FindSpecialEquipItem(int32_t index, int* slot) const {
  return FindByIndexInArray(Items().specialEquipSlots, index, slot);
}

// The result points into the inventory or a slot array, not to a copy, so it must not be kept
// across changes to them.
const ITEM_INSTANCE* CClientState::GetWornItemAtLocation(const ITEM_INSTANCE* record) const {
  if (!record) return nullptr;
  if (record->wearState == kAmmoLocation) {
    // The candidate is itself the ammunition in use, so there is nothing else to compare it with.
    if (record->index == Items().ammoIndex) return nullptr;
    auto found = FindByIndex(items_.inventory.Entries(), Items().ammoIndex);
    return found == items_.inventory.end() ? nullptr : &*found;
  }
  // A candidate that is already worn has no counterpart.
  if (record->wearState != 0) return nullptr;

  const ITEM_INSTANCE* slot = nullptr;
  // The whole mask is matched, not its single bits, and one slot stands for a multi-slot item: 136
  // (bits 3 and 7) reads slot 3, and 769 (bits 0, 8 and 9) reads slot 8, not its lowest bit's slot
  // 0. A mask that is not listed gives null.
  switch (record->location) {
    case 1: slot = &Items().equipSlots[0]; break;
    case 2: case 34: slot = &Items().equipSlots[1]; break;
    case 4: slot = &Items().equipSlots[2]; break;
    case 136: slot = &Items().equipSlots[3]; break;
    case 16: slot = &Items().equipSlots[4]; break;
    case 32: slot = &Items().equipSlots[5]; break;
    case 64: slot = &Items().equipSlots[6]; break;
    case 256: case 257: case 768: case 769: slot = &Items().equipSlots[8]; break;
    case 512: case 513: slot = &Items().equipSlots[9]; break;
    case 4096: slot = &Items().specialEquipSlots[0]; break;
    case 0x20000: slot = &Items().specialEquipSlots[1]; break;
    case 8192: slot = &Items().specialEquipSlots[2]; break;
    case 0x100000: slot = &Items().specialEquipSlots[3]; break;
    case 0x10000: slot = &Items().specialEquipSlots[4]; break;
    case 0x40000: slot = &Items().specialEquipSlots[5]; break;
    case 0x80000: slot = &Items().specialEquipSlots[6]; break;
    case 0x200000: slot = &Items().specialEquipSlots[7]; break;
    case 1024: case 3072: case 5120: case 7168: slot = &Items().specialEquipSlots[8]; break;
    case 2048: case 6144: slot = &Items().specialEquipSlots[9]; break;
    default: return nullptr;
  }
  return slot->count != 0 ? slot : nullptr;
}
