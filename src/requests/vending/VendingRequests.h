#pragma once
// The requests of vending shops and buying stores: setting one up (on the
// spot or on a chosen cell), closing it, browsing another player's, buying
// from a vending shop, selling to a buying store, and the cell grants.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// One slot of a shop being set up: a vending shop's inventory index, count and
// price, a buying store's item id, count and price. A slot with index 0 is
// empty: it is left out, and the room it would take stays as 0 bytes at the
// end of the list.
struct ShopSetupSlot {
  uint16_t index = 0;
  uint32_t itemId = 0;
  uint16_t count = 0;
  uint32_t price = 0;
};

// One line of a deal with another player's shop: the shop's index, the item
// and how many. A line with index 0 is written as 0 bytes in its place.
struct ShopDealLine {
  uint16_t index = 0;
  uint32_t itemId = 0;
  uint16_t count = 0;
};

// 0x01B2: opens the vending shop (open false: the set-up is dropped).
Packet RequestOpenVending(std::string_view title, bool open, std::span<const ShopSetupSlot> slots);
// 0x0811: opens the buying store with its zeny limit.
Packet RequestOpenBuyingStore(uint32_t limit, bool open, std::string_view title,
                              std::span<const ShopSetupSlot> slots);
// 0x0A7F: opens the vending shop on the cell.
Packet RequestOpenVendingAt(std::string_view title, uint16_t x, uint16_t y, std::span<const ShopSetupSlot> slots);
// 0x0A92: opens the buying store with its zeny limit on the cell.
Packet RequestOpenBuyingStoreAt(uint32_t limit, std::string_view title, uint16_t x, uint16_t y,
                                std::span<const ShopSetupSlot> slots);
// 0x012E: closes the own vending shop.
Packet RequestCloseVending();
// 0x0A80: withdraws the shop set up on a cell.
Packet RequestWithdrawCellShop(uint32_t value);
// 0x0A8C: gives back the grant of a vending shop on a cell.
Packet RequestReturnCellShopGrant();
// 0x0A94: gives back the grant of a buying store on a cell.
Packet RequestReturnCellStoreGrant();
// 0x0130: opens the vending shop of the player with the account id.
Packet RequestBrowseVending(uint32_t accountId);
// 0x0817: opens the buying store of the player with the account id.
Packet RequestBrowseBuyingStore(uint32_t accountId);
// 0x0801: buys the lines (count, index each) from the seller's shop.
Packet RequestBuyFromVending(uint32_t sellerId, uint32_t shopId, std::span<const ShopDealLine> lines);
// 0x0819: sells the lines (index, item id, count each) to the owner's store.
Packet RequestSellToBuyingStore(uint32_t ownerId, uint32_t storeId, std::span<const ShopDealLine> lines);

std::span<const RequestEntry> VendingRequestList();

}  // namespace requests
