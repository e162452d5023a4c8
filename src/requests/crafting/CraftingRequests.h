#pragma once
// The requests of working on items: the item chosen to make, a card put into
// equipment, arrows and other items made from a list, refining and repairing.
#include <array>
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x017A: the item chosen to make.
Packet RequestSelectMakeItem(uint16_t itemId);
// 0x017C: puts the card into the equipment (both inventory indexes).
Packet RequestInsertCard(uint16_t cardIndex, uint16_t equipmentIndex);
// 0x01AE: the arrow (item id) chosen to make; -1 cancels.
Packet RequestMakeArrow(uint32_t itemId);
// 0x025B: the item chosen to make from a list of the kind; -1 cancels.
Packet RequestMakeItemOfKind(uint16_t kind, uint32_t itemId);
// 0x0222: refines the inventory item (-1 cancels).
Packet RequestRefineItem(uint32_t index);
// 0x0B66: repairs the item of the repair list's record (a record beginning FF FF cancels).
Packet RequestRepairItem(const std::array<uint8_t, 24>& record);

std::span<const RequestEntry> CraftingRequestList();

}  // namespace requests
