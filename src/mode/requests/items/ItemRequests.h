#pragma once
// The requests of the player's items: dropping, using, wearing and moving them.
#include <cstdint>
#include <span>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x0363: drops count of the inventory item at index on the ground.
Packet RequestDropItem(uint16_t index, uint16_t count);
// 0x0907: moves the inventory item at index to the personal tab (flag 0) or
// back from it (flag 1).
Packet RequestPersonalTabMove(uint16_t index, uint8_t flag);
// 0x0A2E: wears the title id.
Packet RequestChooseTitle(uint32_t titleId);
// 0x0BAD: takes off everything the character wears.
Packet RequestUnequipAll();

std::span<const RequestEntry> ItemRequestList();

}  // namespace requests
