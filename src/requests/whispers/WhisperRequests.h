#pragma once
// The requests of the whisper blocks.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x00D3: asks for the list of blocked names.
Packet RequestWhisperBlockList();
// 0x00D0: blocks every whisper (allow 0) or allows every one (allow 1).
Packet RequestAllWhispers(uint8_t allow);
// 0x00CF: blocks (allow 0) or allows (allow 1) the whispers of one name (24 bytes).
Packet RequestWhispersOf(std::string_view name, uint8_t allow);

std::span<const RequestEntry> WhisperRequestList();

}  // namespace requests
