#include "requests/manners/MannerRequests.h"

namespace requests {

Packet RequestMannerPoint(uint32_t account, uint8_t kind, uint16_t minutes) {
  return PacketBuilder(0x0149).U32(account).U8(kind).U16(minutes).Fixed();
}

std::span<const RequestEntry> MannerRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestMannerPoint>(0x0149, "RequestMannerPoint"),
  };
  return kList;
}

}  // namespace requests
