/*
 * Keeps what a barter shop offers and what the player has chosen as two lists matched by index,
 * and moves units between them. Callers fill the market with AddMarketItem, then pass the move
 * methods an entry whose count is the number of units to move. Each move also brings the derived
 * totals up to date: currency per item id for the plain market, money and materials for the
 * expanded one. Item lookups hand out copies, so a caller can change a count without touching the
 * lists.
 */
#include "state/barter/BarterMarkets.h"

#include <algorithm>
#include <cstdlib>

namespace state {

namespace {

template <class List>
auto FindIndex(List& list, int32_t index) {
  return std::find_if(list.begin(), list.end(), [index](const auto& e) { return e.index == index; });
}

// The count of a list's entry by index (0 when absent).
template <class List>
int32_t CountAt(const List& list, int32_t index) {
  auto it = FindIndex(list, index);
  return it == list.end() ? 0 : it->count;
}

// The weight of a list's entry by index, `missing` when absent.
template <class List, class Weight>
Weight WeightAt(const List& list, int32_t index, Weight missing) {
  auto it = FindIndex(list, index);
  return it == list.end() ? missing : it->weight;
}

template <class List>
std::optional<typename List::value_type> EntryAt(const List& list, int32_t index) {
  auto it = FindIndex(list, index);
  if (it == list.end()) return std::nullopt;
  return *it;
}

// Compares the text itself, not the number in it, so "501" and "0501" differ.
template <class List>
bool HasItemId(const List& list, const std::string& itemIdText) {
  return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.itemIdText == itemIdText; });
}

int32_t ItemIdOf(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

bool IsBarterEquipmentType(int32_t type) {
  return type == 4 || type == 5 || type == 8 || type == 9 || (type >= 11 && type <= 15);
}

ITEM_INSTANCE BarterItem::AsItem() const {
  ITEM_INSTANCE item;
  item.type = itemType;
  item.count = count;
  // The item shows the shop price; the entry's own price is the amount of currency per unit, as
  // RebuildCurrencyTotals uses it.
  item.price = shopPrice;
  item.itemIdText = itemIdText;
  item.identified = 1;
  item.location = static_cast<int32_t>(equipLocation);
  item.lookId = static_cast<int32_t>(viewId);
  return item;
}

ITEM_INSTANCE ExpandedBarterItem::AsItem() const {
  ITEM_INSTANCE item;
  item.type = static_cast<int32_t>(itemType);
  item.count = count;
  item.price = price;
  item.itemIdText = itemIdText;
  item.refine = static_cast<int32_t>(refine);
  item.identified = 1;
  // The float weight goes into 16 bits; clamping first keeps the cast defined, so 40000 becomes
  // 32767.
  item.weight = static_cast<int16_t>(std::clamp(weight, -32768.0f, 32767.0f));
  item.location = static_cast<int32_t>(equipLocation);
  item.lookId = static_cast<int32_t>(viewId);
  return item;
}

// --- the barter market

void BarterMarketItems::ClearAll() {
  purchase_.clear();
  market_.clear();
  totals_.clear();
}

void BarterMarketItems::AddMarketItem(const BarterItem& entry) { market_.push_back(entry); }

// Adds the units to the purchase entry, or starts one as a full copy, from which MoveToMarket can
// later restore the market entry. Moving 3 of 5 leaves 2 in a limited market entry; moving all 5
// erases it, which is what true reports. An unlimited entry is left alone.
bool BarterMarketItems::MoveToPurchase(const BarterItem& entry) {
  if (auto it = FindIndex(purchase_, entry.index); it != purchase_.end())
    it->count += entry.count;
  else
    purchase_.push_back(entry);
  bool usedUp = false;
  if (auto it = FindIndex(market_, entry.index); it != market_.end() && !it->unlimited) {
    it->count -= entry.count;
    if (it->count < 1) {
      market_.erase(it);
      usedUp = true;
    }
  }
  RebuildCurrencyTotals();
  return usedUp;
}

// Here true means the purchase entry is gone. A good that had left the market comes back at the
// end of the list with just the returned units, so the market's order can change.
bool BarterMarketItems::MoveToMarket(const BarterItem& entry) {
  bool usedUp = false;
  if (auto it = FindIndex(purchase_, entry.index); it != purchase_.end()) {
    it->count -= entry.count;
    if (it->count <= 0) {
      purchase_.erase(it);
      usedUp = true;
    }
  }
  if (auto it = FindIndex(market_, entry.index); it == market_.end())
    market_.push_back(entry);
  else if (!it->unlimited)
    it->count += entry.count;
  RebuildCurrencyTotals();
  return usedUp;
}

// Sums anew from the purchase list, so a currency no longer needed drops out. Two goods paid in
// the same currency, 4 units at 3 and 5 at 2, total 22.
void BarterMarketItems::RebuildCurrencyTotals() {
  totals_.clear();
  for (const BarterItem& e : purchase_) totals_[e.currencyItemId] += int64_t{e.price} * e.count;
}

int32_t BarterMarketItems::MarketCount(int32_t index) const { return CountAt(market_, index); }

int32_t BarterMarketItems::PurchaseCount(int32_t index) const { return CountAt(purchase_, index); }

int32_t BarterMarketItems::MarketWeight(int32_t index) const { return WeightAt(market_, index, -1); }

std::optional<BarterItem> BarterMarketItems::FindMarketItem(int32_t index) const { return EntryAt(market_, index); }

std::optional<BarterItem> BarterMarketItems::FindPurchaseItem(int32_t index) const { return EntryAt(purchase_, index); }

bool BarterMarketItems::HasPurchaseItemId(const std::string& itemIdText) const {
  return HasItemId(purchase_, itemIdText);
}

// Entries with different indexes can share an item id; this adds them all, where PurchaseCount
// reads a single entry.
int64_t BarterMarketItems::PurchaseCountById(const std::string& itemIdText) const {
  int64_t sum = 0;
  for (const BarterItem& e : purchase_)
    if (e.itemIdText == itemIdText) sum += e.count;
  return sum;
}

int64_t BarterMarketItems::PurchaseWeight() const {
  int64_t sum = 0;
  for (const BarterItem& e : purchase_) sum += int64_t{e.weight} * e.count;
  return sum;
}

// --- the expanded market

void ExpandedBarterMarketItems::ClearAll() {
  money_ = 0;
  purchase_.clear();
  market_.clear();
  materials_.clear();
}

void ExpandedBarterMarketItems::AddMarketItem(const ExpandedBarterItem& entry) {
  ExpandedBarterItem e = entry;
  // A count of -1 means no stock limit; the flag is set from the count, whatever the given entry's
  // flag said.
  e.unlimited = entry.count == -1 ? 1 : 0;
  market_.push_back(std::move(e));
}

void ExpandedBarterMarketItems::MoveToPurchase(const ExpandedBarterItem& entry) {
  if (auto it = FindIndex(purchase_, entry.index); it != purchase_.end())
    it->count += entry.count;
  else
    purchase_.push_back(entry);
  auto it = std::find_if(market_.begin(), market_.end(),
                         [&](const ExpandedBarterItem& e) { return e.index == entry.index && !e.unlimited; });
  // The count stops at 0 and the entry stays in the list, unlike in BarterMarketItems, so
  // FindMarketItem still finds a good that has run out.
  if (it != market_.end()) it->count = std::max(0, it->count - entry.count);
  AddMaterials(entry, entry.count);
  RecomputeMoneyTotal();
}

bool ExpandedBarterMarketItems::MoveToMarket(const ExpandedBarterItem& entry) {
  bool usedUp = false;
  if (auto it = FindIndex(purchase_, entry.index); it != purchase_.end()) {
    it->count -= entry.count;
    if (it->count <= 0) {
      purchase_.erase(it);
      usedUp = true;
    }
  }
  if (auto it = FindIndex(market_, entry.index); it == market_.end())
    market_.push_back(entry);
  else if (!it->unlimited)
    it->count += entry.count;
  // Material lines are shared between goods, so entry.count must not exceed the units chosen, or
  // the needs of other goods shrink too.
  TakeMaterials(entry, entry.count);
  RecomputeMoneyTotal();
  return usedUp;
}

// Needs are merged by item id and minimum refine together, so one item asked for at two refine
// levels keeps two lines. Moving 3 units of a good that takes 2 of a material adds 6.
void ExpandedBarterMarketItems::AddMaterials(const ExpandedBarterItem& entry, int64_t amount) {
  for (const BarterMaterial& m : entry.materials) {
    const int64_t needed = amount * m.count;
    auto it = std::find_if(materials_.begin(), materials_.end(), [&](const BarterMaterial& t) {
      return t.itemId == m.itemId && t.minRefine == m.minRefine;
    });
    if (it != materials_.end())
      it->count += needed;
    else
      materials_.push_back(BarterMaterial{m.itemId, m.minRefine, needed, m.itemType});
  }
}

void ExpandedBarterMarketItems::TakeMaterials(const ExpandedBarterItem& entry, int64_t amount) {
  for (const BarterMaterial& m : entry.materials) {
    auto it = std::find_if(materials_.begin(), materials_.end(), [&](const BarterMaterial& t) {
      return t.itemId == m.itemId && t.minRefine == m.minRefine;
    });
    if (it == materials_.end()) continue;
    it->count -= amount * m.count;
    if (it->count <= 0) materials_.erase(it);
  }
}

void ExpandedBarterMarketItems::RecomputeMoneyTotal() {
  money_ = 0;
  for (const ExpandedBarterItem& e : purchase_) money_ += int64_t{e.price} * e.count;
}

// Pays each material in turn from copies of the held items, lowest refine level first, and takes
// used units off the copies so they cannot pay twice. For 5 units with no minimum and stacks of 3
// at refine 0 and 4 at refine 2, the first is used up and the second keeps 2. Returns false at the
// first need the items cannot cover; an empty material list passes.
bool ExpandedBarterMarketItems::CanAffordMaterials(const std::vector<ITEM_INSTANCE>& inventory) const {
  // The identified items by refine level, inventory order kept within a level.
  std::multimap<int32_t, ITEM_INSTANCE> held;
  for (const ITEM_INSTANCE& item : inventory)
    if (item.identified) held.emplace(item.refine, item);
  for (const BarterMaterial& m : materials_) {
    int64_t needed = m.count;
    auto it = held.begin();
    while (needed > 0) {
      if (it == held.end()) return false;
      ITEM_INSTANCE& item = it->second;
      // A minimum of 0 switches the refine test off.
      const bool matches = ItemIdOf(item.itemIdText) == static_cast<int32_t>(m.itemId) &&
                           (m.minRefine == 0 || item.refine >= static_cast<int32_t>(m.minRefine));
      if (!matches) {
        ++it;
        continue;
      }
      if (item.count > needed) {
        item.count -= static_cast<int32_t>(needed);
        needed = 0;
      } else {
        needed -= item.count;
        it = held.erase(it);
      }
    }
  }
  return true;
}

int32_t ExpandedBarterMarketItems::MarketCount(int32_t index) const { return CountAt(market_, index); }

int32_t ExpandedBarterMarketItems::PurchaseCount(int32_t index) const { return CountAt(purchase_, index); }

float ExpandedBarterMarketItems::MarketWeight(int32_t index) const { return WeightAt(market_, index, -1.0f); }

std::optional<ExpandedBarterItem> ExpandedBarterMarketItems::FindMarketItem(int32_t index) const { return EntryAt(market_, index); }

std::optional<ExpandedBarterItem> ExpandedBarterMarketItems::FindPurchaseItem(int32_t index) const { return EntryAt(purchase_, index); }

bool ExpandedBarterMarketItems::HasPurchaseItemId(const std::string& itemIdText) const {
  return HasItemId(purchase_, itemIdText);
}

double ExpandedBarterMarketItems::PurchaseWeight() const {
  double sum = 0;
  // Multiplying as double keeps fractional weights precise over large counts.
  for (const ExpandedBarterItem& e : purchase_) sum += static_cast<double>(e.count) * e.weight;
  return sum;
}

}  // namespace state
