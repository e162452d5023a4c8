#pragma once
// The requests of the player name dictionary.
#include <cstdint>
#include <span>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x0369: asks for the name of the character of the id.
Packet RequestCharacterName(uint32_t characterId);

std::span<const RequestEntry> NameRequestList();

}  // namespace requests
