#pragma once
// The requests of the player's status (the points left, raising a base stat
// or a trait, resetting the stats) and of the menu icon bar.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x00BA: the status points.
Packet RequestStatusPoints();
// 0x00BB: raises the base stat by the amount.
Packet RequestRaiseStatus(uint16_t statusId, uint8_t amount);
// 0x0B24: raises the trait by the amount.
Packet RequestRaiseTrait(uint16_t statusId, uint16_t amount);
// 0x0197: resets the stats ("/resetstate"; kind 1 as the sender asks, else 0).
Packet RequestResetState(uint16_t kind);

// 0x0A68: asks the server to open a window of the kind (5 the attendance).
Packet RequestOpenUiWindow(uint8_t kind);

std::span<const RequestEntry> StatusRequestList();

}  // namespace requests
