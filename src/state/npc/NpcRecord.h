#pragma once
// The NPC the player talks to and its shop: the NPC's id, whether its shop
// buys from the player, the goods of a trade shop with their two prices, and
// the point shop's balances.
#include <cstdint>
#include <string>
#include <vector>

namespace state {

// A trade shop's goods as the server lists them, with the two values of the
// trade.
struct TradeShopGoods {
  int32_t index = -1;
  int32_t price = 0;
  int32_t secondPrice = 0;
  int32_t type = 0;
  uint8_t marker = 1;
  std::string itemIdText;
  uint32_t value32 = 0;
  uint16_t value16 = 0;
  int32_t valueA = 0;
  int32_t valueB = 0;
};

struct NpcRecord {
  // The NPC the player talks to (the last one a dialog packet named).
  uint32_t currentNpc = 0;
  // The shop window offers the player's items for sale.
  bool sellMode = false;
  std::vector<TradeShopGoods> tradeShop;
  // The point shop's balances (cash points, free points).
  int32_t points[2] = {};
};

}  // namespace state
