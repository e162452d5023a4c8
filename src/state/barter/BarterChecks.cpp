/*
 * Decides whether units may move between a market and its purchase list, and whether the finished
 * list may be bought. The take functions run their tests in order, return at the first refusal,
 * and move units only after the last test, so a refusal leaves both lists as they were. The
 * purchase checks only read: KindsAfter counts item kinds and also fills the per-item sums that
 * the hold-limit test needs, so it has to run first.
 */
#include "state/barter/BarterChecks.h"

#include <cstdlib>
#include <map>

namespace state {

namespace {

constexpr int kFailed = 3554, kWorn = 3665, kOneEquipment = 119, kOneOfAKind = 3569, kSameItemBuy = 1704,
              kSameItemExchange = 3692, kTooHeavy = 56, kNoMoney = 55, kTooManyKinds = 3568, kNoCurrency = 3556,
              kHoldLimitBarter = 3567, kHoldLimitExpanded = 3691;

BarterVerdict Refused(int message, bool chatUp = false) { return BarterVerdict{message, 0, chatUp}; }

int32_t ItemIdOf(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

// The count of the first inventory entry of an item id (0 when none), the
// same with a minimum refine level.
const ITEM_INSTANCE* FirstHeld(const BarterHolder& holder, int32_t itemId, int32_t minRefine = 0) {
  for (const ITEM_INSTANCE& item : holder.inventory)
    if (ItemIdOf(item.itemIdText) == itemId && item.refine >= minRefine) return &item;
  return nullptr;
}

int64_t HeldCount(const BarterHolder& holder, int32_t itemId) {
  const ITEM_INSTANCE* item = FirstHeld(holder, itemId);
  return item ? item->count : 0;
}

// An unset callback counts as nothing worn.
bool Worn(const BarterHolder& holder, int32_t itemId, int32_t minRefine) {
  return holder.worn && holder.worn(itemId, minRefine);
}

// One unit at a time for equipment (119) and one-of-a-kind goods (3569).
int OneAtATime(int32_t itemType, bool alreadyChosen) {
  // 0 means no objection, so callers can test the result directly in an if.
  if (!alreadyChosen) return 0;
  if (IsBarterEquipmentType(itemType)) return kOneEquipment;
  if (itemType == kBarterOneOfAKindType) return kOneOfAKind;
  return 0;
}

// The units the free weight carries of a good of weight w (w > 0).
bool TooHeavy(int64_t free, int64_t w, int32_t amount) { return free / w < amount; }

// The item kinds the inventory holds after the purchase: every equipment or
// one-of-a-kind entry adds one, another item only when none is held.
template <class List>
int64_t KindsAfter(const List& purchase, const BarterHolder& holder, std::map<std::string, int64_t>& sums) {
  int64_t kinds = static_cast<int64_t>(holder.inventory.size()) + holder.equipKinds;
  for (const auto& e : purchase) {
    sums[e.itemIdText] += e.count;
    const int32_t type = static_cast<int32_t>(e.itemType);
    if (IsBarterEquipmentType(type) || type == kBarterOneOfAKindType || HeldCount(holder, ItemIdOf(e.itemIdText)) == 0)
      ++kinds;
  }
  return kinds;
}

// Unlike Refused, this brings the chat window up in each case and closes the market.
BarterVerdict Failed(int message, int32_t value = 0) {
  BarterVerdict v{message, value, true};
  v.closeMarket = true;
  return v;
}

}  // namespace

BarterVerdict TakeIntoBarterPurchase(BarterMarketItems& items, const BarterHeld& held, const BarterHolder& holder) {
  std::optional<BarterItem> good = items.FindMarketItem(held.index);
  if (!good) return Refused(kFailed);
  // good is a copy; its count becomes the held amount because MoveToPurchase moves entry.count
  // units.
  good->count = held.amount;
  if (Worn(holder, good->currencyItemId, 0)) return Refused(kWorn, true);
  if (int m = OneAtATime(held.itemType, items.HasPurchaseItemId(held.itemIdText))) return Refused(m, true);
  // Sums the item over all purchase entries, whatever their index. With 29990 chosen, 10 more pass
  // and 11 are refused; the refused good stays on the mouse.
  if (items.PurchaseCountById(held.itemIdText) + held.amount > kBarterSameItemLimit)
    return BarterVerdict{kSameItemBuy, kBarterSameItemLimit, true, true};
  const int32_t w = items.MarketWeight(held.index);
  // A missing entry reads as -1, and weight 0 skips the test, which divides by it. With 100 free
  // after the chosen goods and weight 30, 100 / 30 gives 3, so 3 units pass and 4 are refused.
  if (w < 0) return Refused(kFailed);
  if (w > 0 && TooHeavy(holder.freeWeight - items.PurchaseWeight(), w, held.amount)) return Refused(kTooHeavy);
  items.MoveToPurchase(*good);
  return {};
}

BarterVerdict TakeIntoExpandedPurchase(ExpandedBarterMarketItems& items, const BarterHeld& held,
                                       const BarterHolder& holder) {
  std::optional<ExpandedBarterItem> good = items.FindMarketItem(held.index);
  if (!good) return Refused(kFailed);
  good->count = held.amount;
  // A material may not be paid with an item the player wears.
  for (const BarterMaterial& m : good->materials) {
    const int32_t id = static_cast<int32_t>(m.itemId), refine = static_cast<int32_t>(m.minRefine);
    // A worn item blocks the trade only when the first inventory entry of it at the required
    // refine level is missing or has no units.
    const ITEM_INSTANCE* stack = FirstHeld(holder, id, refine);
    if (Worn(holder, id, refine) && (!stack || stack->count < 1)) return Refused(kWorn, true);
  }
  if (int m = OneAtATime(held.itemType, items.HasPurchaseItemId(held.itemIdText))) return Refused(m, true);
  // The limit is counted by market index here, not by item id; 64 bits keep the sum from
  // overflowing.
  if (int64_t{items.PurchaseCount(held.index)} + held.amount > kBarterSameItemLimit)
    return BarterVerdict{kSameItemExchange, kBarterSameItemLimit, true, true};
  const int64_t w = static_cast<int64_t>(items.MarketWeight(held.index));
  if (w < 0) return Refused(kFailed);
  if (w > 0) {
    // Weights can be fractional here, so the remaining weight is worked out as a double and cut to
    // a whole number for the integer division.
    const int64_t free = static_cast<int64_t>(static_cast<double>(holder.freeWeight) - items.PurchaseWeight());
    if (TooHeavy(free, w, held.amount)) return Refused(kTooHeavy);
  }
  // Adds the new units to what the list already costs; a total equal to the player's zeny passes.
  if (items.MoneyTotal() + int64_t{held.amount} * good->price > holder.zeny) return Refused(kNoMoney);
  items.MoveToPurchase(*good);
  return {};
}

BarterVerdict GiveBackToBarterMarket(BarterMarketItems& items, const BarterHeld& held) {
  std::optional<BarterItem> chosen = items.FindPurchaseItem(held.index);
  if (!chosen) return Refused(kFailed);
  chosen->count = held.amount;
  items.MoveToMarket(*chosen);
  return {};
}

BarterVerdict GiveBackToExpandedMarket(ExpandedBarterMarketItems& items, const BarterHeld& held) {
  std::optional<ExpandedBarterItem> chosen = items.FindPurchaseItem(held.index);
  if (!chosen) return {};  // nothing is written
  chosen->count = held.amount;
  items.MoveToMarket(*chosen);
  return {};
}

BarterVerdict CheckBarterPurchase(const BarterMarketItems& items, const BarterHolder& holder) {
  std::map<std::string, int64_t> sums;
  // Exactly 100 kinds plus the expansion still pass. The call also fills sums for the loop below.
  if (KindsAfter(items.PurchaseList(), holder, sums) > 100 + holder.kindExpansion) return Failed(kTooManyKinds);
  for (const auto& [currency, total] : items.CurrencyTotals())
    if (HeldCount(holder, currency) < total) return Failed(kNoCurrency);
  for (const auto& [text, sum] : sums)
    if (HeldCount(holder, ItemIdOf(text)) + sum > kBarterSameItemLimit)
      return Failed(kHoldLimitBarter, kBarterSameItemLimit);
  return {};
}

BarterVerdict CheckExpandedPurchase(const ExpandedBarterMarketItems& items, const BarterHolder& holder) {
  std::map<std::string, int64_t> sums;
  if (KindsAfter(items.PurchaseList(), holder, sums) > 100 + holder.kindExpansion) return Failed(kTooManyKinds);
  // Tests all materials together, so units spent on one are gone for the next.
  if (!items.CanAffordMaterials(holder.inventory)) return Failed(kNoCurrency);
  for (const auto& [text, sum] : sums)
    if (HeldCount(holder, ItemIdOf(text)) + sum > kBarterSameItemLimit)
      return Failed(kHoldLimitExpanded, kBarterSameItemLimit);
  return {};
}

}  // namespace state
