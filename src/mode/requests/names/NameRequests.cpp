#include "mode/requests/names/NameRequests.h"

namespace requests {

Packet RequestActorName(uint32_t id) { return PacketBuilder(0x0368).U32(id).Fixed(); }

std::span<const RequestEntry> NameRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestActorName>(0x0368, "RequestActorName"),
  };
  return kList;
}

}  // namespace requests
