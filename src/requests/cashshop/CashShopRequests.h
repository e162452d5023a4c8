#pragma once
// The requests of the cash shop: its tabs, opening it, buying the cart, asking
// for the stock of a good, closing it, and a shop that could not be shown.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0B6D: opens the cash shop on the tab.
Packet RequestOpenCashShop(uint32_t tab);
// A line of a purchase: the good, how many, and the sale-tab code it is sold under.
struct CashShopBuyLine {
  uint32_t itemId = 0;
  uint32_t count = 0;
  uint16_t tab = 0;
};

// 0x0848: buys the lines, paying freeCash of the price with free cash.
Packet RequestCashShopBuy(int32_t freeCash, std::span<const CashShopBuyLine> lines);
// 0x084A: tells the server the shop is closed.
Packet RequestCashShopClose();
// 0x09C3: asks for the stock left of a good of the account's shop.
Packet RequestCashShopStock(uint32_t accountId, uint32_t itemId);

// 0x08C9: asks for the cash shop's tabs.
Packet RequestCashShopTabs();
// 0x0844: the cash shop the server opened could not be shown.
Packet RequestCashShopRefused();

std::span<const RequestEntry> CashShopRequestList();

}  // namespace requests
