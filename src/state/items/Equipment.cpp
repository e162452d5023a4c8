// The equipment arrays: putting items into the slots of their location mask,
// reading the slots, and the item now worn where a candidate would go.
#include "state/ClientState.h"
#include "state/items/ItemListHelpers.h"
#include "state/StateNotify.h"

using namespace state::items;

namespace {

bool IsArraySlot(int slot) { return slot >= 0 && slot < kEquipSlotCount; }

// Copies the record into every slot of its wearState mask (first, second,
// third) and marks those slots used; ammunition uses no slot.
void PutIntoSlots(EquipArray& slots, const ITEM_INSTANCE& record) {
  if (record.wearState == kAmmoLocation) return;
  EquipSlotSet set = GetEquipSlotsForLocation(record.wearState);
  for (int slot : {set.first, set.second, set.third}) {
    if (!IsArraySlot(slot)) continue;
    slots[slot].Assign(record);
    slots[slot].count = 1;
  }
}

ITEM_INSTANCE FindByIndexInArray(const EquipArray& slots, int32_t index, int* slotOut) {
  for (int slot = 0; slot < kEquipSlotCount; ++slot) {
    if (slots[slot].index != index) continue;
    if (slotOut) *slotOut = slot;
    return slots[slot];
  }
  return EmptyRecord();
}

}  // namespace

bool CClientState::SetEquipItem(const ITEM_INSTANCE& record) {
  PutIntoSlots(m_equipSlots, record);
  RefreshEquipSlots();
  ports_.Windows().RefreshWindows();
  return true;
}

bool CClientState::SetEquipViewItem(const ITEM_INSTANCE& record) {
  PutIntoSlots(m_equipViewSlots, record);
  return true;
}

void CClientState::ClearEquipSlots() {
  for (ITEM_INSTANCE& slot : m_equipSlots) slot.Clear();
  RefreshEquipSlots();
  ports_.Windows().RefreshWindows();
}

void CClientState::ClearEquipViewSlots() {
  for (ITEM_INSTANCE& slot : m_equipViewSlots) slot.Clear();
}

ITEM_INSTANCE CClientState::GetEquipSlotItem(int slot) const {
  if (slot == kAmmoSlot) return items_.inventory.Get(m_ammoIndex);
  if (IsArraySlot(slot)) return m_equipSlots[slot];
  return EmptyRecord();
}

ITEM_INSTANCE CClientState::GetEquipViewItem(int slot) const {
  if (IsArraySlot(slot)) return m_equipViewSlots[slot];
  return EmptyRecord();
}

ITEM_INSTANCE CClientState::FindEquipItem(int32_t index, int* slot) const {
  return FindByIndexInArray(m_equipSlots, index, slot);
}

ITEM_INSTANCE CClientState::FindSpecialEquipItem(int32_t index, int* slot) const {
  return FindByIndexInArray(m_specialEquipSlots, index, slot);
}

const ITEM_INSTANCE* CClientState::GetWornItemAtLocation(const ITEM_INSTANCE* record) const {
  if (!record) return nullptr;
  if (record->wearState == kAmmoLocation) {
    if (record->index == m_ammoIndex) return nullptr;
    auto found = FindByIndex(items_.inventory.Entries(), m_ammoIndex);
    return found == items_.inventory.end() ? nullptr : &*found;
  }
  if (record->wearState != 0) return nullptr;

  const ITEM_INSTANCE* slot = nullptr;
  switch (record->location) {
    case 1: slot = &m_equipSlots[0]; break;
    case 2: case 34: slot = &m_equipSlots[1]; break;
    case 4: slot = &m_equipSlots[2]; break;
    case 136: slot = &m_equipSlots[3]; break;
    case 16: slot = &m_equipSlots[4]; break;
    case 32: slot = &m_equipSlots[5]; break;
    case 64: slot = &m_equipSlots[6]; break;
    case 256: case 257: case 768: case 769: slot = &m_equipSlots[8]; break;
    case 512: case 513: slot = &m_equipSlots[9]; break;
    case 4096: slot = &m_specialEquipSlots[0]; break;
    case 0x20000: slot = &m_specialEquipSlots[1]; break;
    case 8192: slot = &m_specialEquipSlots[2]; break;
    case 0x100000: slot = &m_specialEquipSlots[3]; break;
    case 0x10000: slot = &m_specialEquipSlots[4]; break;
    case 0x40000: slot = &m_specialEquipSlots[5]; break;
    case 0x80000: slot = &m_specialEquipSlots[6]; break;
    case 0x200000: slot = &m_specialEquipSlots[7]; break;
    case 1024: case 3072: case 5120: case 7168: slot = &m_specialEquipSlots[8]; break;
    case 2048: case 6144: slot = &m_specialEquipSlots[9]; break;
    default: return nullptr;
  }
  return slot->count != 0 ? slot : nullptr;
}
