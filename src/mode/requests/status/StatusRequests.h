#pragma once
// The requests of the player's status: raising its base values.
#include <cstdint>
#include <span>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x00BB: raises the status value of statusId (13 strength .. 18 luck) by amount.
Packet RequestRaiseStatus(uint16_t statusId, uint8_t amount);

std::span<const RequestEntry> StatusRequestList();

}  // namespace requests
