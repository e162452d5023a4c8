// The barter markets' lists and checks: moves between market and purchase
// (limited, unlimited, used up and given back), the totals (one per currency,
// materials per item and refine, money in 64 bits), the materials the
// inventory covers, and the order in which taking a good in is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/barter/BarterChecks.h"
#include "state/barter/BarterMarkets.h"

namespace {

using state::BarterHeld;
using state::BarterHolder;
using state::BarterItem;
using state::BarterMarketItems;
using state::BarterMaterial;
using state::BarterVerdict;
using state::ExpandedBarterItem;
using state::ExpandedBarterMarketItems;

BarterItem Good(int index, int count, int currency = 7000, int price = 5, int weight = 1, int type = 3,
                std::string id = "") {
  BarterItem e;
  e.index = index;
  e.count = count;
  e.unlimited = count == -1;
  e.currencyItemId = currency;
  e.price = price;
  e.weight = weight;
  e.itemType = type;
  e.itemIdText = id.empty() ? std::to_string(500 + index) : id;
  return e;
}

BarterItem Amount(BarterItem e, int count) {
  e.count = count;
  return e;
}

ITEM_INSTANCE Held(int itemId, int count, int refine = 0, bool identified = true) {
  ITEM_INSTANCE item;
  item.itemIdText = std::to_string(itemId);
  item.count = count;
  item.refine = refine;
  item.identified = identified;
  return item;
}

ExpandedBarterItem Expanded(int index, int count, int price, std::vector<BarterMaterial> materials, float weight = 0) {
  ExpandedBarterItem e;
  e.index = index;
  e.count = count;
  e.price = price;
  e.itemType = 3;
  e.itemIdText = std::to_string(900 + index);
  e.weight = weight;
  e.materials = std::move(materials);
  return e;
}

template <class E>
E Amount(E e, int count) {
  e.count = count;
  return e;
}

}  // namespace

TEST(BarterMarketsTest, MovesUseUpLimitedGoodsAndNeverTouchUnlimitedOnes) {
  BarterMarketItems items;
  items.AddMarketItem(Good(1, 3));
  items.AddMarketItem(Good(2, -1));
  items.AddMarketItem(Good(3, 4));

  // 3 of a good with 3 in stock use it up; the market window rebuilds.
  EXPECT_TRUE(items.MoveToPurchase(Amount(Good(1, 3), 3)));
  EXPECT_FALSE(items.FindMarketItem(1));
  // The unlimited good keeps its count both ways.
  EXPECT_FALSE(items.MoveToPurchase(Amount(Good(2, -1), 40)));
  EXPECT_FALSE(items.MoveToMarket(Amount(Good(2, -1), 15)));
  EXPECT_EQ(items.MarketCount(2), -1);
  EXPECT_EQ(items.PurchaseCount(2), 25);
  // Giving 2 back appends a new entry at the end (its old place is lost).
  EXPECT_FALSE(items.MoveToMarket(Amount(Good(1, 3), 2)));
  ASSERT_EQ(items.MarketList().size(), 3u);
  EXPECT_EQ(items.MarketList().back().index, 1);
  EXPECT_EQ(items.MarketList().back().count, 2);
  EXPECT_EQ(items.PurchaseCount(1), 1);
  EXPECT_TRUE(items.MoveToMarket(Amount(Good(1, 3), 1)));
  EXPECT_FALSE(items.FindPurchaseItem(1));
}

TEST(BarterMarketsTest, TotalsKeepOneSumPerCurrencyInSixtyFourBits) {
  BarterMarketItems items;
  items.AddMarketItem(Good(1, -1, 7000, 2'000'000'000));
  items.AddMarketItem(Good(2, -1, 7000, 3));
  items.AddMarketItem(Good(3, -1, 6000, 10));
  items.MoveToPurchase(Amount(Good(1, -1, 7000, 2'000'000'000), 2));
  items.MoveToPurchase(Amount(Good(2, -1, 7000, 3), 4));
  items.MoveToPurchase(Amount(Good(2, -1, 7000, 3), 1));
  items.MoveToPurchase(Amount(Good(3, -1, 6000, 10), 1));
  ASSERT_EQ(items.PurchaseList().size(), 3u);
  EXPECT_EQ(items.CurrencyTotals(), (std::map<int32_t, int64_t>{{6000, 10}, {7000, 4'000'000'015}}));
  items.ClearAll();
  EXPECT_TRUE(items.CurrencyTotals().empty());
  EXPECT_TRUE(items.MarketList().empty());
}

TEST(BarterMarketsTest, ExpandedGoodsStayAtZeroAndMaterialTotalsFollowThePurchase) {
  ExpandedBarterMarketItems items;
  const ExpandedBarterItem good = Expanded(1, 5, 1'500'000'000, {{100, 0, 2, 3}, {200, 7, 1, 3}});
  items.AddMarketItem(good);
  items.MoveToPurchase(Amount(good, 5));
  EXPECT_EQ(items.MarketCount(1), 0);  // sold out but still listed
  ASSERT_EQ(items.MaterialTotals().size(), 2u);
  EXPECT_EQ(items.MaterialTotals()[0].count, 10);
  EXPECT_EQ(items.MaterialTotals()[1].minRefine, 7u);
  EXPECT_EQ(items.MaterialTotals()[1].count, 5);
  EXPECT_EQ(items.MoneyTotal(), 7'500'000'000);
  EXPECT_TRUE(items.MoveToMarket(Amount(good, 5)));
  EXPECT_TRUE(items.MaterialTotals().empty());
  EXPECT_EQ(items.MoneyTotal(), 0);
  EXPECT_EQ(items.MarketCount(1), 5);
  // The server's -1 marks an unlimited good.
  items.AddMarketItem(Expanded(2, -1, 1, {}));
  EXPECT_TRUE(items.FindMarketItem(2)->unlimited);
}

TEST(BarterMarketsTest, MaterialsAreCoveredFromTheLowestRefineFirst) {
  const struct {
    const char* what;
    std::vector<BarterMaterial> needs;  // per unit; one unit bought
    std::vector<ITEM_INSTANCE> inventory;
    bool covered;
  } cases[] = {
      {"no materials", {}, {}, true},
      {"refine 6 for a minimum of 7", {{100, 7, 1, 3}}, {Held(100, 5, 6)}, false},
      {"refine 8 for a minimum of 7", {{100, 7, 1, 3}}, {Held(100, 5, 8)}, true},
      {"two stacks add up", {{100, 0, 6, 3}}, {Held(100, 4), Held(100, 2, 3)}, true},
      {"unidentified items do not count", {{100, 0, 1, 3}}, {Held(100, 5, 0, false)}, false},
      // The refine-0 stack is spent on the first material, so the +7 one
      // is left for the second.
      {"lowest refine used first", {{100, 0, 3, 3}, {100, 7, 3, 3}}, {Held(100, 3, 9), Held(100, 3, 0)}, true},
      {"one stack for two needs", {{100, 0, 3, 3}, {100, 7, 3, 3}}, {Held(100, 4, 9)}, false},
  };
  for (const auto& c : cases) {
    ExpandedBarterMarketItems items;
    const ExpandedBarterItem good = Expanded(1, -1, 0, c.needs);
    items.AddMarketItem(good);
    items.MoveToPurchase(Amount(good, 1));
    EXPECT_EQ(items.CanAffordMaterials(c.inventory), c.covered) << c.what;
  }
}

TEST(BarterMarketsTest, TakingAGoodInIsRefusedInItsOrder) {
  const auto holder = [](bool wornCurrency, int64_t freeWeight) {
    BarterHolder h;
    h.worn = [wornCurrency](int32_t id, int32_t) { return wornCurrency && id == 7000; };
    h.freeWeight = freeWeight;
    return h;
  };
  const auto market = [] {
    BarterMarketItems items;
    items.AddMarketItem(Good(1, -1, 7000, 5, 10, 4, "1201"));  // equipment
    items.AddMarketItem(Good(2, -1, 7000, 5, 1, 18, "1202"));  // one of a kind
    items.AddMarketItem(Good(3, -1, 7000, 5, 0, 3, "501"));
    items.AddMarketItem(Good(4, -1, 7000, 5, -1, 3, "502"));
    items.MoveToPurchase(Amount(Good(1, -1, 7000, 5, 10, 4, "1201"), 1));
    items.MoveToPurchase(Amount(Good(2, -1, 7000, 5, 1, 18, "1202"), 1));
    items.MoveToPurchase(Amount(Good(3, -1, 7000, 5, 0, 3, "501"), 2));
    return items;
  };
  const struct {
    const char* what;
    BarterHeld held;
    bool worn;
    int64_t freeWeight;
    int message;
    bool keepHeld;
  } cases[] = {
      {"a good the market lost", {9, 1, 3, "999"}, false, 1000, 3554, false},
      {"the currency is worn", {1, 1, 4, "1201"}, true, 1000, 3665, false},
      {"a second equipment", {1, 1, 4, "1201"}, false, 1000, 119, false},
      {"a second one of a kind", {2, 1, 18, "1202"}, false, 1000, 3569, false},
      {"29,999 more of 2 chosen", {3, 29'999, 3, "501"}, false, 1000, 1704, true},
      {"a weight below 0", {4, 1, 3, "502"}, false, 1000, 3554, false},
      // Weight 0 never weighs too much; 29,998 more make 30,000.
      {"weight 0", {3, 29'998, 3, "501"}, false, 0, 0, false},
  };
  for (const auto& c : cases) {
    BarterMarketItems items = market();
    const BarterVerdict v = state::TakeIntoBarterPurchase(items, c.held, holder(c.worn, c.freeWeight));
    EXPECT_EQ(v.message, c.message) << c.what;
    EXPECT_EQ(v.keepHeld, c.keepHeld) << c.what;
    EXPECT_EQ(items.PurchaseList().size(), 3u) << c.what;
  }
  // Too heavy: 25 free of which the purchase takes 10 carries one unit of 10.
  BarterMarketItems items;
  items.AddMarketItem(Good(1, -1, 7000, 5, 10));
  items.MoveToPurchase(Amount(Good(1, -1, 7000, 5, 10), 1));
  EXPECT_EQ(state::TakeIntoBarterPurchase(items, {1, 2, 3, "501"}, holder(false, 25)).message, 56);
  EXPECT_EQ(state::TakeIntoBarterPurchase(items, {1, 1, 3, "501"}, holder(false, 25)).message, 0);
  EXPECT_EQ(items.PurchaseCount(1), 2);
}

TEST(BarterMarketsTest, ExpandedTakingInChecksWornMaterialsAndMoney) {
  const ExpandedBarterItem good = Expanded(1, -1, 1'000'000, {{100, 5, 1, 3}});
  const auto take = [&](bool worn, std::vector<ITEM_INSTANCE> inventory, int64_t zeny, int amount) {
    ExpandedBarterMarketItems items;
    items.AddMarketItem(good);
    items.AddMarketItem(Expanded(2, -1, 500'000, {}));
    items.MoveToPurchase(Amount(Expanded(2, -1, 500'000, {}), 1));
    BarterHolder h;
    h.worn = [worn](int32_t id, int32_t refine) { return worn && id == 100 && refine <= 6; };
    h.inventory = std::move(inventory);
    h.zeny = zeny;
    return state::TakeIntoExpandedPurchase(items, {1, amount, 3, "901"}, h).message;
  };
  // A worn material with no stack at the refine level in the inventory.
  EXPECT_EQ(take(true, {}, 10'000'000, 1), 3665);
  EXPECT_EQ(take(true, {Held(100, 1, 4)}, 10'000'000, 1), 3665);
  EXPECT_EQ(take(true, {Held(100, 1, 6)}, 10'000'000, 1), 0);
  // 500,000 + 3 x 1,000,000 above 3,400,000; and a product past 32 bits.
  EXPECT_EQ(take(false, {}, 3'400'000, 3), 55);
  EXPECT_EQ(take(false, {}, 3'500'000, 3), 0);
  EXPECT_EQ(take(false, {}, 2'000'000'000, 2'500), 55);
  // 30,000 units of one good at most.
  EXPECT_EQ(take(false, {}, 1LL << 40, 30'001), 3692);
}

TEST(BarterMarketsTest, FailedPurchaseChecksCloseTheMarketWhateverTheListsLength) {
  BarterMarketItems items;
  items.AddMarketItem(Good(1, -1, 7000, 50));
  items.MoveToPurchase(Amount(Good(1, -1, 7000, 50), 1));
  BarterHolder holder;
  holder.inventory = {Held(7000, 49)};
  BarterVerdict v = state::CheckBarterPurchase(items, holder);
  EXPECT_EQ(v.message, 3556);
  EXPECT_TRUE(v.closeMarket);
  holder.inventory = {Held(7000, 50)};
  EXPECT_EQ(state::CheckBarterPurchase(items, holder).message, 0);
  // 100 kinds held: a new stackable good makes one more.
  holder.inventory.resize(100, Held(7000, 50));
  EXPECT_EQ(state::CheckBarterPurchase(items, holder).message, 3568);
  holder.kindExpansion = 1;
  EXPECT_EQ(state::CheckBarterPurchase(items, holder).message, 0);

  // The number of entries is not checked here: 147 entries pass (the
  // request that cannot carry them sends nothing).
  BarterMarketItems many;
  for (int i = 0; i < 147; ++i) {
    many.AddMarketItem(Good(i, -1, 7000, 0));
    many.MoveToPurchase(Amount(Good(i, -1, 7000, 0), 1));
  }
  BarterHolder roomy;
  roomy.kindExpansion = 200;
  v = state::CheckBarterPurchase(many, roomy);
  EXPECT_EQ(v.message, 0);
  EXPECT_FALSE(v.closeMarket);

  // The expanded market: two goods needing 6 and 5 of one stack of 10.
  ExpandedBarterMarketItems expanded;
  for (int i : {1, 2}) {
    const ExpandedBarterItem e = Expanded(i, -1, 0, {{100, 0, i == 1 ? 6 : 5, 3}});
    expanded.AddMarketItem(e);
    expanded.MoveToPurchase(Amount(e, 1));
  }
  holder = BarterHolder{};
  holder.inventory = {Held(100, 10)};
  EXPECT_EQ(state::CheckExpandedPurchase(expanded, holder).message, 3556);
  holder.inventory = {Held(100, 10), Held(100, 1, 2), Held(901, 30'000)};
  EXPECT_EQ(state::CheckExpandedPurchase(expanded, holder).message, 3691);
}
