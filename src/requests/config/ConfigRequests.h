#pragma once
// The configuration request: one of the player's settings that the server
// keeps (pet and homunculus auto-feeding, the call setting, showing the
// equipment, ...).
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// The configuration request's id, for the callers that ask the connection
// for its length.
inline constexpr uint16_t kConfigRequestId = 0x02D8;

// 0x02D8: sets the configuration of the kind (1 the call setting, 2 pet
// auto-feeding, 3 homunculus auto-feeding, ...) to the value (1 on, 0 off).
Packet RequestConfig(int32_t kind, uint32_t value);

std::span<const RequestEntry> ConfigRequestList();

}  // namespace requests
