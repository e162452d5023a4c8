#pragma once
// The requests of the inventory's expansion: asking for it, and confirming or
// refusing what the server offers.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0B14: asks to expand the inventory.
Packet RequestInventoryExpansion();
// 0x0B16: confirms the expansion offered.
Packet RequestConfirmInventoryExpansion();
// 0x0B19: refuses the expansion offered.
Packet RequestRejectInventoryExpansion();

std::span<const RequestEntry> InventoryExpansionRequestList();

}  // namespace requests
