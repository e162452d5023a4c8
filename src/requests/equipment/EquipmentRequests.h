#pragma once
// The requests of the player's equipment: wearing and taking off.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0998: wears the inventory item at index on the location bits.
Packet RequestEquipItem(uint16_t index, uint32_t location);
// 0x00AB: takes off the worn item at index.
Packet RequestUnequipItem(uint16_t index);

std::span<const RequestEntry> EquipmentRequestList();

}  // namespace requests
