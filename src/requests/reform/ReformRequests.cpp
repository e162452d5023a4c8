#include "requests/reform/ReformRequests.h"

namespace requests {

Packet RequestItemReformClose() { return PacketBuilder(0x0B90).Fixed(); }

Packet RequestItemReform(uint32_t reformItemId, uint16_t index) {
  return PacketBuilder(0x0B91).U32(reformItemId).U16(index).Fixed();
}

std::span<const RequestEntry> ReformRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestItemReformClose>(0x0B90, "RequestItemReformClose"),
      Entry<&RequestItemReform>(0x0B91, "RequestItemReform"),
  };
  return kList;
}

}  // namespace requests
