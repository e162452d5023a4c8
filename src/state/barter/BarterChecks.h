#pragma once
// The purchase windows' checks: taking a dragged good into the purchase list
// (each refusal names its chat message) and the test before a purchase is
// asked for.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "state/barter/BarterMarkets.h"

namespace state {

// The most units of one item a purchase may add or the player may hold.
constexpr int32_t kBarterSameItemLimit = 30000;

// What the checks read of the player.
struct BarterHolder {
  std::vector<ITEM_INSTANCE> inventory;  // in inventory order
  // Whether an item of that id is worn at the refine level or above.
  std::function<bool(int32_t itemId, int32_t minRefine)> worn;
  int64_t freeWeight = 0;    // maximum weight - current weight
  int32_t equipKinds = 0;    // worn items and special equipment counted as kinds
  int32_t kindExpansion = 0; // the inventory's extra kinds
  int64_t zeny = 0;
};

// The good the mouse carries.
struct BarterHeld {
  int32_t index = -1;
  int32_t amount = 0;
  int32_t itemType = 0;
  std::string itemIdText;
};

// The outcome of a check: message 0 passes. chatUp brings the chat window up
// first; keepHeld leaves the good on the mouse; value fills the message's %d.
struct BarterVerdict {
  int message = 0;
  int32_t value = 0;
  bool chatUp = false;
  bool keepHeld = false;
  // A failed purchase check closes the market.
  bool closeMarket = false;
};

// Taking held units into the barter purchase list; moves them when it passes.
BarterVerdict TakeIntoBarterPurchase(BarterMarketItems& items, const BarterHeld& held, const BarterHolder& holder);
BarterVerdict TakeIntoExpandedPurchase(ExpandedBarterMarketItems& items, const BarterHeld& held,
                                       const BarterHolder& holder);
// Giving held units back to the market; message 3554 when the purchase list
// no longer holds the good.
BarterVerdict GiveBackToBarterMarket(BarterMarketItems& items, const BarterHeld& held);
BarterVerdict GiveBackToExpandedMarket(ExpandedBarterMarketItems& items, const BarterHeld& held);

// Before a purchase is asked for.
BarterVerdict CheckBarterPurchase(const BarterMarketItems& items, const BarterHolder& holder);
BarterVerdict CheckExpandedPurchase(const ExpandedBarterMarketItems& items, const BarterHolder& holder);

}  // namespace state
