#pragma once
// The requests of the NPC shops: choosing to buy or sell, the purchase and
// sale lists, the second-currency and special shops and the second sale path.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// One line of a purchase: the item and how many.
struct NpcBuyEntry {
  uint32_t itemId = 0;
  uint32_t count = 0;
  // The shop's index of the line (0x0AAA only).
  uint16_t shopIndex = 0;
};

// One line of a sale: the inventory index and how many.
struct NpcSellEntry {
  uint16_t index = 0;
  uint16_t count = 0;
};

// 0x00C5: chooses to buy from (true) or sell to the NPC.
Packet RequestChooseNpcDeal(uint32_t npcId, bool buy);
// 0x00C8: buys the lines (16-bit count, item id each).
Packet RequestNpcBuy(std::span<const NpcBuyEntry> lines);
// 0x00C9: sells the lines.
Packet RequestNpcSell(std::span<const NpcSellEntry> lines);
// 0x0288: buys the lines with the shop's second currency (16-bit counts).
Packet RequestBuyWithSecondCurrency(uint32_t shopId, std::span<const NpcBuyEntry> lines);
// 0x09D6: buys the lines in the special shop.
Packet RequestBuyInSpecialShop(std::span<const NpcBuyEntry> lines);
// 0x0AAA: buys the lines in the special shop by the shop's index of each.
Packet RequestBuyInSpecialShopByIndex(std::span<const NpcBuyEntry> lines);
// 0x07E4: the NPC's sale on the second path: sells the lines (sell 1), or
// closes the sale (sell 0, no lines).
Packet RequestNpcSaleChoice(uint32_t npcId, uint32_t sell, std::span<const NpcSellEntry> lines);

std::span<const RequestEntry> ShopRequestList();

}  // namespace requests
