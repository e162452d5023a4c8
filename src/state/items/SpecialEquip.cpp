// The costume and shadow equipment and the equipment-swap set, as far as the
// equip path and the buying store need them.
#include "state/ClientState.h"
#include "state/StateNotify.h"

bool CClientState::SetSpecialEquipItem(const ITEM_INSTANCE& record) {
  EquipSlotSet set = GetEquipSlotsForLocation(record.wearState);
  for (int slot : {set.first, set.second, set.third}) {
    if (slot < 0 || slot >= kEquipSlotCount) continue;
    Items().specialEquipSlots[slot].Assign(record);
    Items().specialEquipSlots[slot].count = 1;
  }
  RefreshWindows();
  return true;
}

bool CClientState::IsInSwapSets(int32_t index) const {
  if (index == 0) return false;
  for (const EquipArray* set : {&Items().swapSet, &Items().swapSetSpecial})
    for (const ITEM_INSTANCE& record : *set)
      if (record.index == index) return true;
  return false;
}
