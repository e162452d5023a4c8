#pragma once
// The requests of talking to NPCs.
#include <cstdint>
#include <span>
#include <string_view>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x0090: starts talking to the NPC npcId (kind 1: a click on it).
Packet RequestTalkToNpc(uint32_t npcId, uint8_t kind);
// 0x01D5: the text typed into an NPC's input box, as it is (no terminator).
Packet RequestNpcInputText(uint32_t npcId, std::string_view text);

std::span<const RequestEntry> NpcRequestList();

}  // namespace requests
