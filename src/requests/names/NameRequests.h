#pragma once
// The requests of actors' names and of the player name dictionary.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0368: asks for the name (and name card) of the actor id.
Packet RequestActorName(uint32_t id);

// 0x0369: asks for the name of the character of the id.
Packet RequestCharacterName(uint32_t characterId);

std::span<const RequestEntry> NameRequestList();

}  // namespace requests
