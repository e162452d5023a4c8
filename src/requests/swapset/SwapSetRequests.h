#pragma once
// The requests of the equipment swap set: filling and emptying its slots and
// wearing it.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0A97: puts the inventory item at index into the swap set's location.
Packet RequestAddSwapItem(uint16_t index, uint32_t location);
// 0x0A99: takes the item at index out of the swap set.
Packet RequestRemoveSwapItem(uint16_t index);
// 0x0A9C: wears the swap set.
Packet RequestWearSwapSet();
// 0x0ACE: wears one item of the swap set (the value of its record).
Packet RequestEquipFromSwapSet(uint16_t value);

std::span<const RequestEntry> SwapSetRequestList();

}  // namespace requests
