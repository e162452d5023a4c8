#pragma once
// The requests of the actor menu's commands on another player.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x02D6: asks to see the player's equipment.
Packet RequestViewEquipment(uint32_t accountId);
// 0x07F5: an administrator's command on the player (menu command 44).
Packet RequestAdminMenuCommand(uint32_t accountId);
// 0x0AF9: closes the player's vending shop.
Packet RequestCloseTargetVending(uint32_t accountId);

std::span<const RequestEntry> MenuRequestList();

}  // namespace requests
