/*
 * Builds the bare packet sent when the cash shop window closes, and lists it under its id.
 */
#include "mode/requests/manager/ManagerRequests.h"

namespace requests {

Packet RequestCashShopClose() { return PacketBuilder(0x084A).Fixed(); }

std::span<const RequestEntry> ManagerRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestCashShopClose>(0x084A, "RequestCashShopClose"),
  };
  return kList;
}

}  // namespace requests
