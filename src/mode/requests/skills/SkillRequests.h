#pragma once
// The requests of the skills the client state sends itself.
#include <cstdint>
#include <span>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x0B11: the second step of a skill used in two steps (the skill id).
Packet RequestSkillSecondStep(uint16_t skillId);

std::span<const RequestEntry> SkillRequestList();

}  // namespace requests
