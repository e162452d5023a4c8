/*
 * Builds the packets that fill, empty and wear the equipment swap set. The set itself isn't kept
 * here: each request names only the item or location it concerns.
 */
#include "requests/swapset/SwapSetRequests.h"

namespace requests {

Packet RequestAddSwapItem(uint16_t index, uint32_t location) {
  return PacketBuilder(0x0A97).U16(index).U32(location).Fixed();
}

Packet RequestRemoveSwapItem(uint16_t index) { return PacketBuilder(0x0A99).U16(index).Fixed(); }

// Sends no list of items, unlike RequestEquipFromSwapSet, which names a single one by its value.
Packet RequestWearSwapSet() { return PacketBuilder(0x0A9C).Fixed(); }

Packet RequestEquipFromSwapSet(uint16_t value) { return PacketBuilder(0x0ACE).U16(value).Fixed(); }

std::span<const RequestEntry> SwapSetRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestAddSwapItem>(0x0A97, "RequestAddSwapItem"),
      Entry<&RequestRemoveSwapItem>(0x0A99, "RequestRemoveSwapItem"),
      Entry<&RequestWearSwapSet>(0x0A9C, "RequestWearSwapSet"),
      Entry<&RequestEquipFromSwapSet>(0x0ACE, "RequestEquipFromSwapSet"),
  };
  return kList;
}

}  // namespace requests
