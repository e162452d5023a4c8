#pragma once
// The requests the actors of the world send: the player's effect display,
// the end of a cast gauge, the guild master's notice, and the orders of the
// player's homunculus and mercenary.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x021D: whether the effects are hidden (1) or shown (0).
Packet RequestEffectsHidden(uint32_t hidden);
// 0x0232: moves the companion to the map cell.
Packet RequestCompanionMove(uint32_t companionId, int32_t x, int32_t y);
// 0x0233: the companion attacks the target.
Packet RequestCompanionAttack(uint32_t companionId, uint32_t targetId);
// 0x0234: the companion comes back to its owner.
Packet RequestCompanionToOwner(uint32_t companionId);
// 0x02F1: the player's progress bar ran out.
Packet RequestProgressBarEnd();
// 0x0BB0: the player is near the guild master of the character id.
Packet RequestGuildMasterNear(uint32_t masterCharId);

std::span<const RequestEntry> ActorRequestList();

}  // namespace requests
