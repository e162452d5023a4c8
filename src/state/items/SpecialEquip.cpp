// The costume and shadow equipment and the equipment-swap set: what is worn
// on the special locations, and a second outfit kept in a normal and a special
// array of its own with its ammunition.
#include "state/ClientState.h"
#include "state/StateNotify.h"
#include "state/items/ItemListHelpers.h"

namespace {

constexpr int kMsgUnequipped = 171;
constexpr uint32_t kUnequippedColour = 0x0000FF;

bool IsArraySlot(int slot) { return slot >= 0 && slot < kEquipSlotCount; }

// The record of an array slot; an empty record for the ammunition's slot 15
// and any slot outside the array.
ITEM_INSTANCE SlotCopy(const EquipArray& array, int slot) {
  return IsArraySlot(slot) ? array[size_t(slot)] : ITEM_INSTANCE();
}

// The item goes into every slot of its location, primary first, each with a
// count of 1. A slot outside the array stops the walk when stopAtGap is set
// (the normal swap array), else it is passed over.
void PutInto(EquipArray& array, const ITEM_INSTANCE& record, bool stopAtGap) {
  const EquipSlotSet set = GetEquipSlotsForLocation(record.wearState);
  for (int slot : {set.first, set.second, set.third}) {
    if (!IsArraySlot(slot)) {
      if (stopAtGap) return;
      continue;
    }
    array[size_t(slot)].Assign(record);
    array[size_t(slot)].count = 1;
  }
}

// Empties the slots of a location in a swap array: the primary one (its wear
// location cleared first) and the other two that lie in the array; nothing for
// a primary slot outside it.
void TakeOut(EquipArray& array, int32_t location) {
  const EquipSlotSet set = GetEquipSlotsForLocation(location);
  if (set.first >= kEquipSlotCount) return;
  if (set.first != -1) {
    array[size_t(set.first)].wearState = 0;
    array[size_t(set.first)].Clear();
  }
  for (int slot : {set.second, set.third})
    if (IsArraySlot(slot)) array[size_t(slot)].Clear();
}

int CountDistinct(const EquipArray& array) {
  int count = 0;
  for (size_t i = 0; i < array.size(); ++i) {
    const int32_t index = array[i].index;
    if (index == 0) continue;
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = array[j].index == index;
    if (!seen) ++count;
  }
  return count;
}

}  // namespace

bool CClientState::SetSpecialEquipItem(const ITEM_INSTANCE& record) {
  PutInto(Items().specialEquipSlots, record, false);
  RefreshWindows();
  return true;
}

void CClientState::ClearSpecialEquipItems() {
  for (ITEM_INSTANCE& record : Items().specialEquipSlots) record.Clear();
}

ITEM_INSTANCE CClientState::GetSpecialEquipItem(int slot) const { return SlotCopy(Items().specialEquipSlots, slot); }

bool CClientState::UnequipSpecialItem(int32_t location) {
  if (location == kAmmoLocation) {
    SetEquippedAmmo(0);
  } else {
    const EquipSlotSet set = GetEquipSlotsForLocation(location);
    EquipArray& slots = Items().specialEquipSlots;
    // Only a worn record goes back to the inventory (an empty slot adds nothing).
    if (IsArraySlot(set.first) && slots[size_t(set.first)].index != 0) {
      ITEM_INSTANCE& worn = slots[size_t(set.first)];
      state::items::ItemChatLine(ports_, m_itemTables, worn, kMsgUnequipped, kUnequippedColour);
      worn.wearState = 0;
      Items().inventory.Add(worn, true);
    }
    if (set.first < kEquipSlotCount)
      for (int slot : {set.first, set.second, set.third})
        if (IsArraySlot(slot)) slots[size_t(slot)].Clear();
  }
  RefreshWindows();
  ports_.Windows().SendToWindow(state::StateWindow::ItemParamChangeDisplay, WindowMsg::Refresh);
  return true;
}

int CClientState::CountSpecialEquipItems() const { return CountDistinct(Items().specialEquipSlots); }

int CClientState::CountEquipItems() const { return CountDistinct(Items().equipSlots); }

void CClientState::RefreshSwapSet() {
  ports_.Windows().RefreshEquipSwapPanel();
  ports_.Windows().SendRefreshToInfoWnds();
}

bool CClientState::SetSwapSetItem(const ITEM_INSTANCE& record) {
  if (record.wearState == kAmmoLocation) Items().swapSetAmmoIndex = record.index;
  PutInto(Items().swapSet, record, true);
  RefreshSwapSet();
  return true;
}

bool CClientState::SetSwapSetSpecialItem(const ITEM_INSTANCE& record) {
  PutInto(Items().swapSetSpecial, record, false);
  RefreshSwapSet();
  return true;
}

void CClientState::UnequipSwapSetItem(const ITEM_INSTANCE& record) {
  if (record.wearState == kAmmoLocation) {
    const ITEM_INSTANCE held = FindWornOrHeldItem(record.index, kAmmoLocation);
    if (held.index != 0) state::items::ItemChatLine(ports_, m_itemTables, held, kMsgUnequipped, kUnequippedColour);
    Items().swapSetAmmoIndex = 0;
  } else {
    TakeOut(Items().swapSet, record.wearState);
  }
  RefreshSwapSet();
}

void CClientState::UnequipSwapSetSpecialItem(const ITEM_INSTANCE& record) {
  if (record.wearState == kAmmoLocation)
    Items().swapSetAmmoIndex = 0;
  else
    TakeOut(Items().swapSetSpecial, record.wearState);
  RefreshSwapSet();
}

void CClientState::ClearSwapSetItems() {
  for (ITEM_INSTANCE& record : Items().swapSet) record.Clear();
  ports_.Windows().SendRefreshToInfoWnds();
}

void CClientState::ClearSwapSetSpecialItems() {
  for (ITEM_INSTANCE& record : Items().swapSetSpecial) record.Clear();
  ports_.Windows().SendRefreshToInfoWnds();
}

ITEM_INSTANCE CClientState::GetSwapSetItem(int slot) const {
  if (slot == kAmmoSlot) return Items().inventory.Get(Items().swapSetAmmoIndex);
  return SlotCopy(Items().swapSet, slot);
}

ITEM_INSTANCE CClientState::GetSwapSetSpecialItem(int slot) const { return SlotCopy(Items().swapSetSpecial, slot); }

bool CClientState::IsInSwapSets(int32_t index) const {
  if (index == 0) return false;
  for (const EquipArray* set : {&Items().swapSet, &Items().swapSetSpecial})
    for (const ITEM_INSTANCE& record : *set)
      if (record.index == index) return true;
  return false;
}

ITEM_INSTANCE CClientState::FindWornOrHeldItem(int32_t index, int32_t location) const {
  if (index == 0) return ITEM_INSTANCE();
  const ITEM_INSTANCE held = Items().inventory.Get(index);
  if (held.index == index) return held;
  const bool special = IsSpecialEquipLocation(location);
  const EquipSlotSet set = GetEquipSlotsForLocation(location);
  ITEM_INSTANCE last;
  for (int slot : {set.first, set.second, set.third}) {
    if (slot == -1) continue;
    last = special ? GetSpecialEquipItem(slot) : GetEquipSlotItem(slot);
    if (last.index == index) break;
  }
  return last.index != 0 ? last : ITEM_INSTANCE();
}
