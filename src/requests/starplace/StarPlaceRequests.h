#pragma once
// The requests of the star places (the places a star gladiator feels).
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0254: answers the server's question of a star place with the kind.
Packet RequestAnswerStarPlace(uint8_t kind);

std::span<const RequestEntry> StarPlaceRequestList();

}  // namespace requests
