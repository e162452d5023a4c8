#pragma once
// The requests of the navigation service: the private airship's flight and
// its pass.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0A49: flies the private airship to the map file (a 16-byte field, cut or
// padded with 0 bytes), paid with the item.
Packet RequestPrivateAirshipMove(std::string_view mapFileName, int32_t itemId);
// 0x0B23: obtains the private airship's pass with the item.
Packet RequestPrivateAirshipPass(int32_t itemId);

std::span<const RequestEntry> NavigationRequestList();

}  // namespace requests
