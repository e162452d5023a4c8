#pragma once
// The requests of the player's settings that the server keeps.
#include <cstdint>
#include <span>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x02D8: one setting (0 the equipment shown to others, 1 the call, 2 and 3
// the pet's and the homunculus's automatic feeding) with its value.
Packet RequestConfigSetting(uint32_t kind, uint32_t value);

std::span<const RequestEntry> OptionRequestList();

}  // namespace requests
