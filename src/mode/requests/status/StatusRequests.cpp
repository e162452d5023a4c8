#include "mode/requests/status/StatusRequests.h"

namespace requests {

Packet RequestRaiseStatus(uint16_t statusId, uint8_t amount) {
  return PacketBuilder(0x00BB).U16(statusId).U8(amount).Fixed();
}

std::span<const RequestEntry> StatusRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestRaiseStatus>(0x00BB, "RequestRaiseStatus"),
  };
  return kList;
}

}  // namespace requests
