/*
 * Holds the item lists behind the NPC shop, other players' shops, the player's own shop setup, the
 * buying store and the cash shop tabs. Its methods edit a list first and then rebuild the window
 * showing it, so the window reads the new contents. The shop-setup methods and the buying-store
 * add rebuild only when refresh is 1, whereas removing from the buying store rebuilds in every
 * case. NPC purchase totals combine two lists, with weights looked up in the shop's own list.
 */
#include "state/shops/ShopsRecord.h"

#include <algorithm>
#include <iterator>

#include "state/StateNotify.h"
#include "state/items/ItemListHelpers.h"

namespace state {

using namespace items;

namespace {

ItemListSettings Keyed(ItemKey key) {
  ItemListSettings settings;
  settings.key = key;
  return settings;
}

ItemListSettings Unlimited() {
  ItemListSettings settings;
  settings.unlimitedCount = true;
  return settings;
}

// The mirror window that the shop-setup list rebuilds.
StateWindow ShopSetupMirror(int kind) {
  switch (kind) {
    case 1: return StateWindow::MirrorSecond;
    case 2: return StateWindow::MirrorThird;
    default: return StateWindow::MirrorFirst;
  }
}

// The weight of an NPC-shop entry as the unsigned 16-bit value the server sent.
int64_t ShopWeight(int16_t weight) { return static_cast<uint16_t>(weight); }

}  // namespace

ShopsRecord::ShopsRecord(const StatePorts* ports)
    : npcShopItems(Unlimited(), ports),
      npcPurchaseItems(Keyed(ItemKey::IdText), ports),
      npcSellItems({}, ports),
      otherShopItems({}, ports),
      shopSetupItems({}, ports),
      myShopItems({}, ports),
      shopPurchaseItems({}, ports),
      buyingStoreItems({}, ports),
      shopPurchaseSent({}, ports) {}

// The rebuild does not depend on whether the item was appended, so a call that returns false can
// still refresh the window.
bool ShopsRecord::AddShopSetupItem(const ITEM_INSTANCE& record, int kind, int refresh) {
  bool appended = shopSetupItems.Add(record, false);
  if (refresh == 1) shopSetupItems.RebuildWindow(ShopSetupMirror(kind));
  return appended;
}

bool ShopsRecord::RemoveShopSetupItem(const ITEM_INSTANCE& record, int kind, int refresh) {
  ItemList& list = shopSetupItems.Entries();
  auto found = FindByIndex(list, record.index);
  bool wasFound = found != list.end();
  if (wasFound) {
    // Kinds 1 and 2 drop the whole entry whatever its count; other kinds take off only
    // record.count.
    if (kind == 1 || kind == 2)
      list.erase(found);
    else
      SubtractOrRemove(list, found, record.count);
  }
  if (refresh == 1) shopSetupItems.RebuildWindow(ShopSetupMirror(kind));
  return wasFound;
}

// Matches by what the item is, not where it lies: index and count take no part, so two stacks of
// the same item are equal here and the first one found wins.
bool ShopsRecord::FindShopSetupItem(const ITEM_INSTANCE& record, ITEM_INSTANCE* out) const {
  auto same = [&record](const ITEM_INSTANCE& item) {
    if (item.itemIdText != record.itemIdText || !std::equal(std::begin(item.cards), std::end(item.cards),
                                                            std::begin(record.cards)))
      return false;
    if (item.identified != record.identified || item.refine != record.refine || item.grade != record.grade)
      return false;
    // The limit keeps the loop below to option indexes 0 to 3; an entry with five or more options
    // never matches.
    if (item.optionCount != record.optionCount || item.optionCount >= 5) return false;
    for (int i = 0; i < item.optionCount; ++i) {
      const ITEM_OPTION& a = item.options[i];
      const ITEM_OPTION& b = record.options[i];
      if (a.index != b.index || a.value != b.value || a.parameter != b.parameter) return false;
    }
    return true;
  };
  const ItemList& list = shopSetupItems.Entries();
  auto found = FindIf(list, same);
  // The output is overwritten even when nothing matches, so callers must go by the return value.
  if (out) *out = CopyOrEmpty(list, found);
  return found != list.end();
}

// True means that a new entry was made; merging into an existing one also returns false. With
// noMerge, an index already listed changes nothing and rebuilds no window.
bool ShopsRecord::AddBuyingStoreItem(const ITEM_INSTANCE& record, bool noMerge, int refresh) {
  ItemList& list = buyingStoreItems.Entries();
  auto found = FindByIndex(list, record.index);
  if (found != list.end()) {
    if (noMerge) return false;
    found->count = AddCount(found->count, record.count);
    if (refresh == 1) buyingStoreItems.RebuildWindow(StateWindow::ShopMakeFirst);
    return false;
  }
  list.push_back(record);
  if (refresh == 1) buyingStoreItems.RebuildWindow(noMerge ? StateWindow::ShopMakeSecond : StateWindow::ShopMakeFirst);
  return true;
}

bool ShopsRecord::RemoveBuyingStoreItem(const ITEM_INSTANCE& record, bool removeAll) {
  ItemList& list = buyingStoreItems.Entries();
  auto found = FindByIndex(list, record.index);
  if (found == list.end()) {
    buyingStoreItems.RebuildWindow(removeAll ? StateWindow::ShopMakeSecond : StateWindow::ShopMakeFirst);
    return false;
  }
  if (removeAll) {
    list.erase(found);
    buyingStoreItems.RebuildWindow(StateWindow::ShopMakeSecond);
    return true;
  }
  found->count = SubCount(found->count, record.count);
  if (found->count <= 0) {
    // The 1-based place of the entry, so the first gives 1. It has to be taken before the erase,
    // which invalidates the iterator.
    intptr_t position = std::distance(list.begin(), found) + 1;
    list.erase(found);
    buyingStoreItems.RebuildWindow(StateWindow::ShopMakeFirst, position);
  } else {
    buyingStoreItems.RebuildWindow(StateWindow::ShopMakeFirst);
  }
  return true;
}

// Writes the count as given: 0 does not remove the entry, and no window is rebuilt. A position
// without an entry is ignored.
void ShopsRecord::SetBuyingStoreEntryCount(int n, int32_t value) {
  if (ITEM_INSTANCE* entry = buyingStoreItems.EntryAt(n)) entry->count = value;
}

void ShopsRecord::SetBuyingStoreEntryPrice(int n, int32_t value) {
  if (ITEM_INSTANCE* entry = buyingStoreItems.EntryAt(n)) {
    entry->price = value;
    entry->secondPrice = value;
  }
}

int32_t ShopsRecord::PurchaseTotalPrice() const { return ClampCount(npcPurchaseItems.TotalPrice()); }

int64_t ShopsRecord::PurchaseTotalWeight(ItemKey key) const {
  int64_t total = 0;
  // Weights are read as unsigned and multiplied in 64 bits: a stored -25536 counts as 40000, so
  // three pieces add 120000. The shop list must still be filled when this runs.
  for (const ITEM_INSTANCE& item : npcPurchaseItems)
    total += int64_t(item.count) * ShopWeight(npcShopItems.Find(key, item).weight);
  return total;
}

void ShopsRecord::ClearNpcShopLists() {
  npcShopItems.Clear();
  npcPurchaseItems.Clear();
  npcSellItems.Clear();
}

int32_t ShopsRecord::OtherShopPrice(int32_t itemId) const {
  auto found = FindByItemId(otherShopItems.Entries(), itemId);
  // -1 means the item is not on offer, which keeps it apart from a price of 0.
  return found == otherShopItems.end() ? -1 : found->price;
}

void ShopsRecord::SnapshotShopPurchase() {
  // Emptied first, so the snapshot holds just the current purchase and nothing from an earlier
  // one.
  shopPurchaseSent.Clear();
  for (const ITEM_INSTANCE& item : shopPurchaseItems) shopPurchaseSent.Append(item);
}

// Leaves shopPurchaseSent alone, so the snapshot of the purchase outlives the closing of the shop.
void ShopsRecord::ClearOtherShop() {
  shopPurchaseItems.Clear();
  otherShopItems.Clear();
}

ItemListRecord* ShopsRecord::CashShopTab(int tab) {
  // The negative test comes first because the cast would turn a negative tab into a huge index.
  // Callers must handle null for a tab out of range.
  if (tab < 0 || static_cast<size_t>(tab) >= cashShopTabs.size()) return nullptr;
  return &cashShopTabs[tab];
}

const ItemListRecord* ShopsRecord::CashShopTab(int tab) const {
  // Shares the range check with the other overload, which modifies nothing; the result is const
  // again on return.
  return const_cast<ShopsRecord*>(this)->CashShopTab(tab);
}

bool ShopsRecord::CashShopTabsEmpty() const {
  return std::all_of(cashShopTabs.begin(), cashShopTabs.end(), [](const ItemListRecord& tab) { return tab.Empty(); });
}

}  // namespace state
