/*
 * Keeps the goods of the plain and the expanded barter market, and turns their purchase lists into
 * request entries. The list packets fill the markets, the windows then change the purchase lists,
 * and Choices reads them when a request is built. BarterHolderOf gathers separately what the
 * purchase checks need to know of the player.
 */
#include "client/barter/ClientBarter.h"

#include <cstdlib>

#include "client/map/ClientMap.h"
#include "state/ClientState.h"
#include "ui/barter/UIBarterWnds.h"

// The old goods are cleared first, so a new list replaces the market and does not add to it.
void ClientBarter::FillBarterMarket(const std::vector<state::BarterItem>& goods) {
  barter_.ClearAll();
  for (const state::BarterItem& good : goods) barter_.AddMarketItem(good);
}

void ClientBarter::FillExpandedBarterMarket(const std::vector<state::ExpandedBarterItem>& goods) {
  expanded_.ClearAll();
  for (const state::ExpandedBarterItem& good : goods) expanded_.AddMarketItem(good);
}

std::vector<BarterChoice> ClientBarter::Choices(bool expanded) const {
  std::vector<BarterChoice> choices;
  // Item ids are kept as decimal text: "501" becomes 501, and text that does not start with a
  // number becomes 0.
  const auto id = [](const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); };
  if (expanded) {
    // The expanded request carries the item id, the good's index, then the count.
    for (const state::ExpandedBarterItem& e : expanded_.PurchaseList())
      choices.push_back(BarterChoice{id(e.itemIdText), e.index, 0, e.index, e.count});
  } else {
    // Here the count comes second and the currency third: three of item 501 at index 2, paid with
    // item 6000, become {501, 3, 6000, 2, 0}.
    for (const state::BarterItem& e : barter_.PurchaseList())
      choices.push_back(BarterChoice{id(e.itemIdText), e.count, e.currencyItemId, e.index, 0});
  }
  return choices;
}

int32_t ClientBarter::CountAvailable(int purpose, int32_t index) const {
  switch (purpose) {
    case barter_ui::kGiveBack: return barter_.PurchaseCount(index);
    case barter_ui::kTakeIn: return barter_.MarketCount(index);
    case barter_ui::kExpandedGiveBack: return expanded_.PurchaseCount(index);
    case barter_ui::kExpandedTakeIn: return expanded_.MarketCount(index);
    default: return 0;
  }
}

state::BarterHolder BarterHolderOf(const CClientState& state) {
  state::BarterHolder holder;
  for (const ITEM_INSTANCE& item : state.Items().inventory) holder.inventory.push_back(item);
  // The callback refers to the state and does not copy it, so the holder must not outlive the
  // state. A minimum refine of 0 or less accepts the item at any refine.
  holder.worn = [&state](int32_t itemId, int32_t minRefine) {
    return minRefine > 0 ? state.IsItemIdEquippedRefined(itemId, minRefine) : state.IsItemIdEquipped(itemId);
  };
  // Widened before subtracting, so an overloaded player gets a negative free weight: 2000 - 2100
  // gives -100.
  holder.freeWeight = int64_t{state.Status().weightMax} - state.Status().weight;
  holder.equipKinds = state.CountEquipItems() + state.CountSpecialEquipItems();
  holder.zeny = state.Status().money;
  // The inventory's kind expansion (0x0B18) raises the limit of item kinds.
  holder.kindExpansion = state.Items().extraInventorySize;
  return holder;
}

void RegisterBarter(ClientMapHandlers& map) { map.Add<ClientBarter, BarterPort>(); }
