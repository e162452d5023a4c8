/*
 * Builds the three requests of the inventory expansion, each a packet id with no body, so the id
 * alone tells asking, confirming and refusing apart.
 */
#include "requests/items/InventoryExpansionRequests.h"

namespace requests {

Packet RequestInventoryExpansion() { return PacketBuilder(0x0B14).Fixed(); }

Packet RequestConfirmInventoryExpansion() { return PacketBuilder(0x0B16).Fixed(); }

Packet RequestRejectInventoryExpansion() { return PacketBuilder(0x0B19).Fixed(); }

// The table is static, so the returned span stays valid after the call.
std::span<const RequestEntry> InventoryExpansionRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestInventoryExpansion>(0x0B14, "RequestInventoryExpansion"),
      Entry<&RequestConfirmInventoryExpansion>(0x0B16, "RequestConfirmInventoryExpansion"),
      Entry<&RequestRejectInventoryExpansion>(0x0B19, "RequestRejectInventoryExpansion"),
  };
  return kList;
}

}  // namespace requests
