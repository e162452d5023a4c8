#include "mode/requests/cashshop/CashShopRequests.h"

namespace requests {

Packet RequestOpenCashShop(uint32_t tab) { return PacketBuilder(0x0B6D).U32(tab).Fixed(); }

std::span<const RequestEntry> CashShopRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestOpenCashShop>(0x0B6D, "RequestOpenCashShop"),
  };
  return kList;
}

}  // namespace requests
