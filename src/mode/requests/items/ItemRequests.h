#pragma once
// The requests of the player's items: dropping, using, wearing and moving them.
#include <cstdint>
#include <span>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x0363: drops count of the inventory item at index on the ground.
Packet RequestDropItem(uint16_t index, uint16_t count);

std::span<const RequestEntry> ItemRequestList();

}  // namespace requests
