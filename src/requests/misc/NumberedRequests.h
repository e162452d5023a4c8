#pragma once
// Requests whose meaning the server fixes and that no window here names: the
// game mode only builds them from the values its message gives.
#include <array>
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0102 with one value.
Packet Request0102(uint32_t value);
// 0x023F, the id alone.
Packet Request023F();
// 0x0273 with a value and a 24-byte field.
Packet Request0273(uint32_t value, const std::array<uint8_t, 24>& field);
// 0x0244 with one value.
Packet Request0244(uint32_t value);
// 0x0279, the id alone.
Packet Request0279();

std::span<const RequestEntry> NumberedRequestList();

}  // namespace requests
