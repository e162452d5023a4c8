// The map server's item results applied to the lists and arrays: inventory
// entries replaced, items equipped and unequipped, ammunition, the trade
// offers, entry marks, the buying store, and queries over the same lists.
#include <algorithm>
#include <string>

#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "state/items/ItemListHelpers.h"
#include "state/StateNotify.h"

using namespace state::items;
using state::StateWindow;

namespace {

constexpr int kMsgEquipped = 170;
constexpr int kMsgUnequipped = 171;
constexpr uint32_t kEquippedColour = 0xC8FF00;
constexpr uint32_t kUnequippedColour = 0x0000FF;
constexpr int kItemChatFilter = 6;

}  // namespace

// "%s%s": the item's display name followed by the message text.
void state::items::ItemChatLine(const state::StatePorts& ports, const ItemTables& kinds, const ITEM_INSTANCE& item,
                                int message, uint32_t colour) {
  std::string text;
  item.GetDisplayName(kinds, text);
  text += MsgStringTable::TextOf(kinds.Texts(), message);
  ports.Windows().SendMsg(state::kChatLine, text, colour, kItemChatFilter);
}

namespace {

bool IsArraySlot(int slot) { return slot >= 0 && slot < kEquipSlotCount; }

// The index is stored and the windows refreshed whether or not the game mode is running; only the
// status icon work waits for it.
void SetAmmoIndex(int32_t& field, int32_t index, CClientState& state) {
  field = index;
  state.RefreshWindows();
  state::StateGame& game = state.Services().Game();
  if (!game.IsGameModeRunning()) return;
  if (index != 0) {
    // Changing from one ammunition to another finds the icon already there, so it is added only
    // when absent.
    if (!game.HasStatusIcon(kAmmoStatusIcon)) game.AddStatusIcon(kAmmoStatusIcon);
  } else {
    game.RemoveStatusIcon(kAmmoStatusIcon);
  }
  game.RedrawStatusIcons();
}

}  // namespace

// ---- item results ----

bool CClientState::OnEquipItem(const ITEM_INSTANCE& record) {
  // The chat line is made from the record as it came, before the copy below has its equipAttr
  // changed from 1 to 2.
  ItemChatLine(ports_, m_itemTables, record, kMsgEquipped, kEquippedColour);
  ITEM_INSTANCE worn = record;
  if (worn.equipAttr == 1) worn.equipAttr = 2;
  if (IsSpecialEquipLocation(worn.wearState)) {
    SetSpecialEquipItem(worn);
  } else {
    // Ammunition takes no array slot here and also skips the RemoveCount below: it stays an
    // inventory entry, and OnUnequipItem looks it up there by index.
    if (worn.wearState != kAmmoLocation) {
      EquipSlotSet set = GetEquipSlotsForLocation(worn.wearState);
      // An item that covers several slots is written to each of them, and slots outside the array
      // are passed over. Every copy gets a count of 1, whatever the record says, because
      // IsEquippedIndex takes a slot as worn only when its count is 1.
      for (int slot : {set.first, set.second, set.third}) {
        if (!IsArraySlot(slot)) continue;
        Items().equipSlots[slot].Assign(worn);
        Items().equipSlots[slot].count = 1;
      }
    }
    RefreshEquipSlots();
    RefreshWindows();
  }
  // One piece leaves the inventory, matching the count of 1 in the slots; OnUnequipItem later
  // gives it back.
  if (worn.wearState != kAmmoLocation) items_.inventory.RemoveCount(worn.index, 1);
  ports_.Windows().SendToWindow(StateWindow::ItemParamChangeDisplay, WindowMsg::Refresh);
  return true;
}

// The index is used only for ammunition. For other locations the item is the one recorded in the
// location's first slot, and its own index finds the inventory entry to return it to.
bool CClientState::OnUnequipItem(int32_t location, int32_t index) {
  if (location == kAmmoLocation) {
    auto held = FindByIndex(items_.inventory.Entries(), index);
    if (held != items_.inventory.end()) ItemChatLine(ports_, m_itemTables, *held, kMsgUnequipped, kUnequippedColour);
    Items().ammoIndex = 0;
    RefreshWindows();
    state::StateGame& game = ports_.Game();
    if (game.IsGameModeRunning()) {
      game.RemoveStatusIcon(kAmmoStatusIcon);
      game.RedrawStatusIcons();
    }
  } else {
    EquipSlotSet set = GetEquipSlotsForLocation(location);
    if (IsArraySlot(set.first)) {
      // This is a reference into the array, so the name, index and count must be read, and the
      // item returned to the inventory, before Clear empties the slot.
      ITEM_INSTANCE& worn = Items().equipSlots[set.first];
      ItemChatLine(ports_, m_itemTables, worn, kMsgUnequipped, kUnequippedColour);
      // Reset before Append, so that the entry going back to the inventory no longer carries a
      // wear location.
      worn.wearState = 0;
      auto held = FindByIndex(items_.inventory.Entries(), worn.index);
      if (held != items_.inventory.end()) {
        // The piece joins the entry left in the inventory, which also takes over the tab and new
        // marks of the worn record.
        held->count = AddCount(held->count, worn.count);
        held->tabFlag = worn.tabFlag;
        held->newFlag = worn.newFlag;
      } else {
        items_.inventory.Append(worn);
      }
      // The branch above changes the entry through its iterator and not through a method of the
      // list, so the info windows are told here.
      ports_.Windows().SendRefreshToInfoWnds();
      worn.Clear();
    }
    // The second and third slots hold copies of the same item. They are only emptied, since
    // returning them as well would add the item to the inventory more than once.
    for (int slot : {set.second, set.third})
      if (IsArraySlot(slot)) Items().equipSlots[slot].Clear();
    RefreshEquipSlots();
  }
  RefreshWindows();
  ports_.Windows().SendToWindow(StateWindow::ItemParamChangeDisplay, WindowMsg::Refresh);
  return true;
}

void CClientState::SetEquippedAmmo(int32_t index) { SetAmmoIndex(Items().ammoIndex, index, *this); }

void CClientState::SetSwapSetAmmo(int32_t index) { SetAmmoIndex(Items().swapSetAmmoIndex, index, *this); }

// Stores the record as given: unlike OnEquipItem it does not force the count to 1, refresh the
// windows or touch the inventory. A slot outside the array is ignored.
void CClientState::SetEquipSlotRecord(int slot, const ITEM_INSTANCE& record) {
  if (IsArraySlot(slot)) Items().equipSlots[slot] = record;
}

void CClientState::SetSpecialEquipSlotRecord(int slot, const ITEM_INSTANCE& record) {
  if (IsArraySlot(slot)) Items().specialEquipSlots[slot] = record;
}

// ---- trade ----

bool CClientState::AddMyExchangeItem(const ITEM_INSTANCE& record) {
  // Tested before RemoveCount, so an item refused by a full offer stays in the inventory.
  if (UsedSlotCount(Shops().myExchangeOffer) >= static_cast<int>(kExchangeSlotCount)) return false;
  items_.inventory.RemoveCount(record.index, record.count);
  // A further amount of an index already offered is added to its slot; only a new index takes a
  // free one.
  if (ITEM_INSTANCE* slot = UsedSlotWithIndex(Shops().myExchangeOffer, record.index))
    slot->count = AddCount(slot->count, record.count);
  else if (ITEM_INSTANCE* free = FirstFreeSlot(Shops().myExchangeOffer))
    *free = record;
  ports_.Windows().SendToWindow(StateWindow::Exchange, WindowMsg::Rebuild);
  return true;
}

// The partner's items are not merged by index and never touch the inventory. With no free slot the
// record is dropped and the window is not rebuilt.
void CClientState::AddPartnerExchangeItem(const ITEM_INSTANCE& record) {
  ITEM_INSTANCE* free = FirstFreeSlot(Shops().partnerExchangeOffer);
  if (!free) return;
  *free = record;
  ports_.Windows().SendToWindow(StateWindow::Exchange, WindowMsg::Rebuild);
}

bool CClientState::IsMyExchangeOfferFull() const {
  return UsedSlotCount(Shops().myExchangeOffer) == static_cast<int>(kExchangeSlotCount);
}

bool CClientState::IsInMyExchangeOffer(int32_t index) const {
  // An unused slot does not match, whatever index it still holds.
  return std::any_of(Shops().myExchangeOffer.begin(), Shops().myExchangeOffer.end(),
                     [index](const ITEM_INSTANCE& slot) { return IsUsedSlot(slot) && slot.index == index; });
}

// ---- buying store ----

void CClientState::CollectBuyingStoreCandidates() {
  shops_.shopSetupItems.Clear();
  for (const ITEM_INSTANCE& item : items_.inventory)
    if (IsBuyingStoreItemId(item.GetItemId())) shops_.shopSetupItems.Append(item);
}

// Starts from the candidates and keeps those the other shop has a price for and no swap set uses.
// It overwrites the shop setup list, as do the two other collecting methods.
void CClientState::CollectBuyingStoreSellables() {
  CollectBuyingStoreCandidates();
  ItemList& setup = shops_.shopSetupItems.Entries();
  // The iterator moves on only when an entry is kept; erase already returns the one that follows.
  for (auto it = setup.begin(); it != setup.end();) {
    int32_t price = shops_.OtherShopPrice(it->GetItemId());
    if (price != -1 && !IsInSwapSets(it->index)) {
      it->price = price;
      it->secondPrice = price;
      ++it;
    } else {
      it = setup.erase(it);
    }
  }
}

// The list follows the order of the given indexes, and an index no longer in the inventory is
// skipped.
void CClientState::CollectBuyingStoreItemsByIndex(std::span<const uint16_t> indexes) {
  shops_.shopSetupItems.Clear();
  for (uint16_t index : indexes) {
    auto held = FindByIndex(items_.inventory.Entries(), index);
    if (held != items_.inventory.end()) shops_.shopSetupItems.Append(*held);
  }
}

// ---- queries ----

bool CClientState::IsBuyingStoreItemId(int32_t itemId) const {
  return std::find(Shops().buyingStoreItemIds.begin(), Shops().buyingStoreItemIds.end(), itemId) != Shops().buyingStoreItemIds.end();
}

bool CClientState::IsEquippedIndex(int32_t index) const {
  // An ammoIndex of 0 means no ammunition, so without the first test index 0 would count as
  // equipped. The special equipment is not looked at here, unlike in the item id queries below.
  if (index != 0 && index == Items().ammoIndex) return true;
  return std::any_of(Items().equipSlots.begin(), Items().equipSlots.end(),
                     [index](const ITEM_INSTANCE& slot) { return slot.count == 1 && slot.index == index; });
}

namespace {

// Ammunition has no record in the equipment arrays, so its item id has to come from the inventory
// entry its index points to.
bool AmmoHasItemId(const ItemList& inventory, int32_t ammoIndex, int32_t itemId) {
  auto ammo = FindByIndex(inventory, ammoIndex);
  return ammo != inventory.end() && ammo->GetItemId() == itemId;
}

template <class Pred>
bool AnyWorn(const EquipArray& normal, const EquipArray& special, Pred pred) {
  return std::any_of(normal.begin(), normal.end(), pred) || std::any_of(special.begin(), special.end(), pred);
}

}  // namespace

bool CClientState::IsItemIdEquipped(int32_t itemId) const {
  if (AmmoHasItemId(items_.inventory.Entries(), Items().ammoIndex, itemId)) return true;
  return AnyWorn(Items().equipSlots, Items().specialEquipSlots,
                 [itemId](const ITEM_INSTANCE& record) { return record.GetItemId() == itemId; });
}

// The minimum applies to the worn records only; matching ammunition answers true whatever its
// refine. The bound is inclusive: a refine of 7 passes a minimum of 7.
bool CClientState::IsItemIdEquippedRefined(int32_t itemId, int32_t minimum) const {
  if (AmmoHasItemId(items_.inventory.Entries(), Items().ammoIndex, itemId)) return true;
  return AnyWorn(Items().equipSlots, Items().specialEquipSlots, [itemId, minimum](const ITEM_INSTANCE& record) {
    return record.GetItemId() == itemId && record.refine >= minimum;
  });
}

// An entry that has left the inventory counts as not enough, and an empty sell list answers true.
bool CClientState::HasEnoughForSale() const {
  for (const ITEM_INSTANCE& picked : shops_.npcSellItems) {
    auto held = FindByIndex(items_.inventory.Entries(), picked.index);
    if (held == items_.inventory.end() || held->count < picked.count) return false;
  }
  return true;
}
