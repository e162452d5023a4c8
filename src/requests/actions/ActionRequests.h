#pragma once
// The requests of the player's own body: moving, turning, acting on a target,
// emotions, letting go of an attack, the head shake and the release of what
// the player rides or carries.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x00BF: shows the emotion over the player.
Packet RequestEmotion(uint8_t emotion);
// 0x0437: the action (attack, sit, stand, ...) on the target.
Packet RequestAction(uint32_t target, uint8_t action);
// 0x035F: walks to the cell, packed in three bytes.
Packet RequestMove(int32_t x, int32_t y);
// 0x0361: turns the head and the body.
Packet RequestTurn(uint16_t headDirection, uint8_t bodyDirection);
// 0x0118: stops attacking.
Packet RequestStopAttack();
// 0x01E7: the head shake ("/doridori" while sitting).
Packet RequestHeadShake();
// 0x0B35: lets go of what the player rides or carries (the kind the equipment window works out).
Packet RequestRelease(uint8_t kind);

std::span<const RequestEntry> ActionRequestList();

}  // namespace requests
