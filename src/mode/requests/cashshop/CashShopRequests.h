#pragma once
// The requests of the cash shop.
#include <cstdint>
#include <span>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x0B6D: opens the cash shop on the tab.
Packet RequestOpenCashShop(uint32_t tab);

std::span<const RequestEntry> CashShopRequestList();

}  // namespace requests
