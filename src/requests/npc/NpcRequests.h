#pragma once
// The requests of the talk with an NPC: contacting it, going on, choosing,
// answering a number or a text and closing the talk.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0090: contacts the NPC (kind as the actor gives it).
Packet RequestContactNpc(uint32_t npcId, uint8_t kind);
// 0x00B9: "next" in the NPC's talk.
Packet RequestNpcNext(uint32_t npcId);
// 0x00B8: the answer chosen from the NPC's menu.
Packet RequestNpcChoice(uint32_t npcId, uint8_t choice);
// 0x0143: the number the player typed for the NPC.
Packet RequestNpcNumber(uint32_t npcId, uint32_t value);
// 0x0146: closes the NPC's talk.
Packet RequestCloseNpcDialog(uint32_t npcId);

// 0x01D5: the text typed into an NPC's input box, as it is (no terminator).
Packet RequestNpcInputText(uint32_t npcId, std::string_view text);

std::span<const RequestEntry> NpcRequestList();

}  // namespace requests
