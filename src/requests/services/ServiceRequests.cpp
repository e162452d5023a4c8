/*
 * Builds service packets of fixed layout and lists each builder beside its id and name. Only the
 * record query carries fields; in the others the id alone is the whole request.
 */
#include "requests/services/ServiceRequests.h"

namespace requests {

Packet RequestRoulettePrizes() { return PacketBuilder(0x0A1B).Fixed(); }

Packet RequestResetCooldowns() { return PacketBuilder(0x0A88).Fixed(); }

Packet RequestChangeDress() { return PacketBuilder(0x0AE8).Fixed(); }

Packet RequestPvpInfo(uint32_t accountId, uint32_t charId) {
  return PacketBuilder(0x020F).U32(accountId).U32(charId).Fixed();
}

std::span<const RequestEntry> ServiceRequestList() {
  // Static storage keeps the rows alive after the return, since the span only points at them.
  static constexpr RequestEntry kList[] = {
      Entry<&RequestRoulettePrizes>(0x0A1B, "RequestRoulettePrizes"),
      Entry<&RequestResetCooldowns>(0x0A88, "RequestResetCooldowns"),
      Entry<&RequestChangeDress>(0x0AE8, "RequestChangeDress"),
      Entry<&RequestPvpInfo>(0x020F, "RequestPvpInfo"),
  };
  return kList;
}

}  // namespace requests
