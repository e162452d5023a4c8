/*
 * Builds the session's requests, of which only the restart takes a value from its caller, and
 * lists each builder under its id.
 */
#include "mode/requests/session/SessionRequests.h"

namespace requests {

Packet RequestRestart(uint8_t kind) { return PacketBuilder(0x00B2).U8(kind).Fixed(); }

// A 16-bit zero follows the id: the caller passes nothing, but the field still counts in the
// packet's length.
Packet RequestQuit() { return PacketBuilder(0x018A).U16(0).Fixed(); }

Packet RequestRiseHere() { return PacketBuilder(0x0292).Fixed(); }

Packet RequestUserCount() { return PacketBuilder(0x00C1).Fixed(); }

Packet RequestBillingInfo() { return PacketBuilder(0x01C0).Fixed(); }

std::span<const RequestEntry> SessionRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestRestart>(0x00B2, "RequestRestart"),
      Entry<&RequestQuit>(0x018A, "RequestQuit"),
      Entry<&RequestRiseHere>(0x0292, "RequestRiseHere"),
      Entry<&RequestUserCount>(0x00C1, "RequestUserCount"),
      Entry<&RequestBillingInfo>(0x01C0, "RequestBillingInfo"),
  };
  return kList;
}

}  // namespace requests
