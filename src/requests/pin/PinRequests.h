#pragma once
// The requests of the PIN windows (the second password asked at character
// selection). Each PIN travels in a 4-byte field; the caller wipes the packet
// once it is sent.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x08B8: checks the PIN entered.
Packet RequestPinCheck(uint32_t accountId, std::string_view pin);
// 0x08BA: sets a new PIN.
Packet RequestPinSet(uint32_t accountId, std::string_view newPin);
// 0x08BC: removes the PIN, given the current one.
Packet RequestPinRemove(uint32_t accountId, std::string_view pin);
// 0x08BE: changes the PIN from the current one to the new one.
Packet RequestPinChange(uint32_t accountId, std::string_view pin, std::string_view newPin);
// 0x08C3: stops using the PIN, given the current one.
Packet RequestPinStop(uint32_t accountId, std::string_view pin);

std::span<const RequestEntry> PinRequestList();

}  // namespace requests
