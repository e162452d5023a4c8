/*
 * Builds the settings packet, whose builder and list entry take their id from one shared constant.
 */
#include "requests/config/ConfigRequests.h"

namespace requests {

Packet RequestConfig(int32_t kind, uint32_t value) {
  return PacketBuilder(kConfigRequestId).I32(kind).U32(value).Fixed();
}

std::span<const RequestEntry> ConfigRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestConfig>(kConfigRequestId, "RequestConfig"),
  };
  return kList;
}

}  // namespace requests
