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

void Rebuild(const state::StatePorts& ports, StateWindow window, intptr_t position = 0) {
  ports.Windows().SendToWindow(window, state::kWndMsgRebuild, position);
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
  auto found = FindByIndex(m_items.inventory, record.index);
  bool appended = MergeOrAppend(m_items.inventory, found, record);
  if (!appended) {
    found->newFlag = record.newFlag;
    found->tabFlag = record.tabFlag;
  }
  if (refresh) ports_.Windows().SendRefreshToInfoWnds();
  return appended;
}

bool CClientState::AddCartItem(const ITEM_INSTANCE& record) {
  bool appended = MergeOrAppend(m_items.cart, FindByIndex(m_items.cart, record.index), record);
  Rebuild(ports_, StateWindow::Cart);
  return appended;
}

bool CClientState::AddStorageItem(const ITEM_INSTANCE& record, bool refresh) {
  if (ports_.Replay().IsPlayingBack() && !ports_.Replay().StorageFlag()) return true;
  bool appended = MergeOrAppend(m_items.storage, FindByIndex(m_items.storage, record.index), record);
  if (refresh) Rebuild(ports_, StateWindow::Storage);
  return appended;
}

void CClientState::AddMyShopItem(const ITEM_INSTANCE& record) {
  MergeOrAppend(m_items.myShopItems, FindByIndex(m_items.myShopItems, record.index), record);
}

void CClientState::AddOtherShopItem(const ITEM_INSTANCE& record) {
  MergeOrAppend(m_items.otherShopItems, FindByIndex(m_items.otherShopItems, record.index), record);
}

void CClientState::AddShopPurchaseItem(const ITEM_INSTANCE& record) {
  MergeOrAppend(m_items.shopPurchaseItems, FindByIndex(m_items.shopPurchaseItems, record.index), record);
}

bool CClientState::AddShopSetupItem(const ITEM_INSTANCE& record, int kind, int refresh) {
  bool appended = MergeOrAppend(m_items.shopSetupItems, FindByIndex(m_items.shopSetupItems, record.index), record);
  if (refresh == 1) Rebuild(ports_, ShopSetupMirror(kind));
  return appended;
}

bool CClientState::AddBuyingStoreItem(const ITEM_INSTANCE& record, bool noMerge, int refresh) {
  auto found = FindByIndex(m_items.buyingStoreItems, record.index);
  if (found != m_items.buyingStoreItems.end()) {
    if (noMerge) return false;
    found->count = AddCount(found->count, record.count);
    if (refresh == 1) Rebuild(ports_, StateWindow::ShopMakeFirst);
    return false;
  }
  m_items.buyingStoreItems.push_back(record);
  if (refresh == 1) Rebuild(ports_, noMerge ? StateWindow::ShopMakeSecond : StateWindow::ShopMakeFirst);
  return true;
}

void CClientState::AddNpcShopItem(const SIMPLE_ITEM_ENTRY& entry, bool sell) {
  if (sell) {
    auto held = FindByIndex(m_items.inventory, entry.index);
    if (held == m_items.inventory.end()) return;
    ITEM_INSTANCE record = *held;
    record.AssignFromSimpleItem(entry);
    record.SetItemId(record.GetItemId());
    m_items.npcShopItems.push_back(record);
    return;
  }
  ITEM_INSTANCE record;
  record.AssignFromSimpleItem(entry);
  NormaliseShopRecord(record);
  record.location = entry.location;
  record.lookId = entry.lookId;
  m_items.npcShopItems.push_back(record);
}

void CClientState::AddNpcShopItemWithCount(const SIMPLE_ITEM_ENTRY& entry, int32_t count, int16_t weight) {
  ITEM_INSTANCE record;
  record.AssignFromSimpleItem(entry);
  record.count = count;
  record.weight = weight;
  NormaliseShopRecord(record);
  m_items.npcShopItems.push_back(record);
}

void CClientState::AppendNpcShopItem(const ITEM_INSTANCE& record) { m_items.npcShopItems.push_back(record); }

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
  MergeNpcShop(m_items.npcShopItems, FindByIndex(m_items.npcShopItems, record.index), record);
}

void CClientState::MergeNpcShopItemById(const ITEM_INSTANCE& record) {
  MergeNpcShop(m_items.npcShopItems, FindByIdText(m_items.npcShopItems, record.itemIdText), record);
}

void CClientState::AddPurchaseItem(const ITEM_INSTANCE& record) {
  MergeOrAppend(m_items.npcPurchaseItems, FindByIdText(m_items.npcPurchaseItems, record.itemIdText), record);
}

void CClientState::AddPurchaseItemByKey(const ITEM_INSTANCE& record) {
  auto found = record.hasIndex ? FindByIndex(m_items.npcPurchaseItems, record.index)
                               : FindByIdText(m_items.npcPurchaseItems, record.itemIdText);
  MergeOrAppend(m_items.npcPurchaseItems, found, record);
}

void CClientState::AddSellItem(const ITEM_INSTANCE& record) {
  auto held = FindByIndex(m_items.inventory, record.index);
  if (held == m_items.inventory.end()) return;
  auto picked = FindByIndex(m_items.npcSellItems, record.index);
  if (picked != m_items.npcSellItems.end()) {
    int64_t total = int64_t(picked->count) + record.count;
    if (held->count >= total) picked->count = static_cast<int32_t>(total);
    return;
  }
  if (held->count >= record.count) m_items.npcSellItems.push_back(record);
}

// ---- subtract and remove ----

void CClientState::RemoveInventoryItemCount(int32_t index, int32_t amount) {
  auto found = FindByIndex(m_items.inventory, index);
  if (found != m_items.inventory.end()) {
    if (amount < found->count)
      found->count -= amount;
    else
      m_items.inventory.erase(found);
  }
  auto left = FindByIndex(m_items.inventory, index);
  if (left != m_items.inventory.end()) left->sourceFlag = 0;
  ports_.Windows().SendRefreshToInfoWnds();
}

namespace {

bool RemoveCountAndRefresh(const state::StatePorts& ports, ItemList& list, const ITEM_INSTANCE& record,
                           StateWindow window) {
  auto found = FindByIndex(list, record.index);
  bool wasFound = found != list.end();
  SubtractOrRemove(list, found, record.count);
  auto left = FindByIndex(list, record.index);
  if (left != list.end()) left->sourceFlag = 0;
  Rebuild(ports, window);
  return wasFound;
}

}  // namespace

bool CClientState::RemoveCartItemCount(const ITEM_INSTANCE& record) {
  return RemoveCountAndRefresh(ports_, m_items.cart, record, StateWindow::Cart);
}

bool CClientState::RemoveStorageItemCount(const ITEM_INSTANCE& record) {
  return RemoveCountAndRefresh(ports_, m_items.storage, record, StateWindow::Storage);
}

void CClientState::RemoveMyShopItemCount(ITEM_INSTANCE& record) {
  auto found = FindByIndex(m_items.myShopItems, record.index);
  if (found == m_items.myShopItems.end()) return;
  record.itemIdText = found->itemIdText;
  SubtractOrRemove(m_items.myShopItems, found, record.count);
}

void CClientState::RemoveMyShopItemCountById(ITEM_INSTANCE& record) {
  auto found = FindByItemId(m_items.myShopItems, record.GetItemId());
  if (found == m_items.myShopItems.end()) return;
  record.itemIdText = found->itemIdText;
  SubtractOrRemove(m_items.myShopItems, found, record.count);
}

void CClientState::RemoveShopPurchaseItemCount(const ITEM_INSTANCE& record) {
  SubtractOrRemove(m_items.shopPurchaseItems, FindByIndex(m_items.shopPurchaseItems, record.index), record.count);
}

bool CClientState::RemoveShopSetupItem(const ITEM_INSTANCE& record, int kind, int refresh) {
  auto found = FindByIndex(m_items.shopSetupItems, record.index);
  bool wasFound = found != m_items.shopSetupItems.end();
  if (wasFound) {
    if (kind == 1 || kind == 2)
      m_items.shopSetupItems.erase(found);
    else
      SubtractOrRemove(m_items.shopSetupItems, found, record.count);
  }
  if (refresh == 1) Rebuild(ports_, ShopSetupMirror(kind));
  return wasFound;
}

bool CClientState::RemoveBuyingStoreItem(const ITEM_INSTANCE& record, bool removeAll) {
  auto found = FindByIndex(m_items.buyingStoreItems, record.index);
  if (found == m_items.buyingStoreItems.end()) {
    Rebuild(ports_, removeAll ? StateWindow::ShopMakeSecond : StateWindow::ShopMakeFirst);
    return false;
  }
  if (removeAll) {
    m_items.buyingStoreItems.erase(found);
    Rebuild(ports_, StateWindow::ShopMakeSecond);
    return true;
  }
  found->count = SubCount(found->count, record.count);
  if (found->count <= 0) {
    intptr_t position = std::distance(m_items.buyingStoreItems.begin(), found) + 1;
    m_items.buyingStoreItems.erase(found);
    Rebuild(ports_, StateWindow::ShopMakeFirst, position);
  } else {
    Rebuild(ports_, StateWindow::ShopMakeFirst);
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
  SubtractNpcShop(m_items.npcShopItems, FindByIndex(m_items.npcShopItems, record.index), record.count);
}

void CClientState::RemoveNpcShopItemCountById(const ITEM_INSTANCE& record) {
  SubtractNpcShop(m_items.npcShopItems, FindByItemId(m_items.npcShopItems, record.GetItemId()), record.count);
}

void CClientState::RemoveNpcShopItemCountForSell(const ITEM_INSTANCE& record) {
  SubtractOrRemove(m_items.npcShopItems, FindByIndex(m_items.npcShopItems, record.index), record.count);
}

void CClientState::RemovePurchaseItem(const ITEM_INSTANCE& record) {
  SubtractOrRemove(m_items.npcPurchaseItems, FindByIdText(m_items.npcPurchaseItems, record.itemIdText), record.count);
}

void CClientState::RemovePurchaseItemByKey(const ITEM_INSTANCE& record) {
  auto found = record.hasIndex ? FindByIndex(m_items.npcPurchaseItems, record.index)
                               : FindByIdText(m_items.npcPurchaseItems, record.itemIdText);
  SubtractOrRemove(m_items.npcPurchaseItems, found, record.count);
}

void CClientState::RemoveSellItemCount(const ITEM_INSTANCE& record) {
  SubtractOrRemove(m_items.npcSellItems, FindByIndex(m_items.npcSellItems, record.index), record.count);
}

// ---- clearing and copies ----

void CClientState::ClearInventory() {
  m_items.inventory.clear();
  ports_.Windows().SendRefreshToInfoWnds();
}

void CClientState::RemoveNormalItems() {
  m_items.inventory.remove_if([](const ITEM_INSTANCE& item) { return !IsEquipmentType(item.type); });
  ports_.Windows().SendRefreshToInfoWnds();
}

void CClientState::RemoveEquipItems() {
  m_items.inventory.remove_if([](const ITEM_INSTANCE& item) { return IsEquipmentType(item.type); });
  ports_.Windows().SendRefreshToInfoWnds();
}

void CClientState::ClearCartItems() { m_items.cart.clear(); }
void CClientState::ClearStorageItems() { m_items.storage.clear(); }

void CClientState::ClearNpcShopLists() {
  m_items.npcShopItems.clear();
  m_items.npcPurchaseItems.clear();
  m_items.npcSellItems.clear();
}

void CClientState::ClearPurchaseItems() { m_items.npcPurchaseItems.clear(); }
void CClientState::ClearOtherShopItems() { m_items.otherShopItems.clear(); }

void CClientState::ClearOtherShop() {
  m_items.shopPurchaseItems.clear();
  m_items.otherShopItems.clear();
}

void CClientState::ClearShopPurchaseItems() { m_items.shopPurchaseItems.clear(); }
void CClientState::ClearShopSetupItems() { m_items.shopSetupItems.clear(); }
void CClientState::ClearMyShopItems() { m_items.myShopItems.clear(); }
void CClientState::ClearBuyingStoreItems() { m_items.buyingStoreItems.clear(); }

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

void CClientState::CopyCartToShopSetup() { m_items.shopSetupItems = m_items.cart; }

void CClientState::SnapshotShopPurchase() { m_items.shopPurchaseSent = m_items.shopPurchaseItems; }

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
  auto found = FindIf(m_items.shopSetupItems, same);
  if (out) *out = CopyOrEmpty(m_items.shopSetupItems, found);
  return found != m_items.shopSetupItems.end();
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

STATE_LIST_LOOKUPS(m_items.inventory, GetInventoryItem, GetInventoryItemAt, GetInventoryCount)
STATE_LIST_LOOKUPS(m_items.cart, GetCartItem, GetCartItemAt, GetCartCount)
STATE_LIST_AMOUNT(m_items.cart, GetCartItemAmount)
STATE_LIST_LOOKUPS(m_items.storage, GetStorageItem, GetStorageItemAt, GetStorageCount)
STATE_LIST_AMOUNT(m_items.storage, GetStorageItemAmount)
STATE_LIST_AMOUNT(m_items.npcShopItems, GetNpcShopItemAmount)
STATE_LIST_AMOUNT(m_items.npcPurchaseItems, GetPurchaseItemAmount)
STATE_LIST_LOOKUPS(m_items.npcSellItems, GetSellItem, GetSellItemAt, GetSellCount)
STATE_LIST_AMOUNT(m_items.npcSellItems, GetSellItemAmount)
STATE_LIST_LOOKUPS(m_items.shopSetupItems, GetShopSetupItem, GetShopSetupItemAt, GetShopSetupCount)
STATE_LIST_AMOUNT(m_items.shopSetupItems, GetShopSetupItemAmount)
STATE_LIST_LOOKUPS(m_items.myShopItems, GetMyShopItem, GetMyShopItemAt, GetMyShopItemCount)
STATE_LIST_LOOKUPS(m_items.shopPurchaseItems, GetShopPurchaseItem, GetShopPurchaseItemAt, GetShopPurchaseCount)
STATE_LIST_AMOUNT(m_items.shopPurchaseItems, GetShopPurchaseItemAmount)
STATE_LIST_LOOKUPS(m_items.buyingStoreItems, GetBuyingStoreItem, GetBuyingStoreItemAt, GetBuyingStoreCount)
STATE_LIST_AMOUNT(m_items.buyingStoreItems, GetBuyingStoreItemAmount)

#undef STATE_LIST_LOOKUPS
#undef STATE_LIST_AMOUNT

ITEM_INSTANCE CClientState::GetNpcShopItemAt(int n) const { return CopyAt(m_items.npcShopItems, n); }
int CClientState::GetNpcShopCount() const { return static_cast<int>(m_items.npcShopItems.size()); }
ITEM_INSTANCE CClientState::GetPurchaseItemAt(int n) const { return CopyAt(m_items.npcPurchaseItems, n); }
int CClientState::GetPurchaseItemCount() const { return static_cast<int>(m_items.npcPurchaseItems.size()); }
ITEM_INSTANCE CClientState::GetOtherShopItemAt(int n) const { return CopyAt(m_items.otherShopItems, n); }
int CClientState::GetOtherShopCount() const { return static_cast<int>(m_items.otherShopItems.size()); }

ITEM_INSTANCE CClientState::GetShopPurchaseSentItem(int32_t index) const {
  return CopyOrEmpty(m_items.shopPurchaseSent, FindByIndex(m_items.shopPurchaseSent, index));
}

ITEM_INSTANCE CClientState::FindInventoryItemById(int32_t itemId, bool identifiedOnly) const {
  auto found = FindIf(m_items.inventory, [&](const ITEM_INSTANCE& item) {
    return item.GetItemId() == itemId && (!identifiedOnly || item.identified);
  });
  return CopyOrEmpty(m_items.inventory, found);
}

uint16_t CClientState::FindInventoryIndexById(int32_t itemId) const {
  auto found = FindByItemId(m_items.inventory, itemId);
  return found == m_items.inventory.end() ? 0xFFFF : static_cast<uint16_t>(found->index);
}

std::vector<int32_t> CClientState::CollectInventoryIndicesById(int32_t itemId, bool identifiedOnly) const {
  std::vector<int32_t> indices;
  for (const ITEM_INSTANCE& item : m_items.inventory)
    if (item.GetItemId() == itemId && (!identifiedOnly || item.identified)) indices.push_back(item.index);
  return indices;
}

int64_t CClientState::GetInventoryItemTotal(int32_t itemId) const {
  int64_t total = 0;
  for (const ITEM_INSTANCE& item : m_items.inventory)
    if (item.GetItemId() == itemId) total += item.count;
  return total;
}

ITEM_INSTANCE CClientState::GetMyShopItemById(int32_t itemId) const {
  return CopyOrEmpty(m_items.myShopItems, FindByItemId(m_items.myShopItems, itemId));
}

int32_t CClientState::GetPurchaseItemCountById(std::string_view idText) const {
  return CountOr0(m_items.npcPurchaseItems, FindByIdText(m_items.npcPurchaseItems, idText));
}

ITEM_INSTANCE CClientState::GetShopPurchaseItemById(std::string_view idText) const {
  return CopyOrEmpty(m_items.shopPurchaseItems, FindByIdText(m_items.shopPurchaseItems, idText));
}

int32_t CClientState::GetShopPurchaseItemAmountById(std::string_view idText) const {
  return CountOr0(m_items.shopPurchaseItems, FindByIdText(m_items.shopPurchaseItems, idText));
}

ITEM_INSTANCE CClientState::GetPurchaseItemById(std::string_view idText) const {
  return CopyOrEmpty(m_items.npcPurchaseItems, FindByIdText(m_items.npcPurchaseItems, idText));
}

int32_t CClientState::GetNpcShopItemAmountById(const ITEM_INSTANCE& record) const {
  return CountOr0(m_items.npcShopItems, FindByItemId(m_items.npcShopItems, record.GetItemId()));
}

int32_t CClientState::GetNpcShopItemAmountByIndex(const ITEM_INSTANCE& record) const {
  return CountOr0(m_items.npcShopItems, FindByIndex(m_items.npcShopItems, record.index));
}

int16_t CClientState::GetNpcShopItemWeightById(const ITEM_INSTANCE& record) const {
  auto found = FindByItemId(m_items.npcShopItems, record.GetItemId());
  return found == m_items.npcShopItems.end() ? 0 : found->weight;
}

int16_t CClientState::GetNpcShopItemWeight(const ITEM_INSTANCE& record) const {
  auto found = FindByIndex(m_items.npcShopItems, record.index);
  return found == m_items.npcShopItems.end() ? 0 : found->weight;
}

int32_t CClientState::GetPurchaseTotalPrice() const {
  int64_t total = 0;
  for (const ITEM_INSTANCE& item : m_items.npcPurchaseItems) {
    total += int64_t(item.count) * item.secondPrice;
    // A product fits in 63 bits; holding the running sum within 2^61 keeps the
    // next addition from overflowing, and the result is held at the int32 limits.
    total = std::clamp<int64_t>(total, -(int64_t(1) << 61), int64_t(1) << 61);
  }
  return ClampCount(total);
}

int64_t CClientState::GetShopPurchaseTotalPrice() const {
  int64_t total = 0;
  for (const ITEM_INSTANCE& item : m_items.shopPurchaseItems) {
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
  for (const ITEM_INSTANCE& item : m_items.npcPurchaseItems)
    total += int64_t(item.count) * ShopWeight(GetNpcShopItemWeightById(item));
  return total;
}

int64_t CClientState::GetPurchaseTotalWeight() const {
  int64_t total = 0;
  for (const ITEM_INSTANCE& item : m_items.npcPurchaseItems)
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
