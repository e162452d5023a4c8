#pragma once
// The requests of the collection machine (the slot machine the player feeds
// with an item).
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x08B5: starts the machine with the item.
Packet RequestStartSlotMachine(uint32_t itemId);

std::span<const RequestEntry> CollectionRequestList();

}  // namespace requests
