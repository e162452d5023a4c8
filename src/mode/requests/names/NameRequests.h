#pragma once
// The requests of actors' names.
#include <cstdint>
#include <span>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x0368: asks for the name (and name card) of the actor id.
Packet RequestActorName(uint32_t id);

std::span<const RequestEntry> NameRequestList();

}  // namespace requests
