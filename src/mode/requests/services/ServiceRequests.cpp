/*
 * Builds requests made of an id and at most two fields, and lists each builder with its id and
 * name. The builders keep no state and send nothing: the packet goes back to the caller.
 */
#include "mode/requests/services/ServiceRequests.h"

namespace requests {

Packet RequestServiceWindow(uint8_t kind) { return PacketBuilder(0x0A68).U8(kind).Fixed(); }

Packet RequestOpenBank(uint32_t accountId) { return PacketBuilder(0x09AB).U32(accountId).Fixed(); }

Packet RequestStylingShopClose() { return PacketBuilder(0x0A48).Fixed(); }

Packet RequestRoulettePrizes() { return PacketBuilder(0x0A1B).Fixed(); }

Packet RequestMergeCancel() { return PacketBuilder(0x0974).Fixed(); }

Packet RequestResetCooldowns() { return PacketBuilder(0x0A88).Fixed(); }

Packet RequestChangeDress() { return PacketBuilder(0x0AE8).Fixed(); }

// The account id goes first, then the character id; both are 32 bits wide, so swapped arguments
// would still compile.
Packet RequestPvpInfo(uint32_t accountId, uint32_t charId) {
  return PacketBuilder(0x020F).U32(accountId).U32(charId).Fixed();
}

std::span<const RequestEntry> ServiceRequestList() {
  // Static, so that the span returned still points at live entries after the call. Each id repeats
  // the one in its builder: the two change together.
  static constexpr RequestEntry kList[] = {
      Entry<&RequestServiceWindow>(0x0A68, "RequestServiceWindow"),
      Entry<&RequestOpenBank>(0x09AB, "RequestOpenBank"),
      Entry<&RequestStylingShopClose>(0x0A48, "RequestStylingShopClose"),
      Entry<&RequestRoulettePrizes>(0x0A1B, "RequestRoulettePrizes"),
      Entry<&RequestMergeCancel>(0x0974, "RequestMergeCancel"),
      Entry<&RequestResetCooldowns>(0x0A88, "RequestResetCooldowns"),
      Entry<&RequestChangeDress>(0x0AE8, "RequestChangeDress"),
      Entry<&RequestPvpInfo>(0x020F, "RequestPvpInfo"),
  };
  return kList;
}

}  // namespace requests
