#pragma once
// The two barter markets' lists: what the market still offers and what the
// player has chosen. Moving an amount from one list to the other is the only
// change after a list packet filled the market, and each move keeps the
// totals the purchase windows check. Totals are 64-bit: many goods of large
// prices never wrap.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "script/ItemInstance.h"

namespace state {

// Item types taken one unit at a time (equipment) and the one-of-a-kind goods.
bool IsBarterEquipmentType(int32_t type);
constexpr int32_t kBarterOneOfAKindType = 18;

// One good of the barter market (paid in units of one currency item).
struct BarterItem {
  std::string itemIdText;
  int32_t count = 0;  // in stock (market) or chosen (purchase)
  int32_t itemType = 0;
  int32_t shopPrice = 0;
  int32_t price = 0;  // currency units for one unit
  int32_t currencyItemId = 0;
  int32_t weight = 0;  // of one unit
  uint8_t unlimited = 0;
  int32_t index = -1;  // the server's number of the good in this market
  uint32_t equipLocation = 0;
  uint32_t viewId = 0;

  ITEM_INSTANCE AsItem() const;
};

// One material of an expanded good: per unit in a good's list, the whole
// purchase's units in the material totals.
struct BarterMaterial {
  uint32_t itemId = 0;
  uint32_t minRefine = 0;  // 0: any refine level
  int64_t count = 0;
  uint32_t itemType = 0;
};

// One good of the expanded market (money and materials).
struct ExpandedBarterItem {
  uint32_t itemType = 0;
  int32_t count = 0;
  int32_t price = 0;  // zeny for one unit
  std::string itemIdText;
  uint32_t refine = 0;
  float weight = 0;
  uint8_t unlimited = 0;
  int32_t index = 0;
  uint32_t equipLocation = 0;
  uint32_t viewId = 0;
  std::vector<BarterMaterial> materials;

  ITEM_INSTANCE AsItem() const;
};

// The barter market (window 334 shows the market list, 335 the purchase).
class BarterMarketItems {
 public:
  void ClearAll();
  void AddMarketItem(const BarterItem& entry);
  // entry is a copy of a market entry whose count is the amount to move.
  // True when the market entry was used up (the market window rebuilds).
  bool MoveToPurchase(const BarterItem& entry);
  // entry is a copy of a purchase entry with the amount to give back. True
  // when the purchase entry was used up (the purchase window rebuilds). An
  // entry the market no longer holds comes back at the end of its list.
  bool MoveToMarket(const BarterItem& entry);

  const std::vector<BarterItem>& MarketList() const { return market_; }
  const std::vector<BarterItem>& PurchaseList() const { return purchase_; }
  // Currency item id -> units the purchase costs, ascending ids.
  const std::map<int32_t, int64_t>& CurrencyTotals() const { return totals_; }

  int32_t MarketCount(int32_t index) const;
  int32_t PurchaseCount(int32_t index) const;
  // The weight of one unit; -1 when the market holds no such good.
  int32_t MarketWeight(int32_t index) const;
  std::optional<BarterItem> FindMarketItem(int32_t index) const;
  std::optional<BarterItem> FindPurchaseItem(int32_t index) const;
  bool HasPurchaseItemId(const std::string& itemIdText) const;
  int64_t PurchaseCountById(const std::string& itemIdText) const;
  int64_t PurchaseWeight() const;

 private:
  void RebuildCurrencyTotals();
  std::vector<BarterItem> market_, purchase_;
  std::map<int32_t, int64_t> totals_;
};

// The expanded barter market (windows 341 and 342).
class ExpandedBarterMarketItems {
 public:
  void ClearAll();
  void AddMarketItem(const ExpandedBarterItem& entry);
  // A good at 0 stays in the market list (shown as sold out).
  void MoveToPurchase(const ExpandedBarterItem& entry);
  // True when the purchase entry was used up.
  bool MoveToMarket(const ExpandedBarterItem& entry);
  // Whether the identified items of the inventory cover the material totals,
  // the lowest refine levels used first. Consumes nothing.
  bool CanAffordMaterials(const std::vector<ITEM_INSTANCE>& inventory) const;

  const std::vector<ExpandedBarterItem>& MarketList() const { return market_; }
  const std::vector<ExpandedBarterItem>& PurchaseList() const { return purchase_; }
  // One per (material item id, minimum refine), in order of first use.
  const std::vector<BarterMaterial>& MaterialTotals() const { return materials_; }
  int64_t MoneyTotal() const { return money_; }

  int32_t MarketCount(int32_t index) const;
  int32_t PurchaseCount(int32_t index) const;
  // -1 when the market holds no such good.
  float MarketWeight(int32_t index) const;
  std::optional<ExpandedBarterItem> FindMarketItem(int32_t index) const;
  std::optional<ExpandedBarterItem> FindPurchaseItem(int32_t index) const;
  bool HasPurchaseItemId(const std::string& itemIdText) const;
  double PurchaseWeight() const;

 private:
  void AddMaterials(const ExpandedBarterItem& entry, int64_t amount);
  void TakeMaterials(const ExpandedBarterItem& entry, int64_t amount);
  void RecomputeMoneyTotal();
  std::vector<ExpandedBarterItem> market_, purchase_;
  std::vector<BarterMaterial> materials_;
  int64_t money_ = 0;
};

}  // namespace state
