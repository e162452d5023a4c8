/*
 * Moves units between the shop's goods and the purchase list, with both lists searched by the same
 * key. AddPick runs its checks first and changes the lists only once they have passed, while
 * TakeBack does the reverse move. Totals and weights are computed afresh from the lists at each
 * call, so no running sum has to be kept in step.
 */
#include "ui/parashop/ParaShopPicks.h"

#include <algorithm>

#include "state/shops/ShopsRecord.h"

namespace ui::para_shop {

namespace {

// An indexed record never matches one without an index, even when their item-id texts are equal.
bool SameKey(const ITEM_INSTANCE& a, const ITEM_INSTANCE& b) {
  if (b.hasIndex == 1) return a.hasIndex == 1 && a.index == b.index;
  return a.hasIndex != 1 && a.itemIdText == b.itemIdText;
}

// The unit weight as the list carried it (an unsigned 16-bit value).
int64_t UnitWeight(const ITEM_INSTANCE& goods) { return static_cast<uint16_t>(goods.weight); }

}  // namespace

bool IsEquipmentType(int32_t type) { return type == 4 || type == 5 || type == 8 || type == 9 || (type >= 11 && type <= 15); }

ITEM_INSTANCE* FindKeyed(state::ItemListRecord& list, const ITEM_INSTANCE& record) {
  for (ITEM_INSTANCE& item : list)
    if (SameKey(item, record)) return &item;
  return nullptr;
}

const ITEM_INSTANCE* FindKeyed(const state::ItemListRecord& list, const ITEM_INSTANCE& record) {
  for (const ITEM_INSTANCE& item : list)
    if (SameKey(item, record)) return &item;
  return nullptr;
}

int64_t Total(const state::ItemListRecord& list) {
  int64_t sum = 0;
  // Both factors are widened before the product: 30000 units at 100000 come to 3000000000, which
  // 32 bits signed can't hold.
  for (const ITEM_INSTANCE& item : list) sum += int64_t(item.count) * int64_t(item.secondPrice);
  return sum;
}

int64_t PickedWeight(const state::ShopsRecord& shops) {
  int64_t sum = 0;
  for (const ITEM_INSTANCE& pick : shops.npcPurchaseItems)
    if (const ITEM_INSTANCE* goods = FindKeyed(shops.npcShopItems, pick)) sum += int64_t(pick.count) * UnitWeight(*goods);
  return sum;
}

Pick AddPick(state::ShopsRecord& shops, const ITEM_INSTANCE& goods, int32_t held, int32_t requested,
             const Means& means) {
  Pick out;
  if (IsEquipmentType(goods.type) && FindKeyed(shops.npcPurchaseItems, goods)) {
    out.messages.push_back(kMsgOneEquipment);
    return out;
  }
  int64_t n = held;
  const bool enough = means.money >= Total(shops.npcPurchaseItems) + int64_t(goods.secondPrice) * n;
  int64_t listed = 0;
  for (const ITEM_INSTANCE& pick : shops.npcPurchaseItems)
    if (pick.itemIdText == goods.itemIdText) listed += pick.count;
  if (listed + n > kSameItemLimit) {
    n = kSameItemLimit - listed;
    out.messages.push_back(kMsgSameItemLimit);
  }
  ITEM_INSTANCE* entry = FindKeyed(shops.npcShopItems, goods);
  // Goods that are not in the list count as stock 0, not as unlimited.
  const int64_t stock = entry ? entry->count : 0;
  if (stock != -1 && stock < requested) {
    n = stock;
    out.messages.push_back(kMsgOverStock);
  }
  if (n <= 0) return out;
  if (!enough) {
    out.messages.push_back(kMsgNoMoney);
    return out;
  }
  const int64_t load = n * (entry ? UnitWeight(*entry) : 0) + PickedWeight(shops);
  if (means.weight + load > means.maxWeight) {
    out.messages.push_back(kMsgTooHeavy);
    return out;
  }
  // Each refusal above returns before this point, so a refused pick leaves both lists as they
  // were.
  const int32_t count = static_cast<int32_t>(n);
  if (entry && entry->count != -1) {
    entry->count -= count;
    if (entry->count <= 0) {
      const ITEM_INSTANCE key = *entry;
      auto& list = shops.npcShopItems.Entries();
      // The entry pointer led into this list and must not be used after the erase.
      list.erase(std::find_if(list.begin(), list.end(), [&key](const ITEM_INSTANCE& i) { return SameKey(i, key); }));
    }
  }
  if (ITEM_INSTANCE* pick = FindKeyed(shops.npcPurchaseItems, goods)) {
    pick->count += count;
  } else {
    ITEM_INSTANCE pickRecord = goods;
    pickRecord.count = count;
    shops.npcPurchaseItems.Append(pickRecord);
  }
  out.added = count;
  return out;
}

void TakeBack(state::ShopsRecord& shops, const ITEM_INSTANCE& pick, int32_t count) {
  if (count <= 0) return;
  auto& picks = shops.npcPurchaseItems.Entries();
  auto picked = std::find_if(picks.begin(), picks.end(), [&pick](const ITEM_INSTANCE& i) { return SameKey(i, pick); });
  if (picked == picks.end()) return;
  // Copied because the erase below ends the iterator, while the key and item data are still needed
  // for the goods.
  const ITEM_INSTANCE record = *picked;
  // No more goes back than was picked: 8 asked of a pick of 5 returns 5.
  const int32_t back = std::min(count, record.count);
  picked->count -= back;
  if (picked->count <= 0) picks.erase(picked);
  if (ITEM_INSTANCE* goods = FindKeyed(shops.npcShopItems, record)) {
    // Unlimited goods stay at -1; adding to them would turn them into a finite stock.
    if (goods->count != -1) goods->count += back;
  } else {
    // AddPick erases goods that reach zero, so they are rebuilt here from the pick, at the end of
    // the list.
    ITEM_INSTANCE returned = record;
    returned.count = back;
    shops.npcShopItems.Append(returned);
  }
}

// Up to two entries give 120, three give 152.
int ResultHeight(int entries) { return std::max(120, 120 + 32 * (entries - 2)); }

}  // namespace ui::para_shop
