#pragma once
// The requests of the rankings.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x097C: asks for the ranking list of the kind.
Packet RequestRankingList(uint16_t kind);

std::span<const RequestEntry> RankingRequestList();

}  // namespace requests
