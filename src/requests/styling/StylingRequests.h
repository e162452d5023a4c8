#pragma once
// The requests of the styling shop: buying the styles tried on, and the
// notice that the shop closed.
#include <array>
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0A48: the styling shop closed.
Packet RequestStylingShopClose();
// 0x0AFC: buys the styles: the style chosen in each category (head palette,
// head style, body palette, top, middle and bottom headgear, body style), 0
// for a category not bought and -1 for a head palette bought untried.
Packet RequestStylingPurchase(const std::array<int16_t, 7>& fields);

std::span<const RequestEntry> StylingRequestList();

}  // namespace requests
