/*
 * Builds the packets for status points, stat and trait raises, resets and server-opened windows.
 * Values go out as given, with no check against the points left.
 */
#include "requests/status/StatusRequests.h"

namespace requests {

Packet RequestOpenUiWindow(uint8_t kind) { return PacketBuilder(0x0A68).U8(kind).Fixed(); }

Packet RequestStatusPoints() { return PacketBuilder(0x00BA).Fixed(); }

// The amount is a single byte, so one request raises by at most 255; RequestRaiseTrait has 16 bits
// for it.
Packet RequestRaiseStatus(uint16_t statusId, uint8_t amount) {
  return PacketBuilder(0x00BB).U16(statusId).U8(amount).Fixed();
}

Packet RequestRaiseTrait(uint16_t statusId, uint16_t amount) {
  return PacketBuilder(0x0B24).U16(statusId).U16(amount).Fixed();
}

Packet RequestResetState(uint16_t kind) { return PacketBuilder(0x0197).U16(kind).Fixed(); }

std::span<const RequestEntry> StatusRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestOpenUiWindow>(0x0A68, "RequestOpenUiWindow"),
      Entry<&RequestStatusPoints>(0x00BA, "RequestStatusPoints"),
      Entry<&RequestRaiseStatus>(0x00BB, "RequestRaiseStatus"),
      Entry<&RequestRaiseTrait>(0x0B24, "RequestRaiseTrait"),
      Entry<&RequestResetState>(0x0197, "RequestResetState"),
  };
  return kList;
}

}  // namespace requests
