// The item lists of the client state: add and merge, subtract and remove,
// clearing, copies between lists and lookups.
#include <algorithm>
#include <limits>

#include "state/ClientState.h"
#include "state/items/ItemListHelpers.h"
#include "state/StateNotify.h"

using namespace state::items;
using state::StateWindow;

namespace {

void Rebuild(StateWindow window, intptr_t position = 0) {
  state::Windows().SendToWindow(window, state::kWndMsgRebuild, position);
}

// The mirror window that the shop-setup list refreshes: kind 1 the second,
// kind 2 the third, any other kind the first.
StateWindow ShopSetupMirror(int kind) {
  switch (kind) {
    case 1: return StateWindow::MirrorSecond;
    case 2: return StateWindow::MirrorThird;
    default: return StateWindow::MirrorFirst;
  }
}

bool IsEquipmentType(int32_t type) {
  switch (type) {
    case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15:
      return true;
    default:
      return false;
  }
}

// A new NPC-shop record from the compact entry: refine and damage 0 and the id
// text rewritten from its own decimal value (a leading 0 digit is dropped).
void NormaliseShopRecord(ITEM_INSTANCE& record) {
  record.refine = 0;
  record.damaged = 0;
  record.SetItemId(record.GetItemId());
}

int32_t CountOr0(const ItemList& list, ItemList::const_iterator it) { return it == list.end() ? 0 : it->count; }

}  // namespace

// ---- add and merge ----

bool CClientState::AddInventoryItem(const ITEM_INSTANCE& record, bool refresh) {
  auto found = FindByIndex(m_inventory, record.index);
  bool appended = MergeOrAppend(m_inventory, found, record);
  if (!appended) {
    found->newFlag = record.newFlag;
    found->tabFlag = record.tabFlag;
  }
  if (refresh) state::Windows().SendRefreshToInfoWnds();
  return appended;
}

bool CClientState::AddCartItem(const ITEM_INSTANCE& record) {
  bool appended = MergeOrAppend(m_cart, FindByIndex(m_cart, record.index), record);
  Rebuild(StateWindow::Cart);
  return appended;
}

bool CClientState::AddStorageItem(const ITEM_INSTANCE& record, bool refresh) {
  if (state::Replay().IsPlayingBack() && !state::Replay().StorageFlag()) return true;
  bool appended = MergeOrAppend(m_storage, FindByIndex(m_storage, record.index), record);
  if (refresh) Rebuild(StateWindow::Storage);
  return appended;
}

void CClientState::AddMyShopItem(const ITEM_INSTANCE& record) {
  MergeOrAppend(m_myShopItems, FindByIndex(m_myShopItems, record.index), record);
}

void CClientState::AddOtherShopItem(const ITEM_INSTANCE& record) {
  MergeOrAppend(m_otherShopItems, FindByIndex(m_otherShopItems, record.index), record);
}

void CClientState::AddShopPurchaseItem(const ITEM_INSTANCE& record) {
  MergeOrAppend(m_shopPurchaseItems, FindByIndex(m_shopPurchaseItems, record.index), record);
}

bool CClientState::AddShopSetupItem(const ITEM_INSTANCE& record, int kind, int refresh) {
  bool appended = MergeOrAppend(m_shopSetupItems, FindByIndex(m_shopSetupItems, record.index), record);
  if (refresh == 1) Rebuild(ShopSetupMirror(kind));
  return appended;
}

bool CClientState::AddBuyingStoreItem(const ITEM_INSTANCE& record, bool noMerge, int refresh) {
  auto found = FindByIndex(m_buyingStoreItems, record.index);
  if (found != m_buyingStoreItems.end()) {
    if (noMerge) return false;
    found->count = AddCount(found->count, record.count);
    if (refresh == 1) Rebuild(StateWindow::ShopMakeFirst);
    return false;
  }
  m_buyingStoreItems.push_back(record);
  if (refresh == 1) Rebuild(noMerge ? StateWindow::ShopMakeSecond : StateWindow::ShopMakeFirst);
  return true;
}

void CClientState::AddNpcShopItem(const SIMPLE_ITEM_ENTRY& entry, bool sell) {
  if (sell) {
    auto held = FindByIndex(m_inventory, entry.index);
    if (held == m_inventory.end()) return;
    ITEM_INSTANCE record = *held;
    record.AssignFromSimpleItem(entry);
    record.SetItemId(record.GetItemId());
    m_npcShopItems.push_back(record);
    return;
  }
  ITEM_INSTANCE record;
  record.AssignFromSimpleItem(entry);
  NormaliseShopRecord(record);
  record.location = entry.location;
  record.lookId = entry.lookId;
  m_npcShopItems.push_back(record);
}

void CClientState::AddNpcShopItemWithCount(const SIMPLE_ITEM_ENTRY& entry, int32_t count, int16_t weight) {
  ITEM_INSTANCE record;
  record.AssignFromSimpleItem(entry);
  record.count = count;
  record.weight = weight;
  NormaliseShopRecord(record);
  m_npcShopItems.push_back(record);
}

void CClientState::AppendNpcShopItem(const ITEM_INSTANCE& record) { m_npcShopItems.push_back(record); }

namespace {

// The NPC-shop merge: an entry with the unlimited count -1 stays -1.
template <class It>
void MergeNpcShop(ItemList& list, It found, const ITEM_INSTANCE& record) {
  if (found == list.end()) {
    list.push_back(record);
    return;
  }
  if (found->count != -1) found->count = AddCount(found->count, record.count);
}

}  // namespace

void CClientState::MergeNpcShopItem(const ITEM_INSTANCE& record) {
  MergeNpcShop(m_npcShopItems, FindByIndex(m_npcShopItems, record.index), record);
}

void CClientState::MergeNpcShopItemById(const ITEM_INSTANCE& record) {
  MergeNpcShop(m_npcShopItems, FindByIdText(m_npcShopItems, record.itemIdText), record);
}

void CClientState::AddPurchaseItem(const ITEM_INSTANCE& record) {
  MergeOrAppend(m_npcPurchaseItems, FindByIdText(m_npcPurchaseItems, record.itemIdText), record);
}

void CClientState::AddPurchaseItemByKey(const ITEM_INSTANCE& record) {
  auto found = record.hasIndex ? FindByIndex(m_npcPurchaseItems, record.index)
                               : FindByIdText(m_npcPurchaseItems, record.itemIdText);
  MergeOrAppend(m_npcPurchaseItems, found, record);
}

void CClientState::AddSellItem(const ITEM_INSTANCE& record) {
  auto held = FindByIndex(m_inventory, record.index);
  if (held == m_inventory.end()) return;
  auto picked = FindByIndex(m_npcSellItems, record.index);
  if (picked != m_npcSellItems.end()) {
    int64_t total = int64_t(picked->count) + record.count;
    if (held->count >= total) picked->count = static_cast<int32_t>(total);
    return;
  }
  if (held->count >= record.count) m_npcSellItems.push_back(record);
}

// ---- subtract and remove ----

void CClientState::RemoveInventoryItemCount(int32_t index, int32_t amount) {
  auto found = FindByIndex(m_inventory, index);
  if (found != m_inventory.end()) {
    if (amount < found->count)
      found->count -= amount;
    else
      m_inventory.erase(found);
  }
  auto left = FindByIndex(m_inventory, index);
  if (left != m_inventory.end()) left->sourceFlag = 0;
  state::Windows().SendRefreshToInfoWnds();
}

namespace {

bool RemoveCountAndRefresh(ItemList& list, const ITEM_INSTANCE& record, StateWindow window) {
  auto found = FindByIndex(list, record.index);
  bool wasFound = found != list.end();
  SubtractOrRemove(list, found, record.count);
  auto left = FindByIndex(list, record.index);
  if (left != list.end()) left->sourceFlag = 0;
  Rebuild(window);
  return wasFound;
}

}  // namespace

bool CClientState::RemoveCartItemCount(const ITEM_INSTANCE& record) {
  return RemoveCountAndRefresh(m_cart, record, StateWindow::Cart);
}

bool CClientState::RemoveStorageItemCount(const ITEM_INSTANCE& record) {
  return RemoveCountAndRefresh(m_storage, record, StateWindow::Storage);
}

void CClientState::RemoveMyShopItemCount(ITEM_INSTANCE& record) {
  auto found = FindByIndex(m_myShopItems, record.index);
  if (found == m_myShopItems.end()) return;
  record.itemIdText = found->itemIdText;
  SubtractOrRemove(m_myShopItems, found, record.count);
}

void CClientState::RemoveMyShopItemCountById(ITEM_INSTANCE& record) {
  auto found = FindByItemId(m_myShopItems, record.GetItemId());
  if (found == m_myShopItems.end()) return;
  record.itemIdText = found->itemIdText;
  SubtractOrRemove(m_myShopItems, found, record.count);
}

void CClientState::RemoveShopPurchaseItemCount(const ITEM_INSTANCE& record) {
  SubtractOrRemove(m_shopPurchaseItems, FindByIndex(m_shopPurchaseItems, record.index), record.count);
}

bool CClientState::RemoveShopSetupItem(const ITEM_INSTANCE& record, int kind, int refresh) {
  auto found = FindByIndex(m_shopSetupItems, record.index);
  bool wasFound = found != m_shopSetupItems.end();
  if (wasFound) {
    if (kind == 1 || kind == 2)
      m_shopSetupItems.erase(found);
    else
      SubtractOrRemove(m_shopSetupItems, found, record.count);
  }
  if (refresh == 1) Rebuild(ShopSetupMirror(kind));
  return wasFound;
}

bool CClientState::RemoveBuyingStoreItem(const ITEM_INSTANCE& record, bool removeAll) {
  auto found = FindByIndex(m_buyingStoreItems, record.index);
  if (found == m_buyingStoreItems.end()) {
    Rebuild(removeAll ? StateWindow::ShopMakeSecond : StateWindow::ShopMakeFirst);
    return false;
  }
  if (removeAll) {
    m_buyingStoreItems.erase(found);
    Rebuild(StateWindow::ShopMakeSecond);
    return true;
  }
  found->count = SubCount(found->count, record.count);
  if (found->count <= 0) {
    intptr_t position = std::distance(m_buyingStoreItems.begin(), found) + 1;
    m_buyingStoreItems.erase(found);
    Rebuild(StateWindow::ShopMakeFirst, position);
  } else {
    Rebuild(StateWindow::ShopMakeFirst);
  }
  return true;
}

namespace {

template <class It>
void SubtractNpcShop(ItemList& list, It found, int32_t amount) {
  if (found == list.end() || found->count == -1) return;
  SubtractOrRemove(list, found, amount);
}

}  // namespace

void CClientState::RemoveNpcShopItemCount(const ITEM_INSTANCE& record) {
  SubtractNpcShop(m_npcShopItems, FindByIndex(m_npcShopItems, record.index), record.count);
}

void CClientState::RemoveNpcShopItemCountById(const ITEM_INSTANCE& record) {
  SubtractNpcShop(m_npcShopItems, FindByItemId(m_npcShopItems, record.GetItemId()), record.count);
}

void CClientState::RemoveNpcShopItemCountForSell(const ITEM_INSTANCE& record) {
  SubtractOrRemove(m_npcShopItems, FindByIndex(m_npcShopItems, record.index), record.count);
}

void CClientState::RemovePurchaseItem(const ITEM_INSTANCE& record) {
  SubtractOrRemove(m_npcPurchaseItems, FindByIdText(m_npcPurchaseItems, record.itemIdText), record.count);
}

void CClientState::RemovePurchaseItemByKey(const ITEM_INSTANCE& record) {
  auto found = record.hasIndex ? FindByIndex(m_npcPurchaseItems, record.index)
                               : FindByIdText(m_npcPurchaseItems, record.itemIdText);
  SubtractOrRemove(m_npcPurchaseItems, found, record.count);
}

void CClientState::RemoveSellItemCount(const ITEM_INSTANCE& record) {
  SubtractOrRemove(m_npcSellItems, FindByIndex(m_npcSellItems, record.index), record.count);
}

// ---- clearing and copies ----

void CClientState::ClearInventory() {
  m_inventory.clear();
  state::Windows().SendRefreshToInfoWnds();
}

void CClientState::RemoveNormalItems() {
  m_inventory.remove_if([](const ITEM_INSTANCE& item) { return !IsEquipmentType(item.type); });
  state::Windows().SendRefreshToInfoWnds();
}

void CClientState::RemoveEquipItems() {
  m_inventory.remove_if([](const ITEM_INSTANCE& item) { return IsEquipmentType(item.type); });
  state::Windows().SendRefreshToInfoWnds();
}

void CClientState::ClearCartItems() { m_cart.clear(); }
void CClientState::ClearStorageItems() { m_storage.clear(); }

void CClientState::ClearNpcShopLists() {
  m_npcShopItems.clear();
  m_npcPurchaseItems.clear();
  m_npcSellItems.clear();
}

void CClientState::ClearPurchaseItems() { m_npcPurchaseItems.clear(); }
void CClientState::ClearOtherShopItems() { m_otherShopItems.clear(); }

void CClientState::ClearOtherShop() {
  m_shopPurchaseItems.clear();
  m_otherShopItems.clear();
}

void CClientState::ClearShopPurchaseItems() { m_shopPurchaseItems.clear(); }
void CClientState::ClearShopSetupItems() { m_shopSetupItems.clear(); }
void CClientState::ClearMyShopItems() { m_myShopItems.clear(); }
void CClientState::ClearBuyingStoreItems() { m_buyingStoreItems.clear(); }

void CClientState::ClearCashShopTab(int tab) {
  if (tab >= 0 && static_cast<size_t>(tab) < m_cashShopTabs.size()) m_cashShopTabs[tab].clear();
}

void CClientState::ClearCashShopTabs() {
  for (ItemList& tab : m_cashShopTabs) tab.clear();
}

void CClientState::ClearMyExchangeOffer() {
  m_myExchangeMoney = 0;
  for (ITEM_INSTANCE& slot : m_myExchangeOffer) slot.count = 0;
}

void CClientState::ClearPartnerExchangeOffer() {
  m_partnerExchangeMoney = 0;
  for (ITEM_INSTANCE& slot : m_partnerExchangeOffer) slot.count = 0;
}

void CClientState::CopyCartToShopSetup() { m_shopSetupItems = m_cart; }

void CClientState::SnapshotShopPurchase() { m_shopPurchaseSent = m_shopPurchaseItems; }

bool CClientState::FindShopSetupItem(const ITEM_INSTANCE& record, ITEM_INSTANCE* out) const {
  auto same = [&record](const ITEM_INSTANCE& item) {
    if (item.itemIdText != record.itemIdText || !std::equal(std::begin(item.cards), std::end(item.cards),
                                                            std::begin(record.cards)))
      return false;
    if (item.identified != record.identified || item.refine != record.refine || item.grade != record.grade)
      return false;
    if (item.optionCount != record.optionCount || item.optionCount >= 5) return false;
    for (int i = 0; i < item.optionCount; ++i) {
      const ITEM_OPTION& a = item.options[i];
      const ITEM_OPTION& b = record.options[i];
      if (a.index != b.index || a.value != b.value || a.parameter != b.parameter) return false;
    }
    return true;
  };
  auto found = FindIf(m_shopSetupItems, same);
  if (out) *out = CopyOrEmpty(m_shopSetupItems, found);
  return found != m_shopSetupItems.end();
}

// ---- lookups ----

#define STATE_LIST_LOOKUPS(List, ByIndex, At, Count)                                             \
  ITEM_INSTANCE CClientState::ByIndex(int32_t index) const {                                   \
    return CopyOrEmpty(List, FindByIndex(List, index));                                        \
  }                                                                                            \
  ITEM_INSTANCE CClientState::At(int n) const { return CopyAt(List, n); }                      \
  int CClientState::Count() const { return static_cast<int>(List.size()); }

#define STATE_LIST_AMOUNT(List, Amount) \
  int32_t CClientState::Amount(int32_t index) const { return CountOr0(List, FindByIndex(List, index)); }

STATE_LIST_LOOKUPS(m_inventory, GetInventoryItem, GetInventoryItemAt, GetInventoryCount)
STATE_LIST_LOOKUPS(m_cart, GetCartItem, GetCartItemAt, GetCartCount)
STATE_LIST_AMOUNT(m_cart, GetCartItemAmount)
STATE_LIST_LOOKUPS(m_storage, GetStorageItem, GetStorageItemAt, GetStorageCount)
STATE_LIST_AMOUNT(m_storage, GetStorageItemAmount)
STATE_LIST_AMOUNT(m_npcShopItems, GetNpcShopItemAmount)
STATE_LIST_AMOUNT(m_npcPurchaseItems, GetPurchaseItemAmount)
STATE_LIST_LOOKUPS(m_npcSellItems, GetSellItem, GetSellItemAt, GetSellCount)
STATE_LIST_AMOUNT(m_npcSellItems, GetSellItemAmount)
STATE_LIST_LOOKUPS(m_shopSetupItems, GetShopSetupItem, GetShopSetupItemAt, GetShopSetupCount)
STATE_LIST_AMOUNT(m_shopSetupItems, GetShopSetupItemAmount)
STATE_LIST_LOOKUPS(m_myShopItems, GetMyShopItem, GetMyShopItemAt, GetMyShopItemCount)
STATE_LIST_LOOKUPS(m_shopPurchaseItems, GetShopPurchaseItem, GetShopPurchaseItemAt, GetShopPurchaseCount)
STATE_LIST_AMOUNT(m_shopPurchaseItems, GetShopPurchaseItemAmount)
STATE_LIST_LOOKUPS(m_buyingStoreItems, GetBuyingStoreItem, GetBuyingStoreItemAt, GetBuyingStoreCount)
STATE_LIST_AMOUNT(m_buyingStoreItems, GetBuyingStoreItemAmount)

#undef STATE_LIST_LOOKUPS
#undef STATE_LIST_AMOUNT

ITEM_INSTANCE CClientState::GetNpcShopItemAt(int n) const { return CopyAt(m_npcShopItems, n); }
int CClientState::GetNpcShopCount() const { return static_cast<int>(m_npcShopItems.size()); }
ITEM_INSTANCE CClientState::GetPurchaseItemAt(int n) const { return CopyAt(m_npcPurchaseItems, n); }
int CClientState::GetPurchaseItemCount() const { return static_cast<int>(m_npcPurchaseItems.size()); }
ITEM_INSTANCE CClientState::GetOtherShopItemAt(int n) const { return CopyAt(m_otherShopItems, n); }
int CClientState::GetOtherShopCount() const { return static_cast<int>(m_otherShopItems.size()); }

ITEM_INSTANCE CClientState::GetShopPurchaseSentItem(int32_t index) const {
  return CopyOrEmpty(m_shopPurchaseSent, FindByIndex(m_shopPurchaseSent, index));
}

ITEM_INSTANCE CClientState::FindInventoryItemById(int32_t itemId, bool identifiedOnly) const {
  auto found = FindIf(m_inventory, [&](const ITEM_INSTANCE& item) {
    return item.GetItemId() == itemId && (!identifiedOnly || item.identified);
  });
  return CopyOrEmpty(m_inventory, found);
}

uint16_t CClientState::FindInventoryIndexById(int32_t itemId) const {
  auto found = FindByItemId(m_inventory, itemId);
  return found == m_inventory.end() ? 0xFFFF : static_cast<uint16_t>(found->index);
}

std::vector<int32_t> CClientState::CollectInventoryIndicesById(int32_t itemId, bool identifiedOnly) const {
  std::vector<int32_t> indices;
  for (const ITEM_INSTANCE& item : m_inventory)
    if (item.GetItemId() == itemId && (!identifiedOnly || item.identified)) indices.push_back(item.index);
  return indices;
}

int64_t CClientState::GetInventoryItemTotal(int32_t itemId) const {
  int64_t total = 0;
  for (const ITEM_INSTANCE& item : m_inventory)
    if (item.GetItemId() == itemId) total += item.count;
  return total;
}

ITEM_INSTANCE CClientState::GetMyShopItemById(int32_t itemId) const {
  return CopyOrEmpty(m_myShopItems, FindByItemId(m_myShopItems, itemId));
}

int32_t CClientState::GetPurchaseItemCountById(std::string_view idText) const {
  return CountOr0(m_npcPurchaseItems, FindByIdText(m_npcPurchaseItems, idText));
}

ITEM_INSTANCE CClientState::GetShopPurchaseItemById(std::string_view idText) const {
  return CopyOrEmpty(m_shopPurchaseItems, FindByIdText(m_shopPurchaseItems, idText));
}

int32_t CClientState::GetShopPurchaseItemAmountById(std::string_view idText) const {
  return CountOr0(m_shopPurchaseItems, FindByIdText(m_shopPurchaseItems, idText));
}

ITEM_INSTANCE CClientState::GetPurchaseItemById(std::string_view idText) const {
  return CopyOrEmpty(m_npcPurchaseItems, FindByIdText(m_npcPurchaseItems, idText));
}

int32_t CClientState::GetNpcShopItemAmountById(const ITEM_INSTANCE& record) const {
  return CountOr0(m_npcShopItems, FindByItemId(m_npcShopItems, record.GetItemId()));
}

int32_t CClientState::GetNpcShopItemAmountByIndex(const ITEM_INSTANCE& record) const {
  return CountOr0(m_npcShopItems, FindByIndex(m_npcShopItems, record.index));
}

int16_t CClientState::GetNpcShopItemWeightById(const ITEM_INSTANCE& record) const {
  auto found = FindByItemId(m_npcShopItems, record.GetItemId());
  return found == m_npcShopItems.end() ? 0 : found->weight;
}

int16_t CClientState::GetNpcShopItemWeight(const ITEM_INSTANCE& record) const {
  auto found = FindByIndex(m_npcShopItems, record.index);
  return found == m_npcShopItems.end() ? 0 : found->weight;
}

int32_t CClientState::GetPurchaseTotalPrice() const {
  int64_t total = 0;
  for (const ITEM_INSTANCE& item : m_npcPurchaseItems) {
    total += int64_t(item.count) * item.secondPrice;
    // A product fits in 63 bits; holding the running sum within 2^61 keeps the
    // next addition from overflowing, and the result is held at the int32 limits.
    total = std::clamp<int64_t>(total, -(int64_t(1) << 61), int64_t(1) << 61);
  }
  return ClampCount(total);
}

int64_t CClientState::GetShopPurchaseTotalPrice() const {
  int64_t total = 0;
  for (const ITEM_INSTANCE& item : m_shopPurchaseItems) {
    total += int64_t(item.count) * item.secondPrice;
    total = std::clamp<int64_t>(total, -(int64_t(1) << 61), int64_t(1) << 61);
  }
  return total;
}

namespace {

// The weight of an NPC-shop entry as the unsigned 16-bit value the server sent.
int64_t ShopWeight(int16_t weight) { return static_cast<uint16_t>(weight); }

}  // namespace

int64_t CClientState::GetPurchaseTotalWeightById() const {
  int64_t total = 0;
  for (const ITEM_INSTANCE& item : m_npcPurchaseItems)
    total += int64_t(item.count) * ShopWeight(GetNpcShopItemWeightById(item));
  return total;
}

int64_t CClientState::GetPurchaseTotalWeight() const {
  int64_t total = 0;
  for (const ITEM_INSTANCE& item : m_npcPurchaseItems)
    total += int64_t(item.count) * ShopWeight(GetNpcShopItemWeight(item));
  return total;
}

ITEM_INSTANCE CClientState::GetCashShopTabItemAt(int tab, int n) const {
  if (tab < 0 || static_cast<size_t>(tab) >= m_cashShopTabs.size()) return EmptyRecord();
  return CopyAt(m_cashShopTabs[tab], n);
}

int CClientState::GetCashShopTabCount(int tab) const {
  if (tab < 0 || static_cast<size_t>(tab) >= m_cashShopTabs.size()) return 0;
  return static_cast<int>(m_cashShopTabs[tab].size());
}

ITEM_INSTANCE CClientState::GetMyExchangeItem(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= m_myExchangeOffer.size()) return EmptyRecord();
  return m_myExchangeOffer[slot];
}

ITEM_INSTANCE CClientState::GetPartnerExchangeItem(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= m_partnerExchangeOffer.size()) return EmptyRecord();
  return m_partnerExchangeOffer[slot];
}
