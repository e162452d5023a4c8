#pragma once
// The requests of the player's companions: the pet (taming, emotions,
// commands), the homunculus and the mercenary.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x019F: tames the target with the taming item in use.
Packet RequestTamePet(uint32_t targetId);
// 0x01A1: a command to the pet (1 feeds it).
Packet RequestPetCommand(uint8_t command);
// 0x01A9: the pet shows the emotion.
Packet RequestPetEmotion(uint32_t emotion);
// 0x022D: a command to the homunculus (1 feeds it).
Packet RequestHomunculusCommand(uint8_t command);
// 0x029F: a command to the mercenary.
Packet RequestMercenaryCommand(uint8_t command);

std::span<const RequestEntry> CompanionRequestList();

}  // namespace requests
