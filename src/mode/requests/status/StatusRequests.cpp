/*
 * Builds the window request and lists it; RequestServiceWindow builds the same packet, so a change
 * of layout concerns both.
 */
#include "mode/requests/status/StatusRequests.h"

namespace requests {

Packet RequestOpenUiWindow(uint8_t kind) { return PacketBuilder(0x0A68).U8(kind).Fixed(); }

std::span<const RequestEntry> StatusRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestOpenUiWindow>(0x0A68, "RequestOpenUiWindow"),
  };
  return kList;
}

}  // namespace requests
