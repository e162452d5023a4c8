#include "mode/requests/items/ItemRequests.h"

namespace requests {

Packet RequestDropItem(uint16_t index, uint16_t count) { return PacketBuilder(0x0363).U16(index).U16(count).Fixed(); }

std::span<const RequestEntry> ItemRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestDropItem>(0x0363, "RequestDropItem"),
  };
  return kList;
}

}  // namespace requests
