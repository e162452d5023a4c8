#pragma once
// The requests of the server's service windows and of the commands that ask
// the server for a service.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0A1B: asks for the roulette's prize board.
Packet RequestRoulettePrizes();
// 0x0A88: resets the skills' cool-down times.
Packet RequestResetCooldowns();
// 0x0AE8: takes off the costume look.
Packet RequestChangeDress();
// 0x020F: asks for the player-versus-player record of the character.
Packet RequestPvpInfo(uint32_t accountId, uint32_t charId);

std::span<const RequestEntry> ServiceRequestList();

}  // namespace requests
