#pragma once
// The requests of the party's join requests: asking to join a party and
// answering another player's request.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0AE6: asks to join the party with the two ids of its recruitment.
Packet RequestPartyJoin(uint32_t first, uint32_t second);
// 0x0AF8: answers the join request of the requester (its two ids).
Packet RequestAnswerJoinRequest(uint32_t requesterFirst, uint32_t requesterSecond, bool accept);

std::span<const RequestEntry> PartyJoinRequestList();

}  // namespace requests
