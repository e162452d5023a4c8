#pragma once
// The requests of the enchant window. Each names the open enchant by the two
// halves of its id and the inventory index of the item it works on.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0B9B: enchants the item at random.
Packet RequestEnchant(uint32_t enchantLow, uint32_t enchantHigh, uint16_t itemIndex);
// 0x0B9C: enchants the item with the chosen enchant material.
Packet RequestPerfectEnchant(uint32_t enchantLow, uint32_t enchantHigh, uint16_t itemIndex, uint32_t materialId);
// 0x0B9D: upgrades the enchant in a slot of the item.
Packet RequestEnchantUpgrade(uint32_t enchantLow, uint32_t enchantHigh, uint16_t itemIndex, uint16_t slot);
// 0x0B9E: takes the enchants off the item.
Packet RequestEnchantReset(uint32_t enchantLow, uint32_t enchantHigh, uint16_t itemIndex);
// 0x0BA0: tells the server the enchant window is closed.
Packet RequestEnchantClose();

std::span<const RequestEntry> EnchantRequestList();

}  // namespace requests
