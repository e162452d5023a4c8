#pragma once
// The requests that tell the server the player's settings it keeps.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x02C8: party invitations accepted (0) or refused (1).
Packet RequestPartyInvitations(uint8_t refuse);
// 0x0A77: the camera's view: reset (1, with zeros) or the given distance, rotation and latitude.
Packet RequestCameraInfo(uint8_t reset, float distance, float rotation, float latitude);
// 0x0A5F: the remove setting on (with its value and kind) or off.
Packet RequestRemoveSetting(uint8_t on, int32_t value, uint8_t kind);

std::span<const RequestEntry> OptionRequestList();

}  // namespace requests
