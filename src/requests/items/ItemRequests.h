#pragma once
// The requests of the player's items: dropping, using, identifying, making and
// picking them up.
#include <array>
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0363: drops count of the inventory item at index on the ground.
Packet RequestDropItem(uint16_t index, uint16_t count);
// 0x0439: uses the inventory item at index (the account id names the user).
Packet RequestUseItem(uint16_t index, uint32_t accountId);
// 0x0BAF: opens the package item at index, taking the chosen set of the box.
Packet RequestUsePackageItem(uint16_t index, uint32_t accountId, uint32_t boxItemId, uint32_t setId);
// 0x0178: identifies the inventory item at index.
Packet RequestIdentifyItem(uint16_t index);
// 0x018E: makes the item from the three materials (item ids; 0 none).
Packet RequestMakeItem(uint32_t itemId, std::array<uint32_t, 3> materials);
// 0x0362: picks up the ground item.
Packet RequestPickUpItem(uint32_t groundItemId);
// 0x0907: moves the inventory item at index to the personal tab (flag 0) or
// back from it (flag 1).
Packet RequestPersonalTabMove(uint16_t index, uint8_t flag);
// 0x0A35: identifies an inventory item with a magnifier the player carries.
Packet RequestAppraiseItem(uint16_t index);
// 0x0A2E: wears the title id.
Packet RequestChooseTitle(uint32_t titleId);
// 0x0BAD: takes off everything the character wears.
Packet RequestUnequipAll();

std::span<const RequestEntry> ItemRequestList();

}  // namespace requests
