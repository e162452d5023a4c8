#pragma once
// The requests of the family: answers to a proposal and to an adoption, and
// the adoption request.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x01E3: answers a proposal, with the two ids the proposal (0x01E2) named.
Packet RequestAnswerProposal(uint32_t firstId, uint32_t secondId, uint32_t answer);
// 0x01F7: answers an adoption, with the two ids the offer (0x01F6) named.
Packet RequestAnswerAdoption(uint32_t firstId, uint32_t secondId, uint32_t answer);
// 0x01F9: offers the target an adoption.
Packet RequestAdoption(uint32_t targetId);

std::span<const RequestEntry> FamilyRequestList();

}  // namespace requests
