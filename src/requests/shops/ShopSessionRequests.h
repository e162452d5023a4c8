#pragma once
// The requests that end a visit to a shop (the NPC shop, the goods shop, the
// player's buying store, the barter markets) and the cash shop's list of
// limited sales.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x09D4: the NPC shop was closed.
Packet RequestCloseNpcShop();
// 0x09D8: the goods shop was closed (sent whenever a window closes).
Packet RequestCloseGoodsShop();
// 0x0815: closes the player's buying store.
Packet RequestCloseBuyingStore();
// 0x0B12: the barter market was closed.
Packet RequestCloseBarterMarket();
// 0x0B58: the expanded barter market was closed.
Packet RequestCloseExpandedBarterMarket();
// 0x0B4C: the cash shop's limited sales.
Packet RequestLimitedSaleList();

std::span<const RequestEntry> ShopSessionRequestList();

}  // namespace requests
