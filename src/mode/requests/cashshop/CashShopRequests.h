#pragma once
// The requests of the cash shop.
#include <cstdint>
#include <span>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x08C9: asks for the cash shop's tabs.
Packet RequestCashShopTabs();
// 0x0844: the cash shop the server opened could not be shown.
Packet RequestCashShopRefused();

std::span<const RequestEntry> CashShopRequestList();

}  // namespace requests
