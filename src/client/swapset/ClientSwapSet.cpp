/*
 * Carries out the swap-set handlers' requests on the client state, which keeps ordinary and
 * special equipment in two separate swap arrays. A lookup tries the inventory first and falls back
 * to the swap arrays. The attack calls go through the current world and game mode, and do nothing
 * useful without them: no target is reported and no action is sent.
 */
#include "client/swapset/ClientSwapSet.h"

#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/items/EquipSlots.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

// Returns a default item for index 0 and for an index found nowhere, so callers have to check the
// result's index before using it.
ITEM_INSTANCE ClientSwapSet::FindSwapItem(int32_t index, int32_t location) {
  if (index == 0) return ITEM_INSTANCE();
  const ITEM_INSTANCE held = a_.state.Items().inventory.Get(index);
  // Comparing the index again accepts a real hit only, whatever the list hands back for an index
  // it does not hold.
  if (held.index == index) return held;
  // An item of the set that left the inventory (worn by a former exchange)
  // is still known by its place in the set.
  const bool special = IsSpecialEquipLocation(location);
  const EquipSlotSet set = GetEquipSlotsForLocation(location);
  // A location can cover up to three slots, and -1 marks an unused one. The first slot whose item
  // has the wanted index wins.
  for (int slot : {set.first, set.second, set.third}) {
    if (slot == -1) continue;
    const ITEM_INSTANCE kept = special ? a_.state.GetSwapSetSpecialItem(slot) : a_.state.GetSwapSetItem(slot);
    if (kept.index == index) return kept;
  }
  return ITEM_INSTANCE();
}

ITEM_INSTANCE ClientSwapSet::InventoryItem(int32_t index) { return a_.state.Items().inventory.Get(index); }

int32_t ClientSwapSet::LookSprite(int32_t itemId) { return a_.state.m_itemTables.Desc(itemId).viewId; }

// The flag picks the array, so an item has to be removed with the same flag it was put in with.
void ClientSwapSet::PutSwapItem(const ITEM_INSTANCE& item, bool special) {
  if (special)
    a_.state.SetSwapSetSpecialItem(item);
  else
    a_.state.SetSwapSetItem(item);
}

void ClientSwapSet::RemoveSwapItem(const ITEM_INSTANCE& item, bool special) {
  if (special)
    a_.state.UnequipSwapSetSpecialItem(item);
  else
    a_.state.UnequipSwapSetItem(item);
}

void ClientSwapSet::ClearSwapSets() {
  a_.state.ClearSwapSetItems();
  a_.state.ClearSwapSetSpecialItems();
}

std::string ClientSwapSet::DisplayName(const ITEM_INSTANCE& item) {
  std::string name;
  item.GetDisplayName(a_.state.m_itemTables, name);
  return name;
}

std::optional<uint32_t> ClientSwapSet::RepeatedActionTarget() {
  CWorld* world = a_.World();
  const CPlayer* player = world ? world->player : nullptr;
  // The player repeats its attack while its attack mode is on.
  if (!player || player->attackMode == 0) return std::nullopt;
  // An empty optional means that no attack is being repeated, which keeps that case apart from any
  // target id value.
  return player->targetId;
}

void ClientSwapSet::Act(int kind, uint32_t target) {
  if (CGameMode* game = a_.Game()) game->SendMsg(GameModeMsg::Act, kind, static_cast<intptr_t>(target), 0, 0);
}

void RegisterSwapSets(ClientMapHandlers& map) { map.Add<ClientSwapSet, SwapSetPort>(); }
