#pragma once
// The requests of manner points: chat bans given, shortened or lifted, and
// the chat-flood report.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0149: a manner-point change of the account: the kind (0 shorten or lift,
// 1 give, 2 the flood report) and the minutes.
Packet RequestMannerPoint(uint32_t account, uint8_t kind, uint16_t minutes);

std::span<const RequestEntry> MannerRequestList();

}  // namespace requests
