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

// "%s%s": the item's display name followed by the message text.
void ItemChatLine(const state::StatePorts& ports, const ItemTables& kinds, const ITEM_INSTANCE& item, int message,
                  uint32_t colour) {
  std::string text;
  item.GetDisplayName(kinds, text);
  text += MsgStringTable::TextOf(kinds.Texts(), message);
  ports.Windows().SendMsg(state::kChatLine, text, colour, kItemChatFilter);
}

bool IsArraySlot(int slot) { return slot >= 0 && slot < kEquipSlotCount; }

bool IsUsed(const ITEM_INSTANCE& slot) { return slot.count != 0; }

ITEM_INSTANCE* FirstFree(ExchangeOffer& offer) {
  for (ITEM_INSTANCE& slot : offer)
    if (!IsUsed(slot)) return &slot;
  return nullptr;
}

ITEM_INSTANCE* UsedWithIndex(ExchangeOffer& offer, int32_t index) {
  for (ITEM_INSTANCE& slot : offer)
    if (IsUsed(slot) && slot.index == index) return &slot;
  return nullptr;
}

int UsedCount(const ExchangeOffer& offer) {
  return static_cast<int>(std::count_if(offer.begin(), offer.end(), IsUsed));
}

void SetAmmoIndex(int32_t& field, int32_t index, CClientState& state) {
  field = index;
  state.RefreshWindows();
  state::StateGame& game = state.Services().Game();
  if (!game.IsGameModeRunning()) return;
  if (index != 0) {
    if (!game.HasStatusIcon(kAmmoStatusIcon)) game.AddStatusIcon(kAmmoStatusIcon);
  } else {
    game.RemoveStatusIcon(kAmmoStatusIcon);
  }
  game.RedrawStatusIcons();
}

ITEM_INSTANCE* MarkEntry(ItemList& list, int32_t index, uint8_t value) {
  auto found = FindByIndex(list, index);
  if (found == list.end()) return nullptr;
  found->sourceFlag = value;
  return &*found;
}

ITEM_INSTANCE* NthEntry(ItemList& list, int n) {
  if (n < 0 || static_cast<size_t>(n) >= list.size()) return nullptr;
  return &*std::next(list.begin(), n);
}

}  // namespace

// ---- item results ----

void CClientState::SetItem(const ITEM_INSTANCE& record, bool refresh) {
  auto found = FindByIndex(m_items.inventory, record.index);
  if (found == m_items.inventory.end())
    m_items.inventory.push_back(record);
  else if (record.count == 0)
    m_items.inventory.erase(found);
  else
    *found = record;
  if (refresh) ports_.Windows().SendRefreshToInfoWnds();
}

bool CClientState::OnEquipItem(const ITEM_INSTANCE& record) {
  ItemChatLine(ports_, m_itemTables, record, kMsgEquipped, kEquippedColour);
  ITEM_INSTANCE worn = record;
  if (worn.equipAttr == 1) worn.equipAttr = 2;
  if (IsSpecialEquipLocation(worn.wearState)) {
    SetSpecialEquipItem(worn);
  } else {
    if (worn.wearState != kAmmoLocation) {
      EquipSlotSet set = GetEquipSlotsForLocation(worn.wearState);
      for (int slot : {set.first, set.second, set.third}) {
        if (!IsArraySlot(slot)) continue;
        m_equipSlots[slot].Assign(worn);
        m_equipSlots[slot].count = 1;
      }
    }
    RefreshEquipSlots();
    RefreshWindows();
  }
  if (worn.wearState != kAmmoLocation) RemoveInventoryItemCount(worn.index, 1);
  ports_.Windows().SendToWindow(StateWindow::ItemParamChangeDisplay, state::kWndMsgRefreshValues);
  return true;
}

bool CClientState::OnUnequipItem(int32_t location, int32_t index) {
  if (location == kAmmoLocation) {
    auto held = FindByIndex(m_items.inventory, index);
    if (held != m_items.inventory.end()) ItemChatLine(ports_, m_itemTables, *held, kMsgUnequipped, kUnequippedColour);
    m_ammoIndex = 0;
    RefreshWindows();
    state::StateGame& game = ports_.Game();
    if (game.IsGameModeRunning()) {
      game.RemoveStatusIcon(kAmmoStatusIcon);
      game.RedrawStatusIcons();
    }
  } else {
    EquipSlotSet set = GetEquipSlotsForLocation(location);
    if (IsArraySlot(set.first)) {
      ITEM_INSTANCE& worn = m_equipSlots[set.first];
      ItemChatLine(ports_, m_itemTables, worn, kMsgUnequipped, kUnequippedColour);
      worn.wearState = 0;
      auto held = FindByIndex(m_items.inventory, worn.index);
      if (held != m_items.inventory.end()) {
        held->count = AddCount(held->count, worn.count);
        held->tabFlag = worn.tabFlag;
        held->newFlag = worn.newFlag;
      } else {
        m_items.inventory.push_back(worn);
      }
      ports_.Windows().SendRefreshToInfoWnds();
      worn.Clear();
    }
    for (int slot : {set.second, set.third})
      if (IsArraySlot(slot)) m_equipSlots[slot].Clear();
    RefreshEquipSlots();
  }
  RefreshWindows();
  ports_.Windows().SendToWindow(StateWindow::ItemParamChangeDisplay, state::kWndMsgRefreshValues);
  return true;
}

void CClientState::SetEquippedAmmo(int32_t index) { SetAmmoIndex(m_ammoIndex, index, *this); }

void CClientState::SetSwapSetAmmo(int32_t index) { SetAmmoIndex(m_swapSetAmmoIndex, index, *this); }

void CClientState::SetEquipSlotRecord(int slot, const ITEM_INSTANCE& record) {
  if (IsArraySlot(slot)) m_equipSlots[slot] = record;
}

void CClientState::SetSpecialEquipSlotRecord(int slot, const ITEM_INSTANCE& record) {
  if (IsArraySlot(slot)) m_specialEquipSlots[slot] = record;
}

// ---- trade ----

bool CClientState::AddMyExchangeItem(const ITEM_INSTANCE& record) {
  if (UsedCount(m_myExchangeOffer) >= static_cast<int>(kExchangeSlotCount)) return false;
  RemoveInventoryItemCount(record.index, record.count);
  if (ITEM_INSTANCE* slot = UsedWithIndex(m_myExchangeOffer, record.index))
    slot->count = AddCount(slot->count, record.count);
  else if (ITEM_INSTANCE* free = FirstFree(m_myExchangeOffer))
    *free = record;
  ports_.Windows().SendToWindow(StateWindow::Exchange, state::kWndMsgRebuild);
  return true;
}

void CClientState::SetMyExchangeItemCount(const ITEM_INSTANCE& record) {
  if (ITEM_INSTANCE* slot = UsedWithIndex(m_myExchangeOffer, record.index))
    slot->count = record.count;
  else if (ITEM_INSTANCE* free = FirstFree(m_myExchangeOffer))
    *free = record;
  ports_.Windows().SendToWindow(StateWindow::Exchange, state::kWndMsgRebuild);
}

void CClientState::AddPartnerExchangeItem(const ITEM_INSTANCE& record) {
  ITEM_INSTANCE* free = FirstFree(m_partnerExchangeOffer);
  if (!free) return;
  *free = record;
  ports_.Windows().SendToWindow(StateWindow::Exchange, state::kWndMsgRebuild);
}

bool CClientState::IsMyExchangeOfferFull() const {
  return UsedCount(m_myExchangeOffer) == static_cast<int>(kExchangeSlotCount);
}

bool CClientState::IsPartnerExchangeOfferFull() const {
  return UsedCount(m_partnerExchangeOffer) == static_cast<int>(kExchangeSlotCount);
}

bool CClientState::IsInMyExchangeOffer(int32_t index) const {
  return std::any_of(m_myExchangeOffer.begin(), m_myExchangeOffer.end(),
                     [index](const ITEM_INSTANCE& slot) { return IsUsed(slot) && slot.index == index; });
}

// ---- entry marks ----

void CClientState::MarkInventoryItem(int32_t index) {
  MarkEntry(m_items.inventory, index, 1);
  ports_.Windows().SendRefreshToInfoWnds();
}

void CClientState::MarkCartItem(int32_t index) {
  MarkEntry(m_items.cart, index, 1);
  ports_.Windows().SendRefreshToInfoWnds();
}

void CClientState::MarkStorageItem(int32_t index) {
  MarkEntry(m_items.storage, index, 1);
  ports_.Windows().SendRefreshToInfoWnds();
}

void CClientState::UnmarkInventoryItem(int32_t index) { MarkEntry(m_items.inventory, index, 0); }
ITEM_INSTANCE* CClientState::UnmarkCartItem(int32_t index) { return MarkEntry(m_items.cart, index, 0); }
ITEM_INSTANCE* CClientState::UnmarkStorageItem(int32_t index) { return MarkEntry(m_items.storage, index, 0); }

void CClientState::ClearInventoryNewMarks() {
  for (ITEM_INSTANCE& item : m_items.inventory)
    if (item.newFlag == 1) item.newFlag = 0;
}

void CClientState::SetBuyingStoreEntryCount(int n, int32_t value) {
  if (ITEM_INSTANCE* entry = NthEntry(m_items.buyingStoreItems, n)) entry->count = value;
}

void CClientState::SetBuyingStoreEntryPrice(int n, int32_t value) {
  if (ITEM_INSTANCE* entry = NthEntry(m_items.buyingStoreItems, n)) {
    entry->price = value;
    entry->secondPrice = value;
  }
}

// ---- buying store ----

void CClientState::CollectBuyingStoreCandidates() {
  m_items.shopSetupItems.clear();
  for (const ITEM_INSTANCE& item : m_items.inventory)
    if (IsBuyingStoreItemId(item.GetItemId())) m_items.shopSetupItems.push_back(item);
}

void CClientState::CollectBuyingStoreSellables() {
  CollectBuyingStoreCandidates();
  for (auto it = m_items.shopSetupItems.begin(); it != m_items.shopSetupItems.end();) {
    auto wanted = FindByItemId(m_items.otherShopItems, it->GetItemId());
    if (wanted != m_items.otherShopItems.end() && wanted->price != -1 && !IsInSwapSets(it->index)) {
      it->price = wanted->price;
      it->secondPrice = wanted->price;
      ++it;
    } else {
      it = m_items.shopSetupItems.erase(it);
    }
  }
}

void CClientState::CollectBuyingStoreItemsByIndex(std::span<const uint16_t> indexes) {
  m_items.shopSetupItems.clear();
  for (uint16_t index : indexes) {
    auto held = FindByIndex(m_items.inventory, index);
    if (held != m_items.inventory.end()) m_items.shopSetupItems.push_back(*held);
  }
}

// ---- queries ----

bool CClientState::IsInInventory(int32_t index) const { return FindByIndex(m_items.inventory, index) != m_items.inventory.end(); }

bool CClientState::IsInMyShop(int32_t index) const {
  return FindByIndex(m_items.myShopItems, index) != m_items.myShopItems.end();
}

bool CClientState::IsInNpcShopItems(int32_t index) const {
  return FindByIndex(m_items.npcShopItems, index) != m_items.npcShopItems.end();
}

bool CClientState::CartHasItemId(int32_t itemId) const { return FindByItemId(m_items.cart, itemId) != m_items.cart.end(); }

bool CClientState::CashShopTab10HasItemId(int32_t itemId) const {
  const ItemList& tab = m_cashShopTabs[10];
  return !tab.empty() && FindByItemId(tab, itemId) != tab.end();
}

bool CClientState::IsBuyingStoreItemId(int32_t itemId) const {
  return std::find(m_buyingStoreItemIds.begin(), m_buyingStoreItemIds.end(), itemId) != m_buyingStoreItemIds.end();
}

int32_t CClientState::GetOtherShopPrice(int32_t itemId) const {
  auto found = FindByItemId(m_items.otherShopItems, itemId);
  return found == m_items.otherShopItems.end() ? -1 : found->price;
}

bool CClientState::IsEquippedIndex(int32_t index) const {
  if (index != 0 && index == m_ammoIndex) return true;
  return std::any_of(m_equipSlots.begin(), m_equipSlots.end(),
                     [index](const ITEM_INSTANCE& slot) { return slot.count == 1 && slot.index == index; });
}

namespace {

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
  if (AmmoHasItemId(m_items.inventory, m_ammoIndex, itemId)) return true;
  return AnyWorn(m_equipSlots, m_specialEquipSlots,
                 [itemId](const ITEM_INSTANCE& record) { return record.GetItemId() == itemId; });
}

bool CClientState::IsItemIdEquippedRefined(int32_t itemId, int32_t minimum) const {
  if (AmmoHasItemId(m_items.inventory, m_ammoIndex, itemId)) return true;
  return AnyWorn(m_equipSlots, m_specialEquipSlots, [itemId, minimum](const ITEM_INSTANCE& record) {
    return record.GetItemId() == itemId && record.refine >= minimum;
  });
}

bool CClientState::HasEnoughForSale() const {
  for (const ITEM_INSTANCE& picked : m_items.npcSellItems) {
    auto held = FindByIndex(m_items.inventory, picked.index);
    if (held == m_items.inventory.end() || held->count < picked.count) return false;
  }
  return true;
}

bool CClientState::AreCashShopTabsEmpty() const {
  return std::all_of(m_cashShopTabs.begin(), m_cashShopTabs.end(), [](const ItemList& tab) { return tab.empty(); });
}
