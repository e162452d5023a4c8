/*
 * Builds the one packet that starts the slot machine, the id and a 32-bit item id, and lists it.
 */
#include "requests/collection/CollectionRequests.h"

namespace requests {

Packet RequestStartSlotMachine(uint32_t itemId) { return PacketBuilder(0x08B5).U32(itemId).Fixed(); }

std::span<const RequestEntry> CollectionRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestStartSlotMachine>(0x08B5, "RequestStartSlotMachine"),
  };
  return kList;
}

}  // namespace requests
