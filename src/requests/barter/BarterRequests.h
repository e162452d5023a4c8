#pragma once
// The requests of the barter shops: buying the chosen lines.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// One chosen line of a barter shop: the item, the amount, and either the
// inventory index of the material and the line's index in the list (0x0B0F),
// or the line's second number (0x0B57).
struct BarterLine {
  uint32_t itemId = 0;
  uint32_t amount = 0;
  uint16_t materialIndex = 0;
  uint32_t listIndex = 0;
  uint32_t secondNumber = 0;
};

// 0x0B0F: buys the lines in the barter shop.
Packet RequestBuyInBarter(std::span<const BarterLine> lines);
// 0x0B57: buys the lines in the expanded barter shop.
Packet RequestBuyInExpandedBarter(std::span<const BarterLine> lines);

std::span<const RequestEntry> BarterRequestList();

}  // namespace requests
