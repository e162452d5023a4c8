#pragma once
// The requests of the roulette: opening it, spinning, collecting the prize
// and the notice that its window closed.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0A19: opens the roulette (the icon's click).
Packet RequestRouletteOpen();
// 0x0A1D: the roulette window closed.
Packet RequestRouletteClose();
// 0x0A1F: spins the roulette.
Packet RequestRouletteSpin();
// 0x0A21: collects the prize the roulette showed (the choice byte as the
// window's collect button gives it).
Packet RequestRoulettePrize(uint8_t choice);

std::span<const RequestEntry> RouletteRequestList();

}  // namespace requests
