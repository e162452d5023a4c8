#pragma once
// The requests of the item reform window.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0B90: the item reform window closed.
Packet RequestItemReformClose();
// 0x0B91: reforms the inventory item at index with the reform item.
Packet RequestItemReform(uint32_t reformItemId, uint16_t index);

std::span<const RequestEntry> ReformRequestList();

}  // namespace requests
